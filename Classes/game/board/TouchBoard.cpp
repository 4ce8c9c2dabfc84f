// The tray: new pieces from the piece tables, the touch flow of lifting, dragging, dropping and turning,
// the idle hint, the holder hint and the tutorial hand.
#include "game/board/TouchBoard.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "framework/helper/Audio.h"
#include "framework/helper/GameData.h"
#include "framework/ui/BasicLayer.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardPictures.h"
#include "game/board/Cell.h"
#include "game/board/CellTransferStation.h"
#include "game/board/CellTypeMgr.h"
#include "game/board/GameBoard.h"
#include "game/board/Grid.h"
#include "game/board/PieceShapes.h"
#include "game/board/RunCounters.h"
#include "game/board/TutorialData.h"
#include "game/screen/GameLayerData.h"

namespace {

eng::NotificationCenter* nc() { return eng::NotificationCenter::getInstance(); }
GameLayerData* registry() { return GameLayerData::getIntance(); }
GameBoard* board() { return registry()->getGameBoard(); }
bool tutorialDone() { return registry()->getIsFinishGuide(); }
// Pieces stand in the tray at this scale. Lifting one grows it to 1, and a drop that misses the
// board shrinks it back, in its slot or in the holder.
constexpr float kTrayScale = 0.42f;
const char* const kHandFrame = "img/game/hand.png";

} // namespace

