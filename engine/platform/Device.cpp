// Device services on the desktop: recorded vibration, language and country from the locale.
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {

// Keeps vibration requests and two locale codes in file-wide state guarded by one mutex. The codes
// are read from the environment on first use, by whichever getter or setter comes first, and are
// then kept until a setter or a reset changes them.
std::mutex g_deviceMutex;
bool g_loaded = false;
std::string g_language;
std::string g_country;
std::vector<float> g_vibrations;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool twoLetters(const std::string& s) {
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1]));
}

// "zh_TW.UTF-8@euro" -> "zh", "tw"; "C" and "POSIX" name no language.
void loadLocked() {
    // The caller holds g_deviceMutex. Later changes to the environment go unseen until g_loaded is
    // cleared.
    if (g_loaded) return;
    g_loaded = true;
    std::string locale;
    // The first variable that is set and not empty wins, even if it names no language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    size_t end = locale.find_first_of(".@");
    if (end != std::string::npos) locale.resize(end);
    size_t underscore = locale.find('_');
    std::string language = lower(locale.substr(0, underscore));
    std::string country = underscore == std::string::npos ? std::string() : lower(locale.substr(underscore + 1));
    // "C" is lowered to one letter and fails the test, so the language becomes "en"; "de" has no
    // underscore, so its country stays empty.
    g_language = twoLetters(language) ? language : "en";
    g_country = twoLetters(country) ? country : std::string();
}

} // namespace

void Device::vibrate(float seconds) {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    g_vibrations.push_back(seconds);
}

std::vector<float> Device::vibrations() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    return g_vibrations;
}

void Device::clearVibrations() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    g_vibrations.clear();
}

std::string Device::getLanguageCode() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    loadLocked();
    return g_language;
}

void Device::setLanguageCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    // Load first, or the next getter would run the load and overwrite the code set here.
    loadLocked();
    g_language = lower(code);
}

std::string Device::getCountryCode() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    loadLocked();
    return g_country;
}

void Device::setCountryCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    loadLocked();
    g_country = lower(code);
}

void Device::resetForTests() {
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    // Without clearing the flag, loadLocked() would return at once and keep the codes set by hand.
    g_loaded = false;
    g_vibrations.clear();
    loadLocked();
}

} // namespace eng
