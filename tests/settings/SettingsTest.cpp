/*
 * Opens the settings, the editor of the user's details, the notifications and the debug panel on a
 * play stage and works them by node name. The tests compare what a popup shows with what is stored
 * under a key and with what the program does, such as opening an address or going back to its
 * intro. Those of closing movements measure a panel at chosen moments, on either side of the time
 * at which the popup has to be gone.
 */
#include <set>

#include "core/PlatformConfig.h"
#include "core/kqhelper/Device.h"
#include "data/DataPaths.h"
#include "data/User.h"
#include "engine/Stage.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/CheckBox.h"
#include "quiz/content/media/AudioHelper.h"
#include "settings/Support.h"
#include "settings/pages/KQSettings.h"
#include "settings/pages/KQUserEdit.h"
#include "settings/popups/KQDebug.h"
#include "settings/popups/KQNotifications.h"
#include "shell/KQIntro.h"
#include "tests/settings/FamilyFixture.h"

using namespace engine;

namespace {

using Settings = FamilyFixture;

TEST_F(Settings, TheLanguageChangesAtOnce) {
    open(KQSettings::createView());
    // 4 and 1 are both the names of the buttons and the language ids that are stored. The view
    // stays open throughout, so its labels have to change in place.
    tap({"4"});
    EXPECT_EQ(stored().getIntegerForKey("key.display.language.id"), 4);
    EXPECT_TRUE(app.findText("Cài đặt"));
    EXPECT_TRUE(app.findText("Nhạc nền"));
    tap({"1"});
    EXPECT_TRUE(app.findText("Settings"));
}

TEST_F(Settings, TheSupportLineNamesBothIdsAsSupportKnowsThemInEitherLanguage) {
    const std::string ids = fmt::format(" | User ID: {} | Device ID: {}", kq::User::getInstance()->getUser().user_id,
                                        kq::PlatformConfig::getInstance()->getDeviceId());
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::setDisplayLangId(language);
        app.clearStage();
        open(KQSettings::createView())->onOption("option.support");
        app.wait(1);
        const std::string line = app.find("detailed_info")->getShownText();
        // Only the label before the version is translated; the part with the ids has the same
        // English wording in both languages.
        EXPECT_TRUE(line.starts_with(kqhelper::language::getDisplayTextForKey("support.version") + ": ")) << line;
        EXPECT_NE(line.find(ids), std::string::npos) << line;
    }
}

// The page of the language alone dims everything on it but the chosen language; the general page only lightens the
// other language's button, beside the tick of the chosen one.
TEST_F(Settings, TheLanguagePageDimsAllButTheChosenLanguage) {
    auto* settings = open(KQSettings::createView());
    for (const int chosen : {1, 4}) {
        SCOPED_TRACE(chosen);
        tap({std::to_string(chosen)});
        settings->onOption("option.language");
        const Node* page = settings->need("content")->getChildren().at(0).get();
        // More than the two language buttons must be there, or the dimming of the rest would go
        // untested.
        ASSERT_GT(page->getChildren().size(), 2u);
        for (const auto& child : page->getChildren()) {
            EXPECT_EQ(child->getOpacity(), child->getName() == std::to_string(chosen) ? 255 : 119) << child->getName();
        }
        settings->onOption("option.general");
        Node* general = settings->need("content")->getChildren().at(0).get();
        EXPECT_EQ(general->need(chosen == 1 ? "4" : "1")->getOpacity(), 119);
        EXPECT_EQ(general->need("lb.settings.section.language")->getOpacity(), 255);
    }
}

TEST_F(Settings, EveryPageLightsItsEntryInTheList) {
    // The sound and the language are parts of the general page.
    const std::pair<const char*, const char*> pages[] = {{"option.av", "option.general"},
                                                         {"option.language", "option.general"},
                                                         {"option.notification", "option.notification"},
                                                         {"option.user", "option.user"},
                                                         {"option.storage", "option.storage"}};
    auto* settings = open(KQSettings::createView());
    for (const auto& [page, entry] : pages) {
        settings->onOption(page);
        // All four entries are checked for each page, so an entry that stays lit from the page
        // before fails as well.
        for (const char* each : {"option.general", "option.notification", "option.user", "option.storage"}) {
            EXPECT_EQ(settings->need<CheckBox>(each)->isSelected(), std::string_view(each) == entry)
                << page << " " << each;
        }
    }
}

// Closing, the panel drops by the screen's height over 0.75 s, slowly at first, and the settings go with it.
TEST_F(Settings, TheSettingsDropOutOverThreeQuartersOfASecond) {
    auto* settings = open(KQSettings::createView());
    const Node* panel = settings->need("settings");
    const float rest = panel->getY(), height = visibleSize().height;
    settings->doDisappear();
    app.wait(0.375f);
    // Halfway through, a cubic start has covered 0.5 * 0.5 * 0.5, an eighth of the height. The
    // later waits bring the time to 0.675 s and 0.825 s, on either side of the end.
    EXPECT_NEAR(panel->getY(), rest - height / 8, height * 0.02f);
    app.wait(0.3f);
    EXPECT_TRUE(app.find<KQSettings>());
    app.wait(0.15f);
    EXPECT_FALSE(app.find<KQSettings>());
}

