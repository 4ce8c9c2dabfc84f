// The one native entry to the Java part's platform delegate: analytics, remote values, device facts, requests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/platform/CJavaHelper.h"

/// Joins the items, each followed by the separator, then drops the last character ("" for no items).
std::string Vec_To_Str(const std::vector<std::string>& list, const std::string& separator);

class PlatformHelper {
public:
    static constexpr const char* kClassPath = "org/tessarin/app/sdk/AppPlatformDelegate";

    static PlatformHelper* getInstance();

    void init();

    bool isAppDebug();
    std::string getVersionName();
    int getVersionCode();
    void openWebUrl(const std::string& url);
    void doShareText(const std::string& text);
    void doAlert(const std::string& text);
    void doRate(bool flag);
    bool isNetworkConnected();
    void doSendEmail(const std::string& address, const std::string& subject);
    bool contain7Days();
    bool isChromeBook();
    void clearFirebaseCache();
    void doEventByName(const std::string& name);
    void doEventByValue(const std::string& name, const std::string& key, const std::string& value);
    void doEventByParam(const std::string& name, const std::string& keys, const std::string& values);
    void doEventAdjust(const std::string& token);
    void doEventFacebook(const std::string& name);
    void updateRemoteConfig();
    int getRemoteInt(const std::string& key);
    bool getRemoteBool(const std::string& key);
    std::string getRemoteString(const std::string& key);
    float getRemoteFloat(const std::string& key);

    float getPhoneBottomH();
    float getPhoneTopH();
    void doShare(const std::string& text, const std::string& image, const std::string& path);
    /// The value goes as its decimal text.
    void doEventByValue(const std::string& name, const std::string& key, int value);
    void doEventByValue2(const std::string& name, const std::string& key1, int value1, const std::string& key2,
                         int value2);
    void doEventByValue2(const std::string& name, const std::string& key1, const std::string& value1,
                         const std::string& key2, const std::string& value2);
    /// Keys joined by "&", values joined by "&", in the same order.
    void doEventByParam(const std::string& name, const std::vector<std::string>& keys,
                        const std::vector<std::string>& values);
    /// Formats printf-style (any length) and sends the text as an event without parameters.
    void doEventByFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// Sees every analytics event before it goes to the Java part, as the fields the desktop Java part
    /// logs: {"name", event}, {"value", event, key, value}, {"param", event, keys, values},
    /// {"adjust", token}, {"facebook", event}. For tests and tools; empty by default.
    using EventTap = std::function<void(const std::vector<std::string>& fields)>;
    static void setEventTap(EventTap tap);

private:
    PlatformHelper();
    static void tap(std::initializer_list<std::string> fields);

    CJavaHelper javaHelper;
    bool inited = false;
};
