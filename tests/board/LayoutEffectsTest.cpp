// The board's effect layouts as packaged: every one builds with its pictures, holds the nodes the code
// looks for, and plays; the pop-ups show their numbers and praise; blasts remove themselves; loops go on;
// a damaged layout is logged and stands in so that the effect still ends.
#include "BoardFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/layout/ActionTimeline.h"
#include "engine/ui/TextAtlas.h"
#include "engine/visual/ParticleSystem.h"
#include "framework/helper/CSBManager.h"
#include "game/board/AnimationFactory.h"
#include "game/board/BoardPictures.h"

using namespace boardtest;

namespace {

struct LayoutCase {
    const char* file;
    std::vector<const char*> nodes; // name paths the code or the timeline relies on
    bool loops;
};

const LayoutCase kLayouts[] = {
    {"ui/block/conveyor_arrow.csb", {"belt", "arrow", "arrow/icon"}, false},
    {"ui/block/magnet_light.csb", {"light"}, true},
    {"ui/block/gravity_hint.csb", {"arrow"}, true},
    {"ui/block/bubble_s_blast.csb", {"bubble", "ring", "drops"}, false},
    {"ui/block/pallet_draw.csb", {"pallet", "note"}, false},
    {"ui/block/magnet_blast.csb", {"beam"}, false},
    {"ui/block/oven_fire.csb", {"fire"}, false},
    {"ui/block/ice_blast.csb", {"ice"}, false},
    {"ui/game/score_add.csb", {"b", "b/score", "u", "u/sp"}, false},
    {"ui/game/score_combo.csb", {"b", "b/score", "c", "c/num", "u", "u/sp"}, false},
};

} // namespace

class LayoutEffectsTest : public BoardScreenTest {
protected:
    void SetUp() override {
        BoardScreenTest::SetUp();
        // Layouts are cached by name for the life of the process; start from the files.
        CSBManager::getInstance()->resetForTests();
    }
    void TearDown() override {
        kept.clear();
        CSBManager::getInstance()->resetForTests();
        BoardScreenTest::TearDown();
    }
    /// The atlases an effect loads for itself before it builds its layout.
    static void loadEffectAtlases() {
        for (const char* plist : {"textures/block/block_score.plist", "textures/block/block_ice.plist"})
            BoardPictures::loadAtlas(plist);
    }
    bool attached(eng::Node* n) const { return n && n->getParent() != nullptr; }
    /// Holds an effect so that it can still be asked about once it has removed itself.
    eng::Node* keep(eng::Node* n) {
        if (n) kept.emplace_back(n);
        return n;
    }
    std::vector<eng::RefPtr<eng::Node>> kept;
};

TEST_F(LayoutEffectsTest, EveryBoardLayoutBuildsWithItsPicturesAndPlays) {
    build();
    loadEffectAtlases();
    env.clearLog();
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.file);
        eng::Node* root = CSBManager::getInstance()->createNode(c.file);
        ASSERT_NE(root, nullptr);
        for (const char* path : c.nodes) EXPECT_NE(root->getChildByPath(path), nullptr) << path;
        eng::ActionTimeline* timeline = CSBManager::getInstance()->createTimeline(c.file);
        ASSERT_NE(timeline, nullptr);
        EXPECT_GT(timeline->getDuration(), 0);
        // Played once on its own tree, it reaches its last frame within its length.
        board->addChild(root);
        int lastFrames = 0;
        timeline->setLastFrameCallFunc([&] { ++lastFrames; });
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        stepSeconds(timeline->getDuration() / 60.f + 0.1f);
        EXPECT_EQ(lastFrames, 1);
        root->removeFromParent();
    }
    // No picture, font or particle file a layout names is missing.
    EXPECT_TRUE(env.logLines().empty()) << env.logLines().front();
}

