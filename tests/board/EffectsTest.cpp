// The board's effects: praise frames, pop-up placement, lock blasts, the rotate power-up flight, and
// the holder's part in the end-of-game test.
#include "BoardFixture.h"

#include "framework/platform/PlatformHelper.h"
#include "game/board/AnimationFactory.h"

using namespace boardtest;

// Runs the board's effects on a built screen and checks what they leave behind: child counts,
// positions, sounds and notifications. A test builds the screen, notes a starting count or opens a
// log, triggers the effect, then advances time with the step helpers and looks again. Starting
// values have to be taken before the effect, since the checks compare against them. The registry
// test at the end needs no board screen and only sets up the harness environment.
class EffectsTest : public BoardScreenTest {};

TEST_F(EffectsTest, PraiseFramesAndLockBlasts) {
    build();
    struct {
        int lines;
        const char* frame;
    } cases[] = {{0, ""}, {1, ""}, {2, "img/block/score/good.png"}, {3, "img/block/score/great.png"},
                 {4, "img/block/score/perfect.png"}, {5, "img/block/score/amazingt.png"}, {9, "img/block/score/amazingt.png"},
                 {-1, "img/block/score/amazingt.png"}};
    // Praise starts at two lines and stops growing at five. A value outside the table is not
    // treated as zero: -1 gets the same top picture as 9.
    for (const auto& c : cases) EXPECT_EQ(AnimationFactory::getLineImageRes(c.lines), c.frame) << c.lines;
    auto* f = AnimationFactory::getInstance();
    // Without a lock there is no blast to build and the result is null, so a caller has to check
    // it before adding it to a parent.
    EXPECT_EQ(f->createLockBlastAnim(LOCK_TYPE_NONE, 0.f), nullptr);
    for (CELL_TYPE lock : {LOCK_TYPE_ICE, LOCK_TYPE_WOOD, LOCK_TYPE_LEAF, LOCK_TYPE_SNOW}) {
        eng::Node* blast = f->createLockBlastAnim(lock, 0.f);
        ASSERT_NE(blast, nullptr) << lock;
        board->addChild(blast, 8);
    }
    // Counted with the four blasts already attached, so four fewer afterwards means that each one
    // has gone and nothing else came or went.
    size_t before = board->getChildrenCount();
    stepSeconds(1.2f);
    EXPECT_EQ(board->getChildrenCount(), before - 4); // every blast removes itself
    // The width is passed by reference and written only when something is shown. The 7 is just a
    // marker that would reveal a write.
    float width = 7.f;
    eng::Node* pop = f->createScoreAnim(0, 0, 1, width);
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(width, 7.f); // no points, no praise: the caller's width stays
}

TEST_F(EffectsTest, ComboPopUpStaysOnScreen) {
    build();
    // The streak is not an argument of showComboEffect; it is read from the board, so it has to be
    // set first.
    board->setCombo(3);
    eng::AudioEngine::recorder().clear();
    board->showComboEffect(100, 1, eng::Vec2(100, 600));
    eng::Node* pop = board->getChildren().back();
    EXPECT_EQ(pop->getLocalZOrder(), 12);
    // Asked for at x 100, the pop-up is moved to 315 so that it does not run off the left edge.
    // The check is in world space because the node's own position is relative to the board. On the
    // right, 700 becomes 720 - 315 = 405.
    EXPECT_FLOAT_EQ(board->convertToWorldSpace(pop->getPosition()).x, 315.f);
    EXPECT_TRUE(played("audio/sfx_combo_3.mp3"));
    board->setCombo(9);
    board->showComboEffect(100, 1, eng::Vec2(700, 600));
    EXPECT_FLOAT_EQ(board->convertToWorldSpace(board->getChildren().back()->getPosition()).x, 720.f - 315.f);
    EXPECT_TRUE(played("audio/sfx_combo_6.mp3")); // six and above share one sound
}

TEST_F(EffectsTest, ChallengeReplayPowerUpsFlyToTheButton) {
    build();
    eng::Node* button = eng::Node::create();
    button->setPosition(600, 1200);
    layer->addChild(button);
    NotificationLog log({"notification_rotate_refresh"});
    // The flight is added to the scene rather than to the board or the layer, so the children are
    // counted there.
    size_t before = scene->getChildrenCount();
    AnimationFactory::getInstance()->runPowerClgVideoReplayAnim(button, button);
    EXPECT_EQ(scene->getChildrenCount(), before + 1);
    AnimationFactory::getInstance()->runPowerClgVideoReplayAnim(nullptr, button); // nothing without a target
    EXPECT_EQ(scene->getChildrenCount(), before + 1);
    // The refresh notification and the sound come by 1.75 seconds; the nodes are given two seconds
    // more to leave.
    stepSeconds(1.75f);
    EXPECT_EQ(log.count("notification_rotate_refresh"), 1);
    EXPECT_TRUE(played("audio/spin_get.mp3"));
    stepSeconds(2.f);
    EXPECT_EQ(scene->getChildrenCount(), before); // the flight and the count are gone
}

