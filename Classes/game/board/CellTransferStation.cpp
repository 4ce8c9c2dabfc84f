// The holder: taking a dropped piece, its persisted type and star, and the arrow hint.
#include "game/board/CellTransferStation.h"

#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "framework/helper/GameData.h"
#include "game/board/AnimationFactory.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardPictures.h"
#include "game/board/Cell.h"
#include "game/board/Grid.h"
#include "game/board/PieceShapes.h"

namespace {
// Keeps one piece outside the tray and brings it back with its star after a restart. onEnter runs
// initData, which reads the stored type, and then initView, which rebuilds the piece from it, so
// their order matters. A drop goes through canSaveCell, which tests the overlap, stores type and
// star and takes the piece over as a child. A transferCellType below 0 means the holder is free;
// both taking a piece and the light depend on it. Mode 1 stores the type through the board
// services, mode 0 in local keys, and other modes store nothing.
const char* const kTypeKey = "transfer_cell_type";
const char* const kStarKey = "transfer_cell_star";
const char* const kStarTypeKey = "transfer_cell_star_type";
eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
int mode() { return GameData::getInstance()->getGameMode(); }
} // namespace

CellTransferStation* CellTransferStation::create() {
    auto* s = new CellTransferStation();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    s->setContentSize(eng::Size(160.f, 160.f));
    s->autorelease();
    return s;
}

// The observer's callback captures this, so it has to be gone before the object is.
CellTransferStation::~CellTransferStation() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool CellTransferStation::usesClassicKeys() { return mode() == 0; }

void CellTransferStation::onEnter() {
    eng::Node::onEnter();
    initData();
    initView();
}

void CellTransferStation::initData() {
    eng::NotificationCenter::getInstance()->addObserver(this, "tip_tranfer", [this](eng::Ref* o) { playTipTranferAnim(o); });
    holderLight = nullptr;
    transferCell = nullptr;
    arrowNode = nullptr;
    if (mode() == 1)
        transferCellType = BoardServices::get()->getChallengeHeldType(GameData::getInstance()->getChallengeKey());
    else if (usesClassicKeys())
        transferCellType = store()->getIntegerForKey(kTypeKey, -1);
    else
        transferCellType = -1; // an events game starts with an empty holder and leaves the classic one alone
    // A stored type outside the piece ids is no piece.
    if (!PieceShapes::isValidPieceType(transferCellType)) transferCellType = -1;
}

void CellTransferStation::initView() {
    holderLight = BoardPictures::create("img/game/holder/holder_light.png");
    holderLight->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    holderLight->setVisible(false);
    addChild(holderLight, -1);
    if (transferCellType < 0) return;
    transferCell = Cell::create(transferCellType, ROTATE_DIRECTION_0);
    if (!transferCell) {
        // The field is set directly, so the holder counts as free again while the stored type
        // stays as it was.
        transferCellType = -1;
        return;
    }
    transferCell->setScale(0.42f);
    transferCell->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(transferCell);
    if (usesClassicKeys()) {
        // The star is stored as an index into the piece's grids. -1 means no star, and a missing
        // star type reads as 1.
        int star = store()->getIntegerForKey(kStarKey, -1);
        if (star != -1) transferCell->setGridStar(star, store()->getIntegerForKey(kStarTypeKey, 1));
    }
}

void CellTransferStation::setTransferCellType(int type) {
    if (type == transferCellType) return;
    transferCellType = type;
    if (mode() == 1)
        BoardServices::get()->setChallengeHeldType(GameData::getInstance()->getChallengeKey(), type);
    else if (usesClassicKeys())
        store()->setIntegerForKey(kTypeKey, type);
    if (type == -1 && transferCell) {
        transferCell->removeFromParent();
        transferCell = nullptr;
    }
}

void CellTransferStation::setTransferCellStar(Cell* cell) {
    if (!cell || !usesClassicKeys()) return;
    if (!cell->hasGridsCotainStar()) {
        // The star type key keeps its old value, which does no harm because initView reads it only
        // when the index is not -1.
        store()->setIntegerForKey(kStarKey, -1);
        return;
    }
    const auto& grids = cell->getGrids();
    for (size_t i = 0; i < grids.size(); ++i) {
        int star = grids[i].grid ? grids[i].grid->getStarType() : 0;
        // With several stars the last one wins: stars on grids 0 and 2 leave index 2 stored.
        if (star == 1 || star == 2) {
            store()->setIntegerForKey(kStarKey, static_cast<int>(i));
            store()->setIntegerForKey(kStarTypeKey, star);
        }
    }
}

bool CellTransferStation::canSaveCell(Cell* cell) {
    if (!cell || transferCellType >= 0 || !containTransferArea(cell)) return false;
    setTransferCellType(cell->getPreType());
    setTransferCellStar(cell);
    if (transferCell && transferCell != cell) transferCell->removeFromParent();
    // Worked out before the piece is detached, because the conversion needs its old parent.
    eng::Vec2 world = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()) : cell->getPosition();
    // Holds a reference while the piece has no parent; without it the removal could free the piece
    // before addChild takes it.
    eng::RefPtr<Cell> keep(cell);
    cell->removeFromParentAndCleanup(false);
    cell->setPosition(convertToNodeSpace(world));
    addChild(cell, 100);
    transferCell = cell;
    if (holderLight) holderLight->setVisible(false);
    stopTipTranferAnim();
    return true;
}

bool CellTransferStation::containTransferArea(Cell* cell) const {
    if (!cell) return false;
    eng::Rect holder(0, 0, getContentSize().width, getContentSize().height);
    for (const Pos& p : cell->getGrids()) {
        if (!p.grid || !p.grid->getParent()) continue;
        eng::Vec2 centre = convertToNodeSpace(p.grid->getParent()->convertToWorldSpace(p.grid->getPosition()));
        // A 65 by 65 square around the grid's centre, and one overlapping grid is enough. With y
        // inside the holder, a centre at x = -30 reaches 2.5 and overlaps, while one at x = -40
        // ends at -7.5 and does not.
        eng::Rect square(centre.x - 32.5f, centre.y - 32.5f, 65.f, 65.f);
        if (square.intersectsRect(holder)) return true;
    }
    return false;
}

void CellTransferStation::updateTransferAreaState(Cell* cell) {
    if (holderLight) holderLight->setVisible(transferCellType < 0 && containTransferArea(cell));
}

bool CellTransferStation::isContain(eng::Vec2 point) const {
    return eng::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(point);
}

void CellTransferStation::playTipTranferAnim(eng::Ref*) {
    // Drops an arrow still showing, so repeated hints don't stack up.
    stopTipTranferAnim();
    arrowNode = AnimationFactory::getInstance()->createGameHolderArrowAnim(this);
}

void CellTransferStation::stopTipTranferAnim() {
    if (arrowNode) arrowNode->removeFromParent();
    arrowNode = nullptr;
}
