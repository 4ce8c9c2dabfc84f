// The square's pictures: built on creation, redrawn layer by layer as the boards change it.
#include "game/board/Grid.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "framework/helper/GameData.h"
#include "game/board/AnimationFactory.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardPictures.h"
#include "game/board/EventsRes.h"
#include "game/screen/GameLayerData.h"

namespace {

// Draws one board square as a stack of separate pictures on a holder node: face, star, collect
// picture or cover, lock, grey overlay and one extra node. The factories store the types first,
// then initGrid runs initView, which builds the layers from those fields. Later calls create a
// missing layer on demand and otherwise reuse, hide or replace it. Tags on the face and lock
// sprites record what is drawn, which can differ from the logical state until the next redraw. The
// milk box is a double-size square that holds four smaller squares and hands them out one by one.
std::string blockFrame(int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, "img/block/grid/block_%d_%d.png", a, b);
    return name;
}

const char* const kStarFrame = "img/block/grid/icon_star.png";
const char* const kHolidayStarFrame = "img/block/grid/block_97_1.png";
const char* const kGrayFrame = "img/block/grid/block_1_1_gray.png";
const char* const kPlaceableFrame = "img/block/grid/block_1_1.png";
const char* const kPalletFrame = "img/block/grid/block_56_6_0.png";
const char* const kConveyorLayout = "ui/block/conveyor_arrow.csb";
// The star is a child of the face sprite, so hiding the face hides the star with it.
constexpr int kStarTag = 99;

} // namespace

// The fields must be set before initGrid, because initView reads them to choose the pictures. The
// result is autoreleased, so the caller has to add it to a parent or retain it to keep it.
Grid* Grid::create(int star, CELL_TYPE cell, CELL_TYPE lock, int layers) {
    auto* g = new Grid();
    g->starType = star;
    g->cellType = cell;
    g->lockType = lock;
    g->lockTimes = layers;
    if (!g->initGrid(65.f, 65.f)) {
        // The object is not yet in the autorelease pool here, so a failed set-up has to delete it
        // directly.
        delete g;
        return nullptr;
    }
    g->autorelease();
    return g;
}

// Sets only the cover fields; cell, star and lock keep their class defaults. A cover other than
// COVER_TYPE_NONE makes showsFace false, so the face is not drawn.
Grid* Grid::createByCoverType(CELL_TYPE cover, int data) {
    auto* g = new Grid();
    g->coverType = cover;
    g->coverData = data;
    if (!g->initGrid(65.f, 65.f)) {
        delete g;
        return nullptr;
    }
    g->autorelease();
    return g;
}

Grid* Grid::createByGuideType() { return create(0, CELL_TYPE_GUIDE, LOCK_TYPE_NONE, 0); }

bool Grid::initGrid(float width, float height) {
    if (!eng::Node::init()) return false;
    initView(width, height);
    return true;
}

// Centres the picture on the holder, which then owns it; the layer fields are plain pointers that
// stay valid while the picture remains attached. Needs holderNode to exist, and returns null when
// no picture could be made.
eng::Node* Grid::makePicture(const std::string& frame, int z) {
    eng::Node* p = BoardPictures::create(frame);
    if (!p) return nullptr;
    p->setPosition(holderNode->getContentSize().width / 2, holderNode->getContentSize().height / 2);
    holderNode->addChild(p, z);
    return p;
}

// The order matters: the holder comes before any picture, and the face before the star, which is
// attached to it and centred by its size. The cover comes after the collect picture because both
// use collectSprite.
void Grid::initView(float width, float height) {
    setContentSize(eng::Size(width, height));
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    holderNode = eng::Node::create();
    holderNode->setContentSize(eng::Size(width, height));
    holderNode->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    holderNode->setPosition(width / 2, height / 2);
    // Opacity set on the holder does not spread to the pictures, so each one can fade on its own.
    holderNode->setCascadeOpacityEnabled(false);
    addChild(holderNode);
    // Stars exist in game mode 0 only; this must run before initStarNode reads starType.
    if (GameData::getInstance()->getGameMode() != 0) starType = 0;
    contentSprite = makePicture("");
    // Marks the face as having no type drawn, since initContent skips its work when the tag equals
    // the requested type.
    contentSprite->setTag(eng::Node::INVALID_TAG);
    initContent(cellType);
    initStarNode(cellType);
    initCollect(cellType);
    initCoverNode(coverType, coverData);
    updateLockState(lockTimes, false);
}

// Reads the cellType and coverType fields rather than an argument, so they must be up to date
// before a caller relies on the answer.
bool Grid::showsFace() const {
    return coverType == COVER_TYPE_NONE && cellType != CELL_TYPE_GRAVITY && cellType != CELL_TYPE_MILK_BOX &&
           cellType != CELL_TYPE_MILK_ITEM;
}

