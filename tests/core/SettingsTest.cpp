/*
 * Checks what the program stores and what it knows about itself: the settings on disk, the display
 * and learning languages, the facts of the device, the debug switches and the SQLite wrapper. Each
 * test builds its own driver before it asks the shared instances for anything, and so works on
 * that driver's data. Two tests prepare a folder first and hand it to a driver, one as its data
 * and one as its package.
 */
#include <gmock/gmock.h>

#include "core/DebugSwitches.h"
#include "core/PlatformConfig.h"
#include "core/Resources.h"
#include "core/TWDefault.h"
#include "core/UtilitySqlite.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "platform/Config.h"

using namespace engine;
using namespace kqhelper;
using testing::ElementsAre;

namespace {

TEST(TWDefault, AWriteIsOnDiskAtOnceAndAWipeRemovesAll) {
    // Declared outside the block, so that the copied folder outlives the first driver and is there
    // for the second.
    const TemporaryFolder copy;
    {
        Driver driver;
        TWDefault::getInstance()->setIntegerForKey("n", -1);
        TWDefault::getInstance()->setStringForKey("s", "");
        TWDefault::getInstance()->setBoolForKey("deleted", true);
        TWDefault::getInstance()->deleteValueForKey("deleted");
        // Copies the folder while the first driver still runs. A write held back until the driver
        // closes would be missing from the copy and so from the second driver.
        std::filesystem::copy(files::writableFolder(), copy.path());
    }
    Driver driver({.dataFolder = copy.path()});
    // The stored -1 and the empty text differ from the defaults passed here, which shows that
    // neither is mistaken for a missing value.
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("n", 5), -1);
    EXPECT_EQ(TWDefault::getInstance()->getStringForKey("s", "default"), "");
    EXPECT_FALSE(TWDefault::getInstance()->getBoolForKey("deleted", false));
    // After the wipe the same key gives the default again.
    device::clearUserDefaults();
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("n", 5), 5);
}

TEST(Language, FallsBackToEnglishAndThenToTheKey) {
    const TemporaryFolder package;
    files::createFolders(package.path() + "localizable");
    // The key "both" is there twice and the first one counts. "n" holds a number, not a text, so
    // asking for it gives the key itself.
    files::write(package.path() + "localizable/en-US.json", R"({"both": "en", "both": "late", "en": "only", "n": 1})");
    files::write(package.path() + "localizable/vi.json", R"({"both": "vi", "vi": "chỉ"})");
    Driver driver({.packageFolder = package.path()});

    // Id 4 takes "en" from the English file because the Vietnamese one lacks it, but id 1 does not
    // look for "vi" in the Vietnamese file. Id 2 has no file here and gives the key, without
    // falling back to English.
    const std::tuple<int, const char*, const char*> cases[] = {{1, "both", "en"}, {1, "vi", "vi"}, {4, "both", "vi"},
                                                               {4, "en", "only"}, {4, "n", "n"},   {2, "both", "both"}};
    for (const auto& [id, key, text] : cases) {
        language::setDisplayLangId(id);
        EXPECT_EQ(language::getDisplayTextOrLiteral(key), text) << id << key;
    }
    language::setDisplayLangId(language::English);
    language::getDisplayTextForKey("absent");
    // The list holds this one entry, so the lookups with getDisplayTextOrLiteral above, which also
    // failed to find some keys, must not have been noted as missing.
    EXPECT_THAT(missing::list(), ElementsAre("text: absent"));
}

TEST(Language, AnOverrideIsNeverStored) {
    Driver driver;
    language::setDisplayLangId(language::Vietnamese);
    // The override changes what is displayed while the stored id stays Vietnamese, and clearing it
    // with nullopt brings the stored choice back.
    language::overrideDisplayLangId(language::English);
    EXPECT_FALSE(language::isDisplayVNLang());
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("key.display.language.id"), language::Vietnamese);
    language::overrideDisplayLangId(std::nullopt);
    EXPECT_TRUE(language::isDisplayVNLang());
}

TEST(Language, TheLearningLanguageIsStoredApartFromTheDisplayLanguage) {
    Driver driver;
    EXPECT_EQ(language::getLearningLangId(), language::English);
    language::setLearningLangId(language::Vietnamese);
    EXPECT_FALSE(language::isDisplayVNLang());
    // Runs the start of the language code again, so the learning language has to come back from
    // storage.
    language::init();
    EXPECT_EQ(language::getLearningLangId(), language::Vietnamese);
    EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("key.learning.language.id"), language::Vietnamese);
}

TEST(Device, PictureQualityIsDecidedOnceAndItsPathsDoNotPileUp) {
    // A window of this size must choose the "hdr" folder, which comes last in the search paths.
    Driver driver({.window = {1920, 1080}});
    core::setUpResources();
    EXPECT_THAT(files::getSearchPaths().back(), testing::HasSubstr("hdr"));
    const auto count = files::getSearchPaths().size();
    // The choice made here has to survive the second set-up, although the window is as large as
    // before. The count stays equal while no "hdr" path is left, so the second set-up replaces the
    // paths of the first instead of adding to them.
    device::setRetina(0);
    core::setUpResources();
    EXPECT_FALSE(device::isRetina());
    EXPECT_THAT(files::getSearchPaths(), testing::SizeIs(count));
    EXPECT_THAT(files::getSearchPaths(), testing::Each(testing::Not(testing::HasSubstr("hdr"))));
}

