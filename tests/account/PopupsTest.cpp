/*
 * Plays the account popups through as a parent would: number, code, password, recovery and
 * security questions. A test opens a popup on a cleared stage, fills its named fields, taps its
 * buttons, and takes codes and messages from the fixture. Outcomes are read from which popups are
 * on the stage, from the stored settings, and from counts of the signed-in and cancelled events.
 * Many steps hang on time, such as the minute before a code can be resent, the 0.3 s closing
 * animation and the day's lock on the questions, so the waits are part of what is tested.
 */
#include "account/manage/APOTPPopup.h"
#include "account/signin/APLoginPopup.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/CodeForm.h"
#include "account/signin/NewPasswordPopups.h"
#include "account/signin/PhonePopups.h"
#include "account/signin/RecoveryPopups.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "core/widgets/KQToast.h"
#include "engine/Stage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "tests/account/AccountFixture.h"

using namespace engine;

namespace {

// Adds to the account fixture a way to open a popup with its events counted. The counts run on
// over several openings within a test, so a test that wants them per popup sets them back itself.
// The using line keeps the base's enterCode in reach, which the overload declared here would
// otherwise hide.
class AccountPopups : public AccountFixture {
protected:
    // The listeners sit on the scene and not on the popup, so they still count when one popup has
    // given way to another before the event comes. The second's wait lets the popup finish
    // opening.
    template <class T, class... Arguments>
    void open(Arguments... arguments) {
        app.clearStage();
        Node& scene = *APPopupBase::open<T>(arguments...)->getParent();
        events::on(scene, account::signedInEvent, [this] { ++signIns; });
        events::on(scene, account::signInCancelledEvent, [this] { ++cancels; });
        app.wait(1);
    }

    using AccountFixture::enterCode;
    /// Types into the unseen field of the code view, and sends what it holds.
    void enterCode(Node& view, std::string_view code) {
        auto& field = dynamic_cast<TextField&>(*view.find("textfield"));
        // A refused code may still be in the field, and new digits would join it. The tap then
        // gives the field the focus that typing goes to.
        field.setText("");
        app.tap(&field);
        app.type(code);
        // The code views name their button differently. The search stays inside the given view,
        // because a form behind it may have a button of the same name.
        app.tap(view.find(view.find("btn_next") ? "btn_next" : "btn_continue"));
        app.wait(1);
    }

    // Where this leads depends on the number: an unknown one goes on to a code, a registered one
    // to its password.
    void sendNumber() {
        open<APEnterPhoneNumberPopup>();
        fill("phone_textfield", phone);
        tap("send_button");
    }

    // Both fields get the same text, so a refusal cannot come from a mismatch between them.
    void typeNewPassword(std::string_view text, std::string_view button) {
        fill("password_textfield", text);
        fill("reentering_password_textfield", text);
        tap(button);
    }

