// The board's effects, built from pictures, layouts and actions; each removes itself when it ends.
#include "game/board/AnimationFactory.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Label.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "framework/helper/Audio.h"
#include "game/board/BoardPictures.h"

namespace {

// Builds the board's effects as small node trees driven by actions or by layout timelines. The
// create methods return a node for the caller to place and add to a parent, and those built on a
// layout return null when it cannot be made; the run methods animate a node passed in or put their
// own on the running scene. One-shot effects take their nodes away at the end, while the holder
// arrow, gravity hint, magnet light and bubble pulse loop until someone stops or removes them.
// Delayed layouts share createOnceLayout, and picture sequences share createFrameBlast.
std::string format1(const char* fmt, int v) {
    char s[96];
    // Longer results are cut to 95 characters plus the terminator.
    std::snprintf(s, sizeof s, fmt, v);
    return s;
}

float randomReal(float a, float b) { return static_cast<float>(eng::random_real(a, b)); }

eng::FiniteTimeAction* removeSelf(eng::Node* node) {
    // The node removed need not be the one running the action: the normal blast's sphere uses this
    // to take away its whole root, which RemoveSelf could not do.
    return eng::CallFunc::create([node] { node->removeFromParent(); });
}

// The timeline runs as the node's own action, so the node is alive whenever its last frame comes.
void playOnceAndRemove(eng::Node* node, const std::string& file) {
    BoardPictures::playTimeline(node, file, false, [node] { node->removeFromParent(); });
}

} // namespace

AnimationFactory* AnimationFactory::getInstance() {
    static AnimationFactory instance;
    return &instance;
}

namespace {

eng::Node* rotateCountLabel(const std::string& text) {
    // The map begins at '.', so '/' is its second cell and the digits start at the third. This is
    // why the count texts are written as "/2".
    eng::Label* label = eng::Label::createWithCharMap("atlas/number_rotate.png", 25, 33, '.');
    // An empty node stands in, so callers can position, fade and add the result without a null
    // check.
    if (!label) return eng::Node::create();
    label->setString(text);
    return label;
}

// A node's position is in its parent's space, so the parent does the conversion; without a parent
// the position is taken as it is.
eng::Vec2 worldOf(eng::Node* n) { return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition(); }

} // namespace

void AnimationFactory::runPowerRotateAddAnim(int n, eng::Vec2 p) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    eng::Node* label = rotateCountLabel(format1("/%d", n));
    label->setPosition(p);
    // Starts transparent for the FadeIn. The label rises 60 in 0.2 s, stays 1 s, fades for 0.3 s
    // and is gone after 1.5 s.
    label->setOpacity(0);
    scene->addChild(label, 100);
    label->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.2f, p + eng::Vec2(0, 60)), eng::FadeIn::create(0.2f), nullptr),
        eng::DelayTime::create(1.f), eng::FadeOut::create(0.3f), eng::RemoveSelf::create(), nullptr));
}

void AnimationFactory::runPowerClgVideoReplayAnim(eng::Node* target, eng::Node* countNode) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!target || !countNode || !scene) return;
    auto* director = eng::Director::getInstance();
    eng::Vec2 centre = director->getVisibleOrigin() +
                       eng::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    eng::Node* node = eng::Node::create();
    // Without this the fades on the node would not reach the icon and the count inside it.
    node->setCascadeOpacityEnabled(true);
    node->setPosition(centre + eng::Vec2(-25, 0));
    node->addChild(BoardPictures::create("img/game/rotate/icon_rotate.png"));
    eng::Node* count = rotateCountLabel("/2");
    count->setPosition(60, 0);
    node->addChild(count);
    node->setOpacity(0);
    scene->addChild(node, 100);
    // The destination is fixed now, before the animation starts; the target itself is not kept.
    eng::Vec2 to = worldOf(target);
    // The callback that needs this node runs about 1.7 s later (0.3 + 0.1 + 0.8 + 0.5), so a
    // counted reference keeps it alive until then.
    eng::RefPtr<eng::Node> countAt(countNode);
    // Fades from 1.3 s to 1.6 s. The flight lasts from 1.2 s to 1.7 s, so only the icon arrives.
    count->runAction(eng::Sequence::create(eng::DelayTime::create(1.3f), eng::FadeOut::create(0.3f), nullptr));
    node->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.3f, 1.5f), eng::FadeIn::create(0.3f), nullptr),
        eng::ScaleTo::create(0.1f, 1.4f), eng::DelayTime::create(0.8f),
        eng::Spawn::create(eng::ScaleTo::create(0.5f, 1.f), eng::MoveTo::create(0.5f, to), nullptr),
        eng::CallFunc::create([this, countAt] {
            Audio::getInstance()->playEffect("audio/spin_get.mp3", false);
            // The count's place is read at this moment and not at the start, so the "/2" label
            // appears where the count stands on arrival.
            runPowerRotateAddAnim(2, worldOf(countAt.get()));
            eng::NotificationCenter::getInstance()->postNotification("notification_rotate_refresh");
        }),
        eng::FadeOut::create(0.2f), eng::RemoveSelf::create(), nullptr));
}

