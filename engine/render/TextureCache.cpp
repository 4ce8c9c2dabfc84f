// Texture cache: synchronous and threaded loading, removal by key or by use, and the text report.
#include "engine/render/TextureCache.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace eng {

// Finds, loads and hands out textures by key. A synchronous request tries the name as given, then
// the resolved full path, and decodes only when both miss. An asynchronous one travels through
// _jobs to a worker thread that decodes, then back through the scheduler's main-thread queue,
// where the texture is made and the callbacks run. _mutex guards the job queue, the in-flight
// count and the generation; _textures and _waiting are used without it, on the main thread.
// Returned pointers are borrowed, so a caller that keeps one needs its own reference.
TextureCache* TextureCache::getInstance() {
    // Never destroyed: the loader thread may still be waiting when the process exits.
    static TextureCache* cache = new TextureCache();
    return cache;
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

// An empty result means "not found" to the callers here.
std::string TextureCache::keyFor(const std::string& path) const {
    if (path.empty()) return std::string();
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        log("TextureCache: addImage with an empty name");
        return nullptr;
    }
    // A direct hit saves the file lookup, and also finds pictures cached under a key that is no
    // file name.
    if (auto it = _textures.find(path); it != _textures.end()) return it->second;
    std::string key = keyFor(path);
    if (key.empty()) {
        log("TextureCache: cannot find '%s'", path.c_str());
        return nullptr;
    }
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    RefPtr<Image> image(new Image());
    // The RefPtr holds its own reference, so this drops the one from new and leaves the RefPtr as
    // sole owner.
    image->release();
    if (!image->initWithImageFile(key)) {
        log("TextureCache: cannot load '%s'", path.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image.get())) {
        delete texture;
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;  // the cache keeps the reference of new
    return texture;
}

// The key is used exactly as given, without a file lookup. When it is taken, the image is ignored.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    std::string full = keyFor(key);
    if (full.empty()) return nullptr;
    auto it = _textures.find(full);
    return it == _textures.end() ? nullptr : it->second;
}

std::string TextureCache::getTextureFilePath(const Texture2D* texture) const {
    for (const auto& [key, t] : _textures)
        if (t == texture) return key;
    return std::string();
}

// The pointer is only compared until a match is found, so a texture that is not cached is left
// alone.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second == texture) {
            // Erased before the release, which may destroy the texture, so the map never holds a
            // dead pointer.
            _textures.erase(it);
            texture->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    Texture2D* t = getTextureForKey(key);
    if (t) removeTexture(t);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference. A texture just returned by addImage that
        // nobody has retained yet counts as unused too.
        if (it->second->getReferenceCount() == 1) {
            Texture2D* t = it->second;
            it = _textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the first release, so code that runs as a texture dies sees an
    // empty cache.
    auto all = std::move(_textures);
    _textures.clear();
    for (auto& [key, t] : all) t->release();
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string out;
    size_t totalBytes = 0;
    char line[1024];
    for (const auto& [key, t] : _textures) {
        // Whole kilobytes are rounded down per line: 100 × 100 pixels are 40000 bytes and print as
        // 39 KB. The total adds up bytes first, so it can exceed the sum of the lines.
        size_t bytes = t->getMemoryBytes();
        totalBytes += bytes;
        std::snprintf(line, sizeof line, "\"%s\" rc=%u id=%llu %u x %u @ 32 bpp => %zu KB\n", key.c_str(),
                      t->getReferenceCount(), static_cast<unsigned long long>(t->getUniqueId()), t->getPixelsWide(),
                      t->getPixelsHigh(), bytes / 1024);
        out += line;
    }
    std::snprintf(line, sizeof line, "TextureCache: %zu textures, for %zu KB (%.2f MB)\n", _textures.size(),
                  totalBytes / 1024, double(totalBytes) / (1024.0 * 1024.0));
    out += line;
    return out;
}

