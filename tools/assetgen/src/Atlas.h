// Packing of frames into one texture and the sprite-sheet plist that describes them.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

struct AtlasFrame {
    std::string name;
    Image image;
    int x = 0, y = 0; // placed position in the texture
};

struct PackedAtlas {
    Image texture;
    std::vector<AtlasFrame> frames; // in name order
};

// Packs the frames (shelves, tallest first) into the smallest power-of-two texture that holds them,
// `padding` pixels apart, with each frame's edge pixels repeated one pixel outwards so that filtering
// at the frame's border never reads a neighbour. False when they do not fit in maxSize by maxSize.
bool packAtlas(std::vector<AtlasFrame> frames, int padding, int maxSize, PackedAtlas& out);

// The XML plist of the common sprite-sheet form (format 2).
std::string atlasPlist(const PackedAtlas& atlas, const std::string& textureFileName);

std::string xmlEscape(const std::string& s);

} // namespace assetgen
