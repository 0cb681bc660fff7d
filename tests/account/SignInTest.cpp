/*
 * Drives the account screens by taps, typed text and waits, then checks what is shown and what the
 * user, the child's profile and the report file hold. A test either opens the login view after
 * resetting the user, or works from the guest that the fixture has ready, and the gate has to be
 * passed before the forms are used. Platform services are swapped for small local types where a
 * case needs another device or provider. Tests that register, sign out and sign in compare the
 * child and the progress afterwards, since these steps must not lose them.
 */
#include "account/manage/APOTPPopup.h"
#include "account/signin/APLoginScreen.h"
#include "account/signin/APPhoneCodePopup.h"
#include "account/signin/APRegisterScreen.h"
#include "account/signin/Auth.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "core/popups/KQAlert.h"
#include "data/DataPaths.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Label.h"
#include "platform/Platform.h"
#include "services/account/LoadUpdate.h"
#include "services/account/UserRequests.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "tests/account/AccountFixture.h"

using namespace engine;

namespace {

class SignIn : public AccountFixture {
protected:
    /// Opens the login view for a parent who is signed out, and counts the sign-ins that it reports.
    void openLoginView() {
        ap::Auth::resetUserData();
        app.show(APLoginView::createView())->setOnSignedIn([this] { ++signIns; });
    }

    // Starts at 0 in each test, as googletest builds a new fixture object for each. Only a view
    // opened through openLoginView adds to it, and it keeps adding up over several views unless
    // the test resets it.
    int signIns = 0;
};

TEST_F(SignIn, TheGateOpensOnlyToItsAnswer) {
    openLoginView();
    app.wait(1);
    // Read once and tapped twice below, so the test also relies on the question staying the same
    // after a wrong entry.
    const std::string right = "numpad_" + std::to_string(gateAnswer());
    tap("skip_button");
    tap("Text_32");
    // One above the answer, wrapped at ten, so it is a wrong digit that still has a key: 3 gives
    // 4, and 9 gives 0. The right digit straight after it must not open the gate; after another
    // tap on Text_32 the same digit alone must.
    tap("numpad_" + std::to_string((gateAnswer() + 1) % 10));
    tap(right);
    ASSERT_TRUE(app.find<APCalculator>());
    EXPECT_EQ(signIns, 0);

    tap("Text_32");
    tap(right);
    EXPECT_FALSE(app.find<APCalculator>());
}

TEST_F(SignIn, AFamilyGoesOnWithoutAnAccountFromEitherScreen) {
    for (const bool viaRegistration : {false, true}) {
        openLoginView();
        passGate();
        if (viaRegistration) tap("lb.ap.have.not.account.sign.up");
        tap("skip_button");
        app.wait(2);
        // The exchange sets the count back to 0, so the second way in is again expected to report
        // exactly one sign-in.
        EXPECT_EQ(std::exchange(signIns, 0), 1);
        EXPECT_TRUE(kq::User::getInstance()->isLogin());
        EXPECT_TRUE(account::isGuest());
        EXPECT_TRUE(app.scene()->getChildren().empty()) << app.describe();
    }
}

TEST_F(SignIn, AnotherSecretWithTheDevicesIdGetsAGuestOfItsOwnAndNoReportHoldsASecret) {
    // Overrides the secret alone, so whatever else is asked of the device is answered by the base
    // class, its id included.
    struct Impostor : platform::Device {
        explicit Impostor(std::string secret) : own(std::move(secret)) {}
        std::string secret() const override { return own; }
        std::string own;
    };
    const int guestId = user().user_id;
    // A secret too short to prove a device is refused, and the refusal's report holds neither secret.
    auto own = std::exchange(platform::services().device, std::make_unique<Impostor>("secret-of-an-impostor"));
    // The real device is kept in `own`, both to look for its secret in the reports and to put it
    // back for the last part of the test. This impostor's secret has 21 characters and is refused;
    // the later one has 38 and is accepted.
    int refusals = 0;
    openLoginView();
    events::on(*app.scene(), "event_login_cancelled", [&] { ++refusals; });
    passGate();
    tap("skip_button");
    app.wait(2);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(signIns, 0);
    EXPECT_FALSE(kq::User::getInstance()->isLogin());

    // A missing file reads as an empty text, in which no secret could be found. The check for
    // store_error_api comes first to show that the refusal was really reported, so that the two
    // absences after it mean something.
    const std::string reports = files::read(files::writableFolder() + "analytics/events.jsonl").value_or("");
    EXPECT_NE(reports.find("store_error_api"), std::string::npos);
    EXPECT_EQ(reports.find(platform::device().secret()), std::string::npos);
    EXPECT_EQ(reports.find(own->secret()), std::string::npos);

    // A secret of its own with the device's id is another device, which starts with a guest of its own; the device
    // then still starts with its guest.
    const auto startWithoutAnAccount = [&] {
        // The old view is cleared away before the user is reset and a new one opened, so the taps
        // can reach only the new view. The count is not reset between the runs, hence 1 after the
        // first and 2 after the second.
        app.clearStage();
        openLoginView();
        passGate();
        tap("skip_button");
        app.wait(2);
    };
    platform::services().device = std::make_unique<Impostor>("secret-of-an-impostor-0123456789abcdef");
    startWithoutAnAccount();
    EXPECT_EQ(signIns, 1);
    EXPECT_NE(user().user_id, guestId);
    platform::services().device = std::move(own);
    startWithoutAnAccount();
    EXPECT_EQ(signIns, 2);
    EXPECT_EQ(user().user_id, guestId);
}

TEST_F(SignIn, AServerThatIsAwayIsReportedAndCanBeTriedAgain) {
    openLoginView();
    passGate();
    whileServerIsAway([&] {
        signIn(phone, password);
        EXPECT_EQ(takeMessage(), textOf("connection.instruction"));
        tap("skip_button");
        EXPECT_EQ(signIns, 0);
    });
    app.wait(5);
    // The hosts are restored once the lambda returns, so the same button on the same view must now
    // sign in, and the failed attempts must not have added to the count.
    tap("skip_button");
    EXPECT_EQ(signIns, 1);
}

TEST_F(SignIn, BadEntriesAreRefusedBeforeTheyAreSent) {
    openLoginView();
    passGate();
    // Each row holds one faulty entry beside an acceptable or not yet reached one, so the message
    // shows which check refused it. The order matters too: an empty name is reported although a
    // password is there.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "abcd", "key.please.enter.email.phone.number"},
        {phone, "", "ap_waring_entering_password2"},
        {phone, "abc", "ap_waring_password"},
        {"nobody", "abcd", "key.email.phone.wrong"},
    };
    for (const auto& [name, secret, key] : cases) {
        signIn(name, secret);
        EXPECT_EQ(takeMessage(), textOf(key));
    }
}

