// Font atlases: FreeType rasterising into growing pages, bitmap-font pages, character-map cells, and
// the cache that shares them between labels.
#include "engine/visual/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/BMFontConfig.h"

namespace eng {
namespace {

// Supplies labels with glyph pictures and measures from three sources: TrueType fonts, bitmap
// fonts and grids of equal cells. TrueType glyphs are drawn when first asked for, going from
// getGlyph through rasterise to place, which packs them into square pages; bitmap glyphs are all
// entered at creation, and cells are worked out on request. The cache finds an atlas by a text key
// and holds a reference only to TrueType ones. The others stay listed until their destructor takes
// them out, so the cache and the destructor share the one atlas table.
constexpr int kPageSide = 512;
// Empty pixels around each glyph, so that smoothed sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 2;

// Started on first use and kept for the life of the process. A failed start is remembered too:
// later calls return null without trying again.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("FontAtlas: FreeType does not start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

/// Font files are read once and shared by every face made from them.
std::shared_ptr<const std::vector<uint8_t>> fontBytes(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files;
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    Data d = FileUtils::getInstance()->getDataFromFile(path);
    // A failed read is not stored, so the next request tries the file again.
    if (d.isNull()) return nullptr;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(d.takeBytes());
    files[path] = bytes;
    return bytes;
}

struct Face {
    // FreeType reads from this buffer for as long as the face is open and makes no copy. The
    // destructor closes the face in its body, before this member lets go of the bytes.
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    FT_Face face = nullptr;

