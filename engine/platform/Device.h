// The device's services: vibration (recorded), and its language and country codes.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Device {
public:
    /// Desktop machines cannot vibrate; each request is recorded (in seconds) for tests.
    static void vibrate(float seconds);
    static std::vector<float> vibrations();
    static void clearVibrations();

    /// Two lower-case letters (ISO 639-1). Default from $LC_ALL, $LC_MESSAGES or $LANG, else "en".
    static std::string getLanguageCode();
    static void setLanguageCode(const std::string& code);
    /// Two lower-case letters (ISO 3166-1), from the same locale's territory; "" when none is known.
    static std::string getCountryCode();
    static void setCountryCode(const std::string& code);

    /// Language and country from the environment again, no vibrations.
    static void resetForTests();
};

} // namespace eng
