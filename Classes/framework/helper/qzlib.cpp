// The shared string helpers: the splitter every stored record is read back through, and a printf formatter.
#include "framework/helper/qzlib.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>

#include "engine/base/Ref.h"

namespace qzlib {

namespace {
/// The pool-owned text behind a str_Format result.
class FormattedText : public eng::Ref {
public:
    explicit FormattedText(std::string text) : _text(std::move(text)) {}
    const char* c_str() const { return _text.c_str(); }

private:
    std::string _text;
};
} // namespace

std::vector<std::string> str_Split(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> parts;
    if (delimiter.empty()) {
        // Searching for an empty delimiter would match everywhere and never advance.
        parts.push_back(text);
        return parts;
    }
    // Same as appending one delimiter and cutting at every match, except that a delimiter overlapping
    // itself cannot swallow the end of the text.
    size_t pos = 0;
    for (;;) {
        const size_t next = text.find(delimiter, pos);
        if (next == std::string::npos) {
            parts.push_back(text.substr(pos));
            break;
        }
        parts.push_back(text.substr(pos, next - pos));
        pos = next + delimiter.size();
    }
    return parts;
}

const char* str_Format(const char* format, ...) {
    static const char kEmpty[] = "";
    if (!format) return kEmpty;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatBufferSize]);
    if (!buffer) return kEmpty;
    va_list args;
    va_start(args, format);
    const int written = vsnprintf(buffer.get(), kFormatBufferSize, format, args);
    va_end(args);
    if (written < 0) buffer[0] = '\0';
    auto* text = new FormattedText(std::string(buffer.get()));
    text->autorelease();
    return text->c_str();
}

} // namespace qzlib
