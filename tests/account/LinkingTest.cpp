/*
 * Plays a parent's way from the sign-in screen through joining an older account, against a server
 * whose answers the tests script. A test scripts the answer for a route, drives the screens by
 * node name, then reads what was sent and who ended up signed in. A scripted answer holds until
 * another replaces it, so the answer must be changed before the tap or code that triggers the next
 * request. The answer to "login" decides the path: an older account offered, a number asked for, a
 * new password demanded, or a plain sign-in.
 */
#include "account/linking/APAccountConnectionScreen.h"
#include "account/linking/APChangeDefaultPasswordScreen.h"
#include "account/linking/APLoginMethodsScreen.h"
#include "account/linking/LinkingQuestions.h"
#include "account/manage/APChangePasswordScreen.h"
#include "account/signin/APEmailLogin.h"
#include "account/signin/APLoginPopup.h"
#include "account/signin/APLoginScreen.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/widgets/KQIndicator.h"
#include "engine/Input.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/TextField.h"
#include "tests/account/ScriptedAccounts.h"

using namespace engine;

namespace {

/// A parent at the sign-in screen of a server that knows older accounts.
class Linking : public ScriptedAccounts {
protected:
    // Old user data is cleared and the scripted server put in place before the view is shown, so
    // nothing from an earlier test takes part. The callback writes to this fixture and is the one
    // place where isSignedIn becomes true.
    Linking() {
        ap::Auth::resetUserData();
        useScriptedServer();
        app.show(APLoginView::createView())->setOnSignedIn([this] { isSignedIn = true; });
        passGate();
    }

    // Waits up to five seconds, since the sign-in is reported some time after the last tap. Then
    // the stored user, the token and the absence of a linking screen must all agree, because a
    // callback alone would not show which account won.
    void expectSignedInAs(int userId, std::string_view token) {
        EXPECT_TRUE(app.waitUntil([&] { return isSignedIn; }, 5)) << app.describe();
        EXPECT_EQ(user().user_id, userId);
        EXPECT_EQ(kq::User::getInstance()->getAccessToken(), token);
        EXPECT_FALSE(app.find<LinkingScreen>());
    }

    // Set by the view's callback, never reset, so a test can also check that a sign-in has not
    // ended yet.
    bool isSignedIn = false;
};

TEST_F(Linking, AnOfferedAccountIsJoinedOnlyOnceTheServerAgrees) {
    // The name carries a tag, an ampersand and a format specifier, so it shows up wrong if it is
    // ever read as markup or as a format string on its way to the screen.
    accept("login",
           R"({"new_access_token": "new", "old_info": {"old_access_token": "old", "list_profile": [{"name": "Mai"}],
                        "list_indentity": [{"type": 1, "user_id": 41, "name": "<b>Lan & 100%s"}]}})");
    signIn("ab123456", "issued");
    EXPECT_TRUE(app.find("title")->getShownText().ends_with("<b>Lan & 100%s"));
    EXPECT_TRUE(app.findText("Mai"));
    tap("conection_button");
    const Node* methods = app.find<APLoginMethodsScreen>();
    // As a name, and not as markup.
    const auto isMethodShowingTheName = [&](Node& node) {
        // The name must appear letter for letter, and no font tag may leak into the shown text.
        const std::string shown = node.getShownText();
        if (shown.find("<b>Lan & 100%s") == shown.npos || shown.find("<font") != shown.npos) return false;
        // The search covers the whole stage, and the title of the offer shows the same name.
        // Climbing the parents counts just the nodes that belong to the methods screen.
        for (const Node* above = node.getParent(); above; above = above->getParent()) {
            if (above == methods) return true;
        }
        return false;
    };
    EXPECT_FALSE(app.findAll(isMethodShowingTheName).empty());
    const auto* row = dynamic_cast<const RichText*>(methods->find("des_txt"));
    ASSERT_TRUE(row);
    // Here the raw text with its tags is compared, not the shown one, because the colours, face
    // and size exist in the markup alone.
    EXPECT_NE(row->getText().find("<font color='#000000' face='fonts/Montserrat-Medium.ttf' size='25'> "),
              std::string::npos);
    EXPECT_NE(row->getText().find(" : <font color='#3eab2a' > "), std::string::npos);
    EXPECT_TRUE(app.findText(textOf("key.v4.method") + ": 1"));

    // A refusal has to leave the parent on this screen, with the same button ready for a second
    // try.
    refuse("link-user-crm-to-account", 400);
    tap("next_button");
    EXPECT_EQ(takeMessage(), "Refused");
    EXPECT_FALSE(app.find<APChangeDefaultPasswordScreen>());
    accept("link-user-crm-to-account");
    tap("next_button");
    EXPECT_EQ(sent("link-user-crm-to-account", "old_access_token"), "old");

    // The route for the password gets its answer after the password has gone out, so this attempt
    // is reported as a network error, and what it sent can still be read back.
    chooseNewPassword(password, "connection_button");
    accept("change-pw-user-crm");
    EXPECT_EQ(takeMessage(), textOf("ap_network_error"));
    EXPECT_EQ(sent("change-pw-user-crm", "password"), password);
    app.wait(1);
    tap("next_button");
    // The older account wins: 41 is the user_id of the offered identity and "old" its token, not
    // the "new" one issued at login.
    expectSignedInAs(41, "old");
}

