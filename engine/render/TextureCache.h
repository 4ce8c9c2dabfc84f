// The texture cache: one texture per picture file, reference counted, loaded now or on a loader thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Image;
class Texture2D;

/// The cache holds one reference of each texture it keeps, so a texture that nobody else uses has a
/// reference count of exactly 1. Keys are the full paths the file lookup answers; every query accepts
/// the name a caller loaded with as well. Main thread only, apart from the loader thread it owns.
class TextureCache {
public:
    static TextureCache* getInstance();

    /// The cached texture of the file, or a new one decoded now; null (with a log line) when the file
    /// is missing or not a picture.
    Texture2D* addImage(const std::string& path);
    /// Caches a decoded picture under a key of the caller's (an existing texture of that key wins).
    Texture2D* addImage(Image* image, const std::string& key);

    using AsyncCallback = std::function<void(Texture2D*)>;
    /// Decodes on the loader thread, then caches and calls back on the main thread, at the start of a
    /// later frame (through the scheduler's main-thread queue); also when the texture is cached already,
    /// so the callback never runs inside this call. The callback gets null when loading failed.
    void addImageAsync(const std::string& path, AsyncCallback callback);
    /// Forgets the callbacks of a pending load (the texture is still cached when it arrives).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    /// Loads decoding on the loader thread right now or queued there.
    size_t pendingAsyncLoads() const;

    /// By the name it was loaded with or by its full path; null when not cached.
    Texture2D* getTextureForKey(const std::string& key) const;
    /// The key of a cached texture, "" when it is not cached.
    std::string getTextureFilePath(const Texture2D* texture) const;

    /// Releases the cache's reference (the texture lives on while others hold it).
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops every texture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    /// One line per texture ("key" rc=N id=ID W x H @ 32 bpp => K KB), sorted by key, then a total.
    std::string getCachedTextureInfo() const;

    /// Drops every texture and every pending load; results of loads started before arrive nowhere.
    void resetForTests();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    void workerLoop();

    struct Job {
        std::string fullPath;
        uint64_t generation;
    };

    std::map<std::string, Texture2D*> _textures;

    // Loader thread state.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    size_t _inFlight = 0;
    std::thread _worker;
    bool _workerStarted = false;
    uint64_t _generation = 1;
    // Main thread only: callbacks waiting for each full path.
    std::map<std::string, std::vector<AsyncCallback>> _waiting;
};

} // namespace eng
