/*
 * Plays the account manager of a registered parent: changing the name, address, number and
 * password, resetting a forgotten password, deleting the account and saving a first password. The
 * tests open a screen, fill and tap nodes by name, then compare messages, the stored user and what
 * can sign in afterwards. The first groups use codes sent during the test and finish by signing in
 * with the changed details. The last ones script the server, to hold back an answer or to demand
 * proof of the account. In those an answer must be swapped before the step that makes the screen
 * send again.
 */
#include "account/manage/APAccountUpdatePhone.h"
#include "account/manage/APEnterEmailPopup.h"
#include "account/manage/APOTPPopup.h"
#include "account/manage/APResetPasswordScreen.h"
#include "account/manage/EmailScreens.h"
#include "account/manage/PasswordScreens.h"
#include "account/signin/AccountKeys.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "data/Connector.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "tests/account/AccountFixture.h"
#include "tests/account/ScriptedAccounts.h"

using namespace engine;

namespace {

/// A registered parent, at the account manager.
class Manage : public AccountFixture {
protected:
    // The manager is opened after the registration, so it shows an account that has a number and a
    // password but no address yet.
    void SetUp() override {
        registerGuest();
        openAccount();
    }

    // Answers the password check that stands before a change to the address or number.
    void confirmPassword(std::string_view secret) {
        fill("password_textfield", secret);
        tap("btn_confirm");
    }
};

TEST_F(Manage, WithoutAUserNameThePasswordButtonTakesItsPlaceInTheRow) {
    for (const std::string name : {"lan.anh", ""}) {
        SCOPED_TRACE(name);
        // Changes a copy of the user and writes it back; the manager is opened again below so that
        // its row is laid out from the stored name.
        kq::db::User stored = user();
        stored.user_name = name;
        kq::db::Connector::getInstance()->updateUser(stored);
        openAccount();
        const auto* screen = app.find<APAccountUserInfo>();
        ASSERT_TRUE(screen);
        const Node* userName = screen->find("user_name");
        const Node* password = screen->find("btn_update_password");
        ASSERT_TRUE(userName && password);
        EXPECT_EQ(userName->isVisible(), !name.empty());
        const Rect row = userName->getParent()->getWorldBox();
        const Rect button = password->getWorldBox();
        if (name.empty()) {
            // The hidden name still has its box, which marks where the button should now begin.
            EXPECT_NEAR(button.minX(), userName->getWorldBox().minX(), 1) << "the button stays at the row's end";
        } else {
            // With a name shown, the button ends where the row ends, within one unit, and must not
            // cover the name.
            EXPECT_NEAR(button.maxX(), row.maxX(), 1);
            EXPECT_FALSE(button.intersects(userName->getWorldBox()));
        }
    }
}

TEST_F(Manage, TheManagerAndThePasswordCheckSayTheWordsOfTheirKeys) {
    struct Case {
        std::string_view parent;
        std::string_view node;
        std::string_view key;
    };
    // Reads the words where each kind of node keeps them: a button in its title, a field in its
    // placeholder, the rest in a text. The last cast is by reference, so a node of another kind
    // throws instead of passing as empty.
    const auto shownText = [](const Node& node) {
        if (const auto* button = dynamic_cast<const Button*>(&node)) return button->getTitleText()->getText();
        if (const auto* field = dynamic_cast<const TextField*>(&node)) return field->getPlaceholder();
        return dynamic_cast<const Text&>(node).getText();
    };
    // The parent is part of each case because the name "title" appears in more than one panel.
    const Case manager[] = {{"popup_bg", "title", "user.title"},
                            {"panel_parents", "title", "key.accountv3.screen.account.title.parents"},
                            {"popup_bg", "btn_update_name", "key.accountv3.button.title.update"},
                            {"popup_bg", "lbl_quan_ly_ho_so", "user.profile.manager"},
                            {"popup_bg", "btn_profiles", "user.btn.detail"},
                            {"popup_bg", "btn_signout", "user.btn.sign.out"}};
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::overrideDisplayLangId(language);
        openAccount();
        for (const auto& [parent, node, key] : manager) {
            const Node* found = app.find<APAccountUserInfo>()->need(parent)->find(node);
            ASSERT_TRUE(found) << node;
            EXPECT_EQ(shownText(*found), textOf(key)) << node << " " << language;
        }
        // Adding an address asks for the password first, which brings up the check whose
        // placeholder is compared here.
        tap("btn_update_email");
        ASSERT_TRUE(app.find("password_textfield")) << app.describe();
        EXPECT_EQ(shownText(*app.find("password_textfield")), textOf("ap_enter_password")) << language;
    }
    // Ends the override, which would otherwise carry over into later tests.
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

TEST_F(Manage, ANameIsTidiedAndSavedUnlessItIsBlank) {
    fill("name_textfield", "   ");
    tap("btn_update_name");
    EXPECT_EQ(takeMessage(), textOf("key.accountv3.screen.account.popup.noname"));
    // Blanks at both ends go and the run in the middle becomes one, so " Lan   Anh " is stored as
    // "Lan Anh".
    fill("name_textfield", " Lan   Anh ");
    tap("btn_update_name");
    EXPECT_EQ(user().name, "Lan Anh");
}

TEST_F(Manage, AnAddressIsAddedWithThePasswordAndItsCodeAndThenSignsIn) {
    // With no Google sign-in on the platform, such an address uses the password like any other.
    const std::string address = "a.parent.with.a.rather.long.name@gmail.com";
    tap("btn_update_email");
    confirmPassword("not-it");
    // A wrong password gives a message and leaves the check open, so the right one can be entered
    // straight after.
    EXPECT_NE(takeMessage(), "");
    confirmPassword(password);

    fill("email_textfield", address);
    tap("btn_sendcode");
    // The long address has to appear uncut in the message.
    EXPECT_NE(takeMessage().find(address), std::string::npos);
    fill("confirmcode_textfield", wrongCode());
    tap("btn_update");
    EXPECT_NE(takeMessage(), "");
    // A wrong code must not store the address, although the password was already confirmed.
    EXPECT_EQ(user().email, "");
    fill("confirmcode_textfield", lastCode());
    tap("btn_update");
    EXPECT_EQ(app.find("email_value")->getShownText(), address);

    signOut();
    // Signing in by the new address, with the child and progress unchanged, shows that it was
    // joined to the same account and did not start another.
    signIn(address, password);
    reachMainScreen();
    expectSameChildAndProgress();
}

TEST_F(Manage, ANewNumberAndANewPasswordSignIn) {
    tap("btn_add_phone");
    confirmPassword(password);
    // The screen shows and stores the number with its dialling code, while just the part after it
    // is typed.
    const std::string number = app.find("txt_code")->getShownText() + "2025550166";
    fill("phone_textfield", "012345");
    tap("btn_update");
    EXPECT_EQ(takeMessage(), textOf("key.invalid.phone.number"));
    fill("phone_textfield", "2025550166");
    tap("btn_update");
    // The number is the account's only with the code sent to it.
    EXPECT_EQ(codesSentTo(number), 1u);
    enterCode(wrongCode());
    // A wrong code keeps the popup open for another try, and the right one closes it.
    EXPECT_TRUE(app.find<APOTPPopup>());
    enterCode(lastCode());
    EXPECT_FALSE(app.find<APOTPPopup>());
    EXPECT_EQ(app.find("phone_value")->getShownText(), number);

    tap("btn_update_password");
    fill("old_password_textField", "not-it");
    fill("password_textField", "starfish");
    fill("re_password_textField", "starfish");
    tap("btn_update");
    EXPECT_NE(takeMessage(), "");
    // The two new entries outlast the refusal, so correcting the old password is enough.
    fill("old_password_textField", password);
    tap("btn_update");

    signOut();
    signIn(number, "starfish");
    reachMainScreen();
}

TEST_F(Manage, AFlowGoesOnAfterAForgottenPasswordIsReset) {
    tap("btn_update_email");
    tap("btn_forgot");
    // The account has no address yet, so a reset by email must not be offered, and the code goes
    // to the phone.
    EXPECT_FALSE(app.find("method_email"));
    tap("continue_button");
    enterCode(lastCode());
    chooseNewPassword("starfish");
    // After the reset the parent lands on the address screen that was asked for at the start, with
    // no need to begin again.
    EXPECT_TRUE(app.find<APAccountUpdateEmail>());
}

TEST_F(Manage, AResentCodeStillDeletesTheAccount) {
    APResetPasswordScreen::show(APResetPasswordScreen::OTP_DELETE_ACCOUNT);
    app.wait(1);
    tap("continue_button");
    auto* resend = dynamic_cast<Button*>(app.find("btn_resend"));
    ASSERT_TRUE(resend);
    const Label& title = *resend->getTitleText()->getLabel();
    // Taken while the count is running, to compare with the colour after the button has been
    // pressed.
    const Color waiting = title.getTextColor();
    EXPECT_FALSE(resend->isEnabled());
    EXPECT_FALSE(title.hasUnderline());
    // The button stays disabled until the 60 seconds have passed.
    app.wait(60);
    // Once the count is over, the title reads as a link, underlined, bold and green, until it is pressed.
    EXPECT_TRUE(title.hasUnderline());
    EXPECT_EQ(title.getTextColor(), (Color{63, 192, 75}));
    EXPECT_EQ(title.getFontName(), "fonts/bold.ttf");
    tap("btn_resend");
    // Pressing starts the wait over: the button is disabled and its link look is taken off again.
    EXPECT_FALSE(resend->isEnabled());
    EXPECT_FALSE(title.hasUnderline());
    EXPECT_EQ(title.getTextColor(), waiting);
    // The last code is the resent one, which has to serve the same purpose as the first: deleting
    // the account, not resetting its password.
    enterCode(lastCode());

    passGate();
    EXPECT_EQ(kq::User::getInstance()->getAccessToken(), "");
    // The old number and password no longer sign in, which shows that the account is gone and not
    // merely signed out.
    signIn(phone, password);
    EXPECT_NE(takeMessage(), "");
}

TEST_F(Manage, AServerThatIsAwayIsReportedAndLosesNothing) {
    whileServerIsAway([&] {
        tap("btn_signout");
        tap("button_ok");
        // Signing out needs the server. When it cannot be reached, the parent stays signed in and
        // the child's progress is kept.
        EXPECT_TRUE(kq::User::getInstance()->isLogin());
        expectSameChildAndProgress();

        // The popup asks for a code as soon as it opens. That request fails here, and the button
        // must be enabled again so the parent can retry.
        APPopupBase::open<APAccountConfirmOTP>("parent@example.org", "");
        app.wait(1);
        EXPECT_EQ(takeMessage(), textOf("connection.instruction"));
        EXPECT_TRUE(dynamic_cast<Widget*>(app.find("btn_sendcode"))->isEnabled());
    });
}

TEST_F(Manage, TheBookletIsOfferedEveryThreeDaysUntilDeclinedThreeTimes) {
    kqhelper::device::setGlobal(false);
    for (int declined = 0; declined < 3; ++declined) {
        ASSERT_TRUE(APEnterEmailPopup::offer());
        app.wait(1);
        tap("button_close");
        // Right after being closed the offer is not repeated, as the three days have not passed.
        EXPECT_FALSE(APEnterEmailPopup::offer());
        // Moves the last offer back by 4 * 24 * 60 * 60 = 345,600 seconds, past the three days.
        // This also happens after the third refusal, so the final check fails the offer for the
        // number of refusals and not for the time.
        const std::int64_t fourDaysAgo = kqhelper::device::getTime() - 4 * 24 * 60 * 60;
        TWDefault::getInstance()->setStringForKey("def_last_time_for_enter_info_thread", std::to_string(fourDaysAgo));
    }
    EXPECT_FALSE(APEnterEmailPopup::offer());
}

using FirstPassword = AccountFixture;

TEST_F(FirstPassword, TheBookletsButtonSavesAndALongAddressIsDrawnSmaller) {
    APPopupBase::open<APEnterEmailPopup>();
    app.wait(1);
    const auto* button = dynamic_cast<Button*>(app.find("bt_ok"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getTitle(), textOf("key.save"));
    struct Case {
        std::string address;
        float fontSize;
    };
    // The suffix has 8 characters, so the first address has 35 and keeps size 22, while the second
    // has 36 and drops to 15. The short one comes last to show that the size grows back.
    for (const auto& [address, fontSize] : {Case{std::string(27, 'p') + "@mail.vn", 22},
                                            Case{std::string(28, 'p') + "@mail.vn", 15}, Case{"a@b.vn", 22}}) {
        SCOPED_TRACE(address);
        fill("textfield_email_text", address);
        const auto* field = dynamic_cast<TextField*>(app.find("textfield_email_text"));
        EXPECT_EQ(field->getText(), address);
        EXPECT_EQ(field->getFontSize(), fontSize);
    }
}

TEST_F(FirstPassword, TheBookletsWarningShowsItsIconBesideItsLineAndGoesWithIt) {
    APPopupBase::open<APEnterEmailPopup>();
    app.wait(1);
    auto* popup = app.find<APEnterEmailPopup>();
    ASSERT_TRUE(popup);
    // Held, since a right address closes the popup.
    const Ref<Node> icon = popup->need("img_notice");
    const Ref<Node> line = popup->need("label_notice");
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(line->isVisible());
    fill("textfield_email_text", "not an address");
    tap("bt_ok");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->getShownText(), textOf("key.accountv3.popup.enteremail.invalid.email"));
    // The icon stands left of the line's words, in its row.
    EXPECT_LT(icon->getWorldBox().maxX(), line->getWorldBox().minX() + 1);
    EXPECT_NEAR(icon->getWorldBox().center().y, line->getWorldBox().center().y, 6);
    fill("textfield_email_text", "parent@example.org");
    tap("bt_ok");
    EXPECT_FALSE(icon->isVisible());
}

/// Saves a first password on a screen opened by the account manager, or by something else.
class FirstPasswordSaved : public AccountFixture, public testing::WithParamInterface<bool> {};

TEST_P(FirstPasswordSaved, ClosesTheScreenOnlyForTheAccountManager) {
    // The same steps run for both openers; what differs is who has to close the screen once the
    // password is saved.
    const bool byAccountManager = GetParam();
    // The manager lies underneath in both cases, so the last check can tell that closing the popup
    // did not take it along.
    openAccount();
    APPopupBase::open<APAccountAddPassword>(APAccountBaseV3::FLOW_UPDATE_PASSWORD, byAccountManager);
    app.wait(1);
    // Only the password itself is measured: a repetition that is short of it is another password.
    fill("password_textField", password);
    fill("re_password_textField", std::string(password, 3));
    tap("btn_save");
    EXPECT_EQ(takeMessage(), textOf("ap_match_password"));
    fill("re_password_textField", password);
    tap("btn_save");
    // The second argument is true, so a key that was never written would fail here: saving has to
    // store false.
    EXPECT_FALSE(TWDefault::getInstance()->getBoolForKey(account::needsPasswordKey, true));
    // Opened by something else, the screen stays and is left to its opener.
    EXPECT_EQ(app.find<APAccountAddPassword>() != nullptr, !byAccountManager);
    EXPECT_TRUE(app.find<APAccountUserInfo>());
}

// Bool() supplies false and true, so the test above runs once for each opener.
INSTANTIATE_TEST_SUITE_P(ByWhomItIsOpened, FirstPasswordSaved, testing::Bool());

// The booklet leads through three steps: the address, a first password, then the code sent to that
// address. The address is stored and usable for signing in after the last of them.
TEST_F(FirstPassword, IsSavedOnceTheBookletsAddressIsConfirmed) {
    APPopupBase::open<APEnterEmailPopup>();
    app.wait(1);
    fill("textfield_email_text", "parent@example.org");
    tap("bt_ok");
    EXPECT_EQ(takeMessage(), textOf("key.accountv3.popup.enteremail.thankyou"));
    fill("password_textField", password);
    fill("re_password_textField", password);
    tap("btn_save");
    fill("confirmcode_textfield", lastCode());
    tap("btn_confirm");
    EXPECT_EQ(user().email, "parent@example.org");

    // Signs out without passing through the manager, which this test never opened.
    account::confirmSignOut();
    app.wait(1);
    tap("button_ok");
    passGate();
    signIn("parent@example.org", password);
    reachMainScreen();
}

using PendingPassword = ScriptedAccounts;

TEST_F(PendingPassword, ANewAddressIsStoredOnlyOnceThePasswordIsSavedToo) {
    useScriptedServer();
    // Both steps for the address succeed and just the password is refused, which is the case where
    // half of the change could be stored.
    accept("send-opt-verify-email");
    accept("verify-opt-for-email");
    refuse("confirm-pw", 400);
    const std::string before = user().email, address = "parent@example.org";
    APPopupBase::open<APAccountConfirmOTP>(address, std::string(password));
    app.wait(1);
    fill("confirmcode_textfield", "1234");
    tap("btn_confirm");
    EXPECT_EQ(takeMessage(), "Refused");
    EXPECT_EQ(user().email, before);
    // The popup must stay open, as it holds the address and the password for the next try.
    ASSERT_TRUE(app.find<APAccountConfirmOTP>());

    accept("confirm-pw");
    // Pressed again with the code still in its field: the password is accepted now, and the
    // address is stored along with it.
    tap("btn_confirm");
    EXPECT_EQ(user().email, address);
    EXPECT_FALSE(TWDefault::getInstance()->getBoolForKey(account::needsPasswordKey, true));
}

/// A session that the server no longer takes as proof of the account.
class UnprovenSession : public ScriptedAccounts {
protected:
    // Gives the account a number of its own, to which the proof is sent, and scripts the two
    // routes of the proof: sending the code and checking it, which yields the token_to_change_pw.
    // What the server refuses is left to each test.
    void SetUp() override {
        useScriptedServer();
        kq::db::User stored = user();
        stored.phone = "2025550123";
        kq::db::Connector::getInstance()->updateUser(stored);
        accept("send-opt-verify-pw");
        accept("verify-opt-for-phone", R"({"token_to_change_pw": "ticket"})");
    }