TEST_F(Linking, ATakenNumberLeadsToItsAccountAndAFreeOneToAPassword) {
    // Without old_info there is no account to offer, so the parent is led to enter a phone number
    // instead.
    accept("login", R"({"new_access_token": "new"})");
    signIn("ab123456", "issued");
    tap("btn_not_use");
    // A number that belongs to another account leads, once the question is confirmed, to the
    // password of that account.
    refuse("update-phone-user-crm", ap::api::PhoneTaken);
    fill("textfield_phone", phone);
    tap("update_button");
    tap("button_ok");

    refuse("login", 400);
    fill("textfield_password", "forgotten");
    tap("connection_button");
    EXPECT_EQ(takeMessage(), "Refused");
    // The number typed on the earlier screen is carried over, and the new token goes with it so
    // that the server can tell which sign-in is being joined.
    EXPECT_EQ(sent("login", "phone"), phone);
    EXPECT_EQ(sent("login", "new_access_token"), "new");

    tap("skip_button");
    // A number new to the account is its own once the code sent to it comes back, and the update goes again then.
    refuse("update-phone-user-crm", ap::api::CodeSent);
    fill("textfield_phone", "0987654321");
    tap("update_button");
    // The answer changes between the two updates: the first was told that a code was sent, and the
    // second, made after the code is verified, gets the token and the user.
    accept("update-phone-user-crm", R"({"token": "fresh", "user_id": 52})");
    accept("verify-opt-for-phone");
    accept("change-pw-user-crm");
    enterCode("4321");
    EXPECT_EQ(sent("verify-opt-for-phone", "phone"), "0987654321");
    EXPECT_EQ(sent("verify-opt-for-phone", "code"), "4321");
    EXPECT_EQ(sent("update-phone-user-crm", "is_app_used"), "0");
    chooseNewPassword(password, "connection_button");
    tap("next_button");
    // Both values come from the answer to the second update, not from the login.
    expectSignedInAs(52, "fresh");
    EXPECT_EQ(user().phone, "0987654321");
}

// The linking's number goes without the dialling code chosen beside it, even when it is pasted with that code.
TEST_F(Linking, TheLinkingsNumberGoesWithoutTheCodeChosenBesideIt) {
    accept("login", R"({"new_access_token": "new"})");
    signIn("ab123456", "issued");
    tap("btn_not_use");
    // Read from the screen rather than written down here, so the test holds for whatever code is
    // preselected.
    const std::string code = app.find("txt_code")->getShownText();
    ASSERT_TRUE(code.starts_with('+')) << code;
    // Enters the number in one go after emptying the field, and checks that the field's filter
    // kept it whole. Without that check a plus lost in the field would make the later results mean
    // nothing. A failed ASSERT leaves just this lambda, not the test.
    const auto paste = [&](const std::string& number) {
        fill("textfield_phone", "");
        input::typeText(number);
        app.step();
        ASSERT_EQ(dynamic_cast<const TextField&>(*app.find("textfield_phone")).getText(), number);
        tap("update_button");
    };
    // Another country's number cannot go beside this code.
    paste((code == "+7" ? "+8" : "+7") + std::string("912345678"));
    EXPECT_EQ(takeMessage(), textOf("key.invalid.phone.number"));
    // The refusal keeps the screen open; the request has been made by then and its fields can be
    // read.
    refuse("update-phone-user-crm", 400);
    paste(code + "912345678");
    EXPECT_EQ(takeMessage(), "Refused");
    EXPECT_EQ(sent("update-phone-user-crm", "phone"), "912345678");
    EXPECT_EQ(sent("update-phone-user-crm", "country_code"), code);
}

