// The comma-separated table reader: rows, quoted fields, line ends and out-of-range cells.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "framework/helper/GCCsvHelper.h"
#include "support/TestEnvironment.h"

namespace {

std::vector<std::string> row(const GCCsvHelper& csv, unsigned r) {
    std::vector<std::string> cells;
    for (int c = 0; c < csv.getColumnCount(); ++c) cells.push_back(csv.getData(r, static_cast<unsigned>(c)));
    return cells;
}

TEST(CsvHelper, ReadsQuotedFieldsCarriageReturnsAndSkipsEmptyLines) {
    harness::TestEnvironment env;
    const std::string text = "id,name,score\r\n"
                             "a,\"b,c\",d\r\n"
                             "\n\n"
                             "1,,3\n"
                             "\"open quote,runs to the end\n"
                             "\"q\"tail,next\n"
                             "x,y,\n"
                             "last";
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeStringToFile(text, env.writablePath() + "table.csv"));
    GCCsvHelper csv;
    ASSERT_TRUE(csv.openAndResolveFile("table.csv"));

    ASSERT_EQ(csv.getRowCount(), 7u);
    EXPECT_EQ(csv.getColumnCount(), 3);
    EXPECT_EQ(row(csv, 0), (std::vector<std::string>{"id", "name", "score"})); // "\r" dropped
    EXPECT_EQ(row(csv, 1), (std::vector<std::string>{"a", "b,c", "d"}));
    EXPECT_EQ(row(csv, 2), (std::vector<std::string>{"1", "", "3"}));
    // A quote that never closes takes the rest of the row; text after a closing quote is dropped
    // up to the next separator.
    EXPECT_EQ(row(csv, 3), (std::vector<std::string>{"open quote,runs to the end", "", ""}));
    EXPECT_EQ(row(csv, 4), (std::vector<std::string>{"q", "next", ""}));
    EXPECT_EQ(row(csv, 5), (std::vector<std::string>{"x", "y", ""})); // a trailing separator: one empty field
    EXPECT_EQ(row(csv, 6), (std::vector<std::string>{"last", "", ""}));
}

TEST(CsvHelper, CellsOutsideTheTableAreEmpty) {
    GCCsvHelper csv;
    csv.parseText("a,b,c\nshort\n");
    EXPECT_EQ(csv.getData(0, 2), "c");
    EXPECT_EQ(csv.getData(0, 3), "");   // at the column count
    EXPECT_EQ(csv.getData(1, 1), "");   // beyond a short row's fields
    EXPECT_EQ(csv.getData(2, 0), "");   // beyond the last row
    EXPECT_EQ(csv.getData(0xffffffffu, 0xffffffffu), "");
}

TEST(CsvHelper, OnlyAMissingFileFails) {
    harness::TestEnvironment env;
    GCCsvHelper csv;
    EXPECT_FALSE(csv.openAndResolveFile("nowhere.csv"));
    EXPECT_FALSE(csv.openAndResolveFile(nullptr));
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeStringToFile("", env.writablePath() + "empty.csv"));
    EXPECT_TRUE(csv.openAndResolveFile("empty.csv"));
    EXPECT_EQ(csv.getRowCount(), 0u);
    EXPECT_EQ(csv.getColumnCount(), 0);
}

} // namespace