    /// The popup for the code sent to the account's own number, and whether it says why.
    void expectProofAsked() {
        // A failed ASSERT ends this helper but not the calling test. "Refused" is the text of the
        // scripted refusal, which the popup shows as its reason.
        ASSERT_TRUE(app.find<APOTPPopup>()) << app.describe();
        EXPECT_EQ(app.find("warning_label")->getShownText(), "Refused");
        EXPECT_EQ(sent("send-opt-verify-pw", "phone"), "2025550123");
    }
    // Enters the code and checks that it went out with the account's own number, not with the new
    // number or address being added. The caller must have scripted the acceptance already, since
    // the refused request is repeated as soon as the code is right.
    void proveWith(std::string_view code) {
        enterCode(code);
        EXPECT_EQ(sent("verify-opt-for-phone", "phone"), "2025550123");
        EXPECT_EQ(sent("verify-opt-for-phone", "code"), code);
        EXPECT_FALSE(app.find<APOTPPopup>());
    }
};

TEST_F(UnprovenSession, ANewNumberIsSentAgainOnceTheCodeToTheAccountsOwnNumberIsRight) {
    refuse("update-info", ap::api::ConfirmAccount);
    APPopupBase::open<APAccountUpdatePhone>(std::string());
    app.wait(1);
    fill("phone_textfield", "2025550166");
    tap("btn_update");
    expectProofAsked();
    // The popup already shows the reason, so there must be no separate message on top of it.
    EXPECT_EQ(takeMessage(), "");
    // A code asked again goes to the account's own number as the first did, by the route that proves the account.
    app.wait(60);
    tap("btn_resend");
    // This is the route for a code to a new number; it must stay unused while the account itself
    // is being proven.
    EXPECT_EQ(sent("send-opt-verify", "phone"), "");
    EXPECT_EQ(sent("send-opt-verify-pw", "phone"), "2025550123");

    accept("update-info");
    proveWith("4321");
    // The new number kept its place through the proof and goes out with the dialling code:
    // 2025550166 beside +1 becomes +12025550166.
    EXPECT_EQ(sent("update-info", "phone"), "+12025550166");
    EXPECT_EQ(user().phone, "+12025550166");
    EXPECT_FALSE(app.find<APAccountUpdatePhone>());
}

TEST_F(UnprovenSession, ANewAddressCodeIsSentOnceTheAccountIsProvenAndGivingUpLeavesTheScreen) {
    refuse("send-opt-verify-email", ap::api::ConfirmAccount);
    const std::string address = "parent@example.org";
    // Opening the screen asks for the code at once, so the demand for proof appears without a tap.
    APPopupBase::open<APAccountConfirmOTP>(address, std::string());
    app.wait(1);
    expectProofAsked();
    // Giving up closes just the proof: no message appears, and the screen with the address is
    // still there to try again.
    tap("button_close");
    EXPECT_FALSE(app.find<APOTPPopup>());
    EXPECT_EQ(takeMessage(), "");
    ASSERT_TRUE(app.find<APAccountConfirmOTP>());

    // The refusal is still scripted, so asking for the code once more demands the proof again.
    tap("btn_sendcode");
    expectProofAsked();
    accept("send-opt-verify-email");
    proveWith("1234");
    // Nothing is tapped after the proof: the screen repeats its own request, then stays open to
    // take the code for the address.
    EXPECT_EQ(sent("send-opt-verify-email", "email"), address);
    EXPECT_EQ(takeMessage(), "");
    ASSERT_TRUE(app.find<APAccountConfirmOTP>());
}

TEST_F(UnprovenSession, AFirstPasswordIsSavedOnceTheAccountIsProven) {
    refuse("confirm-pw", ap::api::ConfirmAccount);
    // Opened as by something other than the manager, so the test looks at what was saved and not
    // at whether the screen closes.
    APPopupBase::open<APAccountAddPassword>(APAccountBaseV3::FLOW_UPDATE_PASSWORD, false);
    app.wait(1);
    fill("password_textField", "starfish");
    fill("re_password_textField", "starfish");
    tap("btn_save");
    expectProofAsked();

    accept("confirm-pw");
    proveWith("2468");
    // The password typed before the proof is sent again unchanged, without being asked for a
    // second time.
    EXPECT_EQ(sent("confirm-pw", "new_password"), "starfish");
    EXPECT_EQ(takeMessage(), "");
    EXPECT_FALSE(TWDefault::getInstance()->getBoolForKey(account::needsPasswordKey, true));
}

}  // namespace
