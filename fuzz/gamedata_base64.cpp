// Fuzz target: decoding stored Base64 text never crashes, and encoding then decoding gives the bytes back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/helper/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    std::string decoded = GameData::rokaParseData(text);
    if (decoded.size() > size) std::abort();
    std::string encoded = GameData::rokaSaveData(data, size);
    if (GameData::rokaParseData(encoded) != text) std::abort();
    return 0;
}
