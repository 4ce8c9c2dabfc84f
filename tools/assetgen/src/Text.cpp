// FreeType rendering of styled text: fill gradient, outline by dilation, soft drop shadow.
#include "Text.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

// Turns UTF-8 strings or single code points into styled images through FreeType. Both render paths
// fetch a cached face, rasterise glyphs into an alpha mask with room for the effects, and hand the
// mask to one styling step that layers shadow, outline and fill. Faces are shared between calls
// and resized on every fetch, so a size holds only until the same font is fetched again. Nothing
// here locks that shared state.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1f;
            extra = 1;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0f;
            extra = 2;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or invalid lead byte is skipped without producing a
            // character.
            ++i;
            continue;
        }
        if (extra && i + extra >= s.size()) break; // truncated sequence at the end
        // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// On failure lib_ stays null, which ok() reports, and error_ holds the reason.
FontLibrary::FontLibrary(std::string dir) : dir_(std::move(dir)) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error_ = "FreeType failed to start";
        return;
    }
    lib_ = lib;
}

FontLibrary::~FontLibrary() {
    // Faces go before the library, because closing the library also destroys the faces it still
    // has and they would be freed twice.
    for (auto& [k, f] : faces_) FT_Done_Face(static_cast<FT_Face>(f));
    if (lib_) FT_Done_FreeType(static_cast<FT_Library>(lib_));
}

// Caches one face per file name, whatever the size. The returned pointer stays owned by this
// object; null means the font could not be opened, with the reason in error_.
void* FontLibrary::face(const std::string& font, int size) {
    auto it = faces_.find(font);
    FT_Face f = nullptr;
    if (it == faces_.end()) {
        std::string path = dir_ + "/" + font;
        if (FT_New_Face(static_cast<FT_Library>(lib_), path.c_str(), 0, &f) != 0) {
            error_ = "cannot open font " + path;
            return nullptr;
        }
        faces_[font] = f;
    } else {
        f = static_cast<FT_Face>(it->second);
    }
    FT_Set_Pixel_Sizes(f, 0, size);
    return f;
}

std::string FontLibrary::familyName(const std::string& font) {
    FT_Face f = static_cast<FT_Face>(face(font, 16));
    if (!f) return font;
    std::string name = f->family_name ? f->family_name : font;
    // Plain styles add nothing to the name, while a style such as Bold is appended after a space.
    if (f->style_name && std::string(f->style_name) != "Book" && std::string(f->style_name) != "Regular")
        name += std::string(" ") + f->style_name;
    return name;
}

int FontLibrary::styleMargin(const TextStyle& s) const {
    float m = s.outlineWidth + 1;
    if (s.shadow.a > 0) {
        // Room for the shadow on its farthest side, used on all four. Outline 2, offsets 3 and 4
        // and blur 5 need 4 + 5 + 2 + 1 = 12 pixels.
        m = std::max(m, std::max(std::fabs(s.shadowDx), std::fabs(s.shadowDy)) + s.shadowBlur + s.outlineWidth + 1);
    }
    return int(std::ceil(m));
}

bool FontLibrary::lineMetrics(const TextStyle& style, int& lineHeight, int& base) {
    FT_Face f = static_cast<FT_Face>(face(style.font, style.size));
    if (!f) return false;
    // FreeType metrics are in 1/64 pixel, so the shift drops the fraction: 2400 becomes 37.
    lineHeight = int(f->size->metrics.height >> 6);
    base = int(f->size->metrics.ascender >> 6);
    return true;
}

// Style a coverage mask (alpha only): shadow, then outline, then the gradient fill over both.
Image FontLibrary::styled(const Image& mask, const TextStyle& s, float lineTop, float lineBottom) const {
    int w = mask.width(), h = mask.height();
    Image out(w, h);
    // Reads outside the mask count as empty, so the dilation can run past the borders.
    auto alphaAt = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : mask.pixel(x, y)[3]; };
    Image outlined(w, h);
    if (s.outlineWidth > 0) {
        int r = int(std::ceil(s.outlineWidth + 1));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float best = 0;
                for (int dy = -r; dy <= r && best < 1; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        float a = alphaAt(x + dx, y + dy);
                        if (a <= 0) continue;
                        float dist = std::sqrt(float(dx * dx + dy * dy));
                        // Coverage falls over one pixel around the outline width: at width 2,
                        // distance 1 gives 1, distance 2 gives 0.5 and distance 3 gives 0.
                        float k = std::clamp(s.outlineWidth + 0.5f - dist, 0.f, 1.f);
                        best = std::max(best, a * k);
                    }
                // Taking the letter's own alpha as a minimum keeps a thin outline from being
                // weaker than the letter.
                outlined.setPixelPremul(x, y, 0, 0, 0, std::max(best, alphaAt(x, y)));
            }
    } else {
        outlined = mask;
    }
    if (s.shadow.a > 0) {
        Image sh(w, h);
        // The shadow is cast by the outlined letter, at offsets rounded to whole pixels.
        sh.draw(outlined.silhouette(s.shadow), int(std::lround(s.shadowDx)), int(std::lround(s.shadowDy)));
        if (s.shadowBlur > 0) sh = sh.blurred(s.shadowBlur);
        out.draw(sh, 0, 0);
    }
    // This is the full dilated silhouette, not a ring, so a translucent fill lets the outline
    // colour show through.
    if (s.outlineWidth > 0) out.draw(outlined.silhouette(s.outline), 0, 0);
    Paint fill = linear(0, lineTop, s.fillTop, 0, lineBottom, s.fillBottom);
    out.fill([&](float x, float y) { return alphaAt(int(x), int(y)); }, fill);
    return out;
}

