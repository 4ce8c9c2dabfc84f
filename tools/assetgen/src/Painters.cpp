// Drawing of every picture kind: one look throughout (rounded shapes, soft top light, darker lower lip).
#include "Painters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Generator.h"
#include "Rng.h"
#include "Shapes.h"
#include "Text.h"

namespace assetgen {

namespace {

// Turns a named picture request into pixels: paint() finds a painter by kind, and the painter
// reads sizes, colours and switches from Params, builds shapes and composites them into a fresh
// Image. Symbols go through a second table, where drawGlyph() finds a drawing function by glyph
// name and runs it in units of a hundredth of the glyph's size. Both tables are function-local
// statics filled on first use. Painters and glyphs share the helpers at the top for shading, lips,
// ink outlines and shadows. A fill lands on what is already there, so the order of the calls is
// the order of the layers, back to front.
constexpr float kPi = 3.14159265358979f;
const RGBA kWhite{1, 1, 1, 1};
const RGBA kInk = RGBA::hex(0x22304f); // the dark outline colour of icons and labels

// Fill a shape with a colour that is lighter at the top and darker at the bottom of its bounds.
void shadedFill(Image& img, const Shape& s, RGBA c, float top, float bottom, float light = 0.14f,
                float dark = 0.12f, float opacity = 1.f) {
    // Both gradient points have x = 0, so the colour changes with y alone. The caller passes top
    // and bottom in picture coordinates; they are not measured from the shape, so a shape that
    // moves needs new values here. Lightening and darkening mix towards white or black of the same
    // alpha, which leaves the colour's own alpha as it was.
    img.fill(cover(s), linear(0, top, c.lighter(light), 0, bottom, c.darker(dark)), opacity);
}

// The soft look of every solid shape: shaded fill, a darker lip at the bottom, a light rim at the top,
// and a thin darker outline.
void softShape(Image& img, const Shape& s, RGBA c, float top, float bottom, float unit) {
    shadedFill(img, s, c, top, bottom);
    // The lip grows with the size of the object but keeps a floor of 1.5 pixels, so that it still
    // shows on tiny shapes. For a 65 pixel block it is 65 * 0.07 = 4.55 pixels.
    float lip = std::max(1.5f, unit * 0.07f);
    // y runs down, so a copy moved by -lip sits higher. Taking that copy away from the shape
    // leaves just the strip along the bottom edge, which follows rounded corners by itself.
    img.fill(cover(subtract(s, moved(s, 0, -lip))), solid(c.darker(0.28f)), 0.9f);
    // The same trick the other way round: the copy sits lower, so what remains is a strip at the
    // top edge, 0.6 of the lip in height (2.73 pixels for a lip of 4.55).
    img.fill(cover(subtract(s, moved(s, 0, lip * 0.6f))), solid(c.lighter(0.55f)), 0.55f);
    // Comes last so that the thin edge runs over both strips.
    img.fill(rim(s, std::max(1.f, unit * 0.02f)), solid(c.darker(0.45f)), 0.55f);
}

// Draw `draw` into a layer, then composite its blurred shadow and itself.
void withShadow(Image& img, float dy, float blur, float alpha, const std::function<void(Image&)>& draw) {
    // The layer has the size of the target, so the callback draws in the same coordinates as the
    // target. Drawing apart from the target is also what lets the shadow be made from the new
    // drawing alone, without what img already holds.
    Image layer(img.width(), img.height());
    draw(layer);
    // An alpha of 0 skips two extra canvases and the blur; the layer is still drawn below.
    if (alpha > 0) {
        Image sh(img.width(), img.height());
        // The offset is vertical and in whole pixels, since draw() takes integer positions: a dy
        // of 1.92 becomes 2, and a dy under 0.5 leaves the shadow right behind the drawing.
        sh.draw(layer.silhouette(RGBA{0.05f, 0.07f, 0.15f, alpha}), 0, int(std::lround(dy)));
        img.draw(blur > 0 ? sh.blurred(blur) : sh, 0, 0);
    }
    // Has to follow the shadow, or the shadow would darken the drawing itself.
    img.draw(layer, 0, 0);
}

// ---- Glyphs ---------------------------------------------------------------------------------------

using GlyphFn = std::function<void(Image&, float cx, float cy, float u, RGBA main, RGBA accent)>;

void outlined(Image& img, const Shape& s, RGBA fill, float u, float top, float bottom) {
    img.fill(cover(grow(s, 3.2f * u)), solid(kInk));
    softShape(img, s, fill, top, bottom, 100 * u);
}

// Table of drawing functions by name. A glyph is laid out around (cx, cy) in a box about 100 units
// wide, from -50u to +50u with y down, and drawGlyph() sets u to the pixel size over 100. The
// first call fills the map and later calls return it at once, so a new glyph has to be added
// before the final return. Glyphs that have no use for a second colour leave the accent parameter
// unnamed.
std::map<std::string, GlyphFn>& glyphs() {
    static std::map<std::string, GlyphFn> g;
    if (!g.empty()) return g;

    g["star"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        // The centre lies 3 units low to balance the star in its box, as a five-pointed star
        // reaches further up from its centre than down. star_empty uses the same numbers, so that
        // a full and an empty star line up; change them together.
        Shape s = star(cx, cy + 3 * u, 47 * u, 22 * u, 5, 0);
        // The 0.5 is in pixels and not in glyph units, so it stays the same however large the
        // glyph is drawn.
        Shape soft = grow(s, -0.5f);
        shadedFill(img, soft, c, cy - 45 * u, cy + 45 * u, 0.25f, 0.15f);
        img.fill(rim(soft, 7 * u), solid(c.darker(0.22f)), 0.7f);
        // A faint white star, smaller and 5 units higher than the main one, acts as the highlight.
        img.fill(cover(star(cx, cy - 2 * u, 26 * u, 12 * u, 5, 0)), solid(kWhite), 0.25f);
    };
    g["arrow_down"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        // The head runs from cy to cy + 44u and the shaft from cy - 46u to cy + 6u, so they
        // overlap by 6 units and join without a seam. Those outer ends are the shading bounds
        // given to outlined() below.
        Shape head = polygon({{cx - 40 * u, cy}, {cx + 40 * u, cy}, {cx, cy + 44 * u}});
        Shape shaft = roundRect(cx, cy - 20 * u, 17 * u, 26 * u, 6 * u);
        Shape s = grow(unite(head, shaft), -0.5f);
        outlined(img, s, c, u * 0.6f, cy - 46 * u, cy + 44 * u);
    };
    g["arrow_up"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape head = polygon({{cx - 40 * u, cy}, {cx + 40 * u, cy}, {cx, cy - 44 * u}});
        Shape shaft = roundRect(cx, cy + 20 * u, 17 * u, 26 * u, 6 * u);
        outlined(img, grow(unite(head, shaft), -0.5f), c, u * 0.6f, cy - 44 * u, cy + 46 * u);
    };
    g["rotate"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        // Arc angles are in degrees, 0 pointing up and growing clockwise, as the sine and cosine
        // of the tip below show. The ring covers 60 to 330 degrees and leaves a 90 degree gap at
        // the upper right for the arrow head.
        Shape ring = arc(cx, cy, 30 * u, 8 * u, 60, 330);
        float a = 60 * kPi / 180;
        // The point on the ring's centre line at 60 degrees: sin 60 = 0.866 and cos 60 = 0.5 give
        // (cx + 26u, cy - 15u). If the arc's start angle or radius changes, this has to change
        // with it, or the head comes off the ring.
        Pt tip{cx + 30 * u * std::sin(a), cy - 30 * u * std::cos(a)};
        // Arrow head at the start of the arc, pointing clockwise.
        Shape head = polygon({{tip.x - 20 * u, tip.y - 14 * u}, {tip.x + 18 * u, tip.y - 22 * u},
                              {tip.x + 6 * u, tip.y + 16 * u}});
        Shape s = unite(ring, head);
        img.fill(cover(grow(s, 3 * u)), solid(kInk));
        shadedFill(img, s, c, cy - 40 * u, cy + 40 * u, 0.2f, 0.1f);
    };
    // The finger's upper end is centred at cy - 40u with a radius of 10u, which puts the tip at cy
    // - 50u, the top edge of the box. A caller can therefore aim the hand by placing that edge.
    // Hand and cuff share one ink outline but are coloured apart, the cuff in the accent.
    g["hand"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        // A pointing hand whose fingertip sits at the top centre of the box.
        Shape finger = capsule({cx, cy - 40 * u}, {cx, cy + 2 * u}, 10 * u);
        Shape palm = roundRect(cx + 9 * u, cy + 22 * u, 25 * u, 22 * u, 12 * u);
        Shape knuckles = unite(capsule({cx + 18 * u, cy - 2 * u}, {cx + 18 * u, cy + 10 * u}, 8.5f * u),
                               capsule({cx + 32 * u, cy + 2 * u}, {cx + 32 * u, cy + 12 * u}, 7.5f * u));
        Shape thumb = capsule({cx - 20 * u, cy + 6 * u}, {cx - 6 * u, cy + 26 * u}, 8.5f * u);
        Shape hand = unite(unite(finger, palm), unite(knuckles, thumb));
        Shape cuff = roundRect(cx + 9 * u, cy + 46 * u, 22 * u, 6 * u, 3 * u);
        img.fill(cover(grow(unite(hand, cuff), 3.5f * u)), solid(kInk));
        shadedFill(img, hand, c, cy - 42 * u, cy + 44 * u, 0.1f, 0.12f);
        img.fill(cover(cuff), solid(accent));
        img.fill(cover(capsule({cx - 3 * u, cy - 36 * u}, {cx - 3 * u, cy - 20 * u}, 3 * u)), solid(kWhite), 0.6f);
    };
    // Helper for both sound glyphs. It stays in the left part of the box, up to cx - 2u, and
    // leaves the right part for the waves or the cross.
    auto speaker = [](Image& img, float cx, float cy, float u, RGBA c) {
        Shape s = unite(roundRect(cx - 30 * u, cy, 11 * u, 14 * u, 3 * u),
                        polygon({{cx - 24 * u, cy - 14 * u}, {cx - 2 * u, cy - 34 * u}, {cx - 2 * u, cy + 34 * u},
                                 {cx - 24 * u, cy + 14 * u}}));
        img.fill(cover(grow(s, 3 * u)), solid(kInk));
        shadedFill(img, s, c, cy - 34 * u, cy + 34 * u);
    };
    // The helper lambda is captured by copy, because it is a local of glyphs() that is gone by the
    // time the glyph is drawn. The other glyphs built on a shared helper do the same.
    g["sound_on"] = [speaker](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        speaker(img, cx, cy, u, c);
        for (float r : {18.f, 32.f}) {
            // From 50 to 130 degrees the arc is centred on 90, which points right, away from the
            // speaker. Both waves share one centre and differ in radius alone.
            Shape w = arc(cx + 2 * u, cy, r * u, 4.5f * u, 50, 130);
            img.fill(cover(grow(w, 2.5f * u)), solid(kInk));
            img.fill(cover(w), solid(c));
        }
    };
    g["sound_off"] = [speaker](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        speaker(img, cx, cy, u, c);
        Shape x = unite(capsule({cx + 12 * u, cy - 14 * u}, {cx + 38 * u, cy + 14 * u}, 5 * u),
                        capsule({cx + 12 * u, cy + 14 * u}, {cx + 38 * u, cy - 14 * u}, 5 * u));
        img.fill(cover(grow(x, 2.5f * u)), solid(kInk));
        img.fill(cover(x), solid(accent));
    };
    auto phone = [](Image& img, float cx, float cy, float u, RGBA c) {
        Shape body = roundRect(cx, cy, 17 * u, 30 * u, 6 * u);
        img.fill(cover(grow(body, 3 * u)), solid(kInk));
        shadedFill(img, body, c, cy - 30 * u, cy + 30 * u);
        img.fill(cover(roundRect(cx, cy - 3 * u, 11 * u, 20 * u, 2 * u)), solid(kInk), 0.55f);
    };
    // Returns a shape and draws nothing. The line is not centred on x: its points run from x - u
    // to x + 7u, which callers must allow for when they place it.
    auto zigzag = [](float x, float cy, float u) {
        return polyline({{x, cy - 20 * u}, {x + 7 * u, cy - 10 * u}, {x - 1 * u, cy}, {x + 7 * u, cy + 10 * u},
                         {x, cy + 20 * u}},
                        3.5f * u);
    };
    g["vibrate_on"] = [phone, zigzag](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        phone(img, cx, cy, u, c);
        // The offsets look uneven because of that lean. The left line spans -37u to -29u and the
        // right one 28u to 36u, so the two end up nearly the same distance from the phone.
        for (Shape z : {zigzag(cx - 36 * u, cy, u), zigzag(cx + 29 * u, cy, u)}) {
            img.fill(cover(grow(z, 2.5f * u)), solid(kInk));
            img.fill(cover(z), solid(c));
        }
    };
    g["vibrate_off"] = [phone](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        phone(img, cx, cy, u, c);
        // The slash runs past the phone on both ends and is drawn after it with its own ink edge,
        // so that it stays readable against the body.
        Shape slash = capsule({cx - 30 * u, cy - 34 * u}, {cx + 30 * u, cy + 34 * u}, 5 * u);
        img.fill(cover(grow(slash, 2.5f * u)), solid(kInk));
        img.fill(cover(slash), solid(accent));
    };
    g["close"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape x = unite(capsule({cx - 26 * u, cy - 26 * u}, {cx + 26 * u, cy + 26 * u}, 9 * u),
                        capsule({cx - 26 * u, cy + 26 * u}, {cx + 26 * u, cy - 26 * u}, 9 * u));
        outlined(img, x, c, u * 0.8f, cy - 35 * u, cy + 35 * u);
    };
    g["check"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = polyline({{cx - 30 * u, cy}, {cx - 8 * u, cy + 22 * u}, {cx + 32 * u, cy - 24 * u}}, 9 * u);
        outlined(img, s, c, u * 0.8f, cy - 34 * u, cy + 32 * u);
    };
    g["plus"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = unite(roundRect(cx, cy, 34 * u, 10 * u, 5 * u), roundRect(cx, cy, 10 * u, 34 * u, 5 * u));
        outlined(img, s, c, u * 0.8f, cy - 34 * u, cy + 34 * u);
    };
    g["play"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = grow(polygon({{cx - 22 * u, cy - 32 * u}, {cx + 32 * u, cy}, {cx - 22 * u, cy + 32 * u}}), -4 * u);
        outlined(img, grow(s, 4 * u), c, u * 0.8f, cy - 32 * u, cy + 32 * u);
    };
    g["pause"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = unite(roundRect(cx - 15 * u, cy, 9 * u, 30 * u, 4 * u), roundRect(cx + 15 * u, cy, 9 * u, 30 * u, 4 * u));
        outlined(img, s, c, u * 0.8f, cy - 30 * u, cy + 30 * u);
    };
    g["home"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        // Growing the triangle by 2 units brings the roof down to about cy, while the walls begin
        // at cy - 8u, so roof and walls overlap and get one common outline.
        Shape roof = grow(polygon({{cx - 40 * u, cy - 2 * u}, {cx, cy - 38 * u}, {cx + 40 * u, cy - 2 * u}}), 2 * u);
        Shape body = roundRect(cx, cy + 14 * u, 28 * u, 22 * u, 4 * u);
        outlined(img, unite(roof, body), c, u * 0.8f, cy - 38 * u, cy + 36 * u);
        img.fill(cover(roundRect(cx, cy + 22 * u, 8 * u, 14 * u, 3 * u)), solid(accent));
    };
    g["gear"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = circle(cx, cy, 27 * u);
        // Eight teeth, 45 degrees apart, made by turning one upright tooth about the gear's
        // centre. A tooth covers 24u to 42u from the centre and the disc ends at 27u, so the 3
        // unit overlap ties them together. The central hole ends at 11u and doesn't reach the
        // teeth.
        for (int i = 0; i < 8; ++i)
            s = unite(s, rotated(roundRect(cx, cy - 33 * u, 8 * u, 9 * u, 3 * u), cx, cy, i * 45.f));
        s = subtract(s, circle(cx, cy, 11 * u));
        outlined(img, s, c, u * 0.8f, cy - 42 * u, cy + 42 * u);
    };
    g["trophy"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape cup = intersect(circle(cx, cy - 18 * u, 30 * u), roundRect(cx, cy - 22 * u, 30 * u, 24 * u, 2 * u));
        Shape handles = unite(arc(cx - 28 * u, cy - 22 * u, 11 * u, 4 * u, 180, 360),
                              arc(cx + 28 * u, cy - 22 * u, 11 * u, 4 * u, 0, 180));
        Shape stem = roundRect(cx, cy + 14 * u, 6 * u, 12 * u, 2 * u);
        Shape base = roundRect(cx, cy + 32 * u, 22 * u, 7 * u, 3 * u);
        Shape s = unite(unite(cup, handles), unite(stem, base));
        outlined(img, s, c, u * 0.8f, cy - 46 * u, cy + 40 * u);
        img.fill(cover(star(cx, cy - 18 * u, 12 * u, 5.5f * u, 5, 0)), solid(accent));
    };
    g["padlock"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        // The upper half of a ring, from -90 to 90 degrees. The legs carry its two ends, at cy -
        // 10u, down to cy + 4u, behind the body that starts at cy - 8u. That is why shackle and
        // legs must be drawn before the body, which hides their square ends.
        Shape shackle = arc(cx, cy - 10 * u, 18 * u, 6 * u, -90, 90);
        Shape legs = unite(roundRect(cx - 18 * u, cy - 4 * u, 6 * u, 8 * u, 0), roundRect(cx + 18 * u, cy - 4 * u, 6 * u, 8 * u, 0));
        Shape body = roundRect(cx, cy + 16 * u, 30 * u, 24 * u, 7 * u);
        img.fill(cover(grow(unite(shackle, legs), 3 * u)), solid(kInk));
        img.fill(cover(unite(shackle, legs)), solid(accent));
        outlined(img, body, c, u * 0.8f, cy - 8 * u, cy + 40 * u);
        img.fill(cover(unite(circle(cx, cy + 12 * u, 6 * u), roundRect(cx, cy + 22 * u, 3 * u, 8 * u, 2 * u))), solid(kInk), 0.8f);
    };
    g["leaderboard"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape s = unite(unite(roundRect(cx - 24 * u, cy + 10 * u, 11 * u, 22 * u, 3 * u),
                              roundRect(cx, cy - 2 * u, 11 * u, 34 * u, 3 * u)),
                        roundRect(cx + 24 * u, cy + 16 * u, 11 * u, 16 * u, 3 * u));
        outlined(img, s, c, u * 0.8f, cy - 36 * u, cy + 32 * u);
        img.fill(cover(star(cx, cy - 20 * u, 8 * u, 3.6f * u, 5, 0)), solid(accent));
    };
    g["heart"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = unite(unite(circle(cx - 16 * u, cy - 10 * u, 18 * u), circle(cx + 16 * u, cy - 10 * u, 18 * u)),
                        polygon({{cx - 32 * u, cy - 2 * u}, {cx + 32 * u, cy - 2 * u}, {cx, cy + 34 * u}}));
        outlined(img, s, c, u * 0.8f, cy - 30 * u, cy + 34 * u);
    };
    g["coin"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        outlined(img, circle(cx, cy, 36 * u), c, u * 0.8f, cy - 36 * u, cy + 36 * u);
        img.fill(rim(circle(cx, cy, 26 * u), 4 * u), solid(c.darker(0.25f)));
        img.fill(cover(star(cx, cy, 14 * u, 6 * u, 5, 0)), solid(c.lighter(0.4f)));
    };
    g["gift"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape box = roundRect(cx, cy + 12 * u, 30 * u, 24 * u, 4 * u);
        Shape lid = roundRect(cx, cy - 14 * u, 35 * u, 9 * u, 4 * u);
        outlined(img, unite(box, lid), c, u * 0.8f, cy - 24 * u, cy + 36 * u);
        img.fill(cover(roundRect(cx, cy + 6 * u, 7 * u, 30 * u, 1 * u)), solid(accent));
        Shape bow = unite(ellipse(cx - 12 * u, cy - 30 * u, 12 * u, 7 * u), ellipse(cx + 12 * u, cy - 30 * u, 12 * u, 7 * u));
        img.fill(cover(grow(bow, 2.5f * u)), solid(kInk));
        img.fill(cover(bow), solid(accent));
    };
    g["share"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Pt a{cx + 22 * u, cy - 24 * u}, b{cx - 22 * u, cy}, d{cx + 22 * u, cy + 24 * u};
        Shape lines = unite(capsule(a, b, 4 * u), capsule(b, d, 4 * u));
        Shape dots = unite(unite(circle(a.x, a.y, 12 * u), circle(b.x, b.y, 12 * u)), circle(d.x, d.y, 12 * u));
        outlined(img, unite(lines, dots), c, u * 0.8f, cy - 36 * u, cy + 36 * u);
    };
    g["calendar"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape body = roundRect(cx, cy + 4 * u, 34 * u, 30 * u, 6 * u);
        outlined(img, body, kWhite, u * 0.8f, cy - 26 * u, cy + 34 * u);
        // The band spans cy - 28u to cy - 8u while the page starts at cy - 26u with rounded
        // corners. The intersection trims the band to the page, corners included.
        img.fill(cover(intersect(body, roundRect(cx, cy - 18 * u, 34 * u, 10 * u, 0))), solid(accent));
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k)
                img.fill(cover(roundRect(cx - 16 * u + k * 16 * u, cy + 6 * u + r * 14 * u, 5 * u, 4.5f * u, 1.5f * u)), solid(c));
        for (float x : {-16.f, 16.f}) img.fill(cover(capsule({cx + x * u, cy - 32 * u}, {cx + x * u, cy - 20 * u}, 4 * u)), solid(kInk));
    };
    g["question"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = unite(arc(cx, cy - 12 * u, 17 * u, 7 * u, -80, 160),
                        unite(capsule({cx + 6 * u, cy + 4 * u}, {cx, cy + 12 * u}, 7 * u), circle(cx, cy + 30 * u, 7 * u)));
        outlined(img, s, c, u * 0.8f, cy - 36 * u, cy + 38 * u);
    };
    // Special squares of the events boards.
    g["gravity"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        // Unlike most glyphs this one brings its own tile. The tile takes main and the arrow takes
        // accent, so a caller choosing colours should contrast those two with each other.
        Shape base = roundRect(cx, cy, 40 * u, 40 * u, 12 * u);
        softShape(img, base, c, cy - 40 * u, cy + 40 * u, 80 * u);
        Shape head = polygon({{cx - 26 * u, cy + 2 * u}, {cx + 26 * u, cy + 2 * u}, {cx, cy + 30 * u}});
        Shape shaft = roundRect(cx, cy - 12 * u, 11 * u, 18 * u, 4 * u);
        Shape arrow = unite(head, shaft);
        img.fill(cover(grow(arrow, 3 * u)), solid(kInk), 0.7f);
        shadedFill(img, arrow, accent, cy - 30 * u, cy + 30 * u);
    };
    g["hat"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape brim = ellipse(cx, cy + 24 * u, 40 * u, 11 * u);
        Shape crown = roundRect(cx, cy - 6 * u, 25 * u, 30 * u, 6 * u);
        outlined(img, unite(brim, crown), c, u * 0.8f, cy - 36 * u, cy + 35 * u);
        // The hat band is cut 5 units wider than the crown on both sides and then intersected with
        // it, so its ends follow the crown's edge exactly.
        img.fill(cover(intersect(crown, roundRect(cx, cy + 12 * u, 30 * u, 6 * u, 0))), solid(accent));
        img.fill(cover(star(cx + 22 * u, cy - 30 * u, 10 * u, 4 * u, 4, 0)), solid(RGBA::hex(0xfff3a6)));
    };
    g["dove"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape body = ellipse(cx - 2 * u, cy + 6 * u, 30 * u, 18 * u);
        Shape head = circle(cx + 24 * u, cy - 12 * u, 12 * u);
        Shape tail = polygon({{cx - 26 * u, cy + 2 * u}, {cx - 44 * u, cy - 10 * u}, {cx - 40 * u, cy + 16 * u}});
        Shape wing = polygon({{cx - 14 * u, cy}, {cx + 6 * u, cy - 2 * u}, {cx - 18 * u, cy - 34 * u}});
        outlined(img, unite(unite(body, head), tail), c, u * 0.8f, cy - 24 * u, cy + 24 * u);
        // The wing lies inside the body's outline, so it gets its own ink edge and a slightly
        // darker fill; without them it would melt into the body.
        img.fill(cover(grow(wing, 2.5f * u)), solid(kInk));
        img.fill(cover(wing), solid(c.darker(0.1f)));
        img.fill(cover(polygon({{cx + 34 * u, cy - 16 * u}, {cx + 46 * u, cy - 10 * u}, {cx + 34 * u, cy - 6 * u}})), solid(accent));
        img.fill(cover(circle(cx + 27 * u, cy - 14 * u, 2.8f * u)), solid(kInk));
    };
    g["plane"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape s = polygon({{cx - 40 * u, cy - 4 * u}, {cx + 42 * u, cy - 30 * u}, {cx + 4 * u, cy + 36 * u}, {cx - 6 * u, cy + 8 * u}});
        outlined(img, s, c, u * 0.8f, cy - 30 * u, cy + 36 * u);
        img.fill(cover(capsule({cx - 6 * u, cy + 8 * u}, {cx + 42 * u, cy - 30 * u}, 2 * u)), solid(accent));
    };
    g["note"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        // The note head is turned about its own centre, so the tilt doesn't shift it away from the
        // stem.
        Shape head = rotated(ellipse(cx - 10 * u, cy + 24 * u, 15 * u, 11 * u), cx - 10 * u, cy + 24 * u, -20);
        Shape stem = roundRect(cx + 3 * u, cy - 8 * u, 4 * u, 32 * u, 2 * u);
        Shape flag = polyline({{cx + 3 * u, cy - 38 * u}, {cx + 22 * u, cy - 24 * u}, {cx + 20 * u, cy - 6 * u}}, 5 * u);
        outlined(img, unite(unite(head, stem), flag), c, u * 0.8f, cy - 40 * u, cy + 36 * u);
    };
    g["musicbox"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape box = roundRect(cx, cy + 12 * u, 36 * u, 22 * u, 5 * u);
        // The pivot is near the lid's lower left corner, so the hinge end stays where it is while
        // the far end swings.
        Shape lid = rotated(roundRect(cx - 4 * u, cy - 20 * u, 36 * u, 7 * u, 3 * u), cx - 40 * u, cy - 14 * u, -14);
        outlined(img, unite(box, lid), c, u * 0.8f, cy - 34 * u, cy + 34 * u);
        img.fill(cover(roundRect(cx, cy + 12 * u, 24 * u, 4 * u, 2 * u)), solid(accent));
        img.fill(cover(circle(cx + 40 * u, cy + 12 * u, 5 * u)), solid(kInk));
    };
    g["milkbox"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape body = roundRect(cx, cy + 12 * u, 34 * u, 30 * u, 5 * u);
        Shape roof = polygon({{cx - 34 * u, cy - 16 * u}, {cx, cy - 40 * u}, {cx + 34 * u, cy - 16 * u}});
        outlined(img, unite(body, roof), c, u * 0.8f, cy - 40 * u, cy + 42 * u);
        img.fill(cover(roundRect(cx, cy + 14 * u, 22 * u, 14 * u, 4 * u)), solid(accent));
        img.fill(cover(ellipse(cx, cy + 14 * u, 9 * u, 7 * u)), solid(kWhite));
    };
    g["milk"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape neck = roundRect(cx, cy - 28 * u, 11 * u, 10 * u, 3 * u);
        Shape body = roundRect(cx, cy + 10 * u, 22 * u, 30 * u, 10 * u);
        Shape cap = roundRect(cx, cy - 38 * u, 13 * u, 5 * u, 2 * u);
        outlined(img, unite(unite(neck, body), cap), c, u * 0.8f, cy - 42 * u, cy + 40 * u);
        img.fill(cover(cap), solid(accent));
        img.fill(cover(roundRect(cx, cy + 12 * u, 16 * u, 10 * u, 3 * u)), solid(accent));
    };
    g["magnet"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape u1 = arc(cx, cy - 2 * u, 24 * u, 11 * u, 90, 270);
        Shape legs = unite(roundRect(cx - 24 * u, cy - 22 * u, 11 * u, 20 * u, 0), roundRect(cx + 24 * u, cy - 22 * u, 11 * u, 20 * u, 0));
        Shape m = unite(u1, legs);
        outlined(img, m, c, u * 0.8f, cy - 42 * u, cy + 34 * u);
        Shape tips = unite(roundRect(cx - 24 * u, cy - 36 * u, 11 * u, 6 * u, 1 * u), roundRect(cx + 24 * u, cy - 36 * u, 11 * u, 6 * u, 1 * u));
        img.fill(cover(tips), solid(accent));
    };
    g["snowflake"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = circle(cx, cy, 8 * u);
        // Six arms at 60 degree steps: the arm and its two side twigs are described once, pointing
        // up, then turned about the centre by the same angle. The disc in the middle covers the
        // place where the arms meet.
        for (int i = 0; i < 6; ++i) {
            float a = i * 60.f;
            s = unite(s, rotated(capsule({cx, cy}, {cx, cy - 38 * u}, 4.5f * u), cx, cy, a));
            s = unite(s, rotated(capsule({cx, cy - 24 * u}, {cx + 11 * u, cy - 33 * u}, 3.5f * u), cx, cy, a));
            s = unite(s, rotated(capsule({cx, cy - 24 * u}, {cx - 11 * u, cy - 33 * u}, 3.5f * u), cx, cy, a));
        }
        outlined(img, s, c, u * 0.7f, cy - 40 * u, cy + 40 * u);
    };
    g["freezer"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape body = roundRect(cx, cy, 30 * u, 40 * u, 7 * u);
        outlined(img, body, c, u * 0.8f, cy - 40 * u, cy + 40 * u);
        img.fill(cover(roundRect(cx, cy - 12 * u, 30 * u, 1.5f * u, 0)), solid(kInk), 0.7f);
        img.fill(cover(roundRect(cx + 20 * u, cy - 24 * u, 3 * u, 8 * u, 1.5f * u)), solid(kInk), 0.7f);
        // Looks up the snowflake when the freezer is drawn, by which time the table is complete,
        // so the order of the two entries doesn't matter. The name has to exist, though:
        // operator[] on a missing name would insert an empty function, and calling that throws.
        // The scale of 0.42 makes the 38 unit arms about 16 units long.
        glyphs()["snowflake"](img, cx, cy + 14 * u, u * 0.42f, accent, accent);
    };
    g["frozen"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape cube = roundRect(cx, cy, 36 * u, 36 * u, 9 * u);
        img.fill(cover(grow(cube, 3 * u)), solid(kInk), 0.8f);
        // Drawn between the dark backing and the cube, so that the translucent cube fill that
        // follows tints it and it seems to sit inside the ice.
        img.fill(cover(circle(cx, cy + 2 * u, 17 * u)), solid(accent));
        // The alpha rises from 0.55 at the top to 0.75 at the bottom. withAlpha() replaces the
        // alpha that came with the colour, so the block stays see-through even for an opaque main.
        img.fill(cover(cube), linear(0, cy - 36 * u, c.withAlpha(0.55f), 0, cy + 36 * u, c.darker(0.2f).withAlpha(0.75f)));
        img.fill(cover(capsule({cx - 24 * u, cy - 10 * u}, {cx - 10 * u, cy - 24 * u}, 3.5f * u)), solid(kWhite), 0.8f);
    };
    g["oven"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape body = roundRect(cx, cy + 2 * u, 38 * u, 36 * u, 7 * u);
        outlined(img, body, c, u * 0.8f, cy - 36 * u, cy + 40 * u);
        img.fill(cover(roundRect(cx, cy + 10 * u, 26 * u, 18 * u, 5 * u)), solid(kInk), 0.85f);
        img.fill(cover(roundRect(cx, cy + 14 * u, 20 * u, 10 * u, 4 * u)), linear(0, cy + 4 * u, accent.lighter(0.3f), 0, cy + 24 * u, accent));
        for (float x : {-20.f, 0.f, 20.f}) img.fill(cover(circle(cx + x * u, cy - 22 * u, 4.5f * u)), solid(kInk));
    };
    g["gem"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = polygon({{cx - 34 * u, cy - 12 * u}, {cx - 18 * u, cy - 30 * u}, {cx + 18 * u, cy - 30 * u},
                           {cx + 34 * u, cy - 12 * u}, {cx, cy + 34 * u}});
        outlined(img, s, c, u * 0.8f, cy - 30 * u, cy + 34 * u);
        img.fill(cover(polygon({{cx - 18 * u, cy - 12 * u}, {cx + 18 * u, cy - 12 * u}, {cx, cy + 24 * u}})), solid(c.lighter(0.3f)), 0.6f);
    };
    g["bubble"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape b = circle(cx, cy, 46 * u);
        // Has no ink outline, so whatever lies behind shows through. The gradient's centre is off
        // to the upper left, and with the alpha going from 0.12 there to 0.45 outwards, the lower
        // right looks thicker.
        img.fill(cover(b), radial(cx - 10 * u, cy - 12 * u, 56 * u, c.withAlpha(0.12f), c.withAlpha(0.45f)));
        img.fill(rim(b, 6 * u), solid(c.lighter(0.3f)), 0.9f);
        img.fill(cover(rotated(ellipse(cx - 20 * u, cy - 22 * u, 12 * u, 6 * u), cx - 20 * u, cy - 22 * u, -40)), solid(kWhite), 0.85f);
        img.fill(cover(circle(cx + 24 * u, cy + 22 * u, 4 * u)), solid(kWhite), 0.6f);
    };
    g["pallet"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape p = subtract(ellipse(cx, cy, 42 * u, 32 * u), circle(cx + 20 * u, cy + 14 * u, 8 * u));
        outlined(img, p, c, u * 0.8f, cy - 32 * u, cy + 32 * u);
        const uint32_t dots[] = {0xff5a5f, 0xffc83d, 0x3ccf7e, 0x3d8bfd, 0xa66cf0};
        // The bound must match the number of entries in dots. The angles go from -70 to 90 degrees
        // in steps of 40 (i = 2 gives 10), measured clockwise from up, on an ellipse 24u wide and
        // 18u high either side of its centre.
        for (int i = 0; i < 5; ++i) {
            float a = (-70.f + i * 40.f) * kPi / 180.f;
            img.fill(cover(circle(cx - 4 * u + 24 * u * std::sin(a), cy + 4 * u - 18 * u * std::cos(a), 6 * u)), solid(RGBA::hex(dots[i])));
        }
    };
    // One routine for the three chest glyphs, so that the bottom has the same place and size in
    // each of them and they can replace one another without a jump.
    auto chest = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent, int state) {
        // state 0 closed, 1 open (lid up, light inside), 2 the bottom alone.
        Shape base = roundRect(cx, cy + 14 * u, 40 * u, 22 * u, 6 * u);
        if (state == 1) {
            // The light comes first: the lid and the base drawn later cover its edges, so that it
            // seems to come out of the chest.
            img.fill(softCover(ellipse(cx, cy - 8 * u, 36 * u, 26 * u), 14 * u), solid(RGBA::hex(0xfff3a0)), 0.9f);
            // The lid turns about a point at its left end, which keeps that end near the base
            // while the other one moves.
            Shape lid = rotated(roundRect(cx, cy - 30 * u, 40 * u, 11 * u, 6 * u), cx - 40 * u, cy - 20 * u, -18);
            outlined(img, lid, c, u * 0.8f, cy - 50 * u, cy - 14 * u);
        } else if (state == 0) {
            Shape lid = intersect(roundRect(cx, cy - 14 * u, 40 * u, 18 * u, 10 * u), roundRect(cx, cy - 12 * u, 42 * u, 16 * u, 0));
            outlined(img, lid, c, u * 0.8f, cy - 32 * u, cy + 4 * u);
        }
        // Follows the lid, because in the closed state the lid reaches down to cy + 4u and the
        // base starts at cy - 8u; the base has to cover that overlap.
        outlined(img, base, c.darker(0.08f), u * 0.8f, cy - 8 * u, cy + 36 * u);
        for (float x : {-26.f, 26.f})
            img.fill(cover(roundRect(cx + x * u, state == 0 ? cy : cy + 14 * u, 5 * u, state == 0 ? 34 * u : 22 * u, 2 * u)), solid(accent));
        // The clasp is left out for the bare bottom, which is meant to be combined with a lid
        // drawn elsewhere.
        if (state != 2) img.fill(cover(roundRect(cx, cy + 2 * u, 7 * u, 9 * u, 2 * u)), solid(accent.lighter(0.2f)));
    };
    g["chest_closed"] = [chest](Image& img, float cx, float cy, float u, RGBA c, RGBA a) { chest(img, cx, cy, u, c, a, 0); };
    g["chest_open"] = [chest](Image& img, float cx, float cy, float u, RGBA c, RGBA a) { chest(img, cx, cy, u, c, a, 1); };
    g["chest_bottom"] = [chest](Image& img, float cx, float cy, float u, RGBA c, RGBA a) { chest(img, cx, cy, u, c, a, 2); };
    g["crown"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape s = polygon({{cx - 40 * u, cy + 24 * u}, {cx - 44 * u, cy - 22 * u}, {cx - 20 * u, cy}, {cx, cy - 34 * u},
                           {cx + 20 * u, cy}, {cx + 44 * u, cy - 22 * u}, {cx + 40 * u, cy + 24 * u}});
        outlined(img, s, c, u * 0.8f, cy - 34 * u, cy + 24 * u);
        for (float x : {-20.f, 0.f, 20.f}) img.fill(cover(circle(cx + x * u, cy + 12 * u, 5 * u)), solid(accent));
    };
    g["star_empty"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape s = star(cx, cy + 3 * u, 47 * u, 22 * u, 5, 0);
        img.fill(cover(s), solid(c.darker(0.35f)), 0.85f);
        img.fill(rim(s, 5 * u), solid(c.darker(0.55f)), 0.8f);
    };
    g["ribbon"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA) {
        Shape band = roundRect(cx, cy, 40 * u, 14 * u, 3 * u);
        Shape tails = unite(polygon({{cx - 36 * u, cy - 6 * u}, {cx - 50 * u, cy - 6 * u}, {cx - 44 * u, cy + 6 * u}, {cx - 50 * u, cy + 18 * u}, {cx - 36 * u, cy + 18 * u}}),
                            polygon({{cx + 36 * u, cy - 6 * u}, {cx + 50 * u, cy - 6 * u}, {cx + 44 * u, cy + 6 * u}, {cx + 50 * u, cy + 18 * u}, {cx + 36 * u, cy + 18 * u}}));
        // The tails go in first, in a darker tone, and the band covers their inner ends: they
        // start at 36u from the centre and the band reaches 40u.
        img.fill(cover(tails), solid(c.darker(0.3f)));
        softShape(img, band, c, cy - 14 * u, cy + 14 * u, 30 * u);
    };
    g["clock"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        outlined(img, circle(cx, cy, 36 * u), c, u * 0.8f, cy - 36 * u, cy + 36 * u);
        img.fill(cover(unite(capsule({cx, cy}, {cx, cy - 24 * u}, 4 * u), capsule({cx, cy}, {cx + 16 * u, cy + 8 * u}, 4 * u))), solid(accent));
    };
    g["video"] = [](Image& img, float cx, float cy, float u, RGBA c, RGBA accent) {
        Shape body = roundRect(cx - 8 * u, cy, 30 * u, 24 * u, 7 * u);
        Shape lens = polygon({{cx + 18 * u, cy - 6 * u}, {cx + 42 * u, cy - 20 * u}, {cx + 42 * u, cy + 20 * u}, {cx + 18 * u, cy + 6 * u}});
        outlined(img, unite(body, lens), c, u * 0.8f, cy - 24 * u, cy + 24 * u);
        img.fill(cover(polygon({{cx - 16 * u, cy - 11 * u}, {cx + 2 * u, cy}, {cx - 16 * u, cy + 11 * u}})), solid(accent));
    };
    // A second name for the same drawing. It copies the function as it is now, so this line has to
    // come after the trophy entry; before it, the lookup would insert an empty function and copy
    // that.
    g["cup"] = g["trophy"];
    return g;
}