// The new tray is autoreleased, so it lives on only if the caller adds it to a parent or retains
// it. A failed init yields null.
TouchBoard* TouchBoard::create() {
    auto* node = new TouchBoard();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool TouchBoard::init() {
    if (!eng::Node::init()) return false;
    setName("TouchBoard");
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    return true;
}

// The observers, timers and listener callbacks all capture this tray, so each has to go before the
// object does. The moving flag in the registry is cleared too, since a tray destroyed in mid-touch
// gets no onTouchEnded to clear it.
TouchBoard::~TouchBoard() {
    nc()->removeAllObservers(this);
    registry()->setIsTouchBoardMoving(false);
    stopAllActions();
    unscheduleAllCallbacks();
    if (touchListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
    // The hand is a child of the game layer, not of the tray, so it would stay on screen if it
    // were not removed here.
    if (tutorialHand && tutorialHand->getParent()) tutorialHand->removeFromParent();
}

// The order matters: initData fills the slot positions and the piece manager that initView draws
// on. The slot positions come from the content size, so the size must be set before the tray
// enters the scene.
void TouchBoard::onEnter() {
    eng::Node::onEnter();
    initListener();
    initData();
    initView();
    if (tutorialDone()) waitTimeOut();
}

// The listener is made once and kept through later entries. The extra retain holds it for the
// destructor, which releases it.
void TouchBoard::initListener() {
    if (touchListener) return;
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->retain();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    // A cancelled touch ends like a lifted finger: the piece is dropped where it is, and the
    // touching flag is cleared so that the next touch is accepted.
    touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void TouchBoard::initData() {
    nc()->addObserver(this, "over", [this](eng::Ref* o) { onGameOverNotified(o); });
    nc()->addObserver(this, "refresh_cell", [this](eng::Ref* o) { onRefreshCellsPlaceStatus(o); });
    nc()->addObserver(this, "toturial_finish", [this](eng::Ref* o) { onToturialFinishNotified(o); });
    nc()->addObserver(this, "revive_finish", [this](eng::Ref* o) { onGameReviveNotified(o); });
    nc()->addObserver(this, "tip_tranfer", [this](eng::Ref* o) { playTipTranferAnim(o); });
    nc()->addObserver(this, "start_rotate_cell", [this](eng::Ref* o) { onStartRotateCellNotified(o); });
    nc()->addObserver(this, "stop_rotate_cell", [this](eng::Ref* o) { onStopRotateCellNotified(o); });
    cellsMoving = false;
    gameOver = false;
    selMoving = false;
    removeTutorialHand();
    cellTypeMgr = CellTypeMgr::getInstance();
    for (int i = 0; i < 3; ++i) fillPosInfo(i);
    // Until the tutorial is finished, each entry starts with empty slots, because initView then
    // offers the piece of the current step.
    if (!tutorialDone())
        for (Cell*& c : nextCells) {
            if (c) c->removeFromParent();
            c = nullptr;
        }
}

// Positions run from a margin of 0.122 of the width up to 0.6 of it, and each right bound lies
// half a gap past its piece. With a width of 1000 the margin is 122 and the gap 239, so the pieces
// stand at 122, 361 and 600 and the bounds are 241.5, 480.5 and 719.5. What lies further right
// belongs to no slot.
void TouchBoard::fillPosInfo(int slot) {
    float w = getContentSize().width, h = getContentSize().height;
    float m = 0.122f * w, g = (0.6f * w - m) / 2.f;
    posInfos[slot] = PosInfo{m + g * slot + g / 2.f, eng::Vec2(m + g * slot, h / 2.f)};
}

// There are three ways to fill the tray: the tutorial piece, else the saved pieces, else a fresh
// set. Before a fresh set the holder's type is reset to -1, which this class reads as empty.
void TouchBoard::initView() {
    if (!tutorialDone()) {
        createNextCellsByTutorial();
        return;
    }
    if (initViewWithResume()) {
        delayRefreshCellState();
        return;
    }
    if (transferStation) transferStation->setTransferCellType(-1);
    createNextCells(false, false);
}

// The saved types and flags must be of equal length, or nothing is restored. It returns true once
// at least one piece is back; with none, initView deals a fresh set.
bool TouchBoard::initViewWithResume() {
    GameLayerData* data = registry();
    if (data->savedCellTypes.empty() || !data->hasGameSaveStatus() ||
        data->savedCellTypes.size() != data->savedCellFlags.size())
        return false;
    bool restored = false;
    for (size_t i = 0; i < 3 && i < data->savedCellTypes.size(); ++i) {
        int type = data->savedCellTypes[i];
        // A stored type outside the piece ids is no piece: the slot stays empty.
        if (!PieceShapes::isValidPieceType(type) || data->savedCellFlags[i] < 1) continue;
        Cell* c = Cell::create(type, ROTATE_DIRECTION_0);
        if (!c) continue;
        putInSlot(c, static_cast<int>(i));
        if (i < data->savedCellStars.size()) {
            const auto& stars = data->savedCellStars[i];
            // At most one star is restored: the first 1 wins, and a 2 met before it ends the
            // search. So 0, 0, 1 sets a star on square 2, while 0, 2, 1 sets none.
            for (size_t k = 0; k < stars.size(); ++k) {
                if (stars[k] == 2) break;
                if (stars[k] == 1) {
                    c->setGridStar(static_cast<int>(k), 1);
                    break;
                }
            }
        }
        restored = true;
    }
    return restored;
}

// The slot number is kept twice, as the node's tag and as the index in nextCells. The tray's own
// lookups go by nextCells. The slot should be empty, as a piece already there would stay a child
// without being tracked.
void TouchBoard::putInSlot(Cell* cell, int slot) {
    cell->setPosition(posInfos[slot].position);
    cell->setScale(kTrayScale);
    cell->setTag(slot);
    addChild(cell);
    nextCells[slot] = cell;
}

// Gives -1 for null and for a piece that is not in the tray, such as the one in the holder, so
// callers must check before using it as an index.
int TouchBoard::slotOf(const Cell* cell) const {
    for (int i = 0; i < 3; ++i)
        if (cell && nextCells[i] == cell) return i;
    return -1;
}

void TouchBoard::emptySlot(Cell* cell) {
    int slot = slotOf(cell);
    if (slot >= 0) nextCells[slot] = nullptr;
}

// onRefreshCellsPlaceStatus returns at once while the layers are still being built, so a call made
// straight from initView could be lost. The check for remaining moves follows later, at one
// second.
void TouchBoard::delayRefreshCellState() {
    scheduleOnce([this](float) { onRefreshCellsPlaceStatus(nullptr); }, 0.1f, "delay_refresh_cells");
    scheduleOnce([](float) {
        if (GameBoard* b = board()) b->testHasLoactionToPlayCells(true);
    }, 1.0f, "delay_test_location");
}

void TouchBoard::createTransferStation(eng::Vec2 position, eng::Size size) {
    if (transferStation) transferStation->removeFromParent();
    transferStation = CellTransferStation::create();
    transferStation->setContentSize(size);
    transferStation->setPosition(position);
    addChild(transferStation, -1);
}

std::vector<Cell*> TouchBoard::getNextCellsVec() const { return std::vector<Cell*>(nextCells.begin(), nextCells.end()); }

// Entries 0 to 2 are the slots and entry 3 is the holder's piece. Empty places stay in as null so
// that the index still tells tray from holder.
std::vector<Cell*> TouchBoard::getAllCellsVec() const {
    std::vector<Cell*> all = getNextCellsVec();
    all.push_back(transferStation ? transferStation->getTransferCell() : nullptr);
    return all;
}

// A hook for subclasses: a piece returned here is used by createCell as it is, without a random
// star. Null means that the plain piece is built.
Cell* TouchBoard::createHalloweenCell(int) { return nullptr; }

Cell* TouchBoard::createCell(int type, bool withStar) {
    if (Cell* c = createHalloweenCell(type)) return c;
    Cell* c = Cell::create(type, ROTATE_DIRECTION_0);
    if (c && withStar) c->randomStar1();
    return c;
}

// Despite its name this returns a piece type, ready for createCell. The forced ids are asked for
// first and take the scores before and since the revive separately. Only if they are empty is the
// general group asked with the sum, so 3000 and 500 are looked up as 3500.
int TouchBoard::getNextCellKind() {
    GameData* gd = GameData::getInstance();
    if (!cellTypeMgr) cellTypeMgr = CellTypeMgr::getInstance(); // asked before the tray entered the scene
    cellTypeMgr->setAdsLoadState(BoardServices::get()->isVideoAdLoaded());
    int before = RunCounters::getReviveBeforeScore(), since = RunCounters::getReviveLaterAddScore();
    std::vector<int> ids = cellTypeMgr->getForceRandomIds(before, since, 2 - gd->getUseReviveTimes());
    if (ids.empty()) ids = cellTypeMgr->getCanRandomIds(before + since);
    if (ids.empty()) return PieceShapes::pieceTypeOfKind(0); // never draw from an empty group
    // The upper bound of random_int is inclusive, hence the size minus one.
    int kind = ids[eng::random_int(0, static_cast<int>(ids.size()) - 1)];
    int type = PieceShapes::pieceTypeOfKind(kind);
    return type >= 0 ? type : PieceShapes::pieceTypeOfKind(0);
}

// Deals a new set only when all three slots are empty, so it may be called after each move. Preset
// types are used first, and slots beyond the preset get a drawn type.
void TouchBoard::createNextCells(bool singleFirst, bool slideIn) {
    for (Cell* c : nextCells)
        if (c) return;
    std::vector<int> preset = cellTypeMgr ? cellTypeMgr->getConfigCells(3) : std::vector<int>{};
    for (int i = 0; i < 3; ++i) {
        int type = i < static_cast<int>(preset.size()) ? preset[i] : getNextCellKind();
        Cell* c = createCell((singleFirst && i == 0) ? 0 : type, true);
        if (!c) continue; // a preset outside the piece ids leaves its slot empty
        putInSlot(c, i);
        if (slideIn) {
            // The piece starts one full tray width to the left of its slot and arrives after 0.5
            // seconds, the same time for which cellsMoving is held.
            c->setPosition(posInfos[i].position - eng::Vec2(getContentSize().width, 0));
            c->runAction(eng::EaseOut::create(eng::MoveTo::create(0.5f, posInfos[i].position), 0.5f));
        }
    }
    GameBoard* b = board();
    // With no board yet, the set counts as playable. cellsMoving makes onTouchBegan refuse touches
    // until moveEnd_callBack clears it, even when the pieces did not slide in.
    if (!b || b->testHasLoactionToPlayCells(false)) {
        cellsMoving = true;
        scheduleOnce([this](float) { moveEnd_callBack(); }, 0.5f, "move_end");
        onRefreshCellsPlaceStatus(nullptr);
        return;
    }
    // If no move is left with this set, it is thrown away and dealt again with type 0 in the first
    // slot. The slots must be nulled first, or the guard at the top would end the second call.
    // That call passes singleFirst as true, so there is no third.
    if (!singleFirst) {
        for (Cell*& c : nextCells) {
            if (c) c->removeFromParent();
            c = nullptr;
        }
        createNextCells(true, slideIn);
    }
}

void TouchBoard::moveEnd_callBack() { cellsMoving = false; }

// Marks each piece, the held one included, with whether it fits on the board, and passes on the
// rotate mode. The early return also protects the board pointer, which is used below without a
// null check.
void TouchBoard::onRefreshCellsPlaceStatus(eng::Ref*) {
    if (!registry()->isInitLayersFinish()) return;
    GameBoard* b = board();
    std::vector<Cell*> all = getAllCellsVec();
    int fitting = 0, empty = 0;
    Cell* last = nullptr;
    for (size_t i = 0; i < all.size(); ++i) {
        Cell* c = all[i];
        if (!c) {
            if (i < 3) ++empty;
            continue;
        }
        bool fits = b->testCanPlayCell(c, false);
        c->setIsPlaceaAvailable(fits);
        if (fits) {
            ++fitting;
            last = c;
        }
    }
    for (Cell* c : all)
        if (c) c->setWaitRotate(waitRotate);
    // A hint is shown when one or two slots are empty and exactly one piece still fits. With slots
    // empty, A, B and a held piece C, where only C fits, empty is 1 and fitting is 1, so C gets
    // the hint if the board reports a single position for it.
    if ((empty == 1 || empty == 2) && fitting == 1 && last) {
        eng::Vec2 pos;
        bool many = false;
        if (b->testGetSingleAvailablePosForCell(last, pos, many))
            b->addGuideCell(last->getCoodsByHeadCood(Pos(static_cast<int>(pos.x), static_cast<int>(pos.y))));
    }
}

void TouchBoard::onGameOverNotified(eng::Ref*) { gameOver = true; }

// A revive notice counts only after a game over; then touches are accepted again and the pieces
// are marked anew for the revived board.
void TouchBoard::onGameReviveNotified(eng::Ref*) {
    if (!gameOver) return;
    gameOver = false;
    onRefreshCellsPlaceStatus(nullptr);
}

void TouchBoard::setTouching(bool on) {
    touching = on;
    registry()->setIsTouchBoardMoving(on);
}

// One touch at a time: a second finger, a piece still in flight, an unfinished deal or a pressed
// button refuses it. An accepted touch also ends the idle hint and its switching timer. It is
// claimed even when no piece gets selected, and onTouchEnded then only clears the flag and
// returns.
bool TouchBoard::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (BasicLayer::btnTouching || gameOver || cellsMoving || selectedCell || selMoving || touching) return false;
    eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!eng::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(p)) return false;
    showTimeOutFillTip(false);
    unschedule("wait_status_switch");
    touchBeganPos = p;
    setSelectCell(p);
    setTouching(true);
    return true;
}

// Picks the piece under the point and lifts it. In rotate mode it runs twice for a drag: at touch
// start it only records the piece, and onTouchMoved calls it again with touchMoved set, which gets
// past the early return to the lifting.
void TouchBoard::setSelectCell(eng::Vec2 p) {
    if (!registry()->isInitLayersFinish()) return;
    for (int i = 0; i < 3; ++i) {
        // The first bound to the right of the point decides. With bounds 241.5, 480.5 and 719.5, x
        // = 300 passes slot 0 and takes slot 1, while x = 800 passes all three and can only hit
        // the holder.
        if (p.x >= posInfos[i].rightBound) continue;
        Cell* c = nextCells[i];
        if (!c || !c->isVisible()) return;
        selectedCell = c;
        c->setLocalZOrder(2);
        c->setWaitRotate(false);
        break;
    }
    if (transferStation && transferStation->isContain(transferStation->convertToNodeSpace(convertToWorldSpace(p)))) {
        // An empty holder selects nothing, so the tray keeps taking touches.
        selectedCell = transferStation->getTransferCell();
        if (!selectedCell) return;
        transferStation->setLocalZOrder(100);
        if (waitRotate) selectedCell->setWaitRotate(false);
        // The point is converted to the holder's space because the lift target below is a position
        // within the piece's parent, which for a held piece is the holder.
        p = transferStation->convertToNodeSpace(convertToWorldSpace(p));
    }
    if (!selectedCell) return;
    if (waitRotate && !touchMoved && !rotatePlaced) return; // a tap turns it at the end of the touch
    GameBoard* b = board();
    bool fits = b->testCanPlayCell(selectedCell, false);
    bool holderFree = transferStation && transferStation->getTransferCellType() < 0;
    // A piece that fits nowhere may still be lifted while the holder is free, since it can be put
    // there. Otherwise the selection is dropped and the piece stays where it is.
    if (!fits && !holderFree) {
        selectedCell = nullptr;
        return;
    }
    Cell* c = selectedCell;
    c->stopAllActions();
    c->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.1f, p + eng::Vec2(0, c->getCellHeight() / 2.f + 142.f)),
                           eng::ScaleTo::create(0.1f, 1.f), nullptr),
        eng::CallFunc::create([this] { selMoving = false; }), nullptr));
    if (fits) c->setIsInTouchStatus(true);
    selMoving = true;
    if (!tutorialDone()) removeTutorialHand();
    b->cleanGuideCell();
    rotatePlaced = false;
    if (tipTranferHand) {
        tipTranferHand->stopAllActions();
        tipTranferHand->setVisible(false);
    }
}

