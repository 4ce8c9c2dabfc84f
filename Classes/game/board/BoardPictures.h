// The one place where the board's squares, pieces and effects make and change their pictures: frames of
// the loaded atlases, the highlight shader, layout files and their timelines. Everything else in the board
// code deals in nodes and frame names only.
//
// Pictures are sprites of the sprite-frame cache; layouts and their timelines come from the engine's
// layout loader (the game's layout cache takes its place here once it exists). A layout that is not
// packaged stands in as an empty node and its once-played timeline lasts a nominal half second.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
}

namespace BoardPictures {

/// A picture of the frame, anchored at its centre (65 by 65 points until frames carry their own size).
eng::Node* create(const std::string& frame);
/// Shows the frame; false (the previous frame kept) when no atlas has it.
bool setFrame(eng::Node* picture, const std::string& frame);
/// The frame the picture shows, "" for none.
std::string frameOf(const eng::Node* picture);
bool frameExists(const std::string& frame);
/// The highlight shader program on, or the normal one.
void setHighlight(eng::Node* picture, bool on);
bool isHighlighted(const eng::Node* picture);

/// Loads an atlas into the sprite-frame cache unless it is there already; false when it cannot be read.
bool loadAtlas(const std::string& plist);

/// The node tree of a layout file, or null when it cannot be loaded.
eng::Node* createLayout(const std::string& file);
/// Plays a layout's timeline on a node from frame 0, once or looped; `onLastFrame` runs at the end of a
/// once-played timeline.
void playTimeline(eng::Node* node, const std::string& file, bool loop, const std::function<void()>& onLastFrame = nullptr);

} // namespace BoardPictures
