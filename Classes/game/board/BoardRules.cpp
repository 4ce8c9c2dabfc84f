// Board rules that need no template: box tables, line lists, groupings, scores and the revive choice.
#include "game/board/BoardRules.h"

namespace BoardRules {

namespace {
// Computes on plain positions, flags and draws, and keeps nothing between calls but constant
// tables. Lists to be grouped come in by value and are sorted as copies, while
// sortSudokuFromCentre rewrites its argument. Box walks follow the numbering of boxIndex, so box 5
// is rows 6 to 8 and columns 3 to 5. Random draws pass through mod, which folds even a negative
// one into 0 to m - 1: -2 with m = 5 gives 3.
int mod(int v, int m) { return ((v % m) + m) % m; }

// Sorts the list and cuts it into runs that share one line (`key`: a row or a column).
std::vector<std::vector<Pos>> groupSorted(std::vector<Pos> list, bool (*less)(const Pos&, const Pos&),
                                          int Pos::*key) {
    std::stable_sort(list.begin(), list.end(), less);
    std::vector<std::vector<Pos>> groups;
    for (const Pos& p : list) {
        // A group opens only when the key changes, so `less` must order by that key first;
        // otherwise one row could end up in two groups.
        if (groups.empty() || groups.back().front().*key != p.*key) groups.emplace_back();
        groups.back().push_back(p);
    }
    return groups;
}
} // namespace

std::array<std::array<Pos, 9>, 9> buildSudokuDict() {
    std::array<std::array<Pos, 9>, 9> dict;
    for (int b = 0; b < kSize; ++b) {
        int r0 = 3 * (b % 3), c0 = 3 * (b / 3), i = 0;
        for (int c = c0; c < c0 + 3; ++c)
            for (int r = r0; r < r0 + 3; ++r) dict[b][i++] = Pos(r, c);
    }
    return dict;
}

std::vector<Pos> boxSquares(int box) {
    if (box < 0 || box >= kSize) return {};
    static const auto dict = buildSudokuDict();
    return std::vector<Pos>(dict[box].begin(), dict[box].end());
}

// Results off the board are kept, and the grid of each offset travels along.
std::vector<Pos> positionsAt(const std::vector<Pos>& offsets, int headRow, int headCol) {
    std::vector<Pos> out;
    out.reserve(offsets.size());
    for (const Pos& o : offsets) out.emplace_back(headRow + o.row, headCol + o.col, o.grid);
    return out;
}

FullLines fullLinesOf(const std::array<bool, kSquares>& f) {
    FullLines out;
    for (int r = 0; r < kSize; ++r) {
        bool full = true;
        for (int c = 0; c < kSize && full; ++c) full = f[indexOf(r, c)];
        if (full) out.rows.push_back(r);
    }
    for (int c = 0; c < kSize; ++c) {
        bool full = true;
        for (int r = 0; r < kSize && full; ++r) full = f[indexOf(r, c)];
        if (full) out.cols.push_back(c);
    }
    for (int b = 0; b < kSize; ++b) {
        int r0 = 3 * (b % 3), c0 = 3 * (b / 3);
        bool full = true;
        for (int c = c0; c < c0 + 3 && full; ++c)
            for (int r = r0; r < r0 + 3 && full; ++r) full = f[indexOf(r, c)];
        if (full) out.boxes.push_back(b);
    }
    return out;
}

std::vector<std::vector<Pos>> groupByRow(std::vector<Pos> list) {
    return groupSorted(std::move(list), comparer_row, &Pos::row);
}

std::vector<std::vector<Pos>> groupByCol(std::vector<Pos> list) {
    return groupSorted(std::move(list), comparer_col, &Pos::col);
}

std::vector<int> boxesInOrder(std::vector<Pos> list) {
    // Column order decides which box comes first: squares (0, 8) and (4, 1) give boxes 1, 6.
    std::stable_sort(list.begin(), list.end(), comparer_col);
    std::vector<int> boxes;
    for (const Pos& p : list) {
        int b = boxIndex(p.row, p.col);
        if (std::find(boxes.begin(), boxes.end(), b) == boxes.end()) boxes.push_back(b);
    }
    return boxes;
}

// The centre is one below the highest row and column present, so the list has to reach the box's
// top row and right column. For box 4 both maxima are 5, the centre is (4, 4) and (3, 4) follows.
// Nine squares are written however many came in.
void sortSudokuFromCentre(std::vector<Pos>& box) {
    if (box.empty()) return;
    int maxRow = box.front().row, maxCol = box.front().col;
    for (const Pos& p : box) {
        maxRow = std::max(maxRow, p.row);
        maxCol = std::max(maxCol, p.col);
    }
    static const int kOffsets[9][2] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                       {1, 0}, {1, 1},  {0, 1},   {-1, 1}};
    int cr = maxRow - 1, cc = maxCol - 1;
    box.clear();
    for (const auto& o : kOffsets) box.emplace_back(cr + o[0], cc + o[1]);
}

MoveScore scoreMove(int lines, int combo) {
    MoveScore s;
    if (lines < 1) {
        s.points = 0; // a move that clears nothing ends the run and earns no combo points
        s.combo = 0;
        return s;
    }
    // Two lines after three clearing moves give 270 + 270 = 540 points and a streak of 4.
    s.points = linePoints(lines) + 90 * std::max(combo, 0);
    s.combo = std::max(combo, 0) + 1;
    return s;
}

std::pair<int, int> blastTypes(int drawA, int drawB) {
    // Draws from 2 to 6 stay as they are and others wrap, 7 to 2. On a tie the second steps up by
    // one, from 6 back to 2.
    int a = 2 + mod(drawA - 2, 5), b = 2 + mod(drawB - 2, 5);
    if (a == b) b = (a == 6) ? 2 : a + 1;
    return {a, b};
}

std::vector<Pos> chooseReviveSquares(const std::vector<Pos>& occupied,
                                     const std::vector<std::vector<Pos>>& pieces,
                                     const std::function<int()>& draw) {
    std::vector<Pos> left = occupied, chosen;
    // n is what may still be taken: 50 occupied squares give 40, 12 give 12. take() lowers it and
    // moves the square out of left, so it cannot be drawn again.
    int n = std::min(static_cast<int>(left.size()), kMaxReviveSquares);
    auto take = [&](size_t i) {
        chosen.push_back(left[i]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        --n;
    };
    for (const auto& offsets : pieces) {
        if (offsets.empty()) continue; // an empty slot
        for (int attempt = 0; attempt < kMaxReviveRedraws; ++attempt) {
            int r = mod(draw(), kSize);
            int c = mod(draw(), kSize);
            std::vector<Pos> at = positionsAt(offsets, r, c);
            bool inside = std::all_of(at.begin(), at.end(), [](const Pos& p) { return onBoard(p.row, p.col); });
            if (!inside) continue;
            // Squares already free, or taken for an earlier piece, match nothing in left and use
            // up none of n.
            for (const Pos& p : at) {
                for (size_t i = 0; i < left.size(); ++i)
                    if (left[i] == p && n > 0) {
                        take(i);
                        break;
                    }
            }
            break;
        }
    }
    while (n > 0 && !left.empty()) take(static_cast<size_t>(mod(draw(), static_cast<int>(left.size()))));
    return chosen;
}

} // namespace BoardRules
