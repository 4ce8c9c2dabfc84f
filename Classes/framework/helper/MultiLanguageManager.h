// Chooses the interface language (stored choice, else the device's) among the supported ones and loads
// its string table.
#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "framework/helper/LanguageType.h"

/// One supported language of the language list.
struct LanguageEntry {
    LanguageType type = LanguageType::ENGLISH;
    std::string name;
    bool supported = false;
};

class MultiLanguageManager : public eng::Ref {
public:
    static constexpr int kMaxLanguages = 23;
    static constexpr const char* kLanguageKey = "game_lang";
    static constexpr const char* kNotifyLanguage = "notify_language";

    /// Created on first use with an empty list and kept for the life of the process.
    static MultiLanguageManager* getInstance();

    ~MultiLanguageManager() override = default;
    virtual LanguageType getCurLanguageType() const { return curLanguageType; }
    /// Sets the current language without loading anything.
    virtual void setCurLanguageType(LanguageType type) { curLanguageType = type; }
    virtual int getSupportLanguageCount() const { return supportLanguageCount; }
    virtual void setSupportLanguageCount(int count) { supportLanguageCount = count; }

    /// Once per process: reads the language list (a JSON array of {"type", "name", "support"}; only
    /// entries whose "support" is true are kept, at most kMaxLanguages), then loads the language stored
    /// under "game_lang", else the device's.
    void init(const std::string& listFile);
    /// Reads list text as init reads the file (entries are added to those already kept); false when it is
    /// not a JSON array. `origin` names it in log lines.
    bool loadLanguageList(const std::string& json, const std::string& origin);
    /// Makes `type` current, falling back to chinese for an unsupported traditional Chinese and to english
    /// for anything else unsupported; stores the choice when `save`; loads the string table.
    void loadLanguage(LanguageType type, bool save);
    /// loadLanguage(type, true), then posts "notify_language".
    void changeLanguage(LanguageType type);

    /// The file word of the current language ("english" unless it is in the list).
    std::string getCurLanguageString() const;
    bool isLanguageSupport(LanguageType type) const;
    const std::array<LanguageEntry, kMaxLanguages>& getDisplayNameList() const { return list; }

    /// The name of a language's string table and localised atlas; "english" outside 1 to 24.
    static std::string toString(LanguageType type);
    /// The language of a list name ("chinese_tradition", "arabic", ...); english for any other text.
    static LanguageType parse(const std::string& listName);
    /// True for the languages written right to left.
    static bool isRightToLeft(LanguageType type) {
        return type == LanguageType::ARABIC || type == LanguageType::FARSI;
    }

    /// A fresh manager, as in a new process (tests only). The string table is left alone.
    static void resetForTests();

private:
    MultiLanguageManager() = default;

    bool initialised = false;
    LanguageType curLanguageType = LanguageType::ENGLISH;
    int supportLanguageCount = 0;
    std::array<LanguageEntry, kMaxLanguages> list;
};