    bool open(const std::string& path, int pixelSize) {
        bytes = fontBytes(path);
        if (!bytes || !library()) return false;
        if (FT_New_Memory_Face(library(), bytes->data(), FT_Long(bytes->size()), 0, &face) != 0) {
            face = nullptr;
            return false;
        }
        // A width of 0 means the same as the height.
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
            FT_Done_Face(face);
            face = nullptr;
            return false;
        }
        return true;
    }
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

struct CacheEntry {
    FontAtlas* atlas;
    bool owned;  // the cache holds a reference (glyph atlases); else it only knows it while labels use it
};

std::map<std::string, CacheEntry>& atlases() {
    // Never destroyed: atlases still alive at exit (held by labels or by the cache itself) may look
    // themselves up while they go, and stay reachable instead of counting as leaked.
    static auto* m = new std::map<std::string, CacheEntry>();
    return *m;
}

} // namespace

// What a TrueType atlas needs to draw further glyphs later. The stroker is closed in the
// destructor's body, before the two faces go.
struct FontAtlas::FreeTypeState {
    std::string path;
    Face primary;
    std::unique_ptr<Face> fallback;
    // Set before the first attempt, so a missing fallback font is looked for and logged once per
    // atlas.
    bool fallbackTried = false;
    FT_Stroker stroker = nullptr;
    ~FreeTypeState() {
        if (stroker) FT_Stroker_Done(stroker);
    }
};

const char* FontAtlas::defaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* FontAtlas::fallbackFontPath() { return "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"; }

// Only names ending in .ttf, .otf or .ttc, in any letter case, are looked up as files. A plain
// family name such as Sans, or a file that is not found, gives the default font.
std::string FontAtlas::resolveFontPath(const std::string& fontName) {
    auto endsWith = [&](const char* ext) {
        size_t n = std::char_traits<char>::length(ext);
        if (fontName.size() < n) return false;
        std::string tail = fontName.substr(fontName.size() - n);
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return tail == ext;
    };
    if (endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc")) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(fontName);
        if (!full.empty()) return full;
    }
    return defaultFontPath();
}

FontAtlas::~FontAtlas() {
    // The atlas does not know its key, so the table is searched by pointer. An entry left behind
    // would hand a destroyed atlas to the next caller.
    for (auto it = atlases().begin(); it != atlases().end();)
        it = it->second.atlas == this ? atlases().erase(it) : std::next(it);
    for (Texture2D* t : _pages) t->release();
}

Texture2D* FontAtlas::getPage(int index) const {
    return index >= 0 && size_t(index) < _pages.size() ? _pages[size_t(index)] : nullptr;
}

float FontAtlas::getKerning(char32_t a, char32_t b) const {
    if (_kerning.empty()) return 0.f;
    auto it = _kerning.find({a, b});
    return it == _kerning.end() ? 0.f : float(it->second);
}

// Size and outline are clamped first. The result is autoreleased, so whoever wants to keep it must
// retain it; null means the font did not open.
FontAtlas* FontAtlas::createTrueType(const std::string& fontPath, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    auto* a = new FontAtlas();
    a->_kind = Kind::TrueType;
    a->_pixelSize = pixelSize;
    a->_outline = outline;
    a->_ft = std::make_unique<FreeTypeState>();
    a->_ft->path = fontPath;
    if (!a->_ft->primary.open(fontPath, pixelSize)) {
        log("FontAtlas: cannot open the font '%s'", fontPath.c_str());
        delete a;
        return nullptr;
    }
    const FT_Size_Metrics& m = a->_ft->primary.face->size->metrics;
    // FreeType measures in 64ths of a pixel; adding 32 before the shift rounds to the nearest, so
    // 1187 (18.55 pixels) becomes 19.
    a->_lineHeight = float((m.height + 32) >> 6);
    a->_ascender = float((m.ascender + 32) >> 6);
    if (outline > 0) {
        // The radius is in 64ths too, so an outline of 3 is passed as 192. If no stroker can be
        // made, rasterise draws plain glyphs.
        if (FT_Stroker_New(library(), &a->_ft->stroker) == 0)
            FT_Stroker_Set(a->_ft->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        else
            a->_ft->stroker = nullptr;
    }
    a->autorelease();
    return a;
}

// Expects a config that parse accepted, since page numbers are used as indices unchecked. If a
// page is missing or a glyph does not fit, deleting the atlas also releases the pages retained so
// far.
FontAtlas* FontAtlas::createBitmapFont(const BMFontConfig& config, const std::string& fntPath) {
    auto* a = new FontAtlas();
    a->_kind = Kind::BitmapFont;
    a->_lineHeight = float(config.lineHeight);
    a->_ascender = float(config.base);
    a->_pixelSize = config.fontSize;
    a->_kerning = config.kerning;
    size_t slash = fntPath.find_last_of('/');
    // The slash is kept: fonts/a.fnt gives fonts/, and a name without a slash gives an empty
    // folder.
    std::string folder = slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
    for (const std::string& page : config.pages) {
        Texture2D* t = TextureCache::getInstance()->addImage(folder + page);
        if (!t) {
            log("FontAtlas: bitmap font '%s' lacks its page '%s'", fntPath.c_str(), page.c_str());
            delete a;
            return nullptr;
        }
        t->retain();
        a->_pages.push_back(t);
    }
    for (const auto& [c, g] : config.glyphs) {
        Texture2D* t = a->_pages[size_t(g.page)];
        // parse compared the glyph with the size the font declares; this compares it with the
        // picture really loaded, which may be smaller.
        if (g.x + g.width > int(t->getPixelsWide()) || g.y + g.height > int(t->getPixelsHigh())) {
            log("FontAtlas: bitmap font '%s' has glyph %u outside its page", fntPath.c_str(), unsigned(c));
            delete a;
            return nullptr;
        }
        GlyphInfo info;
        info.page = g.page;
        info.rect = Rect(float(g.x), float(g.y), float(g.width), float(g.height));
        info.offsetX = float(g.xOffset);
        info.offsetTop = float(g.yOffset);
        info.advance = float(g.xAdvance);
        a->_glyphs[c] = info;
    }
    a->autorelease();
    return a;
}

FontAtlas* FontAtlas::createCharMap(Texture2D* texture, int itemWidth, int itemHeight, char32_t startChar) {
    // With at least one whole cell in the picture, getGlyph has no zero column count to divide by.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || itemWidth > int(texture->getPixelsWide()) ||
        itemHeight > int(texture->getPixelsHigh())) {
        log("FontAtlas: character map cells of %dx%d do not fit their picture", itemWidth, itemHeight);
        return nullptr;
    }
    auto* a = new FontAtlas();
    a->_kind = Kind::CharMap;
    a->_itemW = itemWidth;
    a->_itemH = itemHeight;
    a->_startChar = startChar;
    a->_lineHeight = float(itemHeight);
    a->_ascender = float(itemHeight);
    a->_pixelSize = itemHeight;
    texture->retain();
    a->_pages.push_back(texture);
    a->autorelease();
    return a;
}

// Answers from the glyphs already known, then by kind. Null means there is nothing to show for the
// character.
const GlyphInfo* FontAtlas::getGlyph(char32_t c) {
    if (auto it = _glyphs.find(c); it != _glyphs.end()) return &it->second;
    if (_kind == Kind::BitmapFont) return nullptr;
    if (_kind == Kind::CharMap) {
        // Without this test the unsigned subtraction below would wrap to a huge index.
        if (c < _startChar) return nullptr;
        uint64_t index = uint64_t(c - _startChar);
        uint64_t cols = _pages[0]->getPixelsWide() / unsigned(_itemW);
        uint64_t rows = _pages[0]->getPixelsHigh() / unsigned(_itemH);
        if (index >= cols * rows) return nullptr;
        GlyphInfo g;
        // Cells run left to right, then down. With 16 columns of 16x16 cells starting at 32,
        // character 65 has index 33: column 1, row 2, so its corner is at 16, 32.
        g.rect = Rect(float((index % cols) * unsigned(_itemW)), float((index / cols) * unsigned(_itemH)), float(_itemW),
                      float(_itemH));
        g.advance = float(_itemW);
        return &(_glyphs[c] = g);
    }
    // Failures are remembered as well, so a character that cannot be drawn is not tried and logged
    // again for each label.
    if (_missing.count(c)) return nullptr;
    GlyphInfo g;
    if (!rasterise(c, g)) {
        _missing[c] = true;
        return nullptr;
    }
    return &(_glyphs[c] = g);
}

bool FontAtlas::rasterise(char32_t c, GlyphInfo& out) {
    if (c < 0x20 || c == 0x7f) return false;  // control characters show nothing
    FT_Face face = _ft->primary.face;
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
    // Index 0 is FreeType's missing glyph. The face changes only if the fallback really has the
    // character; otherwise index 0 of the primary font is loaded.
    if (index == 0) {
        if (!_ft->fallbackTried) {
            _ft->fallbackTried = true;
            auto fb = std::make_unique<Face>();
            if (fb->open(fallbackFontPath(), _pixelSize))
                _ft->fallback = std::move(fb);
            else
                log("FontAtlas: no fallback font at '%s'", fallbackFontPath());
        }
        if (_ft->fallback) {
            FT_UInt fi = FT_Get_Char_Index(_ft->fallback->face, FT_ULong(c));
            if (fi != 0) {
                face = _ft->fallback->face;
                index = fi;
            }
        }
    }
    // A character no font has shows the primary font's missing-glyph box.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    // The slot belongs to the face and is overwritten by the next load, so everything needed is
    // copied out before returning.
    FT_GlyphSlot slot = face->glyph;
    // Taken before stroking, so an outlined glyph advances as far as a plain one and the two can
    // be laid over each other.
    out.advance = float((slot->advance.x + 32) >> 6);
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<uint8_t> alpha;
    auto copyBitmap = [&](const FT_Bitmap& bm) {
        width = int(bm.width);
        height = int(bm.rows);
        alpha.assign(size_t(width) * size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            // Rows are pitch bytes apart, which can be more than the width, so they are copied one
            // by one into a tight array.
            const uint8_t* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
            for (int x = 0; x < width; ++x) alpha[size_t(y) * size_t(width) + size_t(x)] = row[x];
        }
    };
    if (_outline > 0 && _ft->stroker) {
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(slot, &glyph) != 0) return false;
        // The final 1 in each call frees the glyph it replaces, so a single FT_Done_Glyph is
        // enough on success and on failure.
        if (FT_Glyph_Stroke(&glyph, _ft->stroker, 1) != 0 || FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(glyph);
            return false;
        }
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
        copyBitmap(bg->bitmap);
        left = bg->left;
        top = bg->top;
        FT_Done_Glyph(glyph);
    } else {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
        // The copy takes one byte as one pixel, which holds only for grey bitmaps. An empty
        // bitmap, as for a space, has nothing to copy and may pass.
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.width > 0) return false;
        copyBitmap(slot->bitmap);
        left = slot->bitmap_left;
        top = slot->bitmap_top;
    }
    out.offsetX = float(left);
    // FreeType counts top upwards from the baseline, the atlas downwards from the line's top:
    // ascender 15 and top 11 give 4. The primary font's ascender serves fallback glyphs too, which
    // keeps them on the same baseline.
    out.offsetTop = _ascender - float(top);
    // A space is a success with an advance and no picture, and takes no room on a page.
    if (width == 0 || height == 0) {
        out.rect = Rect::ZERO;
        return true;
    }
    return place(width, height, alpha, out);
}

