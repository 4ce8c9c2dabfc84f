// Choosing the interface language from the store or the device, its fallbacks, and the string tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/notify/NotificationCenter.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/LanguageType.h"
#include "framework/helper/MultiLanguageManager.h"
#include "NativeAppInit.h"
#include "support/GameHarness.h"
#include "support/TestEnvironment.h"

namespace {

constexpr const char* kList = "db/language_support.json";

/// A writable folder that shadows the packaged language files with the test's own.
class Localisation : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        const std::string full = env.writablePath() + name;
        ASSERT_TRUE(files->createDirectory(full.substr(0, full.rfind('/'))));
        ASSERT_TRUE(files->writeStringToFile(text, full));
    }
    /// A table whose every text names its file word, so a test sees which one was loaded.
    void writeTable(const std::string& word) {
        write("db/language/" + word + ".xml",
              "<string><item key=\"which\" value=\"" + word + "\"/><item key=\"only_" + word +
                  "\" value=\"1\"/></string>");
    }
    void device(const std::string& language, const std::string& country) {
        eng::Device::setLanguageCode(language);
        eng::Device::setCountryCode(country);
    }
    static MultiLanguageManager* manager() { return MultiLanguageManager::getInstance(); }

    harness::TestEnvironment env;
};

TEST_F(Localisation, IsoCodesMapByTheirFirstTwoCharactersAndAreLogged) {
    struct Case {
        const char* code;
        LanguageType type;
    };
    const Case cases[] = {
        {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
        {"de_AT", LanguageType::GERMAN},  {"ar", LanguageType::ARABIC},    {"fa", LanguageType::FARSI},
        {"in", LanguageType::INDONESIAN}, {"id", LanguageType::ENGLISH},   {"nb", LanguageType::NORWEGIAN},
        {"uk", LanguageType::UKRAINIAN},  {"ms", LanguageType::MALAY},     {"xx", LanguageType::ENGLISH},
        {"e", LanguageType::ENGLISH},     {"", LanguageType::ENGLISH},     {"FR", LanguageType::ENGLISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(getLanguageTypeByISO2(c.code), c.type);
        EXPECT_TRUE(env.logContains(std::string("getLanguageTypeByISO2:[") + c.code + "]"));
    }
}

TEST_F(Localisation, AChineseDeviceIsTraditionalInHongKongMacaoSingaporeAndTaiwan) {
    struct Case {
        const char* country;
        LanguageType type;
    };
    const Case cases[] = {
        {"hk", LanguageType::CHINESE_TRADITION}, {"mo", LanguageType::CHINESE_TRADITION},
        {"sg", LanguageType::CHINESE_TRADITION}, {"tw", LanguageType::CHINESE_TRADITION},
        {"TW", LanguageType::CHINESE_TRADITION}, {"twn", LanguageType::CHINESE_TRADITION},
        {"cn", LanguageType::CHINESE},           {"", LanguageType::CHINESE},
        {"t", LanguageType::CHINESE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        eng::Device::setLanguageCode("zh");
        setCountryCodeSource([&] { return std::string(c.country); });
        EXPECT_EQ(getCurrentLanguage(), c.type);
    }
    // The country only matters for Chinese.
    eng::Device::setLanguageCode("fr");
    setCountryCodeSource([] { return std::string("tw"); });
    EXPECT_EQ(getCurrentLanguage(), LanguageType::FRENCH);
}

TEST_F(Localisation, FileWordsAndListNames) {
    EXPECT_EQ(MultiLanguageManager::toString(LanguageType::CHINESE_TRADITION), "chinese_tradition");
    EXPECT_EQ(MultiLanguageManager::toString(LanguageType::DUTCH), "dutch");
    EXPECT_EQ(MultiLanguageManager::toString(LanguageType::INDONESIAN), "indonesian");
    EXPECT_EQ(MultiLanguageManager::toString(LanguageType::FARSI), "farsi");
    // Languages without a table of their own, and values outside the list, share english.
    for (int v : {0, 17, 18, 19, 20, 22, 25, 26, 27, 28, -1, 1000}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(MultiLanguageManager::toString(static_cast<LanguageType>(v)), "english");
    }
    EXPECT_EQ(MultiLanguageManager::parse("chinese_tradition"), LanguageType::CHINESE_TRADITION);
    EXPECT_EQ(MultiLanguageManager::parse("arabic"), LanguageType::ARABIC);
    EXPECT_EQ(MultiLanguageManager::parse("dutch"), LanguageType::ENGLISH); // no list name
    EXPECT_EQ(MultiLanguageManager::parse("Arabic"), LanguageType::ENGLISH);
}

TEST_F(Localisation, TheDeviceLanguageLoadsItsPackagedTable) {
    device("fr", "fr");
    manager()->init(kList);
    EXPECT_EQ(manager()->getCurLanguageType(), LanguageType::FRENCH);
    EXPECT_EQ(manager()->getCurLanguageString(), "french");
    EXPECT_EQ(CStrinCfg::getInstance()->getFileName(), "db/language/french.xml");
    EXPECT_EQ(getLocalString("ads_no_net_tip"),
              "Pas de connexion réseau. Vérifiez votre connexion et réessayez.");
    EXPECT_EQ(getLocalString("no_such_key"), "no_such_key");
    // The device's choice is not stored.
    EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey("game_lang"));
}

TEST_F(Localisation, TraditionalChineseFallsBackToChineseWhenOnlyThatIsSupported) {
    write(kList, R"([{"type": "english", "name": "English", "support": true},
                     {"type": "chinese", "name": "Chinese", "support": true},
                     {"type": "chinese_tradition", "name": "Traditional", "support": false}])");
    writeTable("chinese");
    writeTable("chinese_tradition");
    device("zh", "tw");
    manager()->init(kList);
    EXPECT_EQ(manager()->getCurLanguageType(), LanguageType::CHINESE);
    EXPECT_EQ(getLocalString("which"), "chinese");
    EXPECT_FALSE(manager()->isLanguageSupport(LanguageType::CHINESE_TRADITION));
}

TEST_F(Localisation, UnsupportedLanguagesFallBackToEnglish) {
    // "dutch" is no list name: the entry is kept, as a supported english one.
    write(kList, R"([{"type": "dutch", "name": "Nederlands", "support": true},
                     {"type": "french", "name": "Francais", "support": true}])");
    writeTable("english");
    writeTable("dutch");
    struct Case {
        const char* code;
        LanguageType type;
    };
    // Unsupported traditional Chinese becomes chinese without asking the list again; its table is then
    // the english one.
    const Case cases[] = {{"nl", LanguageType::ENGLISH}, {"uk", LanguageType::ENGLISH},
                          {"zh", LanguageType::CHINESE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        MultiLanguageManager::resetForTests();
        CSingleton<CStrinCfg>::destroyInstance();
        device(c.code, "tw");
        manager()->init(kList);
        EXPECT_EQ(manager()->getCurLanguageType(), c.type);
        EXPECT_EQ(manager()->getCurLanguageString(), "english");
        EXPECT_EQ(getLocalString("which"), "english");
        ASSERT_EQ(manager()->getSupportLanguageCount(), 2);
        EXPECT_EQ(manager()->getDisplayNameList()[0].type, LanguageType::ENGLISH);
        EXPECT_EQ(manager()->getDisplayNameList()[0].name, "Nederlands");
        EXPECT_TRUE(manager()->getDisplayNameList()[0].supported);
    }
}

TEST_F(Localisation, OnlyEntriesWithSupportLiterallyTrueAreKeptAndAtMostTwentyThree) {
    std::string list = "[";
    list += R"({"type": "french", "name": "a", "support": 1},)";
    list += R"({"type": "french", "name": "b", "support": "true"},)";
    list += R"({"type": "french", "name": "c"},)";
    list += R"({"type": "french", "support": true},)";      // no name: skipped
    list += R"({"type": 3, "name": "d", "support": true},)"; // no type text: skipped
    list += R"(17, "german",)";
    for (int i = 0; i < 30; ++i) list += std::string(i ? "," : "") + R"({"type": "german", "name": "g)" +
                                          std::to_string(i) + R"(", "support": true})";
    list += "]";
    write(kList, list);
    device("fr", "");
    manager()->init(kList);
    EXPECT_EQ(manager()->getSupportLanguageCount(), MultiLanguageManager::kMaxLanguages);
    EXPECT_EQ(manager()->getDisplayNameList()[0].name, "g0");
    EXPECT_EQ(manager()->getDisplayNameList()[22].name, "g22");
    EXPECT_FALSE(manager()->isLanguageSupport(LanguageType::FRENCH));
    EXPECT_EQ(manager()->getCurLanguageType(), LanguageType::ENGLISH);
}

