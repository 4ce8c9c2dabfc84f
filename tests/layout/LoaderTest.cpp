// Layout files become node trees with every property they name; damaged ones give no node and a log line.
#include <cmath>

#include "LayoutFixture.h"
#include "engine/layout/ExtensionData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"

using namespace eng;

namespace {

// The values are chosen so that mix-ups show: the two scales differ, as do the three channels of
// each colour. "second" is listed after "panel" but has the lower z order, and "deep" sits below a
// node without a name.
const char* kPanel = R"({
  "kind": "Node", "name": "root", "size": [720, 1280],
  "children": [
    {"kind": "Layout", "name": "panel", "tag": 1001, "position": [10, 20], "anchor": [0.5, 0.5],
     "size": [300, 200], "scale": [0.8, 1.25], "rotation": 90, "opacity": 128, "color": [10, 20, 30],
     "zOrder": 3, "visible": false, "touchEnabled": true, "swallowTouches": false,
     "customProperty": "tip_key", "background": {"color": [1, 2, 3], "opacity": 99}, "clipping": true,
     "children": [
       {"kind": "Node", "name": "inner", "tag": 7},
       {"kind": "Node", "children": [{"kind": "Node", "name": "deep"}]}
     ]},
    {"kind": "Node", "name": "second", "zOrder": -1}
  ]
})";

} // namespace

TEST_F(LayoutTest, TreeKeepsNamesTagsKindsTransformsAndCustomProperty) {
    // The RefPtr holds the tree for the whole test; the plain pointers taken below point into it
    // and are valid only as long as it lives.
    RefPtr<Node> root(LayoutLoader::createNode(bytes(layoutDoc(kPanel))));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getDescription(), "Node");
    EXPECT_EQ(root->getContentSize(), Size(720, 1280));
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // Children are in drawing order: z -1 before z 3.
    EXPECT_EQ(root->getChildren()[0]->getName(), "second");

    // The cast checks that the kind "Layout" builds a real ui::Layout, whose touch, clipping and
    // background getters are needed below.
    auto* panel = dynamic_cast<ui::Layout*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getDescription(), "Layout");
    EXPECT_EQ(panel->getTag(), 1001);
    EXPECT_EQ(panel->getPosition(), Vec2(10, 20));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_FLOAT_EQ(panel->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(panel->getRotation(), 90.f);
    EXPECT_EQ(panel->getOpacity(), 128);
    EXPECT_EQ(panel->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getLocalZOrder(), 3);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_FALSE(panel->isSwallowTouches());
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(1, 2, 3));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 99);
    EXPECT_EQ(getCustomProperty(panel), "tip_key");
    // A node whose file entry names no custom property answers "".
    EXPECT_EQ(getCustomProperty(root.get()), "");

    // A path gives one child name per step. "deep" cannot be reached that way, as its parent has
    // no name, so it is looked for through all levels.
    EXPECT_EQ(root->getChildByPath("panel/inner")->getTag(), 7);
    EXPECT_NE(root->findDescendantByName("deep"), nullptr);

    // Fading the root reaches every node below it.
    root->setOpacity(100);
    // The panel's own 128 times 100/255 is 50.2, kept as 50. The nameless node and "deep" are
    // fully opaque themselves and pass it on unchanged.
    EXPECT_EQ(root->findDescendantByName("deep")->getDisplayedOpacity(), 50);  // 100 of 255, through 128
    // "second" is not below the panel, so only the root's 100 applies to it.
    EXPECT_EQ(root->getChildByName("second")->getDisplayedOpacity(), 100);
}

TEST_F(LayoutTest, NestedFileStandsInForItsNode) {
    // Has to exist before the outer document is built, because createNode reads nested files while
    // it builds the tree.
    writeFile("item.csb", layoutDoc(R"({"kind": "Node", "name": "itemRoot", "children": [
        {"kind": "Node", "name": "icon", "tag": 5}]})"));
    std::string outer = layoutDoc(R"({"kind": "Node", "children": [
        {"kind": "ProjectNode", "name": "slot", "file": "item.csb", "position": [40, 50]}]})");
    RefPtr<Node> root(LayoutLoader::createNode(bytes(outer), "outer.csb"));
    ASSERT_TRUE(root);
    // The node goes by the outer document's name "slot", not by "itemRoot" from the nested file,
    // and also takes its position from the outer entry.
    Node* slot = root->getChildByName("slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getPosition(), Vec2(40, 50));
    // "icon" is a direct child of the slot: the nested root takes the slot's place and adds no
    // level of its own.
    EXPECT_EQ(slot->getChildByName("icon")->getTag(), 5);
}

