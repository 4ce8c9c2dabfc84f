// Transforms through the parent chain, bounding boxes, and cascading opacity and colour.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using namespace eng;

namespace {

struct NodeSpace : ::testing::Test {
    void SetUp() override { Director::resetForTests(); }
    void TearDown() override { Director::resetForTests(); }
    // The node comes back without a parent and owned by the autorelease pool. No test in this
    // fixture steps the director, so the nodes need no extra reference.
    Node* make(Vec2 pos, Vec2 anchor = Vec2::ZERO, Size size = Size::ZERO, float scale = 1.f, float rotation = 0.f) {
        Node* n = Node::create();
        n->setContentSize(size);
        n->setAnchorPoint(anchor);
        n->setPosition(pos);
        n->setScale(scale);
        n->setRotation(rotation);
        return n;
    }
};

// The tolerance absorbs the rounding of sines, cosines and inverted matrices; what names the
// failing mapping in the output.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(NodeSpace, PointsMapThroughPositionAnchorScaleAndClockwiseRotation) {
    // The middle anchor of a 20 by 10 node is (10, 5). A point is taken relative to it, doubled,
    // turned clockwise so that (x, y) becomes (y, -x), and moved by the position: (20, 5) gives
    // (10, 0), (20, 0), (0, -20) and then (100, 30).
    Node* n = make({100, 50}, Vec2::ANCHOR_MIDDLE, {20, 10}, 2.f, 90.f);
    expectNear(n->convertToWorldSpace({10, 5}), {100, 50}, "the anchor sits on the position");
    expectNear(n->convertToWorldSpace({20, 5}), {100, 30}, "right of the anchor turns downwards");
    expectNear(n->convertToWorldSpace({10, 10}), {110, 50}, "above the anchor turns to the right");
    expectNear(n->convertToNodeSpace({100, 30}), {20, 5}, "and back");
    // The AR variants use the anchor as origin instead of the bottom-left corner, so the node's
    // position maps to zero.
    expectNear(n->convertToNodeSpaceAR({100, 50}), {0, 0}, "relative to the anchor");
    expectNear(n->convertToWorldSpaceAR({0, 5}), {110, 50}, "from the anchor");
}

TEST_F(NodeSpace, ConversionGoesThroughEveryAncestor) {
    // A screen root scaled 1.25 about its middle, as in an entrance animation.
    Node* root = make({360, 640}, Vec2::ANCHOR_MIDDLE, {720, 1280}, 1.25f);
    Node* child = make({100, 100});
    root->addChild(child);
    // The child lies (-260, -540) from the root's anchor; times 1.25 that is (-325, -675), and
    // adding (360, 640) gives (35, -35).
    expectNear(child->convertToWorldSpace({0, 0}), {35, -35}, "scaled root");

    Node* grand = make({200, 200}, Vec2::ZERO, Size::ZERO, 1.f, 90.f);
    Node* parent = make({50, 0});
    Node* leaf = make({10, 0}, Vec2::ZERO, Size::ZERO, 2.f);
    grand->addChild(parent);
    parent->addChild(leaf);
    // The leaf's origin is 50 + 10 = 60 along the grandparent's x axis, which the clockwise
    // quarter turn points downwards, hence 200 - 60 = 140. In the next check the leaf's own scale
    // turns 5 into 10 more units, hence 130.
    expectNear(leaf->convertToWorldSpace({0, 0}), {200, 140}, "rotated grandparent");
    expectNear(leaf->convertToWorldSpace({5, 0}), {200, 130}, "scaled leaf");
    for (Vec2 p : {Vec2{0, 0}, Vec2{3.5f, -7}, Vec2{-120, 44}})
        expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p, "round trip");
}

TEST_F(NodeSpace, IgnoringTheAnchorForPositionPlacesTheCorner) {
    Node* n = make({10, 10}, Vec2::ANCHOR_MIDDLE, {100, 100});
    // The position now places the bottom-left corner, so the anchor point (50, 50) lands on (60,
    // 60). Scaling by 2 keeps that point fixed and pushes the corner 100 away from it, to (-40,
    // -40).
    n->setIgnoreAnchorPointForPosition(true);
    expectNear(n->convertToWorldSpace({0, 0}), {10, 10}, "corner on the position");
    n->setScale(2.f);  // still scales about the anchor
    expectNear(n->convertToWorldSpace({50, 50}), {60, 60}, "anchor stays put");
    expectNear(n->convertToWorldSpace({0, 0}), {-40, -40}, "corner moves out");
}

TEST_F(NodeSpace, BoundingBoxCoversTheTurnedContent) {
    struct Case { float rotation; float sx; Rect expected; };
    // A quarter turn swaps width and height about the centred anchor, and -270 degrees must match
    // 90. The negative scale mirrors the content, yet the box keeps a positive width of 80.
    for (Case c : {Case{0.f, 1.f, {-20, -10, 40, 20}}, Case{90.f, 1.f, {-10, -20, 20, 40}},
                   Case{-270.f, 1.f, {-10, -20, 20, 40}}, Case{0.f, -2.f, {-40, -10, 80, 20}}}) {
        Node* n = make({0, 0}, Vec2::ANCHOR_MIDDLE, {40, 20}, 1.f, c.rotation);
        // Must follow make, whose setScale call would otherwise overwrite the x scale.
        n->setScaleX(c.sx);
        Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-4f) << c.rotation;
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-4f) << c.rotation;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4f) << c.rotation;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4f) << c.rotation;
    }
    Node* parent = make({0, 0}, Vec2::ZERO, {200, 100});
    Node* n = Node::create();
    // A fraction of the parent's content size, set before there is a parent: 0.5 of 200 and 0.25
    // of 100 give (100, 25). Resizing the parent to 400 wide moves x to 200 without a frame being
    // stepped.
    n->setNormalizedPosition({0.5f, 0.25f});
    parent->addChild(n);
    EXPECT_EQ(n->getPosition(), Vec2(100, 25));
    parent->setContentSize({400, 100});
    EXPECT_EQ(n->getPosition(), Vec2(200, 25));
}

TEST_F(NodeSpace, OpacityAndColourCascadeWhereSwitchedOn) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grand = Node::create();
    parent->addChild(child);
    child->addChild(grand);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grand->getDisplayedOpacity(), 255);  // the child does not pass it on
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grand->getDisplayedOpacity(), 128);
    // Displayed opacity is the node's own value times the parent's displayed value over 255: the
    // child shows 128 * 128 / 255 = 64, and the grandchild at 255 shows the same. The child's own
    // value stays 128.
    child->setOpacity(128);
    EXPECT_EQ(grand->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    Node* late = Node::create();
    late->setOpacity(200);
    parent->addChild(late);
    // A node added later picks up the cascade at once: 200 * 128 / 255 is 100 after truncation.
    // Leaving the parent brings back its own 200.
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    RefPtr<Node> keep(late);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 200);

    // Only the parent's link is cut. The child shows its own 128 again and still passes that on to
    // the grandchild.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grand->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});
    // Colours multiply per channel, so 255 * 128 / 255 gives 128 and a zero in the parent stays
    // zero. The child's colour cascade was not switched on, and its opacity cascade does not stand
    // in for it, so the grandchild stays white.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(grand->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
}

} // namespace