// ---- Painters -------------------------------------------------------------------------------------

using Painter = std::function<Image(const Params&)>;

Image paintRect(const Params& p) {
    int w = p.width(), h = p.height();
    Image img(w, h);
    float r = p.num("radius", 0);
    // roundRect() takes a centre and half extents, so these values make the shape fill the whole
    // canvas. With the default radius of 0 that is a plain rectangle.
    Shape s = roundRect(w / 2.f, h / 2.f, w / 2.f, h / 2.f, r);
    img.fill(cover(s), solid(p.colour("color", {0, 0, 0, 1})));
    if (p.has("border")) img.fill(rim(s, p.num("borderWidth", 2)), solid(p.colour("border", kWhite)));
    return img;
}

// The face is inset by the margin, which leaves room for smoothed edges: a 65 pixel block with the
// default 1.5 has a body 62 pixels wide, and its default corner radius is 13. Except for the
// outline look, the block is built on a separate layer.
Image paintBlock(const Params& p) {
    int w = p.width(65), h = p.height(65);
    Image img(w, h);
    float m = p.num("margin", 1.5f);
    float unit = std::min(w, h);
    float r = p.num("radius", unit * 0.2f);
    RGBA c = p.colourAt("color", RGBA::hex(0x3d8bfd));
    float cx = w / 2.f, cy = h / 2.f;
    Shape body = roundRect(cx, cy, w / 2.f - m, h / 2.f - m, r);
    std::string style = p.str("look", "solid");
    if (style == "outline") {
        // A hint of where a piece would go: a light frame with a faint fill.
        img.fill(cover(body), solid(c), p.num("fillAlpha", 0.22f));
        img.fill(rim(body, p.num("lineWidth", 3.5f)), solid(c), 0.95f);
        return img;
    }
    float opacity = p.num("alpha", 1.f);
    // The overlapping fills are composited at full strength here and the opacity is applied once
    // at the end. Given to each fill instead, it would let the lower fills show through the upper
    // ones.
    Image layer(w, h);
    softShape(layer, body, c, m, h - m, unit);
    if (style != "flat") {
        // Soft gloss across the upper part of the face.
        Shape gloss = roundRect(cx, m + unit * 0.25f, w / 2.f - m - unit * 0.12f, unit * 0.13f, r * 0.6f);
        layer.fill(cover(gloss), linear(0, m + unit * 0.12f, kWhite.withAlpha(0.34f), 0, m + unit * 0.4f, kWhite.withAlpha(0.04f)));
    }
    if (p.has("glyph")) {
        // The scale is a share of the shorter side: 0.62 of 65 gives a glyph box of 40.3 pixels.
        float gs = p.num("glyphScale", 0.62f) * unit;
        drawGlyph(layer, p.str("glyph"), cx, cy, gs, p.colourAt("glyphColor", kWhite), p.colourAt("accent", RGBA::hex(0xffc83d)));
    }
    img.draw(layer, 0, 0, opacity);
    return img;
}