eng::Node* AnimationFactory::createGameHolderArrowAnim(eng::Node* holder) {
    if (!holder) return nullptr;
    eng::Node* arrow = BoardPictures::create("img/game/holder/arrow.png");
    arrow->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2 + 134.f);
    holder->addChild(arrow, 101);
    // The two moves cancel out, so the arrow returns to its start each second and does not drift.
    // It runs until the caller removes the returned node or the holder goes.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(0, 33.5f)),
                                                                      eng::MoveBy::create(0.5f, eng::Vec2(0, -33.5f)),
                                                                      nullptr)));
    return arrow;
}

eng::Node* AnimationFactory::createNormalBlastAnim(int a, int b) {
    // Loaded before the pictures below are created, as they are looked up by frame name.
    BoardPictures::loadAtlas("textures/block/block_normal.plist");
    eng::Node* root = eng::Node::create();
    eng::Node* sphere = BoardPictures::create("img/block/normal/photosphere.png");
    sphere->setVisible(false);
    sphere->setScale(randomReal(0.5f, 1.f));
    root->addChild(sphere);
    float wait = randomReal(0.05f, 0.5f);
    // Gives 0.24 to 1.2 s, always shorter than the 1.6 s rise, so the sphere has shrunk to almost
    // nothing before it stops moving.
    float shrink = randomReal(0.2f, 1.f) * 1.2f;
    // A Spawn lasts as long as its longest part, here 1.6 s. With the wait of 0.05 to 0.5 s, the
    // root and everything in it goes after 1.65 to 2.1 s, well after the lights have faded at 0.5
    // s.
    sphere->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::Show::create(),
                                            eng::Spawn::create(eng::MoveBy::create(1.6f, eng::Vec2(0, 1000)),
                                                               eng::ScaleTo::create(shrink, 0.001f), nullptr),
                                            removeSelf(root), nullptr));
    eng::Node* lights = eng::Node::create();
    lights->setCascadeOpacityEnabled(true);
    lights->setCascadeColorEnabled(true);
    lights->addChild(BoardPictures::create(format1("img/block/normal/blocklight_%d.png", a)));
    eng::Node* second = BoardPictures::create(format1("img/block/normal/blocklight_%d.png", b));
    second->setOpacity(255);
    // Picture b lies over picture a and fades by itself as well as with the group, so a shows
    // through more and more while both shrink and turn.
    second->runAction(eng::FadeOut::create(0.5f));
    lights->addChild(second);
    root->addChild(lights);
    lights->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.01f), eng::RotateTo::create(0.5f, 180.f),
                                         eng::FadeTo::create(0.5f, 0), nullptr));
    return root;
}

std::string AnimationFactory::getLineImageRes(int lines) {
    switch (lines) {
    case 0:
    case 1:
        // Empty means no praise picture; callers test for it before setting a frame.
        return "";
    case 2:
        return "img/block/score/good.png";
    case 3:
        return "img/block/score/great.png";
    case 4:
        return "img/block/score/perfect.png";
    default:
        return "img/block/score/amazingt.png";
    }
}

