// Run counters: persisted in the classic game, in memory elsewhere.
#include "game/board/RunCounters.h"

#include "framework/helper/GameData.h"

namespace RunCounters {

namespace {
int comboCount = 0;
int reviveBeforeScore = 0;
int reviveLaterAddScore = 0;
} // namespace

bool isClassic() { return GameData::getInstance()->getGameMode() == 0; }

namespace {
// A counter lives in the saved game data in the classic game and in `local` elsewhere.
int routedGet(int (GameData::*get)() const, int local) {
    return isClassic() ? (GameData::getInstance()->*get)() : local;
}
void routedSet(void (GameData::*set)(int), int& local, int value) {
    if (isClassic())
        (GameData::getInstance()->*set)(value);
    else
        local = value;
}
} // namespace

int getComboCount() { return routedGet(&GameData::getComboCount, comboCount); }
void setComboCount(int combo) { routedSet(&GameData::setComboCount, comboCount, combo); }

int getReviveBeforeScore() { return routedGet(&GameData::getReviveBeforeScore, reviveBeforeScore); }
void setReviveBeforeScore(int score) { routedSet(&GameData::setReviveBeforeScore, reviveBeforeScore, score); }

int getReviveLaterAddScore() { return routedGet(&GameData::getReviveLaterAddScore, reviveLaterAddScore); }
void setReviveLaterAddScore(int score) {
    routedSet(&GameData::setReviveLaterAddScore, reviveLaterAddScore, score);
}

void beginOtherModeRun() {
    comboCount = 0;
    reviveBeforeScore = 0;
    reviveLaterAddScore = 0;
}

} // namespace RunCounters