// Gives the second number of the face's file name: CELL_TYPE_NORMAL gives 1 and so block_1_1.png,
// CELL_TYPE_OVEN gives 3 and so block_1_3.png. Guide and shadow squares use their own enum value
// as the number, and unlisted types share 2.
int Grid::getContentResId(CELL_TYPE type) {
    switch (type) {
    case CELL_TYPE_NORMAL:
    case CELL_TYPE_MUSIC_NOTE:
        return 1;
    case CELL_TYPE_MAGIC_HAT:
    case CELL_TYPE_MUSIC_BOX:
    case CELL_TYPE_FREEZER:
    case CELL_TYPE_OVEN:
        return 3;
    case CELL_TYPE_GUIDE:
    case CELL_TYPE_SHADOW:
        return type;
    default:
        return 2;
    }
}

void Grid::initContent(CELL_TYPE t) {
    // CELL_TYPE_NONE leaves the present face alone, and a type that is already drawn is not loaded
    // again.
    if (!contentSprite || t == CELL_TYPE_NONE || contentSprite->getTag() == t) return;
    if (showsFace()) {
        contentSprite->setVisible(true);
        BoardPictures::setFrame(contentSprite, blockFrame(1, getContentResId(t)));
        contentSprite->setTag(t);
    } else {
        contentSprite->setVisible(false);
    }
}

void Grid::initStarNode(CELL_TYPE t) {
    // Until the guide is finished the star type itself is cleared, not just its picture.
    if (!GameLayerData::getIntance()->getIsFinishGuide()) starType = 0;
    if (t == CELL_TYPE_GUIDE || t == CELL_TYPE_SHADOW) {
        if (starSprite) starSprite->setVisible(false);
        return;
    }
    // Only 1 and 2 have a star picture; with any other value no sprite is made.
    if (starType != 1 && starType != 2) return;
    if (!starSprite) {
        starSprite = BoardPictures::create(starType == 1 ? kStarFrame : kHolidayStarFrame);
        starSprite->setPosition(contentSprite->getContentSize().width / 2, contentSprite->getContentSize().height / 2);
        contentSprite->addChild(starSprite, 1, kStarTag);
    }
}

// Zero hides the sprite but keeps it, so a later star can show it again without building a new
// one.
void Grid::setStarStatus(int s) {
    if (s == starType) return;
    starType = s;
    if (s == 0) {
        if (starSprite) starSprite->setVisible(false);
        return;
    }
    if (!starSprite) {
        starSprite = BoardPictures::create(s == 1 ? kStarFrame : kHolidayStarFrame);
        starSprite->setPosition(contentSprite->getContentSize().width / 2, contentSprite->getContentSize().height / 2);
        contentSprite->addChild(starSprite, 1, kStarTag);
    }
    starSprite->setVisible(true);
}

void Grid::initCollect(CELL_TYPE t) {
    // Depends on the enum order: types above CELL_TYPE_NORMAL have a collect picture, apart from
    // guide and shadow, which have only a face.
    if (t > CELL_TYPE_NORMAL && t != CELL_TYPE_GUIDE && t != CELL_TYPE_SHADOW) {
        if (!collectSprite) collectSprite = makePicture("");
        BoardPictures::setFrame(collectSprite, EventsRes::event_cell_path(t));
        collectSprite->setVisible(true);
        // A bubble cover enlarges this same sprite, so the scale is put back to 1 for an ordinary
        // collect picture.
        collectSprite->setScale(1.f);
        if (cellType == CELL_TYPE_MUSIC_BOX && BoardServices::get()->getEventsId() == 6) drawPalletNode();
    } else if (collectSprite) {
        collectSprite->setVisible(false);
    }
}

void Grid::initCoverNode(CELL_TYPE cover, int data) {
    if (cover == COVER_TYPE_NONE) return;
    // Leaves before collectSprite is created, because drawConveyorNode removes that sprite and
    // shows a layout instead.
    if (cover == COVER_TYPE_CONVEYOR) {
        drawConveyorNode(data);
        return;
    }
    if (!collectSprite) collectSprite = makePicture("");
    BoardPictures::setFrame(collectSprite, EventsRes::event_cell_path(cover));
    if (cover == COVER_TYPE_BIG_BUBBLE) {
        collectSprite->setScale(2.4f);
        // The animation gets the same scale as the sprite, so the two numbers have to be changed
        // together.
        AnimationFactory::getInstance()->runBubbleRepeatAnim(collectSprite, 2.4f);
    } else if (cover == COVER_TYPE_SMALL_BUBBLE) {
        collectSprite->setScale(1.3446f);
        AnimationFactory::getInstance()->runBubbleRepeatAnim(collectSprite, 1.3446f);
    }
}

