// java.util.Locale of the simulated device: the default locale follows the device's language.
#include <gtest/gtest.h>

#include <string>

#include "platform/native/JavaObject.h"
#include "platform/native/SimulatedDevice.h"

namespace {

TEST(JavaLocaleTest, TheDefaultLocaleIsTheDevicesLanguage) {
    struct Case {
        std::string language;
        std::string lang;
        std::string country;
        std::string text;
    };
    // The text is split at the first underscore only: zh_CN_#Hans gives the language zh and the
    // country CN_#Hans, while de has no underscore and so no country.
    for (const Case& c : {Case{"pt_BR", "pt", "BR", "pt_BR"}, Case{"de", "de", "", "de"},
                          Case{"zh_CN_#Hans", "zh", "CN_#Hans", "zh_CN_#Hans"}}) {
        SCOPED_TRACE(c.language);
        // Connecting again without a Disconnect replaces the device, so each round sees its own
        // language.
        native::SimulatedDevice::Connect({.apiPrefix = "glimwick", .language = c.language});
        const auto locale = native::JavaClass("java.util.Locale").CallStatic<native::JavaObject>("getDefault");
        ASSERT_FALSE(locale.IsNull());
        EXPECT_EQ(locale.Call<std::string>("getLanguage"), c.lang);
        EXPECT_EQ(locale.Call<std::string>("getCountry"), c.country);
        EXPECT_EQ(locale.Call<std::string>("toString"), c.text);
        // The method returns a string, and asking for an integer is refused, not converted.
        EXPECT_THROW(locale.Call<int32_t>("getLanguage"), native::JavaException);
    }
    native::SimulatedDevice::Connect({.apiPrefix = "glimwick", .language = ""});
    EXPECT_TRUE(native::JavaClass("java.util.Locale").CallStatic<native::JavaObject>("getDefault").IsNull());
    native::SimulatedDevice::Disconnect();
    // The class is found only while a device is connected.
    EXPECT_THROW(native::JavaClass("java.util.Locale"), native::JavaException);
}

}  // namespace
