// The toast bubble: placement above everything, one line up to 320 wide and wrapping at 494 beyond, its
// pop-in, stay and fade, and toasts shown over each other.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "engine/visual/Label.h"
#include "engine/visual/Scale9Sprite.h"
#include "framework/ui/Toast.h"

namespace {

class ToastTest : public fwtest::SceneTest {
protected:
    template <typename T> static T* part(eng::Node* holder) {
        for (eng::Node* child : holder->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) return p;
        return nullptr;
    }
};

TEST_F(ToastTest, AShortTextStaysOnOneLineOverTheTipBackground) {
    eng::Node* toast = showToast("Saved!");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getLocalZOrder(), 1000);
    EXPECT_EQ(toast->getPosition(), eng::Vec2(360, 384));
    auto* label = part<eng::Label>(toast);
    auto* background = part<eng::Scale9Sprite>(toast);
    ASSERT_TRUE(label && background);
    EXPECT_EQ(label->getString(), "Saved!");
    EXPECT_EQ(label->getStringNumLines(), 1);
    EXPECT_LE(label->getContentSize().width, 320.f);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 24.f);
    EXPECT_EQ(label->getTextColor(), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(background->getContentSize(),
              eng::Size(label->getContentSize().width + 40, label->getContentSize().height + 40));
    EXPECT_EQ(background->getCapInsets(), eng::Rect(10, 10, 20, 20));
}

TEST_F(ToastTest, AWideTextWrapsWithinTheLimit) {
    const std::string text = "The video is still loading. Please try again in a moment, or check back later.";
    eng::Node* toast = showToast(text);
    auto* label = part<eng::Label>(toast);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getStringNumLines(), 1);
    EXPECT_LE(label->getContentSize().width, 494.f);
    EXPECT_GT(label->getContentSize().width, 320.f);
}

TEST_F(ToastTest, ItPopsInStaysFadesAndGoesAndASecondShowsOverTheFirst) {
    eng::Node* first = showToast("one");
    EXPECT_FLOAT_EQ(first->getScale(), 0.01f);
    EXPECT_TRUE(first->isCascadeOpacityEnabled());
    step(); // the frame in which the action starts
    stepSeconds(0.2f);
    EXPECT_NEAR(first->getScale(), 1.1f, 1e-3);
    stepSeconds(0.1f);
    EXPECT_NEAR(first->getScale(), 1.0f, 1e-3);
    eng::Node* second = showToast("two");
    stepSeconds(2.0f);
    EXPECT_EQ(first->getOpacity(), 255);
    stepSeconds(0.3f);
    EXPECT_LT(first->getOpacity(), 255);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(second->getParent(), scene); // neither cancels the other
    stepSeconds(0.3f);
    EXPECT_EQ(scene->getChildren().front(), second); // the first removed itself after 2.8 s
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    stepSeconds(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ToastTest, WithoutARunningSceneThereIsNoToast) {
    eng::Director::resetForTests();
    EXPECT_EQ(showToast("nowhere"), nullptr);
}

} // namespace
