// The transient message bubble every screen shows short messages with.
#include "framework/ui/Toast.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Label.h"
#include "engine/visual/Scale9Sprite.h"
#include "engine/visual/SpriteFrameCache.h"

namespace {
// Builds a message bubble on the running scene and hands its whole life to one action sequence.
// Background and label hang from a holder node, so position, scale and fade are applied once, to
// the holder. The text is measured before the background, which takes its size from it.
constexpr const char* kBackgroundFrame = "img/common/tips_bg.png";
constexpr int kToastZOrder = 1000;
constexpr float kFontSize = 24.f;
constexpr float kOneLineWidth = 320.f;
constexpr float kWrapWidth = 494.f;
constexpr float kPadding = 40.f;
} // namespace

eng::Node* showToast(const std::string& text) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    eng::Node* holder = eng::Node::create();
    const eng::Size size = scene->getContentSize();
    holder->setPosition(eng::Vec2(size.width * 0.5f, size.height * 0.3f));
    scene->addChild(holder, kToastZOrder);

    const eng::Rect insets(10, 10, 20, 20);
    eng::Scale9Sprite* background =
        eng::SpriteFrameCache::getInstance()->isSpriteFrameExist(kBackgroundFrame)
            ? eng::Scale9Sprite::createWithSpriteFrameName(kBackgroundFrame, insets)
            : eng::Scale9Sprite::create(kBackgroundFrame); // the atlas is not loaded yet
    if (background) {
        // Set again because the fallback from a plain file is created without insets.
        background->setCapInsets(insets);
        holder->addChild(background);
    }
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", kFontSize);
    if (label) {
        label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
        label->setTextColor(eng::Color4B(0, 0, 0, 255));
        // The width is first measured unwrapped. Text 400 wide gets the limit but still fits on
        // one line; 600 wide wraps. The update makes the size read below the wrapped one.
        if (label->getContentSize().width > kOneLineWidth) {
            label->setMaxLineWidth(kWrapWidth);
            label->updateContent();
        }
        holder->addChild(label);
        if (background) {
            const eng::Size textSize = label->getContentSize();
            // The padding is the total per axis: text of 300 by 30 gets a background of 340 by 70.
            background->setPreferredSize(eng::Size(textSize.width + kPadding, textSize.height + kPadding));
        }
    }

    holder->setScale(0.01f);
    // Lets the holder's FadeOut reach the background and label.
    holder->setCascadeOpacityEnabled(true);
    holder->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f),
                                            eng::DelayTime::create(2.f), eng::FadeOut::create(0.5f),
                                            eng::RemoveSelf::create(), nullptr));
    return holder;
}
