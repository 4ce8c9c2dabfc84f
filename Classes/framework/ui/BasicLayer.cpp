// The base class of every screen, panel and dialog layer.
#include "framework/ui/BasicLayer.h"

bool BasicLayer::btnTouching = false;