TEST_F(SignIn, RegistrationSurvivesGoingBackAndTakesTheChosenCountry) {
    openLoginView();
    passGate();
    tap("lb.ap.have.not.account.sign.up");
    tap("phone_code_button");
    // Typed in capitals and only in part, so the search has to ignore case and match inside a name
    // to offer New Zealand.
    fill("input_textfield_search", "ZEAL");
    tap("New Zealand");
    EXPECT_FALSE(app.find<APPhoneCodePopup>());
    EXPECT_EQ(app.find("txt_code")->getShownText(), "+64");

    fill("lb.ap.enter.your.phone.number", phone);
    tap("button_next");
    // The number is not typed again after this, so the second press of next reaches the password
    // step only if going back has kept it.
    tap("button_back");
    tap("button_next");
    fill("lb.ap.fill.your.password", password);
    fill("lb.ap.confirm.your.password", "another");
    tap("sign_up_button");
    EXPECT_EQ(takeMessage(), textOf("ap.check.password.match"));
    fill("lb.ap.confirm.your.password", password);
    // Enter stands in for the sign-up button here, which was pressed with the mismatched
    // passwords, so both ways of submitting are covered.
    app.press(Key::Enter);
    EXPECT_EQ(signIns, 0) << "the number is not registered before its code comes back";
    confirmNumber();
    app.wait(2);
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(app.scene()->getChildren().empty()) << app.describe();
}

