// The plain board's placement and clear pass, built on the shared board rules.
#include "game/board/BoardModel.h"

int BoardModel::occupiedCount() const {
    int n = 0;
    for (const Square& s : _squares) n += s.cellType != CELL_TYPE_NONE;
    return n;
}

// The fit of the whole piece is checked before the first square is written, so there is never a
// half-placed piece. On failure the caller's list keeps its old content.
bool BoardModel::place(int pieceType, int headRow, int headCol, std::vector<Pos>* placed) {
    std::vector<Pos> at = BoardRules::positionsAt(PieceShapes::pieceSquares(pieceType), headRow, headCol);
    if (!BoardRules::isBoardEmptyFor(*this, at)) return false;
    for (const Pos& p : at) setPlain(p.row, p.col);
    if (placed) *placed = at;
    return true;
}

// A locked square gives up one layer per hit and keeps its cell. With lockTimes 2, two hits report
// removed = false and the third empties the square. A star counts only on that last hit.
void BoardModel::hitSquare(int row, int col, int delayIndex, PassResult& out) {
    Square& s = _squares[BoardRules::indexOf(row, col)];
    if (s.lockTimes > 0) {
        --s.lockTimes;
        out.lockTypesHit.insert(s.lockType);
        out.hits.push_back(Hit{row, col, delayIndex, false});
        return;
    }
    if (s.starType == 1) ++out.starsCollected;
    out.hits.push_back(Hit{row, col, delayIndex, true});
    s = Square{};
}

BoardModel::PassResult BoardModel::clearPass(const std::vector<Pos>& placed) {
    PassResult out;
    // Full lines are all found before anything is hit. Searching between the clears would lose a
    // column whose square a crossing row had just emptied.
    BoardRules::LineLists lines = BoardRules::findLines(*this, placed);
    out.clearDirection = BoardRules::clearDirectionOf(lines);
    out.soundEffect = (!lines.rows.empty() || !lines.cols.empty()) ? 1 : 0;
    auto hit = [&](int r, int c, int i) { hitSquare(r, c, i, out); };
    for (const auto& group : BoardRules::groupByRow(lines.rows)) {
        BoardRules::clearRowSquares(*this, group.front().row, out.clearDirection, hit);
        ++out.lines;
    }
    for (const auto& group : BoardRules::groupByCol(lines.cols)) {
        BoardRules::clearColSquares(*this, group.front().col, hit);
        ++out.lines;
    }
    for (int box : BoardRules::boxesInOrder(lines.boxes)) {
        ++out.lines;
        std::vector<Pos> squares = BoardRules::boxSquares(box);
        BoardRules::clearBoxSquares(*this, squares, out.clearDirection, hit);
    }
    return out;
}
