// The developer's first screen: the real game booted with no loading screen of its own opens on a board
// to play, a real loading screen takes over, and a game that is over starts again on a tap.
#include <gtest/gtest.h>

#include "MainScene.h"
#include "SceneManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/visual/Label.h"
#include "framework/helper/GameData.h"
#include "game/board/BoardPlaygroundLayer.h"
#include "game/board/Cell.h"
#include "game/board/CellTypeMgr.h"
#include "game/board/GameBoard.h"
#include "game/board/TouchBoard.h"
#include "game/screen/GameLayerData.h"
#include "support/GameHarness.h"
#include "support/ScopedScreen.h"

namespace {

// Booting is left to each test rather than to a SetUp, because some tests need the tutorial flag
// off or a loading screen registered before the game starts. Until boot() has run, screen is null
// and the helpers below must not be called.
class BoardPlaygroundTest : public ::testing::Test {
protected:
    /// Boots a returning player (tutorial done), so that the classic tray of three pieces is up.
    void boot(bool tutorialDone = true) {
        // Stored before the game boots, since the flag decides whether the board opens with its
        // tutorial.
        game.store()->setBoolForKey("toturialGuided", tutorialDone);
        ASSERT_TRUE(game.boot());
        game.stepSeconds(0.7); // new pieces slide in for 0.5 s
        screen = dynamic_cast<BoardPlaygroundLayer*>(SceneManager::getInstance()->getCurrentScreen());
        ASSERT_NE(screen, nullptr);
    }
    std::vector<Cell*> pieces() const {
        std::vector<Cell*> out;
        // A slot may hold null, so the result counts the pieces present and its indices need not
        // match slot numbers.
        for (Cell* c : screen->getTray()->getNextCellsVec())
            if (c) out.push_back(c);
        return out;
    }
    /// Drags the piece of the slot onto the first square of the empty board where it fits.
    void placeFirstPiece() {
        TouchBoard* tray = screen->getTray();
        GameBoard* board = screen->getBoard();
        Cell* piece = tray->getNextCellsVec().at(0);
        ASSERT_NE(piece, nullptr);
        // Touches are given in world coordinates, while the slot position is local to the tray.
        eng::Vec2 from = tray->convertToWorldSpace(tray->getPosInfos().at(0).position);
        game.touchDown(0, from);
        game.step(8); // the lift takes 0.1 s
        Cell* lifted = tray->getSelectedCell();
        ASSERT_EQ(lifted, piece);
        // A row of -1 means nothing found yet; both loop conditions test it, so the search stops
        // at the first fit in row order.
        int row = -1, col = -1;
        for (int r = 0; r < 9 && row < 0; ++r)
            for (int c = 0; c < 9 && row < 0; ++c)
                if (board->testCanPlayCellAtRowCol(lifted, r, c)) row = r, col = c;
        ASSERT_GE(row, 0);
        // Measured after the lift, so that any shift of the piece away from the finger is already
        // included in the drag distance.
        eng::Vec2 at = lifted->getParent()->convertToWorldSpace(lifted->getPosition());
        // Taking off the head's offset gives the point where the piece's own position must go for
        // its head to lie on the chosen square.
        eng::Vec2 target = board->convertToWorldSpace(board->getPositionByRowCol(row, col) - lifted->getHeadPosition());
        // The drag runs in fifths of the way, 0.2, 0.4 and so on up to 1, with a frame after each.
        // The float divisor matters: in whole numbers k / 5 would be 0 until the last move.
        for (int k = 1; k <= 5; ++k) {
            game.touchMove(0, from + (target - at) * (k / 5.f));
            game.step(1);
        }
        // Released exactly where the last move ended, so the drop adds no further movement.
        game.touchUp(0, from + (target - at));
        game.step(10); // the clear pass runs 0.1 s after the drop
    }

    harness::GameHarness game{harness::BootOptions{eng::Size(), false}};
    BoardPlaygroundLayer* screen = nullptr;
};

TEST_F(BoardPlaygroundTest, BootsOnTheRealBoardTrayAndPieceTables) {
    // Checked before booting, because a registered loading screen would be shown instead and the
    // cast in boot() would fail.
    EXPECT_FALSE(SceneManager::registeredScreen(SCENE_LOADING)) << "a loading screen exists: drop the stand-in";
    boot();
    EXPECT_EQ(screen->getParent(), game.scene());
    EXPECT_EQ(screen->getName(), "BoardPlaygroundLayer");
    auto* registry = GameLayerData::getIntance();
    EXPECT_EQ(registry->getGameBoard(), screen->getBoard());
    EXPECT_EQ(registry->getTouchBoard(), screen->getTray());
    EXPECT_EQ(registry->getGameLayer(), screen);
    EXPECT_EQ(screen->getBoard()->getParent(), screen);
    EXPECT_NE(screen->getTray()->getTransferStation(), nullptr);
    EXPECT_EQ(pieces().size(), 3u);
    EXPECT_TRUE(CellTypeMgr::getInstance()->isLoaded());
    EXPECT_FALSE(CellTypeMgr::getInstance()->getLevels().empty()) << "the classic table was not read";
    EXPECT_EQ(GameData::getInstance()->getGameMode(), 0);
    // Centred on the 720-wide screen, score above the board.
    EXPECT_FLOAT_EQ(screen->getBoard()->getPosition().x, 360.f);
    EXPECT_FLOAT_EQ(screen->getScoreLabel()->getPosition().x, 360.f);
    EXPECT_GT(screen->getScoreLabel()->getPosition().y, screen->getBoard()->getPosition().y);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "0");
    EXPECT_FALSE(screen->getOverLabel()->isVisible());
    EXPECT_NE(game.find("BoardPlaygroundLayer/bg"), nullptr);
}