TEST_F(Localisation, AMissingOrDamagedListLeavesEveryLanguageOnEnglish) {
    for (const char* text : {"", "{\"type\": \"french\"}", "[{\"type\": \"french\", \"support\": tr"}) {
        SCOPED_TRACE(text);
        MultiLanguageManager::resetForTests();
        CSingleton<CStrinCfg>::destroyInstance();
        if (*text) write(kList, text);
        device("fr", "");
        manager()->init(*text ? kList : "db/nowhere.json");
        EXPECT_EQ(manager()->getSupportLanguageCount(), 0);
        EXPECT_EQ(manager()->getCurLanguageString(), "english");
        EXPECT_EQ(CStrinCfg::getInstance()->getFileName(), "db/language/english.xml");
    }
}

TEST_F(Localisation, AStoredChoiceWinsOverTheDeviceAndInitRunsOnce) {
    eng::UserDefault::getInstance()->setIntegerForKey("game_lang", static_cast<int>(LanguageType::GERMAN));
    device("fr", "");
    manager()->init(kList);
    EXPECT_EQ(manager()->getCurLanguageType(), LanguageType::GERMAN);
    EXPECT_EQ(getLocalString("ui_play"), "Spielen");

    eng::UserDefault::getInstance()->setIntegerForKey("game_lang", static_cast<int>(LanguageType::SPANISH));
    manager()->init(kList); // later calls do nothing
    EXPECT_EQ(manager()->getCurLanguageType(), LanguageType::GERMAN);

    // A stored value outside the list reads as english.
    MultiLanguageManager::resetForTests();
    eng::UserDefault::getInstance()->setIntegerForKey("game_lang", 99);
    manager()->init(kList);
    EXPECT_EQ(manager()->getCurLanguageType(), LanguageType::ENGLISH);
    EXPECT_EQ(getLocalString("ui_play"), "Play");
}

