// Signed-distance functions for the generator's shapes.
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Each builder returns a closure that maps a pixel position to a signed distance, negative inside.
// Combinators wrap such closures and either merge their distances or shift the sampled point, so a
// shape is evaluated only when its outermost closure is called. The coverage functions at the end
// turn distance into a 0 to 1 alpha. Y grows downwards, and angles run clockwise from up.
static constexpr float kPi = 3.14159265358979f;

Shape roundRect(float cx, float cy, float hw, float hh, float r) {
    // A radius beyond the shorter half side would make the inner box negative; hw 10, hh 4, r 6
    // becomes r 4, a pill.
    r = std::clamp(r, 0.f, std::min(hw, hh));
    return [=](float x, float y) {
        // Distance to a box shrunk by r, then r is taken off to round the corners. With hw 10, hh
        // 6, r 2 the centre gives q = (-8, -4) and a result of -4 - 2 = -6.
        float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    };
}

Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance corrected by the gradient length: close enough for anti-aliasing.
    return [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float k0 = std::sqrt(dx * dx + dy * dy);
        float gx = dx / rx, gy = dy / ry;
        float k1 = std::sqrt(gx * gx + gy * gy);
        // At the centre both lengths reach zero and the quotient is undefined, so the known depth
        // is returned.
        if (k1 <= 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.f) / k1;
    };
}

static float segDist(float x, float y, Pt a, Pt b) {
    float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    float l2 = bx * bx + by * by;
    // Clamping the projection to the segment gives the round caps; a zero-length segment acts as a
    // point.
    float h = l2 > 0 ? std::clamp((px * bx + py * by) / l2, 0.f, 1.f) : 0.f;
    float dx = px - bx * h, dy = py - by * h;
    return std::sqrt(dx * dx + dy * dy);
}

Shape capsule(Pt a, Pt b, float ht) {
    return [=](float x, float y) { return segDist(x, y, a, b) - ht; };
}

Shape polyline(std::vector<Pt> pts, float ht) {
    return [pts = std::move(pts), ht](float x, float y) {
        // With fewer than two points this huge distance remains, so nothing is covered.
        float d = 1e9f;
        for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segDist(x, y, pts[i - 1], pts[i]));
        return d - ht;
    };
}

Shape polygon(std::vector<Pt> pts) {
    return [pts = std::move(pts)](float x, float y) {
        size_t n = pts.size();
        if (n < 3) return 1e9f;
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, which includes the closing edge.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            d = std::min(d, segDist(x, y, pts[j], pts[i]));
            const Pt& a = pts[i];
            const Pt& b = pts[j];
            // Even-odd crossing test. The half-open comparison counts a shared vertex once and
            // skips horizontal edges, so the division is never by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape star(float cx, float cy, float ro, float ri, int points, float rotDeg) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner vertices alternate; five points put them 36 degrees apart.
        float ang = (rotDeg + i * 180.f / points) * kPi / 180.f;
        float r = (i % 2 == 0) ? ro : ri;
        pts.push_back({cx + r * std::sin(ang), cy - r * std::cos(ang)});
    }
    return polygon(std::move(pts));
}

Shape arc(float cx, float cy, float r, float ht, float fromDeg, float toDeg) {
    float a0 = fromDeg * kPi / 180.f, a1 = toDeg * kPi / 180.f;
    Pt p0{cx + r * std::sin(a0), cy - r * std::cos(a0)};
    Pt p1{cx + r * std::sin(a1), cy - r * std::cos(a1)};
    return [=](float x, float y) {
        float ang = std::atan2(x - cx, -(y - cy)); // 0 up, clockwise positive
        float lo = a0, hi = a1;
        // Bring the angle into [lo, lo + 2pi).
        while (ang < lo) ang += 2 * kPi;
        while (ang >= lo + 2 * kPi) ang -= 2 * kPi;
        // A band across the top needs toDeg above 360: for 300 to 420, straight up becomes 360 and
        // matches, while 300 to 60 leaves only the end caps.
        if (ang <= hi) {
            float dr = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - r;
            return std::fabs(dr) - ht;
        }
        float d0 = std::sqrt((x - p0.x) * (x - p0.x) + (y - p0.y) * (y - p0.y));
        float d1 = std::sqrt((x - p1.x) * (x - p1.x) + (y - p1.y) * (y - p1.y));
        return std::min(d0, d1) - ht;
    };
}

Shape unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Shape intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Shape subtract(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Shape grow(Shape s, float amount) {
    return [=](float x, float y) { return s(x, y) - amount; };
}
Shape moved(Shape s, float dx, float dy) {
    return [=](float x, float y) { return s(x - dx, y - dy); };
}
Shape rotated(Shape s, float cx, float cy, float deg) {
    float c = std::cos(-deg * kPi / 180.f), sn = std::sin(-deg * kPi / 180.f);
    return [=](float x, float y) {
        // The sample point is turned by -deg, which turns the shape clockwise by deg.
        float dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
    };
}
Shape scaled(Shape s, float cx, float cy, float k) {
    if (k <= 0) k = 1e-3f;
    // Multiplying by k returns the distance to pixels; without it, k = 2 would make the edge ramp
    // two pixels wide.
    return [=](float x, float y) { return s(cx + (x - cx) / k, cy + (y - cy) / k) * k; };
}

Coverage cover(Shape s) {
    // The ramp is one pixel wide: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return [=](float x, float y) { return std::clamp(0.5f - s(x, y), 0.f, 1.f); };
}

Coverage softCover(Shape s, float softness) {
    if (softness < 1) softness = 1;
    return [=](float x, float y) {
        float t = std::clamp(0.5f - s(x, y) / softness, 0.f, 1.f);
        return t * t * (3 - 2 * t); // smoothstep
    };
}

Coverage rim(Shape s, float depth) {
    if (depth < 0.5f) depth = 0.5f;
    return [=](float x, float y) {
        float d = s(x, y);
        float inside = std::clamp(0.5f - d, 0.f, 1.f);
        // With depth 4, a point 1 pixel inside gets 0.75.
        float t = std::clamp(1.f + d / depth, 0.f, 1.f); // 1 at the edge, 0 at depth
        return inside * t;
    };
}

Coverage times(Coverage a, Coverage b) {
    return [=](float x, float y) { return a(x, y) * b(x, y); };
}

} // namespace assetgen
