// The string table of the current language: key to text, read from "db/language/<file word>.xml".
#pragma once

#include <map>
#include <string>

#include "framework/helper/CSingleton.h"

/// Held by CSingleton<CStrinCfg> for the whole process: a second start of the library in a live process
/// keeps using the table that the language manager loaded once.
class CStrinCfg {
public:
    static CStrinCfg* getInstance() { return CSingleton<CStrinCfg>::getInstance(); }

    /// Reads a table of items <string><item key=".." value=".."/>...</string>, walking every element
    /// from the first "item" on; each replaces an earlier text of its key. The table is not cleared first,
    /// and a missing or damaged file leaves it as it was. An empty name does nothing.
    void loadString(const std::string& file);
    /// Loads table text directly (what loadString does once the file is read); false when it is not a
    /// string table. `origin` names it in log lines.
    bool loadFromText(const std::string& xml, const std::string& origin);

    /// The text of the key, or the key itself when the table lacks it.
    std::string operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const { return strings.count(key) != 0; }
    size_t size() const { return strings.size(); }
    const std::map<std::string, std::string>& getStrings() const { return strings; }
    const std::string& getFileName() const { return fileName; }

private:
    std::string fileName;
    std::map<std::string, std::string> strings;
};

/// The text of a key in the current table, or the key itself (also before any table is loaded).
std::string getLocalString(const std::string& key);
