// A busy game screen for the drawing benchmarks: about 300 sprites and labels over a background.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Label.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"

namespace benchscreen {

inline eng::Texture2D* gradientTexture(int w, int h, uint8_t hue) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(hue + x * 3);
            p[1] = uint8_t(255 - y * 3);
            p[2] = uint8_t(hue * 2);
            p[3] = 255;
        }
    auto* t = new eng::Texture2D();
    t->initWithData(px.data(), uint32_t(w), uint32_t(h), true);
    t->autorelease();
    return t;
}

/// A 9 by 9 board of squares from one texture, three trays of pieces from another, a top bar of
/// labels, and a few score pop-ups: 300 nodes that draw, as the game screen has.
inline void buildBusyScreen(eng::Scene* scene) {
    scene->addChild(eng::LayerColor::create(eng::Color4B(30, 40, 70, 255), 720.f, 1280.f));
    eng::Texture2D* block = gradientTexture(64, 64, 40);
    eng::Texture2D* piece = gradientTexture(48, 48, 160);
    int nodes = 1;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col, ++nodes) {
            auto* s = eng::Sprite::createWithTexture(block);
            s->setPosition(80.f + col * 70.f, 400.f + row * 70.f);
            s->setScale(1.05f);
            scene->addChild(s);
        }
    for (int i = 0; i < 180; ++i, ++nodes) {
        auto* s = eng::Sprite::createWithTexture(piece);
        s->setPosition(60.f + (i % 12) * 55.f, 80.f + (i / 12) * 20.f);
        s->setOpacity(uint8_t(120 + i % 120));
        s->setRotation(float(i % 4) * 90.f);
        scene->addChild(s);
    }
    for (int i = 0; nodes < 300; ++i, ++nodes) {
        auto* l = eng::Label::createWithSystemFont(i % 3 ? std::to_string(1000 + i * 37) : "Best score",
                                                   "Arial", 24.f + float(i % 3) * 8.f);
        l->setPosition(90.f + (i % 6) * 110.f, 1100.f + (i / 6) * 40.f);
        scene->addChild(l);
    }
}

} // namespace benchscreen
