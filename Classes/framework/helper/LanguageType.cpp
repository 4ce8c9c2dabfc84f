// The interface languages and how the device's language and country codes map onto them.
#include "framework/helper/LanguageType.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/jni/JavaSupport.h"

namespace {

// Turns the device's language and country codes into a LanguageType. getCurrentLanguage runs the
// language code through getLanguageTypeByISO2 and its table, and only for a Chinese result asks
// the replaceable country source, which decides between the two Chinese variants. That source sits
// in one function-local static shared by the lookup, the setter and the resetter.
struct IsoEntry {
    const char* code;
    LanguageType type;
};

// There is no "en" row, since english is what a failed lookup gives. "zh" gives CHINESE only; the
// traditional variant is picked later from the country.
constexpr IsoEntry kIsoCodes[] = {
    {"zh", LanguageType::CHINESE},    {"fr", LanguageType::FRENCH},     {"it", LanguageType::ITALIAN},
    {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},    {"nl", LanguageType::DUTCH},
    {"ru", LanguageType::RUSSIAN},    {"ko", LanguageType::KOREAN},     {"ja", LanguageType::JAPANESE},
    {"hu", LanguageType::HUNGARIAN},  {"pt", LanguageType::PORTUGUESE}, {"ar", LanguageType::ARABIC},
    {"nb", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},     {"tr", LanguageType::TURKISH},
    {"uk", LanguageType::UKRAINIAN},  {"ro", LanguageType::ROMANIAN},   {"bg", LanguageType::BULGARIAN},
    {"be", LanguageType::BELARUSIAN}, {"vi", LanguageType::VIETNAMESE}, {"th", LanguageType::THAI},
    {"in", LanguageType::INDONESIAN}, {"fa", LanguageType::FARSI},      {"fi", LanguageType::FINNISH},
    {"hi", LanguageType::HINDI},      {"ms", LanguageType::MALAY},
};

// The platform's own answer first; the locale's territory when the Java part cannot say.
std::string defaultCountry() {
    std::string country = eng::JavaSupport::getCurrentCountry();
    if (country.empty()) country = eng::Device::getCountryCode();
    return country;
}

CountryCodeSource& countrySource() {
    static CountryCodeSource source = defaultCountry;
    return source;
}

} // namespace

LanguageType getLanguageTypeByISO2(const std::string& code) {
    eng::log("getLanguageTypeByISO2:[%s]", code.c_str());
    if (code.size() < 2) return LanguageType::ENGLISH;
    // Cutting to two characters lets "pt-BR" match as "pt". The comparison is case-sensitive, so
    // "PT" finds no row and gives english.
    const std::string two = code.substr(0, 2);
    for (const IsoEntry& entry : kIsoCodes) {
        if (two == entry.code) return entry.type;
    }
    return LanguageType::ENGLISH;
}

LanguageType getCurrentLanguage() {
    const LanguageType type = getLanguageTypeByISO2(eng::Device::getLanguageCode());
    if (type != LanguageType::CHINESE) return type;
    const CountryCodeSource& source = countrySource();
    // Calling an empty std::function would throw, so having no source counts as an empty country,
    // which ends in CHINESE.
    std::string country = source ? source() : std::string();
    country = country.substr(0, 2);
    // tolower is undefined for negative char values, hence the detour through unsigned char.
    for (char& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (country == "hk" || country == "mo" || country == "sg" || country == "tw")
        return LanguageType::CHINESE_TRADITION;
    return LanguageType::CHINESE;
}

void setCountryCodeSource(CountryCodeSource source) { countrySource() = std::move(source); }

void resetCountryCodeSource() { countrySource() = defaultCountry; }