void TouchBoard::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!registry()->isInitLayersFinish() || !selectedCell) return;
    Cell* c = selectedCell;
    bool holderBusy = transferStation && transferStation->getTransferCellType() >= 0;
    // A piece that neither fits on the board nor can go into the occupied holder does not follow
    // the finger. The board is asked last, only if the stored mark and the holder already speak
    // against it.
    if (!c->getIsPlaceaAvailable() && holderBusy && !board()->testCanPlayCell(c, false)) return;
    if (waitRotate && !touchMoved) {
        eng::Vec2 p = convertToNodeSpace(touch->getLocation());
        // In rotate mode a shift of 10 units on either axis turns the tap into a drag: 9 by 9 is
        // still a tap, 10 by 0 is not. This event only lifts the piece; following starts with the
        // next one.
        if (std::fabs(p.x - touchBeganPos.x) >= 10.f || std::fabs(p.y - touchBeganPos.y) >= 10.f) {
            touchMoved = true;
            setSelectCell(p);
        }
        return;
    }
    eng::Node* parent = c->getParent();
    if (!parent) return;
    // Both touch points are converted to the parent's space before subtracting, so the shift is
    // right whether the piece hangs in the tray or in the holder, and whatever their scale.
    eng::Vec2 delta = parent->convertToNodeSpace(touch->getLocation()) - parent->convertToNodeSpace(touch->getPreviousLocation());
    c->setPosition(c->getPosition() + delta);
    board()->tempoPlaceCell(c);
    if (tutorialDone() && transferStation) transferStation->updateTransferAreaState(c);
}

