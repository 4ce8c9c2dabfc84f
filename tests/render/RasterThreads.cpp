// Set-up of the drawing test program: Mesa's software rasteriser draws with a few threads, not one per processor.
#include <cstdlib>

namespace {

// With one rasteriser thread per processor on a large machine, the leak checker's stop-the-world pass at
// exit crashes in the sanitizer build; a few threads draw these small frames just as well. Set before any
// test makes a GL context, and passed on to the desktop program the screenshot tests start. A value the
// caller set stays.
const bool s_fewRasterThreads = [] {
    setenv("LP_NUM_THREADS", "4", 0);
    return true;
}();

} // namespace