// --- the loader thread ------------------------------------------------------------------------------

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    Texture2D* cached = path.empty() ? nullptr : getTextureForKey(path);
    std::string full = cached ? std::string() : keyFor(path);
    if (cached || full.empty()) {
        if (!cached) log("TextureCache: cannot find '%s'", path.c_str());
        // Delivered at the next frame like every other answer; looked up again then, in case it went.
        std::string key = cached ? getTextureFilePath(cached) : std::string();
        uint64_t generation;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            generation = _generation;
        }
        // The lambda carries the key, not the pointer, because the texture may be released before
        // the queue runs. A changed generation means a reset came in between, and the answer is
        // dropped.
        scheduler->performFunctionInMainThread([this, key, generation, cb = std::move(callback)] {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (generation != _generation) return;
            }
            if (cb) cb(key.empty() ? nullptr : getTextureForKey(key));
        });
        return;
    }
    // Requests for the same full path share one entry and one job. A non-empty list means that a
    // job is already queued or being decoded, so a later caller only adds its callback.
    auto& waiting = _waiting[full];
    bool alreadyQueued = !waiting.empty();
    waiting.push_back(std::move(callback));
    if (alreadyQueued) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _jobs.push_back(Job{full, _generation});
    if (!_workerStarted) {
        _workerStarted = true;
        _worker = std::thread([this] { workerLoop(); });
        // Detached because the loop has no exit and nothing joins it; the cache it uses is never
        // destroyed.
        _worker.detach();
    }
    _wake.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // The predicate covers spurious wake-ups and jobs pushed before the thread began to
            // wait.
            _wake.wait(lock, [this] { return !_jobs.empty(); });
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Counted under the same lock as the pop, so pendingAsyncLoads() never misses a job
            // between queue and decoding.
            ++_inFlight;
        }
        // Decoding is the slow part and touches nothing shared: the file lookup is thread-safe. The
        // picture moves into the queued work, so only the main thread touches its count from then on.
        RefPtr<Image> image(new Image());
        image->release();
        // A null image carries the failure to the main thread, which logs it and answers the
        // callbacks with null.
        if (!image->initWithImageFile(job.fullPath)) image = nullptr;
        Director::getInstance()->getScheduler()->performFunctionInMainThread([this, job, image = std::move(image)] {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                // The generation was stamped when the job was queued. A job stamped 1 that
                // finishes after a reset to 2 caches nothing and calls nobody.
                if (job.generation != _generation) return;
            }
            Texture2D* texture = nullptr;
            if (image) {
                // A synchronous addImage may have cached the same file while this one was
                // decoding; that texture is then used.
                texture = getTextureForKey(job.fullPath);
                if (!texture) texture = addImage(image.get(), job.fullPath);
            } else {
                log("TextureCache: cannot load '%s'", job.fullPath.c_str());
            }
            auto it = _waiting.find(job.fullPath);
            if (it == _waiting.end()) return;
            // The list is taken out and its entry erased before any callback runs, so a callback
            // may request the same path again without changing the list being walked. The mutex is
            // free by now as well, which matters because addImageAsync locks it.
            auto callbacks = std::move(it->second);
            _waiting.erase(it);
            // Holds the texture through the loop, even if a callback removes it from the cache.
            RefPtr<Texture2D> keep(texture);
            for (auto& cb : callbacks)
                if (cb) cb(texture);
        });
        // Lowered only after the result is queued, so a pending count of 0 means decoding is over,
        // not that the callbacks have run.
        std::lock_guard<std::mutex> lock(_mutex);
        --_inFlight;
    }
}

void TextureCache::unbindImageAsync(const std::string& path) {
    std::string full = keyFor(path);
    // Falls back to the raw path when the lookup finds nothing.
    auto it = _waiting.find(full.empty() ? path : full);
    if (it != _waiting.end())
        for (auto& cb : it->second) cb = nullptr;
}

void TextureCache::unbindAllImageAsync() {
    for (auto& [key, cbs] : _waiting)
        for (auto& cb : cbs) cb = nullptr;
}

size_t TextureCache::pendingAsyncLoads() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _jobs.size() + _inFlight;
}

void TextureCache::resetForTests() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Clearing _jobs cannot reach a picture being decoded or a result already queued; the new
        // generation makes those stale.
        ++_generation;
        _jobs.clear();
    }
    _waiting.clear();
    removeAllTextures();
}

} // namespace eng