// A tap in rotate mode turns the piece, and anything else drops it. The touching flag is cleared
// first, because the return for an empty selection would otherwise skip it.
void TouchBoard::onTouchEnded(eng::Touch*, eng::Event*) {
    setTouching(false);
    if (!selectedCell) return;
    if (waitRotate && !touchMoved) {
        Cell* c = selectedCell;
        c->setWaitRotate(true);
        Audio::getInstance()->playClickEffect();
        // The selection is kept until doRotateCell runs, so no new touch can begin during the 0.15
        // seconds of the turn.
        c->runAction(eng::Sequence::create(eng::RotateBy::create(0.15f, 90.f),
                                           eng::CallFunc::create([this, c] { doRotateCell(c); }), nullptr));
    } else {
        placeCell();
    }
    if (tutorialDone()) waitTimeOut();
}

// The 90 degree turn on screen is only an animation. The node goes back to zero and rotate() turns
// the piece itself, so that the two do not add up. Whether it fits is then judged anew, in the
// tutorial by the expected type instead of by the board.
void TouchBoard::doRotateCell(Cell* c) {
    c->setRotation(0.f);
    c->rotate();
    c->setWaitRotate(true);
    onRefreshCellsPlaceStatus(nullptr);
    if (tutorialDone()) {
        GameBoard* b = board();
        bool fits = b && b->testCanPlayCell(c, false);
        c->setIsPlaceaAvailable(fits);
        if (fits) {
            stopTipTranferAnim();
            if (transferStation) transferStation->stopTipTranferAnim();
        }
    } else {
        c->setIsPlaceaAvailable(checkTutorialCellAvailable(c));
        scheduleOnce([this](float dt) { showTutorialHand(dt); }, 0.25f, "show_tutorial_hand");
    }
    selectedCell = nullptr;
}

