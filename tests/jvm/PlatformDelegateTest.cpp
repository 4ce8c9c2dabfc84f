// The platform delegate through the real JVM into the desktop Java part: events, requests, remote values, facts.
#include <gtest/gtest.h>

#include "App_Init.h"
#include "JvmTestSupport.h"
#include "engine/jni/JavaSupport.h"
#include "engine/platform/FileUtils.h"
#include "framework/helper/GameData.h"
#include "framework/platform/PlatformHelper.h"

namespace {

using Lines = std::vector<std::string>;

// Files written through env.writablePath() are visible to Java because the base set-up passes that
// same folder to setDataDir.
class PlatformDelegateTest : public jvmtest::JvmTest {
protected:
    static PlatformHelper* p() { return PlatformHelper::getInstance(); }
    void writeFile(const std::string& name, const std::string& text) {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(eng::FileUtils::getInstance()->writeStringToFile(text, env.writablePath() + name));
    }
    std::string readFile(const std::string& name) {
        return eng::FileUtils::getInstance()->getStringFromFile(env.writablePath() + name);
    }
};

TEST_F(PlatformDelegateTest, AnalyticsEventsReachTheJavaPartWithTheirParameters) {
    p()->doEventByName("game_start");
    p()->doEventByValue("point_score", "score", 1000);
    p()->doEventByValue("delta", "value", -5);
    // Two key and value pairs are recorded in the same "param" form as the lists below: keys
    // joined by '&' in one field, values in the next.
    p()->doEventByValue2("two", "k1", "v1", "k2", "v2");
    p()->doEventByParam("three", std::vector<std::string>{"a", "b", "c"}, std::vector<std::string>{"1", "2", "3"});
    p()->doEventAdjust("k7wpta");
    p()->doEventFacebook("fb_event");
    // Mixes a two-byte and a four-byte UTF-8 character with a real tab. The four-byte one is a
    // surrogate pair in a Java string, so it checks the conversion on the way. The tab must come
    // back as a backslash and 't', since a plain tab separates the fields of a record.
    p()->doEventByName("f\xC3\xAA" "te \xF0\x9F\x8E\x89\ttab");
    const Lines expected = {
        "name\tgame_start",
        "value\tpoint_score\tscore\t1000",
        "value\tdelta\tvalue\t-5",
        "param\ttwo\tk1&k2\tv1&v2",
        "param\tthree\ta&b&c\t1&2&3",
        "adjust\tk7wpta",
        "facebook\tfb_event",
        "name\tf\xC3\xAA" "te \xF0\x9F\x8E\x89\\ttab", // the log keeps a record on one line
    };
    // Reading the records also takes them, so this can be asked only once; the log file below is
    // not emptied by it.
    EXPECT_EQ(analytics(), expected);
    // The same records were appended to the log file of the writable folder.
    std::string file;
    // Each record in the file ends with a newline, the last one included.
    for (const std::string& line : expected) file += line + "\n";
    EXPECT_EQ(readFile("analytics.log"), file);
}

TEST_F(PlatformDelegateTest, RequestsAreLoggedByTheJavaPart) {
    p()->openWebUrl("https://example.org/privacy");
    p()->doShareText("I scored 1000!");
    p()->doAlert("piece table missing");
    p()->doRate(false);
    p()->doSendEmail("support@example.org", "Feedback");
    p()->clearFirebaseCache();
    p()->updateRemoteConfig();
    p()->doShare("ignored", "ignored", "ignored"); // native only: nothing reaches Java
    // The list is compared in call order. A request without arguments is logged as its bare name,
    // and a bool as the word "false".
    EXPECT_EQ(serviceCalls(), (Lines{"url\thttps://example.org/privacy", "share\tI scored 1000!",
                                     "alert\tpiece table missing", "rate\tfalse",
                                     "mail\tsupport@example.org\tFeedback", "clear_firebase_cache",
                                     "update_remote_config"}));
}

TEST_F(PlatformDelegateTest, RemoteValuesComeFromTheConfigurationFile) {
    // The types are mixed on purpose: a number in quotes, a fraction later asked for as an int,
    // JSON text inside a string, a null and escaped characters.
    writeFile("remote_config.json",
              R"({"showCMP": 1, "relive_button_delay": 2.5, "AdShow_VideoApply_EmptyBlockPercentage": "37.5",
                  "event_online2": "[{\"id\":3}]", "flag": true, "nothing": null, "name": "\u4e2d\ud83d\ude00"})");
    EXPECT_EQ(p()->getRemoteInt("showCMP"), 1);
    EXPECT_FLOAT_EQ(p()->getRemoteFloat("relive_button_delay"), 2.5f);
    // The file holds this number as a string, and it still reads as 37.5.
    EXPECT_FLOAT_EQ(p()->getRemoteFloat("AdShow_VideoApply_EmptyBlockPercentage"), 37.5f);
    EXPECT_EQ(p()->getRemoteString("event_online2"), "[{\"id\":3}]");
    EXPECT_EQ(p()->getRemoteString("name"), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_TRUE(p()->getRemoteBool("flag"));
    // A fraction asked for as an int gives its whole part, 2, and not the default 0.
    EXPECT_EQ(p()->getRemoteInt("relive_button_delay"), 2);
    // Absent keys and a null value answer the defaults (a null Java string reads "").
    EXPECT_EQ(p()->getRemoteInt("absent"), 0);
    EXPECT_EQ(p()->getRemoteFloat("absent"), 0.0f);
    EXPECT_FALSE(p()->getRemoteBool("absent"));
    EXPECT_EQ(p()->getRemoteString("absent"), "");
    EXPECT_EQ(p()->getRemoteString("nothing"), "");

    // A script overrides a value; a fresh fetch reads the changed file.
    setRemote("showCMP", "2");
    EXPECT_EQ(p()->getRemoteInt("showCMP"), 2);
    writeFile("remote_config.json", R"({"relive_button_delay": 4})");
    // The clear has to follow the write, as it is what makes the next read go back to the file.
    p()->clearFirebaseCache();
    EXPECT_FLOAT_EQ(p()->getRemoteFloat("relive_button_delay"), 4.0f);
    // The new file has no such key, so the old value must be gone: a fetch replaces the earlier
    // values and does not merge with them.
    EXPECT_EQ(p()->getRemoteString("event_online2"), "");
    serviceCalls();
}

TEST_F(PlatformDelegateTest, MalformedConfigurationReadsAsEmptyAndIsReported) {
    // The text breaks off after a complete "showCMP": 1, yet that value is not used: the read
    // below gives 0.
    writeFile("remote_config.json", R"({"showCMP": 1,)");
    EXPECT_EQ(p()->getRemoteInt("showCMP"), 0);
    const Lines calls = serviceCalls();
    // An ASSERT, because calls[0] below needs an element. Exactly one report is expected for the
    // one read.
    ASSERT_EQ(calls.size(), 1u);
    // rfind with position 0 tests only whether the record starts with this text; what follows the
    // last tab is left open and printed on failure.
    EXPECT_EQ(calls[0].rfind("config\tinvalid\tremote_config.json\t", 0), 0u) << calls[0];
}

TEST_F(PlatformDelegateTest, DeviceFactsComeFromTheSettings) {
    // No settings file has been written yet, so these four answers are the defaults.
    EXPECT_FALSE(p()->isAppDebug());
    EXPECT_TRUE(p()->isNetworkConnected());
    EXPECT_EQ(p()->getVersionName(), "1.0.0");
    EXPECT_EQ(p()->getVersionCode(), 1);
    // Written after the first answers were given, so the new values below also show that those
    // were not kept for good.
    writeFile("desktop_services.json", R"({"debug": true, "network": false, "version_name": "2.3.4",
                                           "version_code": 57, "chromebook": true, "contain_7_days": true})");
    EXPECT_TRUE(p()->isAppDebug());
    EXPECT_FALSE(p()->isNetworkConnected());
    EXPECT_EQ(p()->getVersionName(), "2.3.4");
    EXPECT_EQ(p()->getVersionCode(), 57);
    EXPECT_TRUE(p()->isChromeBook());
    EXPECT_TRUE(p()->contain7Days());
    // The file still says false here; a value set by the test wins over it.
    setSetting("network", "true");
    EXPECT_TRUE(p()->isNetworkConnected());
}