// The width is both input and output. It becomes the score's width when there are points, then the
// larger of that and the praise picture: 80 and 150 give 150. With neither shown it keeps the
// caller's value, and with praise alone that value still takes part in the maximum, so it must be
// set before the call.
eng::Node* AnimationFactory::createScoreAnim(int points, int, int lines, float& width) {
    BoardPictures::loadAtlas("textures/block/block_score.plist");
    const std::string file = "ui/game/score_add.csb";
    eng::Node* root = BoardPictures::createLayout(file);
    if (!root) return nullptr;
    if (eng::Node* score = root->getChildByPath("b/score")) {
        score->setVisible(points >= 1);
        if (points >= 1) {
            // The text is set before the width is read, since the label's size depends on it.
            BoardPictures::setText(score, format1("/%d", points));
            width = score->getContentSize().width;
        }
    }
    if (eng::Node* praise = root->getChildByPath("u/sp")) {
        praise->setVisible(lines > 1);
        std::string frame = getLineImageRes(lines);
        if (lines > 1 && !frame.empty()) {
            BoardPictures::setFrame(praise, frame);
            width = std::max(width, praise->getContentSize().width);
        }
    }
    // Started last, when the layout already shows its final text and picture.
    playOnceAndRemove(root, file);
    return root;
}

eng::Node* AnimationFactory::createComboAnim(int points, int combo, int lines) {
    BoardPictures::loadAtlas("textures/block/block_score.plist");
    const std::string file = "ui/game/score_combo.csb";
    eng::Node* root = BoardPictures::createLayout(file);
    if (!root) return nullptr;
    if (eng::Node* score = root->getChildByPath("b/score")) {
        score->setVisible(points >= 1);
        if (points >= 1) BoardPictures::setText(score, format1("/%d", points));
    }
    // The combo value goes straight into the frame name, 3 giving x3.png, so there has to be a
    // picture for each value passed in.
    if (eng::Node* num = root->getChildByPath("c/num")) BoardPictures::setFrame(num, format1("img/block/score/x%d.png", combo));
    if (eng::Node* praise = root->getChildByPath("u/sp")) {
        praise->setVisible(lines > 1);
        std::string frame = getLineImageRes(lines);
        if (!frame.empty()) BoardPictures::setFrame(praise, frame);
    }
    playOnceAndRemove(root, file);
    return root;
}

eng::Node* AnimationFactory::createGravityAnim() {
    eng::Node* n = BoardPictures::createLayout("ui/block/gravity_hint.csb");
    // Loops without an end callback, so the hint stays until the caller removes it.
    if (n) BoardPictures::playTimeline(n, "ui/block/gravity_hint.csb", true);
    return n;
}

void AnimationFactory::runBubbleAppearAnim(eng::Node* n, float s) {
    if (!n) return;
    n->setScale(0.1f);
    n->setVisible(false);
    // With s = 1 the bubble waits 1 s, grows to 1.2 and settles through 1, 1.1 and 1, which takes
    // 1.6 s in all. The scale of 0.1 set above is hidden until Show.
    n->runAction(eng::Sequence::create(eng::DelayTime::create(1.f), eng::Show::create(),
                                       eng::ScaleTo::create(0.3f, s + 0.2f), eng::ScaleTo::create(0.1f, s),
                                       eng::ScaleTo::create(0.1f, s + 0.1f), eng::ScaleTo::create(0.1f, s), nullptr));
}

void AnimationFactory::runBubbleRepeatAnim(eng::Node* n, float s) {
    if (!n) return;
    // Keeps two scale loops from working against each other on a second call. It also ends a
    // runBubbleAppearAnim still under way; in that effect's first second the node is hidden and
    // would remain so, so begin the pulse after it.
    n->stopAllActions();
    // Squashes and stretches in turn: with s = 1 the scale goes to 1.05 by 0.95, back to 1, to
    // 0.95 by 1.05 and back, in 2.4 s.
    n->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.6f, s + 0.05f, s - 0.05f), eng::ScaleTo::create(0.6f, s),
        eng::ScaleTo::create(0.6f, s - 0.05f, s + 0.05f), eng::ScaleTo::create(0.6f, s), nullptr)));
}

