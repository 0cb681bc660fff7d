#include "account/signin/APLoginPopup.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/NewPasswordPopups.h"
#include "account/signin/PhonePopups.h"
#include "account/signin/RecoveryPopups.h"
#include "tests/account/AccountFixture.h"

namespace {

class AccountPopups : public AccountFixture {
protected:
    template <class T, class... Arguments>
    void open(Arguments... arguments) {
        app.clearStage();
        engine::events::on(*APPopupBase::open<T>(arguments...)->getParent(), account::signedInEvent,
                           [this] { ++signIns; });
        app.wait(1);
    }

    void sendNumber() {
        open<APEnterPhoneNumberPopup>();
        fill("phone_textfield", phone);
        tap("send_button");
    }

    void typeNewPassword(std::string_view text, std::string_view button) {
        fill("password_textfield", text);
        fill("reentering_password_textfield", text);
        tap(button);
    }

    int signIns = 0;
};

TEST_F(AccountPopups, ANewNumberRegistersWithItsCodeAndLaterRecoversItsPassword) {
    sendNumber();
    fill("textfield", wrongCode());
    tap("btn_next");
    EXPECT_FALSE(app.find<APRegisterPopup>());
    app.wait(5);
    fill("textfield", lastCode());
    tap("btn_next");
    typeNewPassword(password, "register_button");
    ASSERT_EQ(signIns, 1);

    sendNumber();
    fill("password_textfield", "not-this");
    tap("login");
    EXPECT_NE(takeMessage(), "");
    tap("forget_pasword_button");
    fill("textfield", lastCode());
    tap("btn_continue");
    EXPECT_FALSE(app.find<APLoginPopup>());
    fill("textfield_password", "starfish");
    fill("textfield_repassword", "starfish");
    tap("save_button");
    EXPECT_EQ(signIns, 2);
}

TEST_F(AccountPopups, RightAnswersAloneChangeNoPassword) {
    registerGuest();
    open<APSecurityQuestionPopup>(ReponseData{{{"?", {"a", "b"}, "b"}}, "", phone}, true);
    tap("as1_2_row");
    tap("btn_answer");
    EXPECT_EQ(takeMessage(), textOf("ap_successful_verification"));
    typeNewPassword("starfish", "finish_button");
    EXPECT_NE(takeMessage(), "");
    EXPECT_EQ(signIns, 0);
}

TEST_F(AccountPopups, WrongAnswersWithdrawTheQuestions) {
    const auto ways = ReponseData::read(Json::fromText(R"({"phone": "0912345678", "email": 3, "verify_answer": [
        {"question": "?", "answer": [{"text": "a", "is_result": true}, {"text": "b", "is_result": true}]}]})"));
    open<APPasswordRecoveryMethods>(ways, false);
    tap("question_row");
    tap("btn_continue");
    for (int attempt = 1; attempt <= 4; ++attempt) {
        tap("btn_answer");
        EXPECT_EQ(takeMessage(),
                  textOf(attempt < 4 ? "ap_failed_verification" : "ap_disable_security_question_verification"));
        account::liftExpiredQuestionLock();
        EXPECT_EQ(account::areQuestionsAllowed(), attempt < 3);
    }
    EXPECT_FALSE(app.find<APPasswordRecoveryMethods>()->find("question_row")->isVisible());
}

TEST_F(AccountPopups, ACodeConfirmsTheAccountsNumber) {
    open<APPhoneLogin>(APPhoneLogin::Mode::Verify);
    fill("textfield", phone);
    tap("btn_next");
    app.type(lastCode());
    app.tap(app.find("btn_resend")->getParent()->find("btn_next"));
    app.wait(1);
    EXPECT_FALSE(app.find<APPhoneLogin>()) << app.describe();
}

}  // namespace