TEST_F(PlatformDelegateTest, EngineSupportAnswersTheCountryInLowerCase) {
    CJavaHelper engine("org/tessarin/app/EngineHelper");
    // The value is passed without JSON quotes and is still taken as text.
    setSetting("country", "TW");
    EXPECT_EQ(engine.call_Java_String_Void("getCurrentCountry"), "tw");
    // A second country shows that the first answer is not remembered; this time the question goes
    // through the engine's own call.
    setSetting("country", "HK");
    EXPECT_EQ(eng::JavaSupport::getCurrentCountry(), "hk");
}

TEST_F(PlatformDelegateTest, DevelopmentBuildAnswerReachesTheStartUpSetUp) {
    setSetting("debug", "true");
    std::vector<bool> overlay;
    // The hook holds a reference to the local overlay, so it is cleared below before the vector
    // goes out of scope.
    App_Init::displayStatsHook() = [&](bool on) { overlay.push_back(on); };
    App_Init().init();
    App_Init::displayStatsHook() = nullptr;
    EXPECT_TRUE(GameData::getInstance()->debugBuild);
    EXPECT_TRUE(App_Init::displayStats());
    // One element means that the hook ran exactly once, with true.
    EXPECT_EQ(overlay, std::vector<bool>{true});
}

} // namespace
