// Compositing, blurring and PNG/JPEG encoding of the generator's canvas.
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace assetgen {

// Holds a picture as row-major floats, four per pixel, with colour already multiplied by alpha,
// and turns it into file bytes. Coverage functions say how much of a point is painted and paints
// say with which straight-alpha colour; filling multiplies the two into the canvas. Compositing,
// masking, recolouring and blurring all stay in premultiplied form, so they can be chained in any
// order without converting. Only the 8-bit export divides alpha back out, and both encoders start
// from that export.
RGBA RGBA::hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

RGBA RGBA::mix(const RGBA& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Paint solid(RGBA c) {
    return [c](float, float) { return c; };
}

// Projects the point onto the line from the first to the second position and clamps, so each end
// colour continues past its end. From (0,0) to (10,0), x = 2.5 gives 25 / 100 = 0.25, a quarter of
// the way to c1.
Paint linear(float x0, float y0, RGBA c0, float x1, float y1, RGBA c1) {
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    // Coinciding end points would divide by zero; with 1 here t is 0 everywhere and the paint is
    // plain c0.
    if (len2 <= 0) len2 = 1;
    return [=](float x, float y) {
        float t = ((x - x0) * dx + (y - y0) * dy) / len2;
        return c0.mix(c1, std::clamp(t, 0.f, 1.f));
    };
}

Paint radial(float cx, float cy, float r, RGBA c0, RGBA c1) {
    if (r <= 0) r = 1;
    return [=](float x, float y) {
        float t = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
        return c0.mix(c1, std::clamp(t, 0.f, 1.f));
    };
}

// Negative sizes become an empty image. px_ is sized from w_ and h_, so both must be declared
// before it in the class; the size_t cast keeps the product out of int range limits.
Image::Image(int w, int h) : w_(std::max(w, 0)), h_(std::max(h, 0)), px_(size_t(w_) * h_ * 4, 0.f) {}

void Image::fill(const Coverage& cover, const Paint& paint, float opacity) {
    fillBox(0, 0, w_, h_, cover, paint, opacity);
}

// The box is half-open and clipped to the canvas, so it may lie partly or wholly outside. It only
// limits which pixels are visited; the shape still comes from cover.
void Image::fillBox(int x0, int y0, int x1, int y1, const Coverage& cover, const Paint& paint, float opacity) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w_);
    y1 = std::min(y1, h_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Sample at the pixel centre.
            float fx = x + 0.5f, fy = y + 0.5f;
            float c = cover(fx, fy) * opacity;
            if (c <= 0) continue;
            c = std::min(c, 1.f);
            RGBA s = paint(fx, fy);
            float a = std::clamp(s.a, 0.f, 1.f) * c;
            if (a <= 0) continue;
            float* d = &px_[(size_t(y) * w_ + x) * 4];
            // Source-over: half-transparent red at coverage 0.5 has a = 0.25, and over opaque
            // white leaves (1, 0.75, 0.75, 1).
            float k = 1 - a;
            d[0] = s.r * a + d[0] * k;
            d[1] = s.g * a + d[1] * k;
            d[2] = s.b * a + d[2] * k;
            d[3] = a + d[3] * k;
        }
    }
}

void Image::draw(const Image& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.h_; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= w_) continue;
            const float* s = src.pixel(x, y);
            float a = s[3] * opacity;
            if (a <= 0) continue;
            float* d = &px_[(size_t(ty) * w_ + tx) * 4];
            float k = 1 - a;
            // The source is already premultiplied, so its colour is scaled by opacity alone; using
            // a would apply its alpha twice.
            d[0] = s[0] * opacity + d[0] * k;
            d[1] = s[1] * opacity + d[1] * k;
            d[2] = s[2] * opacity + d[2] * k;
            d[3] = a + d[3] * k;
        }
    }
}

void Image::mask(const Coverage& cover) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float c = std::clamp(cover(x + 0.5f, y + 0.5f), 0.f, 1.f);
            float* d = &px_[(size_t(y) * w_ + x) * 4];
            // Colour and alpha shrink together, which keeps the pixel premultiplied.
            for (int i = 0; i < 4; ++i) d[i] *= c;
        }
}

// Keeps only the alpha shape and paints it in one colour, scaled by that colour's own alpha.
Image Image::silhouette(RGBA c) const {
    Image out(w_, h_);
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3] * c.a;
        out.px_[i] = c.r * a;
        out.px_[i + 1] = c.g * a;
        out.px_[i + 2] = c.b * a;
        out.px_[i + 3] = a;
    }
    return out;
}