TEST_F(BoardPlaygroundTest, AFirstGameStartsWithTheBoardsTutorial) {
    boot(false);
    EXPECT_FALSE(GameLayerData::getIntance()->getIsFinishGuide());
    EXPECT_FALSE(screen->getBoard()->getTutorialGuideGrids().empty());
}

TEST_F(BoardPlaygroundTest, ARealDragPlacesAPieceAndTheScoreFollows) {
    boot();
    // Read before the drop, while all three slots are filled and the first piece is the one
    // placeFirstPiece() drags.
    const int squares = pieces().at(0)->getGridCount();
    placeFirstPiece();
    int occupied = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) occupied += screen->getBoard()->getBoardGrid(r, c) != nullptr;
    EXPECT_EQ(occupied, squares);
    // Ten points a square, so a piece of 4 squares gives 40. This and the count above hold as long
    // as the drop completes no line or box.
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 10 * squares);
    EXPECT_EQ(screen->getScoreLabel()->getString(), std::to_string(10 * squares));
}

TEST_F(BoardPlaygroundTest, GameOverShowsTheTextAndATapStartsAgain) {
    boot();
    placeFirstPiece();
    eng::RefPtr<GameBoard> oldBoard(screen->getBoard()); // held, so that its address is not reused
    // The end of the game is announced by hand, which spares the test from filling the board until
    // no piece fits.
    eng::NotificationCenter::getInstance()->postNotification("over");
    game.step(1);
    EXPECT_TRUE(screen->getIsGameOver());
    EXPECT_TRUE(screen->getOverLabel()->isVisible());
    EXPECT_EQ(screen->getOverLabel()->getString(), "Game over \u2014 tap to play again");
    EXPECT_TRUE(screen->getTray()->isGameOver());

    game.tapAt(eng::Vec2(360, 760));
    // As in boot(), the wait outlasts the slide of the new pieces, which placeFirstPiece() needs
    // at rest.
    game.stepSeconds(0.7);
    EXPECT_NE(screen->getBoard(), oldBoard.get());
    // The old board has left the scene and is not just covered by the new one; the reference held
    // above keeps it readable here.
    EXPECT_EQ(oldBoard->getParent(), nullptr);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) EXPECT_EQ(screen->getBoard()->getBoardGrid(r, c), nullptr);
    // The registry has to follow the swap, or code that looks the board up there would still get
    // the old one.
    EXPECT_EQ(GameLayerData::getIntance()->getGameBoard(), screen->getBoard());
    EXPECT_FALSE(screen->getIsGameOver());
    EXPECT_FALSE(screen->getOverLabel()->isVisible());
    EXPECT_EQ(screen->getScoreLabel()->getString(), "0");
    EXPECT_EQ(pieces().size(), 3u);
    // The new game plays.
    placeFirstPiece();
    EXPECT_GT(GameData::getInstance()->getCurScoreNum(), 0);
}

TEST_F(BoardPlaygroundTest, ARegisteredLoadingScreenTakesOver) {
    // Filled in by the factory when the game creates the screen. Declared before the registration,
    // so it outlives the lambda that refers to it.
    BasicLayer* real = nullptr;
    harness::ScopedScreen loading(SCENE_LOADING, [&real] { return real = BasicLayer::create(); });
    ASSERT_TRUE(game.boot());
    game.step(1);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentScreen(), real);
    EXPECT_EQ(real->getName(), "SplashLayer");
    EXPECT_EQ(game.find("BoardPlaygroundLayer"), nullptr);
    EXPECT_EQ(GameLayerData::getIntance()->getGameBoard(), nullptr);
}

TEST(FallbackScreenTest, AStandInServesOnlyTypesWithNoScreenOfTheirOwn) {
    harness::TestEnvironment env;
    // Registrations are static and outlast the test, so both are kept here and put back at the
    // end.
    const auto savedFallback = SceneManager::registeredFallbackScreen(SCENE_DEBUG);
    const auto savedReal = SceneManager::registeredScreen(SCENE_DEBUG);
    // The cast forces in a value that registration has to refuse, which it reports by returning
    // false.
    EXPECT_FALSE(SceneManager::registerFallbackScreen(static_cast<eSceneType>(9), [] { return BasicLayer::create(); }));
    int standIns = 0;
    SceneManager::registerFallbackScreen(SCENE_DEBUG, [&standIns] {
        ++standIns;
        return BasicLayer::create();
    });
    // A null factory counts as no screen of its own, which sends the next createScene() to the
    // fallback.
    SceneManager::registerScreen(SCENE_DEBUG, nullptr);
    eng::RefPtr<BasicLayer> standIn = SceneManager::getInstance()->createScene(SCENE_DEBUG);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIns, 1);
    EXPECT_NE(standIn->getName(), "DebugView"); // keeps its own name
    // The fallback stays registered, so a count still at 1 afterwards shows that the real screen
    // takes precedence.
    SceneManager::registerScreen(SCENE_DEBUG, [] { return BasicLayer::create(); });
    eng::RefPtr<BasicLayer> real = SceneManager::getInstance()->createScene(SCENE_DEBUG);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(standIns, 1);
    EXPECT_EQ(real->getName(), "DebugView");
    SceneManager::registerScreen(SCENE_DEBUG, savedReal);
    SceneManager::registerFallbackScreen(SCENE_DEBUG, savedFallback);
}

} // namespace
