// The window seam while no window back end is built in: there is never a window, so the runner goes headless.
#include "engine/desktop/Window.h"

namespace eng::desktop {

GLView* createWindowView(const std::string&, const Size&) { return nullptr; }

} // namespace eng::desktop
