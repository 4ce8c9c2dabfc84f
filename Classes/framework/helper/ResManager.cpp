// Loads and gives back textures, atlases and armature descriptions for the screens and dialogs that use them.
#include "framework/helper/ResManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

// Wraps the engine's texture and frame caches with load calls and guarded unload calls. Unloading
// goes by reference counts: unloadPlist discounts the atlas's own frames, removes them and then
// lets unloadImage drop the texture if only the cache still holds it. The delayed variants queue
// the same calls on the scheduler, and the asynchronous loaders finish their work in the texture
// cache's callback. The only state of its own is the set of armature names.
ResManager* ResManager::getInstance() {
    static ResManager* instance = new ResManager();
    return instance;
}

// "ui/icons.plist" gives "ui/icons.png". In "ui/a.b/icons" the last dot (4) lies before the last
// slash (6), so the suffix is appended: "ui/a.b/icons.png".
std::string ResManager::textureNameOfPlist(const std::string& plist) {
    const size_t dot = plist.rfind('.');
    const size_t slash = plist.rfind('/');
    // A dot inside a folder name is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

void ResManager::toloadImage(const std::string& file) { eng::TextureCache::getInstance()->addImage(file); }

void ResManager::toloadPlist(const std::string& file) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file);
}

void ResManager::unloadImage(const std::string& file) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::Texture2D* texture = cache->getTextureForKey(file);
    if (!texture) {
        eng::log("QQQ unloadImage fail texture is null %s", file.c_str());
        return;
    }
    // A count of 1 is the cache's own reference; a higher one means a sprite, a frame or other
    // code still uses the texture.
    if (texture->getReferenceCount() != 1) {
        eng::log("QQQ unloadImage fail reference count than one %s", file.c_str());
        return;
    }
    cache->removeTexture(texture);
}

void ResManager::unloadImageDelay(const std::string& file) {
    if (file.empty()) return;
    // The name is captured by value, since the caller's string may be gone when the queued call
    // runs.
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [file] { ResManager::getInstance()->unloadImage(file); });
}

void ResManager::unloadPlist(const std::string& file) { unloadPlist(file, textureNameOfPlist(file)); }

void ResManager::unloadPlist(const std::string& file, const std::string& textureFile) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    eng::Texture2D* texture = eng::TextureCache::getInstance()->getTextureForKey(textureFile);
    // When the texture is not cached there is nothing to count: the frames are removed anyway and
    // unloadImage logs the missing texture.
    if (texture) {
        // Each frame the atlas added holds the texture once, the cache once more; anything beyond that
        // is a sprite or frame somebody still shows.
        long ownFrames = 0;
        for (const std::string& name : frames->getFrameNamesOfAtlas(file)) {
            const eng::SpriteFrame* frame = frames->getSpriteFrameByName(name);
            // A frame found under the same name may belong to another texture, and then it holds
            // no reference to this one.
            if (frame && frame->getTexture() == texture) ++ownFrames;
        }
        // With 5 own frames a count of 6 leaves 0 others and the atlas goes; a count of 7 leaves 1
        // and everything stays. The cast to long lets the difference fall below zero without
        // wrapping.
        const long others = static_cast<long>(texture->getReferenceCount()) - 1 - ownFrames;
        if (others > 0) {
            eng::log("QQQ unloadPlist keep frames, texture still used %s", file.c_str());
            return;
        }
    }
    frames->removeSpriteFramesFromFile(file);
    // Has to follow the frame removal: until the frames let go of the texture, its count is above
    // 1 and unloadImage would refuse.
    unloadImage(textureFile);
}

void ResManager::unloadPlistDelay(const std::string& file) {
    if (file.empty()) return;
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [file] { ResManager::getInstance()->unloadPlist(file); });
}

void ResManager::toloadImageAsync(const std::string& file, std::function<void(eng::Texture2D*)> callback) {
    eng::TextureCache::getInstance()->addImageAsync(file, [callback](eng::Texture2D* texture) {
        if (callback) callback(texture);
    });
}

void ResManager::toloadPlistAsync(const std::string& file, std::function<void(bool)> callback) {
    eng::TextureCache::getInstance()->addImageAsync(textureNameOfPlist(file), [file, callback](eng::Texture2D* texture) {
        // Passing the loaded texture ties the frames to it. A null texture short-circuits, so no
        // frames are added and the callback gets false.
        const bool ok = texture && eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file, texture);
        if (callback) callback(ok);
    });
}

void ResManager::toloadArmature(const std::string& config) {
    if (!eng::FileUtils::getInstance()->isFileExist(config)) {
        eng::log("ResManager::toloadArmature - no file %s", config.c_str());
        return;
    }
    armatures.insert(config);
}

void ResManager::toloadArmatureAsync(const std::string& config, const std::string& image,
                                     std::function<void()> callback) {
    eng::TextureCache::getInstance()->addImageAsync(image, [config, callback](eng::Texture2D*) {
        // The texture is not looked at, so the description is registered and the callback runs
        // even if the picture failed to load.
        ResManager::getInstance()->toloadArmature(config);
        if (callback) callback();
    });
}

// With no picture to wait for, everything happens at once: the callback runs before this returns,
// even when the file was not found.
void ResManager::toloadArmatureAsync(const std::string& config, std::function<void()> callback) {
    toloadArmature(config);
    if (callback) callback();
}

void ResManager::unloadArmature(const std::string& config) { armatures.erase(config); }

void ResManager::unloadArmature(const std::string& config, const std::string& image) {
    unloadArmature(config);
    unloadImage(image);
}

int ResManager::getTextureReferenceCount(const std::string& file) const {
    eng::Texture2D* texture = eng::TextureCache::getInstance()->getTextureForKey(file);
    return texture ? static_cast<int>(texture->getReferenceCount()) : 0;
}

void ResManager::printTextureCache(float delay) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    // The key and this together identify the timer, so both calls must use the same pair for a new
    // request to replace the pending one.
    scheduler->unschedule(kPrintKey, this);
    scheduler->schedule(
        [](float) { eng::log("QQQ %s", eng::TextureCache::getInstance()->getCachedTextureInfo().c_str()); }, this,
        0.f, 0, delay, false, kPrintKey);
}