eng::Node* AnimationFactory::createOnceLayout(const std::string& file, float delay, const char* sound) {
    eng::Node* n = BoardPictures::createLayout(file);
    if (!n) return nullptr;
    // The file name is copied into the lambda, but the sound is kept as a bare pointer and read
    // only after the delay. Pass a string literal or something that lives as long.
    auto start = [n, file, sound] {
        n->setVisible(true);
        if (sound) Audio::getInstance()->playEffect(sound, false);
        playOnceAndRemove(n, file);
    };
    // Without a delay the timeline starts before the caller has added the node to a parent; with
    // one, the node stays hidden until the action calls start.
    if (delay <= 0.f) {
        start();
    } else {
        n->setVisible(false);
        n->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(start), nullptr));
    }
    return n;
}

eng::Node* AnimationFactory::createBubbleBlastAnim(float s) {
    eng::Node* n = createOnceLayout("ui/block/bubble_s_blast.csb", 0.f, nullptr);
    if (n) n->setScale(s);
    return n;
}

void AnimationFactory::runMusicBoxBlastAnim(eng::Node* n, int z, float delay, int k) {
    if (!n) return;
    // Where the notes spring from, in the parent's space, taken as the box stands now.
    eng::Vec2 from = n->getPosition();
    if (eng::Node* parent = n->getParent()) {
        eng::Size size = n->getContentSize();
        from = parent->convertToNodeSpace(n->convertToWorldSpace(eng::Vec2(size.width / 2 + 13.4f, size.height / 2 + 13.4f)));
    }
    n->stopAllActions();
    // Stopping the actions may have cut off an earlier pulse halfway, so the scale is put back to
    // 1 before the new one.
    n->setScale(1.f);
    // The file names run from 0 to 5, so k = 8 plays number 5 and a negative k plays 0.
    int sound = std::clamp(k, 0, 5);
    n->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFunc::create([n, z, sound, from] {
            Audio::getInstance()->playEffect(format1("audio/starAdd%d.mp3", sound), false);
            // Looked up when the delay is over; without a parent there is nowhere to put the
            // notes, and only the sound and the pulse remain.
            eng::Node* parent = n->getParent();
            if (!parent) return;
            if (eng::ParticleSystem* notes = eng::ParticleSystemQuad::create("particle/music_note.plist")) {
                notes->setScale(0.67f);
                notes->setPosition(from);
                // No one keeps a pointer to the particles, so they have to remove themselves.
                notes->setAutoRemoveOnFinish(true);
                parent->addChild(notes, z);
            }
        }),
        eng::ScaleTo::create(1.f / 6.f, 1.2f), eng::ScaleTo::create(1.f / 6.f, 1.f), nullptr));
}

void AnimationFactory::runMusicBoxBlastAnim7(eng::Node* n, float delay) {
    if (!n) return;
    n->stopAllActions();
    n->setScale(1.f);
    // The same pulse as runMusicBoxBlastAnim, 1/6 s up to 1.2 and 1/6 s back, with one fixed sound
    // and no particles.
    n->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay),
        eng::CallFunc::create([] { Audio::getInstance()->playEffect("audio/block_53_7.mp3", false); }),
        eng::ScaleTo::create(1.f / 6.f, 1.2f), eng::ScaleTo::create(1.f / 6.f, 1.f), nullptr));
}

eng::Node* AnimationFactory::createMusicNoteBuildAnim(eng::Vec2 p, const std::function<void()>& done) {
    const std::string file = "ui/block/pallet_draw.csb";
    eng::Node* n = BoardPictures::createLayout(file);
    if (!n) return nullptr;
    n->setOpacity(0);
    // The target p is in the space of the parent the caller adds the node to. The timeline starts
    // on arrival, after 0.2 + 0.5 = 0.7 s.
    n->runAction(eng::Sequence::create(eng::FadeIn::create(0.2f), eng::MoveTo::create(0.5f, p),
                                       eng::CallFunc::create([n, file, done] {
                                           BoardPictures::playTimeline(n, file, false, [n, done] {
                                               // Called while the node is still on its parent, and
                                               // before the removal that may destroy it. An empty
                                               // callback is allowed.
                                               if (done) done();
                                               n->removeFromParent();
                                           });
                                       }),
                                       nullptr));
    return n;
}