// Ends a drag in one of three ways: onto the board, into the free holder, or back to where it came
// from. Each way clears the selection and settles selMoving, and in rotate mode resets touchMoved
// so that the next touch starts as a possible tap.
void TouchBoard::placeCell() {
    if (!registry()->isInitLayersFinish() || !selectedCell) return;
    GameBoard* b = board();
    Cell* c = selectedCell;
    bool held = transferStation && c == transferStation->getTransferCell();
    if (b->addCell(c)) {
        c->setPreType(c->getCurType());
        c->setOldType(c->getCurType());
        b->cleanTempoShadowCell(false);
        if (held) {
            transferStation->setTransferCellType(-1);
        } else {
            // The slot is cleared before the piece leaves the tray, because nextCells holds plain
            // pointers and would otherwise keep one to a removed piece.
            emptySlot(c);
            c->removeFromParent();
        }
        // Cleared by hand, since a quick drop may come before the 0.1 second lift has ended, and
        // its callback goes away with the removed piece.
        selMoving = false;
        selectedCell = nullptr;
        if (waitRotate) {
            rotatePlaced = true;
            touchMoved = false;
            scheduleOnce([](float) { nc()->postNotification("stop_rotate_cell"); }, 0.2f, "delay_stop_rotate");
        }
    } else if (tutorialDone() && !held && transferStation && transferStation->canSaveCell(c)) {
        b->cleanTempoShadowCell(true);
        stopTipTranferAnim();
        // The zero vector stands for no position, so the next holder hint takes its start from the
        // first piece in the tray at that time.
        tipTranferPos = eng::Vec2();
        eng::Size hs = transferStation->getContentSize();
        c->stopAllActions();
        c->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.1f, eng::Vec2(hs.width / 2, hs.height / 2)),
                               eng::ScaleTo::create(0.1f, 0.42f), nullptr),
            eng::CallFunc::create([this] { selMoving = false; }), nullptr));
        c->setLocalZOrder(0);
        c->setIsInTouchStatus(false);
        // The slot must be empty before createNextCells, which does nothing while any slot is
        // filled. Saving comes after it, so that a newly dealt set is saved too.
        emptySlot(c);
        selectedCell = nullptr;
        selMoving = true;
        if (waitRotate) touchMoved = false;
        refreshCellRotateStatus();
        createNextCells(false, true);
        registry()->saveGameInfo();
        Audio::getInstance()->playEffect("audio/block_wrong.mp3", false);
    } else {
        replayTipTranferAnim();
        b->cleanTempoShadowCell(true);
        // A held piece has slot -1. The lower limit of 0 keeps the map lookup from adding an entry
        // for -1, and the next line replaces the result with the middle of the holder.
        eng::Vec2 home = posInfos[std::max(0, slotOf(c))].position;
        if (held) home = eng::Vec2(transferStation->getContentSize().width / 2, transferStation->getContentSize().height / 2);
        c->stopAllActions();
        c->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.1f, home), eng::ScaleTo::create(0.1f, 0.42f), nullptr),
            eng::CallFunc::create([this, c] {
                selMoving = false;
                c->setWaitRotate(waitRotate);
            }),
            nullptr));
        c->setLocalZOrder(0);
        c->setIsInTouchStatus(false);
        selectedCell = nullptr;
        selMoving = true;
        Audio::getInstance()->playEffect("audio/block_wrong.mp3", false);
        if (waitRotate) touchMoved = false;
        // The wait of 0.25 seconds outlasts the 0.1 second way back, so the hand starts from the
        // piece's resting place.
        if (!tutorialDone()) scheduleOnce([this](float dt) { showTutorialHand(dt); }, 0.25f, "show_tutorial_hand");
    }
    // Undoes the raise to 100 that setSelectCell gives the holder while its piece is dragged.
    if (transferStation) transferStation->setLocalZOrder(-1);
}