TEST_F(LayoutEffectsTest, ScorePopUpShowsThePointsAndThePraise) {
    build();
    auto* f = AnimationFactory::getInstance();
    float width = 0.f;
    eng::Node* pop = keep(f->createScoreAnim(130, 0, 2, width));
    ASSERT_NE(pop, nullptr);
    auto* score = dynamic_cast<eng::ui::TextAtlas*>(pop->getChildByPath("b/score"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->isVisible());
    EXPECT_EQ(score->getString(), "/130");
    eng::Node* praise = pop->getChildByPath("u/sp");
    EXPECT_TRUE(praise->isVisible());
    EXPECT_EQ(BoardPictures::frameOf(praise), "img/block/score/good.png");
    EXPECT_FLOAT_EQ(score->getContentSize().width, 4 * 36.f); // four cells of the character map
    EXPECT_FLOAT_EQ(width, std::max(score->getContentSize().width, praise->getContentSize().width));
    board->addChild(pop, 12);
    stepSeconds(0.5f);
    EXPECT_TRUE(attached(pop));
    EXPECT_GT(pop->getScale(), 0.9f); // popped up
    stepSeconds(0.7f);
    EXPECT_FALSE(attached(pop)); // gone at its last frame

    // One line, no points: neither shows, and the caller's width stays.
    width = 7.f;
    pop = f->createScoreAnim(0, 0, 1, width);
    EXPECT_FALSE(pop->getChildByPath("b/score")->isVisible());
    EXPECT_FALSE(pop->getChildByPath("u/sp")->isVisible());
    EXPECT_FLOAT_EQ(width, 7.f);
}

TEST_F(LayoutEffectsTest, ComboPopUpShowsTheStreakAndRemovesItself) {
    build();
    auto* f = AnimationFactory::getInstance();
    struct {
        int points, combo, lines;
        const char* num;
        bool praise;
        const char* praiseFrame;
    } cases[] = {{400, 2, 2, "img/block/score/x2.png", true, "img/block/score/good.png"},
                 {0, 4, 3, "img/block/score/x4.png", true, "img/block/score/great.png"},
                 {220, 7, 1, "img/block/score/x7.png", false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        eng::Node* pop = keep(f->createComboAnim(c.points, c.combo, c.lines));
        ASSERT_NE(pop, nullptr);
        auto* score = dynamic_cast<eng::ui::TextAtlas*>(pop->getChildByPath("b/score"));
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->isVisible(), c.points >= 1);
        if (c.points >= 1) {
            EXPECT_EQ(score->getString(), "/" + std::to_string(c.points));
        }
        EXPECT_EQ(BoardPictures::frameOf(pop->getChildByPath("c/num")), c.num);
        EXPECT_EQ(pop->getChildByPath("u/sp")->isVisible(), c.praise);
        if (c.praiseFrame) {
            EXPECT_EQ(BoardPictures::frameOf(pop->getChildByPath("u/sp")), c.praiseFrame);
        }
        board->addChild(pop, 12);
        stepSeconds(1.3f);
        EXPECT_FALSE(attached(pop));
    }
}

TEST_F(LayoutEffectsTest, OnceEffectsEndAtTheirLastFrameAndLoopsGoOn) {
    build();
    auto* f = AnimationFactory::getInstance();
    eng::Node* bubble = keep(f->createBubbleBlastAnim(2.4f));
    eng::Node* oven = keep(f->createOvenFireAnim(0.f));
    eng::Node* ice = keep(f->createLockBlastAnim(LOCK_TYPE_ICE, 0.f));
    eng::Node* delayedBeam = keep(f->createMagnetBlastAnim(0.3f));
    eng::Node* magnet = f->createMagnetRepeatAnim();
    eng::Node* gravity = f->createGravityAnim();
    int built = 0;
    eng::Node* note = keep(f->createMusicNoteBuildAnim(eng::Vec2(100, 100), [&] { ++built; }));
    for (eng::Node* n : {bubble, oven, ice, delayedBeam, magnet, gravity, note}) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getName().find(".csb"), std::string::npos) << n->getName() << " is a stand-in";
        board->addChild(n, 8);
    }
    EXPECT_NE(dynamic_cast<eng::ParticleSystem*>(bubble->getChildByName("drops")), nullptr);
    EXPECT_FLOAT_EQ(bubble->getScale(), 2.4f);
    EXPECT_FALSE(delayedBeam->isVisible());
    eng::AudioEngine::recorder().clear();
    stepSeconds(0.35f);
    EXPECT_TRUE(delayedBeam->isVisible()); // shows, with its sound, once its delay has passed
    EXPECT_TRUE(played("audio/block_61_1.mp3"));
    // The ice layout runs through the breaking frames of its atlas.
    EXPECT_NE(BoardPictures::frameOf(ice->getChildByName("ice")), "img/block/ice/ice_01.png");
    stepSeconds(1.2f);
    for (eng::Node* n : {bubble, oven, ice, delayedBeam}) EXPECT_FALSE(attached(n));
    EXPECT_EQ(built, 1); // the note is drawn after its flight, then goes
    EXPECT_FALSE(attached(note));
    EXPECT_FLOAT_EQ(note->getPosition().x, 100.f);
    // The magnet's light and the gravity hint loop for as long as they are shown.
    ASSERT_TRUE(attached(magnet) && attached(gravity));
    eng::Node* light = magnet->getChildByName("light");
    std::set<int> opacities;
    for (int i = 0; i < 8; ++i) {
        stepSeconds(0.125f);
        opacities.insert(light->getOpacity());
    }
    EXPECT_GT(opacities.size(), 4u);
    EXPECT_EQ(magnet->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(gravity->getNumberOfRunningActions(), 1u);
}

