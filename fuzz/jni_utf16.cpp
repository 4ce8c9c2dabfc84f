// Fuzz target: text crossing to and from Java strings. Any bytes, read as UTF-8 or as UTF-16 code units,
// must convert without fault into well-formed text that converts back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/jni/Utf16.h"

namespace {

bool wellFormedUtf16(const std::u16string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string units = eng::utf8ToUtf16(bytes);
    if (!wellFormedUtf16(units)) std::abort();
    const std::string utf8 = eng::utf16ToUtf8(units);
    if (eng::utf8ToUtf16(utf8) != units) std::abort();

    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::string fromJava = eng::utf16ToUtf8(raw);
    const std::u16string back = eng::utf8ToUtf16(fromJava);
    if (!wellFormedUtf16(back) || eng::utf16ToUtf8(back) != fromJava) std::abort();
    if (wellFormedUtf16(raw) && back != raw) std::abort();
    return 0;
}