Image Image::blurred(float radius) const {
    // Three box passes (running sums) approximate a gaussian; pixels outside count as transparent.
    int r = std::max(1, int(std::lround(radius / 1.7f)));
    // The divisor is always the full window, so edges fade as if surrounded by transparency.
    // Radius 10 gives r = 6 and a 13-pixel window; even radius 0 still blurs with r = 1.
    float norm = 1.f / float(2 * r + 1);
    Image a = *this, b(w_, h_);
    auto pass = [&](const Image& src, Image& dst, bool horizontal) {
        int len = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        for (int l = 0; l < lines; ++l) {
            double acc[4] = {0, 0, 0, 0};
            auto at = [&](int i) -> const float* {
                return horizontal ? src.pixel(i, l) : src.pixel(l, i);
            };
            // Preload the first r pixels; the loop below adds pixel i + r before storing i. With r
            // = 2, pixel 3 adds 5, drops 0 and so sums 1 to 5.
            for (int i = 0; i < std::min(r, len); ++i)
                for (int c = 0; c < 4; ++c) acc[c] += at(i)[c];
            for (int i = 0; i < len; ++i) {
                int in = i + r, out = i - r - 1;
                if (in < len)
                    for (int c = 0; c < 4; ++c) acc[c] += at(in)[c];
                if (out >= 0)
                    for (int c = 0; c < 4; ++c) acc[c] -= at(out)[c];
                float* d = horizontal ? &dst.px_[(size_t(l) * w_ + i) * 4] : &dst.px_[(size_t(i) * w_ + l) * 4];
                // Subtracting from the running sum can leave a tiny negative remainder, hence the
                // floor at zero.
                for (int c = 0; c < 4; ++c) d[c] = std::max(0.f, float(acc[c]) * norm);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        // A pass cannot work in place, because it still reads pixels it has passed. Going a to b
        // to a leaves the result in a each round.
        pass(a, b, true);
        pass(b, a, false);
    }
    return a;
}

// Overwrites instead of blending, and ignores positions outside. The caller must pass colour
// already multiplied by a.
void Image::setPixelPremul(int x, int y, float r, float g, float b, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float* d = &px_[(size_t(y) * w_ + x) * 4];
    d[0] = r;
    d[1] = g;
    d[2] = b;
    d[3] = a;
}

static uint8_t to8(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

std::vector<uint8_t> Image::rgba8() const {
    std::vector<uint8_t> out(size_t(w_) * h_ * 4);
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = std::clamp(px_[i + 3], 0.f, 1.f);
        uint8_t a8 = to8(a);
        // Alpha that rounds to 0 leaves here, which also keeps the divisions below away from zero.
        if (a8 == 0) {
            // Fully transparent pixels keep no colour, so equal pictures give equal bytes.
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        // Undo the premultiplication: 0.25 stored at alpha 0.5 is 0.5, written as 128.
        out[i] = to8(px_[i] / a);
        out[i + 1] = to8(px_[i + 1] / a);
        out[i + 2] = to8(px_[i + 2] / a);
        out[i + 3] = a8;
    }
    return out;
}

namespace {
void pngWrite(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), len);
}
// Strings need no flushing, but a null callback would make libpng use its default, which treats
// the io pointer as a FILE.
void pngFlush(png_structp) {}
} // namespace

bool encodePng(const Image& img, std::string& out) {
    out.clear();
    if (img.empty()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp, so an error jump skips neither constructor and both vectors are freed
    // on return. rows points into px, which must stay unchanged until the image is written.
    std::vector<uint8_t> px = img.rgba8();
    std::vector<png_bytep> rows(img.height());
    for (int y = 0; y < img.height(); ++y) rows[y] = px.data() + size_t(y) * img.width() * 4;
    // libpng reports errors by jumping back here, so this must precede the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_compression_level(png, 6);
    // Nothing but the picture: no time, text or gamma chunks, so the bytes depend on the pixels only.
    png_set_IHDR(png, info, img.width(), img.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool encodeJpeg(const Image& img, int quality, std::string& out) {
    out.clear();
    if (img.empty()) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // With a null buffer libjpeg allocates the output itself, and the caller must free it.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = img.width();
    cinfo.image_height = img.height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space set first, and resets the other settings, so quality and coding options
    // follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> px = img.rgba8();
    std::vector<uint8_t> row(size_t(img.width()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = px.data() + size_t(cinfo.next_scanline) * img.width() * 4;
        for (int x = 0; x < img.width(); ++x) {
            // A JPEG has no alpha: flatten onto black, as the picture is opaque by design.
            float a = src[x * 4 + 3] / 255.f;
            // Colour 200 at alpha 128 becomes 100.
            for (int i = 0; i < 3; ++i) row[x * 3 + i] = uint8_t(std::lround(src[x * 4 + i] * a));
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Only after finishing are mem and memSize final.
    out.assign(reinterpret_cast<const char*>(mem), memSize);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor does not release this buffer.
    free(mem);
    return true;
}

} // namespace assetgen
