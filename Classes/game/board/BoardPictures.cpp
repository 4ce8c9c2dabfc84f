// Pictures of the board as sprites of the loaded atlases, layouts and timelines through the engine's loader.
#include "game/board/BoardPictures.h"

#include "engine/action/Actions.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/Node.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrameCache.h"

namespace BoardPictures {

namespace {

const char* const kHighlightProgram = "HighLight";

// The highlight program registered by the game's shader set-up, or a stand-in of that name so that the
// state is carried until it is registered.
eng::GLProgram* highlightProgram() {
    if (eng::GLProgram* p = eng::GLProgramCache::getInstance()->getGLProgram(kHighlightProgram)) return p;
    static eng::RefPtr<eng::GLProgram> standIn(eng::GLProgram::create(kHighlightProgram));
    return standIn.get();
}

eng::GLProgram* normalProgram() {
    return eng::GLProgramCache::getInstance()->getGLProgram(eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

} // namespace

bool frameExists(const std::string& frame) {
    return !frame.empty() && eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr;
}

eng::Node* create(const std::string& frame) {
    eng::Sprite* s = frameExists(frame) ? eng::Sprite::createWithSpriteFrameName(frame) : eng::Sprite::create();
    if (!s) return nullptr;
    if (s->getContentSize().width <= 0.f) s->setContentSize(eng::Size(65.f, 65.f));
    s->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    return s;
}

bool setFrame(eng::Node* picture, const std::string& frame) {
    auto* s = dynamic_cast<eng::Sprite*>(picture);
    if (!s || !frameExists(frame)) return false;
    s->setSpriteFrame(frame);
    return true;
}

std::string frameOf(const eng::Node* picture) {
    auto* s = dynamic_cast<const eng::Sprite*>(picture);
    return s ? s->getSpriteFrameName() : std::string();
}

void setHighlight(eng::Node* picture, bool on) {
    if (!picture) return;
    picture->setGLProgram(on ? highlightProgram() : normalProgram());
}

bool isHighlighted(const eng::Node* picture) {
    return picture && picture->getGLProgram() && picture->getGLProgram()->getName() == kHighlightProgram;
}

bool loadAtlas(const std::string& plist) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    return cache->isSpriteFramesWithFileLoaded(plist) || cache->addSpriteFramesWithFile(plist);
}

eng::Node* createLayout(const std::string& file) {
    if (eng::FileUtils::getInstance()->isFileExist(file))
        if (eng::Node* n = eng::LayoutLoader::createNode(file)) return n;
    // A layout that is not packaged (or is damaged) stands in as an empty node of its name, so that
    // the effect still comes and goes in its time.
    eng::Node* n = eng::Node::create();
    if (n) n->setName(file);
    return n;
}

void playTimeline(eng::Node* node, const std::string& file, bool loop, const std::function<void()>& onLastFrame) {
    if (!node) return;
    eng::ActionTimeline* timeline =
        eng::FileUtils::getInstance()->isFileExist(file) ? eng::LayoutLoader::createTimeline(file) : nullptr;
    if (timeline && timeline->getDuration() > 0) {
        if (!loop && onLastFrame) timeline->setLastFrameCallFunc(onLastFrame);
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
        return;
    }
    // Without a timeline a once-played layout lasts a nominal half second.
    if (loop || !onLastFrame) return;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create(onLastFrame), nullptr));
}

} // namespace BoardPictures
