// A node and the director's action manager, stepped by hand with a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace actiontest {

/// What an action can change on a node, for comparing states in tables.
struct NodeState {
    eng::Vec2 position;
    float scaleX = 1.f, scaleY = 1.f;
    float rotation = 0.f;
    int opacity = 255;
    eng::Color3B color;
    bool visible = true;

    static NodeState of(const eng::Node* n) {
        return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(),
                n->getColor(), n->isVisible()};
    }
    void applyTo(eng::Node* n) const {
        n->setPosition(position);
        n->setScaleX(scaleX);
        n->setScaleY(scaleY);
        n->setRotation(rotation);
        n->setOpacity(static_cast<uint8_t>(opacity));
        n->setColor(color);
        n->setVisible(visible);
    }
};

inline void expectState(const NodeState& want, const eng::Node* n, const char* when) {
    SCOPED_TRACE(when);
    constexpr float eps = 1e-3f;
    EXPECT_NEAR(want.position.x, n->getPositionX(), eps);
    EXPECT_NEAR(want.position.y, n->getPositionY(), eps);
    EXPECT_NEAR(want.scaleX, n->getScaleX(), eps);
    EXPECT_NEAR(want.scaleY, n->getScaleY(), eps);
    EXPECT_NEAR(want.rotation, n->getRotation(), eps);
    EXPECT_EQ(want.opacity, n->getOpacity());
    EXPECT_EQ(want.color.r, n->getColor().r);
    EXPECT_EQ(want.color.g, n->getColor().g);
    EXPECT_EQ(want.color.b, n->getColor().b);
    EXPECT_EQ(want.visible, n->isVisible());
}

/// A node that says when it dies.
struct MortalNode : eng::Node {
    static MortalNode* create(bool* dead) {
        auto* n = eng::createAndInit<MortalNode>();
        n->dead = dead;
        return n;
    }
    ~MortalNode() override {
        if (dead) *dead = true;
    }
    bool* dead = nullptr;
};

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::resetForTests(); }
    void TearDown() override {
        node = nullptr;
        eng::Director::resetForTests();
    }

    /// Runs the action on the target (the fixture's node by default) as if it were on the scene.
    eng::Action* run(eng::Action* action, eng::Node* target = nullptr) {
        manager.addAction(action, target ? target : node.get(), false);
        return action;
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) manager.update(dt);
    }
    size_t running(const eng::Node* target = nullptr) const {
        return manager.getNumberOfRunningActionsInTarget(target ? target : node.get());
    }

    eng::ActionManager& manager = *eng::Director::getInstance()->getActionManager();
    eng::RefPtr<eng::Node> node{eng::Node::create()};
};

} // namespace actiontest
