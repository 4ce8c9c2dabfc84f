// Keeps the bytes of every layout file read, and builds nodes and timelines from them.
#include "framework/helper/CSBManager.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"

// Builds node trees and timelines from layout bytes that are kept in memory after the first
// successful read. Each builder asks getData for the bytes, which falls back to loadData on a
// miss, and hands them to the layout loader. The run methods attach a fresh timeline through
// runTimeline and only then choose its frames. The add methods chain createNode, naming, placing
// and, for the animated ones, a run method. The cache ties the calls together, so the same file
// name has to be used throughout to share one entry.
CSBManager* CSBManager::getInstance() {
    static CSBManager* instance = new CSBManager();
    return instance;
}

// The reference points into the map. Later inserts leave it valid, because std::map does not move
// its elements, but clearing the cache ends it.
const eng::Data& CSBManager::getData(const std::string& file) {
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    // Static, so the reference handed out on failure outlives the call.
    static const eng::Data kEmpty;
    if (!loadData(file)) return kEmpty;
    return cache.find(file)->second;
}

bool CSBManager::loadData(const std::string& file) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    // An unresolved name skips the read and yields null data, so both kinds of failure meet in the
    // one check below.
    eng::Data data = path.empty() ? eng::Data() : files->getDataFromFile(path);
    if (data.isNull()) {
        eng::log("CSBManager::getData - failed read file: %s", file.c_str());
        return false;
    }
    // Reached only after a successful read, so a failed reload keeps the earlier bytes. The key is
    // the name as passed, not the resolved path.
    cache[file] = std::move(data);
    return true;
}

eng::Node* CSBManager::createNode(const std::string& file) {
    const eng::Data& data = getData(file);
    if (data.isNull()) return nullptr;
    eng::Node* node = eng::LayoutLoader::createNode(data, file);
    if (node) {
        node->setCascadeOpacityEnabled(true);
        node->setCascadeColorEnabled(true);
    }
    return node;
}

eng::Node* CSBManager::createNodeWithWindow(const std::string& file) {
    const eng::Data& data = getData(file);
    if (data.isNull()) return nullptr;
    eng::Node* node = eng::LayoutLoader::createNode(data, file);
    if (!node) return nullptr;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // The size has to be set before doLayout, which arranges the tree for it. With a visible area
    // of 720 by 1280 the node then ends up at (360, 640).
    node->setContentSize(visible);
    eng::ui::Helper::doLayout(node);
    node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    node->setPosition(eng::Vec2(visible.width / 2, visible.height / 2));
    return node;
}

eng::ActionTimeline* CSBManager::createTimeline(const std::string& file) {
    const eng::Data& data = getData(file);
    if (data.isNull()) return nullptr;
    return eng::LayoutLoader::createTimeline(data, file);
}

// Shared first half of all run methods: null means nothing was started, and the callers then
// return without touching frames or callbacks.
eng::ActionTimeline* CSBManager::runTimeline(eng::Node* node, const std::string& file) {
    if (!node) return nullptr;
    eng::ActionTimeline* timeline = createTimeline(file);
    if (!timeline) return nullptr;
    node->runAction(timeline);
    return timeline;
}

void CSBManager::runLoopActionByCsb(eng::Node* node, const std::string& file) {
    if (eng::ActionTimeline* timeline = runTimeline(node, file)) timeline->gotoFrameAndPlay(0, true);
}

void CSBManager::runLoopActionByCsb(eng::Node* node, const std::string& file, const std::string& animation) {
    eng::ActionTimeline* timeline = runTimeline(node, file);
    if (!timeline) return;
    // An empty name selects the whole timeline instead of a named stretch.
    if (animation.empty()) {
        timeline->gotoFrameAndPlay(0, true);
    } else {
        timeline->play(animation, true);
    }
}

void CSBManager::runLoopActionByCsb(eng::Node* node, const std::string& file, int start, int end) {
    if (eng::ActionTimeline* timeline = runTimeline(node, file)) timeline->gotoFrameAndPlay(start, end, start, true);
}

void CSBManager::runOnceActionByCsb(eng::Node* node, const std::string& file, const Callback& callback) {
    // The explicit empty string picks the named-animation overload and sends it down its frame 0
    // branch.
    runOnceActionByCsb(node, file, std::string(), callback);
}

void CSBManager::runOnceActionByCsb(eng::Node* node, const std::string& file, const std::string& animation,
                                    const Callback& callback) {
    eng::ActionTimeline* timeline = runTimeline(node, file);
    if (!timeline) return;
    // Set before playback starts, so the last frame cannot pass without it. An empty callback is
    // not handed on.
    if (callback) timeline->setLastFrameCallFunc(callback);
    if (animation.empty()) {
        timeline->gotoFrameAndPlay(0, false);
    } else {
        timeline->play(animation, false);
    }
}

void CSBManager::runOnceActionByCsb(eng::Node* node, const std::string& file, int start, int end,
                                    const Callback& callback) {
    eng::ActionTimeline* timeline = runTimeline(node, file);
    if (!timeline) return;
    if (callback) timeline->setLastFrameCallFunc(callback);
    // Equal frames stand for "no range": 0 and 0 play the whole timeline, while 10 and 40 play
    // just that stretch.
    if (start == end) {
        timeline->gotoFrameAndPlay(0, false);
    } else {
        timeline->gotoFrameAndPlay(start, end, false);
    }
}

eng::Node* CSBManager::addCSBNode(const std::string& file, eng::Node* parent, eng::Vec2 position, int z) {
    if (!parent) return nullptr;
    eng::Node* node = createNode(file);
    if (!node) return nullptr;
    // The file name doubles as the node's name, so adding one file twice to a parent gives two
    // children with the same name.
    node->setName(file);
    node->setPosition(position);
    parent->addChild(node, z);
    return node;
}

eng::Node* CSBManager::addOnceAnim(const std::string& file, eng::Node* parent, eng::Vec2 position, int z,
                                   const Callback& callback) {
    eng::Node* node = addCSBNode(file, parent, position, z);
    if (!node) return nullptr;
    // The lambda runs after this method has returned, so it holds copies of the pointer and the
    // callback. The callback comes first and may still use the node; removal comes last because it
    // can destroy the node.
    runOnceActionByCsb(node, file, [node, callback] {
        if (callback) callback();
        node->removeFromParent();
    });
    return node;
}

eng::Node* CSBManager::addOnceAnimDelay(const std::string& file, eng::Node* parent, eng::Vec2 position, int z,
                                        float delay) {
    eng::Node* node = addCSBNode(file, parent, position, z);
    if (!node) return nullptr;
    // The wait is an action on the node itself, and the file name is copied for use once it ends.
    // The timeline is created only then, which leaves the node in its first state meanwhile.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([node, file] {
        CSBManager::getInstance()->runOnceActionByCsb(node, file, [node] { node->removeFromParent(); });
    }), nullptr));
    return node;
}

eng::Node* CSBManager::addLoopAnim(const std::string& file, eng::Node* parent, eng::Vec2 position, int z) {
    eng::Node* node = addCSBNode(file, parent, position, z);
    if (!node) return nullptr;
    runLoopActionByCsb(node, file);
    return node;
}

void CSBManager::printLog() {
    double bytes = 0;
    // Summed as double so that the division keeps fractions: 1572864 bytes log as 1.5. Nodes and
    // timelines built from the bytes are not counted.
    for (const auto& entry : cache) bytes += static_cast<double>(entry.second.getSize());
    eng::log("CSBManager::printLog CS size = %f MB", bytes / 1024 / 1024);
}
