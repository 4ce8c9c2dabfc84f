// The country of a Chinese device comes from the Java part; it decides between the two Chinese tables.
#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "engine/platform/Device.h"
#include "framework/helper/LanguageType.h"

namespace {

class DeviceLanguageTest : public jvmtest::JvmTest {};

TEST_F(DeviceLanguageTest, TheJavaPartsCountryChoosesTraditionalChinese) {
    eng::Device::setLanguageCode("zh");
    eng::Device::setCountryCode("cn"); // the Java part's answer comes first
    struct Case {
        const char* countryJson;
        LanguageType type;
    };
    const Case cases[] = {
        {"\"TW\"", LanguageType::CHINESE_TRADITION},
        {"\"hk\"", LanguageType::CHINESE_TRADITION},
        {"\"cn\"", LanguageType::CHINESE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countryJson);
        setSetting("country", c.countryJson);
        EXPECT_EQ(getCurrentLanguage(), c.type);
    }
}

} // namespace
