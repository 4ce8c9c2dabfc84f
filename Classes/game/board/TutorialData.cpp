// The tutorial's tables, built once from the occupied squares of each step.
#include "game/board/TutorialData.h"

namespace Tutorial {

namespace {

using Board = std::array<int, 81>;

// Pairs are row first: row 4, column 3 sets entry 39.
Board makeBoard(const std::vector<std::pair<int, int>>& rowCols) {
    Board b{};
    for (const auto& [r, c] : rowCols) b[r * 9 + c] = 1;
    return b;
}

std::array<Board, kStepCount> buildBoards() {
    std::vector<std::pair<int, int>> s0, s1, s2, s3;
    for (int r = 0; r < 9; ++r)
        if (r != 4) s0.emplace_back(r, 4); // column 4 but for (4, 4)
    for (int c = 0; c < 9; ++c)
        if (c != 4) s1.emplace_back(4, c); // row 4 but for (4, 4)
    // A two by two block that the step's five squares complete to three by three, rows and columns
    // 3 to 5.
    s2 = {{3, 3}, {3, 4}, {4, 3}, {4, 4}};
    // Column 2 lacks rows 4 and 5, and row 5 lacks columns 2 to 4. The step's four squares fill
    // both lines at once, sharing row 5, column 2.
    for (int r : {0, 1, 2, 3, 6, 7, 8}) s3.emplace_back(r, 2);
    for (int c : {0, 1, 5, 6, 7, 8}) s3.emplace_back(5, c);
    for (int c : {3, 4, 5}) {
        s3.emplace_back(4, c);
        s3.emplace_back(3, c);
    }
    return {makeBoard(s0), makeBoard(s1), makeBoard(s2), makeBoard(s3)};
}

} // namespace

const std::array<Board, kStepCount> TutorialBoards = buildBoards();

const std::array<std::vector<std::pair<float, float>>, kStepCount> TutorialGuideCells = {{
    {{4, 4}},
    {{4, 4}},
    {{3, 5}, {4, 5}, {5, 5}, {5, 4}, {5, 3}},
    {{2, 4}, {2, 5}, {3, 5}, {4, 5}},
}};

// Column first, unlike the row-first pairs in buildBoards.
const std::array<std::pair<float, float>, kStepCount> TutorialHandTargets = {{{4, 4}, {4, 4}, {3, 5}, {2, 4}}};

const std::array<int, kStepCount> TutorialPieceKinds = {0, 0, 36, 44};

} // namespace Tutorial
