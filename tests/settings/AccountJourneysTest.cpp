#include "account/manage/APResetPasswordScreen.h"
#include "core/TWDefault.h"
#include "data/Connector.h"
#include "settings/pages/KQSettings.h"
#include "settings/prompts/RatingPopups.h"
#include "tests/account/AccountFixture.h"

namespace {

class SettingsAndAccount : public AccountFixture {
protected:
    void openSettings() {
        app.clearStage();
        app.show(KQSettings::createView());
        app.wait(1.5f);
    }
};

TEST_F(SettingsAndAccount, AfterAResetAGuestGetsTheCourseTheChildAndTheProgressBack) {
    const kq::db::Connector& database = *kq::db::Connector::getInstance();
    const size_t lessonCount = database.getLessons().size();
    const size_t gameCount = database.getGames().size();
    TWDefault::getInstance()->setBoolForKey("key_default_create_profile", true);
    openSettings();
    tap("option.storage");
    app.tap("button_reset");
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
    RatingManager::getInstance()->showRatingPopup();
    EXPECT_TRUE(app.find<RatingPopup>());
}

}  // namespace