// The user's details and the notifications rise off the top, after a quarter of a second, and go at 0.75 s.
TEST_F(Settings, TheEditorAndTheNotificationsRiseOffTheTop) {
    const std::pair<std::function<Popup*()>, const char*> popups[] = {
        {[] { return KQUserEdit::createView(); }, "user_info"},
        {[] { return KQNotifications::createView(); }, "notifications"},
    };
    for (const auto& [make, panelName] : popups) {
        Popup* popup = open(make());
        const Node* panel = popup->need(panelName);
        const float rest = panel->getY(), height = visibleSize().height;
        popup->doDisappear();
        // The waits add up to 0.2 s, before the movement begins, 0.72 s, when the panel is almost
        // up, and 0.82 s, when the popup must be gone. The panel is read before that last wait, as
        // it goes with its popup.
        app.wait(0.2f);
        EXPECT_NEAR(panel->getY(), rest, 1) << panelName;
        app.wait(0.52f);
        EXPECT_NEAR(panel->getY(), rest + height, height * 0.05f) << panelName;
        EXPECT_TRUE(app.find<Popup>()) << panelName;
        app.wait(0.1f);
        EXPECT_FALSE(app.find<Popup>()) << panelName;
    }
}

// Closing runs the callback that the opener gave, once, and the popup goes.
TEST_F(Settings, TheSettingsAndTheNotificationsCallTheirOpenerBackWhenClosed) {
    // Generic over the popup's class, which the last check needs to look for that very type. The
    // callback refers to a local counter, so the popup has to be gone before the lambda returns.
    const auto closesThroughItsCallback = [this](auto* popup) {
        int closings = 0;
        popup->setCloseCallback([&closings] { ++closings; });
        open(popup);
        // Calling the stored callback by hand only counts: the popup stays up, so its button can
        // then bring the count from 1 to 2.
        popup->getCloseCallback()();
        EXPECT_EQ(closings, 1) << "it holds the callback it was given";
        EXPECT_TRUE(app.tap(popup->need("button_close")));
        app.wait(1.5f);
        EXPECT_EQ(closings, 2);
        EXPECT_FALSE(app.find<std::remove_pointer_t<decltype(popup)>>());
    };
    closesThroughItsCallback(KQSettings::createView());
    closesThroughItsCallback(KQNotifications::createView());
}

TEST_F(Settings, EachSoundSwitchStoresItsOwnVolume) {
    // Each row goes to 0 on its first tap and to a full 1 on its second, so the 0.4 set here does
    // not come back.
    math::AudioHelper::getInstance()->setSoundVol(0.4f);
    open(KQSettings::createView());
    const std::pair<const char*, const char*> switches[] = {{"settings.voice.on", "key.user.voice.volume"},
                                                            {"settings.effect.on", "key.user.fx.volume"},
                                                            {"settings.background.music.on", "key.user.music.volume"}};
    for (const auto& [row, key] : switches) {
        for (const float volume : {0.f, 1.f}) {
            tap({row});
            // The default of -1 makes a key that was never written fail, where a default of 0
            // would pass for off.
            EXPECT_EQ(stored().getFloatForKey(key, -1), volume) << row;
            EXPECT_EQ(app.find(row)->find("on")->isVisible(), volume > 0) << row;
        }
    }
}

TEST_F(Settings, ThePictureQualityChangesOnlyWhenConfirmed) {
    const bool before = kqhelper::device::isRetina();
    const size_t pathCount = files::getSearchPaths().size();
    open(KQSettings::createView());
    tap({"settings.hdr.on", "Button_15_0"});
    EXPECT_EQ(kqhelper::device::isRetina(), before);
    EXPECT_EQ(app.find("settings.hdr.on")->find("on")->isVisible(), before);

    tap({"settings.hdr.on"});
    app.tap("button_ok");
    EXPECT_TRUE(app.waitUntil([&] { return app.find<KQIntro>(); }));
    // The scale turns over, from 2 to 1 or from 1 to 2. An unchanged number of search paths shows
    // that folders were exchanged and not piled up, and the last check that a picture is still
    // found through them.
    EXPECT_EQ(textures::getContentScale(), before ? 1 : 2);
    EXPECT_EQ(files::getSearchPaths().size(), pathCount);
    EXPECT_TRUE(textures::exists("ui/blank.png"));
}