TEST_F(SignIn, TheRegistrationTellsWhatAnAccountGivesAlsoBesideTheWayInWithoutOne) {
    for (const bool isGuest : {false, true}) {
        SCOPED_TRACE(isGuest ? "a guest's registration" : "the first run's");
        if (isGuest) {
            openAccount();
            tap("btn_register");
        } else {
            openLoginView();
        }
        passGate();
        tap("lb.ap.have.not.account.sign.up");
        ASSERT_TRUE(app.find<APRegisterScreen>());
        // Null for a guest, and used from here on as the sign of which registration is shown:
        // without the button, its description is not looked for either.
        const Node* skip = app.find("skip_button");
        EXPECT_EQ(skip != nullptr, !isGuest);
        std::vector<Rect> shown;
        for (const char* key : {"ap.register.screen.description.1", "ap.register.screen.description.2",
                                "ap.register.screen.description.3", "ap.skip.description"}) {
            if (!skip && std::string_view(key) == "ap.skip.description") continue;
            const Node* line = app.findText(textOf(key));
            ASSERT_TRUE(line) << key << " is not in\n" << app.describe();
            shown.push_back(line->getWorldBox());
        }
        if (skip) shown.push_back(skip->getWorldBox());
        // Compares each pair of boxes once. The first run has four lines and the button, so 5
        // boxes and 10 pairs; a guest has three lines and 3 pairs.
        for (size_t one = 0; one < shown.size(); ++one) {
            for (size_t other = one + 1; other < shown.size(); ++other)
                EXPECT_FALSE(shown[one].intersects(shown[other])) << one << " and " << other << " overlap";
        }
        app.clearStage();
    }
}

TEST_F(SignIn, TheRegistrationGoesOnOnlyWithANumberThatIsWellFormedAndFree) {
    registerGuest();
    signOut();
    tap("lb.ap.have.not.account.sign.up");
    // Six digits at least, as on every screen that takes a number.
    const std::pair<const char*, const char*> refused[] = {{"", "key.please.enter.phone.number"},
                                                           {"0", "key.invalid.phone.number"},
                                                           {"1234", "key.invalid.phone.number"},
                                                           {"01234", "key.invalid.phone.number"},
                                                           {phone, ""}};
    // The last number is well formed but was taken by registerGuest above. Its empty key means
    // that some message must appear, without fixing its text; the other rows must give exactly the
    // text of their key. None may reach the password step.
    for (const auto& [number, key] : refused) {
        fill("lb.ap.enter.your.phone.number", number);
        tap("button_next");
        app.wait(1);
        const std::string message = takeMessage();
        EXPECT_FALSE(message.empty()) << number;
        if (*key) {
            EXPECT_EQ(message, textOf(key)) << number;
        }
        EXPECT_FALSE(app.find<APRegisterScreenSetupPassword>()) << number;
    }
    // The field keeps 14 characters.
    fill("lb.ap.enter.your.phone.number", "123456789012345");
    EXPECT_EQ(dynamic_cast<TextField&>(*app.find("lb.ap.enter.your.phone.number")).getText(), "12345678901234");
    // What the screen takes goes on when it is a free number of the chosen country, the United States in English; the
    // server's refusal tells any other.
    for (const auto& [number, goesOn] : {std::pair{"0912345", false}, {"2025550177", true}}) {
        fill("lb.ap.enter.your.phone.number", number);
        tap("button_next");
        app.wait(1);
        EXPECT_EQ(takeMessage(),
                  goesOn ? "" : "This phone number is not valid: check its digits and its country's dialling code.")
            << number;
        EXPECT_EQ(app.find<APRegisterScreenSetupPassword>() != nullptr, goesOn) << number;
    }
}

TEST_F(SignIn, OpenedToSlideInTheSignInScreenBringsItsBackButtonAndFormInTogether) {
    using enum APLoginScreen::StartFrom;
    for (const auto start : {SlideIn, LoginView}) {
        app.clearStage();
        auto* screen = APPopupBase::open<APLoginScreen>(nullptr, start);
        ASSERT_TRUE(screen);
        const Node* back = screen->need("button_back");
        const Node* form = screen->need("root_layout");
        // Read before any wait, while the screen still stands where it was opened. Reading them
        // later would miss part of the slide.
        const float backFrom = back->getX(), formFrom = form->getX();
        app.wait(0.3f);
        // Movement to the left counts as positive: with a width of 1000, a button going from 1040
        // to 40 has slid 1000. Opened from the login view, neither node may move, so the same
        // checks expect 0.
        const float slid = start == SlideIn ? visibleSize().width : 0;
        EXPECT_NEAR(backFrom - back->getX(), slid, 0.5f);
        EXPECT_NEAR(formFrom - form->getX(), slid, 0.5f);
    }
}

