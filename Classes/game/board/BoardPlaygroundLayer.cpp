// The developer's first screen: stands in for the loading screen until that screen registers itself.
#include "game/board/BoardPlaygroundLayer.h"

#include <algorithm>
#include <string>

#include "SceneManager.h"
#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/visual/Label.h"
#include "engine/visual/LayerColor.h"
#include "engine/visual/Sprite.h"
#include "framework/helper/GameData.h"
#include "game/board/BoardAssembly.h"
#include "game/board/BoardRules.h"
#include "game/board/CellTypeMgr.h"
#include "game/board/GameBoard.h"
#include "game/board/TouchBoard.h"
#include "game/screen/GameLayerData.h"
#include "game/screen/NotifyInfo.h"

namespace {

const char* const kBackdrop = "textures/bg/bg_scene2.jpg";
const char* const kBoardBackdrop = "textures/bg/bg_wood_groove.png";
const char* const kPieceTable = "db/types.json";
constexpr float kScoreFromTop = 130.f;

// The registration happens while statics are initialised, before any screen is asked for. The
// constant exists only to run that call, hence maybe_unused.
[[maybe_unused]] const bool registered = SceneManager::registerFallbackScreen(
    SCENE_LOADING, [] { return static_cast<BasicLayer*>(BoardPlaygroundLayer::create()); });

} // namespace

BoardPlaygroundLayer* BoardPlaygroundLayer::create() { return eng::createAndInit<BoardPlaygroundLayer>(); }

// The observers hold lambdas that capture this, so they must be gone before the object is.
BoardPlaygroundLayer::~BoardPlaygroundLayer() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // The board and the tray go with this screen: the registry must not keep pointing at them.
    auto* registry = GameLayerData::getIntance();
    // Cleared only while this screen is still the registered one. A following screen may have
    // filled the registry already, and its entries must survive.
    if (registry->getGameLayer() == this) registry->clearRegistry();
}

bool BoardPlaygroundLayer::init() {
    if (!BasicLayer::init()) return false;
    setName("BoardPlaygroundLayer");
    setTouchEnabled(true);
    setSwallowTouches(true);
    const eng::Size size = getContentSize();

    if (eng::FileUtils::getInstance()->isFileExist(kBackdrop)) {
        if (eng::Sprite* bg = eng::Sprite::create(kBackdrop)) {
            const eng::Size picture = bg->getContentSize();
            // The larger ratio makes the picture cover the screen, cropping what sticks out. A 720
            // by 1280 picture on a 720 by 1560 screen takes max(1, 1.21875), so its sides are cut.
            // The size check avoids dividing by zero.
            if (picture.width > 0 && picture.height > 0)
                bg->setScale(std::max(size.width / picture.width, size.height / picture.height));
            bg->setPosition(size.width / 2.f, size.height / 2.f);
            bg->setName("bg");
            addChild(bg, -2);
        }
    } else {
        auto* bg = eng::LayerColor::create(eng::Color4B(38, 44, 66, 255), size.width, size.height);
        bg->setName("bg");
        addChild(bg, -2);
    }

    // The wooden groove the board sits in.
    if (eng::FileUtils::getInstance()->isFileExist(kBoardBackdrop)) {
        if (eng::Sprite* groove = eng::Sprite::create(kBoardBackdrop)) {
            groove->setName("board_bg");
            groove->setPosition(size.width / 2.f, BoardAssembly::boardCentre(size).y);
            const eng::Size picture = groove->getContentSize();
            // Scaled by width to the board's side plus 24, a rim of 12 at either side. The height
            // follows by the same factor.
            if (picture.width > 0) groove->setScale((BoardRules::kBoardSide + 24.f) / picture.width);
            // Order -1 lies above the backdrop at -2 and below the board and tray, which are added
            // without an order of their own.
            addChild(groove, -1);
        }
    }

    // The table the loading screen loads at start; loaded here only when nobody has yet.
    CellTypeMgr* table = CellTypeMgr::getInstance();
    if (!table->isLoaded()) table->init(kPieceTable);
    BoardAssembly::loadAtlases();

    scoreLabel = eng::Label::createWithSystemFont("0", "", 64.f);
    scoreLabel->setName("score");
    scoreLabel->setPosition(size.width / 2.f, size.height - kScoreFromTop);
    addChild(scoreLabel, 5);

    overLabel = eng::Label::createWithSystemFont("Game over \u2014 tap to play again", "", 40.f);
    overLabel->setName("game_over");
    overLabel->enableOutline(eng::Color4B(0, 0, 0, 200), 2);
    overLabel->setPosition(size.width / 2.f, size.height - kScoreFromTop - 80.f);
    overLabel->setVisible(false);
    addChild(overLabel, 5);

    // Must come after both labels exist, since newGame uses overLabel without a null check.
    newGame();
    return true;
}