Image paintLock(const Params& p) {
    int w = p.width(65), h = p.height(65);
    Image img(w, h);
    std::string mat = p.str("material", "ice");
    // The count falls back to the picture's index in its sequence, which lets a numbered series
    // show rising layer counts. The floor of 1 means that index 0 looks the same as index 1.
    int layers = std::max(1, p.integer("layers", p.index()));
    float cx = w / 2.f, cy = h / 2.f, unit = std::min(w, h), m = 1.5f;
    Shape body = roundRect(cx, cy, w / 2.f - m, h / 2.f - m, unit * 0.2f);
    // Seeded with a text describing where the request stands, so the random details belong to this
    // one entry. Adding or removing a draw in a branch below shifts the draws that come after it
    // there.
    Rng rng(p.where());
    if (mat == "ice") {
        RGBA ice = p.colour("color", RGBA::hex(0x9fe3ff));
        // Thicker ice is less transparent: 1, 2 and 3 layers give 0.58, 0.74 and 0.90, and from 4
        // on it stays at 0.92. The cap keeps the bottom alpha, 0.05 higher, at 0.97 and so below
        // 1.
        float a = std::min(0.92f, 0.42f + 0.16f * layers);
        img.fill(cover(body), linear(0, 0, ice.lighter(0.35f).withAlpha(a), 0, float(h), ice.withAlpha(a + 0.05f)));
        img.fill(rim(body, 4 + layers * 1.5f), solid(kWhite), 0.75f);
        img.fill(cover(capsule({w * 0.22f, h * 0.52f}, {w * 0.52f, h * 0.22f}, unit * 0.045f)), solid(kWhite), 0.75f);
        img.fill(cover(capsule({w * 0.34f, h * 0.7f}, {w * 0.7f, h * 0.34f}, unit * 0.025f)), solid(kWhite), 0.55f);
        // One more crack per extra layer, so the layers left can be read at a glance.
        for (int i = 1; i < layers; ++i) {
            float x0 = rng.range(0.2f, 0.8f) * w;
            // The crack goes down from the top edge in two bends. Braces evaluate their items left
            // to right, so the two random offsets are drawn in a fixed order. The offsets are in
            // pixels and don't scale with the lock.
            std::vector<Pt> pts{{x0, m + 2}, {x0 + rng.range(-8, 8), h * 0.35f}, {x0 + rng.range(-10, 10), h * 0.6f}};
            img.fill(cover(polyline(pts, 1.1f)), solid(ice.darker(0.35f)), 0.8f);
        }
        img.fill(rim(body, 1.3f), solid(ice.darker(0.4f)), 0.7f);
    } else if (mat == "wood") {
        RGBA wood = p.colour("color", RGBA::hex(0xc98a4b));
        // Draws one plank across the middle at the given angle, with off moving it sideways before
        // the turn. It captures by reference and runs at once, so it adds to img in the order of
        // the calls.
        auto plank = [&](float angle, float off) {
            // The half length of 0.56w is longer than the body on purpose: at 65 pixels it is 36.4
            // against the body's 31, and the next line trims the ends to the rounded square.
            Shape pl = rotated(roundRect(cx, cy + off, w * 0.56f, h * 0.13f, 3), cx, cy, angle);
            pl = intersect(pl, grow(body, -1));
            softShape(img, pl, wood, 0, float(h), unit);
            for (float k : {-0.36f, 0.36f}) {
                float ang = angle * kPi / 180.f;
                // The nails are placed by hand with the same rotation as the plank, as they are
                // separate circles. For w = 65, angle -38 and k = 0.36, the distance is 23.4 and
                // the nail lands at about (50.9, 18.1), up and to the right of the centre.
                float px = cx + k * w * std::cos(ang) - off * std::sin(ang);
                float py = cy + k * w * std::sin(ang) + off * std::cos(ang);
                img.fill(cover(circle(px, py, unit * 0.035f)), solid(RGBA::hex(0x5b3a1e)));
            }
        };
        // The look builds up with the count: one plank, then a crossed pair, then the pair on a
        // closed lid. The lid must be drawn before the planks, or it would cover them.
        if (layers >= 3) {
            // A whole crate lid.
            softShape(img, body, wood.darker(0.08f), 0, float(h), unit);
            // Two seams, at a third and two thirds of the height, divide the lid into three
            // boards.
            for (int i = 1; i < 3; ++i) img.fill(cover(roundRect(cx, h * i / 3.f, w / 2.f - 4, 1.2f, 0)), solid(wood.darker(0.4f)), 0.8f);
        }
        plank(-38, 0);
        if (layers >= 2) plank(38, 0);
    } else if (mat == "leaf") {
        RGBA leaf = p.colour("color", RGBA::hex(0x45b649));
        // One layer gives two leaves, two give three, and three or more give four. The cap also
        // keeps the loop inside the four corners below.
        int n = std::min(4, layers + 1);
        // The order matters: the first two corners are opposite ones, so that the two leaves of a
        // single layer are balanced across the square.
        const Pt corners[4] = {{0.22f, 0.22f}, {0.78f, 0.78f}, {0.78f, 0.22f}, {0.22f, 0.78f}};
        img.fill(cover(polyline({{w * 0.1f, h * 0.9f}, {w * 0.4f, h * 0.55f}, {w * 0.6f, h * 0.45f}, {w * 0.9f, h * 0.1f}}, 1.8f)),
                 solid(leaf.darker(0.35f)));
        for (int i = 0; i < n; ++i) {
            float lx = corners[i].x * w, ly = corners[i].y * h;
            float ang = 45.f + 90.f * i;
            // Two circles of radius 0.22 set 0.24 apart overlap in a pointed lens, 0.20 wide and
            // about 0.37 high as shares of the unit. So the leaf stands upright before it is
            // turned.
            Shape l = rotated(intersect(circle(lx - unit * 0.12f, ly, unit * 0.22f), circle(lx + unit * 0.12f, ly, unit * 0.22f)), lx, ly, ang);
            softShape(img, l, leaf, ly - unit * 0.2f, ly + unit * 0.2f, unit * 0.6f);
            // The vein is described lying flat while the unturned leaf stands upright, hence the
            // extra 90 degrees that bring it onto the leaf's long axis.
            img.fill(cover(rotated(capsule({lx - unit * 0.08f, ly}, {lx + unit * 0.08f, ly}, 0.8f), lx, ly, ang + 90)), solid(leaf.darker(0.3f)));
        }
    } else if (mat == "snow") {
        RGBA snow = p.colour("color", RGBA::hex(0xf4fbff));
        // The share of the square that is covered from the top: 0.52 for one layer, 0.76 for two,
        // and full from three on.
        float depth = std::min(1.f, 0.28f + 0.24f * layers);
        // A slab from above the picture down to that depth, with two circles of unequal size on
        // its lower edge to make it uneven. The intersection with the body gives the snow the
        // square's rounded corners.
        Shape cap = intersect(body, unite(roundRect(cx, 0, w, h * depth, 0),
                                          unite(circle(w * 0.25f, h * depth, unit * 0.16f), circle(w * 0.7f, h * depth + 2, unit * 0.2f))));
        // At full depth the slab and bumps are dropped and the body is used as it is, so that the
        // shading and lip follow the whole square.
        if (layers >= 3) cap = body;
        softShape(img, cap, snow, 0, float(h), unit);
        for (int i = 0; i < 3 + layers * 2; ++i)
            img.fill(cover(circle(rng.range(0.15f, 0.85f) * w, rng.range(0.12f, 0.85f) * h, rng.range(1.f, 2.2f))), solid(RGBA::hex(0xb8dcf5)), 0.9f);
    } else {
        // Nothing has been drawn at this point, so the result is a transparent picture of the
        // requested size. It has a width and height, so the empty test in paint() doesn't catch
        // this case; the message here is what reports it.
        p.error("unknown lock material " + mat);
    }
    return img;
}

