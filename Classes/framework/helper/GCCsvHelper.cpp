// Reads a comma-separated table from an asset and answers its cells by row and column.
#include "framework/helper/GCCsvHelper.h"

#include "engine/platform/FileUtils.h"

// Turns comma-separated text into rows of string cells and answers them by index. The file's text
// goes to parseText, which cuts it into lines and has splitFields cut each line into cells. Rows
// pile up over repeated calls, while columnCount keeps the width of the widest row; shorter rows
// are not padded, so getData covers the gap with empty text.
bool GCCsvHelper::openAndResolveFile(const char* fileName) {
    if (!fileName) return false;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(fileName)) return false;
    parseText(files->getStringFromFile(files->fullPathForFilename(fileName)));
    return true;
}

void GCCsvHelper::parseText(const std::string& content) {
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        // The last line needs no line break; pos then moves past the end and stops the loop.
        if (end == std::string::npos) end = content.size();
        if (end > pos) { // a run of line breaks gives no row
            std::string line = content.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> fields = splitFields(line);
            if (static_cast<int>(fields.size()) > columnCount) columnCount = static_cast<int>(fields.size());
            rows.push_back(std::move(fields));
        }
        pos = end + 1;
    }
}

// The line a,"b,c",d gives three fields: a, then b,c without its quotes, then d.
std::vector<std::string> GCCsvHelper::splitFields(const std::string& line) const {
    std::vector<std::string> fields;
    if (line.empty()) return fields;
    size_t pos = 0;
    for (;;) {
        // For "a," the separator moves pos to 2, the line's length, so the result is "a" and an
        // empty field.
        if (pos >= line.size()) { // the line ended with a separator: one last, empty field
            fields.emplace_back();
            break;
        }
        size_t sep;
        if (line[pos] == '"') {
            const size_t close = line.find('"', pos + 1);
            // Without a closing quote the rest of the line, separators included, becomes the last
            // field.
            if (close == std::string::npos) {
                fields.push_back(line.substr(pos + 1));
                break;
            }
            fields.push_back(line.substr(pos + 1, close - pos - 1));
            // The search resumes behind the closing quote, so separators inside the quotes do not
            // split the field.
            sep = line.find(separator, close + 1);
        } else {
            sep = line.find(separator, pos);
            fields.push_back(line.substr(pos, sep == std::string::npos ? std::string::npos : sep - pos));
        }
        if (sep == std::string::npos) break;
        pos = sep + separator.size();
    }
    return fields;
}

std::string GCCsvHelper::getData(unsigned row, unsigned column) const {
    if (row >= rows.size()) return std::string();
    // Compared as long long because a cast to int could turn a huge column negative and let it
    // through: 4294967295 would become -1.
    if (static_cast<long long>(column) >= columnCount) return std::string();
    const auto& fields = rows[row];
    if (column >= fields.size()) return std::string();
    return fields[column];
}