TEST_F(LayoutTest, FileIsFoundThroughTheSearchPaths) {
    writeFile("screen.csb", layoutDoc(R"({"kind": "Node", "name": "from_file"})"));
    // This overload takes a file name; the other tests pass the document itself as bytes.
    RefPtr<Node> root(LayoutLoader::createNode("screen.csb"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "from_file");
    // A file that is not there gives null, and the log names it.
    EXPECT_EQ(LayoutLoader::createNode("missing.csb"), nullptr);
    EXPECT_TRUE(env.logContains("missing.csb"));
}

TEST_F(LayoutTest, LayoutPassPlacesByMarginsAndPercentages) {
    std::string doc = layoutDoc(R"({"kind": "Node", "size": [100, 100], "children": [
        {"kind": "Node", "name": "top", "size": [20, 10], "anchor": [0.5, 0.5],
         "margins": {"top": 5, "right": 10}},
        {"kind": "Node", "name": "bar", "size": [0, 30], "anchor": [0, 0],
         "margins": {"left": 4, "right": 6, "bottom": 2, "stretchWidth": true}},
        {"kind": "Node", "name": "centre", "percentPosition": [0.5, 0.25], "percentSize": [0.5, null],
         "size": [1, 8]}
    ]})");
    RefPtr<Node> root(LayoutLoader::createNode(bytes(doc)));
    ASSERT_TRUE(root);
    // The parent is resized from 100 x 100 to 200 x 400, so the expected numbers can only come
    // from the pass below and not from the size in the document.
    root->setContentSize(Size(200, 400));
    ui::Helper::doLayout(root.get());
    Node* top = root->getChildByName("top");
    // The right margin 10 and half the width 10 give x = 180; the top margin 5 and half the height
    // 5 give y = 390. The halves come from the centred anchor.
    EXPECT_EQ(top->getPosition(), Vec2(200 - 10 - 10, 400 - 5 - 5));
    Node* bar = root->getChildByName("bar");
    // Stretching fills what the margins leave: 200 - 4 - 6 = 190. The height is not stretched and
    // stays 30.
    EXPECT_EQ(bar->getContentSize(), Size(190, 30));
    // With the anchor at the lower left corner, the position equals the left and bottom margins.
    EXPECT_EQ(bar->getPosition(), Vec2(4, 2));
    Node* centre = root->getChildByName("centre");
    // Half of 200 and a quarter of 400 both come to 100.
    EXPECT_EQ(centre->getPosition(), Vec2(100, 100));
    // The width becomes half of 200. The null in "percentSize" leaves the height at its own 8.
    EXPECT_EQ(centre->getContentSize(), Size(100, 8));
}

// Every damaged document gives no node, and a log line that says what is wrong.
TEST_F(LayoutTest, DamagedDocumentsGiveNoNodeAndSayWhy) {
    // The two files include each other, so loading loop_a leads through loop_b back to loop_a. The
    // loader must notice this instead of recursing without end.
    writeFile("loop_a.csb", layoutDoc(R"({"kind": "ProjectNode", "file": "loop_b.csb"})"));
    writeFile("loop_b.csb", layoutDoc(R"({"kind": "Node", "children": [{"kind": "ProjectNode", "file": "loop_a.csb"}]})"));
    // Cut off in the middle of the root, for the row that expects the log to name the nested file
    // and not just the outer document.
    writeFile("broken.csb", "{\"format\": \"tessarin-layout\", \"version\": 1, \"root\": {\"kind\"");
    std::string deep = R"({"kind": "Node"})";
    // Each round wraps the tree in one more node, so 70 rounds give 71 levels. If the loader's
    // depth limit is ever raised to that or beyond, this count has to grow with it.
    for (int i = 0; i < 70; ++i) deep = R"({"kind": "Node", "children": [)" + deep + "]}";
    // "logged" is only a part of the expected line, so the rest of the wording may change freely;
    // "what" names the row when it fails.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // Two rows show more than their names say. "bad child deep down" expects the path "/a/(Node)",
    // in which a node without a name appears as its kind in brackets. "bad timeline" has a sound
    // root, yet createNode must still refuse the document.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "<xml/>", "not a JSON document"},
        {"truncated", R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "No)", "not a JSON document"},
        {"trailing garbage", layoutDoc(R"({"kind": "Node"})") + "xx", "not a JSON document"},
        {"other format", R"({"format": "other", "version": 1, "root": {"kind": "Node"}})", "not a layout document"},
        {"newer version", R"({"format": "tessarin-layout", "version": 2, "root": {"kind": "Node"}})", "version"},
        {"no root", R"({"format": "tessarin-layout", "version": 1})", "no \"root\""},
        {"unknown kind", layoutDoc(R"({"kind": "Widgetz"})"), "unknown kind \"Widgetz\""},
        {"no kind", layoutDoc(R"({"name": "x"})"), "needs \"kind\""},
        {"tag not a number", layoutDoc(R"({"kind": "Node", "tag": "7"})"), "\"tag\" must be a whole number"},
        {"fractional tag", layoutDoc(R"({"kind": "Node", "tag": 1.5})"), "\"tag\""},
        {"name not a string", layoutDoc(R"({"kind": "Node", "name": 3})"), "\"name\" must be a string"},
        {"negative size", layoutDoc(R"({"kind": "Node", "size": [-1, 5]})"), "must not be negative"},
        {"short position", layoutDoc(R"({"kind": "Node", "position": [1]})"), "\"position\""},
        {"huge position", layoutDoc(R"({"kind": "Node", "position": [1e300, 0]})"), "out of range"},
        {"opacity over 255", layoutDoc(R"({"kind": "Node", "opacity": 300})"), "\"opacity\""},
        {"colour channel", layoutDoc(R"({"kind": "Node", "color": [0, 0, 256]})"), "\"color\""},
        {"children not a list", layoutDoc(R"({"kind": "Node", "children": {}})"), "\"children\""},
        {"bad child deep down", layoutDoc(R"({"kind": "Node", "children": [{"kind": "Node", "name": "a",
            "children": [{"kind": "Node", "visible": 1}]}]})"), "/a/(Node): \"visible\""},
        {"absurd depth", layoutDoc(deep), "nest more than"},
        {"nested file includes itself", layoutDoc(R"({"kind": "ProjectNode", "file": "loop_a.csb"})"), "includes itself"},
        {"nested file missing", layoutDoc(R"({"kind": "ProjectNode", "file": "nowhere.csb"})"), "cannot be read"},
        {"nested file damaged", layoutDoc(R"({"kind": "ProjectNode", "file": "broken.csb"})"), "in \"broken.csb\""},
        {"nested file outside", layoutDoc(R"({"kind": "ProjectNode", "file": "../secret.csb"})"), "must not leave"},
        {"nested file absolute", layoutDoc(R"({"kind": "ProjectNode", "file": "/etc/passwd"})"), "relative"},
        {"picture with both", layoutDoc(R"({"kind": "Layout", "background": {"picture": {"frame": "a", "file": "b"}}})"),
         "exactly one"},
        {"bad timeline", layoutDoc(R"({"kind": "Node"})", R"({"duration": -1})"), "\"duration\""},
    };
    for (const Case& c : cases) {
        // Several rows expect the same words, "not a JSON document" for one, so a line left from
        // an earlier row could make a later one pass.
        env.clearLog();
        EXPECT_EQ(LayoutLoader::createNode(bytes(c.text)), nullptr) << c.what;
        // On failure the newest log line is printed; the check for an empty log is needed because
        // back() on an empty list is undefined.
        EXPECT_TRUE(env.logContains(c.logged)) << c.what << ": " << (env.logLines().empty() ? "" : env.logLines().back());
    }
}

