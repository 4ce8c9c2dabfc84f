// The game screen's registry.
#include "game/screen/GameLayerData.h"

#include "engine/platform/Clock.h"
#include "framework/helper/GameData.h"

namespace {
// Creates one shared registry on first use, seeding its tutorial flag from GameData, and writes
// later flag changes back there. Board, tray and layers are plain pointers that clearRegistry only
// nulls, so saveGameInfo must run before it to have an effect.
GameLayerData* instance = nullptr;
} // namespace

GameLayerData* GameLayerData::getIntance() {
    if (!instance) instance = new GameLayerData();
    return instance;
}

void GameLayerData::resetForTests() {
    if (instance) instance->release();
    instance = nullptr;
}

GameLayerData::GameLayerData() {
    isFinishGuide = GameData::getInstance()->getIsToturialGuided();
    historyTime = static_cast<int>(eng::Clock::nowSeconds());
}

void GameLayerData::setIsFinishGuide(bool finished) {
    isFinishGuide = finished;
    GameData::getInstance()->setIsToturialGuided(finished);
}

void GameLayerData::clearRegistry() {
    gameBoard = nullptr;
    touchBoard = nullptr;
    gameLayer = nullptr;
    gameTopLayer = nullptr;
}

bool GameLayerData::hasGameSaveStatus() const {
    // Game over wins over a leftover score or filled squares; a zero score still counts once one
    // square is above 0.
    if (isGameOver) return false;
    if (savedGameScore > 0) return true;
    for (int v : savedBoard)
        if (v > 0) return true;
    return false;
}

void GameLayerData::saveGameInfo() {
    if (!isInitLayersFinish()) return;
    if (saveGameWriter) saveGameWriter();
}