    int signIns = 0;
    int cancels = 0;
};

TEST_F(AccountPopups, ANewNumberRegistersWithItsCodeAndLaterRecoversItsPassword) {
    sendNumber();
    // A wrong code must not lead on to the choice of a password.
    enterCode(wrongCode(), "btn_next");
    EXPECT_FALSE(app.find<APRegisterPopup>());
    app.wait(5);
    enterCode(lastCode(), "btn_next");
    typeNewPassword(password, "register_button");
    ASSERT_EQ(signIns, 1);

    // The same number is now registered, so this time a password is asked for. A wrong one brings
    // a message, and the way on is through the forgotten password.
    sendNumber();
    fill("password_textfield", "not-this");
    tap("login");
    EXPECT_NE(takeMessage(), "");
    tap("forget_pasword_button");
    enterCode(lastCode());
    EXPECT_FALSE(app.find<APLoginPopup>());
    // Choosing the new password also signs in, which brings the count to 2.
    chooseNewPassword("starfish");
    EXPECT_EQ(signIns, 2);
}

// The number popup's send is offered only for a number by the rule of every screen.
TEST_F(AccountPopups, ANumberTooShortToDialCannotBeSent) {
    open<APEnterPhoneNumberPopup>();
    const auto* send = dynamic_cast<const Widget*>(app.find("send_button"));
    ASSERT_TRUE(send);
    // Five digits are too few and six are enough, with or without a plus in front.
    for (const auto& [typed, isOffered] :
         {std::pair{"12345", false}, {"1", false}, {"123456", true}, {"+84912345678", true}, {"0912345678", true}}) {
        fill("phone_textfield", typed);
        EXPECT_EQ(send->isEnabled(), isOffered) << typed;
    }
    fill("phone_textfield", "12345");
    // A tap on the disabled button must do nothing at all: no code form opens and no warning
    // appears.
    app.tap("send_button");
    app.wait(0.5f);
    EXPECT_FALSE(app.find<CodeForm>());
    EXPECT_FALSE(app.find("warning_label"));
}

// The phone view tells a number that it refuses under its field, with its warning sign, and not in a toast.
TEST_F(AccountPopups, ThePhoneViewWarnsOfARefusedNumberUnderItsField) {
    struct Case {
        kqhelper::language::LangId language;
        const char* typed;
        const char* warning;
    };
    for (const auto& [language, typed, warning] :
         {Case{kqhelper::language::English, "12345", "Please enter a valid phone number"},
          Case{kqhelper::language::Vietnamese, "12345", "Sai định dạng số điện thoại"},
          Case{kqhelper::language::Vietnamese, "+", "Sai định dạng số điện thoại"}}) {
        // Set before the popup opens, so that its texts are in the language of the case.
        kqhelper::language::overrideDisplayLangId(language);
        app.clearStage();
        open<APPhoneLogin>(APPhoneLogin::Mode::SignIn);
        // The sign must be absent at first, or finding it after the refusal would prove nothing.
        EXPECT_FALSE(app.find("icon_warning"));
        fill("textfield", typed);
        tap("btn_next");
        const auto& field = dynamic_cast<const TextField&>(*app.find("textfield"));
        ASSERT_TRUE(app.find("icon_warning")) << typed << app.describe();
        ASSERT_TRUE(app.find("warning_label")) << typed;
        EXPECT_EQ(app.find("warning_label")->getShownText(), warning) << typed;
        // The refused number is cleared from the field, so the parent starts afresh below the
        // warning.
        EXPECT_EQ(field.getText(), "") << typed;
        EXPECT_FALSE(app.find<KQAlert>());
        EXPECT_FALSE(app.find<KQToast>());
    }
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

TEST_F(AccountPopups, ThePhoneViewSendsAKnownNumberToItsPasswordAndANewOneToThePlatformsCheck) {
    registerGuest();
    // Set beforehand so that the check at the end can see it cleared.
    TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, true);
    open<APPhoneLogin>(APPhoneLogin::Mode::SignIn);
    fill("textfield", phone);
    tap("btn_next");
    auto* alert = app.find<KQAlert>();
    ASSERT_TRUE(alert) << app.describe();
    EXPECT_EQ(alert->need<Text>("message")->getText(), "Please enter your password.");
    // The name belongs to a node inside the button, so the tap goes to its parent.
    app.tap(alert->find("ok")->getParent());
    app.wait(1);
    EXPECT_FALSE(app.find<KQAlert>());
    EXPECT_TRUE(app.find<APPhoneLogin>());

    // The server sends a code, to the number of the app's region, and the desktop has no check of its own to take it.
    const std::string number = "2025550144";
    fill("textfield", number);
    tap("btn_next");
    app.wait(2);
    EXPECT_EQ(codesSentTo("+1" + number), 1u);
    EXPECT_FALSE(app.find<APPhoneLogin>());
    EXPECT_FALSE(TWDefault::getInstance()->getBoolForKey(account::unverifiedKey));
    // The view has closed with one cancellation and no sign-in: a code was sent, but nothing here
    // confirmed it.
    EXPECT_EQ(std::tie(signIns, cancels), std::tuple(0, 1));
}

TEST_F(AccountPopups, ACodeIsResentAfterAMinuteAndOnlyTheNewOneIsTaken) {
    // One way into the code form: the number to use, the steps that ask for its code, and the sign
    // that the code was taken. Each case has its own number, so the count of codes sent to it
    // starts from nothing.
    struct Case {
        std::string number;
        std::function<void(const std::string&)> ask;
        std::function<bool()> isConfirmed;
    };
    const Case cases[] = {
        {"2025550144",
         [&](const std::string& number) {
             open<APPhoneLogin>(APPhoneLogin::Mode::Verify);
             fill("textfield", number);
             tap("btn_next");
         },
         [&] { return !app.find<APPhoneLogin>(); }},
        {"2025550155",
         [&](const std::string& number) {
             open<APEnterPhoneNumberPopup>();
             fill("phone_textfield", number);
             tap("send_button");
         },
         [&] { return app.find<APRegisterPopup>() != nullptr; }},
    };
    for (const auto& [number, ask, isConfirmed] : cases) {
        ask(number);
        auto* view = app.find<CodeForm>();
        ASSERT_TRUE(view) << app.describe();
        auto& resend = dynamic_cast<Button&>(*view->find("btn_resend"));
        // The server writes the number in its international form, of the English app's region.
        ASSERT_EQ(codesSentTo("+1" + number), 1u) << number;
        const std::string first = lastCode();
        EXPECT_FALSE(resend.isEnabled());
        EXPECT_TRUE(resend.getTitleText()->getText().starts_with("Resend (")) << number;
        // The cursor blinks in the first box, 0.3 s shown and 0.3 s hidden.
        const Node* cursor = view->find("Text1");
        ASSERT_TRUE(cursor);
        std::vector<double> changes;
        bool shown = cursor->isVisible();
        // Notes the time of each change until there are four, which span three intervals. The
        // limit of 240 frames ends the loop if the cursor stands still, and the assertion after it
        // then reports that.
        for (int frame = 0; frame < 240 && changes.size() < 4; ++frame, app.step()) {
            if (cursor->isVisible() != shown) changes.push_back(stage::time());
            shown = cursor->isVisible();
        }
        ASSERT_EQ(changes.size(), 4u) << "the cursor does not blink";
        for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 0.3, 0.02) << number;
        // The blinking above has already used up some time, so another 60 s is sure to bring the
        // countdown to its end.
        app.wait(60);
        tap("btn_resend");
        // Sending again starts a new countdown, so the button is locked at once.
        EXPECT_FALSE(resend.isEnabled());
        EXPECT_EQ(codesSentTo("+1" + number), 2u);

        // Two random codes can turn out the same. The old one would then rightly be accepted, so
        // its refusal is tested only when they differ.
        if (lastCode() != first) {
            enterCode(*view, first);
            EXPECT_FALSE(isConfirmed()) << number;
            app.wait(5);
        }
        enterCode(*view, lastCode());
        EXPECT_TRUE(isConfirmed()) << number;
    }
}