TEST(Device, IdentityAndTimeFollowTheServer) {
    Driver driver;
    auto* facts = kq::PlatformConfig::getInstance();
    // Until an id is set, the stored "fake_id" is given with "|null" behind it. The id set
    // afterwards replaces the whole text.
    TWDefault::getInstance()->setStringForKey("fake_id", "fake");
    EXPECT_EQ(facts->getDeviceId(), "fake|null");
    facts->setDeviceID("17");
    EXPECT_EQ(facts->getDeviceId(), "17");

    // The time is 100 seconds ahead of the clock, so the answer can match only if the server's
    // time is used from then on.
    const int ahead = device::getCurrentTime() + 100;
    device::setServerTime(ahead);
    EXPECT_EQ(device::getCurrentTime(), ahead);
}

TEST(Device, TheDesktopsFactsAndTheSwitchesThatAreNeverObeyed) {
    Driver driver;
    const auto* facts = kq::PlatformConfig::getInstance();
    EXPECT_EQ(facts->getPackageName(), "zumbo-math");
    EXPECT_EQ(facts->getBuildNumber(), "");
    EXPECT_EQ(facts->getNotchHeight(), 0);
    EXPECT_EQ(facts->getDeviceYearClass(), 2018);
    // There is no result to check: the call just has to return on the desktop.
    facts->forceDismissKeyboard();
    EXPECT_FALSE(facts->isCountryVN());
    // Unlike the debug switches below, this setting is obeyed, and already by the next call.
    TWDefault::getInstance()->setBoolForKey("is_servervn", true);
    EXPECT_TRUE(facts->isCountryVN());

    // Turns on every switch that the list offers, under its own key, so that the answers below are
    // false in spite of what is stored.
    for (const auto& [key, description] : DebugSwitches::debugSwitches()) {
        TWDefault::getInstance()->setBoolForKey(key, true);
    }
    for (const auto isOn :
         {DebugSwitches::isDevEnvironment, DebugSwitches::isTestEnvironment, DebugSwitches::isShowActivityDebug,
          DebugSwitches::isForceGlobalDevice, DebugSwitches::isDisableParentalGate,
          DebugSwitches::isCreateDefaultProfile, DebugSwitches::isLimitBetaLessons}) {
        EXPECT_FALSE(isOn());
    }
}

TEST(Device, TheDebugSwitchesReadTheSameInEveryLanguage) {
    Driver driver;
    // The two hosts come from the configuration, so the expected texts follow it when it changes.
    const std::string api = platform::config().hosts.api, test = platform::config().testHosts.api;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"key.debug.environment.dev", "Môi trường v2 Product  (" + api + ")"},
        {"key.debug.environment.test", "Môi trường Test (" + test + ")"},
        {"key.debug.act.details", "Hiển thị chi tiết activity đang học"},
        {"key.debug.global.device", "Giả lập thiết bị nước ngoài"},
        {"key.debug.parental.gate", "Tắt khóa bảng tính"},
        {"key.debug.default.profile", "Tạo profile mặc định"},
        {"key.debug.beta.lessons", "Giới hạn các lesson được học"},
    };
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::setDisplayLangId(language);
        std::vector<std::pair<std::string, std::string>> rows;
        // Copied in the order of the list and compared as a vector, so a switch that moves to
        // another row fails too.
        for (const auto& [key, description] : DebugSwitches::debugSwitches()) rows.emplace_back(key, description);
        EXPECT_EQ(rows, expected) << language;
    }
}

TEST(UtilitySqlite, FailsUntilOpenedAndThenBindsWhatItCan) {
    Driver driver;
    UtilitySqlite* database = UtilitySqlite::shareInstance();
    // Before the database is opened, a deletion reports failure and a count gives 0.
    EXPECT_FALSE(database->deleteData("twdefault"));
    EXPECT_EQ(database->getCount("twdefault"), 0);

    ASSERT_TRUE(database->onOpenDatabase());
    // SQLite's result code for a statement that has run to its end.
    constexpr int done = 101;
    // Three values for two placeholders: "true" is passed over without taking a place, so "b"
    // becomes the value. A bound text needs no escaping, so "it's" can hold an apostrophe.
    EXPECT_EQ(database->executeQuery("INSERT INTO twdefault VALUES (?, ?)", {"it's", true, "b"}), done);
    // The key is the quoted word 'null', not a NULL. The value column is not given and stays NULL,
    // which getValueFromKey reports as an empty text.
    EXPECT_TRUE(database->insertData("twdefault", "tw_key", "'null'"));
    EXPECT_EQ(database->getValueFromKey("it's"), "b");
    EXPECT_EQ(database->getValueFromKey("null"), "");
    EXPECT_EQ(database->getCount("twdefault", "tw_value IS NULL"), 1);

    EXPECT_TRUE(database->updateData("twdefault", "tw_value = 'c'", "tw_key = 'null'"));
    EXPECT_EQ(database->getValueFromKey("null"), "c");
    EXPECT_EQ(database->getValueFromKey("it's"), "b");
    // Without a condition both rows change, whereas the update above changed just the one it
    // named.
    EXPECT_TRUE(database->updateData("twdefault", "tw_value = 'd'"));
    EXPECT_EQ(database->getCount("twdefault", "tw_value = 'd'"), 2);
    EXPECT_FALSE(database->updateData("twdefault", "no_column = 1"));
}

TEST(UtilitySqlite, AnEmptyFileLeftByAKilledLaunchGetsItsTable) {
    Driver driver;
    // The file exists but has no bytes and so no table. Looking only at whether the file exists
    // would leave the insert below without a table to go into.
    files::createOwnerOnly(files::writableFolder() + "twdefault.sqlite");
    UtilitySqlite::createFileIfMissing();
    UtilitySqlite* database = UtilitySqlite::shareInstance();
    ASSERT_TRUE(database->onOpenDatabase());
    EXPECT_TRUE(database->insertData("twdefault", "tw_key, tw_value", "'k', 'v'"));
    EXPECT_EQ(database->getValueFromKey("k"), "v");
}

}  // namespace
