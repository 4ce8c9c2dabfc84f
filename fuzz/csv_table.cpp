// Fuzz target: a comma-separated table of any content is parsed without harm and answers every cell.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/helper/GCCsvHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GCCsvHelper csv;
    csv.parseText(std::string(reinterpret_cast<const char*>(data), size));
    if (csv.getColumnCount() < 0) __builtin_trap();
    for (unsigned r = 0; r <= csv.getRowCount(); ++r) {
        for (unsigned c = 0; c <= static_cast<unsigned>(csv.getColumnCount()); ++c) {
            const std::string cell = csv.getData(r, c);
            if (cell.size() > size) __builtin_trap();
        }
    }
    return 0;
}
