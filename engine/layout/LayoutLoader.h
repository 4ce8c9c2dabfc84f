// Builds node trees and timelines from layout files (our JSON layout format, see FORMAT.md).
#pragma once

#include <string>

#include "engine/base/Data.h"

namespace eng {

class ActionTimeline;
class Node;

/// Every function answers null, after one log line, for a file that is missing or damaged in any way;
/// nothing is built from a file until all of it has been read and checked.
class LayoutLoader {
public:
    /// The tree of a layout file found through the search paths.
    static Node* createNode(const std::string& filename);
    /// The tree of a layout held in memory; `nameForLog` names it in log lines and lets nested files
    /// see that they include it.
    static Node* createNode(const Data& data, const std::string& nameForLog = std::string());
    /// The tree sized to the visible area, with the layout pass run.
    static Node* createNodeWithVisibleSize(const std::string& filename);

    /// The timeline of a layout file, not yet running; a file without one gives an empty timeline.
    static ActionTimeline* createTimeline(const std::string& filename);
    static ActionTimeline* createTimeline(const Data& data, const std::string& nameForLog = std::string());
};

/// The name the layout editor's runtime goes by.
using CSLoader = LayoutLoader;

} // namespace eng
