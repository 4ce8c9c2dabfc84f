// Signed-distance shapes (negative inside, in pixels) and their conversion into anti-aliased coverage.
#pragma once

#include <vector>

#include "Image.h"

namespace assetgen {

struct Pt {
    float x, y;
};

using Shape = std::function<float(float x, float y)>;

Shape roundRect(float cx, float cy, float halfW, float halfH, float radius);
Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
// A stroke of the given half thickness along a segment, with round caps.
Shape capsule(Pt a, Pt b, float halfThickness);
Shape polygon(std::vector<Pt> pts);
Shape star(float cx, float cy, float rOuter, float rInner, int points, float rotationDeg);
// A band of half thickness around a circle of radius r, between two angles (degrees, 0 = up, clockwise).
Shape arc(float cx, float cy, float r, float halfThickness, float fromDeg, float toDeg);
// Rounded polyline through the points.
Shape polyline(std::vector<Pt> pts, float halfThickness);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape grow(Shape s, float amount); // positive grows the shape
Shape moved(Shape s, float dx, float dy);
Shape rotated(Shape s, float cx, float cy, float deg);
Shape scaled(Shape s, float cx, float cy, float k);

// Sharp anti-aliased coverage, and a soft edge of the given width (for shadows and glows).
Coverage cover(Shape s);
Coverage softCover(Shape s, float softness);
// Coverage that fades from 1 at the shape's edge to 0 at depth `depth` inside it (rims and bevels).
Coverage rim(Shape s, float depth);
Coverage times(Coverage a, Coverage b);

} // namespace assetgen
