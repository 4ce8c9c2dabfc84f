// The base class of every screen, panel and dialog layer.
#pragma once

#include "engine/scene/Layer.h"

class BasicLayer : public eng::Layer {
public:
    /// The board is busy with a placement: the tray ignores touches and the game screen the back key.
    /// Every screen change clears it.
    static bool btnTouching;
};