Image paintIcon(const Params& p) {
    int w = p.width(64), h = p.height(64);
    Image img(w, h);
    float cx = w / 2.f, cy = h / 2.f, unit = std::min(w, h);
    std::string bg = p.str("background", "none");
    // A backing name other than disc or square draws no backing, as none does, but gets the
    // smaller glyph scale below, since that test looks for none alone.
    if (bg == "disc") {
        Shape d = circle(cx, cy, unit / 2.f - 2);
        softShape(img, d, p.colourAt("bgColor", RGBA::hex(0x3d8bfd)), 2, float(h) - 2, unit);
    } else if (bg == "square") {
        Shape d = roundRect(cx, cy, w / 2.f - 2, h / 2.f - 2, unit * 0.22f);
        softShape(img, d, p.colourAt("bgColor", RGBA::hex(0x3d8bfd)), 2, float(h) - 2, unit);
    }
    // A bare glyph may use most of the picture, while one on a backing needs a margin: for 64
    // pixels the default box is 57.6 or 39.7 pixels.
    float gs = p.num("glyphScale", bg == "none" ? 0.9f : 0.62f) * unit;
    std::string glyph = p.str("glyph", "star");
    RGBA main = p.colourAt("color", kWhite), accent = p.colourAt("accent", RGBA::hex(0xffc83d));
    float alpha = p.num("alpha", 1.f);
    // The shadow and glyph are joined on this layer first, so that alpha fades them as one. The
    // backing is already on img and keeps its full strength.
    Image layer(w, h);
    withShadow(layer, unit * 0.03f, unit * 0.04f, p.num("shadow", 0.35f), [&](Image& l) {
        // dx and dy are shares of the shorter side, so the same setting works at several sizes. An
        // unknown name leaves the layer bare and is reported from inside the callback.
        if (!drawGlyph(l, glyph, cx + p.num("dx", 0) * unit, cy + p.num("dy", 0) * unit, gs, main, accent))
            p.error("unknown glyph " + glyph);
    });
    img.draw(layer, 0, 0, alpha);
    return img;
}