TEST_F(Localisation, ChangingTheLanguageStoresItAndPostsTheNotification) {
    device("en", "");
    manager()->init(kList);
    int posts = 0;
    int observer = 0;
    eng::NotificationCenter::getInstance()->addObserver(&observer, "notify_language",
                                                         [&](eng::Ref*) { ++posts; });
    manager()->changeLanguage(LanguageType::JAPANESE);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("game_lang", -1),
              static_cast<int>(LanguageType::JAPANESE));
    EXPECT_EQ(getLocalString("ui_play"), "プレイ");
    // An unsupported choice stores its fallback.
    manager()->loadLanguage(LanguageType::KOREAN, true);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("game_lang", -1), 0);
    eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(Localisation, TablesAreMergedAndAMissingTableKeepsThePreviousTexts) {
    EXPECT_EQ(getLocalString("which"), "which"); // nothing loaded yet
    writeTable("english");
    writeTable("french");
    CStrinCfg* table = CStrinCfg::getInstance();
    table->loadString("db/language/english.xml");
    table->loadString("db/language/french.xml");
    EXPECT_EQ(getLocalString("which"), "french");
    EXPECT_EQ(getLocalString("only_english"), "1"); // not cleared by the second table
    table->loadString("db/language/missing.xml");
    EXPECT_EQ(getLocalString("which"), "french");
    EXPECT_EQ(table->getFileName(), "db/language/missing.xml");
    table->loadString("");
    EXPECT_EQ(table->getFileName(), "db/language/missing.xml");
}

TEST_F(Localisation, TableItemsFromTheFirstItemOnWithEntitiesAndWhitespaceKept) {
    CStrinCfg* table = CStrinCfg::getInstance();
    ASSERT_TRUE(table->loadFromText(R"(<string>
        <note key="before" value="not read"/>
        <item key="spaced" value="  a &amp; b &#x263A;  "/>
        <item key="dup" value="first"/>
        <other key="after" value="read too"/>
        <item key="dup" value="second"/>
        <item key="no_value"/>
        <item value="no key"/>
        <item key="empty" value=""/>
    </string>)", "fixture"));
    EXPECT_EQ(getLocalString("spaced"), "  a & b \u263A  ");
    EXPECT_EQ(getLocalString("dup"), "second");
    EXPECT_EQ(getLocalString("after"), "read too");
    EXPECT_FALSE(table->hasKey("before"));
    EXPECT_FALSE(table->hasKey("no_value"));
    EXPECT_TRUE(table->hasKey("empty"));
    EXPECT_EQ(getLocalString("empty"), "");
    EXPECT_TRUE(env.logContains("2 items without key or value skipped"));

    const size_t before = table->size();
    EXPECT_FALSE(table->loadFromText("<string><item key='x' value='y'/>", "broken"));
    EXPECT_FALSE(table->loadFromText("<strings><item key='x' value='y'/></strings>", "wrong root"));
    EXPECT_EQ(table->size(), before);
    EXPECT_FALSE(table->hasKey("x"));
}

} // namespace

namespace {

TEST(LocalisationLifetime, ASecondStartOfTheLibraryKeepsTheLoadedStrings) {
    harness::GameHarness game;
    ASSERT_TRUE(game.booted());
    eng::Device::setLanguageCode("es");
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    ASSERT_EQ(getLocalString("ui_play"), "Jugar");
    // The platform starts the library again in the same process: a new delegate replaces the old one,
    // and the language manager, which counts itself initialised, does not load the table again.
    nativeAppInit(nullptr);
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    EXPECT_EQ(getLocalString("ui_play"), "Jugar");
}

} // namespace
