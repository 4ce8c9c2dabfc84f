// The AngelCode bitmap-font description (.fnt, text form): pages, glyph rectangles, offsets, kerning.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0;  // from the pen position and from the line's top
    int xAdvance = 0;
    int page = 0;
};

struct BMFontConfig {
    std::string face;
    int fontSize = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // file names as written, by page id
    std::unordered_map<char32_t, BMFontGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    /// Parses the text form. Everything is checked: a line height above 0, 1 to 16 pages with ids in
    /// order and file names without folders going up, glyphs with sizes and offsets in range on an
    /// existing page and inside the page size the font declares. False with `error` set on damage.
    static bool parse(const std::string& text, BMFontConfig& out, std::string& error);
};

} // namespace eng
