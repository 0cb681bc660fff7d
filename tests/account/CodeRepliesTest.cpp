#include "account/signin/APEmailLogin.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/CodeViews.h"
#include "account/signin/PhonePopups.h"
#include "core/TWDefault.h"
#include "platform/Platform.h"
#include "services/account/Base.h"
#include "tests/account/ScriptedAccounts.h"

using namespace engine;
using Provider = platform::SocialSignIn::Provider;

namespace {

/// The sign-in views, with a server that gives the replies that ours never does.
class CodeReplies : public ScriptedAccounts {
protected:
    struct Providers : platform::SocialSignIn {
        explicit Providers(std::vector<Provider>& asked) : asked(asked) {}
        void signIn(Provider provider, std::string_view, Owner& owner, Completion done) override {
            asked.push_back(provider);
            owner.after(0, [done] { done(std::nullopt); });
        }
        std::vector<Provider>& asked;
    };

    CodeReplies() {
        useScriptedServer();
        platform::services().socialSignIn = std::make_unique<Providers>(asked);
    }

    std::vector<Provider> asked;
};

TEST_F(CodeReplies, ANewCodeForAnAddressMayLeadToGoogleButOneForANumberDoesNot) {
    for (const bool isPhone : {true, false}) {
        app.clearStage();
        refuse("register", ap::api::CodeSent);
        if (isPhone) {
            APPopupBase::open<APEnterPhoneNumberPopup>();
            app.wait(1);
            fill("phone_textfield", phone);
            tap("send_button");
        } else {
            APPopupBase::open<APEmailLogin>();
            app.wait(1);
            fill("textfield", "parent@example.org");
            tap("btn_next");
        }
        ASSERT_TRUE(app.find<APEmailOTP>()) << app.describe();

        refuse("register", ap::api::UseGoogle);
        app.wait(60);
        tap("btn_resend");
        app.wait(2);
        EXPECT_EQ(sent("register", isPhone ? "phone" : "email"), isPhone ? phone : "parent@example.org");
        EXPECT_EQ(sent("register", "password"), "");
        EXPECT_EQ(std::exchange(asked, {}), isPhone ? std::vector<Provider>{} : std::vector{Provider::Google});
        EXPECT_EQ(app.find<APEmailOTP>() != nullptr, isPhone);
        EXPECT_EQ(app.findText("Refused") != nullptr, isPhone);
    }
}

TEST_F(CodeReplies, ANumberThatSignsInAloneLeavesTheAccountUnverified) {
    app.clearStage();
    int signIns = 0;
    events::on(*app.scene(), account::signedInEvent, [&] { ++signIns; });
    TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
    accept("register", R"({"user_id": 5, "access_token": "by-number"})");
    APPopupBase::open<APPhoneLogin>(APPhoneLogin::Mode::SignIn);
    app.wait(1);
    fill("textfield", phone);
    tap("btn_next");
    EXPECT_EQ(sent("register", "type"), "3");
    EXPECT_EQ(sent("register", "phone"), phone);
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(TWDefault::getInstance()->getBoolForKey(account::unverifiedKey));
    EXPECT_EQ(kq::User::getInstance()->getAccessToken(), "by-number");
}

}  // namespace
