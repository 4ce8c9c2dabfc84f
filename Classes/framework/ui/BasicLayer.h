// The base of every screen, game-screen panel and dialog: full-screen size, background scaling, a click
// filter and a debounce timer on top of BasicNode.
#pragma once

#include <string>

#include "framework/ui/BasicNode.h"

class BasicDialog;
namespace eng {
class Scale9Sprite;
}

class BasicLayer : public BasicNode {
public:
    /// The board is busy with a placement: the tray ignores touches and the game screen the back key.
    /// Every screen change clears it.
    static bool btnTouching;

    static BasicLayer* create() { return eng::createAndInit<BasicLayer>(); }
    BasicLayer();
    ~BasicLayer() override = default;

    /// BasicNode's entering, then the per-frame hook always, and in a debug build the texture-cache report.
    void onEnter() override;
    /// Runs only the layer's own debounce timer down.
    void update(float dt) override;
    /// Also scales the layout's node "bg" to cover the screen.
    void bindViewCsb(const std::string& file) override;
    /// Ignores the click while a piece is dragged, while buttons are locked, or without a sender; plays the
    /// click sound only when enabled.
    void onBtnPreClicked(eng::Node* sender) override;

    /// The layer's debounce timer: subclasses test it before a click that opens an outside page.
    void toPauseTouch(float seconds) { touchPause = seconds; }
    bool isPauseTouch() const { return touchPause > 0.f; }

    /// DialogMgr::show(name, params).
    BasicDialog* showDialog(const std::string& name, void* params = nullptr);
    /// The darkening mask: a nine-slice of "img/common/blackmask.png" over the whole window, opacity 153,
    /// added behind everything at z-order -1.
    eng::Scale9Sprite* createMaskBg();

    bool getClickSoundEnabled() const { return clickSoundEnabled; }
    void setClickSoundEnabled(bool enabled) { clickSoundEnabled = enabled; }
    bool getButtonsLocked() const { return buttonsLocked; }
    void setButtonsLocked(bool locked) { buttonsLocked = locked; }

protected:
    bool clickSoundEnabled = true;
    bool buttonsLocked = false;
    float touchPause = 0.f;
};
