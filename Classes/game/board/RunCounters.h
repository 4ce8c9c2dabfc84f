// The run counters the board and the tray keep between moves: combo and the two revive scores. In the
// classic game they are the player's persisted ones, which a saved game resumes; the other modes keep
// values of their own in memory, so a challenge or events game never overwrites what a classic game
// will resume.
#pragma once

namespace RunCounters {

bool isClassic();
int getComboCount();
void setComboCount(int combo);
int getReviveBeforeScore();
void setReviveBeforeScore(int score);
int getReviveLaterAddScore();
void setReviveLaterAddScore(int score);
/// Starts the in-memory counters of a game outside the classic mode from zero.
void beginOtherModeRun();

} // namespace RunCounters
