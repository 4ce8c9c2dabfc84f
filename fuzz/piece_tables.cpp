// Fuzz target: a piece table of any content is read and drawn from without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Random.h"
#include "game/board/CellTypeMgr.h"
#include "game/board/PieceShapes.h"

namespace {
struct FuzzTable : CellTypeMgr {
    FuzzTable() : CellTypeMgr("FuzzTable") {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Random::seed(1);
    FuzzTable table;
    table.initWithData(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& group : table.getIdGroups())
        for (int id : group)
            if (!PieceShapes::isValidKind(id)) __builtin_trap();
    const int scores[] = {0, 1, 299, 300, 5000, 1 << 30, -5};
    for (int score : scores) {
        if (table.getCanRandomIds(score).empty()) __builtin_trap(); // a pick always has something
        for (int left = 0; left <= 2; ++left) {
            table.setAdsLoadState(left != 1);
            table.getForceRandomIds(score, score / 2, left);
        }
    }
    return 0;
}
