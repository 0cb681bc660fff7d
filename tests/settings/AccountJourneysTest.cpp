/*
 * Walks the settings and account screens as a parent would, by tapping named nodes and typing
 * codes, then checks the outcome on the screen, in the signed-in user and in the database. The
 * journeys build on AccountFixture's steps, such as registerGuest, passGate and reachMainScreen,
 * and most enter through openSettings. What a step will change, such as a row count, a user id or
 * a number of codes sent, is read before that step, so the order of the lines is part of each
 * check. After most moves a test waits, since the nodes it looks for next belong to a screen that
 * has just opened.
 */
#include "account/manage/APOTPPopup.h"
#include "account/manage/APResetPasswordScreen.h"
#include "analytics/EventFile.h"
#include "core/TWDefault.h"
#include "data/Connector.h"
#include "data/DataPaths.h"
#include "engine/widgets/ListView.h"
#include "settings/Common.h"
#include "settings/pages/KQSettings.h"
#include "settings/pages/KQSettingsUser.h"
#include "settings/pages/KQUserEdit.h"
#include "settings/profiles/KQSettingsProfile.h"
#include "settings/prompts/RatingPopups.h"
#include "tests/account/AccountFixture.h"

namespace {

class SettingsAndAccount : public AccountFixture {
protected:
    // Clears the stage first, so that a later search by name or type meets only the nodes of the
    // new settings screen, and gives the screen time to come to rest.
    void openSettings() {
        app.clearStage();
        app.show(KQSettings::createView());
        app.wait(1.5f);
    }
};

// Runs the same visit through the settings' user page and then through the account page. A child
// is added on the server while the manager lies open, so the longer list afterwards can only come
// from the page reading its children again when the manager closes.
TEST_F(SettingsAndAccount, BothAccountPagesShowTheChildrenAnewAfterTheManagerAndReportTheVisit) {
    const std::function<void()> openPages[] = {
        [&] {
            openSettings();
            app.find<KQSettings>()->onOption("option.user");
        },
        [&] { openAccount(); },
    };
    for (const auto& openPage : openPages) {
        openPage();
        const auto* avatars = dynamic_cast<engine::ListView*>(app.find("lv_avatar"));
        ASSERT_TRUE(avatars) << app.describe();
        const int before = avatars->getItemCount();
        // The two pages name the button that opens the manager differently, so the one present is
        // tapped.
        tap(app.find("btn_profiles") ? "btn_profiles" : "button_profiles");
        ASSERT_TRUE(app.find<KQSettingsProfile>());
        addChildOnServer(app, {.name = "Ben", .avatar = "avatar/avatar_14.png", .grade_id = 220});
        ASSERT_TRUE(app.tap(app.find<KQSettingsProfile>()->find("button_close")));
        app.wait(1);
        // The list was looked up before the manager opened, so the page must fill that same list
        // again and not put another in its place.
        EXPECT_EQ(avatars->getItemCount(), before + 1);

        app.clearStage();
        const std::string events = engine::files::read(kq::analytics::eventFilePath()).value_or("");
        // The last visit is the one wanted: on the second round the file may still hold the first
        // round's event, which a search from the start would find. The position must be checked
        // before it is used, because substr throws when given npos.
        const size_t visit = events.rfind("click_manage_profile");
        ASSERT_NE(visit, events.npos);
        EXPECT_NE(events.find(R"("detail_profile":true)", visit), events.npos) << events.substr(visit);
    }
}

TEST_F(SettingsAndAccount, TheProfileManagerTakesTheAccountPagesPlaceInTheSettingsUntilItsBackButton) {
    openSettings();
    app.find<KQSettings>()->onOption("option.user");
    app.wait(1);
    // The reference keeps the page alive while the manager stands in its place, so its visibility
    // can be read both then and after the return.
    const engine::Ref<engine::Node> page = app.find<KQSettingsUser>();
    ASSERT_TRUE(page);
    engine::Node* area = page->getParent();
    tap("button_profiles");
    auto* manager = app.find<KQSettingsProfile>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->getParent(), area);
    EXPECT_FALSE(page->isVisible());
    // The negative inset widens the area by one unit on each side, so a box that ends right at the
    // edge still counts as inside.
    EXPECT_TRUE(area->getWorldBox().inset(-1).contains(manager->need("button_close")->getWorldBox()));
    EXPECT_TRUE(area->getWorldBox().inset(-1).contains(manager->need("lv_profile")->getWorldBox()));
    // The options beside it stay in reach.
    EXPECT_TRUE(app.find("option.general"));

