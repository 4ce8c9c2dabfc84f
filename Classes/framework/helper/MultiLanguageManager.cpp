// Chooses the interface language (stored choice, else the device's) among the supported ones and loads
// its string table.
#include "framework/helper/MultiLanguageManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "framework/helper/CStrinCfg.h"

namespace {

// Keeps the list of supported languages and the current one, and loads the matching string table.
// init fills the list from JSON first and then calls loadLanguage, which checks the wanted
// language against that list, falls back if needed and builds the table's path from the result.
// changeLanguage takes the same path but also stores the choice and notifies listeners. The single
// manager hangs on a pointer returned by reference, so that getInstance can fill it and
// resetForTests can clear it.
MultiLanguageManager*& instanceSlot() {
    static MultiLanguageManager* instance = nullptr;
    return instance;
}

struct ListName {
    const char* name;
    LanguageType type;
};

// Only these names are accepted in the language list; the others have no table of their own.
constexpr ListName kListNames[] = {
    {"english", LanguageType::ENGLISH},       {"chinese", LanguageType::CHINESE},
    {"chinese_tradition", LanguageType::CHINESE_TRADITION},
    {"french", LanguageType::FRENCH},         {"italian", LanguageType::ITALIAN},
    {"german", LanguageType::GERMAN},         {"spanish", LanguageType::SPANISH},
    {"russian", LanguageType::RUSSIAN},       {"korean", LanguageType::KOREAN},
    {"japanese", LanguageType::JAPANESE},     {"portuguese", LanguageType::PORTUGUESE},
    {"arabic", LanguageType::ARABIC},         {"turkish", LanguageType::TURKISH},
    {"vietnamese", LanguageType::VIETNAMESE}, {"indonesian", LanguageType::INDONESIAN},
    {"farsi", LanguageType::FARSI},
};

} // namespace

MultiLanguageManager* MultiLanguageManager::getInstance() {
    MultiLanguageManager*& instance = instanceSlot();
    if (!instance) instance = new MultiLanguageManager();
    return instance;
}

// Drops the reference that new gave and clears the slot, so the next getInstance builds a manager
// with an empty list whose init runs again.
void MultiLanguageManager::resetForTests() {
    MultiLanguageManager*& instance = instanceSlot();
    if (instance) instance->release();
    instance = nullptr;
}

// The list has to be read before loadLanguage: with an empty list no language counts as supported
// and the english table is loaded whatever was stored.
void MultiLanguageManager::init(const std::string& listFile) {
    if (initialised) return;
    initialised = true;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (files->isFileExist(listFile)) {
        loadLanguageList(files->getStringFromFile(listFile), listFile);
    } else {
        eng::log("MultiLanguageManager: no language list %s", listFile.c_str());
    }
    // getCurrentLanguage is evaluated as the default argument even when a choice is stored, so its
    // log line appears either way.
    const int stored =
        eng::UserDefault::getInstance()->getIntegerForKey(kLanguageKey, static_cast<int>(getCurrentLanguage()));
    // Not saved, so a language taken from the device is not written as the player's choice and can
    // follow the device on the next start. A stored number outside the enum is unsupported and
    // becomes english.
    loadLanguage(static_cast<LanguageType>(stored), false);
}

bool MultiLanguageManager::loadLanguageList(const std::string& json, const std::string& origin) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsArray()) {
        eng::log("MultiLanguageManager: %s is not a JSON array of languages", origin.c_str());
        return false;
    }
    for (const rapidjson::Value& element : doc.GetArray()) {
        if (!element.IsObject()) continue;
        auto type = element.FindMember("type");
        auto name = element.FindMember("name");
        auto support = element.FindMember("support");
        // Tested before the texts, so an entry that is switched off is passed over without a log
        // line even if it is malformed.
        if (support == element.MemberEnd() || !support->value.IsBool() || !support->value.GetBool()) continue;
        // Without both texts an entry cannot say which table or name it stands for.
        if (type == element.MemberEnd() || !type->value.IsString() || name == element.MemberEnd() ||
            !name->value.IsString()) {
            eng::log("MultiLanguageManager: %s: an entry without \"type\" or \"name\" text is skipped",
                     origin.c_str());
            continue;
        }
        // Entries beyond the array are dropped silently and the result is still true: starting
        // empty, 25 good entries leave the first 23.
        if (supportLanguageCount >= kMaxLanguages) continue;
        LanguageEntry& entry = list[static_cast<size_t>(supportLanguageCount)];
        // A type text missing from kListNames, such as "dutch", is kept as an ENGLISH entry under
        // its own display name.
        entry.type = parse(std::string(type->value.GetString(), type->value.GetStringLength()));
        entry.name.assign(name->value.GetString(), name->value.GetStringLength());
        entry.supported = true;
        ++supportLanguageCount;
    }
    return true;
}

