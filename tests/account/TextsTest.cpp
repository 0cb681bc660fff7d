#include "account/manage/APOTPPopup.h"
#include "account/manage/EmailScreens.h"
#include "account/signin/CodeViews.h"
#include "account/signin/PhonePopups.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "tests/account/AccountFixture.h"

using namespace engine;
namespace language = kqhelper::language;

namespace {

class AccountTexts : public AccountFixture {
protected:
    ~AccountTexts() override { language::overrideDisplayLangId(std::nullopt); }

    std::string textOfNode(std::string_view name) {
        Node* node = app.find(name);
        if (auto* button = dynamic_cast<Button*>(node)) return button->getTitleText()->getText();
        if (auto* text = dynamic_cast<Text*>(node)) return text->getText();
        ADD_FAILURE() << name << " is no text in\n" << app.describe();
        return {};
    }
};

const account::Contact textsPhone{.text = "0912345678"};
const account::Contact textsAddress{.isPhone = false, .text = "parent@example.com"};

// Each screen's own words, in both languages, as they stand when it opens and after the given wait.
TEST_F(AccountTexts, TheCodeFormsSayTheirOwnWords) {
    struct Case {
        language::LangId language;
        std::function<void()> open;
        float wait;
        std::string_view node;
        std::string_view text;
    };
    const auto phoneView = [] { APPopupBase::open<APPhoneOTP>(textsPhone.text, [] {}); };
    const auto mailView = [] { APPopupBase::open<APEmailOTP>(textsAddress); };
    const auto verifyView = [] { APPopupBase::open<APPhoneLogin>(APPhoneLogin::Mode::Verify); };
    const auto codePopup = [] { APPopupBase::open<APOTPPopup>(textsPhone, [](const std::string&) {}); };
    const auto confirmScreen = [] { APPopupBase::open<APAccountConfirmOTP>(textsAddress.text, ""); };
    const Case cases[] = {
        {language::English, verifyView, 0, "title",
         "Your account is not verified yet, please enter your phone number to verify"},
        {language::Vietnamese, verifyView, 0, "title",
         "Tài khoản của bạn chưa được xác thực, vui lòng nhập SĐT để xác thực thông tin"},
        {language::English, phoneView, 0, "title", "Please enter the verification code sent to your phone"},
        {language::English, mailView, 0, "title", "Please enter the verification code sent to your email address"},
        {language::English, phoneView, 0, "btn_resend", "Resend (60)"},
        {language::Vietnamese, phoneView, 0, "btn_resend", "Gửi lại (60)"},
        {language::English, mailView, 0.3f, "btn_resend", "Resend (59)"},
        {language::English, phoneView, 59.5f, "btn_resend", "Resend (0)"},
        {language::Vietnamese, mailView, 59.5f, "btn_resend", "Gửi lại (0)"},
        {language::English, phoneView, 60.5f, "btn_resend", "Resend"},
        {language::Vietnamese, phoneView, 60.5f, "btn_resend", "Gửi lại"},
        // The recovery code's popup: its plain title for the first second, then the seconds, with no unit.
        {language::English, codePopup, 0.5f, "btn_resend", "Send again"},
        {language::English, codePopup, 1.5f, "btn_resend", "Send again (59)"},
        {language::Vietnamese, codePopup, 59.5f, "btn_resend", "Gửi lại mã (1)"},
        // The account's own screens: seconds with their unit, down to "(0s)".
        {language::English, confirmScreen, 0.5f, "btn_sendcode", "Send again (59s)"},
        {language::English, confirmScreen, 59.9f, "btn_sendcode", "Send again (0s)"},
        {language::Vietnamese, confirmScreen, 60.3f, "btn_sendcode", "Gửi lại"},
    };
    for (const Case& test : cases) {
        language::overrideDisplayLangId(test.language);
        app.clearStage();
        test.open();
        app.wait(std::max(test.wait, 0.15f));
        EXPECT_EQ(textOfNode(test.node), test.text) << test.node << " after " << test.wait << " s";
    }
}

// Whatever the screen's waiting title, it is never dimmed while it counts.
TEST_F(AccountTexts, ACountingTitleIsNotDimmed) {
    APPopupBase::open<APOTPPopup>(textsPhone, [](const std::string&) {});
    app.wait(2);
    auto* resend = dynamic_cast<Button*>(app.find("btn_resend"));
    ASSERT_TRUE(resend);
    EXPECT_FALSE(resend->isEnabled());
    EXPECT_EQ(resend->getTitleText()->getOpacity(), 255);
}

TEST_F(AccountTexts, ThePhoneViewsAlertSaysOK) {
    auto* view = APPopupBase::open<APPhoneLogin>(APPhoneLogin::Mode::SignIn);
    for (const auto lang : {language::English, language::Vietnamese}) {
        language::overrideDisplayLangId(lang);
        view->showErrorAlert("No.");
        auto* alert = app.find<KQAlert>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->need<Text>("ok")->getText(), "OK");
        alert->removeFromParent();
    }
}

}  // namespace
