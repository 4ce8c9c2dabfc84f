// Conversions between UTF-8 and UTF-16, the form in which Java strings cross JNI.
#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Decodes UTF-8 into UTF-16; every malformed sequence (stray continuation byte, overlong form,
/// encoded surrogate, value above U+10FFFF, truncated tail) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

/// Encodes UTF-16 as standard UTF-8 (four bytes for characters outside the BMP); an unpaired
/// surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

} // namespace eng
