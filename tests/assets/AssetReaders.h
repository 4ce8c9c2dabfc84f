// Small independent readers of the generated formats (PNG, JPEG, sprite-sheet plist, BMFont, Ogg, MP3).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assettest {

std::string readAll(const std::string& path);
bool exists(const std::string& path);
std::vector<std::string> manifest(const std::string& dir);
std::string dirOf(const std::string& path);
std::string stem(const std::string& path);
bool endsWith(const std::string& s, const std::string& suffix);

struct Picture {
    int width = 0, height = 0;
    bool rgba8 = false;
    std::vector<uint8_t> pixels; // RGBA, rows top to bottom
    uint8_t alphaAt(int x, int y) const { return pixels[(size_t(y) * width + x) * 4 + 3]; }
};
// Decodes a PNG with libpng; nullopt when it does not decode.
std::optional<Picture> decodePng(const std::string& bytes);
// Reads a JPEG's size with libjpeg; false when it does not decode.
bool jpegSize(const std::string& bytes, int& w, int& h);
// Names of the PNG's chunks, in order.
std::vector<std::string> pngChunks(const std::string& bytes);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
struct AtlasFrame {
    Rect frame;
    std::string offset, sourceColorRect, sourceSize;
    bool rotated = true;
};
struct Atlas {
    std::map<std::string, AtlasFrame> frames;
    int format = 0, width = 0, height = 0;
    std::string textureFileName;
};
// Parses a sprite-sheet plist; nullopt when its structure is not the expected one.
std::optional<Atlas> parseAtlas(const std::string& xml, std::string& why);
bool parseRect(const std::string& s, Rect& r);   // "{{x,y},{w,h}}"
bool parseSize(const std::string& s, int& w, int& h); // "{w,h}"

// A plist whose root is a flat dict (particle files): key -> (element name, text).
std::optional<std::map<std::string, std::pair<std::string, std::string>>> parseFlatPlist(const std::string& xml);

struct FntChar {
    int id, x, y, width, height, xoffset, yoffset, xadvance, page;
};
struct Fnt {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::map<int, std::string> pageFiles;
    std::map<int, FntChar> chars;
    int declaredCount = -1;
};
std::optional<Fnt> parseFnt(const std::string& text, std::string& why);

struct SoundInfo {
    int channels = 0;
    long rate = 0;
    long samples = 0;
};
std::optional<SoundInfo> decodeOgg(const std::string& bytes);
std::optional<SoundInfo> decodeMp3(const std::string& bytes);

} // namespace assettest