TEST_F(LayoutEffectsTest, ConveyorArrowPointsItsWayAndMovesOnOnce) {
    build();
    struct {
        int direction;
        float rotation;
    } cases[] = {{1, 90.f}, {2, 180.f}, {3, 270.f}, {4, 360.f}};
    for (const auto& c : cases) {
        Grid* g = Grid::createByCoverType(COVER_TYPE_CONVEYOR, c.direction);
        ASSERT_NE(g, nullptr);
        eng::Node* conveyor = g->getExtraNode();
        ASSERT_NE(conveyor, nullptr);
        EXPECT_EQ(conveyor->getName(), "conveyor");
        EXPECT_FLOAT_EQ(conveyor->getRotation(), c.rotation);
        EXPECT_NE(conveyor->getChildByName("belt"), nullptr) << "a conveyor square shows its belt, not a face";
        EXPECT_FALSE(g->isContentVisible());
    }
    Grid* g = Grid::createByCoverType(COVER_TYPE_CONVEYOR, 4);
    g->setPosition(board->getPositionByRowCol(4, 4));
    board->addChild(g);
    eng::Node* arrow = g->getExtraNode()->getChildByName("arrow");
    g->runConveyorAnim();
    step(1);
    stepSeconds(0.1f);
    EXPECT_GT(arrow->getPosition().x, 1.f); // moving on along the belt
    stepSeconds(0.4f);
    EXPECT_NEAR(arrow->getPosition().x, 0.f, 0.01f); // and back in place, once
    EXPECT_EQ(arrow->getOpacity(), 255);
}

TEST_F(LayoutEffectsTest, MusicBoxHitSendsNotesFromItsCorner) {
    build();
    Grid* box = Grid::create(0, CELL_TYPE_MUSIC_BOX, LOCK_TYPE_NONE, 0);
    box->setPosition(board->getPositionByRowCol(2, 2));
    board->addChild(box, 2);
    size_t before = board->getChildrenCount();
    eng::AudioEngine::recorder().clear();
    AnimationFactory::getInstance()->runMusicBoxBlastAnim(box, 9, 0.2f, 9);
    stepSeconds(0.1f);
    EXPECT_EQ(board->getChildrenCount(), before); // not before its delay
    stepSeconds(0.15f);
    ASSERT_EQ(board->getChildrenCount(), before + 1);
    auto* notes = dynamic_cast<eng::ParticleSystem*>(board->getChildren().back());
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->getLocalZOrder(), 9);
    EXPECT_FLOAT_EQ(notes->getScale(), 0.67f);
    // Half the box's size plus 13.4 on each axis, from its lower left corner: 13.4 above and right of its centre.
    eng::Vec2 corner = box->getPosition() + eng::Vec2(13.4f, 13.4f);
    EXPECT_NEAR(notes->getPosition().x, corner.x, 0.01f);
    EXPECT_NEAR(notes->getPosition().y, corner.y, 0.01f);
    EXPECT_TRUE(played("audio/starAdd5.mp3")); // nine is limited to five
    stepSeconds(2.5f);
    EXPECT_EQ(board->getChildrenCount(), before); // the notes go when they are done
}

TEST_F(LayoutEffectsTest, DamagedLayoutIsLoggedAndStandsInUntilItsEffectEnds) {
    build();
    const std::string file = "ui/block/oven_fire.csb";
    std::filesystem::create_directories(env.writablePath() + "ui/block");
    std::ofstream(env.writablePath() + file) << R"({"format": "tessarin-layout", "version": 1, "root": {"kind": "Nope"}})";
    env.clearLog();
    eng::Node* fire = keep(AnimationFactory::getInstance()->createOvenFireAnim(0.f));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getName(), file);
    EXPECT_TRUE(env.logContains(file)); // the loader names the file
    EXPECT_TRUE(env.logContains("an empty node stands in"));
    board->addChild(fire);
    stepSeconds(0.6f);
    EXPECT_FALSE(attached(fire)); // it still ends
}