void TouchBoard::refreshCellRotateStatus() {
    for (Cell* c : getAllCellsVec())
        if (c) c->setWaitRotate(waitRotate);
}

// Rotate mode is a switch, not a counter: a second start is logged and ignored, and one stop ends
// it.
void TouchBoard::onStartRotateCellNotified(eng::Ref*) {
    if (waitRotate) {
        eng::log("onRotateCellNotified error: _waitRotate alreay is wait status");
        return;
    }
    waitRotate = true;
    refreshCellRotateStatus();
}

void TouchBoard::onStopRotateCellNotified(eng::Ref*) {
    if (!waitRotate) {
        eng::log("onRotateCellNotified error: _waitRotate alreay is stop status");
        return;
    }
    waitRotate = false;
    rotatePlaced = false;
    refreshCellRotateStatus();
    // A piece whose current type differs from the one noted before was turned. The loop stops at
    // the first such piece, so use_rotate_finish is posted at most once per stop, and not at all
    // if no piece left in the tray was turned.
    for (Cell* c : nextCells) {
        if (!c || c->getPreType() == c->getCurType()) continue;
        c->setPreType(c->getCurType());
        c->setOldType(c->getCurType());
        nc()->postNotification("use_rotate_finish");
        break;
    }
    registry()->saveGameInfo();
}

