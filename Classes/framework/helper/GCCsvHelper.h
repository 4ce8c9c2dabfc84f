// Reads a comma-separated table from an asset and answers its cells by row and column.
#pragma once

#include <string>
#include <vector>

class GCCsvHelper {
public:
    GCCsvHelper() = default;

    /// Reads and parses the file through the search paths; false only when it does not exist. Rows are
    /// added to the ones already read.
    bool openAndResolveFile(const char* fileName);
    /// Parses text as the file would be (rows added to the ones already read).
    void parseText(const std::string& content);

    /// The cell's text; empty when the row is beyond the table, the column is not below the column
    /// count, or the row has fewer fields.
    std::string getData(unsigned row, unsigned column) const;

    size_t getRowCount() const { return rows.size(); }
    int getColumnCount() const { return columnCount; }

private:
    /// Splits one line (its trailing "\r" already dropped) into fields: a field opening with a double
    /// quote runs to the next double quote (no escapes), any other to the next separator.
    std::vector<std::string> splitFields(const std::string& line) const;

    std::string separator = ",";
    std::vector<std::vector<std::string>> rows;
    int columnCount = 0;
};
