// Each tutorial step's piece, dropped on its target, fills the hint squares and clears the whole board.
#include <gtest/gtest.h>

#include <set>

#include "game/board/BoardModel.h"
#include "game/board/TutorialData.h"

// Each step is rebuilt on a fresh BoardModel: the prepared squares, then the piece on its hand
// target, then a clear pass over the squares that place reported. The tables for boards, pieces,
// targets and hints therefore have to change together, since one moved square breaks the match or
// leaves something on the board.
TEST(TutorialData, EveryStepClearsItsBoardThroughTheHintSquares) {
    const int expectedLines[Tutorial::kStepCount] = {1, 1, 1, 3};
    for (int s = 0; s < Tutorial::kStepCount; ++s) {
        BoardModel b;
        for (int i = 0; i < 81; ++i)
            if (Tutorial::TutorialBoards[s][i] > 0) b.setPlain(i / 9, i % 9);
        // Targets and hints hold the column first, while place takes the row first.
        auto [col, row] = Tutorial::TutorialHandTargets[s];
        std::vector<Pos> placed;
        ASSERT_TRUE(b.place(Tutorial::TutorialPieceKinds[s], static_cast<int>(row), static_cast<int>(col), &placed))
            << "step " << s;
        std::set<std::pair<int, int>> filled, hints;
        for (const Pos& p : placed) filled.insert({p.col, p.row});
        for (const auto& [c, r] : Tutorial::TutorialGuideCells[s]) hints.insert({static_cast<int>(c), static_cast<int>(r)});
        EXPECT_EQ(filled, hints) << "step " << s;
        auto res = b.clearPass(placed);
        EXPECT_EQ(res.lines, expectedLines[s]) << "step " << s;
        EXPECT_EQ(b.occupiedCount(), 0) << "step " << s;
    }
}