Image FontLibrary::renderLine(const TextStyle& style, const std::string& utf8, int pad, int boxW, int boxH) {
    FT_Face f = static_cast<FT_Face>(face(style.font, style.size));
    if (!f) return {};
    std::u32string text = decodeUtf8(utf8);
    // FreeType's descender is negative below the baseline; the sign is flipped to get a height.
    int asc = int(f->size->metrics.ascender >> 6), desc = int(-(f->size->metrics.descender >> 6));
    // Measure the ink box.
    int pen = 0, minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    FT_UInt prev = 0;
    // Holds a copy of the coverage because loading the next glyph overwrites the face's slot. y
    // counts from the line top.
    struct Placed {
        int x, y, w, h;
        std::vector<uint8_t> cov;
    };
    std::vector<Placed> placed;
    for (char32_t c : text) {
        FT_UInt gi = FT_Get_Char_Index(f, c);
        // Index 0 marks a character the font lacks, so no kerning is applied next to one.
        if (prev && gi && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Get_Kerning(f, prev, gi, FT_KERNING_DEFAULT, &k);
            pen += int(k.x >> 6);
        }
        if (FT_Load_Glyph(f, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
        FT_GlyphSlot g = f->glyph;
        Placed p{pen + g->bitmap_left, asc - g->bitmap_top, int(g->bitmap.width), int(g->bitmap.rows), {}};
        p.cov.resize(size_t(p.w) * p.h);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) p.cov[size_t(y) * p.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        // Spaces move the pen but have no ink, so leading and trailing ones do not widen the
        // frame.
        if (p.w > 0 && p.h > 0) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x + p.w);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y + p.h);
        }
        placed.push_back(std::move(p));
        pen += int(g->advance.x >> 6) + style.tracking;
        prev = gi;
    }
    // With no ink at all, the frame gets zero width and the font's ascent plus descent as height.
    if (minX > maxX) {
        minX = maxX = 0;
        minY = 0;
        maxY = asc + desc;
    }
    int m = styleMargin(style) + pad;
    int inkW = maxX - minX, inkH = maxY - minY;
    int w = inkW + 2 * m, h = inkH + 2 * m;
    // Shifts pen coordinates so that the ink starts at the margin: minX -1 with margin 5 gives ox
    // 6.
    int ox = m - minX, oy = m - minY;
    if (boxW > 0 && boxH > 0) {
        // Half the spare room goes on each side; a 60 pixel line in a 100 pixel box moves by 20.
        // Text larger than the box gets a negative shift and is clipped below.
        ox += (boxW - w) / 2;
        oy += (boxH - h) / 2;
        w = boxW;
        h = boxH;
    }
    Image mask(w, h);
    for (const Placed& p : placed)
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                float a = p.cov[size_t(y) * p.w + x] / 255.f;
                if (a <= 0) continue;
                int tx = ox + p.x + x, ty = oy + p.y + y;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                float cur = mask.pixel(tx, ty)[3];
                // Overlapping glyphs combine without passing 1: 0.5 over 0.5 gives 0.75.
                float v = std::min(1.f, cur + a * (1 - cur));
                mask.setPixelPremul(tx, ty, 0, 0, 0, v);
            }
    // Here the gradient spans the ink of this string, so its ends depend on the text.
    return styled(mask, style, float(oy + minY), float(oy + maxY));
}

bool FontLibrary::renderGlyph(const TextStyle& style, char32_t code, Image& out, GlyphMetrics& gm) {
    FT_Face f = static_cast<FT_Face>(face(style.font, style.size));
    if (!f) return false;
    FT_UInt gi = FT_Get_Char_Index(f, code);
    if (gi == 0) return false;
    if (FT_Load_Glyph(f, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_GlyphSlot g = f->glyph;
    int asc = int(f->size->metrics.ascender >> 6);
    int bw = int(g->bitmap.width), bh = int(g->bitmap.rows);
    gm.xadvance = int(g->advance.x >> 6) + style.tracking;
    // A blank glyph such as the space still succeeds, with an empty image and a valid advance.
    if (bw == 0 || bh == 0) {
        out = Image();
        gm.width = gm.height = 0;
        gm.xoffset = gm.yoffset = 0;
        return true;
    }
    int m = styleMargin(style);
    Image mask(bw + 2 * m, bh + 2 * m);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            mask.setPixelPremul(x + m, y + m, 0, 0, 0, g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.f);
    // The fill gradient runs over the whole line height, so every glyph of a font shades alike.
    int top = asc - g->bitmap_top;
    int lineH = int(f->size->metrics.height >> 6);
    // In image coordinates the line may start outside the bitmap: margin 3 and top 10 put it at
    // -7.
    float lineTop = float(m - top), lineBottom = float(m - top + std::max(lineH, 1));
    out = styled(mask, style, lineTop, lineBottom);
    gm.width = out.width();
    gm.height = out.height();
    // Subtracting the margin puts the letter itself, not its padded bitmap, at the pen position.
    // The advance leaves the margin out.
    gm.xoffset = g->bitmap_left - m;
    gm.yoffset = top - m;
    return true;
}

} // namespace assetgen
