// The piece: its squares built from the shape table, turning, stars, and its looks.
#include "game/board/Cell.h"

#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "framework/helper/GameData.h"
#include "game/board/BoardPictures.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "game/screen/GameLayerData.h"

namespace {
// Builds a piece as a node whose squares come from its id, and rebuilds them whenever it turns.
// The create functions run init, which splits the id and lets initView lay out the squares. rotate
// and resetCell go through removeSquares and initView again, so a mark on a square survives only
// if it is read before and put back after. grids holds the offsets with plain pointers to squares
// that hang under gridsNode. rotate carries stars over in mode 0 and special squares in mode 2.
constexpr int kRotateIconActionTag = 1001;
bool isMode(int mode) { return GameData::getInstance()->getGameMode() == mode; }
} // namespace

Cell* Cell::create(int id, const ROTATE_DIRECTION_TYPE&) {
    auto* c = new Cell();
    if (!c->init(id, CELL_TYPE_NONE)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

Cell* Cell::createWithEvent(int id, CELL_TYPE special) {
    auto* c = new Cell();
    if (!c->init(id, special)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

Cell* Cell::createByGuideType(int id) {
    auto* c = new Cell();
    // Has to be set before init, because initView picks the kind of square by it.
    c->isGuideCell = true;
    if (!c->init(id, CELL_TYPE_NONE)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

// The listener's callback captures this, so it has to leave the dispatcher before the piece is
// gone; the release matches the retain in setTouchEnable.
Cell::~Cell() {
    if (touchListener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
}

// Four consecutive ids share one shape: id 87 gives shape 21 with turn 3, id 84 the same shape
// unturned.
void Cell::initData(int id, CELL_TYPE special) {
    type = preType = curType = oldType = id;
    shapeIndex = id / 4;
    rotateDirection = static_cast<ROTATE_DIRECTION_TYPE>(id % 4);
    isPlaceaAvailable = true;
    oneGridType = special;
}

bool Cell::init(int id, CELL_TYPE special) {
    if (!PieceShapes::isValidPieceType(id)) return false;
    if (!eng::Node::init()) return false;
    initData(id, special);
    // A node between the piece and its squares lets jump() move the squares while the piece keeps
    // its position. It must exist before initView, which adds to it.
    gridsNode = eng::Node::create();
    addChild(gridsNode);
    initView();
    return true;
}

// Adds squares without removing earlier ones, so a rebuild calls removeSquares first. The extents
// are worked out after the turn, because the resulting headPosition places the squares.
void Cell::initView() {
    grids = PieceShapes::shapeSquares(shapeIndex);
    PieceShapes::turnSquares(grids, rotateDirection);
    calculateRowColAndHead();
    if (gridCount == 0) return;
    int special = eng::random_int(0, gridCount - 1); // drawn for every piece, special square or not
    for (int i = 0; i < gridCount; ++i) {
        Grid* g = isGuideCell ? Grid::createByGuideType()
                              : Grid::create(0, (oneGridType != CELL_TYPE_NONE && i == special) ? oneGridType : CELL_TYPE_NORMAL,
                                             LOCK_TYPE_NONE, 0);
        // The offset stays in grids and still counts in gridCount, which is why later loops test
        // the pointer.
        if (!g) continue;
        // Brings a picture of any size to a side of 65: a content width of 130 gives scale 0.5.
        g->setScale(65.f / g->getContentSize().width, 65.f / g->getContentSize().height);
        g->setPosition(headPosition + eng::Vec2(grids[i].col * PieceShapes::kPitch, grids[i].row * PieceShapes::kPitch));
        grids[i].grid = g;
        gridsNode->addChild(g);
    }
}

// Turns the offsets alone; the square nodes, type, rotateDirection and the extents stay as they
// were.
void Cell::calculateRotatePositions(int n) { PieceShapes::turnSquares(grids, n); }

void Cell::calculateRowColAndHead() {
    PieceShapes::Extents e = PieceShapes::extentsOf(grids);
    colGridsNum = e.colGridsNum;
    rowGridsNum = e.rowGridsNum;
    gridCount = static_cast<int>(grids.size());
    headPosition = e.headPosition;
    cellHeight = e.cellHeight;
}

// Works after a turn as well, because rotate() keeps type in step and the id alone carries the
// turn. Stars, a special square and the scale are not carried over.
Cell* Cell::copySelf() const {
    Cell* c = Cell::create(type, rotateDirection);
    if (!c) return nullptr;
    c->setPosition(getPosition());
    c->setLocalZOrder(getLocalZOrder());
    return c;
}

std::vector<Pos> Cell::getCoodsByHeadCood(Pos head) const {
    std::vector<Pos> out;
    out.reserve(grids.size());
    for (const Pos& p : grids) out.emplace_back(head.row + p.row, head.col + p.col, p.grid ? p.grid : head.grid);
    return out;
}

// Turns a copy, on top of the turn the piece already has, so the piece itself is unchanged.
std::vector<Pos> Cell::getCoodsByHeadCood(Pos head, const ROTATE_DIRECTION_TYPE& turn) const {
    std::vector<Pos> offsets = grids;
    PieceShapes::turnSquares(offsets, turn);
    std::vector<Pos> out;
    out.reserve(offsets.size());
    for (const Pos& p : offsets) out.emplace_back(head.row + p.row, head.col + p.col, p.grid ? p.grid : head.grid);
    return out;
}

// Pointers are dropped along with the nodes, so that nothing reaches a removed square and jump()
// and playRotateIconAnim() create their sprites afresh. type and rotateDirection stay for the next
// initView.
void Cell::removeSquares() {
    for (Pos& p : grids)
        if (p.grid) p.grid->removeFromParent();
    grids.clear();
    if (projectionSprite) projectionSprite->removeFromParent();
    projectionSprite = nullptr;
    if (rotateIcon) rotateIcon->removeFromParent();
    rotateIcon = nullptr;
}

// Steps through the four ids of the shape and wraps: 84, 85, 86, 87, 84.
void Cell::rotate() {
    if (rotateDirection == ROTATE_DIRECTION_270) {
        rotateDirection = ROTATE_DIRECTION_0;
        setType(type - 3);
    } else {
        rotateDirection = static_cast<ROTATE_DIRECTION_TYPE>(rotateDirection + 1);
        setType(type + 1);
    }
    curType = PieceShapes::countedTypeAfterTurn(type, oldType, preType, curType);
    // Must be read before removeSquares empties grids. The marks go back by index, which relies on
    // turnSquares keeping the order of the list.
    std::vector<int> stars = getGridsStarStatus();
    std::vector<bool> specials = getGridsEventStatus();
    rotateNums = 0;
    removeSquares();
    initView();
    if (isMode(0)) {
        for (size_t i = 0; i < stars.size() && i < grids.size(); ++i)
            if (grids[i].grid) grids[i].grid->setStarStatus(stars[i]);
    } else if (isMode(2)) {
        // initView has just drawn a new place for the special square; the saved flags move it
        // back.
        for (size_t i = 0; i < specials.size() && i < grids.size(); ++i)
            if (grids[i].grid) grids[i].grid->changeCellType(specials[i] ? oneGridType : CELL_TYPE_NORMAL);
    }
    // The new squares need this directly, since setIsPlaceaAvailable() touches them only when the
    // value changes.
    for (Pos& p : grids)
        if (p.grid) p.grid->setCanTouchState(isPlaceaAvailable);
}

// Unlike rotate(), saves no marks: stars are not put back, and a special square may land on
// another offset.
void Cell::resetCell() {
    rotateNums = 0;
    removeSquares();
    initView();
}

void Cell::randomStar1() {
    if (!isMode(0) || !GameLayerData::getIntance()->getIsFinishGuide() || isGuideCell || oneGridType != CELL_TYPE_NONE)
        return;
    for (Pos& p : grids) {
        if (!p.grid) continue;
        double r = eng::crand() * (1.0 / 2147483648.0);
        // A band of 9 in 100 per square, if crand is even over 0 to 2^31 - 1, so a piece of four
        // gets a star about 31 times in 100. The first hit ends the loop, which keeps it to one
        // star per call.
        if (r >= 0.5 && r < 0.59) {
            p.grid->setStarStatus(1);
            return;
        }
        p.grid->setStarStatus(0);
    }
}

void Cell::randomStar2() {
    if (grids.empty()) return;
    int i = eng::random_int(0, static_cast<int>(grids.size()) - 1);
    if (grids[i].grid) grids[i].grid->setStarStatus(2);
}

// In mode 0 gives one entry per offset, 0 where there is no square, so that indices line up with
// grids.
std::vector<int> Cell::getGridsStarStatus() const {
    std::vector<int> out;
    if (!isMode(0)) return out;
    for (const Pos& p : grids) out.push_back(p.grid ? p.grid->getStarType() : 0);
    return out;
}

// Records only whether a square is special, not its type; oneGridType supplies that when the flags
// are applied.
std::vector<bool> Cell::getGridsEventStatus() const {
    std::vector<bool> out;
    if (!isMode(2)) return out;
    for (const Pos& p : grids) out.push_back(p.grid && p.grid->getCellType() != CELL_TYPE_NORMAL);
    return out;
}

void Cell::updateGridsStarStatus(const std::vector<int>& stars) {
    if (!isMode(0)) return;
    for (size_t i = 0; i < stars.size() && i < grids.size(); ++i)
        if (grids[i].grid) grids[i].grid->setStarStatus(stars[i]);
}

void Cell::updateGridsEventStatus(const std::vector<bool>& flags) {
    if (!isMode(2)) return;
    for (size_t i = 0; i < flags.size() && i < grids.size(); ++i)
        if (grids[i].grid) grids[i].grid->changeCellType(flags[i] ? oneGridType : CELL_TYPE_NORMAL);
}

void Cell::setGridStar(int index, int starType) {
    // Both limits are tested because gridCount has its own setter and keeps its value when
    // removeSquares() empties grids.
    if (index < 0 || index >= gridCount || index >= static_cast<int>(grids.size()) || !grids[index].grid) return;
    grids[index].grid->setStarStatus(starType);
}

bool Cell::hasGridsCotainStar() const {
    for (const Pos& p : grids)
        if (p.grid && p.grid->getStarType() != 0) return true;
    return false;
}

void Cell::shadow() {
    for (Pos& p : grids)
        if (p.grid) p.grid->changeCellType(CELL_TYPE_SHADOW);
}

void Cell::guide() {
    for (Pos& p : grids)
        if (p.grid) p.grid->changeCellType(CELL_TYPE_GUIDE);
}

void Cell::setIsPlaceaAvailable(bool available) {
    if (available != isPlaceaAvailable)
        for (Pos& p : grids)
            if (p.grid) p.grid->setCanTouchState(available);
    isPlaceaAvailable = available;
}

void Cell::setIsInTouchStatus(bool inTouch) {
    if (inTouch != inTouchStatus) {
        for (Pos& p : grids) {
            if (!p.grid) continue;
            p.grid->setScale(inTouch ? 0.9f : 1.f);
            if (inTouch)
                p.grid->changeTempoFileNum();
            else
                p.grid->cleanTempoFileNum();
        }
    }
    inTouchStatus = inTouch;
}

// The squares are set one by one under gridsNode; the rotate icon and the bounce shadow are not
// set here.
void Cell::setOpacity(uint8_t opacity) {
    eng::Node::setOpacity(opacity);
    for (Pos& p : grids)
        if (p.grid) p.grid->setOpacity(opacity);
}

void Cell::setWaitRotate(bool wait) {
    waitRotate = wait;
    if (wait)
        playRotateIconAnim();
    else
        stopRotateIconAnim();
}

void Cell::playRotateIconAnim() {
    if (!rotateIcon) {
        rotateIcon = BoardPictures::create("img/game/rotate/icon_rotate_alpha.png");
        gridsNode->addChild(rotateIcon, 1);
    }
    // A spin already running is left alone, so repeated calls do not make it jump back or stack.
    // stopRotateIconAnim() ends the tagged action, after which the hidden icon can be started
    // again.
    if (rotateIcon->getActionByTag(kRotateIconActionTag)) return;
    rotateIcon->setVisible(true);
    rotateIcon->stopAllActions();
    rotateIcon->setScale(2.f);
    eng::Action* spin = eng::RepeatForever::create(eng::RotateBy::create(2.f, 360.f));
    spin->setTag(kRotateIconActionTag);
    rotateIcon->runAction(spin);
}

void Cell::stopRotateIconAnim() {
    if (!rotateIcon) return;
    rotateIcon->stopAllActions();
    rotateIcon->setVisible(false);
}

void Cell::jump(bool on) {
    // Stopping a bounce halfway leaves the squares up to 30 too high, so the position is reset
    // before a new one starts; otherwise repeated calls would add up.
    gridsNode->stopAllActions();
    gridsNode->setPosition(0, 0);
    gridsNode->setScale(1.f);
    if (projectionSprite) {
        projectionSprite->stopAllActions();
        projectionSprite->setVisible(false);
    }
    if (!on) return;
    auto ease = [](eng::ActionInterval* a) { return eng::EaseInOut::create(a, 1.5f); };
    gridsNode->runAction(eng::RepeatForever::create(eng::Sequence::create(
        ease(eng::MoveBy::create(0.3f, eng::Vec2(0, 30))), ease(eng::MoveBy::create(0.3f, eng::Vec2(0, -30))), nullptr)));
    // The shadow hangs under the piece, not under gridsNode, so it stays down while the squares
    // rise.
    if (!projectionSprite) {
        projectionSprite = BoardPictures::create("img/block/grid/wood_projection.png");
        addChild(projectionSprite, -1);
    }
    // Dividing by the piece's scale keeps the shadow's offset and size the same on screen: at 0.5
    // the y is -168.17, which the piece scales back to -84.085. The scale is read once, so a later
    // change shows only after another jump(true).
    float s = getScale() != 0.f ? getScale() : 1.f;
    projectionSprite->setVisible(true);
    projectionSprite->setPosition(0, -84.085f / s);
    projectionSprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        ease(eng::ScaleTo::create(0.3f, 0.5f / s)), ease(eng::ScaleTo::create(0.3f, 1.f / s)), nullptr)));
}

void Cell::setTouchEnable(bool on) {
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    if (!on) {
        if (touchListener) {
            dispatcher->removeEventListener(touchListener);
            touchListener->release();
            touchListener = nullptr;
        }
        return;
    }
    // Keeps a second call from adding another listener and losing the reference held on the first.
    if (touchListener) return;
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->retain();
    touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        // Looks the squares up at touch time, so it still works after rotate() has replaced them.
        // Bounding boxes are in the parent's space, hence the conversion, and the gaps between
        // squares do not count as hits.
        for (const Pos& p : grids) {
            if (!p.grid || !p.grid->getParent()) continue;
            eng::Vec2 local = p.grid->getParent()->convertToNodeSpace(touch->getLocation());
            if (!p.grid->getBoundingBox().containsPoint(local)) continue;
            eng::Vec2 world = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
            if (TouchBoard* tray = GameLayerData::getIntance()->getTouchBoard()) tray->placeShowCell(world);
            return true;
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
}
