// Decoded pictures: PNG or JPEG bytes in, straight or premultiplied RGBA8 pixels out (and PNG bytes back out).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

/// Always RGBA8, rows from the top. Whatever kind of PNG comes in (palette, grey, 16-bit, with or
/// without alpha) is converted. Damaged or unsupported input logs one line and fails; it never crashes.
class Image : public Ref {
public:
    /// Pictures above this many pixels on a side are refused before anything is allocated.
    static constexpr uint32_t MAX_SIDE = 4096;

    Image() = default;
    static Image* create() { return createAndInit<Image>(); }
    bool init() { return true; }

    /// Decodes a PNG or JPEG file found through the file lookup (the bytes decide, not the name).
    bool initWithImageFile(const std::string& path);
    /// Decodes PNG or JPEG bytes. `what` names the source in log lines. The pixels are premultiplied by their
    /// alpha when `premultiply` is set (the engine's textures are, so that blending is ONE, 1 - SRC_ALPHA).
    bool initWithImageData(const uint8_t* data, size_t size, bool premultiply = true,
                           const std::string& what = "image data");
    /// Takes RGBA8 pixels as they are.
    bool initWithRawData(const uint8_t* rgba, uint32_t width, uint32_t height, bool premultiplied);

    uint32_t getWidth() const { return _width; }
    uint32_t getHeight() const { return _height; }
    const std::vector<uint8_t>& getData() const { return _pixels; }
    std::vector<uint8_t> takeData() { return std::move(_pixels); }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    /// Some pixel is not fully opaque.
    bool hasAlpha() const { return _hasAlpha; }
    const std::string& getFilePath() const { return _path; }

    /// True when the bytes start with the PNG signature, or with a JPEG start-of-image marker.
    static bool isPng(const uint8_t* data, size_t size);
    static bool isJpeg(const uint8_t* data, size_t size);
    /// Encodes straight (not premultiplied) RGBA8 rows as PNG; empty on failure.
    static std::vector<uint8_t> encodePng(const uint8_t* rgba, uint32_t width, uint32_t height);
    /// Writes this picture as a PNG file, undoing the premultiplication first; atomic.
    bool saveToPng(const std::string& fullPath) const;

private:
    std::vector<uint8_t> _pixels;
    uint32_t _width = 0;
    uint32_t _height = 0;
    bool _premultiplied = false;
    bool _hasAlpha = false;
    std::string _path;
};

/// Premultiplies RGBA8 pixels in place by their alpha (rounded).
void premultiplyAlpha(std::vector<uint8_t>& rgba);
/// The inverse, for writing pictures out.
void unpremultiplyAlpha(std::vector<uint8_t>& rgba);

} // namespace eng
