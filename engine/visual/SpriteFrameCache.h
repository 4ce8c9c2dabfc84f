// Sprite frames by name, read from plist atlases; each frame remembers the atlas it came from.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/visual/SpriteFrame.h"

namespace eng {

class PlistValue;
class Texture2D;

/// The atlases are XML property lists of the common sprite-sheet layout (a "frames" dictionary by
/// frame name and a "metadata" dictionary; formats 0 to 3). An atlas's texture is the picture of the
/// same folder and stem with the extension ".png". Loading is all or nothing: a damaged atlas, a frame
/// outside its texture or a missing texture adds no frame and logs why.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Adds every frame of the atlas; an atlas loaded already is not read again. False on failure.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The same with a texture file of the caller's choosing.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// From atlas text already in memory; `atlasName` is how the frames' atlas is known afterwards.
    bool addSpriteFramesWithFileContent(const std::string& content, const std::string& atlasName, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    /// Adds (or replaces) one frame by name; retained.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Null when there is none (logged only by callers that need one).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// One hash lookup.
    bool isSpriteFrameExist(const std::string& name) const { return _frames.count(name) > 0; }
    /// The atlas a frame was read from ("" for frames added by hand or unknown names).
    std::string getAtlasOfFrame(const std::string& name) const;
    /// The names of the frames an atlas added that are still in the cache, sorted.
    std::vector<std::string> getFrameNamesOfAtlas(const std::string& plist) const;

    void removeSpriteFrameByName(const std::string& name);
    /// Removes the frames that atlas added (frames since replaced by another atlas stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Removes every frame that uses the texture.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    /// Removes frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getFrameCount() const { return _frames.size(); }

    void resetForTests() { removeSpriteFrames(); }

private:
    SpriteFrameCache() = default;
    std::string atlasKey(const std::string& plist) const;
    bool addFromPlist(const PlistValue& root, const std::string& atlasKey, const std::string& what,
                      Texture2D* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    // Atlas key (the name it was loaded with) -> frame names it added.
    std::map<std::string, std::set<std::string>> _atlasFrames;
};

} // namespace eng