Image paintGlow(const Params& p) {
    int w = p.width(64), h = p.height(64);
    Image img(w, h);
    float cx = w / 2.f, cy = h / 2.f;
    float rx = w / 2.f, ry = h / 2.f;
    RGBA c = p.colourAt("color", RGBA::hex(0xfff2a8));
    float power = p.num("falloff", 2.f), core = p.num("core", 0.f);
    float ringAt = p.num("ring", 0.f);
    // The coverage is 1 all over; the form of the glow comes entirely from the alpha that the
    // paint returns.
    img.fill([](float, float) { return 1.f; },
             [&](float x, float y) {
                 float dx = (x - cx) / rx, dy = (y - cy) / ry;
                 // Distance from the centre as a share of the half width and half height taken
                 // separately, so that t = 1 is an ellipse touching the four sides even in a
                 // picture that isn't square.
                 float t = std::sqrt(dx * dx + dy * dy);
                 // The test comes before the power, because a negative base with a fractional
                 // exponent gives NaN. With the default falloff of 2, halfway out gives an alpha
                 // of 0.25.
                 float a = t >= 1 ? 0.f : std::pow(1 - t, power);
                 // With a ring, the plain glow is halved and a bell-shaped band is laid over it,
                 // taking the larger of the two. The band is 1 at ringAt and falls to about 0.37
                 // at 0.08 to either side. The last factor cuts it off at t = 1, so that it can't
                 // leave marks in the corners.
                 if (ringAt > 0) a = std::max(a * 0.5f, std::exp(-std::pow((t - ringAt) / 0.08f, 2.f)) * (t < 1 ? 1.f : 0.f));
                 // A hot centre: the share of white equals core in the middle and reaches 0
                 // halfway out. The mixed alpha is of no matter, since the next line sets it anew.
                 RGBA col = c.mix(kWhite, std::clamp(core * (1 - t * 2), 0.f, 1.f));
                 return col.withAlpha(a * c.a);
             });
    return img;
}