TEST_F(EffectsTest, HeldPieceAloneThatFitsNowhereEndsTheGame) {
    build();
    // The three open squares do not touch each other, so a piece of two or more joined squares
    // finds no place.
    board->fillAllBut({{0, 0}, {0, 2}, {2, 0}});
    Cell* c = tray->setSlot(0, 24);
    for (int i = 1; i < 3; ++i) tray->setSlot(i, -1);
    eng::Vec2 from = slotPoint(0);
    eng::TouchInput::designBegan(0, from);
    step(8);
    ASSERT_EQ(tray->getSelectedCell(), c);
    // The distance is measured after the pick-up, from where the piece then stands to the holder,
    // so that the drag ends with the piece on the holder wherever the touch began.
    moveAndRelease(from, holderPoint() - c->getParent()->convertToWorldSpace(c->getPosition()));
    ASSERT_EQ(tray->getTransferStation()->getTransferCell(), c);
    // Empties all three slots, so the held piece is the only one left to test.
    for (int i = 0; i < 3; ++i) tray->setSlot(i, -1);
    // Opened only now, so that a tip sent during the drag is not counted.
    NotificationLog log({"tip_tranfer"});
    EXPECT_FALSE(board->testHasLoactionToPlayCells(true));
    EXPECT_EQ(log.count("tip_tranfer"), 0);
}

TEST_F(EffectsTest, NewClassicGameReportsItselfAndThePreviousPlayTime) {
    // Both values must be set before build(), which starts the new game, reports the old play time
    // and sets it back to 0.
    GameData::getInstance()->setGamePlayedTimes(1);
    GameData::getInstance()->setCurGameUsedTime(150);
    std::vector<std::vector<std::string>> events;
    PlatformHelper::setEventTap([&](const std::vector<std::string>& f) { events.push_back(f); });
    build();
    // The tap writes into the local list, so it is taken off once the events of build() are in.
    PlatformHelper::setEventTap(nullptr);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0][1], "game_play");
    EXPECT_EQ(events[1][1], "game_enter_second");
    // 150 seconds are 2.5 minutes and are reported as 2; the fraction is dropped.
    EXPECT_EQ(events[2], (std::vector<std::string>{"value", "duration_m", "time", "2"}));
    EXPECT_EQ(GameData::getInstance()->getCurGameUsedTime(), 0);
}

TEST(GameLayerDataTest, RegistryIsCompleteOnlyWithBoardTrayAndLayer) {
    harness::TestEnvironment env;
    auto* reg = GameLayerData::getIntance();
    // Made-up addresses, good only for storing and comparing. The registry must not follow them,
    // so this test calls nothing on the board or the tray.
    auto* board = reinterpret_cast<GameBoard*>(0x10);
    auto* tray = reinterpret_cast<TouchBoard*>(0x20);
    reg->setGameBoard(board);
    reg->setTouchBoard(tray);
    EXPECT_FALSE(reg->isInitLayersFinish()); // no game layer yet
    FixtureLayer* layer = FixtureLayer::create();
    reg->setGameLayer(layer);
    EXPECT_TRUE(reg->isInitLayersFinish());
    reg->clearRegistry();
    EXPECT_EQ(reg->getGameBoard(), nullptr);
    EXPECT_EQ(reg->getTouchBoard(), nullptr);
    EXPECT_EQ(reg->getGameLayer(), nullptr);
    EXPECT_FALSE(reg->isInitLayersFinish());
    // The saved game counts as in progress with a score or a square, and not once it ended.
    EXPECT_FALSE(reg->hasGameSaveStatus());
    // Score and square are tried one at a time, to show that either is enough. The square stays
    // set when the game is marked as over, so the end outweighs it.
    reg->savedGameScore = 5;
    EXPECT_TRUE(reg->hasGameSaveStatus());
    reg->savedGameScore = 0;
    reg->savedBoard[40] = 1;
    EXPECT_TRUE(reg->hasGameSaveStatus());
    reg->isGameOver = true;
    EXPECT_FALSE(reg->hasGameSaveStatus());
    // The registry passes the finished tutorial on to GameData, where it is read back.
    reg->setIsFinishGuide(true);
    EXPECT_TRUE(GameData::getInstance()->getIsToturialGuided());
}
