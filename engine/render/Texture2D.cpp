// Textures: pixel storage, sub-rectangle updates and the back end's release hook.
#include "engine/render/Texture2D.h"

#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace eng {
namespace {

// Keeps a CPU copy of RGBA8 pixels and raises _version when they change, which tells a back end
// that its upload is stale. Loading replaces the whole picture, while updateWithData patches a
// rectangle of it. Ids and the live count are atomics shared by all textures.
std::atomic<uint64_t> g_nextId{1};
std::atomic<size_t> g_live{0};

// A function-local static is built on first use, so the hook is ready whichever static initialiser
// asks first.
std::function<void(Texture2D*)>& releaseHook() {
    static std::function<void(Texture2D*)> hook;
    return hook;
}

} // namespace

Texture2D::Texture2D() : _uniqueId(g_nextId++) { ++g_live; }

Texture2D::~Texture2D() {
    --g_live;
    // Runs before the members are destroyed, so the hook can still read the handle from the
    // texture.
    if (_backendHandle != 0 && releaseHook()) releaseHook()(this);
}

void Texture2D::setReleaseHook(std::function<void(Texture2D*)> hook) { releaseHook() = std::move(hook); }

size_t Texture2D::liveCount() { return g_live.load(); }

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getData().empty()) {
        log("Texture2D: no image to make a texture of");
        return false;
    }
    _width = image->getWidth();
    _height = image->getHeight();
    _pixels = image->getData();
    // A picture without alpha counts as premultiplied, since multiplying by full alpha changes
    // nothing.
    _premultiplied = image->hasPremultipliedAlpha() || !image->hasAlpha();
    _path = image->getFilePath();
    ++_version;
    return true;
}

bool Texture2D::initWithData(const uint8_t* rgba, uint32_t width, uint32_t height, bool premultiplied) {
    if (width == 0 || height == 0 || width > 8192 || height > 8192) {
        log("Texture2D: refused a texture of %ux%u", width, height);
        return false;
    }
    _width = width;
    _height = height;
    // Widening first makes the whole product size_t; the largest accepted texture takes 8192 ×
    // 8192 × 4 = 268435456 bytes.
    size_t n = size_t(width) * height * 4;
    if (rgba)
        _pixels.assign(rgba, rgba + n);
    else
        _pixels.assign(n, 0);
    _premultiplied = premultiplied;
    ++_version;
    return true;
}

bool Texture2D::updateWithData(const uint8_t* rgba, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    // Subtracting instead of adding avoids uint32_t wrap-around. At _width 256 and x 200, a width
    // of 56 passes and 57 is refused.
    if (!rgba || x > _width || y > _height || width > _width - x || height > _height - y) return false;
    // Source rows are tightly packed, while target rows are _width pixels apart.
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(&_pixels[(size_t(y + row) * _width + x) * 4], rgba + size_t(row) * width * 4, size_t(width) * 4);
    ++_version;
    return true;
}

Color4B Texture2D::getPixel(uint32_t x, uint32_t y) const {
    if (x >= _width || y >= _height) return Color4B::TRANSPARENT_BLACK;
    const uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

} // namespace eng
