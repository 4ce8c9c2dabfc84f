// Pictures of the board as frame-remembering nodes, until the engine's sprites take their place.
#include "game/board/BoardPictures.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

namespace BoardPictures {

namespace {

class Picture : public eng::Node {
public:
    static Picture* create() { return eng::createAndInit<Picture>(); }
    std::string getDescription() const override { return "Sprite"; }
    std::string frame;
    bool highlight = false;
};

} // namespace

eng::Node* create(const std::string& frame) {
    Picture* p = Picture::create();
    if (!p) return nullptr;
    p->setContentSize(eng::Size(65.f, 65.f));
    p->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    p->setCascadeOpacityEnabled(true);
    setFrame(p, frame);
    return p;
}

bool frameExists(const std::string& frame) { return !frame.empty(); }

bool setFrame(eng::Node* picture, const std::string& frame) {
    auto* p = dynamic_cast<Picture*>(picture);
    if (!p || !frameExists(frame)) return false;
    p->frame = frame;
    return true;
}

std::string frameOf(const eng::Node* picture) {
    auto* p = dynamic_cast<const Picture*>(picture);
    return p ? p->frame : std::string();
}

void setHighlight(eng::Node* picture, bool on) {
    if (auto* p = dynamic_cast<Picture*>(picture)) p->highlight = on;
}

bool isHighlighted(const eng::Node* picture) {
    auto* p = dynamic_cast<const Picture*>(picture);
    return p && p->highlight;
}

eng::Node* createLayout(const std::string& file) {
    eng::Node* n = eng::Node::create();
    if (n) n->setName(file);
    return n;
}

void playTimeline(eng::Node* node, const std::string&, bool loop, const std::function<void()>& onLastFrame) {
    // Without timelines a once-played layout lasts a nominal half second.
    if (!node || loop || !onLastFrame) return;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create(onLastFrame), nullptr));
}

} // namespace BoardPictures
