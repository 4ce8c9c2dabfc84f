// A game screen of its own for the board tests: board, tray and holder on a layer that stands in for
// the game layer, registered as the real screen registers them, played through real touches and frames.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/app/GLView.h"
#include "engine/input/TouchInput.h"
#include "engine/jni/JniHelper.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/visual/SpriteFrameCache.h"
#include "framework/helper/GameData.h"
#include "framework/ui/BasicLayer.h"
#include "game/board/BoardAssembly.h"
#include "game/board/BoardRules.h"
#include "game/board/Cell.h"
#include "game/board/CellTransferStation.h"
#include "game/board/CellTypeMgr.h"
#include "game/board/GameBoard.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "game/screen/GameLayerData.h"
#include "game/screen/NotifyInfo.h"
#include "engine/platform/AudioEngine.h"
#include "support/TestEnvironment.h"

namespace boardtest {

/// The atlases the loading screen loads at start, as far as the board draws from them.
inline void loadBoardAtlases() { BoardAssembly::loadAtlases(); }

/// The game layer as the board sees it: records what the board asks of it.
class FixtureLayer : public eng::Layer, public GameLayerHooks {
public:
    static FixtureLayer* create() {
        auto* l = new FixtureLayer();
        l->init();
        l->autorelease();
        return l;
    }
    bool getIsGameOver() const override { return gameOver; }
    void reqFullAd(float emptyFraction) override { adRequests.push_back(emptyFraction); }
    void showSkipButton() override { ++skipShown; }
    eng::Node* getLayerNode() override { return this; }

    bool gameOver = false;
    std::vector<float> adRequests;
    int skipShown = 0;
};

/// Piece tables whose next pieces can be given in advance, as the events mode's presets are.
class ScriptedTable : public CellTypeMgr {
public:
    ScriptedTable() : CellTypeMgr("ScriptedTable") {
        initWithData(R"({"id_groups": [[0]], "levels": [{"min": 0, "max": -1, "group_weights": [1]}]})");
    }
    std::vector<int> getConfigCells(int count) override {
        std::vector<int> out;
        while (count-- > 0 && !presets.empty()) {
            out.push_back(presets.front());
            presets.pop_front();
        }
        return out;
    }
    std::deque<int> presets;
};

class TestTray : public TouchBoard {
public:
    static TestTray* create() {
        auto* t = new TestTray();
        if (!t->init()) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }
    void initData() override {
        TouchBoard::initData();
        if (table) cellTypeMgr = table;
    }
    /// Replaces a slot's piece by a new piece of that type (-1 empties the slot).
    Cell* setSlot(int slot, int type) {
        if (nextCells[slot]) nextCells[slot]->removeFromParent();
        nextCells[slot] = nullptr;
        if (type < 0) return nullptr;
        Cell* c = Cell::create(type, ROTATE_DIRECTION_0);
        putInSlot(c, slot);
        return c;
    }
    Cell* slot(int i) const { return nextCells[i]; }
    ScriptedTable* table = nullptr;
};

class TestBoard : public GameBoard {
public:
    static TestBoard* create() {
        auto* b = new TestBoard();
        if (!b->init()) {
            delete b;
            return nullptr;
        }
        b->autorelease();
        return b;
    }
    /// A plain square (or the given kind) at (row, col).
    Grid* put(int row, int col, CELL_TYPE type = CELL_TYPE_NORMAL, int star = 0, CELL_TYPE lock = LOCK_TYPE_NONE,
              int lockTimes = 0) {
        Grid* g = Grid::create(star, type, lock, lockTimes);
        g->setPosition(getPositionByRowCol(row, col));
        addChild(g, 2);
        setBoardGrid(row, col, g);
        return g;
    }
    void fillAllBut(const std::vector<std::pair<int, int>>& holes) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (std::find(holes.begin(), holes.end(), std::make_pair(r, c)) == holes.end() && !getBoardGrid(r, c))
                    put(r, c);
    }
    void setCombo(int combo) { comboCount = combo; }
    int occupiedCount() const {
        int n = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) n += getBoardGrid(r, c) != nullptr;
        return n;
    }
};

