// Labels: font selection, line breaking, alignment, overflow and the glyph quads of text, outline and shadow.
#include "engine/visual/Label.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/visual/DrawSupport.h"
#include "engine/visual/FontAtlas.h"
#include "engine/visual/TextShaping.h"

namespace eng {

// Decodes strictly: each malformed byte becomes one U+FFFD, and reading resumes at the very next
// byte, so a damaged sequence cannot swallow the valid text after it. The bytes C3 A9 give 0x03,
// then (0x03 << 6) | 0x29 = 0xE9. Since a code point takes at least one byte, reserving
// text.size() entries is enough.
std::vector<char32_t> utf8ToCodePoints(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    // Read as unsigned, because the range tests below would go wrong for bytes from 0x80 up where
    // char is signed.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xe0) == 0xc0) {
            cp = c & 0x1f;
            len = 2;
        } else if ((c & 0xf0) == 0xe0) {
            cp = c & 0x0f;
            len = 3;
        } else if ((c & 0xf8) == 0xf0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, and the loop then reads none of
        // its continuation bytes.
        bool ok = i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xc0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the sequence length: C0 80 decodes to 0, below the 0x80 needed for
        // two bytes, so it is rejected and ends up as two U+FFFD, one per byte. Lead bytes F5 to
        // F7 pass the mask test above and are caught here by the upper limit.
        if (ok && (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

namespace {

// Line breaks are not in this set; breakLines handles them before it asks. Characters accepted
// here are kept in the line but do not count towards its width while they trail.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xa0; }

// Atlases exist for whole pixel sizes, so 23.6 and 24.4 both use the 24 pixel atlas, and 0.3 is
// raised to 1. The label keeps the unrounded size in _fontSize.
int pixelSizeOf(float size) { return std::clamp(int(std::lround(size)), 1, 512); }

} // namespace

// Characters in these ranges, such as U+4E2D, form a run of their own in breakLines, so a line may
// end before or after each of them without a space. They also end a word that runs into them.
bool Label::isBreakAnywhere(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x2fa1f);
}

Label* Label::create() { return createAndInit<Label>(); }

// Alignment and dimensions are stored directly, without their setters, so that the one layout done
// by setString sees them all. When the font cannot be loaded the label is still returned; it has
// no atlas and draws nothing until a font is set successfully.
Label* Label::createTrueType(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                            TextHAlignment h, TextVAlignment v, Type type) {
    Label* l = create();
    l->_hAlign = h;
    l->_vAlign = v;
    l->_dimensions = dimensions;
    l->_fontName = font;
    l->useTrueType(FontAtlas::resolveFontPath(font), fontSize, type);
    l->setString(text);
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createTrueType(text, font, fontSize, dimensions, h, v, Type::SYSTEM);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createTrueType(text, fontFile, fontSize, dimensions, h, v, Type::TTF);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h, float maxLineWidth) {
    Label* l = create();
    l->_hAlign = h;
    // This limit applies while the label has no fixed width; relayout prefers _dimensions.width
    // when that is above zero.
    l->_maxLineWidth = maxLineWidth;
    l->setTTFConfig(config);
    l->setString(text);
    return l;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h,
                               float maxLineWidth) {
    Label* l = create();
    l->_hAlign = h;
    l->_maxLineWidth = maxLineWidth;
    // In contrast to the TrueType factories, a font that fails to load gives null here instead of
    // a label without an atlas.
    if (!l->setBMFontFilePath(fntFile)) return nullptr;
    l->setString(text);
    return l;
}

// The label starts without text, so nothing shows until setString is called.
Label* Label::createWithCharMap(const std::string& imageFile, int itemWidth, int itemHeight, int startChar) {
    Label* l = create();
    if (!l->setCharMap(imageFile, itemWidth, itemHeight, startChar)) return nullptr;
    return l;
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    Label* l = create();
    if (!l->setCharMap(texture, itemWidth, itemHeight, startChar)) return nullptr;
    return l;
}

Label::Label() = default;

// The label holds a reference to each atlas it keeps, which matters for bitmap fonts and character
// maps: their atlases live only while labels use them.
Label::~Label() {
    if (_atlas) _atlas->release();
    if (_outlineAtlas) _outlineAtlas->release();
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    // A program that is already set is left alone.
    if (!getGLProgram()) setGLProgram(draw::builtIn(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

// Switches the label to a TrueType atlas, but does no layout: callers must call relayout after it
// succeeds. The members are changed only once the fill atlas is there, so on failure the label
// goes on with its former font.
bool Label::useTrueType(const std::string& fontPath, float size, Type type) {
    FontAtlas* atlas = FontAtlasCache::getTrueType(fontPath, pixelSizeOf(size), 0);
    if (!atlas) {
        log("Label: cannot use the font '%s'", fontPath.c_str());
        return false;
    }
    _type = type;
    _ttfPath = fontPath;
    _fontSize = size;
    _bmFontPath.clear();
    safeAssign(_atlas, atlas);
    // The outline is a second atlas of the same font and pixel size whose glyphs are the stroked
    // shapes. It is fetched again on each font or size change, because it has to match the fill
    // atlas.
    FontAtlas* outline = _outlineSize > 0 ? FontAtlasCache::getTrueType(fontPath, pixelSizeOf(size), _outlineSize) : nullptr;
    safeAssign(_outlineAtlas, outline);
    return true;
}

// Layout works on _chars, not on _text. Shaping comes first because lines hold indices into
// _chars, and measuring, breaking and drawing must all see the same characters.
void Label::setString(const std::string& text) {
    _text = text;
    _chars = text::shapeArabic(utf8ToCodePoints(text));
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    _fontName = font;
    // A label that shows a bitmap font or character map just remembers the name; its glyphs stay
    // as they are.
    if (_type == Type::SYSTEM || _type == Type::TTF || !_atlas) {
        if (useTrueType(FontAtlas::resolveFontPath(font), _fontSize, _type == Type::TTF ? Type::TTF : Type::SYSTEM))
            relayout();
    }
}

void Label::setSystemFontSize(float size) {
    if (size <= 0.f) return;
    _fontSize = size;
    if (_type == Type::SYSTEM || _type == Type::TTF || !_atlas) {
        // The path found earlier is reused, so a change of size does not look the font up again.
        std::string path = _ttfPath.empty() ? FontAtlas::resolveFontPath(_fontName) : _ttfPath;
        if (useTrueType(path, size, _type == Type::TTF ? Type::TTF : Type::SYSTEM)) relayout();
    }
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // Set before useTrueType, which reads _outlineSize to decide whether to fetch an outline
    // atlas.
    _outlineSize = std::max(0, config.outlineSize);
    _fontName = config.fontFilePath;
    if (!useTrueType(FontAtlas::resolveFontPath(config.fontFilePath), config.fontSize > 0 ? config.fontSize : 12.f,
                     Type::TTF))
        return false;
    relayout();
    return true;
}

TTFConfig Label::getTTFConfig() const {
    TTFConfig c;
    // Reports the name as it was given, not the resolved path, so passing the result back to
    // setTTFConfig resolves it afresh.
    c.fontFilePath = _fontName;
    c.fontSize = _fontSize;
    c.outlineSize = _outlineSize;
    return c;
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    FontAtlas* atlas = FontAtlasCache::getBitmapFont(fntFile);
    if (!atlas) {
        log("Label: bitmap font '%s' not used", fntFile.c_str());
        return false;
    }
    _type = Type::BMFONT;
    _bmFontPath = fntFile;
    safeAssign(_atlas, atlas);
    // Stroked glyphs come from TrueType atlases, so the outline atlas is dropped. _outlineSize is
    // kept, and a later return to a TrueType font brings the outline back.
    safeAssign(_outlineAtlas, static_cast<FontAtlas*>(nullptr));
    relayout();
    return true;
}

bool Label::setCharMap(const std::string& imageFile, int itemWidth, int itemHeight, int startChar) {
    // A negative start is raised to 0 before the cast, since -1 would otherwise turn into the huge
    // code 0xFFFFFFFF.
    FontAtlas* atlas = FontAtlasCache::getCharMap(imageFile, itemWidth, itemHeight, char32_t(std::max(0, startChar)));
    if (!atlas) return false;
    _type = Type::CHARMAP;
    _bmFontPath.clear();
    safeAssign(_atlas, atlas);
    safeAssign(_outlineAtlas, static_cast<FontAtlas*>(nullptr));
    relayout();
    return true;
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startChar) {
    FontAtlas* atlas = FontAtlasCache::getCharMap(texture, itemWidth, itemHeight, char32_t(std::max(0, startChar)));
    if (!atlas) return false;
    _type = Type::CHARMAP;
    _bmFontPath.clear();
    safeAssign(_atlas, atlas);
    safeAssign(_outlineAtlas, static_cast<FontAtlas*>(nullptr));
    relayout();
    return true;
}

float Label::getRenderingFontSize() const {
    // Includes the scale found by relayout under SHRINK: size 24 shrunk to half reports 12.
    float base = (_type == Type::SYSTEM || _type == Type::TTF) ? _fontSize : (_atlas ? float(_atlas->getPixelSize()) : 0.f);
    return base * _scale;
}

// Needs no layout, because draw works out the colours each time and the stored quads carry none
// that it uses.
void Label::setTextColor(const Color4B& color) { _textColor = color; }

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    int s = std::max(0, size);
    // With the size unchanged the glyphs and margins stay the same, and the new colour stored
    // above is picked up by the next draw.
    if (s == _outlineSize) return;
    _outlineSize = s;
    if (_type == Type::SYSTEM || _type == Type::TTF) {
        FontAtlas* outline = s > 0 ? FontAtlasCache::getTrueType(_ttfPath, pixelSizeOf(_fontSize), s) : nullptr;
        safeAssign(_outlineAtlas, outline);
    }
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = std::max(0, blur);
    // The offset is built into the shadow quads, so they have to be rebuilt.
    relayout();
}

void Label::disableEffect() {
    // Worked out before the fields are cleared, as it asks whether there was an effect to remove.
    bool relay = _outlineSize > 0 || _shadowEnabled;
    _outlineSize = 0;
    _shadowEnabled = false;
    safeAssign(_outlineAtlas, static_cast<FontAtlas*>(nullptr));
    if (relay) relayout();
}

void Label::setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlign = h;
    _vAlign = v;
    relayout();
}
void Label::setHorizontalAlignment(TextHAlignment h) {
    _hAlign = h;
    relayout();
}
void Label::setVerticalAlignment(TextVAlignment v) {
    _vAlign = v;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Zero on an axis means no fixed size there: relayout then takes that side from the text.
    _dimensions = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = std::max(0.f, width);
    relayout();
}

void Label::enableWrap(bool enable) {
    _wrap = enable;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    _breakWithoutSpace = breakWithoutSpace;
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    _overflow = overflow;
    relayout();
}

void Label::setLineHeight(float height) {
    _lineHeight = std::max(0.f, height);
    relayout();
}

float Label::getLineHeight() const {
    // A height of 0 stands for the font's own line height. The spacing is added in both cases, and
    // the result is unscaled; relayout and buildQuads multiply it by the shrink scale.
    float h = _lineHeight > 0.f ? _lineHeight : (_atlas ? _atlas->getLineHeight() : 0.f);
    return h + _lineSpacing;
}

void Label::setLineSpacing(float spacing) {
    _lineSpacing = spacing;
    relayout();
}

void Label::setAdditionalKerning(float space) {
    _additionalKerning = space;
    relayout();
}

GLProgramState* Label::getGLProgramState() {
    return draw::programStateOf(this, _programState, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

void Label::updateContent() { relayout(); }

// Needs an atlas, which relayout checks before any measuring. The result is at full size, without
// the shrink scale. A character without a glyph takes no room, and a tab is as wide as a space.
float Label::advanceOf(size_t i) const {
    char32_t c = _chars[i];
    if (c == '\n' || c == '\r') return 0.f;
    const GlyphInfo* g = _atlas->getGlyph(c == '\t' ? U' ' : c);
    if (!g) return 0.f;
    float a = g->advance + _additionalKerning;
    // Kerning is taken with the next character of the text, so it belongs to the first of the
    // pair.
    if (i + 1 < _chars.size()) a += _atlas->getKerning(c, _chars[i + 1]);
    return a;
}

// Greedy line breaking in unscaled units: runs are added while they fit, and the lines hold
// indices into _chars. With a limit of 100, a word of 60, a space of 5 and a word of 50, the pen
// stands at 65 and 115 is too far, so the first line closes with width 60 and the second starts
// with 50.
std::vector<Label::LineLayout> Label::breakLines(float wrapWidth, float) const {
    std::vector<LineLayout> lines;
    LineLayout cur;
    float pen = 0.f;
    float visible = 0.f;  // the line's width without its trailing spaces
    auto finish = [&] {
        cur.width = visible;
        lines.push_back(std::move(cur));
        cur = LineLayout();
        pen = visible = 0.f;
    };
    const size_t n = _chars.size();
    const bool wrap = _wrap && wrapWidth > 0.f;
    // The small allowance keeps rounding in the summed advances from pushing out a word that fits
    // exactly.
    const float limit = wrapWidth + 0.01f;
    for (size_t i = 0; i < n;) {
        char32_t c = _chars[i];
        if (c == '\n') {
            finish();
            ++i;
            continue;
        }
        // Dropped, so that "\r\n" makes one line break and no line holds a carriage return.
        if (c == '\r') {
            ++i;
            continue;
        }
        // A space joins the current line even beyond the limit, which keeps the blanks at a wrap
        // point off the start of the next line. As visible is not moved, centred and right-aligned
        // text ignores them.
        if (!wrap || isSpace(c)) {
            cur.chars.push_back(i);
            pen += advanceOf(i);
            if (!isSpace(c)) visible = pen;
            ++i;
            continue;
        }
        // The next unbreakable run: one character where lines may break anywhere, else a word.
        size_t j = i + 1;
        // With _breakWithoutSpace set, j stays at i + 1 and each character is a run of its own.
        if (!_breakWithoutSpace && !isBreakAnywhere(c))
            while (j < n && !isSpace(_chars[j]) && _chars[j] != '\n' && _chars[j] != '\r' && !isBreakAnywhere(_chars[j]))
                ++j;
        float word = 0.f;
        for (size_t k = i; k < j; ++k) word += advanceOf(k);
        // Testing visible instead of the pen avoids closing a line that holds nothing but spaces.
        if (pen + word > limit && visible > 0.f) finish();
        if (word > limit) {
            // Longer than a line on its own: broken between characters, at least one per line.
            for (size_t k = i; k < j; ++k) {
                float a = advanceOf(k);
                // With a limit of 50 and four characters of 20, two fit (40), the third would
                // reach 60, and the result is two lines of 40.
                if (pen + a > limit && visible > 0.f) finish();
                cur.chars.push_back(k);
                pen += a;
                visible = pen;
            }
        } else {
            for (size_t k = i; k < j; ++k) cur.chars.push_back(k);
            pen += word;
            visible = pen;
        }
        i = j;
    }
    // Closes the last line. Text that ends in a line break therefore gets an empty line after it,
    // which counts in the height.
    if (n > 0) finish();
    return lines;
}

// Rebuilds line breaks, scale, content size and quads at once. Setters that affect geometry end
// here, so setting several properties on a label with text repeats the work each time.
void Label::relayout() {
    _glyphQuads.clear();
    // Reset first, so that an earlier shrink does not carry over into the new layout or into
    // getRenderingFontSize.
    _scale = 1.f;
    if (!_atlas) {
        _numLines = 0;
        setContentSize(_dimensions);
        return;
    }
    if (_chars.empty()) {
        _numLines = 0;
        // Without text the content size is just the fixed dimensions, which is zero on each free
        // axis.
        setContentSize(_dimensions);
        return;
    }
    const bool trueType = _type == Type::SYSTEM || _type == Type::TTF;
    // Room for the stroke on every side: a width of 200 with an outline of 2 leaves 196 for the
    // text.
    const float margin = trueType && _outlineAtlas ? float(_outlineSize) : 0.f;
    const float lineH = getLineHeight();
    const float wrapWidth = _dimensions.width > 0.f ? _dimensions.width - 2 * margin : _maxLineWidth;
    auto widest = [](const std::vector<LineLayout>& lines) {
        float w = 0.f;
        for (const LineLayout& l : lines) w = std::max(w, l.width);
        return w;
    };
    std::vector<LineLayout> lines = breakLines(wrapWidth, 1.f);
    if (_overflow == Overflow::SHRINK && (_dimensions.width > 0.f || _dimensions.height > 0.f)) {
        const float availW = _dimensions.width > 0.f ? _dimensions.width - 2 * margin : 0.f;
        const float availH = _dimensions.height > 0.f ? _dimensions.height - 2 * margin : 0.f;
        auto fits = [&](float s, std::vector<LineLayout>& out) {
            // Measuring is unscaled, so the limit is divided by the scale instead: at 0.5 a width
            // of 200 holds 400 units of text. Lines are broken anew for each trial, since smaller
            // text needs fewer of them.
            out = breakLines(wrapWidth > 0.f ? wrapWidth / s : 0.f, s);
            bool w = availW <= 0.f || widest(out) * s <= availW + 0.01f;
            bool h = availH <= 0.f || float(out.size()) * lineH * s <= availH + 0.01f;
            return w && h;
        };
        std::vector<LineLayout> trial;
        if (!fits(1.f, trial)) {
            // The largest scale that fits, to within a fraction of a percent.
            float lo = 0.05f, hi = 1.f;
            std::vector<LineLayout> best;
            // When even the smallest scale is too large for the box, it is used all the same and
            // the text runs over.
            if (!fits(lo, best)) {
                best = breakLines(wrapWidth > 0.f ? wrapWidth / lo : 0.f, lo);
            } else {
                // Bisection in which lo fits throughout and best holds the lines broken for lo.
                // The first trial is 0.525; after 16 halvings the gap of 0.95 is down to about
                // 0.000015.
                for (int it = 0; it < 16; ++it) {
                    float mid = (lo + hi) * 0.5f;
                    if (fits(mid, trial)) {
                        lo = mid;
                        best = trial;
                    } else {
                        hi = mid;
                    }
                }
            }
            _scale = lo;
            lines = std::move(best);
        }
    }
    _numLines = int(lines.size());
    const float textW = widest(lines) * _scale;
    const float textH = float(lines.size()) * lineH * _scale;
    const float width = _dimensions.width > 0.f ? _dimensions.width : textW + 2 * margin;
    // Under RESIZE_HEIGHT the height follows the text even if one was set, while a fixed width
    // still governs the wrapping.
    const float height =
        (_dimensions.height > 0.f && _overflow != Overflow::RESIZE_HEIGHT) ? _dimensions.height : textH + 2 * margin;
    setContentSize(Size(width, height));
    buildQuads(lines, _scale, width, height, margin);
}

// Turns lines into quads in label space, with y pointing up from the bottom-left corner. The scale
// must be the one the lines were broken for, or widths and wrapping would not agree.
void Label::buildQuads(const std::vector<LineLayout>& lines, float scale, float width, float height, float margin) {
    const float lineH = getLineHeight() * scale;
    const float innerW = width - 2 * margin, innerH = height - 2 * margin;
    const float textH = float(lines.size()) * lineH;
    float vOff = 0.f;
    // For a height of 100 without margin and two lines of 20, vOff is 30, which puts the line tops
    // at 70 and 50.
    if (_vAlign == TextVAlignment::CENTER) vOff = (innerH - textH) * 0.5f;
    if (_vAlign == TextVAlignment::BOTTOM) vOff = innerH - textH;
    // Maps a layer and page to an index in _glyphQuads. An index stays valid when that vector
    // grows, where a pointer into it would not.
    std::map<std::pair<int, const Texture2D*>, size_t> groups;
    auto add = [&](Layer layer, FontAtlas* atlas, const GlyphInfo& g, float penX, float lineTop, Vec2 shift) {
        // Spaces have an empty rectangle: they move the pen but need no quad.
        if (g.rect.size.width <= 0.f || g.rect.size.height <= 0.f) return;
        Texture2D* page = atlas->getPage(g.page);
        if (!page) return;
        float x0 = penX + g.offsetX * scale + shift.x;
        float y1 = lineTop - g.offsetTop * scale + shift.y;
        float x1 = x0 + g.rect.size.width * scale;
        float y0 = y1 - g.rect.size.height * scale;
        // CLAMP leaves out whole glyphs that stick out of the box by more than half a unit; it
        // does not cut them. Shadow glyphs are tested at their shifted place.
        if (_overflow == Overflow::CLAMP && (x0 < -0.5f || y0 < -0.5f || x1 > width + 0.5f || y1 > height + 0.5f)) return;
        float tw = float(page->getPixelsWide()), th = float(page->getPixelsHigh());
        float u0 = g.rect.origin.x / tw, u1 = (g.rect.origin.x + g.rect.size.width) / tw;
        float v0 = g.rect.origin.y / th, v1 = (g.rect.origin.y + g.rect.size.height) / th;
        Quad q;
        q.bl.position = Vec2(x0, y0);
        q.br.position = Vec2(x1, y0);
        q.tl.position = Vec2(x0, y1);
        q.tr.position = Vec2(x1, y1);
        // Page rectangles count down from the top while label space counts up, so the bottom
        // corners take the larger v.
        q.bl.texCoord = Vec2(u0, v1);
        q.br.texCoord = Vec2(u1, v1);
        q.tl.texCoord = Vec2(u0, v0);
        q.tr.texCoord = Vec2(u1, v0);
        auto key = std::make_pair(int(layer), static_cast<const Texture2D*>(page));
        auto it = groups.find(key);
        if (it == groups.end()) {
            it = groups.emplace(key, _glyphQuads.size()).first;
            _glyphQuads.push_back(GlyphQuads{layer, page, {}});
        }
        _glyphQuads[it->second].quads.push_back(q);
    };
    // Groups are stored in the order they are first met and drawn in that order, so shadow lies
    // under outline and outline under fill.
    const Layer order[3] = {Layer::Shadow, Layer::Outline, Layer::Fill};
    for (Layer layer : order) {
        if (layer == Layer::Shadow && !_shadowEnabled) continue;
        if (layer == Layer::Outline && !_outlineAtlas) continue;
        FontAtlas* atlas = layer == Layer::Outline ? _outlineAtlas : _atlas;
        Vec2 shift = layer == Layer::Shadow ? Vec2(_shadowOffset.width, _shadowOffset.height) : Vec2::ZERO;
        for (size_t li = 0; li < lines.size(); ++li) {
            const LineLayout& line = lines[li];
            float lineW = line.width * scale;
            float hOff = 0.f;
            if (_hAlign == TextHAlignment::CENTER) hOff = (innerW - lineW) * 0.5f;
            if (_hAlign == TextHAlignment::RIGHT) hOff = innerW - lineW;
            float lineTop = height - margin - vOff - float(li) * lineH;
            float pen = margin + hOff;
            // Right-to-left runs are laid out in display order, their brackets mirrored.
            const std::vector<size_t> order = text::displayOrder(_chars, line.chars);
            const std::vector<bool> mirrored = text::mirroredInDisplay(_chars, line.chars);
            for (size_t k = 0; k < order.size(); ++k) {
                size_t idx = order[k];
                char32_t c = mirrored[k] ? text::mirror(_chars[idx]) : _chars[idx];
                if (c != '\t' && c != '\r') {
                    // A glyph's page number is valid only in the atlas it came from, so glyph and
                    // page are both taken from the layer's atlas.
                    if (const GlyphInfo* g = atlas->getGlyph(c)) add(layer, atlas, *g, pen, lineTop, shift);
                }
                // The advance comes from the fill atlas for every layer and from the character
                // before mirroring. These are the values breakLines summed, so the layers stay
                // aligned with each other and with the line width.
                pen += advanceOf(idx) * scale;
            }
        }
    }
}

// The stored quads stay in label space; a copy is transformed and coloured on each draw. Moving,
// fading or tinting the label thus needs no relayout.
void Label::draw(Renderer* renderer, const AffineTransform& t) {
    if (!renderer || _glyphQuads.empty()) return;
    const Color3B& dc = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.f;
    auto colorFor = [&](Layer layer) {
        Color4F c;
        switch (layer) {
        case Layer::Fill:
            // The node's displayed colour tints the fill alone. Outline and shadow keep their own
            // colours, and the displayed opacity scales the alpha of all three: alpha 255 at
            // opacity 51 gives 0.2.
            c = Color4F(_textColor.r / 255.f * dc.r / 255.f, _textColor.g / 255.f * dc.g / 255.f,
                        _textColor.b / 255.f * dc.b / 255.f, _textColor.a / 255.f * opacity);
            break;
        case Layer::Outline: c = Color4F(Color4F(_outlineColor).r, Color4F(_outlineColor).g, Color4F(_outlineColor).b, _outlineColor.a / 255.f * opacity); break;
        case Layer::Shadow: c = Color4F(Color4F(_shadowColor).r, Color4F(_shadowColor).g, Color4F(_shadowColor).b, _shadowColor.a / 255.f * opacity); break;
        }
        return c;
    };
    std::vector<Quad> world;
    for (const GlyphQuads& group : _glyphQuads) {
        // Decided per group, because whether the colour must be premultiplied depends on the
        // page's texture.
        Color4B color = draw::premultiplied(colorFor(group.layer), group.texture->hasPremultipliedAlpha());
        // Replaces the previous group's quads while reusing the buffer's memory.
        world.assign(group.quads.begin(), group.quads.end());
        for (Quad& q : world) {
            for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->position = t.apply(v->position);
                v->color = color;
            }
        }
        renderer->addQuads(draw::stateFor(this, group.texture, _blendFunc, _programState.get(),
                                          GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP),
                           world.data(), world.size());
    }
}

} // namespace eng
