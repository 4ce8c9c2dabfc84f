// Label costs: laying out text (wrapping a toast-length message, a score that changes every frame,
// right-to-left text) with the glyphs already rasterised, and the first rasterising of a font size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/visual/FontAtlas.h"
#include "engine/visual/Label.h"

namespace {

const char* kToast = "The video is still loading. Please try again in a moment, and thank you for your patience.";

void BM_WrapToast(benchmark::State& state) {
    eng::RefPtr<eng::Label> label(eng::Label::createWithSystemFont(kToast, "Arial", 24.f));
    for (auto _ : state) {
        label->setDimensions(0.f, 0.f);
        label->setDimensions(494.f, 0.f);
        benchmark::DoNotOptimize(label->getContentSize());
    }
    eng::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_WrapToast);

void BM_ScoreCountUp(benchmark::State& state) {
    eng::RefPtr<eng::Label> label(eng::Label::createWithSystemFont("0", "Arial", 48.f));
    int score = 0;
    for (auto _ : state) {
        label->setString(std::to_string(score += 10));
        benchmark::DoNotOptimize(label->getContentSize());
    }
    eng::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_ScoreCountUp);

void BM_RightToLeftLine(benchmark::State& state) {
    eng::RefPtr<eng::Label> label(eng::Label::createWithSystemFont("", "Arial", 24.f));
    const std::string text = "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643 \u0641\u064a \u0627\u0644\u0644\u0639\u0628\u0629 2024";
    for (auto _ : state) {
        label->setString(text);
        benchmark::DoNotOptimize(label->getContentSize());
    }
    eng::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_RightToLeftLine);

void BM_RasteriseNewSize(benchmark::State& state) {
    int size = 10;
    for (auto _ : state) {
        // A size not seen before: every glyph of the text is rasterised into a fresh atlas.
        state.PauseTiming();
        eng::FontAtlasCache::purge();
        state.ResumeTiming();
        eng::Label* l = eng::Label::createWithSystemFont("Score 0123456789", "Arial", float(size));
        benchmark::DoNotOptimize(l->getContentSize());
        size = size >= 60 ? 10 : size + 1;
        state.PauseTiming();
        eng::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RasteriseNewSize);

} // namespace
