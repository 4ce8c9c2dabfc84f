// The one place where the board's squares, pieces and effects make and change their pictures: frames of
// the loaded atlases, the highlight shader, layout files and their timelines. Everything else in the board
// code deals in nodes and frame names only.
//
// Pictures are sprites of the sprite-frame cache, atlases are loaded through the resource manager, the
// highlight is the custom highlight shader, and layouts and their timelines come through the layout
// cache. A layout file that is missing or damaged is logged and stands in as an empty node whose
// once-played timeline lasts a nominal half second, so that an effect still ends and calls back.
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

/// The node tree of a layout file; an empty node named after the file (logged) when it cannot be loaded.
eng::Node* createLayout(const std::string& file);
/// Shows the text on a text node of a layout (character-map, bitmap-font or plain text, or a label);
/// false when the node shows no text.
bool setText(eng::Node* node, const std::string& text);
/// Plays a layout's timeline on a node from frame 0, once or looped; `onLastFrame` runs at the end of a
/// once-played timeline.
void playTimeline(eng::Node* node, const std::string& file, bool loop, const std::function<void()>& onLastFrame = nullptr);

} // namespace BoardPictures