TEST_F(Linking, ADeclinedOfferLeadsToASignInToTheOtherAccountByPhone) {
    accept("login", R"({"new_access_token": "new", "old_info": {"old_access_token": "old",
                        "list_indentity": [{"type": 3, "user_id": 41, "phone": "0911111111"}]}})");
    signIn("ab123456", "issued");
    // Looked up inside the offer, as the name skip_button is used on other linking screens too.
    app.tap(app.find<APConnectWithCurrentAccount>()->find("skip_button"));
    app.wait(1);
    const auto* connection = app.find<APAccountConnectionScreen>();
    ASSERT_TRUE(connection) << app.describe();
    EXPECT_EQ(connection->find("title")->getShownText(), textOf("key.v4.connection.with.a.account2"));

    // A password's length is counted in characters, not in bytes.
    fill("textfield_phone", phone);
    // Three characters but six bytes: a count of bytes would let this password through.
    fill("textfield_password", "ééé");
    tap("connection_button");
    EXPECT_EQ(takeMessage(), textOf("ap_waring_password"));

    refuse("login", 403);
    fill("textfield_phone", phone);
    fill("textfield_password", password);
    tap("connection_button");
    EXPECT_EQ(takeMessage(), "Refused");
    EXPECT_EQ(sent("login", "type"), "3");
    EXPECT_EQ(sent("login", "phone"), phone);
    EXPECT_EQ(sent("login", "password"), password);
    EXPECT_EQ(sent("login", "new_access_token"), "new");

    // Set beforehand, so that finding it false at the end proves that the joined sign-in cleared
    // it.
    TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, true);
    accept("login", R"({"user_id": 52, "access_token": "joined"})");
    // The fields are not filled again: number and password outlast the refusal.
    tap("connection_button");
    expectSignedInAs(52, "joined");
    EXPECT_FALSE(TWDefault::getInstance()->getBoolForKey(account::unverifiedKey));
}

TEST_F(Linking, AnIssuedPasswordMustBeReplacedBeforeTheSignInEnds) {
    // The answer holds a complete sign-in, but is_change_pw_default keeps it from ending until the
    // password is replaced.
    accept("login", R"({"user_id": 7, "access_token": "own", "is_change_pw_default": true})");
    accept("change-pw");
    signIn("ab123456", "issued");
    // Gives a sign-in that ends too early the time to show itself before the flag is checked.
    app.wait(3);
    EXPECT_FALSE(isSignedIn);
    chooseNewPassword(password, "connection_button");
    expectSignedInAs(7, "own");
}

TEST_F(Linking, TheEmailViewSendsOnlyAValidAddressAndGivesWayToThePassword) {
    // EnterPassword counts as a refusal, yet here it moves the parent on: the email view gives way
    // to the popup that asks for the password.
    refuse("register", ap::api::EnterPassword);
    APPopupBase::open<APEmailLogin>();
    app.wait(1);
    fill("textfield", "parent@");
    tap("btn_next");
    EXPECT_TRUE(app.find("icon_warning"));
    // An empty text here means that no address has been sent: "parent@" is stopped on the device.
    EXPECT_EQ(sent("register", "email"), "");

    // The blanks around the address are taken off before it is checked and sent.
    fill("textfield", " parent@example.org ");
    tap("btn_next");
    EXPECT_EQ(sent("register", "email"), "parent@example.org");
    EXPECT_TRUE(app.find<APLoginPopup>());
    EXPECT_FALSE(app.find<APEmailLogin>());
}