// The field is set first because initContent asks showsFace, which reads cellType and not the
// argument.
void Grid::changeCellType(CELL_TYPE type) {
    cellType = type;
    initContent(type);
    initCollect(type);
}

// Draws n layers without touching lockTimes. With n = 2 the file name ends in _2; with n = 0 an
// existing sprite is hidden and kept, and a square that never had a lock gets no sprite. The tag
// stores n for setLightState.
void Grid::updateLockState(int n, bool highlight) {
    if (n >= 1) {
        if (!lockSprite) lockSprite = makePicture("", 10);
        BoardPictures::setFrame(lockSprite, blockFrame(lockType, n));
        setHightBlendFunc(lockSprite, highlight);
    }
    if (lockSprite) {
        lockSprite->setVisible(n > 0);
        lockSprite->setTag(n);
    }
}

// Changes only the count; the picture stays until updateLockState is called. Starting from 2
// layers, two calls return true and the third returns false.
bool Grid::removeOneLock() {
    if (lockTimes <= 0) return false;
    --lockTimes;
    return true;
}

bool Grid::removeAllLock() {
    if (lockTimes <= 0) return false;
    lockTimes = 0;
    return true;
}

// Guide squares never change their light. For the others the face's visibility is set again from
// showsFace, so a face hidden through setContentVisible comes back here.
void Grid::setLightState(bool on) {
    if (cellType == CELL_TYPE_GUIDE) return;
    if (contentSprite) {
        if (!showsFace()) {
            contentSprite->setVisible(false);
        } else {
            contentSprite->setVisible(true);
            setHightBlendFunc(contentSprite, on);
        }
    }
    // Uses the layer count that is drawn, not lockTimes, so a highlight change does not reveal a
    // layer removal before its redraw. A hidden lock has tag 0 and is skipped.
    if (lockSprite && lockSprite->getTag() >= 1) updateLockState(lockSprite->getTag(), on);
    if (collectSprite && cellType != CELL_TYPE_MUSIC_NOTE) setHightBlendFunc(collectSprite, on);
}

void Grid::setHightBlendFunc(eng::Node* sprite, bool highlight) { BoardPictures::setHighlight(sprite, highlight); }

void Grid::setOpacity(uint8_t opacity) {
    if (contentSprite) contentSprite->setOpacity(opacity);
    if (collectSprite) collectSprite->setOpacity(opacity);
}

void Grid::setGameOverStatus() {
    // Only normal squares turn grey; the other types keep their look at game over.
    if (cellType != CELL_TYPE_NORMAL) return;
    if (!graySprite) graySprite = makePicture(kGrayFrame);
    // Also cancels a fade-out begun by setReviveStatus, including its final removal, so the sprite
    // can be used again.
    graySprite->stopAllActions();
    graySprite->setOpacity(0);
    // Stops at 200 of 255, about 78 percent, so the block still shows faintly through the grey.
    graySprite->runAction(eng::FadeTo::create(0.3f, 200));
}

void Grid::setReviveStatus() {
    if (!graySprite) return;
    eng::Node* gray = graySprite;
    gray->stopAllActions();
    gray->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::CallFunc::create([this, gray] {
                                              // Clears the field before the sprite is removed, so
                                              // no pointer to a freed node is left. The comparison
                                              // protects a different sprite that may have taken
                                              // its place.
                                              if (graySprite == gray) graySprite = nullptr;
                                              gray->removeFromParent();
                                          }),
                                          nullptr));
}

void Grid::setCanTouchState(bool placeable) {
    // These four types keep their own face whether or not the piece can be placed.
    if (cellType == CELL_TYPE_PLANE || cellType == CELL_TYPE_PIECE_SPECIAL || cellType == CELL_TYPE_MAGNET ||
        cellType == CELL_TYPE_OVEN)
        return;
    if (contentSprite) BoardPictures::setFrame(contentSprite, placeable ? kPlaceableFrame : kGrayFrame);
}

void Grid::setContentVisible(bool visible) {
    if (contentSprite) contentSprite->setVisible(visible);
}

bool Grid::isContentVisible() const { return contentSprite && contentSprite->isVisible(); }

// Sets the visibility from the type and cover, and returns the value it applied.
bool Grid::setContentVisibleWithCellType() {
    bool show = showsFace();
    setContentVisible(show);
    return show;
}

// Conveyor, pallet and magnet share the single extraNode field, so the old node is detached before
// another takes the field. Clearing the pointer keeps later null tests valid.
void Grid::dropExtraNode() {
    if (extraNode) extraNode->removeFromParent();
    extraNode = nullptr;
}

