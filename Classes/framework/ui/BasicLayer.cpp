// The base of every screen, game-screen panel and dialog: full-screen size, background scaling, a click
// filter and a debounce timer on top of BasicNode.
#include "framework/ui/BasicLayer.h"

#include "GameConfig.h"
#include "engine/scene/Director.h"
#include "engine/visual/Scale9Sprite.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/helper/Audio.h"
#include "framework/helper/GameData.h"
#include "framework/helper/ResManager.h"
#include "framework/ui/DialogMgr.h"
#include "game/screen/GameLayerData.h"

// Adds to BasicNode what full-screen layers share: a touch listener by default, a running update,
// filtered clicks and a mask. Clicks wired by BasicNode arrive at onBtnPreClicked, which passes
// them to onBtnClicked only if no lock or drag holds them back.
bool BasicLayer::btnTouching = false;

namespace {
constexpr const char* kMaskFrame = "img/common/blackmask.png";
} // namespace

BasicLayer::BasicLayer() {
    // Set here because BasicNode::onEnter reads the flag; the size below is the box in which
    // bindNodeCsb centres a layout.
    touchEnabled = true;
    setContentSize(eng::Director::getInstance()->getVisibleSize());
}

void BasicLayer::onEnter() {
    BasicNode::onEnter();
    // Needed on every entry, since onExit unschedules it.
    scheduleUpdate();
    if (GameData::getInstance()->debugBuild) ResManager::getInstance()->printTextureCache(0.01f);
}

void BasicLayer::update(float dt) {
    if (touchPause > 0.f) touchPause -= dt;
}

void BasicLayer::bindViewCsb(const std::string& file) {
    BasicNode::bindViewCsb(file);
    // Looked up after the base call, which fills the path map.
    if (eng::Node* bg = getPathNode("bg")) bg->setScale(GameConfig::getInstance()->getBgScale());
}

void BasicLayer::onBtnPreClicked(eng::Node* sender) {
    if (GameLayerData::getIntance()->getIsTouchBoardMoving() || buttonsLocked || !sender) return;
    if (clickSoundEnabled) Audio::getInstance()->playClickEffect();
    onBtnClicked(sender);
}

BasicDialog* BasicLayer::showDialog(const std::string& name, void* params) {
    return DialogMgr::getInstance()->show(name, params);
}

eng::Scale9Sprite* BasicLayer::createMaskBg() {
    eng::Director* director = eng::Director::getInstance();
    eng::Scale9Sprite* mask = nullptr;
    if (eng::SpriteFrameCache::getInstance()->isSpriteFrameExist(kMaskFrame)) {
        mask = eng::Scale9Sprite::createWithSpriteFrameName(kMaskFrame);
    } else {
        // The atlas is not loaded (a dialog opened before the loading screen ran): the loose picture.
        mask = eng::Scale9Sprite::create(kMaskFrame);
    }
    // Neither source gave a picture: callers must test for null.
    if (!mask) return nullptr;
    const eng::Size window = director->getVisibleSize();
    const eng::Vec2 origin = director->getVisibleOrigin();
    mask->setPreferredSize(window);
    // With origin (0, 60) and a 720 by 1280 window the centre is (360, 700).
    mask->setPosition(eng::Vec2(origin.x + window.width / 2, origin.y + window.height / 2));
    mask->setOpacity(153);
    // Each call adds another mask, so a caller that wants just one removes the old one first.
    addChild(mask, -1);
    return mask;
}