TEST_F(Settings, DownloadsAreMeasuredAndCleared) {
    files::createFolders(kq::paths::archives());
    files::createFolders(kq::paths::extracted());
    // 1,000,000 and 234,567 bytes make 1,234,567, shown as 1.23 MB with a megabyte of a million
    // bytes; with 1,048,576 it would be 1.18.
    files::write(kq::paths::archives() + "a.zip", std::string(1'000'000, 'a'));
    files::write(kq::paths::extracted() + "b", std::string(234'567, 'b'));
    open(KQSettings::createView());
    tap({"option.storage"});
    EXPECT_TRUE(app.findText("1.23 MB"));

    app.tap("button_clear");
    EXPECT_TRUE(app.waitUntil([&] { return app.find<KQIntro>(); }));
    EXPECT_EQ(files::folderSize(kq::paths::archives()) + files::folderSize(kq::paths::extracted()), 0);
}

TEST_F(Settings, LinksFollowTheMarket) {
    struct Case {
        const char *country, *option, *button, *url;
    };
    const Case cases[] = {
        {"vi-VN", "option.support", "panel_phone", "tel://0000000084"},
        {"vi-VN", "option.support", "panel_zalo", "https://zumbo.example/chat"},
        {"th-TH", "option.support", "panel_mail", "mailto:support@zumbo.example?subject=%E0%B8"},
        {"en-US", "option.support", "panel_mail", "mailto:hello@zumbo.example?subject=Help%20with"},
        {"id-ID", "option.storage", "option.term", "https://zumbo.example/terms/id-ID"},
        {"en-US", "option.support", "button_community", "https://zumbo.example/community"},
    };
    kqhelper::device::setGlobal(true);
    for (const Case& each : cases) {
        // Stored before the view is made, and the view is closed at the end of each case, so the
        // next one gets a page for its own country.
        stored().setStringForKey("key_country_code", each.country);
        open(KQSettings::createView());
        tap({each.option, each.button, "button_close"});
        EXPECT_TRUE(lastUrl().starts_with(each.url)) << lastUrl();
    }
    EXPECT_TRUE(stored().getBoolForKey("key.user.click.to.join.group"));
    // No program is known to take mail or calls, so the page offers both links whatever the machine has.
    EXPECT_FALSE(kqhelper::support::isMailAvailable());
    EXPECT_FALSE(kqhelper::support::isPhoneAvailable());
}

TEST_F(Settings, TheParentsDetailsAreCheckedAndTheAddressIsKept) {
    kq::db::User user = kq::User::getInstance()->getUser();
    // No step below touches the address, so saving has to carry it over from the stored user
    // instead of leaving it blank.
    user.address = "1 Shell Lane";
    kq::User::getInstance()->updateUser(user);
    open(KQSettings::createView())->onOption("option.user");
    open(KQUserEdit::createView());

    retype("text.user.name", "  ");
    // Each row names the complaint that saving brings while its field is still wrong, and then the
    // text that mends it. The rows follow the order of the checks: name, phone, mail. The name
    // comes out trimmed, with inner runs of spaces made one.
    const std::array<const char*, 3> steps[] = {{"user.name.validate.empty", "text.user.name", " Thu   Ha "},
                                                {"intro.phone.validate", "text.user.phone", "2025550123"},
                                                {"intro.mail.validate", "text.user.mail", "ha@example.org"}};
    for (const auto& [complaint, field, text] : steps) {
        tap({"button_save"});
        EXPECT_TRUE(toasted(complaint)) << complaint;
        retype(field, text);
    }
    tap({"button_save"});
    EXPECT_EQ(kq::User::getInstance()->getUser().address, "1 Shell Lane");
    EXPECT_EQ(dynamic_cast<TextField&>(*app.find("txt_name")).getText(), "Thu Ha");
}

TEST_F(Settings, TheDebugSwitchesOutliveTheWipe) {
    open(KQDebug::createView());
    tap({"key.debug.parental.gate"});
    // The tap only moves the switch; the key becomes true on applying, which also clears the
    // login.
    EXPECT_FALSE(stored().getBoolForKey("key.debug.parental.gate"));
    app.tap("button_apply");
    EXPECT_TRUE(stored().getBoolForKey("key.debug.parental.gate"));
    EXPECT_FALSE(stored().getBoolForKey(kq::User::loggedInKey));
}

TEST_F(Settings, TheDebugPanelGivesTheDeviceANewNumberEachTime) {
    auto* facts = kq::PlatformConfig::getInstance();
    facts->setDeviceID("17");
    open(KQDebug::createView());
    // A set drops repeats, so three entries at the end mean three different numbers. Starting from
    // 17 makes a tap without effect fail on the length.
    std::set<std::string> numbers;
    for (int i = 0; i < 3; ++i) {
        tap({"button_fake_id"});
        const std::string number = facts->getDeviceId();
        EXPECT_EQ(number.size(), 10u) << number;
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
        EXPECT_NE(number[0], '0') << number;
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), 3u);
    EXPECT_TRUE(stored().getBoolForKey(kq::User::loggedInKey)) << "nothing else is wiped";
}

}  // namespace
