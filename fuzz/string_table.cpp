// Fuzz target: a string table of any content is read without harm, and what it stores is answered back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/helper/CStrinCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CStrinCfg table;
    const std::string text(reinterpret_cast<const char*>(data), size);
    table.loadFromText(text, "fuzz");
    for (const auto& [key, value] : table.getStrings()) {
        if (table[key] != value) __builtin_trap();
    }
    // A key the table lacks answers itself.
    const std::string missing = "\x01missing";
    if (!table.hasKey(missing) && table[missing] != missing) __builtin_trap();
    return 0;
}
