// The interface languages and how the device's language and country codes map onto them.
#pragma once

#include <functional>
#include <string>

/// Stored as an int under "game_lang"; values outside the list read as english wherever a name is needed.
enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE = 1,
    CHINESE_TRADITION = 2,
    FRENCH = 3,
    ITALIAN = 4,
    GERMAN = 5,
    SPANISH = 6,
    DUTCH = 7,
    RUSSIAN = 8,
    KOREAN = 9,
    JAPANESE = 10,
    HUNGARIAN = 11,
    PORTUGUESE = 12,
    ARABIC = 13,
    NORWEGIAN = 14,
    POLISH = 15,
    TURKISH = 16,
    UKRAINIAN = 17,
    ROMANIAN = 18,
    BULGARIAN = 19,
    BELARUSIAN = 20,
    VIETNAMESE = 21,
    THAI = 22,
    INDONESIAN = 23,
    FARSI = 24,
    FINNISH = 25,
    HINDI = 26,
    MALAY = 27,
};

/// Logs "getLanguageTypeByISO2:[code]" and maps the first two characters of an ISO 639-1 code
/// (Indonesian as "in"); anything unknown, or shorter than two characters, is english.
LanguageType getLanguageTypeByISO2(const std::string& code);

/// The device's language: its language code mapped as above; a Chinese device is traditional Chinese when
/// its country (first two characters, compared in lower case) is "hk", "mo", "sg" or "tw".
LanguageType getCurrentLanguage();

/// Where the country of a Chinese device comes from. Default: the Java part's "getCurrentCountry" of
/// org/tessarin/app/EngineHelper, else (no answer) the device locale's country.
using CountryCodeSource = std::function<std::string()>;
void setCountryCodeSource(CountryCodeSource source);
/// Back to the default source.
void resetCountryCodeSource();
