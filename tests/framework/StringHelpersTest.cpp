// The record splitter and the frame-lived printf formatter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "framework/helper/qzlib.h"

namespace {

using Parts = std::vector<std::string>;

TEST(StrSplit, EveryDelimiterEndsOneElementAndEmptyOnesStay) {
    struct Case {
        std::string text, delimiter;
        Parts expected;
    };
    const Case cases[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;;c", ";", {"a", "", "c"}},
        {"a;b;", ";", {"a", "b", ""}},
        {";a", ";", {"", "a"}},
        {"whole text", ",", {"whole text"}},
        {"", ",", {""}},
        {";", ";", {"", ""}},
        // A delimiter of several characters is matched as a whole, never by its parts.
        {"1&&2&3&&", "&&", {"1", "2&3", ""}},
        {"a|b:c|", "|", {"a", "b:c", ""}},
        // Overlapping candidates: the search resumes after the delimiter that matched.
        {"aaa", "aa", {"", "a"}},
        // Name paths of layouts keep their empty segments.
        {"panel//btn", "/", {"panel", "", "btn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" split at \"" + c.delimiter + "\"");
        EXPECT_EQ(qzlib::str_Split(c.text, c.delimiter), c.expected);
    }
}

TEST(StrSplit, AnEmptyDelimiterGivesTheWholeText) {
    EXPECT_EQ(qzlib::str_Split("a;b", ""), Parts{"a;b"});
    EXPECT_EQ(qzlib::str_Split("", ""), Parts{""});
}

TEST(StrFormat, FormatsIntoAPoolOwnedTextThatLivesUntilTheFrameEnds) {
    eng::AutoreleasePool* pool = eng::AutoreleasePool::getInstance();
    pool->clear();
    const char* a = qzlib::str_Format("%d,%d,%d", 2024, 2, 29);
    const char* b = qzlib::str_Format("%s%d%%", "x", 7);
    EXPECT_STREQ(a, "2024,2,29"); // still intact after a second call
    EXPECT_STREQ(b, "x7%");
    EXPECT_EQ(pool->size(), 2u);
    pool->clear();
}

TEST(StrFormat, LongResultsAreCutAtTheBuffer) {
    const std::string big(qzlib::kFormatBufferSize + 500, 'z');
    const char* text = qzlib::str_Format("%s", big.c_str());
    EXPECT_EQ(std::string(text).size(), qzlib::kFormatBufferSize - 1);
    EXPECT_STREQ(qzlib::str_Format("%s", ""), "");
    eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
