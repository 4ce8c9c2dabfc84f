// Reads the player's settings once at start and writes each one to the key-value store when it changes.
#include "framework/helper/GameData.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace {

// Keeps the player's settings in memory with the key-value store behind them. getInstance creates
// the one object and has initData fill it from the store; from then on getters answer from the
// fields, and setters go through setInt, addInt or setBool, which update field and store together.
// Run state such as the current score lives in fields alone. The static Base64 helpers use the
// same store for separate string entries and leave the fields untouched.
GameData* s_instance = nullptr;

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of the alphabet above, so the two must stay in step: 'b' gives 27, and index 27 holds
// 'b'. The result -1 marks any other character, "=" included.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

GameData* GameData::getInstance() {
    if (!s_instance) {
        s_instance = new GameData();
        s_instance->initData();
    }
    return s_instance;
}

void GameData::resetForTests() {
    delete s_instance;
    s_instance = nullptr;
}

void GameData::initData() {
    // Start-up has to set this flag after the first getInstance, since creating the instance puts
    // it back to false.
    debugBuild = false;
    curScoreNum = 0;
    readIsToturialGuided(false);
    readBestScoreNum(0);
    readGamePlayedTimes(0);
    readUseReviveTimes(0);
    readShowRatePlayedTimes(0);
    readReviveBeforeScore(0);
    readReviveLaterAddScore(0);
    isWaitQuiting = false;
    hasLoadVedioAds = false;
    readIsFirstRate(true);
    readComboCount(0);
    preAdsState = 0;
    // The argument counts only when the store has no entry, so a new player starts with 3.
    readRotateNum(3);
    readIsReplayRotate(false);
    readStarNum(0);
    readUsedPowerBoxId(0);
    readCurGameUsedTime(0);
    readFinishVoteState(false);
    readInAppReviewTimes(0);
    challengeKey.clear();
    challengeFinish = false;
    readAdsClickNum(0);
    readIsClearedFirebase(false);
    eventsKey = 0;
    showFullTime = 0;
    // Derived from the tutorial flag, so it must come after that flag has been read.
    isFirstOpen = !isToturialGuided;
    readIsShake(true);
}

void GameData::setInt(const char* key, int& field, int value) {
    // An unchanged value is not written, even if it came from a default: after reading 3 for lack
    // of an entry, setting 3 still leaves the store without one.
    if (field == value) return;
    field = value;
    store()->setIntegerForKey(key, value);
}

void GameData::addInt(const char* key, int& field, int amount) {
    // Unsigned arithmetic avoids signed overflow: 2147483647 plus 1 becomes -2147483648. The less
    // methods come here with -1.
    field = static_cast<int>(static_cast<uint32_t>(field) + static_cast<uint32_t>(amount));
    store()->setIntegerForKey(key, field);
}

int GameData::readInt(const char* key, int def) {
    return store()->getIntegerForKey(key, def);
}

void GameData::setBool(const char* key, bool& field, bool value) {
    if (field == value) return;
    field = value;
    store()->setBoolForKey(key, value);
}

bool GameData::readBool(const char* key, bool def) {
    return store()->getBoolForKey(key, def);
}

// With the time set at 1000 this holds through 1089 and ends at 1090. The time is not stored, so
// it starts from 0 in a new process.
bool GameData::isShowFullCD() const { return eng::Clock::nowSeconds() - showFullTime < 90; }

void GameData::setShowFullTime() { showFullTime = eng::Clock::nowSeconds(); }

std::string GameData::getGameModeStr() const {
    switch (gameMode) {
    case 0: return "classic";
    case 1: return "challenge";
    case 2: return "events";
    default: return "unknow";
    }
}

// Three bytes become four characters. The text "42" is 0x34 0x32, giving the indices 13, 3 and 8
// and so "NDI=".
std::string GameData::rokaSaveData(const unsigned char* bytes, size_t length) {
    std::string out;
    if (!bytes) return out;
    // Rounds up to whole groups: 2 bytes reserve 4 characters, 4 bytes reserve 8.
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (i + 1 < length) group |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < length) group |= uint32_t(bytes[i + 2]);
        out += kBase64Alphabet[(group >> 18) & 63];
        out += kBase64Alphabet[(group >> 12) & 63];
        out += i + 1 < length ? kBase64Alphabet[(group >> 6) & 63] : '=';
        out += i + 2 < length ? kBase64Alphabet[group & 63] : '=';
    }
    return out;
}

std::string GameData::rokaParseData(const std::string& text) {
    std::string out;
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        int v = base64Value(c);
        if (v < 0) break; // "=" and anything outside the alphabet end the data
        // Old bits may fall off the top, since at most the lowest 12 are still needed.
        bits = (bits << 6) | uint32_t(v);
        bitCount += 6;
        // "NDI=" yields a byte after "D" and another after "I"; the 2 bits left over are padding
        // and are dropped.
        if (bitCount >= 8) {
            bitCount -= 8;
            out += char((bits >> bitCount) & 0xFF);
        }
    }
    return out;
}

void GameData::saveDataByKeyValue(const std::string& key, int value) {
    std::string text = std::to_string(value);
    store()->setStringForKey(key, rokaSaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

int GameData::loadIntDataByKey(const std::string& key, int def) {
    if (!store()->hasKey(key)) return def;
    std::string text = rokaParseData(store()->getStringForKey(key, ""));
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits an int. Empty text or one too large sets ec,
    // while "42x" stops short of the end.
    if (ec != std::errc() || end != text.data() + text.size()) {
        eng::log("GameData: the encoded entry \"%s\" is not a number; using %d", key.c_str(), def);
        return def;
    }
    return value;
}

std::string GameData::loadStringDataByKey(const std::string& key, const std::string& def) {
    if (!store()->hasKey(key)) return def;
    // There is no validity check here: an entry that does not decode gives the bytes up to the
    // first foreign character, possibly none, rather than the default.
    return rokaParseData(store()->getStringForKey(key, ""));
}
