// Pictures of the board as sprites of the loaded atlases, layouts and timelines through the layout cache.
#include "game/board/BoardPictures.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/visual/Label.h"
#include "engine/visual/Sprite.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/ResManager.h"
#include "framework/ui/CustomShader.h"

namespace BoardPictures {

// An empty name is turned away before the cache is asked.
bool frameExists(const std::string& frame) {
    return !frame.empty() && eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr;
}

// An unknown frame gives a sprite without a picture rather than null, so a missing atlas still
// leaves a node to place and animate. The 65 by 65 size is set only when the sprite has no width
// of its own.
eng::Node* create(const std::string& frame) {
    eng::Sprite* s = frameExists(frame) ? eng::Sprite::createWithSpriteFrameName(frame) : eng::Sprite::create();
    if (!s) return nullptr;
    if (s->getContentSize().width <= 0.f) s->setContentSize(eng::Size(65.f, 65.f));
    s->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    return s;
}

// Returns false as well for null and for a node that is not a sprite.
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
    picture->setGLProgram(on ? CustomShader::getHighLight() : CustomShader::getNormal());
}

bool isHighlighted(const eng::Node* picture) {
    // The program is recognised by its name, so the highlight shader must keep carrying
    // kHighLightName for this to agree with setHighlight.
    return picture && picture->getGLProgram() && picture->getGLProgram()->getName() == CustomShader::kHighLightName;
}

bool loadAtlas(const std::string& plist) {
    if (eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(plist)) return true;
    // Success is read back from the cache afterwards, not taken from the load call.
    ResManager::getInstance()->toloadPlist(plist);
    return eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(plist);
}

eng::Node* createLayout(const std::string& file) {
    if (eng::Node* n = CSBManager::getInstance()->createNode(file)) return n;
    // The cache or the loader has said why; the effect still comes and goes in its time.
    eng::log("BoardPictures: layout %s cannot be built; an empty node stands in", file.c_str());
    // Callers get null only when even the empty node cannot be made. The file name as node name
    // shows in the scene tree which layout is absent.
    eng::Node* n = eng::Node::create();
    if (n) n->setName(file);
    return n;
}

// The node's class decides which setter runs, tried one after another. Null fails every cast and
// so ends in false.
bool setText(eng::Node* node, const std::string& text) {
    if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(node)) {
        atlas->setString(text);
    } else if (auto* font = dynamic_cast<eng::ui::TextBMFont*>(node)) {
        font->setString(text);
    } else if (auto* plain = dynamic_cast<eng::ui::Text*>(node)) {
        plain->setString(text);
    } else if (auto* label = dynamic_cast<eng::Label*>(node)) {
        label->setString(text);
    } else {
        return false;
    }
    return true;
}

// A looped playback never calls onLastFrame, and neither does a null node, so cleanup that must
// happen cannot hang on it in those cases.
void playTimeline(eng::Node* node, const std::string& file, bool loop, const std::function<void()>& onLastFrame) {
    if (!node) return;
    eng::ActionTimeline* timeline = CSBManager::getInstance()->createTimeline(file);
    // A timeline of zero length is treated like an absent one, so the callback then comes through
    // the delay below.
    if (timeline && timeline->getDuration() > 0) {
        if (!loop && onLastFrame) timeline->setLastFrameCallFunc(onLastFrame);
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
        return;
    }
    // Without a timeline a once-played layout lasts a nominal half second.
    if (loop || !onLastFrame) return;
    // The callback runs after the delay and not inside this call, so the caller can finish setting
    // up the effect first, as with a real timeline.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create(onLastFrame), nullptr));
}

} // namespace BoardPictures
