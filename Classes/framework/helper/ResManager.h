// Loads and gives back textures, atlases and armature descriptions for the screens and dialogs that use them.
#pragma once

#include <functional>
#include <set>
#include <string>

namespace eng {
class Texture2D;
}

/// A texture leaves the cache only when nothing but the cache holds it; what a closing screen gives back is
/// queued to the next update, by which time its nodes have released their sprites.
class ResManager {
public:
    static constexpr const char* kPrintKey = "delay_print_textures";

    static ResManager* getInstance();

    void toloadImage(const std::string& file);
    void toloadPlist(const std::string& file);

    /// Removes the texture when the cache's is its only reference; otherwise logs why it stays.
    void unloadImage(const std::string& file);
    /// unloadImage at the scheduler's next update; an empty name is ignored.
    void unloadImageDelay(const std::string& file);
    /// Removes the atlas's frames, then unloadImage of its texture (the atlas stem + ".png"). While the
    /// texture is still used by others than the atlas's own frames, the frames stay too, so that a screen
    /// still showing them keeps working; the log says so.
    void unloadPlist(const std::string& file);
    void unloadPlist(const std::string& file, const std::string& texture);
    /// unloadPlist at the scheduler's next update; an empty name is ignored.
    void unloadPlistDelay(const std::string& file);

    /// The picture is decoded on the loader thread; the callback runs on the main thread (null on failure).
    void toloadImageAsync(const std::string& file, std::function<void(eng::Texture2D*)> callback);
    /// The atlas's texture is loaded on the loader thread; then its frames are added and the callback runs
    /// (with false when the texture or the atlas could not be read).
    void toloadPlistAsync(const std::string& file, std::function<void(bool)> callback);

    /// Armature descriptions are kept by name once their file is found; nothing in the game plays one.
    void toloadArmature(const std::string& config);
    void toloadArmatureAsync(const std::string& config, const std::string& image, std::function<void()> callback);
    void toloadArmatureAsync(const std::string& config, std::function<void()> callback);
    void unloadArmature(const std::string& config);
    void unloadArmature(const std::string& config, const std::string& image);
    bool isArmatureLoaded(const std::string& config) const { return armatures.count(config) != 0; }

    /// The cached texture's reference count; 0 when it is not cached.
    int getTextureReferenceCount(const std::string& file) const;
    /// One "QQQ " log line with the texture cache's report, `delay` seconds from now; a report still
    /// pending is replaced, so several requests within the delay give one line.
    void printTextureCache(float delay);

    /// The texture name of an atlas: its name up to the last "." followed by ".png".
    static std::string textureNameOfPlist(const std::string& plist);

    /// Forgets the armature names (tests only).
    void resetForTests() { armatures.clear(); }

private:
    ResManager() = default;

    std::set<std::string> armatures;
};
