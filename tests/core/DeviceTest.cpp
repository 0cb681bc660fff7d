/*
 * Checks what the program learns about the machine it runs on and what it asks of it. Most answers
 * pass through services shared by the whole process: a test installs a device in
 * platform::services(), asks NativeBridge or kqhelper, and reads the launcher to see what was
 * opened. Because that state outlives a test, the device, time zone and display language are set
 * again once a test is done with them.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

#include "core/NativeBridge.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Utils.h"
#include "engine/Driver.h"
#include "engine/Runtime.h"
#include "engine/backend/Display.h"
#include "engine/widgets/Text.h"
#include "platform/Platform.h"

using namespace engine;

namespace {

/// A machine whose connection and screen the test chooses.
class ChosenDevice final : public platform::Device {
public:
    ChosenDevice(bool online, float inches) : _online(online), _inches(inches) {}
    bool isOnline() const override { return _online; }
    float screenInches() const override { return _inches; }

private:
    bool _online;
    float _inches;
};

class DeviceQuestions : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the plain device is back in place while
    // the driver still exists.
    ~DeviceQuestions() override { platform::services().device = std::make_unique<platform::Device>(); }

    Driver driver;
};

TEST_F(DeviceQuestions, TheConnectionAndTheScreenAreTheMachines) {
    struct Case {
        bool online;
        float inches;
        bool isTablet;
    };
    // The limit for a tablet lies above 6.5 inches and no higher than 10.1; an unknown screen of 0
    // inches is no tablet.
    for (const auto& [online, inches, isTablet] : {Case{false, 0, false}, {true, 6.5f, false}, {true, 10.1f, true}}) {
        platform::services().device = std::make_unique<ChosenDevice>(online, inches);
        EXPECT_EQ(NativeBridge::networkAvaiable(), online) << inches;
        EXPECT_EQ(kqhelper::device::isInternetConnection(), online) << inches;
        EXPECT_EQ(NativeBridge::getInchDevice(), inches);
        EXPECT_EQ(NativeBridge::isTabletDevice(), isTablet) << inches;
        EXPECT_TRUE(NativeBridge::isRetinaDevice());
    }
}

TEST_F(DeviceQuestions, TheTimeZoneIsCountedInHoursAheadOfUtc) {
    // POSIX zone strings count hours behind UTC, so the sign turns round: "ICT-7" is 7 hours ahead
    // and "VET+4:30" gives -4.5, the half hour kept as a fraction.
    for (const auto& [zone, hours] : {std::pair{"UTC0", 0.f}, {"ICT-7", 7.f}, {"VET+4:30", -4.5f}}) {
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again after the environment has changed.
        tzset();
        EXPECT_FLOAT_EQ(NativeBridge::getTimeZoneOffset(), hours) << zone;
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(DeviceQuestions, AMailIsHandedToTheMailProgramWithItsPartsIntact) {
    NativeBridge::sendMail("ann@home.example", "Hi & bye?", "line 1\nline 2");
    // An unescaped "&" in the subject would begin a new field of the query. Spaces become %20, not
    // "+".
    EXPECT_EQ(platform::launcher().lastUrl(),
              "mailto:ann%40home.example?subject=Hi%20%26%20bye%3F&body=line%201%0Aline%202");
}

// A phone's own services, and the window's raising that only a link handed over asks for, are asked for by none of
// these.
TEST_F(DeviceQuestions, WhatOnlyAPhoneDoesAsksNothingOfTheMachine) {
    driver.runtime().display().takeFrontRequest();
    // An earlier test may have opened something, so the address is compared with itself and not
    // with nothing.
    const std::string opened = platform::launcher().lastUrl();
    kqhelper::utils::bringWindowsToFront();
    NativeBridge::setCrashlyticsKeyValue("lesson", "7");
    NativeBridge::PushReminder({"Come back"}, {3600});
    NativeBridge::initPush();
    NativeBridge::initAlarm("08:00");
    NativeBridge::keepBackLightOn(true);
    NativeBridge::changeDeviceOrientation(true);
    EXPECT_FALSE(driver.runtime().display().takeFrontRequest());
    EXPECT_EQ(platform::launcher().lastUrl(), opened);
}

TEST_F(DeviceQuestions, ClearingTheUserDefaultsWipesEverySetting) {
    TWDefault::getInstance()->setStringForKey("key.device.identifier", "abc");
    kq::PlatformConfig::getInstance()->clearUserDefaults();
    // Getting the fallback back shows that the key itself is gone.
    EXPECT_EQ(TWDefault::getInstance()->getStringForKey("key.device.identifier", "none"), "none");
}

TEST_F(DeviceQuestions, EitherLanguageKeepsTheFontsThatTheLayoutsSet) {
    namespace language = kqhelper::language;
    auto* text = make<Text>("Xin chào", "fonts/Mikado-Bold.ttf", 30);
    for (const int id : {language::English, language::Vietnamese}) {
        language::setDisplayLangId(id);
        for (const auto role : {language::TextType::Body, language::TextType::Title, language::TextType::Button}) {
            language::setFontByLang(text, role);
            // The list form takes the same text twice without harm.
            language::setFontByLang({text, text}, role);
            EXPECT_EQ(text->getFontName(), "fonts/Mikado-Bold.ttf");
            EXPECT_EQ(language::getFontByLang(role), "");
        }
    }
    language::setDisplayLangId(language::English);
}

}  // namespace
