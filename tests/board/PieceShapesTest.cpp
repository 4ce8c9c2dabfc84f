// Shapes, quarter turns, piece type ids, extents and the rule for when a turn counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/board/PieceShapes.h"

using namespace PieceShapes;

namespace {

// A look: the squares moved so that the lowest row and column are 0, sorted.
std::vector<std::pair<int, int>> lookOf(std::vector<Pos> squares) {
    int minR = 100, minC = 100;
    for (const Pos& p : squares) {
        minR = std::min(minR, p.row);
        minC = std::min(minC, p.col);
    }
    std::vector<std::pair<int, int>> look;
    for (const Pos& p : squares) look.emplace_back(p.row - minR, p.col - minC);
    std::sort(look.begin(), look.end());
    return look;
}

std::vector<std::pair<int, int>> rc(const std::vector<Pos>& squares) {
    std::vector<std::pair<int, int>> out;
    for (const Pos& p : squares) out.emplace_back(p.row, p.col);
    return out;
}

} // namespace

TEST(PieceShapes, TypeIdGivesShapeAndTurn) {
    // Id 13 is shape 3 (corner of three) in one quarter turn: (r, c) -> (-c, r), square order kept.
    EXPECT_EQ(shapeOf(13), 3);
    EXPECT_EQ(turnOf(13), 1);
    std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {-1, 0}};
    EXPECT_EQ(rc(pieceSquares(13)), expected);
    EXPECT_TRUE(pieceSquares(-1).empty());
    EXPECT_TRUE(pieceSquares(88).empty());
    EXPECT_TRUE(shapeSquares(22).empty());
}

TEST(PieceShapes, FourTurnsComeBackAndSquareCountsMatchShapes) {
    const int sizes[kShapeCount] = {1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 4, 4, 6, 4, 4, 4, 5, 5, 5, 4, 5, 9};
    for (int id = 0; id < kPieceTypeCount; ++id) {
        std::vector<Pos> squares = pieceSquares(id);
        ASSERT_EQ(static_cast<int>(squares.size()), sizes[shapeOf(id)]) << id;
        std::vector<Pos> turned = squares;
        turnSquares(turned, 4);
        EXPECT_EQ(rc(turned), rc(squares)) << id;
        // The next id of the shape is one more clockwise quarter turn.
        std::vector<Pos> once = squares;
        turnSquares(once, 1);
        EXPECT_EQ(rc(once), rc(pieceSquares(turnedType(id)))) << id;
        EXPECT_EQ(shapeOf(turnedType(id)), shapeOf(id));
    }
}

TEST(PieceShapes, KindTableHoldsEveryDistinctLookOnce) {
    std::set<std::vector<std::pair<int, int>>> allLooks, tableLooks;
    for (int id = 0; id < kPieceTypeCount; ++id) allLooks.insert(lookOf(pieceSquares(id)));
    for (int kind = 0; kind < kTrayKindCount; ++kind) {
        auto look = lookOf(pieceSquares(pieceTypeOfKind(kind)));
        EXPECT_TRUE(tableLooks.insert(look).second) << "kind " << kind << " repeats a look";
    }
    EXPECT_EQ(tableLooks, allLooks);
    EXPECT_EQ(pieceTypeOfKind(-1), -1);
    EXPECT_EQ(pieceTypeOfKind(52), -1);
}

TEST(PieceShapes, ExtentsCentreTheBoundingBox) {
    // Shape 9 at turn 0 spans rows -2 to 0 and columns 0 to 2.
    Extents e = extentsOf(pieceSquares(36));
    EXPECT_EQ(e.colGridsNum, 3);
    EXPECT_EQ(e.rowGridsNum, 3);
    EXPECT_EQ(e.headPosition, eng::Vec2(-71.f, 71.f));
    EXPECT_FLOAT_EQ(e.cellHeight, 213.f);
    // Shape 2 has no square on its head; the head still counts for the extents.
    Extents d = extentsOf(pieceSquares(8));
    EXPECT_EQ(d.colGridsNum, 2);
    EXPECT_EQ(d.rowGridsNum, 2);
    for (int id = 0; id < kPieceTypeCount; ++id) {
        Extents x = extentsOf(pieceSquares(id));
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Pos& p : pieceSquares(id)) {
            float sx = x.headPosition.x + p.col * kPitch, sy = x.headPosition.y + p.row * kPitch;
            minX = std::min(minX, sx), maxX = std::max(maxX, sx), minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
        float headX = x.headPosition.x, headY = x.headPosition.y;
        minX = std::min(minX, headX), maxX = std::max(maxX, headX), minY = std::min(minY, headY), maxY = std::max(maxY, headY);
        EXPECT_FLOAT_EQ(minX + maxX, 0.f) << id;
        EXPECT_FLOAT_EQ(minY + maxY, 0.f) << id;
    }
}

namespace {
// Turns a piece `turns` times from its counted orientation and says whether it ends up counting as turned.
bool countsAfter(int id, int turns) {
    int type = id, pre = id, old = id, cur = id;
    for (int i = 0; i < turns; ++i) {
        type = turnedType(type);
        cur = countedTypeAfterTurn(type, old, pre, cur);
    }
    return cur != pre;
}
} // namespace

TEST(PieceShapes, WhenATurnCounts) {
    struct Case {
        int id, turns;
        bool counts;
    } cases[] = {
        {52, 1, true},  {52, 2, false}, {52, 4, false}, // T: a half turn looks the same enough
        {40, 2, true},                                  // L of four: a half turn still counts
        {64, 1, true},                                  // the plus counts though it looks the same
        {24, 1, false}, {24, 3, false},                 // 2 by 2 never
        {0, 1, false},  {84, 2, false},                 // single square, 3 by 3 never
        {12, 2, true},  {36, 2, true},  {68, 2, true}, {72, 2, true}, {44, 2, true},
        {28, 2, false}, {56, 2, false},                 // line of four, S: half turn is the same look
        {53, 2, false},                                 // measured against the counted orientation
    };
    for (const Case& c : cases) EXPECT_EQ(countsAfter(c.id, c.turns), c.counts) << c.id << " x" << c.turns;
}
