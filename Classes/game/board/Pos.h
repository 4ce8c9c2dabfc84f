// A square coordinate: row (0 is the bottom row), column, and the square that stands there, if any.
#pragma once

class Grid;

struct Pos {
    int row = 0;
    int col = 0;
    Grid* grid = nullptr;

    Pos() = default;
    Pos(int r, int c, Grid* g = nullptr) : row(r), col(c), grid(g) {}
    bool operator==(const Pos& o) const { return row == o.row && col == o.col; }
};

/// Orders by row, then by column.
inline bool comparer_row(const Pos& a, const Pos& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
}
/// Orders by column, then by row.
inline bool comparer_col(const Pos& a, const Pos& b) {
    return a.col != b.col ? a.col < b.col : a.row < b.row;
}