// --- idle hint ---------------------------------------------------------------------------------------

void TouchBoard::waitTimeOut() { scheduleOnce([this](float dt) { onTimeOut(dt); }, 30.f, "time_out"); }

// After 30 idle seconds the hint comes on, and then it changes every 5 seconds: on at 30, off at
// 35, on again at 40. tipCell is the memory of the switch, set while a hint is showing.
void TouchBoard::onTimeOut(float) {
    showTimeOutFillTip(tipCell == nullptr);
    schedule([this](float dt) { onWaitStatusSwitch(dt); }, 5.f, "wait_status_switch");
}

void TouchBoard::onWaitStatusSwitch(float) { showTimeOutFillTip(tipCell == nullptr); }

// Clears the old hint first in either case. A new one goes to the first tray piece for which the
// board can show a place, but not while a guide hint is on the board.
void TouchBoard::showTimeOutFillTip(bool show) {
    unschedule("time_out");
    if (!registry()->isInitLayersFinish()) return;
    if (tipCell) tipCell->jump(false);
    tipCell = nullptr;
    GameBoard* b = board();
    b->clearFillTip();
    if (!show || b->hasGuideCell()) return;
    for (Cell* c : nextCells) {
        if (c && b->showFillTip(c)) {
            tipCell = c;
            c->jump(true);
            return;
        }
    }
}

// Plays the hinted piece by itself along a curve to a world position and drops it with placeCell.
// The pointer is copied first because hiding the hint clears tipCell, and setting selectedCell
// blocks touches during the flight.
void TouchBoard::placeShowCell(eng::Vec2 world) {
    if (!tipCell) return;
    Cell* c = tipCell;
    selectedCell = c;
    showTimeOutFillTip(false);
    unschedule("wait_status_switch");
    c->setScale(1.f);
    eng::Vec2 p = convertToNodeSpace(world);
    eng::Vec2 q = p + eng::Vec2(0, 227.5f);
    eng::Vec2 start = c->getPosition();
    eng::BezierConfig config;
    config.endPosition = p;
    // This control point lies two thirds of the way from q back to the start. With a start height
    // of 100 and q at 400 it is at 200, so the path climbs first and then comes down from above
    // the target.
    config.controlPoint_1 = q + (start - q) * (2.f / 3.f);
    config.controlPoint_2 = q;
    c->stopAllActions();
    c->runAction(eng::Sequence::create(eng::EaseInOut::create(eng::BezierTo::create(0.3f, config), 1.5f),
                                       eng::CallFunc::create([this] {
                                           placeCell();
                                           if (tutorialDone()) waitTimeOut();
                                       }),
                                       nullptr));
}

// --- holder hint -------------------------------------------------------------------------------------

void TouchBoard::stopTipTranferAnim() {
    if (tipTranferHand) tipTranferHand->removeFromParent();
    tipTranferHand = nullptr;
}

void TouchBoard::playTipTranferAnim(eng::Ref*) {
    stopTipTranferAnim();
    Cell* first = nullptr;
    for (Cell* c : nextCells)
        if (c) {
            first = c;
            break;
        }
    if (!first) return;
    if (tipTranferPos == eng::Vec2()) tipTranferPos = first->getPosition();
    tipTranferHand = BoardPictures::create(kHandFrame);
    tipTranferHand->setAnchorPoint(eng::Vec2(0.5f, 1.f));
    tipTranferHand->setPosition(tipTranferPos);
    addChild(tipTranferHand, 100);
    replayTipTranferAnim();
}