TEST_F(AccountPopups, ANewPasswordIsTakenOnlyRightAfterACode) {
    registerGuest();
    const account::Contact own{.text = phone};
    const std::function<void()> forms[] = {
        [&] { open<APChangePasswordPopup>(own); },
        [&] { open<APEnterNewPasswordPopup>(own); },
        [&] { open<APEnterNewPasswordPopupForOldUser>(own); },
    };
    // Numbers the forms from 1, which gives each its own password, starfish1 to starfish3, and
    // marks the third as the one for older accounts. Since the passwords differ, signing in at the
    // end proves that this very form made the change.
    int changes = 0;
    for (const auto& openForm : forms) {
        const std::string newPassword = "starfish" + std::to_string(++changes);
        openForm();
        // Tried first without a code, and refused even though the password itself is acceptable.
        typeNewPassword(newPassword, "finish_button");
        EXPECT_EQ(takeMessage(), "Please confirm with a code sent to this account's own phone or e-mail.") << changes;

        bool isProved = false;
        app.clearStage();
        app.show(APPopupBase::makeLoaded<APOTPPopup>(own, [&](const std::string&) { isProved = true; }));
        // The resend button is locked for the first minute, and the code entered next is the one
        // it sends.
        app.wait(60);
        tap("btn_resend");
        enterCode(*app.find<APOTPPopup>(), lastCode());
        ASSERT_TRUE(isProved);

        // Both are set anew for each form: the flag so that its clearing can be seen, the count so
        // that it covers this form alone.
        TWDefault::getInstance()->setBoolForKey(account::needsPasswordKey, true);
        signIns = 0;
        openForm();
        fill("password_textfield", newPassword);
        fill("reentering_password_textfield", newPassword);
        // Tapped without a wait of its own, as the frame's disappearance below lasts only a
        // moment.
        ASSERT_TRUE(app.tap("finish_button"));
        const bool isForOlderAccount = changes == 3;
        if (isForOlderAccount) {
            // Its frame pops out: hidden at once, and the popup gone 0.3 s later.
            const auto frameHidden = [&] {
                // Looked up afresh on each poll, because the popup may be gone by then and a kept
                // pointer would be left over from it.
                const Node* popup = app.find<APEnterNewPasswordPopupForOldUser>();
                return popup && !popup->find("popup_bg")->isVisible();
            };
            ASSERT_TRUE(app.waitUntil(frameHidden, 2));
            app.wait(0.35f);
            EXPECT_FALSE(app.find<APEnterNewPasswordPopupForOldUser>());
        }
        app.wait(2);
        // Only the form for an older account leaves the parent as they were, with a word of success.
        EXPECT_EQ(signIns, isForOlderAccount ? 0 : 1) << changes;
        EXPECT_EQ(TWDefault::getInstance()->getBoolForKey(account::needsPasswordKey), !isForOlderAccount);
        if (isForOlderAccount) {
            EXPECT_EQ(takeMessage(), textOf("ap_password_changed_successfully"));
        }

        // Signing in again with the new password shows that the account has it, and not just that
        // the form closed.
        signOut();
        signIn(phone, newPassword);
        reachMainScreen();
    }
}