TEST_F(SignIn, AProviderIsAskedOnceForEachPress) {
    struct Providers : platform::SocialSignIn {
        bool isAvailable(Provider) const override { return true; }
        void signIn(Provider, std::string_view, Owner& owner, Completion done) override {
            // The credential is handed over through the owner's timer and not inside the call, so
            // the press has returned before the answer comes.
            owner.after(0, [done] { done(Credential{"token", "parent@example.org"}); });
        }
    };
    platform::services().socialSignIn = std::make_unique<Providers>();
    openLoginView();
    passGate();
    // Our server takes no provider's token, so each request ends in one refusal.
    int refusals = 0;
    events::on(*app.scene(), "event_login_cancelled", [&] { ++refusals; });
    // The same button comes twice in a row because a listener left over from the first press would
    // turn the second into two refusals. The long wait lets a late duplicate arrive before the
    // count is read and reset.
    for (const char* button : {"facebook_button", "facebook_button", "google_button"}) {
        tap(button);
        app.wait(8);
        EXPECT_EQ(std::exchange(refusals, 0), 1) << button;
    }
}

TEST_F(SignIn, AKeyboardOnTheScreenLiftsTheFormNoFurtherThanTheTopEdge) {
    struct Tablet : platform::Device {
        bool hasScreenKeyboard() const override { return true; }
    };
    platform::services().device = std::make_unique<Tablet>();
    openLoginView();
    passGate();
    const Node* form = app.find("root_layout");
    const float rest = form->getY();
    tap("tf.ap.fill.your.password");
    EXPECT_GT(form->getY(), rest);
    // The form's y is its middle, so half the height is added to get its top edge: a form 400 high
    // at y 500 reaches up to 700, which must not pass the top of the visible area.
    EXPECT_LE(form->getY() + form->getHeight() / 2, visibleSize().height);
    app.press(Key::Back);
    app.wait(1);
    EXPECT_NEAR(form->getY(), rest, 0.01f);
}

TEST_F(SignIn, AGuestWhoRegistersSignsOutAndSignsInKeepsTheChildAndTheProgress) {
    const int guestId = user().user_id;
    registerGuest();
    EXPECT_EQ(user().user_id, guestId);
    EXPECT_FALSE(account::isGuest());
    expectSameChildAndProgress();

    signOut();
    EXPECT_EQ(kq::User::getInstance()->getAccessToken(), "");
    // With the child's database gone from the device, the progress found after the sign-in below
    // cannot be a leftover of this file.
    EXPECT_FALSE(files::exists(kq::paths::profileDatabase(childId)));
    EXPECT_FALSE(app.find("quick_signin"));
    EXPECT_TRUE(app.find("skip_button"));

    signIn(phone, "not-it");
    EXPECT_EQ(takeMessage(), "The account or the password is not right.");
    signIn(phone, password);
    reachMainScreen();
    expectSameChildAndProgress();
}

TEST_F(SignIn, FromTheParentsMenuAGuestRegistersAndLaterSignsBackInToTheChild) {
    const auto openAccountFromMenu = [&] {
        tap("button_settings");
        app.wait(1);
        ASSERT_TRUE(app.find("formula")) << app.describe();
        // This gate's answer can have more than one digit, so it is entered key by key: 12 taps
        // numpad_1 and then numpad_2.
        for (const char digit : std::to_string(gateAnswer("formula"))) app.tap(fmt::format("numpad_{}", digit));
        app.wait(1);
        tap("button_user");
    };
    account::restartApp();
    reachMainScreen();
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQAlert>(); }, 5));
    app.wait(1);
    tap("button_ok");  // news of the child may be sent
    openAccountFromMenu();
    registerFromAccount();
    EXPECT_FALSE(account::isGuest());
    expectSameChildAndProgress();

    openAccountFromMenu();
    EXPECT_EQ(app.find("phone_value")->getShownText(), phone);
    tap("btn_signout");
    tap("button_ok");
    passGate();
    signIn(phone, password);
    reachMainScreen();
    expectSameChildAndProgress();
}

