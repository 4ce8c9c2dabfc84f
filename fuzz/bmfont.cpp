// Fuzz target: a bitmap-font description of any content is refused or gives glyphs inside its pages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/visual/BMFontConfig.h"

// Feeds the bytes to the parser and traps when the outcome breaks a promise its users rely on,
// which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::BMFontConfig config;
    std::string error;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!eng::BMFontConfig::parse(text, config, error)) {
        // A refusal must give a reason and leave no glyphs or pages behind.
        if (error.empty() || !config.glyphs.empty() || !config.pages.empty()) __builtin_trap();
        return 0;
    }
    if (config.lineHeight <= 0 || config.pages.empty() || config.pages.size() > 16) __builtin_trap();
    for (const auto& [c, g] : config.glyphs) {
        if (c > 0x10FFFF || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0) __builtin_trap();
        if (g.x + g.width > config.scaleW || g.y + g.height > config.scaleH) __builtin_trap();
        // The sign is tested first, because a negative page cast to size_t would become huge.
        if (g.page < 0 || size_t(g.page) >= config.pages.size()) __builtin_trap();
    }
    // Page names must be non-empty and relative, without a leading "../".
    for (const std::string& page : config.pages)
        if (page.empty() || page[0] == '/' || page.find("../") == 0) __builtin_trap();
    return 0;
}
