// UTF-8 <-> UTF-16 conversion on its own: every character round-trips, malformed input turns into U+FFFD.
#include <gtest/gtest.h>

#include "engine/jni/Utf16.h"

namespace {

// Tables of byte strings and their expected UTF-16 run straight through eng::utf8ToUtf16 and
// eng::utf16ToUtf8, with no engine or JVM set up. Well-formed text is checked in both directions;
// malformed text goes one way only, since a replacement character cannot lead back to the units it
// stands for. Each table row puts its name in the trace, so a failure tells which row it came
// from.
struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16, WellFormedTextRoundTrips) {
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "abc", u"abc"},
        {"two bytes", "\xC3\xA9", u"\u00e9"},
        {"three bytes", "\xE4\xB8\xAD", u"\u4e2d"},
        {"last BMP character", "\xEF\xBF\xBF", u"\uffff"},
        {"first beyond the BMP", "\xF0\x90\x80\x80", u"\U00010000"},
        {"emoji", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(eng::utf16ToUtf8(c.utf16), c.utf8);
    }
}

// The number of U+FFFD fixes how much input one error uses up. C0 can never start a character, so
// C0 80 gives two, while E0 80 AF, ED A0 80 and F4 90 80 80 give one each. A byte that breaks a
// sequence off is read afresh: E4 C3 A9 gives one U+FFFD, then U+00E9.
TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    const struct {
        const char* name;
        std::string in;
        std::u16string out;
    } cases[] = {
        {"stray continuation", "a\x80" "b", u"a\ufffdb"},
        {"invalid byte", "\xFF", u"\ufffd"},
        {"overlong NUL (modified UTF-8)", "\xC0\x80", u"\ufffd\ufffd"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\ufffd"},
        {"encoded surrogate", "\xED\xA0\x80", u"\ufffd"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\ufffd"},
        {"truncated at the end", "a\xE4\xB8", u"a\ufffd"},
        {"interrupted by ASCII", "\xE4\xB8" "b", u"\ufffdb"},
        {"interrupted by a new lead", "\xE4\xC3\xA9", u"\ufffd\u00e9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::utf8ToUtf16(c.in), c.out);
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(eng::utf16ToUtf8(std::u16string{char16_t(0xD800)}), r);
    EXPECT_EQ(eng::utf16ToUtf8(std::u16string{char16_t(0xDC00), u'a'}), r + "a");
    // D83D and DE00 side by side would be U+1F600; the letter between them leaves both unpaired.
    EXPECT_EQ(eng::utf16ToUtf8(std::u16string{char16_t(0xD83D), u'a', char16_t(0xDE00)}), r + "a" + r);
}

} // namespace
