#include "account/signin/APEmailLogin.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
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
    // Offers every provider, writes down which one was asked for, and then answers as if the user
    // had given up.
    struct Providers : platform::SocialSignIn {
        explicit Providers(std::vector<Provider>& asked) : asked(asked) {}
        bool isAvailable(Provider) const override { return true; }
        void signIn(Provider provider, std::string_view, Owner& owner, Completion done) override {
            asked.push_back(provider);
            // The answer is put off through the owner and not given inside the call, so callers
            // meet the same order of steps as with a provider that takes time.
            owner.after(0, [done] { done(std::nullopt); });
        }
        // Refers to the fixture's list, so that the test can read it although the service owns
        // this object.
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
        // Clears what the last pass left behind; otherwise an old view or message could satisfy
        // the searches below.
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

        // The same request now gets another answer: the first one opened the code view, and this
        // one is for the resend button.
        refuse("register", ap::api::UseGoogle);
        app.wait(60);
        tap("btn_resend");
        app.wait(2);
        EXPECT_EQ(sent("register", isPhone ? "phone" : "email"), isPhone ? phone : "parent@example.org");
        // Asking for a new code must not send a password along.
        EXPECT_EQ(sent("register", "password"), "");
        // Reading the list also empties it, so the second pass does not see the first one's
        // providers.
        EXPECT_EQ(std::exchange(asked, {}), isPhone ? std::vector<Provider>{} : std::vector{Provider::Google});
        // For a number the code view stays open and shows the refusal. For an address the view
        // closes, Google is asked, and no refusal is shown.
        EXPECT_EQ(app.find<APEmailOTP>() != nullptr, isPhone);
        EXPECT_EQ(app.findText("Refused") != nullptr, isPhone);
    }
}

TEST_F(CodeReplies, ANumberThatSignsInAloneLeavesTheAccountUnverified) {
    app.clearStage();
    int signIns = 0;
    events::on(*app.scene(), account::signedInEvent, [&] { ++signIns; });
    // Set to false beforehand, so that the true found at the end can only come from this sign-in.
    TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
    accept("register", R"({"user_id": 5, "access_token": "by-number"})");
    APPopupBase::open<APPhoneLogin>(APPhoneLogin::Mode::SignIn);
    app.wait(1);
    fill("textfield", phone);
    tap("btn_next");
    // Type 3 goes with a phone number; the same type stands beside the phone in the linked
    // identities further down.
    EXPECT_EQ(sent("register", "type"), "3");
    EXPECT_EQ(sent("register", "phone"), phone);
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(TWDefault::getInstance()->getBoolForKey(account::unverifiedKey));
    EXPECT_EQ(kq::User::getInstance()->getAccessToken(), "by-number");
}

TEST_F(CodeReplies, AWayOfSigningInThatThisComputerDoesNotOfferIsToldAsSuch) {
    // Replaces the provider from the constructor with the plain base class, which offers no way of
    // signing in.
    platform::services().socialSignIn = std::make_unique<platform::SocialSignIn>();
    app.clearStage();
    int cancels = 0;
    events::on(*app.scene(), account::signInCancelledEvent, [&] { ++cancels; });
    refuse("register", ap::api::CodeSent);
    APPopupBase::open<APEmailLogin>();
    app.wait(1);
    fill("textfield", "parent@example.org");
    tap("btn_next");
    refuse("register", ap::api::UseGoogle);
    app.wait(60);
    tap("btn_resend");
    app.wait(1);
    // An unavailable provider ends as a cancelled sign-in, raised once, so listeners need no
    // separate case for it. The message is what tells the user the reason.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(app.findText(textOf("login.provider.unavailable"))) << app.describe();
}