void Grid::drawPalletNode() {
    if (extraNode) return;
    extraNode = makePicture(kPalletFrame);
}

void Grid::setPalletVisible(bool visible) {
    if (!extraNode) return;
    extraNode->setVisible(visible);
    if (visible) {
        // Starts from transparent so that the 0.2 second fade-in does not flash at full strength;
        // hiding takes effect at once.
        extraNode->setOpacity(0);
        extraNode->runAction(eng::FadeIn::create(0.2f));
    }
}

void Grid::drawConveyorNode(int direction) {
    // Removal can free the sprite, so the pointer is cleared right after it; initCollect then
    // builds a new one if the square needs it.
    if (collectSprite) collectSprite->removeFromParent();
    collectSprite = nullptr;
    dropExtraNode();
    extraNode = BoardPictures::createLayout(kConveyorLayout);
    if (!extraNode) return;
    extraNode->setPosition(holderNode->getContentSize().width / 2, holderNode->getContentSize().height / 2);
    // One step of direction is a quarter turn: 0 leaves the arrow as laid out, 2 turns it 180
    // degrees and 3 turns it 270.
    extraNode->setRotation(direction * 90.f);
    extraNode->setName("conveyor");
    holderNode->addChild(extraNode);
}

void Grid::runConveyorAnim() {
    if (!extraNode) return;
    extraNode->stopAllActions();
    BoardPictures::playTimeline(extraNode, kConveyorLayout, false);
}

void Grid::drawMagnetNode() {
    // The animation appears only on a magnet with no lock left, so this has to be called after the
    // last layer is taken off the count.
    if (cellType != CELL_TYPE_MAGNET || lockTimes > 0) return;
    dropExtraNode();
    extraNode = AnimationFactory::getInstance()->createMagnetRepeatAnim();
    if (!extraNode) return;
    extraNode->setPosition(holderNode->getContentSize().width / 2, holderNode->getContentSize().height / 2);
    holderNode->addChild(extraNode, 10);
}

// --- milk box ---------------------------------------------------------------------------------------

MilkBoxGrid* MilkBoxGrid::create(int r, int c) {
    auto* g = new MilkBoxGrid();
    // The type is set before initGrid so that showsFace is false and no block face is drawn. The
    // side of 130 is twice that of an ordinary square.
    g->cellType = CELL_TYPE_MILK_BOX;
    g->row = r;
    g->col = c;
    if (!g->initGrid(130.f, 130.f)) {
        delete g;
        return nullptr;
    }
    // Must follow initGrid, since the items are placed by the content size and attached to the
    // holder.
    g->initChilds();
    g->autorelease();
    return g;
}

MilkBoxGrid::~MilkBoxGrid() = default;

void MilkBoxGrid::initChilds() {
    cellTimes = 4;
    const float fx[4] = {0.3f, 0.7f, 0.3f, 0.7f}, fy[4] = {0.725f, 0.725f, 0.26f, 0.26f};
    eng::Size size = getContentSize();
    bool oneRow = BoardServices::get()->getEventsId() == 6;
    for (int i = 0; i < 4; ++i) {
        Grid* item = Grid::create(0, CELL_TYPE_MILK_ITEM, LOCK_TYPE_NONE, 0);
        if (!item) continue;
        // Tags 1000 to 1003 are how setLightState finds the items again.
        item->setTag(1000 + i);
        if (oneRow) {
            float iconWidth = item->getCollectSprite() ? item->getCollectSprite()->getContentSize().width : 65.f;
            // Offsets of -1.5, -0.5, 0.5 and 1.5 steps centre the four items in a row; a step is
            // the icon width less 6.
            item->setPosition(size.width / 2 - (1.5f - i) * (iconWidth - 6.f), size.height / 2);
        } else {
            // Two by two: item 0 lies at 0.3 x 130 = 39 across and 0.725 x 130 = 94.25 up.
            item->setPosition(size.width * fx[i], size.height * fy[i]);
        }
        holderNode->addChild(item, 1);
        items.push_back(item);
    }
}

void MilkBoxGrid::setLightState(bool on) {
    Grid::setLightState(on);
    // Searches the holder and not the items list, so an item already handed out by lessChilds is
    // still lit while it stays attached.
    for (int tag = 1000; tag <= 1003; ++tag)
        if (auto* item = dynamic_cast<Grid*>(holderNode->getChildByTag(tag))) item->setLightState(on);
}

// Hands out items in creation order and lowers cellTimes with each. The item remains a child of
// the holder, so the caller decides when it leaves the scene; null means nothing is left.
Grid* MilkBoxGrid::lessChilds() {
    if (cellTimes <= 0 || items.empty()) return nullptr;
    Grid* item = items.front();
    items.pop_front();
    --cellTimes;
    return item;
}