eng::Node* AnimationFactory::createMagnetRepeatAnim() {
    eng::Node* n = BoardPictures::createLayout("ui/block/magnet_light.csb");
    if (n) BoardPictures::playTimeline(n, "ui/block/magnet_light.csb", true);
    return n;
}

eng::Node* AnimationFactory::createMagnetBlastAnim(float delay) {
    // The sound waits for the delay too, since createOnceLayout plays it when the layout appears.
    return createOnceLayout("ui/block/magnet_blast.csb", delay, "audio/block_61_1.mp3");
}

eng::Node* AnimationFactory::createOvenFireAnim(float delay) {
    return createOnceLayout("ui/block/oven_fire.csb", delay, nullptr);
}

eng::Node* AnimationFactory::createLockBlastAnim(CELL_TYPE lock, float delay) {
    switch (lock) {
    case LOCK_TYPE_ICE:
        // Each case loads its atlas before building the effect, whose pictures come from it by
        // name.
        BoardPictures::loadAtlas("textures/block/block_ice.plist");
        return createIceBlastAnim(delay);
    case LOCK_TYPE_WOOD:
        BoardPictures::loadAtlas("textures/block/block_wood.plist");
        return createWoodBlastAnim(delay);
    case LOCK_TYPE_LEAF:
        BoardPictures::loadAtlas("textures/block/block_leaf.plist");
        return createLeafBlastAnim(delay);
    case LOCK_TYPE_SNOW:
        BoardPictures::loadAtlas("textures/block/block_snow.plist");
        return createSnowBlastAnim(delay);
    default:
        // Other types have no blast, so the caller must be ready for null.
        return nullptr;
    }
}

eng::Node* AnimationFactory::createIceBlastAnim(float) { return createOnceLayout("ui/block/ice_blast.csb", 0.f, nullptr); }

// The format must take exactly one int. The node is created with the first picture and changes to
// each number from first to last, both included.
eng::Node* AnimationFactory::createFrameBlast(const char* fmt, int first, int last, float delay) {
    eng::Node* s = BoardPictures::create(format1(fmt, first));
    s->setScale(1.5f);
    std::vector<eng::FiniteTimeAction*> steps;
    if (delay > 0.f) {
        // Hidden during the delay, so the first picture does not stand still on the board before
        // its turn.
        s->setVisible(false);
        steps.push_back(eng::DelayTime::create(delay));
        steps.push_back(eng::Show::create());
    }
    for (int i = first; i <= last; ++i) {
        std::string frame = format1(fmt, i);
        // The frame name is captured by copy, because the loop that made it is long over when the
        // action runs.
        steps.push_back(eng::CallFunc::create([s, frame] { BoardPictures::setFrame(s, frame); }));
        steps.push_back(eng::DelayTime::create(1.f / 12.f));
    }
    // Pictures 1 to 10 at 1/12 s each take 0.83 s; with this fade the effect lasts about 0.93 s
    // after any delay.
    steps.push_back(eng::FadeOut::create(0.1f));
    steps.push_back(removeSelf(s));
    s->runAction(eng::Sequence::createWithVector(steps));
    return s;
}

eng::Node* AnimationFactory::createWoodBlastAnim(float delay) {
    return createFrameBlast("img/block/wood/wood_%02d.png", 1, 10, delay);
}
eng::Node* AnimationFactory::createLeafBlastAnim(float) { return createFrameBlast("img/block/leaf/leaf_%02d.png", 1, 10, 0.f); }
// The number is padded to five digits, so picture 1 is snow_00001.png; 12 pictures and the fade
// take 1.1 s.
eng::Node* AnimationFactory::createSnowBlastAnim(float) { return createFrameBlast("img/block/snow/snow_%05d.png", 1, 12, 0.f); }
