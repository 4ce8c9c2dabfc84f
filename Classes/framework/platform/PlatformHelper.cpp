// Each platform operation is one static call of the delegate; only number-to-text and event packing happen here.
#include "framework/platform/PlatformHelper.h"

#include <cstdarg>
#include <cstdio>

// Forwards analytics events, remote values, device queries and user requests to one Java class
// through javaHelper. Event methods narrow step by step: the int and list overloads turn their
// arguments into text and call the string overloads, which show the fields to the tap and then
// call Java. An event therefore reaches the tap once, whichever overload it entered by. Lists
// travel as joined text, so keys and values must be given in the same order and number. The text
// passed to javaHelper is the Java method's name, which may differ from the C++ one.
std::string Vec_To_Str(const std::vector<std::string>& list, const std::string& separator) {
    std::string out;
    for (const std::string& item : list) {
        out += item;
        out += separator;
    }
    // Removes the trailing separator, which works because the callers here pass a single
    // character: {"a", "b"} with "&" builds "a&b&" and returns "a&b". The check guards pop_back,
    // which is undefined on an empty string.
    if (!out.empty()) out.pop_back();
    return out;
}

namespace {
PlatformHelper::EventTap& eventTap() {
    // A function-local static is built on first use, so setEventTap works even during another
    // file's static initialization.
    static PlatformHelper::EventTap tap;
    return tap;
}
} // namespace

void PlatformHelper::setEventTap(EventTap tap) { eventTap() = std::move(tap); }

void PlatformHelper::tap(std::initializer_list<std::string> fields) {
    // Calling an empty std::function would throw, and without a tap the vector need not be built.
    if (eventTap()) eventTap()(std::vector<std::string>(fields));
}

PlatformHelper* PlatformHelper::getInstance() {
    static PlatformHelper instance;
    return &instance;
}

PlatformHelper::PlatformHelper() : javaHelper(kClassPath) {}

void PlatformHelper::init() { inited = true; }

bool PlatformHelper::isAppDebug() { return javaHelper.call_Java_Bool_Void("isAppDebug"); }

std::string PlatformHelper::getVersionName() { return javaHelper.call_Java_String_Void("getVersionName"); }

int PlatformHelper::getVersionCode() { return javaHelper.call_Java_Int_Void("getVersionCode"); }

void PlatformHelper::openWebUrl(const std::string& url) { javaHelper.call_Java_Void_String("openWebUrl", url); }

void PlatformHelper::doShareText(const std::string& text) { javaHelper.call_Java_Void_String("doShareText", text); }

void PlatformHelper::doAlert(const std::string& text) { javaHelper.call_Java_Void_String("alert", text); }

void PlatformHelper::doRate(bool flag) { javaHelper.call_Java_Void_Bool("doRate", flag); }

bool PlatformHelper::isNetworkConnected() { return javaHelper.call_Java_Bool_Void("isNetworkConnected"); }

void PlatformHelper::doSendEmail(const std::string& address, const std::string& subject) {
    javaHelper.call_Java_Void_String2("doSendEmail", address, subject);
}

bool PlatformHelper::contain7Days() { return javaHelper.call_Java_Bool_Void("contain7Days"); }

bool PlatformHelper::isChromeBook() { return javaHelper.call_Java_Bool_Void("isChromeBook"); }

void PlatformHelper::clearFirebaseCache() { javaHelper.call_Java_Void_Void("clearFirebaseCache"); }

void PlatformHelper::doEventByName(const std::string& name) {
    tap({"name", name});
    javaHelper.call_Java_Void_String("doEventByName", name);
}

void PlatformHelper::doEventByValue(const std::string& name, const std::string& key, const std::string& value) {
    tap({"value", name, key, value});
    javaHelper.call_Java_Void_String3("doEventByValue", name, key, value);
}

void PlatformHelper::doEventByParam(const std::string& name, const std::string& keys, const std::string& values) {
    tap({"param", name, keys, values});
    javaHelper.call_Java_Void_String3("doEventByParam", name, keys, values);
}

void PlatformHelper::doEventAdjust(const std::string& token) {
    tap({"adjust", token});
    javaHelper.call_Java_Void_String("doEventAdjust", token);
}

void PlatformHelper::doEventFacebook(const std::string& name) {
    tap({"facebook", name});
    javaHelper.call_Java_Void_String("doEventFacebook", name);
}

void PlatformHelper::updateRemoteConfig() { javaHelper.call_Java_Void_Void("updateRemoteConfig"); }

int PlatformHelper::getRemoteInt(const std::string& key) { return javaHelper.call_Java_Int_String("getRemoteIntValue", key); }

bool PlatformHelper::getRemoteBool(const std::string& key) {
    return javaHelper.call_Java_Bool_String("getRemoteBoolValue", key);
}

std::string PlatformHelper::getRemoteString(const std::string& key) {
    return javaHelper.call_Java_String_String("getRemoteStringValue", key);
}

float PlatformHelper::getRemoteFloat(const std::string& key) {
    return javaHelper.call_Java_Float_String("getRemoteFloatValue", key);
}

float PlatformHelper::getPhoneBottomH() { return 0.0f; }

float PlatformHelper::getPhoneTopH() { return 0.0f; }

void PlatformHelper::doShare(const std::string&, const std::string&, const std::string&) {}

void PlatformHelper::doEventByValue(const std::string& name, const std::string& key, int value) {
    // The std::string argument selects the string overload, so this does not call itself.
    doEventByValue(name, key, std::to_string(value));
}

void PlatformHelper::doEventByValue2(const std::string& name, const std::string& key1, int value1,
                                     const std::string& key2, int value2) {
    // With keys "a", "b" and values 1, 2, Java receives "a&b" and "1&2".
    doEventByParam(name, std::vector<std::string>{key1, key2},
                   std::vector<std::string>{std::to_string(value1), std::to_string(value2)});
}

void PlatformHelper::doEventByValue2(const std::string& name, const std::string& key1, const std::string& value1,
                                     const std::string& key2, const std::string& value2) {
    doEventByParam(name, std::vector<std::string>{key1, key2}, std::vector<std::string>{value1, value2});
}

void PlatformHelper::doEventByParam(const std::string& name, const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values) {
    doEventByParam(name, Vec_To_Str(keys, "&"), Vec_To_Str(values, "&"));
}

void PlatformHelper::doEventByFormat(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    // The first vsnprintf only measures, but it uses up its va_list, so it gets a copy and the
    // second pass can read args from the start.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // For "level_%d" with 12, n is 8: the string gets 8 characters and vsnprintf is allowed 9,
        // the last being the terminator, which lands on the string's own.
        text.resize(static_cast<size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    // A negative n is a formatting error and sends nothing; 0 sends an event with an empty name.
    if (n >= 0) doEventByName(text);
}