// One round takes 2.95 seconds. Its end posts tip_tranfer, which this tray observes in
// playTipTranferAnim, so a new hand begins the next round. The chain ends when the hand is removed
// or no piece is left in the tray.
void TouchBoard::replayTipTranferAnim() {
    if (!tipTranferHand) return;
    eng::Vec2 holder = transferStation ? transferStation->getPosition() : tipTranferPos;
    tipTranferHand->setVisible(true);
    tipTranferHand->stopAllActions();
    tipTranferHand->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, 0.8f), eng::EaseSineInOut::create(eng::MoveTo::create(1.f, holder)),
        eng::ScaleTo::create(0.1f, 0.9f), eng::DelayTime::create(1.25f),
        eng::Spawn::create(eng::EaseSineInOut::create(eng::MoveTo::create(0.3f, tipTranferPos)),
                           eng::ScaleTo::create(0.3f, 1.f), nullptr),
        eng::CallFunc::create([] { nc()->postNotification("tip_tranfer"); }), nullptr));
}

// --- tutorial ----------------------------------------------------------------------------------------

bool TouchBoard::checkTutorialCellAvailable(Cell* cell) const {
    int step = registry()->getTutorialStep();
    return cell && Tutorial::isValidStep(step) && cell->getType() == Tutorial::TutorialPieceKinds[step];
}

// The tutorial uses only the middle slot. Its position is worked out again, and a piece of an
// earlier step is removed first, so the method can be called once per step. The piece carries no
// star.
void TouchBoard::createNextCellsByTutorial() {
    int step = registry()->getTutorialStep();
    if (!Tutorial::isValidStep(step)) return;
    fillPosInfo(1);
    if (nextCells[1]) nextCells[1]->removeFromParent();
    nextCells[1] = nullptr;
    Cell* c = createCell(Tutorial::TutorialPieceKinds[step], false);
    if (!c) return;
    putInSlot(c, 1);
    c->setIsPlaceaAvailable(true);
    scheduleOnce([this](float dt) { showTutorialHand(dt); }, 0.5f, "show_tutorial_hand");
}

void TouchBoard::removeTutorialHand() {
    if (tutorialHand && tutorialHand->getParent()) tutorialHand->removeFromParent();
    tutorialHand = nullptr;
}

// Runs from timers, so the state may have changed since it was scheduled: a finger on the tray, a
// finished tutorial or an empty middle slot means no hand.
void TouchBoard::showTutorialHand(float) {
    if (touching || !registry()->isInitLayersFinish()) return;
    removeTutorialHand();
    int step = registry()->getTutorialStep();
    if (tutorialDone() || !nextCells[1] || !Tutorial::isValidStep(step)) return;
    eng::Node* layer = registry()->getGameLayer()->getLayerNode();
    if (!layer) return;
    eng::Node* hand = BoardPictures::create(kHandFrame);
    hand->setAnchorPoint(eng::Vec2(0.5f, 1.f));
    tutorialHand = hand;
    layer->addChild(hand, 101);
    // Tray and board positions go through world space into the game layer's, because the hand is a
    // child of that layer.
    eng::Vec2 from = layer->convertToNodeSpace(convertToWorldSpace(nextCells[1]->getPosition()) + eng::Vec2(0, -20));
    // The table gives the column first, while getPositionByRowCol takes the row first. For step 2
    // the entry 3, 5 becomes row 5, column 3.
    auto [col, row] = Tutorial::TutorialHandTargets[step];
    GameBoard* b = board();
    eng::Vec2 to = layer->convertToNodeSpace(b->convertToWorldSpace(b->getPositionByRowCol(static_cast<int>(row), static_cast<int>(col))));
    hand->setPosition(from);
    hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Place::create(from), eng::ScaleTo::create(0.2f, 0.8f), eng::MoveTo::create(1.f, to),
        eng::DelayTime::create(0.1f),
        eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.f), eng::MoveTo::create(0.2f, from), nullptr),
        eng::DelayTime::create(1.f), nullptr)));
}

void TouchBoard::onToturialFinishNotified(eng::Ref*) {
    // A hand may still be waiting on its timer, so the timer is cancelled along with the visible
    // hand.
    unschedule("show_tutorial_hand");
    removeTutorialHand();
}