// Adds a page and moves the pen to its first corner. The reference from new is the atlas's own and
// is released in the destructor.
void FontAtlas::newPage() {
    auto* t = new Texture2D();
    t->initWithData(nullptr, kPageSide, kPageSide, true);
    t->setPath("glyphs of " + (_ft ? _ft->path : std::string()) + " " + std::to_string(_pixelSize) + "px" +
               (_outline ? " outline " + std::to_string(_outline) : ""));
    _pages.push_back(t);
    _penX = _penY = kPadding;
    _rowHeight = 0;
}

// Fills the last page in rows, left to right, each row as high as its tallest glyph. Two 20x24
// glyphs go to 2,2 and 24,2, and the row after them starts at y 28. Glyphs already placed do not
// move, so rectangles given out earlier stay valid.
bool FontAtlas::place(int w, int h, const std::vector<uint8_t>& alpha, GlyphInfo& out) {
    // The largest side that fits is 508. Checking it first means a fresh page has room for the
    // glyph, so one newPage() below is enough.
    if (w + 2 * kPadding > kPageSide || h + 2 * kPadding > kPageSide) {
        log("FontAtlas: a glyph of %dx%d does not fit a page", w, h);
        return false;
    }
    if (_pages.empty()) newPage();
    if (_penX + w + kPadding > kPageSide) {
        _penX = kPadding;
        _penY += _rowHeight + kPadding;
        _rowHeight = 0;
    }
    // Tested after the row change, as that may have moved the pen too low. Space left on the old
    // page is not used again.
    if (_penY + h + kPadding > kPageSide) newPage();
    // White, premultiplied: every channel is the coverage.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = alpha[i];
    Texture2D* page = _pages.back();
    page->updateWithData(rgba.data(), uint32_t(_penX), uint32_t(_penY), uint32_t(w), uint32_t(h));
    out.page = int(_pages.size()) - 1;
    out.rect = Rect(float(_penX), float(_penY), float(w), float(h));
    _penX += w + kPadding;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

// --- the cache ------------------------------------------------------------------------------------

namespace {
// A failed creation arrives as null and is not stored, so the next request tries again. An unowned
// entry adds no reference, and the atlas goes when its last user releases it.
FontAtlas* remember(const std::string& key, FontAtlas* atlas, bool owned) {
    if (!atlas) return nullptr;
    if (owned) atlas->retain();
    atlases()[key] = CacheEntry{atlas, owned};
    return atlas;
}

FontAtlas* known(const std::string& key) {
    auto it = atlases().find(key);
    return it == atlases().end() ? nullptr : it->second.atlas;
}
} // namespace

// The cache's own reference keeps the glyphs drawn so far even when no label uses them, until
// purge().
FontAtlas* FontAtlasCache::getTrueType(const std::string& fontPath, int pixelSize, int outline) {
    std::string key = "ttf:" + fontPath + ":" + std::to_string(pixelSize) + ":" + std::to_string(outline);
    if (FontAtlas* a = known(key)) return a;
    return remember(key, FontAtlas::createTrueType(fontPath, pixelSize, outline), true);
}

FontAtlas* FontAtlasCache::getBitmapFont(const std::string& fntFile) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (full.empty()) {
        log("FontAtlas: cannot find the bitmap font '%s'", fntFile.c_str());
        return nullptr;
    }
    // The key is the full path, so different names that lead to the same file share one atlas.
    std::string key = "fnt:" + full;
    if (FontAtlas* a = known(key)) return a;
    BMFontConfig config;
    std::string error;
    if (!BMFontConfig::parse(FileUtils::getInstance()->getStringFromFile(full), config, error)) {
        log("FontAtlas: bitmap font '%s' is damaged: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    // The name goes in as it was asked for, not as the full path, so page names are built from it
    // and looked up through the texture cache.
    return remember(key, FontAtlas::createBitmapFont(config, fntFile), false);
}

FontAtlas* FontAtlasCache::getCharMap(const std::string& imageFile, int itemWidth, int itemHeight, char32_t startChar) {
    Texture2D* t = TextureCache::getInstance()->addImage(imageFile);
    if (!t) {
        log("FontAtlas: cannot load the character map '%s'", imageFile.c_str());
        return nullptr;
    }
    return getCharMap(t, itemWidth, itemHeight, startChar);
}

FontAtlas* FontAtlasCache::getCharMap(Texture2D* texture, int itemWidth, int itemHeight, char32_t startChar) {
    if (!texture) return nullptr;
    // Keyed by the texture, so asking by file name or by texture finds the same atlas if the cells
    // and first character agree. The listed atlas retains the texture.
    std::string key = "map:" + std::to_string(texture->getUniqueId()) + ":" + std::to_string(itemWidth) + ":" +
                      std::to_string(itemHeight) + ":" + std::to_string(unsigned(startChar));
    if (FontAtlas* a = known(key)) return a;
    return remember(key, FontAtlas::createCharMap(texture, itemWidth, itemHeight, startChar), false);
}

size_t FontAtlasCache::size() { return atlases().size(); }

void FontAtlasCache::purge() {
    std::vector<FontAtlas*> owned;
    for (auto& [k, e] : atlases())
        if (e.owned) owned.push_back(e.atlas);
    // The table is emptied before anything is released, because the destructor edits it and would
    // disturb a loop still running over it. Unowned atlases are forgotten here too: labels go on
    // using theirs, while the next request makes a new one.
    atlases().clear();
    for (FontAtlas* a : owned) a->release();
}

} // namespace eng
