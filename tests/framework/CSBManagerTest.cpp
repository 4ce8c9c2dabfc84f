// The layout cache: each file read once by the name given, failures retried, nodes and timelines from bytes.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "engine/layout/ActionTimeline.h"
#include "framework/helper/CSBManager.h"

namespace {

// Checks that the layout cache keeps raw file bytes under the path string it was asked for, and
// that each node or timeline is built from those bytes. Each test writes its layouts with write(),
// asks the manager for data, nodes or animations, and moves time on with step(). The manager is a
// singleton, so its entries would carry over from test to test; the fixture therefore resets it on
// both sides of each one. Timing checks count steps against the 30-frame timeline of the shared
// layout.
class CSBManagerTest : public fwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        csb()->resetForTests();
    }
    void TearDown() override { csb()->resetForTests(); }
    static CSBManager* csb() { return CSBManager::getInstance(); }
};

TEST_F(CSBManagerTest, AFileIsReadOnceUnderTheNameAsGiven) {
    write("ui/a.csb", fwtest::kAnimatedLayout);
    const size_t size = csb()->getData("ui/a.csb").getSize();
    EXPECT_GT(size, 0u);
    remove("ui/a.csb"); // the cached bytes answer from now on
    EXPECT_EQ(csb()->getData("ui/a.csb").getSize(), size);
    ASSERT_NE(csb()->createNode("ui/a.csb"), nullptr);

    // Another spelling of the same file is another entry, read on its own.
    write("ui/a.csb", fwtest::kAnimatedLayout);
    // The full path leads to the same file, but the cache key is the string itself, so this call
    // has to read the disk and the count becomes 2.
    const std::string full = env.writablePath() + "ui/a.csb";
    EXPECT_EQ(csb()->getData(full).getSize(), size);
    EXPECT_EQ(csb()->getCachedCount(), 2u);

    // loadData replaces an entry with what the file holds now.
    write("ui/a.csb", "{}");
    // Only bytes are loaded here, with no parsing: "{}" is no usable layout, yet the call succeeds
    // and the entry is then 2 bytes long.
    EXPECT_TRUE(csb()->loadData("ui/a.csb"));
    EXPECT_EQ(csb()->getData("ui/a.csb").getSize(), 2u);
    EXPECT_FALSE(csb()->loadData("ui/none.csb"));
}

TEST_F(CSBManagerTest, AFailedReadIsLoggedAndNotCached) {
    EXPECT_TRUE(csb()->getData("ui/later.csb").isNull());
    EXPECT_TRUE(env.logContains("CSBManager::getData - failed read file: ui/later.csb"));
    EXPECT_EQ(csb()->createNode("ui/later.csb"), nullptr);
    EXPECT_EQ(csb()->createTimeline("ui/later.csb"), nullptr);
    // An empty file counts as a failed read just like a missing one, and neither leaves an entry,
    // so the count below stays 0.
    write("ui/empty.csb", "");
    EXPECT_TRUE(csb()->getData("ui/empty.csb").isNull());
    EXPECT_EQ(csb()->getCachedCount(), 0u);

    write("ui/later.csb", fwtest::kAnimatedLayout); // a file placed afterwards is found
    EXPECT_NE(csb()->createNode("ui/later.csb"), nullptr);
    EXPECT_TRUE(csb()->isCached("ui/later.csb"));
}

