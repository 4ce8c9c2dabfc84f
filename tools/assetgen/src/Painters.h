// The kinds of picture the asset description can ask for: blocks, locks, icons, panels, buttons, lights.
#pragma once

#include <string>
#include <vector>

#include "Image.h"
#include "Params.h"

namespace assetgen {

// Draws one picture of the given kind; an unknown kind or a bad parameter is reported through p.error
// and answers an empty picture.
Image paint(const std::string& kind, const Params& p);
std::vector<std::string> painterKinds();

// One of the built-in icon glyphs, drawn centred at (cx, cy) in a box of size s.
bool drawGlyph(Image& img, const std::string& glyph, float cx, float cy, float s, RGBA main, RGBA accent);

} // namespace assetgen
