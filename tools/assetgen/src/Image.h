// RGBA picture in premultiplied floating point, the canvas every generated asset is drawn on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 0; // straight (not premultiplied) colour, 0..1

    static RGBA hex(uint32_t rgb, float alpha = 1.f);
    RGBA withAlpha(float alpha) const { return {r, g, b, alpha}; }
    RGBA mix(const RGBA& o, float t) const;
    RGBA lighter(float amount) const { return mix({1, 1, 1, a}, amount); }
    RGBA darker(float amount) const { return mix({0, 0, 0, a}, amount); }
};

// A paint gives the colour at a point; shapes give coverage (0..1) at a point.
using Paint = std::function<RGBA(float x, float y)>;
using Coverage = std::function<float(float x, float y)>;

Paint solid(RGBA c);
// Linear gradient from c0 at (x0, y0) to c1 at (x1, y1), clamped at both ends.
Paint linear(float x0, float y0, RGBA c0, float x1, float y1, RGBA c1);
// Radial gradient from c0 at the centre to c1 at radius r.
Paint radial(float cx, float cy, float r, RGBA c0, RGBA c1);

class Image {
public:
    Image() = default;
    Image(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    // Composites paint over the picture wherever cover > 0 (sampled at pixel centres, y down).
    void fill(const Coverage& cover, const Paint& paint, float opacity = 1.f);
    // The same, limited to the pixels of the box [x0, x1) by [y0, y1) (a speed-up for small shapes).
    void fillBox(int x0, int y0, int x1, int y1, const Coverage& cover, const Paint& paint, float opacity = 1.f);
    // Source-over of another picture at (x, y), scaled by opacity.
    void draw(const Image& src, int x, int y, float opacity = 1.f);
    // Multiplies alpha by the coverage: keeps only what lies inside the shape.
    void mask(const Coverage& cover);
    // A copy whose alpha channel is the coverage given by this picture's alpha, tinted one colour.
    Image silhouette(RGBA colour) const;
    // Separable box blur, approximately gaussian after three passes.
    Image blurred(float radius) const;

    // 8-bit straight RGBA, rows top to bottom.
    std::vector<uint8_t> rgba8() const;
    void setPixelPremul(int x, int y, float r, float g, float b, float a);
    const float* pixel(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }

private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_; // premultiplied RGBA
};

bool encodePng(const Image& img, std::string& out);
bool encodeJpeg(const Image& img, int quality, std::string& out);

} // namespace assetgen
