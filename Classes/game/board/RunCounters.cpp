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

int getComboCount() { return isClassic() ? GameData::getInstance()->getComboCount() : comboCount; }
void setComboCount(int combo) {
    if (isClassic())
        GameData::getInstance()->setComboCount(combo);
    else
        comboCount = combo;
}

int getReviveBeforeScore() { return isClassic() ? GameData::getInstance()->getReviveBeforeScore() : reviveBeforeScore; }
void setReviveBeforeScore(int score) {
    if (isClassic())
        GameData::getInstance()->setReviveBeforeScore(score);
    else
        reviveBeforeScore = score;
}

int getReviveLaterAddScore() {
    return isClassic() ? GameData::getInstance()->getReviveLaterAddScore() : reviveLaterAddScore;
}
void setReviveLaterAddScore(int score) {
    if (isClassic())
        GameData::getInstance()->setReviveLaterAddScore(score);
    else
        reviveLaterAddScore = score;
}

void beginOtherModeRun() {
    comboCount = 0;
    reviveBeforeScore = 0;
    reviveLaterAddScore = 0;
}

} // namespace RunCounters