TEST_F(CodeReplies, EachProvidersAnswerComesAsItsEventAfterItsPause) {
    // A provider that can be switched between answering and giving up. It returns the number it
    // was given, or a fixed address if there was none, so the answer shows what was passed in.
    struct Answering : platform::SocialSignIn {
        bool isAvailable(Provider) const override { return true; }
        void signIn(Provider, std::string_view number, Owner& owner, Completion done) override {
            const std::optional<Credential> answer =
                gives ? std::optional(Credential{"token", number.empty() ? "a@b.c" : std::string(number)})
                      : std::nullopt;
            owner.after(0, [done, answer] { done(answer); });
        }
        bool gives = true;
    };
    auto answering = std::make_unique<Answering>();
    // Moving the pointer into the service does not move the object, so this reference stays good
    // until the service is replaced.
    Answering& providers = *answering;
    platform::services().socialSignIn = std::move(answering);
    const Owner listening;
    std::vector<std::string> heard;
    for (const char* event : {account::providerReturnedEvent, account::facebookTokenEvent, account::googleTokenEvent,
                              account::phoneTokenEvent, account::signInCancelledEvent}) {
        events::on(listening, event, [&heard, event](const Value& answer) {
            std::string said = event;
            for (const Value& text : answer.asVector()) said += " " + text.asString();
            heard.push_back(said);
        });
    }
    // The pause is the time in seconds from the start until the token or the cancellation is
    // announced.
    struct Case {
        const char* name;
        std::function<void()> start;
        bool gives;
        bool saysItReturned;
        float pause;
        std::string answer;
    };
    // Facebook alone does not announce that the provider has returned. Giving up is announced as
    // returned neither, and still waits out Google's pause of 1 s before the cancellation.
    const Case cases[]{
        {"facebook", [] { ap::Auth::authenticateWithFacebook(); }, true, false, 2,
         std::string(account::facebookTokenEvent) + " token a@b.c"},
        {"google", [] { ap::Auth::authenticateWithGoogle(); }, true, true, 1,
         std::string(account::googleTokenEvent) + " token a@b.c"},
        {"phone", [] { ap::Auth::authenticateWithPhoneNumber("0912"); }, true, true, 2,
         std::string(account::phoneTokenEvent) + " token 0912"},
        {"given up", [] { ap::Auth::authenticateWithGoogle(); }, false, false, 1, account::signInCancelledEvent},
    };
    for (const Case& each : cases) {
        providers.gives = each.gives;
        heard.clear();
        each.start();
        const std::vector<std::string> atOnce =
            each.saysItReturned ? std::vector<std::string>{account::providerReturnedEvent} : std::vector<std::string>{};
        // The three waits reach 0.1 s, then 0.1 s before the end of the pause, then 0.1 s after
        // it. For a pause of 2 s that is 0.1, 1.9 and 2.1 s, so an answer that comes too early
        // fails as surely as one too late.
        app.wait(0.1f);
        EXPECT_EQ(heard, atOnce) << each.name;
        app.wait(each.pause - 0.2f);
        EXPECT_EQ(heard, atOnce) << each.name;
        app.wait(0.2f);
        std::vector<std::string> all = atOnce;
        all.push_back(each.answer);
        EXPECT_EQ(heard, all) << each.name;
    }
}