    tap("button_close");
    app.wait(0.5f);
    EXPECT_FALSE(app.find<KQSettingsProfile>());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(SettingsAndAccount, AfterAResetAGuestGetsTheCourseTheChildAndTheProgressBack) {
    const kq::db::Connector& database = *kq::db::Connector::getInstance();
    // Counted before the reset, which empties the lessons. The same connector is read again at the
    // end and must reach these numbers once more.
    const size_t lessonCount = database.getLessons().size();
    const size_t gameCount = database.getGames().size();
    TWDefault::getInstance()->setBoolForKey("key_default_create_profile", true);
    openSettings();
    tap("option.storage");
    app.tap("button_reset");
    // Shows that the reset did empty the course; without this, equal counts at the end would prove
    // nothing.
    EXPECT_TRUE(database.getLessons().empty());

    app.clearStage();
    account::restartApp();
    passGate();
    tap("skip_button");
    reachMainScreen();
    EXPECT_EQ(database.getLessons().size(), lessonCount);
    EXPECT_EQ(database.getGames().size(), gameCount);
    expectSameChildAndProgress();
}

TEST_F(SettingsAndAccount, OnlyARegisteredParentIsOfferedDeletionAndAskedForARating) {
    openSettings();
    EXPECT_FALSE(app.find("option.delete.account"));
    account::restartApp();
    reachMainScreen();
    RatingManager::getInstance()->showRatingPopup();
    EXPECT_FALSE(app.find<RatingPopup>());

    registerGuest();
    openSettings();
    tap("option.delete.account");
    EXPECT_TRUE(app.find<APResetPasswordScreen>());
    // The same request brought no popup for the guest above, so here it is the registration that
    // makes the difference.
    RatingManager::getInstance()->showRatingPopup();
    EXPECT_TRUE(app.find<RatingPopup>());
}

// Saving starts two rounds of codes, first for the mail address and then for the phone number. The
// screen closes only after both, and a wrong code must leave the popup open and the old address in
// force.
TEST_F(SettingsAndAccount, NewDetailsFromTheSettingsAreTheAccountsOnlyWithTheCodeSentToEach) {
    registerGuest();
    app.clearStage();
    app.show(KQUserEdit::createView());
    app.wait(1.5f);
    // A number of the United States, the English app's region.
    const std::string address = "ha@home.example", number = "2025550133";
    fill("text.user.name", "Ha");
    fill("text.user.mail", address);
    fill("text.user.phone", number);
    tap("button_save");
    EXPECT_EQ(codesSentTo(address), 1u);
    enterCode(wrongCode());
    EXPECT_TRUE(app.find<APOTPPopup>());
    EXPECT_NE(user().email, address);
    enterCode(lastCode());
    // Then the number's turn, sent to its international form.
    EXPECT_EQ(codesSentTo("+1" + number), 1u);
    // lastCode is asked anew here, because the code that now counts is the one sent to the number
    // and not the one just used for the address.
    enterCode(lastCode());
    EXPECT_FALSE(app.find<APOTPPopup>());
    EXPECT_FALSE(app.find<KQUserEdit>());
    EXPECT_EQ(user().email, address);
    // The account keeps the number as it was typed, although its code went to the form with +1 in
    // front.
    EXPECT_EQ(user().phone, number);

    // Signing in with the new address and the old password shows that the server took the change,
    // not only the user held in the app.
    signOut();
    signIn(address, password);
    reachMainScreen();
}

TEST_F(SettingsAndAccount, AnAccountIsDeletedFromTheSettingsWithTheCodeSentToItsOwnNumber) {
    registerGuest();
    // Kept now, since the user is another one once the deletion is through; the last lines compare
    // the two ids.
    const int accountId = user().user_id;
    openSettings();
    tap("option.delete.account");
    const auto& number = dynamic_cast<engine::TextField&>(*app.find("textfield_phone"));
    EXPECT_EQ(number.getText(), phone);
    EXPECT_FALSE(number.isEnabled());
    // The number had its sign-up code before, at its international form.
    const std::string recipient = "+1" + std::string(phone);
    const size_t codesBefore = codesSentTo(recipient);
    tap("continue_button");
    EXPECT_EQ(codesSentTo(recipient), codesBefore + 1);

    enterCode(wrongCode());
    EXPECT_EQ(app.find("warning_label")->getShownText(), "The code is not right, or it has expired.");
    // A wrong code must not sign the parent out, let alone delete anything.
    EXPECT_TRUE(kq::User::getInstance()->isLogin());
    enterCode(lastCode());

    passGate();
    EXPECT_EQ(kq::User::getInstance()->getAccessToken(), "");
    // The child's own database file must leave the device together with the account.
    EXPECT_FALSE(engine::files::exists(kq::paths::profileDatabase(childId)));
    // The old number and password are refused, so the account is gone from the server too.
    // Skipping the sign-in then gives a guest with a new id and no children.
    signIn(phone, password);
    EXPECT_EQ(takeMessage(), "The account or the password is not right.");
    tap("skip_button");
    app.wait(2);
    EXPECT_NE(user().user_id, accountId);
    EXPECT_EQ(kq::Profile::getInstance()->getTotalProfile(), 0);
}

TEST_F(SettingsAndAccount, BackFromTheRegistrationEitherWayTheLanguageChosenLeadsToTheSameChildInThatLanguage) {
    // Once the main screen has been reached, the account's cloud copy holds that no child is chosen for the next
    // start, and the language of the screens then; the registration's own mark and the language chosen on the way
    // back must outlast it.
    namespace language = kqhelper::language;
    // Each way has a label for the trace and the steps that lead from the main screen to the gate
    // before the registration.
    const std::pair<const char*, std::function<void()>> waysToRegister[] = {
        {"your details",
         [&] {
             app.show(KQSettings::createView());
             app.wait(1.5f);
             app.find<KQSettings>()->onOption("option.user");
             app.wait(1);
             tap("button_sign_out");
         }},
        {"account",
         [&] {
             app.show(APAccountUserInfo::createView());
             app.wait(1.5f);
             tap("btn_register");
         }},
    };
    // Each is chosen where the settings had chosen the other.
    const std::tuple<int, const char*, const char*, int> choices[] = {
        {language::Vietnamese, "button_vietnamese", "Phụ huynh", language::English},
        {language::English, "button_english", "Parents", language::Vietnamese}};
    TWDefault::getInstance()->setBoolForKey("key_default_ask_notification_permission", true);
    for (const auto& [way, toRegister] : waysToRegister) {
        for (const auto& [chosen, button, parents, before] : choices) {
            SCOPED_TRACE(fmt::format("{}, {}", way, button));
            settings::chooseDisplayLanguage(before);
            account::restartApp();
            reachMainScreen();
            toRegister();
            passGate();
            tap("button_back");
            app.wait(1);
            tap(button);
            // Waits for either outcome, so that landing on the choice of a child fails at the next
            // line with a clear reason instead of running out of time here.
            ASSERT_TRUE(app.waitUntil([&] { return app.find<KQMain>() || app.find("button_select"); }))
                << app.describe();
            EXPECT_FALSE(app.find("button_select"));
            ASSERT_TRUE(app.find<KQMain>());
            expectSameChildAndProgress();
            // Long enough for the account's copy to have come back from the cloud.
            app.wait(3);
            EXPECT_EQ(language::getDisplayLangId(), chosen);
            // The stored language is checked beside the one in use, as the two could differ after
            // the cloud's copy has arrived.
            EXPECT_EQ(TWDefault::getInstance()->getIntegerForKey("key.display.language.id"), chosen);
            auto* main = app.find<KQMain>();
            EXPECT_EQ(main->need<engine::Text>("lb.main.parents")->getText(), parents);
            // The camera, for the home edition's worksheets, shows as a start in the language shown finds it.
            EXPECT_EQ(main->need("button_scan")->isVisible(), language::isDisplayVNLang());
        }
    }
}

}  // namespace
