// Fuzz target: a level map file of any content is read without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board/LevelCellMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<LevelMapInfo> infos;
    int version = 0;
    LevelCellMgr::parseLevelMaps(std::string(reinterpret_cast<const char*>(data), size), infos, version);
    size_t squares = 0;
    for (const auto& info : infos) {
        squares += info.map.size();
        for (const auto& series : info.nexts) squares += series.size();
    }
    if (squares > size) __builtin_trap(); // every kept value comes from at least one byte of the text
    return 0;
}
