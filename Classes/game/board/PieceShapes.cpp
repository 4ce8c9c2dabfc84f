// The shape table and the turning rules of pieces.
#include "game/board/PieceShapes.h"

#include <algorithm>
#include <cstdlib>

namespace PieceShapes {

const std::array<int, kTrayKindCount> TrayKindTable = {
    0,  4,  5,  8,  9,  12, 13, 14, 15, 16, 17, 20, 21, 24, 28, 29, 32, 36,
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 52, 53, 54, 55, 56,
    57, 60, 61, 64, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 80, 84,
};

namespace {

struct RC {
    int r, c;
};

// Squares of each shape at turn 0, (row, col), in the order the squares are built.
const std::vector<std::vector<RC>> kShapes = {
    {{0, 0}},                                                                         // 0 single
    {{0, 0}, {1, 0}},                                                                 // 1 two in a column
    {{1, 0}, {0, 1}},                                                                 // 2 diagonal pair
    {{0, 0}, {1, 0}, {0, 1}},                                                         // 3 corner of three
    {{0, 0}, {1, 0}, {2, 0}},                                                         // 4 three in a column
    {{0, 0}, {1, 1}, {2, 2}},                                                         // 5 diagonal of three
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}},                                                 // 6 2 by 2
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}},                                                 // 7 four in a column
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}},                                         // 8 five in a row
    {{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {-2, 2}},                                       // 9 large corner
    {{0, 0}, {1, 0}, {0, 1}, {0, 2}},                                                 // 10 L of four
    {{0, 0}, {1, 0}, {1, 1}, {1, 2}},                                                 // 11 mirrored L
    {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},                                 // 12 3 by 2
    {{0, 0}, {0, 1}, {1, 1}, {0, 2}},                                                 // 13 T
    {{2, 0}, {1, 0}, {1, 1}, {0, 1}},                                                 // 14 S
    {{0, 0}, {1, 0}, {1, 1}, {2, 1}},                                                 // 15 Z
    {{1, 0}, {2, 1}, {1, 1}, {0, 1}, {1, 2}},                                         // 16 plus
    {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}},                                         // 17 long T
    {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}},                                         // 18 U
    {{0, 0}, {1, 1}, {2, 2}, {3, 3}},                                                 // 19 diagonal of four
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},                                         // 20 five in a column
    {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},         // 21 3 by 3
};

// Shapes 3, 9, 10, 11, 17 and 18: a half turn changes how they sit, so it still counts.
bool halfTurnCounts(int id) {
    return (id >= 12 && id <= 15) || (id >= 36 && id <= 47) || (id >= 68 && id <= 75);
}

// Single square, 2 by 2 and 3 by 3: no turn ever counts.
bool neverCounts(int id) { return id < 4 || (id >= 24 && id <= 27) || (id >= 84 && id <= 87); }

} // namespace

int pieceTypeOfKind(int kind) { return isValidKind(kind) ? TrayKindTable[kind] : -1; }

std::vector<Pos> shapeSquares(int shape) {
    std::vector<Pos> out;
    if (shape < 0 || shape >= kShapeCount) return out;
    out.reserve(kShapes[shape].size());
    for (const RC& rc : kShapes[shape]) out.emplace_back(rc.r, rc.c);
    return out;
}

void turnSquares(std::vector<Pos>& squares, int times) {
    times = ((times % 4) + 4) % 4;
    for (int t = 0; t < times; ++t)
        for (Pos& p : squares) p = turnOnce(p);
}

std::vector<Pos> pieceSquares(int id) {
    if (!isValidPieceType(id)) return {};
    std::vector<Pos> squares = shapeSquares(shapeOf(id));
    turnSquares(squares, turnOf(id));
    return squares;
}

Extents extentsOf(const std::vector<Pos>& squares) {
    int minR = 0, maxR = 0, minC = 0, maxC = 0;
    for (const Pos& p : squares) {
        minR = std::min(minR, p.row);
        maxR = std::max(maxR, p.row);
        minC = std::min(minC, p.col);
        maxC = std::max(maxC, p.col);
    }
    Extents e;
    e.colGridsNum = maxR - minR + 1;
    e.rowGridsNum = maxC - minC + 1;
    e.headPosition = eng::Vec2(-(minC + maxC) * (kPitch / 2.f), -(minR + maxR) * (kPitch / 2.f));
    e.cellHeight = kPitch * e.colGridsNum;
    return e;
}

int countedTypeAfterTurn(int newType, int oldType, int preType, int curType) {
    int counted;
    if (std::abs(newType - oldType) == 2)
        counted = halfTurnCounts(newType) ? curType : preType;
    else
        counted = newType;
    if (neverCounts(preType)) counted = preType;
    return counted;
}

} // namespace PieceShapes
