// A picture the renderer can draw from: its pixels stay in memory for the headless renderer and are
// uploaded to the GPU by the GL back end, lazily, through its own handle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    /// RGBA8 only: every picture decodes to it and the glyph atlases use it too (white, premultiplied).
    enum class PixelFormat { RGBA8888 };

    Texture2D();
    ~Texture2D() override;
    static Texture2D* createWithImage(Image* image) { return createAndInit<Texture2D>(image); }
    bool init() { return true; }
    bool init(Image* image) { return initWithImage(image); }
    bool initWithImage(Image* image);
    /// `rgba` holds width × height × 4 bytes.
    bool initWithData(const uint8_t* rgba, uint32_t width, uint32_t height, bool premultiplied);
    /// Rewrites a sub-rectangle of the pixels (glyph atlases grow this way); bumps the version.
    bool updateWithData(const uint8_t* rgba, uint32_t x, uint32_t y, uint32_t width, uint32_t height);

    uint32_t getPixelsWide() const { return _width; }
    uint32_t getPixelsHigh() const { return _height; }
    /// In points: one pixel is one point in this engine.
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    Size getContentSizeInPixels() const { return getContentSize(); }
    PixelFormat getPixelFormat() const { return PixelFormat::RGBA8888; }
    bool hasPremultipliedAlpha() const { return _premultiplied; }
    /// The pixels, RGBA8, rows from the top.
    const std::vector<uint8_t>& getPixelData() const { return _pixels; }
    /// The pixel at (x, y) counted from the top-left; transparent black outside.
    Color4B getPixel(uint32_t x, uint32_t y) const;
    size_t getMemoryBytes() const { return _pixels.size(); }

    /// Linear filtering (the default) or nearest; the GL back end reads it at upload.
    void setAntiAliasTexParameters() { _antiAlias = true; ++_version; }
    void setAliasTexParameters() { _antiAlias = false; ++_version; }
    bool isAntiAlias() const { return _antiAlias; }

    /// A number unique among all textures ever made, for reports and tests.
    uint64_t getUniqueId() const { return _uniqueId; }
    /// Grows whenever the pixels or parameters change, so the back end knows to upload again.
    uint64_t getVersion() const { return _version; }
    /// Where the texture came from (its cache key), for reports.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    /// The GL back end's own handle (0: not uploaded yet); the engine never reads it.
    uint32_t getBackendHandle() const { return _backendHandle; }
    uint64_t getBackendVersion() const { return _backendVersion; }
    void setBackendHandle(uint32_t handle, uint64_t uploadedVersion) {
        _backendHandle = handle;
        _backendVersion = uploadedVersion;
    }
    /// Called with every texture that dies while it has a back-end handle, so that the back end can
    /// free it. Set by the GL back end; null by default.
    static void setReleaseHook(std::function<void(Texture2D*)> hook);

    /// Textures alive right now (for leak checks in tests).
    static size_t liveCount();

private:
    std::vector<uint8_t> _pixels;
    uint32_t _width = 0;
    uint32_t _height = 0;
    bool _premultiplied = true;
    bool _antiAlias = true;
    uint64_t _uniqueId = 0;
    uint64_t _version = 1;
    std::string _path;
    uint32_t _backendHandle = 0;
    uint64_t _backendVersion = 0;
};

} // namespace eng
