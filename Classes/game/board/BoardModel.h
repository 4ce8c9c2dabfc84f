// A plain 9 by 9 board without nodes: squares with their cell type, lock and star, placement and the
// clear pass with the same rules as the game board. Used to check the rules and to measure them.
#pragma once

#include <array>
#include <set>
#include <vector>

#include "game/board/BoardRules.h"
#include "game/board/CellType.h"

class BoardModel {
public:
    struct Square {
        int cellType = CELL_TYPE_NONE; // 0 = empty
        int lockType = LOCK_TYPE_NONE;
        int lockTimes = 0;
        int starType = 0;
    };
    /// One square hit by a clear pass, in the order of the hits.
    struct Hit {
        int row, col, delayIndex;
        bool removed; // false: it lost a lock layer and stays
    };
    struct PassResult {
        std::vector<Hit> hits;
        int lines = 0;          // rows + columns + boxes cleared
        int clearDirection = 0; // 0 nothing, 1 rows, 2 some column
        int soundEffect = 0;    // 1 when a row or a column cleared
        int starsCollected = 0;
        std::set<int> lockTypesHit;
    };

    bool occupied(int row, int col) const { return at(row, col).cellType != CELL_TYPE_NONE; }
    bool fills(int row, int col) const {
        int t = at(row, col).cellType;
        return t != CELL_TYPE_NONE && t != CELL_TYPE_GRAVITY;
    }
    const Square& at(int row, int col) const { return _squares[BoardRules::indexOf(row, col)]; }
    void set(int row, int col, const Square& s) { _squares[BoardRules::indexOf(row, col)] = s; }
    void setPlain(int row, int col, int starType = 0) { set(row, col, Square{CELL_TYPE_NORMAL, LOCK_TYPE_NONE, 0, starType}); }
    void clear(int row, int col) { _squares[BoardRules::indexOf(row, col)] = Square{}; }
    void clearAll() { _squares.fill(Square{}); }
    int occupiedCount() const;

    /// Places a piece of that type with its head at (row, col); false (board unchanged) when it does not fit.
    bool place(int pieceType, int headRow, int headCol, std::vector<Pos>* placed = nullptr);
    /// Finds the full lines through `placed` (every full line when empty) and clears them.
    PassResult clearPass(const std::vector<Pos>& placed);

private:
    void hitSquare(int row, int col, int delayIndex, PassResult& out);
    std::array<Square, BoardRules::kSquares> _squares{};
};
