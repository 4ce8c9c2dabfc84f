// The seam for a desktop window: the runner asks here for a view with a real window behind it.
#pragma once

#include <string>

#include "engine/app/GLView.h"

namespace eng::desktop {

/// A view (autoreleased) drawing into a desktop window of the given frame size, or null when no window
/// back end is built in or no display can be opened; the runner then runs headless.
GLView* createWindowView(const std::string& title, const Size& frameSize);

} // namespace eng::desktop