Image paintSparkle(const Params& p) {
    int w = p.width(96), h = p.height(96);
    Image img(w, h);
    float cx = w / 2.f, cy = h / 2.f, unit = std::min(w, h), R = unit / 2;
    RGBA c = p.colourAt("color", RGBA::hex(0xffd54a));
    // A lower bound of 2, so that zero or negative settings still give a usable star.
    int rays = std::max(2, p.integer("rays", 4));
    float rot = p.num("rotation", 0) * kPi / 180.f;
    // Glow, then long and short rays (sharp near the centre, fading outwards), then a hot core.
    img.fill([](float, float) { return 1.f; }, [&](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float t = std::sqrt(dx * dx + dy * dy) / R;
        // Beyond the circle the result is clear, which also keeps 1 - t from going negative in the
        // fractional powers below.
        if (t >= 1) return c.withAlpha(0.f);
        // The arguments are swapped and y negated so that the angle is 0 straight up and grows
        // clockwise, as elsewhere among the painters.
        float ang = std::atan2(dx, -dy) - rot;
        // The cosine of half the ray count times the angle has peaks of size 1 at equal steps:
        // with 4 rays at 0, 90, 180 and 270 degrees. Taking the absolute value makes odd counts
        // work too and hides the jump of atan2 at the bottom. The power of 24 makes the rays thin:
        // 10 degrees off a peak leaves about 0.23.
        float longRay = std::pow(std::fabs(std::cos(ang * rays / 2.f)), 24.f) * (1 - t);
        // The sine peaks halfway between the long rays, at 45 degrees for 4 rays. These rays end
        // at t = 1 / 1.6 = 0.625.
        float shortRay = std::pow(std::fabs(std::sin(ang * rays / 2.f)), 24.f) * std::max(0.f, 1 - t * 1.6f) * 0.8f;
        float glow = 0.55f * std::pow(1 - t, 2.2f);
        float core = std::max(0.f, 1 - t / 0.16f);
        // The four parts are added and can pass 1 near the centre, so the sum is capped. It
        // replaces the alpha of the requested colour, unlike in paintGlow(), which multiplies by
        // it.
        float a = std::min(1.f, glow + longRay + shortRay + core);
        float white = std::min(1.f, core + (longRay + shortRay) * (1 - t));
        return c.mix(kWhite, white).withAlpha(a);
    });
    return img;
}

Image paintEllipse(const Params& p) {
    int w = p.width(120), h = p.height(40);
    Image img(w, h);
    float soft = p.num("softness", std::min(w, h) * 0.4f);
    // The half axes shrink by half the softness to leave room for the fade inside the picture. A
    // 120 by 40 picture has a default softness of 16 and so half axes of 52 and 12.
    Shape e = ellipse(w / 2.f, h / 2.f, w / 2.f - soft / 2, h / 2.f - soft / 2);
    img.fill(softCover(e, soft), solid(p.colour("color", RGBA{0, 0, 0.1f, 0.45f})));
    return img;
}

Image paintText(const Params& p) {
    TextStyle st;
    st.font = p.str("font", "DejaVuSans-Bold.ttf");
    st.size = p.integer("fontSize", 40);
    st.fillTop = p.colourAt("color", kWhite);
    // Falls back to the upper colour, so text with one colour given is flat and a second colour
    // turns it into a gradient.
    st.fillBottom = p.colourAt("color2", st.fillTop);
    st.outline = p.colour("outline", kInk);
    st.outlineWidth = p.num("outlineWidth", 0);
    // Transparent by default: there is no visible shadow until a colour is given, whatever the
    // offsets and blur.
    st.shadow = p.colour("shadow", {0, 0, 0, 0});
    st.shadowDx = p.num("shadowDx", 0);
    st.shadowDy = p.num("shadowDy", 3);
    st.shadowBlur = p.num("shadowBlur", 2);
    st.tracking = p.integer("tracking", 0);
    Image img = p.fonts().renderLine(st, formatName(p.str("text", "?"), p.index()), p.integer("pad", 2), p.width(0), p.height(0));
    // An empty picture is how renderLine() shows failure here. paint() tests for it as well, but
    // this message adds the reason held by the fonts object.
    if (img.empty()) p.error("text could not be drawn: " + p.fonts().error());
    return img;
}

Image paintPanel(const Params& p) {
    int w = p.width(200), h = p.height(120);
    Image img(w, h);
    // The shadow's height is taken out of the picture: with the default 120 and 6, the body is
    // centred at y = 57 and ends at 113, and the rest below is left to the shadow. A shadow of 0
    // gives the body that space.
    float sh = p.num("shadow", 6);
    float r = p.num("radius", 24);
    float cx = w / 2.f, cy = (h - sh) / 2.f;
    Shape body = roundRect(cx, cy, w / 2.f - 1, (h - sh) / 2.f - 1, r);
    if (sh > 0) img.fill(softCover(moved(body, 0, sh * 0.8f), sh), solid(RGBA{0.02f, 0.04f, 0.12f, 0.35f}));
    RGBA top = p.colour("color", RGBA::hex(0xfdf8ef)), bottom = p.colour("color2", top.darker(0.06f));
    img.fill(cover(body), linear(0, 0, top, 0, float(h - sh), bottom));
    float bw = p.num("borderWidth", 4);
    if (bw > 0) img.fill(rim(body, bw), solid(p.colour("border", top.darker(0.3f))));
    if (p.flag("inner", true)) {
        // Steps inside the border by 2 pixels more, then uses the difference from a lowered copy
        // to get a light line under the top border. With a border width of 0 it still sits 2
        // pixels in.
        Shape inner = grow(body, -bw - 2);
        img.fill(cover(subtract(inner, moved(inner, 0, 2.5f))), solid(kWhite), 0.5f);
    }
    if (p.has("header")) {
        float hh = p.num("headerHeight", 60);
        // headerHeight counts from the top of the picture and not from the border. With the
        // defaults the band shows from 5 to 60. It is clipped to the area within the border, and
        // drawn after the light line, which it covers.
        Shape head = intersect(grow(body, -bw), roundRect(cx, hh / 2.f, w / 2.f, hh / 2.f, 0));
        img.fill(cover(head), solid(p.colour("header", RGBA::hex(0x3d8bfd))));
    }
    return img;
}

