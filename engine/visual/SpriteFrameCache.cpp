// The sprite-frame cache and its reader of plist atlases.
#include "engine/visual/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/SpriteFrame.h"

namespace eng {
namespace {

/// The numbers of "{{x,y},{w,h}}" or "{w,h}": exactly `count` finite numbers, or false.
bool parseNumbers(const std::string& text, int count, float* out) {
    // Braces, commas, spaces and tabs are all skipped alike, so the nesting itself is not checked:
    // "{{2,3},{40,20}}" and "2 3 40 20" both give 2, 3, 40, 20.
    int n = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        // When end equals p, no number starts here, as with a letter. The n test comes before the
        // write below, so a surplus number fails instead of running past the caller's array.
        if (end == p || !std::isfinite(v) || std::fabs(v) > 1e7 || n >= count) return false;
        out[n++] = float(v);
        p = end;
    }
    // Too few numbers fail as well: "{5}" read with a count of 2 ends with n at 1. By then out is
    // partly written, which is why the callers read into a local array first.
    return n == count;
}

bool parseRect(const PlistValue& v, Rect& r) {
    float f[4];
    // On failure r keeps its former value, since it is assigned only after all four numbers have
    // been read.
    if (!v.isString() || !parseNumbers(v.asString(), 4, f)) return false;
    r = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

bool parseVec(const PlistValue& v, Vec2& out) {
    float f[2];
    if (!v.isString() || !parseNumbers(v.asString(), 2, f)) return false;
    out = Vec2(f[0], f[1]);
    return true;
}

/// The texture named after the atlas: same folder and stem, extension ".png".
std::string textureNameOf(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder, not to an extension: "ui.v2/a" has its dot
    // at 2 and its slash at 5 and becomes "ui.v2/a.png", while "ui/a.plist" becomes "ui/a.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

// Holds one frame's values while the rest of the atlas is still being checked, so nothing reaches
// the cache until every frame has passed.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// The format selects which keys are read, and all formats end in the same rectangle and
// original-size checks. On false, why holds the reason for the log and f may be half filled, so
// the caller must drop it.
bool readFrame(const std::string& name, const PlistValue& d, int format, ParsedFrame& f, std::string& why) {
    f.name = name;
    auto fail = [&](const std::string& what) {
        why = "frame '" + name + "' " + what;
        return false;
    };
    // An entry that may be left out; when present it must read as a point.
    auto optionalVec = [&](const char* key, Vec2& out) { return !d.has(key) || parseVec(d[key], out); };
    // An absent key succeeds and leaves originalSize as it was, for the fallback at the end of
    // readFrame to fill in. A key that is present but unreadable fails the frame.
    auto sourceSize = [&](const char* key) {
        Vec2 src;
        if (!optionalVec(key, src)) return false;
        if (d.has(key)) f.originalSize = Size(src.x, src.y);
        return true;
    };
    if (!d.isDict()) return fail("is not a dictionary");
    if (format == 0) {
        const char* keys[] = {"x", "y", "width", "height"};
        for (const char* k : keys)
            if (!d[k].isNumber()) return fail(std::string("lacks ") + k);
        f.rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
        f.offset = Vec2(d["offsetX"].asFloat(), d["offsetY"].asFloat());
        // The sign of the original size is dropped here, so -64 counts as 64.
        f.originalSize = Size(std::fabs(d["originalWidth"].asFloat()), std::fabs(d["originalHeight"].asFloat()));
    } else if (format == 1 || format == 2) {
        if (!parseRect(d["frame"], f.rect)) return fail("has no valid frame rectangle");
        if (!optionalVec("offset", f.offset)) return fail("has a bad offset");
        if (!sourceSize("sourceSize")) return fail("has a bad source size");
        if (format == 2) f.rotated = d["rotated"].asBool(false);
    } else {  // 3
        if (!parseRect(d["textureRect"], f.rect)) return fail("has no valid texture rectangle");
        // Starts as the texture rectangle's own size, so a missing "spriteSize" changes nothing.
        // When present it replaces that size: "{{10,20},{30,40}}" with "{32,48}" gives a 32x48
        // rectangle at 10,20.
        Vec2 spriteSize(f.rect.size.width, f.rect.size.height);
        if (!optionalVec("spriteSize", spriteSize)) return fail("has a bad sprite size");
        f.rect.size = Size(spriteSize.x, spriteSize.y);
        if (!optionalVec("spriteOffset", f.offset)) return fail("has a bad offset");
        if (!sourceSize("spriteSourceSize")) return fail("has a bad source size");
        f.rotated = d["textureRotated"].asBool(false);
        // Aliases that are empty or not strings are skipped and do not fail the atlas.
        for (const PlistValue& a : d["aliases"].asArray())
            if (a.isString() && !a.asString().empty()) f.aliases.push_back(a.asString());
    }
    if (f.rect.size.width <= 0 || f.rect.size.height <= 0 || f.rect.origin.x < 0 || f.rect.origin.y < 0)
        return fail("has an empty or negative rectangle");
    // Without a usable original size the picture counts as untrimmed and takes the rectangle's
    // size.
    if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
    return true;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // The object is created on first use and never deleted, so its frames are not released by
    // static destruction at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

std::string SpriteFrameCache::atlasKey(const std::string& plist) const {
    // Different spellings that resolve to one file share one key. A name that resolves to nothing,
    // as an atlas read from memory may have, serves as its own key. Frames store the name as
    // given, so lookups by a frame's atlas must pass through here too.
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    auto it = _atlasFrames.find(atlasKey(plist));
    // An entry whose names have all been removed counts as not loaded, so the next add reads the
    // file again.
    return it != _atlasFrames.end() && !it->second.empty();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, textureNameOf(plist));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (plist.empty()) {
        log("SpriteFrameCache: no atlas named");
        return false;
    }
    // Returns before the texture file is looked at, so naming another texture for a loaded atlas
    // has no effect.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    PlistValue root;
    if (!plist::parseFile(plist, root)) {
        log("SpriteFrameCache: atlas '%s' not loaded", plist.c_str());
        return false;
    }
    // Texture only once the atlas reads well, so a damaged atlas leaves nothing cached behind.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: atlas '%s' has no texture '%s'", plist.c_str(), textureFile.c_str());
        return false;
    }
    return addFromPlist(root, plist, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) return false;
    // As above, the frames of a loaded atlas keep the texture they were made with.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    PlistValue root;
    if (!plist::parseFile(plist, root)) {
        log("SpriteFrameCache: atlas '%s' not loaded", plist.c_str());
        return false;
    }
    return addFromPlist(root, plist, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& content, const std::string& atlasName,
                                                      Texture2D* texture) {
    if (!texture) return false;
    PlistValue root;
    // There is no check for an atlas loaded already: a second call under the same name parses
    // again and replaces frames of equal name, while names the new text lacks stay in the cache.
    if (!plist::parse(content.data(), content.size(), root, atlasName)) return false;
    return addFromPlist(root, atlasName, atlasName, texture);
}

// Works in two passes. The first reads and checks every frame into a local list and may return
// false at any point; the second changes the cache and has no failing return. A new check belongs
// in the first pass, or a bad atlas would be left half added. The texture must not be null, which
// the callers see to, and what serves only the log messages.
bool SpriteFrameCache::addFromPlist(const PlistValue& root, const std::string& atlasName, const std::string& what,
                                    Texture2D* texture) {
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        log("SpriteFrameCache: atlas '%s' has no frames dictionary", what.c_str());
        return false;
    }
    int format = root["metadata"]["format"].asInt(0);
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: atlas '%s' has unsupported format %d", what.c_str(), format);
        return false;
    }
    const float texW = float(texture->getPixelsWide());
    const float texH = float(texture->getPixelsHigh());
    std::vector<ParsedFrame> parsed;
    for (const auto& [name, d] : frames.asDict()) {
        if (name.empty()) {
            log("SpriteFrameCache: atlas '%s' has a frame without a name", what.c_str());
            return false;
        }
        ParsedFrame f;
        std::string why;
        if (!readFrame(name, d, format, f, why)) {
            log("SpriteFrameCache: atlas '%s' is damaged: %s", what.c_str(), why.c_str());
            return false;
        }
        // The rectangle holds the upright size, so a turned frame covers its height across and its
        // width down. A turned 30x50 frame at x 80 reaches 130 and is refused in a texture 128
        // wide, while unturned it would reach 110 and fit.
        float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        // Half a pixel of overhang is tolerated: a right edge at 128.5 still passes in a texture
        // 128 wide.
        if (f.rect.origin.x + w > texW + 0.5f || f.rect.origin.y + h > texH + 0.5f) {
            log("SpriteFrameCache: atlas '%s' is damaged: frame '%s' lies outside its %gx%g texture", what.c_str(),
                name.c_str(), texW, texH);
            return false;
        }
        parsed.push_back(std::move(f));
    }
    std::string key = atlasKey(atlasName);
    // This reference stays valid while the loop below edits other atlases' sets, because a
    // std::map does not move its elements.
    auto& names = _atlasFrames[key];
    for (const ParsedFrame& f : parsed) {
        auto* frame = new SpriteFrame();
        frame->initWithTexture(texture, f.rect, f.rotated, f.offset, f.originalSize);
        frame->setAtlasFile(atlasName);
        // One frame object serves its own name and all its aliases, and each name in the map holds
        // its own reference to it.
        std::vector<std::string> all{f.name};
        all.insert(all.end(), f.aliases.begin(), f.aliases.end());
        for (const std::string& n : all) {
            // A name another atlas added before now belongs to this one.
            if (auto it = _frames.find(n); it != _frames.end()) {
                // This must run before addSpriteFrame overwrites the slot, as the old frame may be
                // freed then. If atlas A added "ok" and B now adds "ok", the name leaves A's set,
                // so removing A later does not take B's frame away.
                std::string old = atlasKey(it->second->getAtlasFile());
                if (old != key)
                    if (auto a = _atlasFrames.find(old); a != _atlasFrames.end()) a->second.erase(n);
            }
            // A frame found through an alias still reports its main name.
            frame->setName(f.name);
            addSpriteFrame(frame, n);
            names.insert(n);
        }
        // Gives up the creating reference; from here the cache entries own the frame.
        frame->release();
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Replacing an entry drops the cache's reference to the frame that was there.
    _frames[name] = frame;
    // Only an unnamed frame takes the name, so one added again under a second name keeps its
    // first.
    if (frame->getName().empty()) frame->setName(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    // The pointer is borrowed. A caller that keeps it past a removal must retain it.
    return it == _frames.end() ? nullptr : it->second.get();
}

std::string SpriteFrameCache::getAtlasOfFrame(const std::string& name) const {
    auto it = _frames.find(name);
    // Gives the atlas name as it was passed when loading, not the resolved key.
    return it == _frames.end() ? std::string() : it->second->getAtlasFile();
}

std::vector<std::string> SpriteFrameCache::getFrameNamesOfAtlas(const std::string& plist) const {
    auto it = _atlasFrames.find(atlasKey(plist));
    if (it == _atlasFrames.end()) return {};
    return std::vector<std::string>(it->second.begin(), it->second.end());
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    RefPtr<SpriteFrame> f = std::move(it->second);  // let go of only once it is out of the cache
    _frames.erase(it);
    if (auto a = _atlasFrames.find(atlasKey(f->getAtlasFile())); a != _atlasFrames.end()) a->second.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _atlasFrames.find(atlasKey(plist));
    if (it == _atlasFrames.end()) return;
    // The set is moved out before its entry is erased, so the loop walks a list of its own.
    std::set<std::string> names = std::move(it->second);
    _atlasFrames.erase(it);
    for (const std::string& n : names) {
        auto f = _frames.find(n);
        if (f == _frames.end()) continue;
        // Keeps the frame alive until its entry is gone; it is let go at the end of each turn.
        RefPtr<SpriteFrame> frame = std::move(f->second);
        _frames.erase(f);
    }
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    // Names are copied first because erasing inside the loop would invalidate its iterator. Copies
    // also matter because removeSpriteFrameByName reads the name again after erasing the entry
    // that holds the key.
    std::vector<std::string> names;
    for (const auto& [n, f] : _frames)
        if (f->getTexture() == texture) names.push_back(n);
    for (const std::string& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> names;
    for (const auto& [n, f] : _frames)
        if (f->getReferenceCount() == 1) names.push_back(n);
    for (const std::string& n : names) removeSpriteFrameByName(n);
}

void SpriteFrameCache::removeSpriteFrames() {
    auto all = std::move(_frames);  // released when `all` goes, with the cache already empty
    // A moved-from map is valid but its content is unspecified, so it is cleared explicitly.
    _frames.clear();
    _atlasFrames.clear();
}

} // namespace eng
