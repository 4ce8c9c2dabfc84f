// Fuzz target: JPEG bytes of any content decode to a consistent opaque picture or to nothing.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

// Each input is decoded into a fresh image. Success must give sides within the limit and exactly
// four bytes a pixel, so 2 by 3 needs 24; failure must leave no pixels behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::LogCapture::start(true);
        return true;
    }();
    (void)quiet;
    eng::LogCapture::clear();
    eng::Image image;
    if (image.initWithImageData(data, size, true, "fuzz")) {
        if (image.getWidth() == 0 || image.getHeight() == 0 || image.getWidth() > eng::Image::MAX_SIDE ||
            image.getHeight() > eng::Image::MAX_SIDE ||
            image.getData().size() != size_t(image.getWidth()) * image.getHeight() * 4)
            __builtin_trap();
        // Alpha is every fourth byte, at 3, 7, 11 and so on. Only JPEG input is held to 255 here.
        if (eng::Image::isJpeg(data, size))
            for (size_t i = 3; i < image.getData().size(); i += 4)
                if (image.getData()[i] != 255) __builtin_trap();
    } else if (!image.getData().empty()) {
        __builtin_trap();
    }
    return 0;
}
