// The game board itself: one whole placement from the drop to the end of its clear pass, and the fit
// test over a full tray and holder on a busy board.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "framework/helper/GameData.h"
#include "game/board/BoardHooks.h"
#include "game/board/Cell.h"
#include "game/board/GameBoard.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "game/screen/GameLayerData.h"
#include "support/TestEnvironment.h"

namespace {

class BenchLayer : public eng::Layer, public GameLayerHooks {
public:
    bool getIsGameOver() const override { return false; }
    void reqFullAd(float) override {}
    void showSkipButton() override {}
    eng::Node* getLayerNode() override { return this; }
};

class BenchBoard : public GameBoard {
public:
    void put(int r, int c) {
        Grid* g = Grid::create(0, CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0);
        g->setPosition(getPositionByRowCol(r, c));
        addChild(g, 2);
        setBoardGrid(r, c, g);
    }
};

class BenchTray : public TouchBoard {
public:
    void setSlot(int i, int type) {
        Cell* c = Cell::create(type, ROTATE_DIRECTION_0);
        putInSlot(c, i);
    }
    using TouchBoard::init;
};

struct Screen {
    Screen() {
        eng::JniHelper::setClassPath(""); // no Java part: the platform services answer their defaults
        GameData::getInstance()->setIsToturialGuided(true);
        GameLayerData::resetForTests();
        layer = new BenchLayer();
        layer->init();
        board = new BenchBoard();
        board->init();
        board->setContentSize(eng::Size(639, 639));
        layer->addChild(board);
        board->release();
        tray = new BenchTray();
        tray->init();
        tray->setContentSize(eng::Size(720, 260));
        layer->addChild(tray);
        tray->release();
        auto* reg = GameLayerData::getIntance();
        reg->setGameBoard(board);
        reg->setTouchBoard(tray);
        reg->setGameLayer(layer);
    }
    ~Screen() {
        GameLayerData::getIntance()->clearRegistry();
        layer->release();
    }
    BenchLayer* layer;
    BenchBoard* board;
    BenchTray* tray;
};

void BM_GameBoardPlacementWithClearPass(benchmark::State& state) {
    harness::TestEnvironment env;
    Screen screen;
    auto* scheduler = eng::Director::getInstance()->getScheduler();
    for (auto _ : state) {
        state.PauseTiming();
        screen.board->removeAllChildren();
        screen.board->initData();
        // Rows 3 to 5 and columns 3 to 5 full but for the centre box: a 3 by 3 block there clears
        // three rows, three columns and the box at once.
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if ((r >= 3 && r < 6) != (c >= 3 && c < 6)) screen.board->put(r, c);
        Cell* piece = Cell::create(84, ROTATE_DIRECTION_0);
        screen.layer->addChild(piece);
        piece->setPosition(screen.board->convertToWorldSpace(screen.board->getPositionByRowCol(3, 3) - piece->getHeadPosition()));
        state.ResumeTiming();
        bool placed = screen.board->addCell(piece);
        screen.board->clearBoard(0.f);
        benchmark::DoNotOptimize(placed);
        state.PauseTiming();
        scheduler->update(0.f); // runs the queued hand-over, which only schedules the pass already run
        screen.board->unschedule("delay_clear_board");
        piece->removeFromParent();
        eng::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameBoardPlacementWithClearPass);

void BM_GameBoardFitTestFullTray(benchmark::State& state) {
    harness::TestEnvironment env;
    Screen screen;
    // Scattered single holes: no piece of the tray fits, so every head square of each is tried.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r * 7 + c * 3) % 5 != 0) screen.board->put(r, c);
    screen.tray->setSlot(0, 84);
    screen.tray->setSlot(1, 32);
    screen.tray->setSlot(2, 64);
    for (auto _ : state) benchmark::DoNotOptimize(screen.board->testHasLoactionToPlayCells(true));
}
BENCHMARK(BM_GameBoardFitTestFullTray);

} // namespace