TEST_F(CodeReplies, EachTokenSignInEndsInTheEventsOfItsKind) {
    const Owner listening;
    std::vector<std::string> heard;
    for (const char* event : {account::signedInEvent, account::signInCancelledEvent, "event_remove_waitting_view",
                              account::linkFailedEvent, account::linkSignedInEvent, account::linkNeedsPhoneEvent}) {
        // Data is added to the name only if there is some, so a plain sign-in with Google can be
        // told from one by device, which carries none.
        events::on(listening, event, [&heard, event](const Value& data) {
            heard.push_back(data.asString().empty() ? event : std::string(event) + " " + data.asString());
        });
    }
    using Events = std::vector<std::string>;
    // A failed link raises three events, and their order is part of what is compared.
    const Events linkFailed{account::signInCancelledEvent, "event_remove_waitting_view", account::linkFailedEvent};
    const std::string signedIn = R"({"user_id": 5, "access_token": "t"})";
    // No identity is listed, so there is no phone number. After a Facebook link this leads to the
    // request for a phone, while a Google link counts as signed in.
    const std::string linked = R"({"new_access_token": "n", "old_info": {"list_indentity": []}})";
    const std::string linkedWithPhone =
        R"({"new_access_token": "n", "old_info": {"list_indentity": [{"type": 3, "phone": "0912"}]}})";
    struct Case {
        const char* name;
        std::function<void()> start;
        std::string request;
        // Text is the body of an accepted reply, and a number is the code of a refusal.
        std::variant<std::string, int> reply;
        Events events;
        // The flag changes only on success: a refused Facebook link leaves it true.
        bool unverifiedAfter;
    };
    // An empty link token means a plain sign-in, and any other one asks to link an account. The
    // lambda copies just the pointer, which is enough for string literals.
    const auto google = [](const char* link) {
        return [=] { ap::Auth::authenticateWithGoogleToken("g", "a@b.c", link); };
    };
    const auto facebook = [](const char* link) {
        return [=] { ap::Auth::authenticateWithFacebookToken("f", "a@b.c", link); };
    };
    const auto device = [] { ap::Auth::authenticateWithDevice(); };
    const auto phoneToken = [] { ap::Auth::authenticateWithAKToken("p", "0912"); };
    const int elsewhere = ap::api::UseFirebase;
    const char* cancelled = account::signInCancelledEvent;
    // The flag starts true for each: only a device sign-in sets it, and only a Facebook one clears it.
    const Case cases[]{
        {"device", device, "register", signedIn, {account::signedInEvent}, true},
        {"refused device", device, "register", 400, {cancelled}, true},
        {"phone", phoneToken, "register", signedIn, {account::signedInEvent}, true},
        {"google", google(""), "login", signedIn, {std::string(account::signedInEvent) + " google"}, true},
        {"facebook", facebook(""), "login", signedIn, {std::string(account::signedInEvent) + " facebook"}, false},
        {"linked google", google("l"), "login", linked, {account::linkSignedInEvent}, true},
        {"linked facebook", facebook("l"), "login", linked, {account::linkNeedsPhoneEvent}, false},
        {"linked facebook with a phone", facebook("l"), "login", linkedWithPhone, {account::linkSignedInEvent}, false},
        {"refused google", google(""), "login", 400, {cancelled}, true},
        {"refused linked google", google("l"), "login", 400, linkFailed, true},
        {"refused linked facebook", facebook("l"), "login", 400, linkFailed, true},
        // The second sign-in that this code asks for would end as a plain one: no linking event follows.
        {"linked facebook sent elsewhere", facebook("l"), "login", elsewhere, {cancelled}, true},
    };
    for (const Case& each : cases) {
        app.clearStage();
        // Put back before each case, since the Facebook ones clear it and would otherwise decide
        // the result of the next case.
        TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, true);
        const int* code = std::get_if<int>(&each.reply);
        code ? refuse(each.request, *code) : accept(each.request, std::get<std::string>(each.reply));
        heard.clear();
        each.start();
        app.wait(1);
        EXPECT_EQ(heard, each.events) << each.name;
        EXPECT_EQ(TWDefault::getInstance()->getBoolForKey(account::unverifiedKey), each.unverifiedAfter) << each.name;
        // Each refusal must also be shown to the user: with the server's own message as a rule,
        // but with the general error text when the code asks for another way of signing in.
        if (code) {
            const std::string toast = *code == elsewhere ? textOf("common.error") : "Refused";
            EXPECT_TRUE(app.findText(toast)) << each.name;
        }
    }
    // The number is the name too.
    EXPECT_EQ(sent("register", "type"), "3");
    // These look at the latest request of each kind. The cases after the phone one all use
    // "login", so the last "register" is still the phone's.
    EXPECT_EQ(sent("register", "name"), "0912");
    EXPECT_EQ(sent("register", "phone"), "0912");
    // The link token travels under the name that the reply uses for the new token.
    EXPECT_EQ(sent("login", "new_access_token"), "l");
}

}  // namespace