TEST_F(AccountPopups, RightAnswersAloneChangeNoPassword) {
    registerGuest();
    // One question with the choices a and b, of which b is right.
    open<APSecurityQuestionPopup>(ReponseData{{{"?", {"a", "b"}, "b"}}, "", phone}, true);
    tap("as1_2_row");
    // The questions pop out, and the new password's popup opens as they go, 0.3 s later.
    ASSERT_TRUE(app.tap("btn_answer"));
    // The two checks lie on either side of the 0.3 s: at 0.25 s the questions are still there, at
    // 0.35 s the password popup has taken their place.
    app.wait(0.25f);
    EXPECT_FALSE(app.find<APEnterNewPasswordPopup>());
    EXPECT_TRUE(app.find<APSecurityQuestionPopup>());
    app.wait(0.1f);
    EXPECT_TRUE(app.find<APEnterNewPasswordPopup>());
    EXPECT_FALSE(app.find<APSecurityQuestionPopup>());
    app.wait(0.5f);
    EXPECT_EQ(takeMessage(), textOf("ap_successful_verification"));
    // The answers opened the form, but no code was entered, so the change is refused with a
    // message and nobody is signed in.
    typeNewPassword("starfish", "finish_button");
    EXPECT_NE(takeMessage(), "");
    EXPECT_EQ(signIns, 0);
}

TEST_F(AccountPopups, WrongAnswersWithdrawTheQuestions) {
    // The reply is odd on purpose: the e-mail is a number and both answers are marked as right.
    // Reading it must still give a question that can be asked.
    const auto ways = ReponseData::read(Json::fromText(R"({"phone": "0912345678", "email": 3, "verify_answer": [
        {"question": "?", "answer": [{"text": "a", "is_result": true}, {"text": "b", "is_result": true}]}]})"));
    open<APPasswordRecoveryMethods>(ways, false);
    tap("question_row");
    tap("btn_continue");
    // No answer is chosen, so each try fails. The third one locks the questions while still
    // showing the usual message, and the fourth is told that they are disabled.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        tap("btn_answer");
        EXPECT_EQ(takeMessage(),
                  textOf(attempt < 4 ? "ap_failed_verification" : "ap_disable_security_question_verification"));
        // Called after each try to show that a lock just set is not lifted by it.
        account::liftExpiredQuestionLock();
        EXPECT_EQ(account::areQuestionsAllowed(), attempt < 3);
    }
    EXPECT_FALSE(app.find<APPasswordRecoveryMethods>()->find("question_row")->isVisible());
}