/// Records the notifications of interest in the order they are posted.
class NotificationLog {
public:
    explicit NotificationLog(std::vector<std::string> names) : _names(std::move(names)) {
        for (const auto& n : _names)
            eng::NotificationCenter::getInstance()->addObserver(this, n, [this, n](eng::Ref* o) {
                posted.push_back(n);
                objects.push_back(o);
                if (auto* info = dynamic_cast<NotifyInfo*>(o)) values.push_back(info->value);
            });
    }
    ~NotificationLog() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    int count(const std::string& name) const { return static_cast<int>(std::count(posted.begin(), posted.end(), name)); }
    void clear() {
        posted.clear();
        objects.clear();
    }
    std::vector<std::string> posted;
    std::vector<eng::Ref*> objects; // valid only within the frame of the post
    std::vector<int> values;        // the value of each NotifyInfo posted

private:
    std::vector<std::string> _names;
};

struct ScreenOptions {
    bool tutorialDone = true;
    int mode = 0;
    bool withTable = true;
    bool keepRegistry = false; // keep a saved game set up in the registry beforehand
};

/// The screen: a 720 by 1280 design, the board centred at (360, 760), the tray below it with the
/// holder at its right.
class BoardScreenTest : public ::testing::Test {
protected:
    // The board's analytics go to the platform delegate: keep the Java part out of these suites whatever
    // the environment says.
    void SetUp() override { eng::JniHelper::setClassPath(""); }
    void TearDown() override {
        eng::TouchInput::resetForTests();
        GameLayerData::getIntance()->clearRegistry();
        eng::Director::resetForTests();
        BoardServices::set(nullptr);
    }

    void build(const ScreenOptions& o = {}) {
        GameData* gd = GameData::getInstance();
        gd->setIsToturialGuided(o.tutorialDone);
        gd->setGameMode(o.mode);
        if (!o.keepRegistry) GameLayerData::resetForTests();
        loadBoardAtlases();
        auto* director = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("board test", eng::Size(720, 1280));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        scene = eng::Scene::create();
        layer = FixtureLayer::create();
        layer->setContentSize(eng::Size(720, 1280));
        scene->addChild(layer);
        board = TestBoard::create();
        tray = TestTray::create();
        if (o.withTable) tray->table = &table;
        BoardAssembly::assemble(layer, layer, board, tray, eng::Size(720, 1280));
        director->runWithScene(scene);
        step(1);
        stepSeconds(0.6f); // new pieces slide in for 0.5 s
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance()->step(1.f / 60.f);
    }
    void stepSeconds(float s) { step(static_cast<int>(s * 60.f + 0.5f)); }

    /// World point of a slot's piece.
    eng::Vec2 slotPoint(int slot) { return tray->convertToWorldSpace(tray->getPosInfos().at(slot).position); }
    eng::Vec2 holderPoint() {
        auto* h = tray->getTransferStation();
        return h->convertToWorldSpace(eng::Vec2(h->getContentSize().width / 2, h->getContentSize().height / 2));
    }

    /// Lifts the piece under `from` and drags it so that its head square lies on (row, col), then lets go.
    void dragTo(eng::Vec2 from, int row, int col) {
        eng::TouchInput::designBegan(0, from);
        step(8); // the lift takes 0.1 s
        Cell* c = tray->getSelectedCell();
        ASSERT_NE(c, nullptr) << "nothing lifted";
        eng::Vec2 lifted = c->getParent()->convertToWorldSpace(c->getPosition());
        eng::Vec2 target = board->convertToWorldSpace(board->getPositionByRowCol(row, col) - c->getHeadPosition());
        moveAndRelease(from, target - lifted);
    }
    /// Moves the finger down at `from` by `delta` in five moves, then lets go.
    void moveAndRelease(eng::Vec2 from, eng::Vec2 delta) {
        for (int k = 1; k <= 5; ++k) {
            eng::TouchInput::designMoved(0, from + delta * (k / 5.f));
            step(1);
        }
        eng::TouchInput::designEnded(0, from + delta);
        step(1);
    }
    /// Drops the piece and lets the clear pass run (it starts 0.1 s after the drop).
    void dragAndSettle(eng::Vec2 from, int row, int col) {
        dragTo(from, row, col);
        step(8);
    }

    /// Every sound asked for, whether or not the file could play.
    static std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : eng::AudioEngine::recorder().entries())
            if (e.kind == eng::AudioEvent::Kind::Play || e.kind == eng::AudioEvent::Kind::PlayFailed) out.push_back(e.path);
        return out;
    }
    static bool played(const std::string& path) {
        auto s = sounds();
        return std::find(s.begin(), s.end(), path) != s.end();
    }

    harness::TestEnvironment env;
    ScriptedTable table;
    eng::Scene* scene = nullptr;
    FixtureLayer* layer = nullptr;
    TestBoard* board = nullptr;
    TestTray* tray = nullptr;
};

} // namespace boardtest
