// Glyphs of one font at one size in textures: rasterised on demand through FreeType, or read from a
// bitmap font's pages, or cut from a character map.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Texture2D;
struct BMFontConfig;

/// Where a glyph sits in its page and how it is placed: its top-left lies offsetX right of the pen and
/// offsetTop below the line's top; the pen then moves by advance. Rectangles are in texture pixels from
/// the page's top-left. A glyph with an empty rectangle (a space) only advances.
struct GlyphInfo {
    int page = 0;
    Rect rect;
    float offsetX = 0.f;
    float offsetTop = 0.f;
    float advance = 0.f;
};

class FontAtlas : public Ref {
public:
    enum class Kind { TrueType, BitmapFont, CharMap };

    ~FontAtlas() override;

    /// A TrueType or OpenType file at a pixel size, with an optional outline (stroke width in pixels:
    /// the glyphs are then the stroked outlines). Glyphs the font lacks come from the fallback font
    /// (CJK) when it has them. Null when the file cannot be opened as a font.
    static FontAtlas* createTrueType(const std::string& fontPath, int pixelSize, int outline = 0);
    /// A parsed bitmap font whose pages are found next to `fntPath`. Null when a page is missing or a
    /// glyph lies outside its page.
    static FontAtlas* createBitmapFont(const BMFontConfig& config, const std::string& fntPath);
    /// Items of itemWidth × itemHeight, row by row from the top-left, the first being `startChar`.
    static FontAtlas* createCharMap(Texture2D* texture, int itemWidth, int itemHeight, char32_t startChar);

    Kind getKind() const { return _kind; }
    /// The distance between baselines, and the ascent above the baseline.
    float getLineHeight() const { return _lineHeight; }
    float getAscender() const { return _ascender; }
    int getPixelSize() const { return _pixelSize; }
    int getOutline() const { return _outline; }

    /// The glyph of a character; null when neither the font nor its fallback can show it.
    const GlyphInfo* getGlyph(char32_t c);
    /// Extra advance between two characters (bitmap fonts' kerning pairs).
    float getKerning(char32_t a, char32_t b) const;

    size_t getPageCount() const { return _pages.size(); }
    Texture2D* getPage(int index) const;

    /// The font files used for names that are not files of their own.
    static const char* defaultFontPath();
    static const char* fallbackFontPath();
    /// "Arial" and every other name that is not a font file found through the lookup (or an absolute
    /// path) maps to the default font; a ".ttf"/".otf" name found through the lookup maps to itself.
    static std::string resolveFontPath(const std::string& fontName);

private:
    FontAtlas() = default;
    struct FreeTypeState;
    bool rasterise(char32_t c, GlyphInfo& out);
    bool place(int w, int h, const std::vector<uint8_t>& alpha, GlyphInfo& out);
    void newPage();

    Kind _kind = Kind::TrueType;
    float _lineHeight = 0.f;
    float _ascender = 0.f;
    int _pixelSize = 0;
    int _outline = 0;
    std::vector<Texture2D*> _pages;  // retained
    std::unordered_map<char32_t, GlyphInfo> _glyphs;
    std::unordered_map<char32_t, bool> _missing;
    std::map<std::pair<char32_t, char32_t>, int> _kerning;
    // Char maps.
    int _itemW = 0, _itemH = 0;
    char32_t _startChar = 0;
    // TrueType.
    std::unique_ptr<FreeTypeState> _ft;
    int _penX = 0, _penY = 0, _rowHeight = 0;
};

/// Atlases by font, size and outline (and bitmap fonts and character maps by file), shared by labels.
/// Glyph atlases stay for the process (rasterising is the slow part); bitmap fonts and character maps
/// live while some label uses them, so that their pictures can leave the texture cache afterwards.
/// Answers are autoreleased or cached: a caller that keeps one retains it.
class FontAtlasCache {
public:
    static FontAtlas* getTrueType(const std::string& fontPath, int pixelSize, int outline = 0);
    /// Parses the .fnt (logging why it fails) and makes its atlas once.
    static FontAtlas* getBitmapFont(const std::string& fntFile);
    static FontAtlas* getCharMap(const std::string& imageFile, int itemWidth, int itemHeight, char32_t startChar);
    static FontAtlas* getCharMap(Texture2D* texture, int itemWidth, int itemHeight, char32_t startChar);
    static size_t size();
    static void purge();
};

} // namespace eng
