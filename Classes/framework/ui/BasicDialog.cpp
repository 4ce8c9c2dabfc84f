// The base of every dialog: the darkening mask, the opening timeline "get" and the opener's parameters.
#include "framework/ui/BasicDialog.h"

#include "engine/action/ActionInterval.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/visual/Scale9Sprite.h"
#include "framework/ui/DialogMgr.h"

namespace {
constexpr uint8_t kMaskOpacity = 153;
constexpr float kMaskFade = 1.f / 6.f;
} // namespace

BasicDialog::~BasicDialog() { DialogMgr::getInstance()->dialogGone(this); }

void BasicDialog::bindNodeCsb(const std::string& file) {
    // Entering the scene again keeps the layout, mask and timeline of the first time.
    if (isBound(file)) return;
    BasicNode::bindNodeCsb(file);
    if (mask) mask->removeFromParent();
    mask = createMaskBg();
    if (root) {
        // Straight from the file, not through the layout cache.
        eng::ActionTimeline* created = eng::LayoutLoader::createTimeline(file);
        if (created) {
            timeline = created;
            root->runAction(created);
            created->play("get", false);
        }
    }
    if (mask) {
        mask->setOpacity(0);
        mask->runAction(eng::FadeTo::create(kMaskFade, kMaskOpacity));
    }
}

void BasicDialog::onExit() {
    DialogMgr::getInstance()->dialogGone(this);
    BasicLayer::onExit();
}

void BasicDialog::show() { DialogMgr::getInstance()->show(this); }

bool BasicDialog::close() { return DialogMgr::getInstance()->close(this); }