TEST_F(CSBManagerTest, NodesCascadeTheirOpacityAndColourAndDamagedFilesGiveNone) {
    write("ui/a.csb", fwtest::kAnimatedLayout);
    eng::Node* node = csb()->createNode("ui/a.csb");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    EXPECT_TRUE(node->isCascadeColorEnabled());
    EXPECT_NE(node->getChildByName("panel"), nullptr);
    EXPECT_NE(csb()->createNode("ui/a.csb"), node); // built anew every time

    // This file reads without trouble but its root kind is a number where a layout has a name such
    // as "Node", so the failure comes from building the node, not from the read.
    write("ui/bad.csb", "{\"format\": \"tessarin-layout\", \"version\": 1, \"root\": {\"kind\": 3}}");
    EXPECT_EQ(csb()->createNode("ui/bad.csb"), nullptr);
    // A failed build must leave the parent untouched, which the child count confirms.
    EXPECT_EQ(csb()->addCSBNode("ui/bad.csb", scene, eng::Vec2(), 0), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CSBManagerTest, NodeWithWindowFillsTheVisibleArea) {
    write("ui/a.csb", fwtest::kAnimatedLayout);
    eng::Node* node = csb()->createNodeWithWindow("ui/a.csb");
    ASSERT_NE(node, nullptr);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(node->getContentSize(), visible);
    // Anchor and position work together: with the anchor in the middle, a 720 by 1280 area needs
    // the position (360, 640) for the node to cover it exactly.
    EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(node->getPosition(), eng::Vec2(visible.width / 2, visible.height / 2));
}

TEST_F(CSBManagerTest, OnceAnimationsRunTheCallbackThenRemoveTheNode) {
    write("ui/a.csb", fwtest::kAnimatedLayout);
    int calls = 0;
    eng::Node* node = csb()->addOnceAnim("ui/a.csb", scene, eng::Vec2(5, 6), 7, [&] {
        ++calls;
        EXPECT_NE(scene->getChildByName("ui/a.csb"), nullptr); // still there while the callback runs
    });
    ASSERT_NE(node, nullptr);
    // The node is named after its file, which is what lets the callback and the later checks find
    // it by path.
    EXPECT_EQ(node->getName(), "ui/a.csb");
    EXPECT_EQ(node->getPosition(), eng::Vec2(5, 6));
    EXPECT_EQ(node->getLocalZOrder(), 7);
    EXPECT_EQ(node->getParent(), scene);
    // A full pass takes 31 steps: after 20 the callback must not have run, and after 40 it must
    // have run exactly once.
    step(20);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(scene->getChildByName("ui/a.csb"), nullptr);
    step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildByName("ui/a.csb"), nullptr);

    // Without a callback the node still goes at the last frame.
    ASSERT_NE(csb()->addOnceAnim("ui/a.csb", scene, eng::Vec2(), 0, nullptr), nullptr);
    step(40);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // Without a parent there is nothing to attach the animation to, so no node is returned.
    EXPECT_EQ(csb()->addOnceAnim("ui/a.csb", nullptr, eng::Vec2(), 0, [&] { ++calls; }), nullptr);
}

TEST_F(CSBManagerTest, DelayedOnceAnimationsShowTheFirstStateUntilTheyPlay) {
    write("ui/a.csb", fwtest::kAnimatedLayout);
    eng::Node* node = csb()->addOnceAnimDelay("ui/a.csb", scene, eng::Vec2(), 0, 0.5f);
    ASSERT_NE(node, nullptr);
    eng::Node* panel = node->getChildByName("panel");
    // 25 steps stay short of the half-second delay and 35 go past it.
    step(25);
    EXPECT_EQ(panel->getOpacity(), 100); // the layout's own state: no timeline yet
    step(10);                            // the delay has passed and the timeline started at frame 0
    // Opacity is 255 * frame / 30, so a timeline only a few frames in is far below the layout's
    // 100; frame 5, for example, gives about 42.
    EXPECT_LT(panel->getOpacity(), 100);
    step(40);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CSBManagerTest, LoopedAnimationsKeepRunning) {
    write("ui/a.csb", fwtest::kAnimatedLayout);
    eng::Node* node = csb()->addLoopAnim("ui/a.csb", scene, eng::Vec2(), 0);
    ASSERT_NE(node, nullptr);
    // 200 steps cover several passes of the timeline, so an animation that ended after one would
    // have lost its node by now.
    step(200);
    EXPECT_EQ(node->getParent(), scene);
    // Repeating must not pile up actions: the one that was started is still the only one.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(csb()->addLoopAnim("ui/a.csb", nullptr, eng::Vec2(), 0), nullptr);
}

