// The cost of the fit test over a full tray and holder on a busy board, and of one placement with its clear pass.
#include <benchmark/benchmark.h>

#include "game/board/BoardModel.h"
#include "game/board/BoardRules.h"
#include "game/board/PieceShapes.h"

namespace {

// A late-game board: most squares taken, only scattered single holes, so that no large piece fits
// and every head square has to be tried.
BoardModel busyBoard() {
    BoardModel b;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r * 7 + c * 3) % 5 != 0) b.setPlain(r, c);
    return b;
}

void BM_FitTestFullTrayBusyBoard(benchmark::State& state) {
    BoardModel b = busyBoard();
    // Three slot pieces and the held piece that fit nowhere: the worst case, all 81 heads each.
    std::vector<std::vector<Pos>> tray = {PieceShapes::pieceSquares(84), PieceShapes::pieceSquares(32),
                                          PieceShapes::pieceSquares(64), PieceShapes::pieceSquares(48)};
    for (auto _ : state) {
        bool any = false;
        for (const auto& piece : tray) any = any || BoardRules::canPlaceAnywhere(b, piece);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_FitTestFullTrayBusyBoard);

void BM_SinglePositionScan(benchmark::State& state) {
    BoardModel b = busyBoard();
    std::vector<Pos> single = PieceShapes::pieceSquares(0);
    for (auto _ : state) {
        Pos pos;
        bool many = false;
        benchmark::DoNotOptimize(BoardRules::singleAvailablePos(b, single, pos, many));
    }
}
BENCHMARK(BM_SinglePositionScan);

void BM_PlacementWithClearPass(benchmark::State& state) {
    // A 3 by 3 block completing three rows, three columns and a box at once.
    BoardModel start;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            if ((i >= 3 && i < 6) != (j >= 3 && j < 6)) start.setPlain(i, j);
    for (auto _ : state) {
        BoardModel b = start;
        std::vector<Pos> placed;
        b.place(84, 3, 3, &placed);
        auto res = b.clearPass(placed);
        benchmark::DoNotOptimize(res.lines);
    }
}
BENCHMARK(BM_PlacementWithClearPass);

} // namespace
