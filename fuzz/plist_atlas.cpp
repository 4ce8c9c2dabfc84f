// Fuzz target: an atlas of any content adds its frames whole or not at all, and every frame fits its texture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Texture2D* texture = [] {
        eng::LogCapture::start(true);
        auto* t = new eng::Texture2D();
        t->initWithData(nullptr, 64, 64, true);
        return t;
    }();
    eng::LogCapture::clear();
    auto* cache = eng::SpriteFrameCache::getInstance();
    std::string text(reinterpret_cast<const char*>(data), size);
    bool ok = cache->addSpriteFramesWithFileContent(text, "fuzz.plist", texture);
    if (!ok && cache->getFrameCount() != 0) __builtin_trap();  // a refused atlas adds nothing
    for (const std::string& name : cache->getFrameNamesOfAtlas("fuzz.plist")) {
        eng::SpriteFrame* f = cache->getSpriteFrameByName(name);
        if (!f) __builtin_trap();
        const eng::Rect& r = f->getRect();
        float w = f->isRotated() ? r.size.height : r.size.width;
        float h = f->isRotated() ? r.size.width : r.size.height;
        if (r.origin.x < 0 || r.origin.y < 0 || w <= 0 || h <= 0 || r.origin.x + w > 64.5f || r.origin.y + h > 64.5f)
            __builtin_trap();
    }
    cache->removeSpriteFrames();
    return 0;
}
