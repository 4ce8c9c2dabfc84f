// UTF-8 <-> UTF-16 conversion that never passes malformed text on: bad input turns into U+FFFD.
#include "engine/jni/Utf16.h"

#include <cstdint>

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points above U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
// bits 0x3D give D83D and whose low ten bits 0x200 give DE00. The caller must pass a value no
// higher than U+10FFFF.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// The lead byte carries the length in its top bits and each later byte carries six bits of the
// value, so U+20AC comes out as E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view in) {
    std::u16string out;
    // Enough for any input, because no sequence yields more UTF-16 units than it has bytes; four
    // bytes give two units at most.
    out.reserve(in.size());
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        const uint8_t b0 = static_cast<uint8_t>(in[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        // The smallest value that needs this length; anything below it was written in an overlong
        // form.
        char32_t min;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2; cp = b0 & 0x1F; min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3; cp = b0 & 0x0F; min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4; cp = b0 & 0x07; min = 0x10000;
        } else {
            // A continuation byte without a lead, or a lead that can only start an overlong form.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Take the continuation bytes that are there; a sequence cut short is one replacement and
        // the byte that interrupted it starts afresh.
        int got = 1;
        // Stops at the first byte that is not a continuation and leaves it unread. For E2 82 41
        // this gives got = 2, one U+FFFD, and then a plain "A".
        while (got < len && i + got < n && (static_cast<uint8_t>(in[i + got]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<uint8_t>(in[i + got]) & 0x3F);
            ++got;
        }
        i += got;
        if (got < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            continue;
        }
        appendUtf16(out, cp);
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view in) {
    std::string out;
    // A starting size only: a unit such as U+20AC takes three bytes, so the string may still grow.
    out.reserve(in.size() + in.size() / 2);
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = in[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            // D83D DE00 combines to 0x10000 + 0xF400 + 0x200 = U+1F600, and the extra step of i
            // skips the low half. Without a low half next, only the high one is replaced and the
            // next unit is read on its own.
            if (i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
                const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                    (static_cast<char32_t>(in[i + 1]) - 0xDC00);
                appendUtf8(out, cp);
                ++i;
            } else {
                appendUtf8(out, kReplacement);
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace eng
