// Board geometry, fitting, full lines, the hit order of a clear pass, scores and the revive choice.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/board/BoardModel.h"
#include "game/board/BoardRules.h"

using namespace BoardRules;

namespace {

BoardModel fullBoard() {
    BoardModel b;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) b.setPlain(r, c);
    return b;
}

std::map<std::pair<int, int>, int> delaysOf(const BoardModel::PassResult& res) {
    std::map<std::pair<int, int>, int> d;
    for (const auto& h : res.hits) d[{h.row, h.col}] = h.delayIndex;
    return d;
}

} // namespace

TEST(BoardRules, Geometry) {
    EXPECT_EQ(squareCentre(0, 0), eng::Vec2(32, 32));
    EXPECT_EQ(squareCentre(8, 3), eng::Vec2(245, 600));
    struct {
        eng::Vec2 p;
        int row, col;
    } cases[] = {
        {{10, 10}, 0, 0}, {{-70, 10}, 0, 0}, {{10, -70.9f}, 0, 0}, // truncation toward zero
        {{70.9f, 71}, 1, 0}, {{638, 638}, 8, 8}, {{355, 142}, 2, 5},
    };
    for (const auto& c : cases) {
        Pos p = squareOfPoint(c.p);
        EXPECT_EQ(p.row, c.row) << c.p.x << "," << c.p.y;
        EXPECT_EQ(p.col, c.col) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(boxIndex(0, 0), 0);
    EXPECT_EQ(boxIndex(3, 0), 1); // boxes 0, 1, 2 are the left column from the bottom up
    EXPECT_EQ(boxIndex(0, 3), 3);
    EXPECT_EQ(boxIndex(8, 8), 8);
    auto dict = buildSudokuDict();
    for (int b = 0; b < 9; ++b) {
        EXPECT_EQ(boxIndex(dict[b][4].row, dict[b][4].col), b);
        EXPECT_EQ(dict[b][4].row % 3, 1); // element 4 is the centre
        EXPECT_EQ(dict[b][4].col % 3, 1);
        for (int i = 1; i < 9; ++i) EXPECT_TRUE(comparer_col(dict[b][i - 1], dict[b][i])); // column by column
    }
    EXPECT_TRUE(boxSquares(9).empty());
}

TEST(BoardRules, FittingAndSinglePosition) {
    BoardModel b = fullBoard();
    std::vector<Pos> single = PieceShapes::pieceSquares(0), domino = PieceShapes::pieceSquares(4);
    Pos pos;
    bool many = true;
    EXPECT_FALSE(canPlaceAnywhere(b, single));
    EXPECT_FALSE(singleAvailablePos(b, single, pos, many));
    EXPECT_FALSE(many);

    b.clear(6, 2);
    EXPECT_TRUE(canPlaceAnywhere(b, single));
    EXPECT_FALSE(canPlaceAnywhere(b, domino));
    EXPECT_TRUE(singleAvailablePos(b, single, pos, many));
    EXPECT_EQ(pos, Pos(6, 2));
    EXPECT_FALSE(many);

    b.clear(7, 2); // room for a domino, and two places for a single square
    EXPECT_TRUE(canPlaceAnywhere(b, domino));
    EXPECT_FALSE(singleAvailablePos(b, single, pos, many));
    EXPECT_TRUE(many);

    // A horizontal domino fits only turned.
    std::vector<Pos> flat = PieceShapes::pieceSquares(5);
    EXPECT_FALSE(canPlaceAnywhere(b, flat));
    EXPECT_TRUE(canPlaceAnywhere(b, flat, true));

    // Off the board, and a piece without squares, never fit.
    BoardModel empty;
    EXPECT_FALSE(fitsAt(empty, PieceShapes::pieceSquares(32), 0, 5)); // five in a row from column 5
    EXPECT_TRUE(fitsAt(empty, PieceShapes::pieceSquares(32), 0, 4));
    EXPECT_FALSE(canPlaceAnywhere(empty, {}));
    EXPECT_FALSE(isBoardEmptyFor(empty, {}));
}

TEST(BoardRules, GravityBlockKeepsItsLinesFromClearing) {
    BoardModel b;
    for (int c = 0; c < 9; ++c) b.setPlain(4, c);
    b.set(4, 3, BoardModel::Square{CELL_TYPE_GRAVITY, LOCK_TYPE_NONE, 0, 0});
    EXPECT_FALSE(rowFull(b, 4));
    EXPECT_TRUE(findLines(b, {}).rows.empty());
    // Counting blockers as filled (the fill tip's view) the row is complete.
    EXPECT_EQ(fullLinesOf(fillFlags(b, {}, true)).rows, std::vector<int>{4});
    EXPECT_TRUE(fullLinesOf(fillFlags(b, {}, false)).rows.empty());
}

TEST(BoardRules, RowAndColumnStaggerAndCrossing) {
    // Row 2 and column 6 full but for their crossing; a single square there clears both.
    BoardModel b;
    for (int i = 0; i < 9; ++i) {
        b.setPlain(2, i);
        b.setPlain(i, 6);
    }
    b.clear(2, 6);
    std::vector<Pos> placed;
    ASSERT_TRUE(b.place(0, 2, 6, &placed));
    auto res = b.clearPass(placed);
    EXPECT_EQ(res.lines, 2);
    EXPECT_EQ(res.clearDirection, 2);
    EXPECT_EQ(res.soundEffect, 1);
    EXPECT_EQ(b.occupiedCount(), 0);
    auto d = delaysOf(res);
    EXPECT_EQ(d.size(), 17u);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(d[std::make_pair(2, c)], c);
    for (int r = 0; r < 9; ++r)
        if (r != 2) {
            EXPECT_EQ(d[std::make_pair(r, 6)], r);
        }
    EXPECT_EQ(d[std::make_pair(2, 6)], 6); // max(row, column)
    // The row goes first, left to right; then the column from the top down.
    EXPECT_EQ(res.hits.front().row, 2);
    EXPECT_EQ(res.hits[9].row, 8);

    // With the column left of the row's index the column takes the crossing.
    BoardModel b2;
    for (int i = 0; i < 9; ++i) {
        b2.setPlain(6, i);
        b2.setPlain(i, 1);
    }
    auto res2 = b2.clearPass({});
    EXPECT_EQ(delaysOf(res2)[std::make_pair(6, 1)], 6);
    EXPECT_EQ(res2.hits.size(), 17u);
}

TEST(BoardRules, BoxesClearFromTheCentre) {
    BoardModel b;
    for (const Pos& p : boxSquares(4)) b.setPlain(p.row, p.col);
    auto res = b.clearPass({});
    EXPECT_EQ(res.lines, 1);
    EXPECT_EQ(res.clearDirection, 0);
    EXPECT_EQ(res.soundEffect, 0); // only boxes: the lowest clear sound
    ASSERT_EQ(res.hits.size(), 9u);
    EXPECT_EQ(res.hits[0].row, 4);
    EXPECT_EQ(res.hits[0].col, 4);
    EXPECT_EQ(res.hits[1].row, 3);
    EXPECT_EQ(res.hits[1].col, 4);
    EXPECT_EQ(res.hits[8].row, 3);
    EXPECT_EQ(res.hits[8].col, 5);
    for (const auto& h : res.hits) EXPECT_EQ(h.delayIndex, 0);

    // With a column clearing too, the box blasts top row first.
    BoardModel c;
    for (const Pos& p : boxSquares(0)) c.setPlain(p.row, p.col);
    for (int r = 0; r < 9; ++r) c.setPlain(r, 7);
    auto res2 = c.clearPass({});
    EXPECT_EQ(res2.lines, 2);
    for (const auto& h : res2.hits)
        if (h.col < 3) {
            EXPECT_EQ(h.delayIndex, 8 - h.row);
        }
}

TEST(BoardRules, LockedCrossingSquareIsHitByBothLinesOnlyWhenTheRowLetsItGo) {
    auto build = [](int row, int col) {
        BoardModel b;
        for (int i = 0; i < 9; ++i) {
            b.setPlain(row, i);
            b.setPlain(i, col);
        }
        b.set(row, col, BoardModel::Square{CELL_TYPE_NORMAL, LOCK_TYPE_ICE, 2, 0});
        return b;
    };
    BoardModel a = build(3, 5); // column index >= row index: hit by the row and by the column
    auto ra = a.clearPass({});
    EXPECT_EQ(a.at(3, 5).lockTimes, 0);
    EXPECT_TRUE(a.occupied(3, 5)); // a locked square stays
    EXPECT_EQ(ra.lockTypesHit, std::set<int>{LOCK_TYPE_ICE});

    BoardModel b = build(5, 3); // column index below row index: the column takes it once
    b.clearPass({});
    EXPECT_EQ(b.at(5, 3).lockTimes, 1);
}

TEST(BoardRules, MoveScores) {
    struct {
        int lines, combo, points, after;
    } cases[] = {
        {0, 0, 0, 0},   {0, 5, 0, 0},     // nothing cleared ends the run
        {1, 0, 90, 1},  {2, 1, 360, 2},   // 45 L (L + 1) + 90 per earlier clearing move
        {3, 3, 810, 4}, {4, 0, 900, 1}, {5, 6, 1890, 7},
    };
    for (const auto& c : cases) {
        MoveScore s = scoreMove(c.lines, c.combo);
        EXPECT_EQ(s.points, c.points) << c.lines << "/" << c.combo;
        EXPECT_EQ(s.combo, c.after) << c.lines << "/" << c.combo;
    }
    // The run of the rules: a 4-square piece clearing one line, then two, then nothing.
    EXPECT_EQ(40 + scoreMove(1, 0).points, 130);
    EXPECT_EQ(40 + scoreMove(2, 1).points, 400);
    for (int a = 2; a <= 6; ++a)
        for (int bb = 2; bb <= 6; ++bb) {
            auto [x, y] = blastTypes(a, bb);
            EXPECT_NE(x, y);
            EXPECT_TRUE(x >= 2 && x <= 6 && y >= 2 && y <= 6);
        }
}

TEST(BoardRules, ReviveEmptiesAtMostFortyAndMakesRoomForTheTray) {
    auto occupiedOf = [](int n) {
        std::vector<Pos> v;
        for (int i = 0; i < n; ++i) v.emplace_back(i / 9, i % 9);
        return v;
    };
    int seq = 0;
    auto counter = [&seq]() { return seq++ * 7; };
    EXPECT_EQ(chooseReviveSquares(occupiedOf(30), {}, counter).size(), 30u);
    auto chosen = chooseReviveSquares(occupiedOf(70), {}, counter);
    EXPECT_EQ(chosen.size(), 40u);
    std::set<std::pair<int, int>> seen;
    for (const Pos& p : chosen) EXPECT_TRUE(seen.insert({p.row, p.col}).second) << "square taken twice";
    EXPECT_TRUE(chooseReviveSquares({}, {PieceShapes::pieceSquares(84)}, counter).empty());

    // A 3 by 3 piece: draws (8, 8) land off the board and are redrawn; (2, 3) is used.
    std::vector<int> draws = {8, 8, 2, 3};
    size_t at = 0;
    auto scripted = [&]() { return at < draws.size() ? draws[at++] : 0; };
    std::vector<Pos> full;
    for (int i = 0; i < 81; ++i) full.emplace_back(i / 9, i % 9);
    auto room = chooseReviveSquares(full, {PieceShapes::pieceSquares(84), {}}, scripted);
    ASSERT_EQ(room.size(), 40u);
    std::set<std::pair<int, int>> first;
    for (int i = 0; i < 9; ++i) first.insert({room[i].row, room[i].col});
    std::set<std::pair<int, int>> block;
    for (int r = 2; r < 5; ++r)
        for (int c = 3; c < 6; ++c) block.insert({r, c});
    EXPECT_EQ(first, block);

    // A draw that never lands on the board gives up on the piece instead of spinning.
    auto stuck = []() { return 8; };
    EXPECT_EQ(chooseReviveSquares(full, {PieceShapes::pieceSquares(84)}, stuck).size(), 40u);
}