TEST(LoginMethods, TheRowsAndTheirPasswordFollowTheKindsOfSignIn) {
    using enum ap::api::Login::LoginType;
    struct Case {
        std::vector<ap::api::Login::LoginType> older;
        bool isPasswordChanged;
        std::string email, facebookName, passwordRows;
    };
    // The same user goes into all the cases, so the differences come from the older kinds of
    // sign-in and the password flag. Facebook alone hides the address, and Facebook together with
    // both email and phone hides the Facebook name. With no older kinds the rows are a single
    // space, not an empty text.
    for (const Case& each : std::vector<Case>{{{PHONE}, true, "a@b.c", "", "1,2"},
                                              {{FACEBOOK}, false, "", "Lan", "1"},
                                              {{FACEBOOK, PHONE, USER_NAME}, true, "a@b.c", "Lan", "1,2,3"},
                                              {{FACEBOOK, EMAIL}, false, "a@b.c", "Lan", "1,2"},
                                              {{FACEBOOK, EMAIL, PHONE}, true, "a@b.c", "", "1,2"},
                                              {{}, true, "a@b.c", "", " "}}) {
        const auto methods = LoginMethodsInfo::of(
            {.oldUser = {.name = "Lan", .email = "a@b.c"}, .oldLoginTypes = each.older, .loginTypes = {USER_NAME}},
            each.isPasswordChanged);
        EXPECT_EQ(std::tie(methods.email, methods.facebookName, methods.passwordRows),
                  std::tie(each.email, each.facebookName, each.passwordRows));
    }
}

// A sign-in whose success asks for a new password hands the screen the token, and the number only of a phone's sign-in.
TEST_F(Linking, ASignInThatAsksForANewPasswordGivesItsScreenOnlyANumber) {
    // A user name must not appear in the field for a number, so it is expected empty there.
    const std::pair<const char*, const char*> cases[] = {{"ab123456", ""}, {"0912345678", "0912345678"}};
    for (const auto& [name, shown] : cases) {
        accept("login", R"({"user_id": 41, "access_token": "t", "token_to_change_pw": "change"})", 201);
        signIn(name, "issued");
        auto* screen = app.find<APChangePasswordScreen>();
        ASSERT_TRUE(screen) << name << app.describe();
        EXPECT_EQ(screen->need<Text>("textfield_input")->getText(), shown) << name;
        // Takes the screen away so that the next round signs in on the screen below; the pointer
        // must not be used after this.
        screen->removeFromParent();
        app.wait(1);
    }
}

TEST_F(Linking, AnOlderAccountNamedWithoutALinkEndsNothingOnTheSignInScreen) {
    for (const char* name : {"0912345678", "ab123456"}) {
        // The answer names an older account but brings no new_access_token. Despite its user and
        // token it must not count as a sign-in, and the waiting indicator has to go, or the parent
        // could not try again.
        accept("login", R"({"user_id": 41, "access_token": "t", "old_info": {"old_access_token": "old"}})");
        signIn(name, "issued");
        app.wait(1);
        EXPECT_FALSE(isSignedIn) << name;
        EXPECT_TRUE(app.find<APLoginScreen>()) << name;
        EXPECT_FALSE(app.find<KQIndicator>()) << name << app.describe();
    }
}

TEST_F(Linking, TheSignInScreenNamesTheDeviceAsItsOwnTextSaysInBothLanguages) {
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::overrideDisplayLangId(language);
        // The view is built anew for each language, after the override is set.
        app.clearStage();
        app.show(APLoginView::createView());
        passGate();
        EXPECT_TRUE(app.find("device_id")->getShownText().starts_with("DeviceID: ")) << language;
    }
    // The override outlives the view, so it is lifted here for the tests that follow.
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

TEST_F(Linking, AnOfferedAccountWithoutChildrenStillHeadsItsList) {
    // The offered account has no list_profile at all; the heading must be there and visible all
    // the same.
    accept("login", R"({"new_access_token": "new", "old_info": {"old_access_token": "old",
                        "list_indentity": [{"type": 1, "user_id": 41, "name": "Lan"}]}})");
    signIn("ab123456", "issued");
    ASSERT_TRUE(app.find("profile_info_title")) << app.describe();
    EXPECT_TRUE(app.find("profile_info_title")->isVisible());
}

}  // namespace