// Old observers are dropped first, so a repeated call does not add each score twice.
void BoardPlaygroundLayer::initListener() {
    auto* center = eng::NotificationCenter::getInstance();
    center->removeAllObservers(this);
    center->addObserver(this, "score", [this](eng::Ref* o) { onScore(o); });
    center->addObserver(this, "over", [this](eng::Ref* o) { onOver(o); });
}

// Serves both the first game, called from init, and each restart. In init the layer is not running
// yet, so the new board and tray set themselves up only when it enters the scene.
void BoardPlaygroundLayer::newGame() {
    if (board) board->removeFromParent();
    if (tray) tray->removeFromParent();
    GameLayerData::getIntance()->clearRegistry();
    GameData* gd = GameData::getInstance();
    // Mode and score are reset before assemble, because on a restart the layer is running and the
    // board sets itself up inside that call.
    gd->setGameMode(0);
    gd->setCurScoreNum(0);
    gameOver = false;
    overLabel->setVisible(false);
    board = GameBoard::create();
    tray = TouchBoard::create();
    // When either is null both pointers are dropped, and the registry stays empty as cleared
    // above.
    if (!board || !tray) {
        eng::log("BoardPlaygroundLayer: the board could not be built");
        board = nullptr;
        tray = nullptr;
        return;
    }
    // This layer is both the parent node and the hooks the board and tray call back.
    BoardAssembly::assemble(this, this, board, tray, getContentSize());
    refreshScore();
}

// A touch is claimed only after game over. During play it returns false, so this layer, though it
// swallows claimed touches, leaves them to the tray.
bool BoardPlaygroundLayer::onTouchBegan(eng::Touch*, eng::Event*) { return gameOver && isVisible(); }

void BoardPlaygroundLayer::onTouchEnded(eng::Touch*, eng::Event*) {
    // Two fingers may both have begun while the game was over. The first release clears the flag,
    // and the second stops here.
    if (!gameOver) return;
    gameOver = false; // one new game per tap
    // Not from inside the touch dispatch: the tray about to go has a listener of its own there.
    scheduleOnce([this](float) { newGame(); }, 0.f, "playground_new_game");
}

// The notification carries the points gained, not the total: 120 on the counter and a value of 18
// give 138. Other payloads are ignored.
void BoardPlaygroundLayer::onScore(eng::Ref* object) {
    auto* info = dynamic_cast<NotifyInfo*>(object);
    if (!info) return;
    GameData* gd = GameData::getInstance();
    gd->setCurScoreNum(gd->getCurScoreNum() + info->value);
    refreshScore();
}

// Only marks the end. The finished board stays in view until a tap leads to newGame.
void BoardPlaygroundLayer::onOver(eng::Ref*) {
    gameOver = true;
    overLabel->setVisible(true);
}

// The text is read from GameData each time, so the label has no count of its own to fall out of
// step.
void BoardPlaygroundLayer::refreshScore() {
    if (scoreLabel) scoreLabel->setString(std::to_string(GameData::getInstance()->getCurScoreNum()));
}
