// Cost of building a screen-sized layout (about 200 nodes) and its timeline from bytes already in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Data.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/visual/SpriteFrame.h"
#include "engine/visual/SpriteFrameCache.h"

namespace {

/// A calendar-like screen: a header, 6 rows of 7 day cells (a touch panel holding a mark picture, a day
/// number and a plain node), a footer of buttons with titles; rules for the layout pass, and a timeline
/// that moves a third of the days.
std::string screenDocument(int& nodes) {
    nodes = 0;
    // Children arrive as finished text, so inner nodes are built and counted before their parent.
    // The extra text must begin with a comma because it is appended straight after customProperty.
    // Names go in unescaped, so a quote in one would break the document.
    auto node = [&](const std::string& kind, const std::string& name, const std::string& extra,
                    const std::string& children) {
        ++nodes;
        std::string s = "{\"kind\": \"" + kind + "\", \"name\": \"" + name + "\", \"position\": [12, 34], "
                        "\"anchor\": [0.5, 0.5], \"size\": [80, 60], \"customProperty\": \"key_" + name + "\"" + extra;
        if (!children.empty()) s += ", \"children\": [" + children + "]";
        return s + "}";
    };
    std::string days;
    std::string tracks;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Names and tags count from 0 but the visible text from 1: row 2, column 3 gives
            // day_17 with tag 17 and label 18.
            std::string n = "day_" + std::to_string(row * 7 + col);
            std::string cell = node("ImageView", "mark", ", \"visible\": false, \"picture\": {\"frame\": \"mark\"}", "") +
                               ", " + node("Text", "label", ", \"text\": \"" + std::to_string(row * 7 + col + 1) +
                                                               "\", \"fontSize\": 28, \"opacity\": 200", "") +
                               ", " + node("Node", "light", ", \"color\": [255, 200, 0]", "");
            // The separator goes before each entry but the first, since JSON allows no trailing
            // comma.
            if (!days.empty()) days += ", ";
            days += node("Layout", n, ", \"tag\": " + std::to_string(row * 7 + col) + ", \"touchEnabled\": true", cell);
            // Days 0, 3, 6 up to 39 get a track, 14 in all. The path repeats the nesting of names
            // below, so renaming root or month means changing it here too.
            if ((row * 7 + col) % 3 == 0) {
                if (!tracks.empty()) tracks += ", ";
                tracks += "{\"node\": \"root/month/" + n + "\", \"property\": \"scale\", \"keys\": "
                          "[{\"frame\": 0, \"value\": 0.5, \"ease\": \"backOut\"}, {\"frame\": 20, \"value\": 1}]}";
            }
        }
    }
    std::string month = node("Layout", "month", ", \"clipping\": true, \"margins\": {\"left\": 10, \"right\": 10, "
                                                "\"stretchWidth\": true}", days);
    std::string header = node("Node", "header", ", \"margins\": {\"top\": 20}",
                              node("Node", "date", "", "") + ", " + node("Node", "status", "", ""));
    std::string buttons;
    for (int i = 0; i < 6; ++i) {
        if (!buttons.empty()) buttons += ", ";
        buttons += node("Button", "btn_" + std::to_string(i),
                        ", \"normal\": {\"frame\": \"mark\"}, \"title\": {\"text\": \"Go\", \"fontSize\": 30}",
                        node("Node", "sign", "", ""));
    }
    std::string footer = node("Node", "footer", ", \"margins\": {\"bottom\": 20}", buttons);
    // The root is the last node counted. The total is 186: 42 days of 4 nodes, the month, 3 for
    // the header, 12 for the buttons, the footer and the root.
    std::string root = node("Node", "root", "", header + ", " + month + ", " + footer);
    // The scale keys, the "get" animation and the "finish" event all end on frame 20, although the
    // timeline lasts 60 frames.
    return "{\"format\": \"tessarin-layout\", \"version\": 1, \"root\": " + root +
           ", \"timeline\": {\"duration\": 60, \"animations\": [{\"name\": \"get\", \"start\": 0, \"end\": 20}], "
           "\"events\": [{\"frame\": 20, \"name\": \"finish\"}], \"tracks\": [" + tracks + "]}}";
}

/// The one picture the screen names, as an atlas frame.
void addMarkFrame() {
    // The static initialiser runs once per process, so repeated runs of the benchmark function
    // reuse the frame already registered.
    static bool done = [] {
        std::vector<uint8_t> rgba(32 * 32 * 4, 200);
        eng::Image* image = eng::Image::create();
        image->initWithRawData(rgba.data(), 32, 32, true);
        eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(image, "bench-mark");
        // The name must match the "mark" that the day pictures and the buttons refer to.
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 32, 32)), "mark");
        eng::AutoreleasePool::getInstance()->clear();
        return true;
    }();
    (void)done;
}

void BM_LayoutBuildFromCachedBytes(benchmark::State& state) {
    addMarkFrame();
    int nodes = 0;
    // The text is made once, before the loop, so composing it is not timed; the same call fills in
    // the node count used for the counters.
    const eng::Data bytes = eng::Data::fromString(screenDocument(nodes));
    for (auto _ : state) {
        eng::Node* root = eng::LayoutLoader::createNode(bytes, "bench.csb");
        benchmark::DoNotOptimize(root);
        // Draining the pool inside the loop keeps autoreleased objects from piling up over the
        // iterations, and its cost is part of the measured time. The root must not be used after
        // this.
        eng::AutoreleasePool::getInstance()->clear();
    }
    state.counters["nodes"] = nodes;
    state.counters["bytes"] = static_cast<double>(bytes.getSize());
    // Counts nodes rather than layouts, so the reported rate is nodes built per second.
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_LayoutBuildFromCachedBytes)->Unit(benchmark::kMicrosecond);

void BM_TimelineFromCachedBytes(benchmark::State& state) {
    int nodes = 0;
    // The node count is needed only to satisfy the signature here; the timeline is made from the
    // whole document, with no node tree built first.
    const eng::Data bytes = eng::Data::fromString(screenDocument(nodes));
    for (auto _ : state) {
        eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(bytes, "bench.csb");
        benchmark::DoNotOptimize(timeline);
        eng::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_TimelineFromCachedBytes)->Unit(benchmark::kMicrosecond);

} // namespace