Image paintButton(const Params& p) {
    int w = p.width(220), h = p.height(90);
    Image img(w, h);
    // The button is two copies of one shape, the lower one dark. At the default height of 90 the
    // lip is 8.1: the base spans about 9.1 to 87 and the face about 1 to 78.9, so the strip left
    // visible below is the lip's height.
    float lip = p.num("lip", h * 0.09f);
    float r = p.num("radius", (h - lip) * 0.42f);
    float cx = w / 2.f;
    RGBA c = p.colourAt("color", RGBA::hex(0x35c27a));
    Shape base = roundRect(cx, (h + lip) / 2.f - 1, w / 2.f - 2, (h - lip) / 2.f - 2, r);
    Shape face = moved(base, 0, -lip);
    // The first of three stacked fills: shadow, then base, then face. The face must come last, as
    // it covers the base except for the lip.
    img.fill(softCover(moved(base, 0, 2), 4), solid(RGBA{0.02f, 0.04f, 0.12f, 0.35f}));
    img.fill(cover(base), solid(c.darker(0.32f)));
    img.fill(cover(face), linear(0, 2, c.lighter(0.16f), 0, h - lip, c.darker(0.05f)));
    img.fill(rim(face, 2.2f), solid(c.lighter(0.35f)), 0.7f);
    Shape gloss = roundRect(cx, 2 + (h - lip) * 0.28f, w / 2.f - r * 0.55f - 4, (h - lip) * 0.14f, (h - lip) * 0.12f);
    img.fill(cover(gloss), linear(0, 2, kWhite.withAlpha(0.4f), 0, 2 + (h - lip) * 0.45f, kWhite.withAlpha(0.05f)));
    // The middle of the face area, not of the picture, so that glyph and label don't sink towards
    // the lip.
    float mid = (h - lip) / 2.f;
    if (p.has("glyph")) {
        float gs = p.num("glyphScale", 0.6f) * (h - lip);
        // With a label as well, the two move apart: on a 220 pixel button the glyph goes to 48.4
        // and the label's centre to 127.6. Alone, either is centred.
        float gx = p.has("text") ? cx - w * 0.28f : cx;
        Image layer(w, h);
        withShadow(layer, 2, 2, 0.35f, [&](Image& l) {
            drawGlyph(l, p.str("glyph"), gx, mid, gs, p.colour("glyphColor", kWhite), p.colour("accent", RGBA::hex(0xffc83d)));
        });
        img.draw(layer, 0, 0);
    }
    if (p.has("text")) {
        TextStyle st;
        st.font = p.str("font", "DejaVuSans-Bold.ttf");
        // The default follows the face and not the whole button: a height of 90 gives 81.9 * 0.45,
        // cut down to 36.
        st.size = p.integer("fontSize", int((h - lip) * 0.45f));
        st.fillTop = p.colour("textColor", kWhite);
        st.fillBottom = st.fillTop.darker(0.05f);
        st.outline = c.darker(0.5f);
        st.outlineWidth = p.num("outlineWidth", 2.5f);
        // Rendered with no padding, then centred by the size that comes back, so labels of
        // different lengths need no settings of their own.
        Image t = p.fonts().renderLine(st, p.str("text"), 0);
        float tx = p.has("glyph") ? cx + w * 0.08f : cx;
        img.draw(t, int(std::lround(tx - t.width() / 2.f)), int(std::lround(mid - t.height() / 2.f)));
    }
    return img;
}

Image paintRing(const Params& p) {
    int w = p.width(96), h = p.height(96);
    Image img(w, h);
    float cx = w / 2.f, cy = h / 2.f, th = p.num("thickness", 10);
    // Half the thickness and one more pixel are kept back, so that the outer edge fits. At 96
    // pixels and a thickness of 10 the centre line is at 42 and the stroke covers 37 to 47.
    float r = std::min(w, h) / 2.f - th / 2 - 1;
    RGBA c = p.colour("color", RGBA::hex(0x35c27a));
    // 0 and 360 degrees are the same direction, so the sweep stops just short of the full turn to
    // keep the two ends distinct.
    Shape ring = arc(cx, cy, r, th / 2, 0, 359.99f);
    img.fill(cover(ring), linear(0, 0, c.lighter(0.2f), 0, float(h), c.darker(0.1f)));
    return img;
}

// A full-screen backdrop: soft vertical gradient with a few faint rounded tiles.
Image paintBackdrop(const Params& p) {
    int w = p.width(720), h = p.height(1280);
    Image img(w, h);
    RGBA top = p.colour("color", RGBA::hex(0x2b3f78)), bottom = p.colour("color2", RGBA::hex(0x18224a));
    img.fill([](float, float) { return 1.f; }, linear(0, 0, top, 0, float(h), bottom));
    Rng rng(p.where());
    int tiles = p.integer("tiles", 26);
    RGBA tile = p.colour("tileColor", RGBA{1, 1, 1, 0.05f});
    for (int i = 0; i < tiles; ++i) {
        // One declaration per value in a fixed order, so the random draws can't change places. One
        // more draw follows for the tile's strength; an added draw would move all later tiles.
        float s = rng.range(24, 70), x = rng.range(0, float(w)), y = rng.range(0, float(h)), a = rng.range(-25, 25);
        // The reach of the box around the centre is the tile's full side plus 2, while a square
        // turned by any angle reaches at most 0.71 of its side. For a side of 70 that is 72
        // against 49.5, so no corner is cut off. The box saves testing a whole screen of pixels
        // per tile.
        int r = int(s) + 2;
        img.fillBox(int(x) - r, int(y) - r, int(x) + r, int(y) + r, cover(rotated(roundRect(x, y, s / 2, s / 2, s * 0.22f), x, y, a)),
                    solid(tile.withAlpha(tile.a * rng.range(0.5f, 1.2f))));
    }
    // Drawn over the tiles too: a faint white light at 35 percent of the height that turns into a
    // slight darkening towards the edges.
    img.fill([](float, float) { return 1.f; }, radial(w / 2.f, h * 0.35f, h * 0.7f, RGBA{1, 1, 1, 0.06f}, RGBA{0, 0, 0, 0.1f}));
    return img;
}

// The board's recessed grid: 9 by 9 slots of `cell` points every `pitch` points, boxes tinted in turn.
Image paintBoard(const Params& p) {
    int n = p.integer("cells", 9), pitch = p.integer("pitch", 71), cell = p.integer("cell", 65);
    int border = p.integer("border", 14);
    // The default width is the grid plus the border on both sides: 71 * 8 + 65 + 28 = 661. The
    // last cell has no gap after it, hence n - 1 pitches. The height follows the width unless it
    // is given.
    int w = p.width(pitch * (n - 1) + cell + 2 * border), h = p.height(w);
    Image img(w, h);
    Shape frame = roundRect(w / 2.f, h / 2.f, w / 2.f - 1, h / 2.f - 1, p.num("radius", 26));
    RGBA c = p.colour("color", RGBA::hex(0x22335f));
    img.fill(cover(frame), linear(0, 0, c.lighter(0.06f), 0, float(h), c.darker(0.08f)));
    img.fill(rim(frame, 3), solid(c.lighter(0.25f)), 0.8f);
    RGBA slot = p.colour("slot", RGBA::hex(0x17254a)), slot2 = p.colour("slot2", RGBA::hex(0x1c2c56));
    // Centres the grid in the actual picture. With default sizes this equals the border of 14;
    // with a width or height of its own the grid stays in the middle and the margin changes.
    float ox = (w - (pitch * (n - 1) + cell)) / 2.f, oy = (h - (pitch * (n - 1) + cell)) / 2.f;
    for (int r = 0; r < n; ++r)
        for (int col = 0; col < n; ++col) {
            // Integer division gives the box a cell belongs to, and the parity of the sum
            // alternates the tint like a chessboard of 3 by 3 boxes. Row 4, column 1 gives 1 + 0,
            // the second tint; row 4, column 4 gives 1 + 1, the first.
            bool odd = ((r / 3) + (col / 3)) % 2 == 1;
            float x = ox + col * pitch + cell / 2.f, y = oy + r * pitch + cell / 2.f;
            Shape s = roundRect(x, y, cell / 2.f - 1, cell / 2.f - 1, cell * 0.18f);
            // Limits the three fills to the cell's surroundings, as 81 slots over the full picture
            // would be slow. The first cell has x = 46.5: the slot covers 15 to 78 and the box 12
            // up to, but not including, 81. The upper bound has 3 rather than 2 because it is
            // exclusive.
            int x0 = int(x) - cell / 2 - 2, y0 = int(y) - cell / 2 - 2, x1 = int(x) + cell / 2 + 3, y1 = int(y) + cell / 2 + 3;
            img.fillBox(x0, y0, x1, y1, cover(s), solid(odd ? slot2 : slot));
            // Dark at the top and light at the bottom, the reverse of softShape(): that is what
            // makes the slot look sunk rather than raised.
            img.fillBox(x0, y0, x1, y1, cover(subtract(s, moved(s, 0, 3))), solid(RGBA{0, 0, 0, 0.35f}));
            img.fillBox(x0, y0, x1, y1, cover(subtract(s, moved(s, 0, -2))), solid(RGBA{1, 1, 1, 0.06f}));
        }
    return img;
}

// One frame of a breaking lock: pieces fly out from the square and fade, the sequence's progress
// giving the time.
Image paintShards(const Params& p) {
    int w = p.width(96), h = p.height(96);
    Image img(w, h);
    float t = p.progress();
    std::string mat = p.str("material", "wood");
    RGBA c = p.colour("color", RGBA::hex(0xc98a4b));
    // The seed must not depend on the frame. Each frame starts the same random sequence anew, so
    // piece i keeps its direction, speed, spin and size, and the frames join into one motion.
    Rng rng("shards:" + p.str("seed", mat));
    int n = p.integer("pieces", 8);
    float cx = w / 2.f, cy = h / 2.f, unit = std::min(w, h);
    for (int i = 0; i < n; ++i) {
        // Equal steps around the circle with a shift of up to 0.3 of a step: with 8 pieces that is
        // 45 degrees, plus or minus 13.5. So the pieces look random but leave no large gap.
        float ang = (i + rng.range(-0.3f, 0.3f)) * 2 * kPi / n;
        float speed = rng.range(0.25f, 0.42f) * unit;
        float spin = rng.range(-240, 240);
        float size = rng.range(0.09f, 0.16f) * unit;
        float x = cx + std::sin(ang) * (unit * 0.12f + speed * t);
        // The outward path starts 0.12 of the unit from the centre, and the last term adds a fall
        // that grows with the square of the time. At 96 pixels it is 7.2 at t = 0.5 and 28.8 at t
        // = 1.
        float y = cy - std::cos(ang) * (unit * 0.12f + speed * t) + 0.3f * unit * t * t;
        // 57.3 turns radians into degrees, the unit rotated() takes, so a piece starts out turned
        // along with its direction of flight.
        float rot = spin * t + ang * 57.3f;
        // Slow at first, then faster: 0.79 at t = 0.5 and 0.15 at t = 1.
        float alpha = std::clamp(1.f - t * t * 0.85f, 0.f, 1.f); // the last frame still shows a trace
        Shape s;
        if (mat == "leaf")
            s = rotated(intersect(circle(x - size * 0.5f, y, size), circle(x + size * 0.5f, y, size)), x, y, rot);
        else if (mat == "snow")
            s = circle(x, y, size * 0.6f * (1 - 0.4f * t));
        else if (mat == "ice")
            s = rotated(polygon({{x - size, y + size * 0.6f}, {x + size * 0.2f, y - size}, {x + size, y + size * 0.4f}}), x, y, rot);
        else
            s = rotated(roundRect(x, y, size, size * 0.38f, 1.5f), x, y, rot);
        // Three tints in turn, with 0, 12 and 24 percent of white, so that neighbouring pieces can
        // be told apart.
        RGBA pc = c.mix(kWhite, (i % 3) * 0.12f);
        img.fill(cover(grow(s, 1.2f)), solid(pc.darker(0.45f)), alpha);
        shadedFill(img, s, pc, y - size, y + size, 0.2f, 0.1f, alpha);
    }
    // A puff at the start of the break.
    if (t < 0.5f) {
        // Falls from 1 to 0 over the first half, so the puff has faded out by the time the
        // condition drops it. At t = 0.25 its alpha is 0.25 and its radius 0.23 of the unit.
        float k = 1 - t * 2;
        img.fill(softCover(circle(cx, cy, unit * (0.18f + 0.2f * t)), unit * 0.15f), solid(kWhite.withAlpha(0.5f * k)));
    }
    return img;
}

