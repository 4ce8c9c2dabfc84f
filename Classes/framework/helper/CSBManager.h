// Keeps the bytes of every layout file read, and builds nodes and timelines from them.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Data.h"
#include "engine/base/Types.h"

namespace eng {
class ActionTimeline;
class Node;
} // namespace eng

/// Each layout file is read from storage once (by the name exactly as given); node trees and timelines are
/// built anew from the cached bytes on every call. A missing or empty file is logged and not cached, so a
/// later call tries again; the node operations then answer null and the timeline ones do nothing.
class CSBManager {
public:
    using Callback = std::function<void()>;

    static CSBManager* getInstance();

    /// The cached bytes, read and cached on a miss; empty bytes when the file cannot be read.
    const eng::Data& getData(const std::string& file);
    /// Reads the file again, replacing a cached entry; true on success.
    bool loadData(const std::string& file);

    /// The layout's node tree, cascading its opacity and colour; null when there is none.
    eng::Node* createNode(const std::string& file);
    /// The node tree sized to the visible area, laid out and anchored in the middle at its centre.
    eng::Node* createNodeWithWindow(const std::string& file);
    /// The layout's timeline, not yet running; null when the file cannot be read.
    eng::ActionTimeline* createTimeline(const std::string& file);

    /// Runs the file's timeline on the node, looping from frame 0, a named animation (when not empty), or
    /// between two frames starting at `start`.
    void runLoopActionByCsb(eng::Node* node, const std::string& file);
    void runLoopActionByCsb(eng::Node* node, const std::string& file, const std::string& animation);
    void runLoopActionByCsb(eng::Node* node, const std::string& file, int start, int end);
    /// Runs the timeline once from frame 0 (a named animation when not empty; frames start to end unless
    /// they are equal) and calls the callback at its last frame.
    void runOnceActionByCsb(eng::Node* node, const std::string& file, const Callback& callback);
    void runOnceActionByCsb(eng::Node* node, const std::string& file, const std::string& animation,
                            const Callback& callback);
    void runOnceActionByCsb(eng::Node* node, const std::string& file, int start, int end, const Callback& callback);

    /// A node of the file named after it, at the position, added to the parent at z.
    eng::Node* addCSBNode(const std::string& file, eng::Node* parent, eng::Vec2 position, int z);
    /// The same, playing its timeline once; at the last frame the callback runs, then the node removes itself.
    eng::Node* addOnceAnim(const std::string& file, eng::Node* parent, eng::Vec2 position, int z,
                           const Callback& callback);
    /// Added at once in its first state; after the delay its timeline plays once and the node then
    /// removes itself.
    eng::Node* addOnceAnimDelay(const std::string& file, eng::Node* parent, eng::Vec2 position, int z, float delay);
    /// Added with its timeline looping from frame 0.
    eng::Node* addLoopAnim(const std::string& file, eng::Node* parent, eng::Vec2 position, int z);

    /// Logs the total size of the cached bytes in mebibytes.
    void printLog();

    bool isCached(const std::string& file) const { return cache.count(file) != 0; }
    size_t getCachedCount() const { return cache.size(); }
    /// Empties the cache (tests only).
    void resetForTests() { cache.clear(); }

private:
    CSBManager() = default;
    /// The timeline created and running on the node, or null.
    eng::ActionTimeline* runTimeline(eng::Node* node, const std::string& file);

    std::map<std::string, eng::Data> cache;
};