TEST_F(SignIn, AfterASignInEachChildIsChosenWithItsOwnProgress) {
    kq::Profile& children = *kq::Profile::getInstance();
    addChildOnServer(app, {.name = "Ben", .avatar = "avatar/avatar_14.png", .grade_id = 220});
    // Relies on the new child being the last in the list once the server has answered.
    const int benId = children.getProfiles().back().profile_id;
    constexpr int bensLesson = 9;
    constexpr kq::LessonStatus bensProgress{4, 2};
    // updateLearnedLesson is given no child and writes to the current one, so Ben has to be
    // current while his progress is stored. Switching back makes the first child current again
    // before the guest registers.
    children.switchProfile(benId);
    children.updateLearnedLesson({.lesson_id = bensLesson}, bensProgress.learned_step, bensProgress.learned_coin);
    children.switchProfile(childId);
    app.wait(1);
    registerGuest();
    signOut();
    signIn(phone, password);

    // A failed ASSERT in here leaves only the lambda, and the test goes on after the call. The
    // card is found by its tag, which holds the child's id, and by having a select button, as the
    // tag alone might match other nodes; exactly one must remain.
    const auto choose = [&](int id) {
        ASSERT_TRUE(app.waitUntil([&] { return app.find<KQProfileSwitch>() && !stage::isInTransition(); }));
        app.wait(1.5f);
        const auto cards = app.findAll([&](Node& node) { return node.getTag() == id && node.find("button_select"); });
        ASSERT_EQ(cards.size(), 1u);
        app.tap(cards[0]->find("button_select"));
        ASSERT_TRUE(
            app.waitUntil([&] { return children.getCurrentProfileId() == id && !app.find<KQProfileSwitch>(); }));
    };
    choose(benId);
    EXPECT_EQ(children.getTotalProfile(), 2);
    // Progress may arrive after the child has been chosen, so it is polled for. The other child's
    // lesson must still read as an untouched status, which shows that the two records are not
    // mixed.
    EXPECT_TRUE(app.waitUntil([&] { return children.getStatusOfLesson(bensLesson) == bensProgress; }, 5));
    EXPECT_EQ(children.getStatusOfLesson(lessonId), kq::LessonStatus{});

    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQAlert>(); }, 5));
    app.wait(1);
    tap("button_close");  // no news of Ben
    tap("button_profile");
    choose(childId);
    EXPECT_EQ(children.getProfileName(), "Mai");
    EXPECT_TRUE(app.waitUntil([&] { return children.getStatusOfLesson(lessonId) == progress; }, 5));
}

TEST_F(SignIn, AGuestWhoseRegistrationFindsNoServerStaysAGuestAndCanTryAgain) {
    const int guestId = user().user_id;
    openAccount();
    fillRegistration();
    whileServerIsAway([&] {
        tap("sign_up_button");
        EXPECT_EQ(takeMessage(), textOf("connection.instruction"));
        EXPECT_TRUE(account::isGuest());
        EXPECT_EQ(user().user_id, guestId);
    });
    // The form is not filled again, so this press also shows that the failed attempt left the
    // entries in place.
    tap("sign_up_button");
    confirmNumber();
    reachMainScreen();
    EXPECT_FALSE(account::isGuest());
    expectSameChildAndProgress();
}

// The password step lies over the running scene in place of the number's screen, over a white backdrop: its form and
// its back button come in from the right, and on back they part, the form to the left and the button to the right.
TEST_F(SignIn, ThePasswordStepTakesTheNumbersPlaceOverTheSceneAndPartsOnBack) {
    openAccount();
    fillNumber();
    // Kept for the comparison at the end: going back must show this same screen again, not a new
    // one built in its place.
    const Ref<Node> first = app.find<APRegisterScreen>();
    ASSERT_TRUE(first);
    ASSERT_TRUE(app.tap("button_next"));
    ASSERT_TRUE(app.waitUntil([&] { return app.find<APRegisterScreenSetupPassword>(); }, 5)) << app.describe();
    auto* step = app.find<APRegisterScreenSetupPassword>();
    EXPECT_EQ(step->getParent(), app.scene());
    EXPECT_EQ(step->getZ(), kqhelper::ui::overlayZ);
    EXPECT_FALSE(first->isVisible());
    const auto whiteBelowTheStep = std::ranges::count_if(app.scene()->getChildren(), [&](const Ref<Node>& child) {
        const auto* layer = dynamic_cast<const ColorLayer*>(child.get());
        return layer && layer->getColor() == colors::white && layer->getZ() == step->getZ() - 1;
    });
    EXPECT_EQ(whiteBelowTheStep, 1);
    Node* form = step->need("root_layout");
    Node* back = step->need("button_back");
    // The step itself comes from the left, as the registration's screens do.
    EXPECT_LT(step->getX(), -visibleSize().width * 0.9f);
    EXPECT_GT(form->getX(), visibleSize().width * 0.9f);
    EXPECT_GT(back->getX(), visibleSize().width * 0.9f);
    app.wait(0.6f);
    const Vec2 formPlace = form->getPosition(), backPlace = back->getPosition();
    EXPECT_NEAR(step->getX(), 0, 0.5f);
    EXPECT_LT(backPlace.x, 100);
    EXPECT_NEAR(formPlace.x, visibleSize().width / 2, 1);

    ASSERT_TRUE(app.tap("button_back"));
    EXPECT_TRUE(first->isVisible());
    // Stops in the middle of the parting, when both nodes have moved more than 50 but still exist.
    // After the next wait the step is gone, so `form` and `back` must not be used beyond that
    // point.
    app.wait(0.15f);
    EXPECT_LT(form->getX(), formPlace.x - 50);
    EXPECT_GT(back->getX(), backPlace.x + 50);
    EXPECT_NEAR(form->getY(), formPlace.y, 1);
    app.wait(0.2f);
    EXPECT_FALSE(app.find<APRegisterScreenSetupPassword>());
    EXPECT_EQ(app.find<APRegisterScreen>(), first.get());
}

