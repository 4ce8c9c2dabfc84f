// Text drawn with FreeType from the DejaVu fonts: styled strings for pictures, glyphs for bitmap fonts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

struct TextStyle {
    std::string font = "DejaVuSans-Bold.ttf";
    int size = 32;          // pixel size (em)
    RGBA fillTop{1, 1, 1, 1};
    RGBA fillBottom{1, 1, 1, 1};
    RGBA outline{0, 0, 0, 0};
    float outlineWidth = 0;  // pixels
    RGBA shadow{0, 0, 0, 0};
    float shadowDx = 0, shadowDy = 0, shadowBlur = 0;
    int tracking = 0;        // extra pixels between letters
};

struct GlyphMetrics {
    int width = 0, height = 0;   // bitmap size, style margins included
    int xoffset = 0, yoffset = 0; // from the pen position and the line top to the bitmap's top-left
    int xadvance = 0;
};

class FontLibrary {
public:
    explicit FontLibrary(std::string dir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool ok() const { return lib_ != nullptr; }
    std::string error() const { return error_; }

    // A line of text in the style, tightly framed with the style's margins plus `pad` on every side.
    // When box is given (>0), the text is centred in a picture of that size instead.
    Image renderLine(const TextStyle& style, const std::string& utf8, int pad = 2, int boxW = 0, int boxH = 0);
    // One glyph in the style, with its metrics for a bitmap font; false when the font lacks it.
    bool renderGlyph(const TextStyle& style, char32_t code, Image& out, GlyphMetrics& m);
    // Line height and baseline (from the line top) of the style's font size, in pixels.
    bool lineMetrics(const TextStyle& style, int& lineHeight, int& base);
    std::string familyName(const std::string& font);

private:
    void* face(const std::string& font, int size);
    int styleMargin(const TextStyle& s) const;
    Image styled(const Image& mask, const TextStyle& s, float lineTop, float lineBottom) const;

    std::string dir_;
    void* lib_ = nullptr;
    std::map<std::string, void*> faces_;
    std::string error_;
};

std::u32string decodeUtf8(const std::string& s);

} // namespace assetgen
