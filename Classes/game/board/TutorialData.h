// The four prepared boards of the tutorial, their hint squares, target squares and pieces.
#pragma once

#include <array>
#include <utility>
#include <vector>

namespace Tutorial {

constexpr int kStepCount = 4;

/// Per step, 81 values (row x 9 + column, row 0 at the bottom); above 0 puts a plain square there.
extern const std::array<std::array<int, 81>, kStepCount> TutorialBoards;
/// Per step, the blinking hint squares as (column, row): the squares the step's piece fills.
extern const std::array<std::vector<std::pair<float, float>>, kStepCount> TutorialGuideCells;
/// Per step, the square (column, row) on which the piece's head square must be dropped.
extern const std::array<std::pair<float, float>, kStepCount> TutorialHandTargets;
/// Per step, the piece type id the tray offers.
extern const std::array<int, kStepCount> TutorialPieceKinds;

inline bool isValidStep(int step) { return step >= 0 && step < kStepCount; }

} // namespace Tutorial