TEST_F(SignIn, AGuestWhoTurnsBackFromRegisteringLosesNothing) {
    openAccount();
    tap("btn_register");
    passGate();
    EXPECT_FALSE(app.find("skip_button"));
    tap("button_back");
    app.wait(2);
    tap("button_english");
    reachMainScreen();
    expectSameChildAndProgress();
}

TEST_F(SignIn, ARefusedTokenOpensTheLoginViewAndASignInLeadsBack) {
    registerGuest();
    // The request is called directly and its answer ignored, so the app is not led through its own
    // sign-out. LoadUpdate is then the call that meets the refusal and brings up the login view.
    ap::api::Logout::call(*app.scene(), {});
    app.wait(1);
    ap::api::LoadUpdate::call(*app.scene(), {});
    passGate();
    signIn(phone, password);
    // The old main screen has to go first, or reachMainScreen could be satisfied by it before the
    // sign-in has led anywhere.
    ASSERT_TRUE(app.waitUntil([&] { return !app.find<KQMain>(); }));
    reachMainScreen();
    expectSameChildAndProgress();
}

TEST_F(SignIn, AForgottenPasswordIsResetWithTheCodeFromTheOutbox) {
    registerGuest();
    signOut();
    tap("forgot_password");
    tap("cb_email");
    fill("textfield_email", "nobody@example.org");
    tap("continue_button");
    EXPECT_NE(takeMessage(), "");

    tap("cb_phone");
    fill("textfield_phone", phone);
    tap("continue_button");
    auto* popup = app.find<APOTPPopup>();
    ASSERT_TRUE(popup);
    const Node* icon = popup->need("icon_warning");
    EXPECT_FALSE(icon->isVisible());
    enterCode(wrongCode());
    const auto* line = popup->need<Text>("warning_label");
    EXPECT_EQ(line->getShownText(), "The code is not right, or it has expired.");
    // The icon stands just left of the words, which the line centres, in their row and within the card.
    const engine::Label& words = *line->getLabel();
    // The line's box is in the label's own coordinates, so its origin is converted before it is
    // compared with the icon's world box. With words starting at 200, the icon's right edge must
    // lie between 184 and 200.
    const float wordsLeft = words.toWorld(words.getLineBox(0).origin).x;
    EXPECT_TRUE(icon->isVisible());
    EXPECT_LT(icon->getWorldBox().maxX(), wordsLeft);
    EXPECT_GT(icon->getWorldBox().maxX(), wordsLeft - 16);
    EXPECT_GT(icon->getWorldBox().minX(), popup->need("popup_bg")->getWorldBox().minX());
    EXPECT_NEAR(icon->getWorldBox().center().y, line->getWorldBox().center().y, 6);

    // The right code is entered after a wrong one in the same popup, so a single mistake must
    // neither close the popup nor use up the code.
    enterCode(lastCode());
    chooseNewPassword("starfish");
    reachMainScreen();
    expectSameChildAndProgress();

    // Signing out and in again shows that the new password is what the server now accepts, and not
    // merely that the reset let the user in.
    signOut();
    signIn(phone, "starfish");
    reachMainScreen();
}

}  // namespace