TEST_F(CSBManagerTest, RunningTimelinesOnceByNameOrRangeAndLooped) {
    write("ui/a.csb", fwtest::kAnimatedLayout);
    struct Case {
        const char* what;
        std::function<void(eng::Node*, std::function<void()>)> run;
        int framesToEnd; // -1: never ends
    };
    CSBManager* m = csb();
    // A run of N frames ends after N + 1 steps, since the starting frame takes a step too: frames
    // 20 to 30 need 11, the whole timeline 31. An empty name or a range with equal ends falls back
    // to the whole timeline, while an unknown name does not, and its callback is never called.
    const Case cases[] = {
        {"whole", [m](eng::Node* n, auto cb) { m->runOnceActionByCsb(n, "ui/a.csb", cb); }, 31},
        {"named", [m](eng::Node* n, auto cb) { m->runOnceActionByCsb(n, "ui/a.csb", "get", cb); }, 11},
        {"empty name", [m](eng::Node* n, auto cb) { m->runOnceActionByCsb(n, "ui/a.csb", "", cb); }, 31},
        {"unknown name", [m](eng::Node* n, auto cb) { m->runOnceActionByCsb(n, "ui/a.csb", "nope", cb); }, -1},
        {"range", [m](eng::Node* n, auto cb) { m->runOnceActionByCsb(n, "ui/a.csb", 20, 30, cb); }, 11},
        {"equal ends", [m](eng::Node* n, auto cb) { m->runOnceActionByCsb(n, "ui/a.csb", 20, 20, cb); }, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node* node = m->createNode("ui/a.csb");
        scene->addChild(node);
        int ended = 0;
        c.run(node, [&] { ++ended; });
        // One step beyond the expected end is enough for the callback to arrive. The case that
        // never ends gets 100 steps, over three times the length of a whole pass.
        step(c.framesToEnd < 0 ? 100 : c.framesToEnd + 1);
        EXPECT_EQ(ended, c.framesToEnd < 0 ? 0 : 1);
        // Each case works on a fresh node, so no timeline from an earlier case can still be
        // running on it.
        node->removeFromParent();
    }

    // Looped forms never end, also between two frames; a null node is ignored.
    eng::Node* node = m->createNode("ui/a.csb");
    scene->addChild(node);
    m->runLoopActionByCsb(node, "ui/a.csb", 10, 20);
    eng::Node* panel = node->getChildByName("panel");
    for (int i = 0; i < 100; ++i) {
        // Frame 10 gives 85 and frame 20 gives 170; the bounds of 84 and 171 leave one unit for
        // rounding.
        step();
        // Opacity follows the frame (255 * frame / 30): frames 10 to 20 only.
        ASSERT_GE(panel->getOpacity(), 84);
        ASSERT_LE(panel->getOpacity(), 171);
    }
    m->runLoopActionByCsb(nullptr, "ui/a.csb");
    // The callback must not run for a null node either; if it did, FAIL would report it.
    m->runOnceActionByCsb(nullptr, "ui/a.csb", [] { FAIL(); });
}

TEST_F(CSBManagerTest, PrintLogGivesTheCachedSizeInMebibytes) {
    // Half a mebibyte of spaces is 524288 bytes, which makes 0.5. The layout text after it adds a
    // little, so the check below compares only the start of the line.
    write("ui/a.csb", std::string(1024 * 1024 / 2, ' ') + fwtest::kAnimatedLayout);
    csb()->getData("ui/a.csb");
    // Dropping earlier messages lets the next check demand exactly one line from printLog.
    env.clearLog();
    csb()->printLog();
    ASSERT_EQ(env.logLines().size(), 1u);
    EXPECT_EQ(env.logLines()[0].rfind("CSBManager::printLog CS size = 0.5", 0), 0u) << env.logLines()[0];
}

} // namespace
