// The board's layout on a screen: board centred above, tray below it with the holder at its right.
#include "game/board/BoardAssembly.h"

#include "engine/scene/Node.h"
#include "engine/visual/SpriteFrameCache.h"
#include "game/board/BoardRules.h"
#include "game/board/GameBoard.h"
#include "game/board/TouchBoard.h"
#include "game/screen/GameLayerData.h"

namespace BoardAssembly {

namespace {
// Board and tray heights are design points scaled by screen height / 1280. A 1560 high screen
// gives 1.21875, so the board's centre stands at 926.25 and the tray at 243.75. The tray's height
// and the holder's side and inset stay unscaled.
constexpr float kBoardCentreY = 760.f;
constexpr float kTrayCentreY = 200.f;
constexpr float kTrayHeight = 260.f;
constexpr float kHolderSide = 160.f;
constexpr float kHolderFromRight = 80.f;
} // namespace

eng::Vec2 boardCentre(eng::Size screen) {
    // A height of zero or less falls back to scale 1, which leaves the design position unchanged.
    const float scaleY = screen.height > 0.f ? screen.height / kDesignHeight : 1.f;
    return eng::Vec2(screen.width / 2.f, kBoardCentreY * scaleY);
}

void loadAtlases() {
    for (const char* plist : {"textures/block/block.plist", "textures/common.plist", "textures/block/block_normal.plist"})
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

void assemble(eng::Node* layer, GameLayerHooks* hooks, GameBoard* board, TouchBoard* tray, eng::Size screen) {
    // Checked before the registry is touched, so a failed call leaves the earlier entries in
    // place. hooks is passed on unchecked.
    if (!layer || !board || !tray) return;
    const float scaleY = screen.height > 0.f ? screen.height / kDesignHeight : 1.f;
    auto* registry = GameLayerData::getIntance();
    registry->setGameBoard(board);
    registry->setTouchBoard(tray);
    registry->setGameLayer(hooks);

    board->setContentSize(eng::Size(BoardRules::kBoardSide, BoardRules::kBoardSide));
    board->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    board->setPosition(boardCentre(screen));
    tray->setContentSize(eng::Size(screen.width, kTrayHeight));
    tray->setPosition(screen.width / 2.f, kTrayCentreY * scaleY);
    // Measured from the tray's own size, not the screen's height: a 720 wide screen gives (640,
    // 130).
    tray->createTransferStation(eng::Vec2(screen.width - kHolderFromRight, kTrayHeight / 2.f),
                                eng::Size(kHolderSide, kHolderSide));
    // Added last, because entering a running layer starts their set-up, which needs size, position
    // and holder in place.
    layer->addChild(board);
    layer->addChild(tray);
}

} // namespace BoardAssembly