TEST_F(AccountPopups, LockedQuestionsAreOfferedAgainADayLaterWithTheirTriesBack) {
    registerGuest();
    const ReponseData ways{{{"?", {"a", "b"}, "b"}}, "", phone};
    open<APSecurityQuestionPopup>(ways, true);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        tap("btn_answer");
        takeMessage();
    }
    ASSERT_FALSE(account::areQuestionsAllowed());

    // A forgotten password lifts a lock that has lasted a day.
    constexpr int day = 24 * 60 * 60;
    // A minute short of a day keeps the lock, and a second past it lifts it.
    for (const auto& [age, isLifted] : {std::pair{day - 60, false}, {day + 1, true}}) {
        const auto now = static_cast<int>(kqhelper::device::getTime());
        // The stored time is when the lock began, in seconds. Moving it back stands in for a day's
        // wait.
        TWDefault::getInstance()->setIntegerForKey("hours_for_security_question", now - age);
        sendNumber();
        tap("forget_pasword_button");
        EXPECT_EQ(account::areQuestionsAllowed(), isLifted) << age;
    }
    open<APSecurityQuestionPopup>(ways, true);
    // One more wrong answer brings the ordinary message and no lock. Had the three earlier tries
    // still counted, this one would have locked the questions again.
    tap("btn_answer");
    EXPECT_EQ(takeMessage(), textOf("ap_failed_verification"));
    EXPECT_TRUE(account::areQuestionsAllowed());
}

TEST_F(AccountPopups, ACodeConfirmsTheAccountsNumber) {
    open<APPhoneLogin>(APPhoneLogin::Mode::Verify);
    fill("textfield", phone);
    tap("btn_next");
    // Typed without tapping a field first, so the code view must have taken the focus by itself.
    app.type(lastCode());
    // The phone view has a btn_next as well. Going through the parent of btn_resend picks the one
    // in the code view.
    app.tap(app.find("btn_resend")->getParent()->find("btn_next"));
    app.wait(1);
    EXPECT_FALSE(app.find<APPhoneLogin>()) << app.describe();
}

// A typed space stays in the field, where the parent sees it, and keeps the button disabled.
TEST_F(AccountPopups, APasswordWithASpaceKeepsItAndTheButtonDisabled) {
    const account::Contact own{.text = phone};
    // The field is the one whose text decides the button. In the three forms with two fields that
    // is the repeated password, and the first field stays empty here.
    struct Form {
        std::function<void()> open;
        std::string_view field;
        std::string_view button;
    };
    const Form forms[] = {
        {[&] { open<APLoginPopup>(own); }, "password_textfield", "login"},
        {[&] { open<APChangePasswordPopup>(own); }, "reentering_password_textfield", "finish_button"},
        {[&] { open<APEnterNewPasswordPopup>(own); }, "reentering_password_textfield", "finish_button"},
        {[&] { open<APEnterNewPasswordPopupForOldUser>(own); }, "reentering_password_textfield", "finish_button"},
    };
    for (const auto& [openForm, field, button] : forms) {
        openForm();
        const auto* submit = dynamic_cast<const Button*>(app.find(button));
        ASSERT_TRUE(submit) << button;
        // Nine characters are long enough, so it is the space that keeps the button disabled. The
        // same word without it, eight letters, enables it.
        fill(field, "sea shell");
        EXPECT_EQ(dynamic_cast<TextField&>(*app.find(field)).getText(), "sea shell") << field;
        EXPECT_FALSE(submit->isEnabled()) << field;
        fill(field, "seashell");
        EXPECT_TRUE(submit->isEnabled()) << field;
    }
}

}  // namespace
