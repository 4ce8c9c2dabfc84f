// Resets the visual caches in the order their references run: frames hold textures, so frames go first.
#include "engine/visual/VisualCaches.h"

#include "engine/render/GLProgramCache.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/Animation.h"
#include "engine/visual/FontAtlas.h"
#include "engine/visual/SpriteFrameCache.h"

namespace eng {

void resetVisualCachesForTests() {
    AnimationCache::getInstance()->resetForTests();
    SpriteFrameCache::getInstance()->resetForTests();
    FontAtlasCache::purge();
    TextureCache::getInstance()->resetForTests();
    GLProgramCache::getInstance()->resetForTests();
}

} // namespace eng