TEST_F(LayoutTest, DamagedTimelinesGiveNoTimelineAndSayWhy) {
    struct Case {
        const char* what;
        const char* timeline;
        const char* logged;
    };
    // The rows lie close to the limits: an end of 11 for a duration of 10, an end of 4 after a
    // start of 5, and two keys on the same frame 5, as frames must strictly increase. The tracks
    // name a node "a" that the document does not contain, yet the expected message is about the
    // track itself.
    const Case cases[] = {
        {"no duration", R"({})", "\"duration\""},
        {"animation past the end", R"({"duration": 10, "animations": [{"name": "a", "start": 0, "end": 11}]})", "\"end\""},
        {"animation backwards", R"({"duration": 10, "animations": [{"name": "a", "start": 5, "end": 4}]})", "ends before"},
        {"animation twice", R"({"duration": 10, "animations": [{"name": "a", "start": 0, "end": 1},
            {"name": "a", "start": 2, "end": 3}]})", "named twice"},
        {"nameless event", R"({"duration": 10, "events": [{"frame": 2}]})", "needs a name"},
        {"event past the end", R"({"duration": 10, "events": [{"frame": 12, "name": "x"}]})", "\"frame\""},
        {"unknown property", R"({"duration": 10, "tracks": [{"node": "a", "property": "skew", "keys": [{"frame": 0, "value": 1}]}]})",
         "unknown property"},
        {"keys backwards", R"({"duration": 10, "tracks": [{"node": "a", "property": "rotation",
            "keys": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]})", "must go forward"},
        {"no keys", R"({"duration": 10, "tracks": [{"node": "a", "property": "rotation", "keys": []}]})", "list of keys"},
        {"wrong value", R"({"duration": 10, "tracks": [{"node": "a", "property": "position", "keys": [{"frame": 0, "value": 3}]}]})",
         "\"value\""},
        {"unknown ease", R"({"duration": 10, "tracks": [{"node": "a", "property": "rotation",
            "keys": [{"frame": 0, "value": 1, "ease": "wobble"}]}]})", "unknown ease"},
    };
    for (const Case& c : cases) {
        env.clearLog();
        // The root is valid in every row, so only the timeline can be the reason for the refusal.
        std::string doc = layoutDoc(R"({"kind": "Node"})", c.timeline);
        EXPECT_EQ(LayoutLoader::createTimeline(bytes(doc)), nullptr) << c.what;
        EXPECT_TRUE(env.logContains(c.logged)) << c.what << ": " << (env.logLines().empty() ? "" : env.logLines().back());
    }
    // A document without a timeline has an empty one.
    ActionTimeline* empty = LayoutLoader::createTimeline(bytes(layoutDoc(R"({"kind": "Node"})")));
    // Null is kept for damaged documents. One without a timeline gives a usable object with
    // duration 0 and no animations, so a caller can tell the two apart.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_TRUE(empty->getAnimationInfos().empty());
}
