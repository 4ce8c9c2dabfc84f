// The desktop program a person plays: the engine's desktop runner started with the game's initialisation hook.
#include "NativeAppInit.h"
#include "engine/desktop/Runner.h"

int main(int argc, char** argv) { return eng::desktop::runDesktop(argc, argv, &nativeAppInit); }
