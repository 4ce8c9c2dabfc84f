// The shared string helpers: the splitter every stored record is read back through, and a printf formatter.
#pragma once

#include <string>
#include <vector>

namespace qzlib {

/// Every occurrence of the delimiter ends one element; empty elements stay, and the text after the last
/// delimiter is the last element (so an empty text gives one empty element). A delimiter of several
/// characters is matched as a whole; an empty delimiter gives the whole text as one element.
std::vector<std::string> str_Split(const std::string& text, const std::string& delimiter);

/// printf-style formatting into a buffer of kFormatBufferSize bytes (longer results are cut there). The
/// text belongs to an object of the frame's autorelease pool: valid until the end of the current frame.
/// An empty text when the buffer cannot be had.
const char* str_Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

constexpr size_t kFormatBufferSize = 102400;

} // namespace qzlib