// A small particle texture: soft dot, star or glyph.
Image paintParticle(const Params& p) {
    int w = p.width(32), h = p.height(32);
    Image img(w, h);
    std::string shape = p.str("shape", "dot");
    float cx = w / 2.f, cy = h / 2.f, unit = std::min(w, h);
    RGBA c = p.colour("color", kWhite);
    if (shape == "star") {
        img.fill(softCover(star(cx, cy, unit * 0.46f, unit * 0.2f, 5, 0), 1.5f), radial(cx, cy, unit * 0.46f, kWhite, c));
    } else if (shape == "spark") {
        img.fill(softCover(star(cx, cy, unit * 0.5f, unit * 0.08f, 4, 0), unit * 0.06f), radial(cx, cy, unit * 0.5f, kWhite, c.withAlpha(0.3f)));
    } else if (shape == "glyph") {
        drawGlyph(img, p.str("glyph", "note"), cx, cy, unit * 0.9f, c, p.colour("accent", c));
    } else {
        // Also the result for an unrecognised shape name, without an error. The fade replaces the
        // alpha of the requested colour, and the test for t >= 1 keeps the fractional power away
        // from negative numbers.
        img.fill([](float, float) { return 1.f; }, [&](float x, float y) {
            float t = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (unit / 2);
            return c.withAlpha(t >= 1 ? 0.f : std::pow(1 - t, 1.6f));
        });
    }
    return img;
}

// A picture frame: a rounded border around a transparent window (page pictures show through it).
Image paintFrame(const Params& p) {
    int w = p.width(440), h = p.height(440);
    Image img(w, h);
    float cx = w / 2.f, cy = h / 2.f;
    float bw = p.num("borderWidth", 20), r = p.num("radius", 30);
    Shape outer = roundRect(cx, cy, w / 2.f - 1, h / 2.f - 1, r);
    // The window's corners are tighter than the outer ones so that the border looks even around
    // the bend: 30 - 20 * 0.6 = 18 by default. The lower limit of 2 covers thick borders with a
    // small radius.
    Shape inner = roundRect(cx, cy, w / 2.f - 1 - bw, h / 2.f - 1 - bw, std::max(2.f, r - bw * 0.6f));
    Shape band = subtract(outer, inner);
    RGBA c = p.colour("color", RGBA::hex(0xf2c98f));
    img.fill(cover(band), linear(0, 0, c.lighter(0.2f), 0, float(h), c.darker(0.15f)));
    img.fill(rim(outer, 2.5f), solid(c.darker(0.45f)), 0.8f);
    img.fill(rim(grow(inner, 3), 3), solid(c.darker(0.35f)), 0.7f);
    // A light line of about 3 pixels along the top, made from a shape drawn in by 3 so that it
    // runs below the dark outer edge instead of over it.
    img.fill(cover(subtract(grow(outer, -3), moved(grow(outer, -3), 0, 3))), solid(kWhite), 0.45f);
    return img;
}

// A theme picture: rounded card with a gradient, soft rays, sprinkled small glyphs and a big central one.
Image paintPoster(const Params& p) {
    int w = p.width(400), h = p.height(400);
    Image img(w, h);
    float cx = w / 2.f, cy = h / 2.f, unit = std::min(w, h);
    float r = p.num("radius", unit * 0.08f);
    Shape card = roundRect(cx, cy, w / 2.f - 1, h / 2.f - 1, r);
    RGBA top = p.colourAt("color", RGBA::hex(0x4fa3f7)), bottom = p.colourAt("color2", top.darker(0.3f));
    img.fill(cover(card), linear(0, 0, top, 0, float(h), bottom));
    int rays = p.integer("rays", 12);
    if (rays > 0) {
        // The rays start from the same height as the big glyph, which dy moves by the same amount
        // further down.
        float ry = cy + p.num("dy", 0) * unit;
        img.fill(times(cover(card), [=](float x, float y) {
                     // The angle is counted in ray widths: with 12 rays one unit is 30 degrees, of
                     // which the first half is lit at 0.08 and the other half is not. The count is
                     // a whole number, so the pattern meets itself where atan2 jumps from one end
                     // to the other.
                     float a = std::atan2(x - cx, -(y - ry)) / (2 * kPi) * rays;
                     float f = a - std::floor(a);
                     return f < 0.5f ? 0.08f : 0.f;
                 }),
                 solid(kWhite));
    }
    Rng rng(p.where());
    std::string sprinkle = p.str("sprinkle", "star");
    int count = p.integer("sprinkles", 10);
    // The small glyphs are collected at full strength on one layer and faded together, so that
    // places where two of them overlap don't come out brighter.
    Image dots(w, h);
    for (int i = 0; i < count; ++i) {
        float sx = rng.range(0.06f, 0.94f) * w, sy = rng.range(0.06f, 0.94f) * h, ss = rng.range(0.06f, 0.12f) * unit;
        drawGlyph(dots, sprinkle, sx, sy, ss, kWhite, kWhite);
    }
    img.draw(dots, 0, 0, 0.3f);
    if (p.has("glyph")) {
        Image layer(w, h);
        float gs = p.num("glyphScale", 0.55f) * unit;
        // Shadow sizes are shares of the unit: at 400 pixels the shadow drops 8 pixels with a blur
        // of 12.
        withShadow(layer, unit * 0.02f, unit * 0.03f, 0.35f, [&](Image& l) {
            drawGlyph(l, p.str("glyph"), cx, cy + p.num("dy", 0) * unit, gs, p.colourAt("glyphColor", kWhite),
                      p.colourAt("accent", RGBA::hex(0xffc83d)));
        });
        img.draw(layer, 0, 0);
    }
    if (p.has("text")) {
        TextStyle st;
        st.font = p.str("font", "DejaVuSans-Bold.ttf");
        st.size = p.integer("fontSize", int(unit * 0.12f));
        st.fillTop = p.colour("textColor", kWhite);
        st.fillBottom = p.colour("textColor2", RGBA::hex(0xffe27a));
        st.outline = kInk;
        st.outlineWidth = p.num("outlineWidth", 3);
        Image t = p.fonts().renderLine(st, formatName(p.str("text"), p.index()), 0);
        // textY places the middle of the line and not its top: 0.86 of a height of 400 puts the
        // centre at y = 344.
        float ty = p.num("textY", 0.86f) * h;
        img.draw(t, int(std::lround(cx - t.width() / 2.f)), int(std::lround(ty - t.height() / 2.f)));
    }
    img.fill(rim(card, p.num("borderWidth", 4)), solid(p.colour("border", kWhite)), 0.85f);
    // Must stay last. Sprinkles, the big glyph and the text aren't limited to the card when they
    // are drawn, and this cuts off whatever crosses its rounded corners.
    img.mask(cover(card));
    return img;
}

// The one list of picture kinds: paint() and painterKinds() both read it, so a new painter needs
// an entry here and nothing more to be found. It is built on the first call and constant from then
// on.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> m = {
        {"rect", paintRect},         {"block", paintBlock},       {"lock", paintLock},
        {"icon", paintIcon},         {"glow", paintGlow},         {"sparkle", paintSparkle},
        {"ellipse", paintEllipse},   {"text", paintText},         {"panel", paintPanel},
        {"button", paintButton},     {"ring", paintRing},         {"backdrop", paintBackdrop},
        {"board", paintBoard},       {"shards", paintShards},     {"particle", paintParticle},
        {"poster", paintPoster},     {"frame", paintFrame},
    };
    return m;
}

} // namespace

// The size s is the side of the glyph's box in pixels, centred on (cx, cy). An unknown name
// returns false and leaves img as it was, so a caller that wants an error must test the result, as
// paintIcon() does.
bool drawGlyph(Image& img, const std::string& glyph, float cx, float cy, float s, RGBA main, RGBA accent) {
    auto& g = glyphs();
    auto it = g.find(glyph);
    if (it == g.end()) return false;
    // Draw on a canvas just big enough for the glyph (its outline reaches a little past the box), so
    // that a small glyph on a big picture costs only its own pixels.
    int half = int(std::ceil(s * 0.62f)) + 3;
    // Whole pixels are split off for the position and the fraction stays in the local coordinates,
    // so a glyph keeps its exact place. With s = 40, half is 25 + 3 = 28; a cx of 32.5 gives ox =
    // 4 and a local centre of 28.5. A glyph drawn further out than half is cut off at the local
    // canvas.
    int ox = int(std::floor(cx)) - half, oy = int(std::floor(cy)) - half;
    Image local(2 * half, 2 * half);
    it->second(local, cx - ox, cy - oy, s / 100.f, main, accent);
    img.draw(local, ox, oy);
    return true;
}

// Entry point for one picture. An unknown kind is reported and gives an empty image, so callers
// have to expect one without pixels.
Image paint(const std::string& kind, const Params& p) {
    auto it = painters().find(kind);
    if (it == painters().end()) {
        p.error("unknown kind " + kind);
        return {};
    }
    Image img = it->second(p);
    // Tests the size alone: a width or height of 0 is reported, while a picture that is fully
    // transparent passes.
    if (img.empty()) p.error("kind " + kind + " drew nothing (check its size)");
    return img;
}

std::vector<std::string> painterKinds() {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out in alphabetical order.
    for (auto& [k, v] : painters()) out.push_back(k);
    return out;
}

} // namespace assetgen
