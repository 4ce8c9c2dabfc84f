// The rules of the 9 by 9 board, free of any node: geometry, fitting, full lines, the order in which
// a clear pass hits squares, the score of a move and the squares a revive empties.
//
// The functions that read a board take any type B with
//   bool occupied(int row, int col) const;  // a square stands there
//   bool fills(int row, int col) const;     // it stands there and completes a line (not a gravity block)
// so that the node board and the plain model share one implementation.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "game/board/PieceShapes.h"
#include "game/board/Pos.h"

namespace BoardRules {

constexpr int kSize = 9;
constexpr int kSquares = kSize * kSize;
constexpr float kPitch = 71.f;
constexpr float kSquareSide = 65.f;
constexpr float kBoardSide = kPitch * kSize;
constexpr float kStagger = 0.03f;      // seconds per delay index in a clear pass
constexpr int kMaxReviveSquares = 40;
constexpr int kMaxReviveRedraws = 64;  // head draws per tray piece before the revive gives up on it

inline bool onBoard(int row, int col) { return row >= 0 && row < kSize && col >= 0 && col < kSize; }
inline int indexOf(int row, int col) { return row * kSize + col; }
inline int boxIndex(int row, int col) { return 3 * (col / 3) + row / 3; }

/// Centre of the square in board space.
inline eng::Vec2 squareCentre(int row, int col) { return eng::Vec2(kPitch * col + 32.f, kPitch * row + 32.f); }
/// The square a board-space point lies in, truncating toward zero (so up to one pitch left of or
/// below the board still counts as column 0 or row 0).
inline Pos squareOfPoint(const eng::Vec2& p) {
    return Pos(static_cast<int>(p.y / kPitch), static_cast<int>(p.x / kPitch));
}

/// The nine squares of each box: box b holds rows 3(b mod 3).. and columns 3(b / 3).., listed column
/// by column from its left column, each from its lowest row (element 4 is the centre).
std::array<std::array<Pos, 9>, 9> buildSudokuDict();
/// The box's squares in that order; empty for a box index outside 0 to 8.
std::vector<Pos> boxSquares(int box);

/// Where squares given as offsets from the head land with the head at (headRow, headCol).
std::vector<Pos> positionsAt(const std::vector<Pos>& offsets, int headRow, int headCol);

// --- occupancy --------------------------------------------------------------------------------------

/// Every position on the board and free; an empty list never fits.
template <class B> bool isBoardEmptyFor(const B& b, const std::vector<Pos>& positions) {
    if (positions.empty()) return false;
    for (const Pos& p : positions)
        if (!onBoard(p.row, p.col) || b.occupied(p.row, p.col)) return false;
    return true;
}

template <class B> bool fitsAt(const B& b, const std::vector<Pos>& offsets, int headRow, int headCol) {
    if (offsets.empty()) return false;
    for (const Pos& o : offsets) {
        int r = headRow + o.row, c = headCol + o.col;
        if (!onBoard(r, c) || b.occupied(r, c)) return false;
    }
    return true;
}

/// Fits with the offsets as given or, when `rotate`, turned by 1, 2 or 3 more quarter turns.
template <class B>
bool fitsAtTurned(const B& b, const std::vector<Pos>& offsets, int headRow, int headCol, bool rotate) {
    if (fitsAt(b, offsets, headRow, headCol)) return true;
    if (!rotate) return false;
    std::vector<Pos> turned = offsets;
    for (int t = 1; t <= 3; ++t) {
        PieceShapes::turnSquares(turned, 1);
        if (fitsAt(b, turned, headRow, headCol)) return true;
    }
    return false;
}

/// Some head square fits: head rows 8 down to 0, columns 0 to 8 within a row.
template <class B> bool canPlaceAnywhere(const B& b, const std::vector<Pos>& offsets, bool rotate = false) {
    if (offsets.empty()) return false;
    for (int r = kSize - 1; r >= 0; --r)
        for (int c = 0; c < kSize; ++c)
            if (fitsAtTurned(b, offsets, r, c, rotate)) return true;
    return false;
}

/// True when the piece fits at exactly one head square; pos = (row, col) of the last fit seen,
/// many = it fits at two or more (the scan stops at the second fit).
template <class B> bool singleAvailablePos(const B& b, const std::vector<Pos>& offsets, Pos& pos, bool& many) {
    many = false;
    int fits = 0;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            if (fitsAt(b, offsets, r, c)) {
                pos = Pos(r, c);
                if (++fits > 1) {
                    many = true;
                    return false;
                }
            }
    return fits == 1;
}

// --- full lines -------------------------------------------------------------------------------------

template <class B> bool rowFull(const B& b, int row) {
    for (int c = 0; c < kSize; ++c)
        if (!b.fills(row, c)) return false;
    return true;
}
template <class B> bool colFull(const B& b, int col) {
    for (int r = 0; r < kSize; ++r)
        if (!b.fills(r, col)) return false;
    return true;
}
template <class B> bool boxFull(const B& b, int box) {
    if (box < 0 || box >= kSize) return false;
    int r0 = 3 * (box % 3), c0 = 3 * (box / 3);
    for (int c = c0; c < c0 + 3; ++c)
        for (int r = r0; r < r0 + 3; ++r)
            if (!b.fills(r, c)) return false;
    return true;
}

/// Lines that a set of flags (row-major) completes.
struct FullLines {
    std::vector<int> rows, cols, boxes; // ascending; boxes in box order
    bool any() const { return !rows.empty() || !cols.empty() || !boxes.empty(); }
};
FullLines fullLinesOf(const std::array<bool, kSquares>& filled);

/// The flags of the squares that fill (with `countBlockers`, of every occupied square), plus extra
/// positions on the board.
template <class B>
std::array<bool, kSquares> fillFlags(const B& b, const std::vector<Pos>& extra, bool countBlockers) {
    std::array<bool, kSquares> f{};
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            f[indexOf(r, c)] = countBlockers ? b.occupied(r, c) : b.fills(r, c);
    for (const Pos& p : extra)
        if (onBoard(p.row, p.col)) f[indexOf(p.row, p.col)] = true;
    return f;
}

/// The lines a clear pass takes, as positions through which they were found (a line through several
/// placed squares is listed several times).
struct LineLists {
    std::vector<Pos> rows, cols, boxes;
};

/// Lines through the squares just placed or, when none are given, every full line of the board.
template <class B> LineLists findLines(const B& b, const std::vector<Pos>& placed) {
    LineLists out;
    if (!placed.empty()) {
        for (const Pos& p : placed) {
            if (!onBoard(p.row, p.col)) continue;
            if (rowFull(b, p.row)) out.rows.push_back(Pos(p.row, p.col));
            if (colFull(b, p.col)) out.cols.push_back(Pos(p.row, p.col));
            if (boxFull(b, boxIndex(p.row, p.col))) out.boxes.push_back(Pos(p.row, p.col));
        }
    } else {
        for (int i = 0; i < kSize; ++i) {
            if (rowFull(b, i)) out.rows.push_back(Pos(i, 0));
            if (colFull(b, i)) out.cols.push_back(Pos(0, i));
            if (boxFull(b, i)) out.boxes.push_back(boxSquares(i).front());
        }
    }
    return out;
}

/// 0 nothing cleared, 1 rows only, 2 at least one column.
inline int clearDirectionOf(const LineLists& l) { return !l.cols.empty() ? 2 : (!l.rows.empty() ? 1 : 0); }

/// Sorted by row then column, in groups of one row, ascending.
std::vector<std::vector<Pos>> groupByRow(std::vector<Pos> list);
/// Sorted by column then row, in groups of one column, ascending.
std::vector<std::vector<Pos>> groupByCol(std::vector<Pos> list);
/// Sorted by column then row, the distinct box indices in order of first appearance.
std::vector<int> boxesInOrder(std::vector<Pos> list);

/// The effect point's running mean: the value itself while the coordinate is still 0 or less.
inline float runningMean(float current, float value) { return current <= 0.f ? value : (current + value) / 2.f; }

/// Hits the squares of one full row, left to right (delay index = column); a square is left to its
/// column when the column index is below the row's and that column is full at this moment, and to
/// its box when columns clear too and the box is full at this moment.
template <class B, class Hit> void clearRowSquares(const B& b, int row, int clearDirection, Hit&& hit) {
    for (int k = 0; k < kSize; ++k) {
        if (!b.occupied(row, k)) continue;
        if (k < row && colFull(b, k)) continue;
        if (clearDirection == 2 && boxFull(b, boxIndex(row, k))) continue;
        hit(row, k, k);
    }
}

/// Hits the squares of one full column, bottom to top (delay index = row); a square is left to its
/// row when the row index is below the column's and that row is full at this moment.
template <class B, class Hit> void clearColSquares(const B& b, int col, Hit&& hit) {
    for (int r = kSize - 1; r >= 0; --r) {
        if (!b.occupied(r, col)) continue;
        if (r < col && rowFull(b, r)) continue;
        hit(r, col, r);
    }
}

/// Reorders a box from its centre outward; the order is written back into the list.
void sortSudokuFromCentre(std::vector<Pos>& box);

/// Hits the squares of one box from its centre outward: all at once, or top row first when
/// columns clear too (delay index 8 - row).
template <class B, class Hit> void clearBoxSquares(const B& b, std::vector<Pos>& box, int clearDirection, Hit&& hit) {
    sortSudokuFromCentre(box);
    for (const Pos& p : box) {
        if (!onBoard(p.row, p.col) || !b.occupied(p.row, p.col)) continue;
        hit(p.row, p.col, clearDirection == 2 ? 8 - p.row : 0);
    }
}

// --- score ------------------------------------------------------------------------------------------

/// 45 L (L + 1) for L lines at once.
inline int linePoints(int lines) { return lines >= 1 ? (90 * lines + 90) * lines / 2 : 0; }

struct MoveScore {
    int points = 0; // line points plus the combo points (placed squares are counted apart)
    int combo = 0;  // the streak after the move
};
/// The points of a move clearing `lines`, with `combo` clearing moves before it in the run.
MoveScore scoreMove(int lines, int combo);

/// Two different blast variants in 2 to 6 from two draws.
std::pair<int, int> blastTypes(int drawA, int drawB);

// --- revive -----------------------------------------------------------------------------------------

/// Chooses the squares a revive empties, in order: first room for each tray piece at a random head
/// (redrawn while a square would land off the board, at most kMaxReviveRedraws times), then random
/// squares until min(occupied, 40) are chosen. `pieces` holds each tray slot's offsets (empty for an
/// empty slot); `draw` is the platform's rand().
std::vector<Pos> chooseReviveSquares(const std::vector<Pos>& occupied,
                                     const std::vector<std::vector<Pos>>& pieces,
                                     const std::function<int()>& draw);

} // namespace BoardRules
