// Cost of building a screen-sized layout (about 200 nodes) and its timeline from bytes already in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Data.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

namespace {

/// A calendar-like screen: a header, 6 rows of 7 day cells with a mark and a label each, a footer of
/// buttons; every panel is a widget with a layout rule, and a timeline moves a third of them.
std::string screenDocument(int& nodes) {
    nodes = 0;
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
            std::string n = "day_" + std::to_string(row * 7 + col);
            std::string cell = node("Node", "mark", ", \"visible\": false", "") + ", " +
                               node("Node", "label", ", \"opacity\": 200", "") + ", " +
                               node("Node", "light", ", \"color\": [255, 200, 0]", "");
            if (!days.empty()) days += ", ";
            days += node("Layout", n, ", \"tag\": " + std::to_string(row * 7 + col) + ", \"touchEnabled\": true", cell);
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
        buttons += node("Layout", "btn_" + std::to_string(i), ", \"touchEnabled\": true", node("Node", "sign", "", ""));
    }
    std::string footer = node("Node", "footer", ", \"margins\": {\"bottom\": 20}", buttons);
    std::string root = node("Node", "root", "", header + ", " + month + ", " + footer);
    return "{\"format\": \"tessarin-layout\", \"version\": 1, \"root\": " + root +
           ", \"timeline\": {\"duration\": 60, \"animations\": [{\"name\": \"get\", \"start\": 0, \"end\": 20}], "
           "\"events\": [{\"frame\": 20, \"name\": \"finish\"}], \"tracks\": [" + tracks + "]}}";
}

void BM_LayoutBuildFromCachedBytes(benchmark::State& state) {
    int nodes = 0;
    const eng::Data bytes = eng::Data::fromString(screenDocument(nodes));
    for (auto _ : state) {
        eng::Node* root = eng::LayoutLoader::createNode(bytes, "bench.csb");
        benchmark::DoNotOptimize(root);
        eng::AutoreleasePool::getInstance()->clear();
    }
    state.counters["nodes"] = nodes;
    state.counters["bytes"] = static_cast<double>(bytes.getSize());
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_LayoutBuildFromCachedBytes)->Unit(benchmark::kMicrosecond);

void BM_TimelineFromCachedBytes(benchmark::State& state) {
    int nodes = 0;
    const eng::Data bytes = eng::Data::fromString(screenDocument(nodes));
    for (auto _ : state) {
        eng::ActionTimeline* timeline = eng::LayoutLoader::createTimeline(bytes, "bench.csb");
        benchmark::DoNotOptimize(timeline);
        eng::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_TimelineFromCachedBytes)->Unit(benchmark::kMicrosecond);

} // namespace