void MultiLanguageManager::loadLanguage(LanguageType type, bool save) {
    curLanguageType = type;
    if (!isLanguageSupport(type)) {
        // If chinese is not in the list either, the current type is still CHINESE, but
        // getCurLanguageString then answers "english" and that table is loaded.
        curLanguageType = type == LanguageType::CHINESE_TRADITION ? LanguageType::CHINESE : LanguageType::ENGLISH;
    }
    // Stores the language after the fallback: asking for CHINESE_TRADITION (2) with only chinese
    // in the list writes 1 and loads db/language/chinese.xml.
    if (save) eng::UserDefault::getInstance()->setIntegerForKey(kLanguageKey, static_cast<int>(curLanguageType));
    CStrinCfg::getInstance()->loadString(
        std::string("db/language/") + getCurLanguageString() + ".xml");
}

void MultiLanguageManager::changeLanguage(LanguageType type) {
    loadLanguage(type, true);
    // Posted after the table is loaded, so that listeners already read the new strings. It is sent
    // even when the language did not change.
    eng::NotificationCenter::getInstance()->postNotification(kNotifyLanguage);
}

std::string MultiLanguageManager::getCurLanguageString() const {
    // The check matters because setCurLanguageType accepts a language that is not in the list.
    return isLanguageSupport(curLanguageType) ? toString(curLanguageType) : std::string("english");
}

bool MultiLanguageManager::isLanguageSupport(LanguageType type) const {
    for (int i = 0; i < supportLanguageCount; ++i) {
        const LanguageEntry& entry = list[static_cast<size_t>(i)];
        if (entry.supported && entry.type == type) return true;
    }
    return false;
}

std::string MultiLanguageManager::toString(LanguageType type) {
    switch (type) {
    case LanguageType::CHINESE: return "chinese";
    case LanguageType::CHINESE_TRADITION: return "chinese_tradition";
    case LanguageType::FRENCH: return "french";
    case LanguageType::ITALIAN: return "italian";
    case LanguageType::GERMAN: return "german";
    case LanguageType::SPANISH: return "spanish";
    case LanguageType::DUTCH: return "dutch";
    case LanguageType::RUSSIAN: return "russian";
    case LanguageType::KOREAN: return "korean";
    case LanguageType::JAPANESE: return "japanese";
    case LanguageType::HUNGARIAN: return "hungarian";
    case LanguageType::PORTUGUESE: return "portuguese";
    case LanguageType::ARABIC: return "arabic";
    case LanguageType::NORWEGIAN: return "norwegian";
    case LanguageType::POLISH: return "polish";
    case LanguageType::TURKISH: return "turkish";
    case LanguageType::VIETNAMESE: return "vietnamese";
    case LanguageType::INDONESIAN: return "indonesian";
    case LanguageType::FARSI: return "farsi";
    default: return "english"; // ukrainian, romanian, ... share the english table
    }
}

// Not the full inverse of toString: toString(POLISH) gives "polish", but parse("polish") gives
// ENGLISH because kListNames lacks it.
LanguageType MultiLanguageManager::parse(const std::string& listName) {
    for (const ListName& entry : kListNames) {
        if (listName == entry.name) return entry.type;
    }
    return LanguageType::ENGLISH;
}
