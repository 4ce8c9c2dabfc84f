// The counting text action on the three text widget kinds, counting down, and on other nodes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/visual/Label.h"
#include "framework/ui/ActionTextFromTo.h"
#include "support/TestEnvironment.h"

namespace {

// Checks the text that ActionTextFromTo writes while it counts between two whole numbers. Tests
// either ask textAt for the string at a given t, or start the action on a node and read the node
// back after update. The last test runs it through the director's frames. Values between the ends
// are floored, and the prefix goes in front of the number.
struct CountingTextTest : ::testing::Test {
    harness::TestEnvironment env;
};

// Runs an action's updates at t = 0, 0.01, ..., 1 on a target.
void sweep(eng::ActionInterval* action, eng::Node* target) {
    action->startWithTarget(target);
    for (int i = 0; i <= 100; ++i) action->update(float(i) / 100.f);
}

} // namespace

TEST_F(CountingTextTest, TextCountsFromOneValueToTheOtherOnEveryTextKind) {
    eng::ui::Text* text = eng::ui::Text::create("", "Arial", 20);
    eng::ui::TextBMFont* bm = eng::ui::TextBMFont::create();
    eng::ui::TextAtlas* atlas = eng::ui::TextAtlas::create();
    struct Kind {
        const char* name;
        eng::Node* node;
        std::function<std::string()> shown;
    };
    // The three widgets are separate variables with their own getString, so each entry carries a
    // reader for the node it names.
    const Kind kinds[] = {
        {"text", text, [&] { return text->getString(); }},
        {"bitmap-font text", bm, [&] { return bm->getString(); }},
        {"atlas text", atlas, [&] { return atlas->getString(); }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        ActionTextFromTo* count = ActionTextFromTo::create(2.f, 0, 10, "");
        count->startWithTarget(k.node);
        struct Step {
            float t;
            const char* text;
        };
        // At t = 0.55 the value is 5.5, which tells flooring (5) from rounding (6). The two ends
        // must show exactly.
        for (const Step& s : {Step{0.f, "0"}, Step{0.55f, "5"}, Step{1.f, "10"}}) {
            count->update(s.t);
            EXPECT_EQ(k.shown(), s.text) << s.t;
        }
        // The same node still shows the earlier count's "10". The new action replaces the whole
        // string, so "x5" appears and not an addition to the old text.
        ActionTextFromTo* prefixed = ActionTextFromTo::create(1.f, 0, 10, "x");
        prefixed->startWithTarget(k.node);
        prefixed->update(0.55f);
        EXPECT_EQ(k.shown(), "x5");
    }
}

TEST_F(CountingTextTest, TextCountsDownFlooringAndLeavesOtherNodesAlone) {
    ActionTextFromTo* down = ActionTextFromTo::create(1.f, 10, 0, "-");
    EXPECT_EQ(down->textAt(0.55f), "-4");  // floor(4.5)
    EXPECT_EQ(ActionTextFromTo::create(1.f, 0, -10, "")->textAt(0.55f), "-6");  // floor(-5.5)

    // Reversing swaps the two ends and keeps the duration and the prefix, while a clone keeps the
    // ends as they were.
    ActionTextFromTo* reverse = down->reverse();
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->getDuration(), 1.f);
    EXPECT_EQ(reverse->getFrom(), 0);
    EXPECT_EQ(reverse->getTo(), 10);
    EXPECT_EQ(reverse->getPrefix(), "-");
    ActionTextFromTo* copy = down->clone();
    EXPECT_EQ(copy->getFrom(), 10);
    EXPECT_EQ(copy->getTo(), 0);
    EXPECT_EQ(copy->getPrefix(), "-");

    // A node of another kind keeps what it has, even one that shows text: the engine's plain label.
    eng::Label* label = eng::Label::createWithSystemFont("keep", "Arial", 20);
    sweep(ActionTextFromTo::create(1.f, 0, 99, ""), label);
    EXPECT_EQ(label->getString(), "keep");
    eng::ui::LoadingBar* bar = eng::ui::LoadingBar::create();
    bar->setPercent(30.f);
    // The bar would show a change if the action wrote its number as a percentage: 30 lies inside
    // the 0 to 99 range, but the sweep ends on 99.
    sweep(ActionTextFromTo::create(1.f, 0, 99, ""), bar);
    EXPECT_EQ(bar->getPercent(), 30.f);
}


TEST_F(CountingTextTest, RunByTheActionManagerTheTextEndsOnTheLastValue) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    eng::ui::Text* score = eng::ui::Text::create("", "Arial", 20);
    scene->addChild(score);
    score->runAction(ActionTextFromTo::create(0.5f, 100, 250, "+"));
    // If this frame's 1/60 s were counted, the text would already be at 100 + 150 / 30 = 105.
    director->step(1.f / 60.f);
    EXPECT_EQ(score->getString(), "+100");  // the first frame shows the start
    // About 0.67 s more, past the 0.5 s duration, so the action has ended and left its final value
    // behind.
    for (int i = 0; i < 40; ++i) director->step(1.f / 60.f);
    EXPECT_EQ(score->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(score->getString(), "+250");
}
