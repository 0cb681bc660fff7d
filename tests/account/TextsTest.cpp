/*
 * Opens the account and sign-in screens on a test stage and checks the words, positions, colours
 * and timing that a user meets. The tests share one fixture, which adds a lookup of a node's text
 * by name and drops the language override when a test ends. Tables of cases drive several tests:
 * the stage is cleared, a closure opens the screen, simulated time is let pass, and the nodes on
 * the stage are read. Because time moves only through the app's waits and steps, the waits are
 * chosen to fall just before or just after a tick or the end of an animation.
 */
#include "account/manage/APChangePasswordScreen.h"
#include "account/manage/APOTPPopup.h"
#include "account/manage/APResetPasswordScreen.h"
#include "account/manage/AccountActions.h"
#include "account/manage/EmailScreens.h"
#include "account/signin/APCalculator.h"
#include "account/signin/APEmailLogin.h"
#include "account/signin/APLoginScreen.h"
#include "account/signin/APLoginView.h"
#include "account/signin/APRegisterScreen.h"
#include "account/signin/CodeViews.h"
#include "account/signin/PhonePopups.h"
#include "core/Hooks.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "core/widgets/KQToast.h"
#include "engine/Files.h"
#include "engine/Stage.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LayoutFile.h"
#include "engine/widgets/Text.h"
#include "tests/account/AccountFixture.h"

using namespace engine;
namespace language = kqhelper::language;

namespace {

// The display language is overridden through a namespace function and not through the fixture's
// own state, so the destructor has to undo it. It runs even when an ASSERT leaves a test early,
// which keeps one test's language out of the next.
class AccountTexts : public AccountFixture {
protected:
    ~AccountTexts() override { language::overrideDisplayLangId(std::nullopt); }

    // Gives the words that a named node shows, whether it is a button, whose words sit in its
    // title, or a plain text. A node that is absent or of another kind fails both casts, as a cast
    // of null gives null. That is recorded as a non-fatal failure with the stage's description,
    // and the empty result lets a table go on with its next case.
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
    // One row: the language, the screen to open, the seconds to let pass, and the node whose words
    // must then equal the text. The string views point at literals, so they stay valid for the
    // whole run.
    struct Case {
        language::LangId language;
        std::function<void()> open;
        float wait;
        std::string_view node;
        std::string_view text;
    };
    // The openers capture nothing, since the contacts they use live at namespace scope. The
    // callbacks are empty because no row enters a code.
    const auto phoneView = [] { APPopupBase::open<APPhoneOTP>(textsPhone.text, [] {}); };
    const auto mailView = [] { APPopupBase::open<APEmailOTP>(textsAddress); };
    const auto verifyView = [] { APPopupBase::open<APPhoneLogin>(APPhoneLogin::Mode::Verify); };
    const auto codePopup = [] { APPopupBase::open<APOTPPopup>(textsPhone, [](const std::string&) {}); };
    const auto confirmScreen = [] { APPopupBase::open<APAccountConfirmOTP>(textsAddress.text, ""); };
    const auto resetScreen = [] { APResetPasswordScreen::show(APResetPasswordScreen::OTP_RESET_PASSWORD); };
    const auto accountScreen = [] { APPopupBase::open<APAccountUserInfo>(); };
    const auto passwordStep = [] { APPopupBase::open<APRegisterScreenSetupPassword>(nullptr, textsPhone); };
    // The counts differ by screen, which the rows at 59.5 s show. The code views tick first at 0.2
    // s and stand at 59 by 0.25 s, so they have reached 0 by 59.5 s. The recovery popup changes
    // only after a full second, shows 59 at 1.5 s, and so still shows 1 at 59.5 s. The
    // confirmation screen shows 59 at 0.5 s and 0 at 59.9 s.
    const Case cases[] = {
        {language::English, verifyView, 0, "title",
         "Your account is not verified yet, please enter your phone number to verify"},
        {language::Vietnamese, verifyView, 0, "title",
         "Tài khoản của bạn chưa được xác thực, vui lòng nhập SĐT để xác thực thông tin"},
        {language::English, phoneView, 0, "title", "Please enter the verification code sent to your phone"},
        {language::English, mailView, 0, "title", "Please enter the verification code sent to your email address"},
        // In English the code views' title stands alone until the count's first tick, 0.2 s in.
        {language::English, phoneView, 0, "btn_resend", "Resend"},
        {language::English, mailView, 0, "btn_resend", "Resend"},
        {language::Vietnamese, phoneView, 0, "btn_resend", "Gửi lại (60)"},
        {language::English, phoneView, 0.25f, "btn_resend", "Resend (59)"},
        {language::English, mailView, 0.3f, "btn_resend", "Resend (59)"},
        {language::English, phoneView, 59.5f, "btn_resend", "Resend (0)"},
        {language::Vietnamese, mailView, 59.5f, "btn_resend", "Gửi lại (0)"},
        {language::English, phoneView, 60.5f, "btn_resend", "Resend"},
        {language::Vietnamese, phoneView, 60.5f, "btn_resend", "Gửi lại"},
        // The recovery code's popup: its plain title for the first second, then the seconds, with no unit.
        {language::English, codePopup, 0.5f, "btn_resend", "Send again"},
        {language::English, codePopup, 1.5f, "btn_resend", "Send again (59)"},
        {language::Vietnamese, codePopup, 59.5f, "btn_resend", "Gửi lại mã (1)"},
        {language::English, resetScreen, 0.6f, "continue_button", "Next"},
        {language::Vietnamese, resetScreen, 0.6f, "continue_button", "Tiếp tục"},
        // The captions stand alone, as the buttons stand in a column of their own.
        {language::English, accountScreen, 0.6f, "email", "E-mail"},
        {language::Vietnamese, accountScreen, 0.6f, "phone", "Điện thoại"},
        {language::English, [] { APPopupBase::open<APEmailLogin>(); }, 1, "title",
         "Please enter your email address to continue for FREE!"},
        {language::English, passwordStep, 0.6f, "sign_up_button", "Sign in"},
        {language::Vietnamese, passwordStep, 0.6f, "sign_up_button", "Đăng nhập"},
        // The account's own screens: seconds with their unit, down to "(0s)".
        {language::English, confirmScreen, 0.5f, "btn_sendcode", "Send again (59s)"},
        {language::English, confirmScreen, 59.9f, "btn_sendcode", "Send again (0s)"},
        {language::Vietnamese, confirmScreen, 60.3f, "btn_sendcode", "Gửi lại"},
    };
    for (const Case& test : cases) {
        // The language comes before the opening, so that words chosen while the screen is being
        // built are already in it.
        language::overrideDisplayLangId(test.language);
        // Several of these screens have a node called btn_resend. Clearing the stage makes sure
        // that the lookup finds the one of this row's screen.
        app.clearStage();
        test.open();
        // A wait of 0 becomes 0.15 s, which gives the screen time to come up and still ends before
        // the code views' tick at 0.2 s. The longer waits, from 0.25 s on, pass through unchanged.
        // The failure message prints the row's own number, so "after 0 s" there means 0.15 s.
        app.wait(std::max(test.wait, 0.15f));
        EXPECT_EQ(textOfNode(test.node), test.text) << test.node << " after " << test.wait << " s";
    }
}

// A code sent again is counted from the next tick: until then the title stands alone, in either language.
TEST_F(AccountTexts, ACodeViewsResendStandsAloneUntilTheCountsFirstTick) {
    // The loop variable has the same name as the namespace alias. A name in front of :: is looked
    // up only among namespaces, types and templates, so language:: still reaches the namespace,
    // while the bare name is the variable.
    for (const auto language : {language::English, language::Vietnamese}) {
        language::overrideDisplayLangId(language);
        app.clearStage();
        APPopupBase::open<APPhoneOTP>(textsPhone.text, [] {});
        // One second past the 60 of the count, so the button has its plain title back and can be
        // tapped.
        app.wait(61);
        // The plain title is read from the screen and not written out, so the same checks serve
        // both languages.
        const std::string plain = textOfNode("btn_resend");
        ASSERT_TRUE(app.tap(app.find("btn_resend")));
        EXPECT_EQ(textOfNode("btn_resend"), plain);
        // Just past the first tick at 0.2 s, where the new count shows 59.
        app.wait(0.25f);
        EXPECT_EQ(textOfNode("btn_resend"), plain + " (59)");
    }
}

// Whatever the screen's waiting title, it is never dimmed while it counts.
TEST_F(AccountTexts, ACountingTitleIsNotDimmed) {
    APPopupBase::open<APOTPPopup>(textsPhone, [](const std::string&) {});
    // Two seconds in, the popup has left its plain title, which lasts one second, and is counting.
    app.wait(2);
    auto* resend = dynamic_cast<Button*>(app.find("btn_resend"));
    ASSERT_TRUE(resend);
    EXPECT_FALSE(resend->isEnabled());
    // The button is disabled at this point, and yet its title keeps the full opacity of 255: being
    // disabled must not show in the words.
    EXPECT_EQ(resend->getTitleText()->getOpacity(), 255);
}

// One view serves both languages: the language changes while it is open, and each alert is raised
// after the change. The button reads "OK" in both.
TEST_F(AccountTexts, ThePhoneViewsAlertSaysOK) {
    auto* view = APPopupBase::open<APPhoneLogin>(APPhoneLogin::Mode::SignIn);
    for (const auto lang : {language::English, language::Vietnamese}) {
        language::overrideDisplayLangId(lang);
        view->showErrorAlert("No.");
        auto* alert = app.find<KQAlert>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->need<Text>("ok")->getText(), "OK");
        // Without this, the search in the second round could come upon the first round's alert and
        // pass on its words.
        alert->removeFromParent();
    }
}

// The account's screens come in over half a second, fading in over a white backdrop that goes with them.
TEST_F(AccountTexts, TheAccountScreensSlideInOverAWhiteBackdrop) {
    // A row opens a screen and gives the x at which it has to start. The opener may return null,
    // in which case the loop looks the screen up by its type.
    struct Case {
        std::function<Node*()> open;
        float from;
    };
    // A start at plus this width is one full screen to the right of the resting place at 0, and
    // minus this width is one to the left.
    const float across = visibleSize().width;
    const Case cases[] = {
        {[] {
             APResetPasswordScreen::show(APResetPasswordScreen::OTP_RESET_PASSWORD);
             // The call before it hands no node to this row, so null tells the loop to search the
             // stage.
             return static_cast<Node*>(nullptr);
         },
         across},
        {[] {
             return APPopupBase::open<APChangePasswordScreen>(APChangePasswordScreen::START_FROM::Recovery, textsPhone,
                                                              "token");
         },
         across},
        {[] { return APPopupBase::open<APRegisterScreenSetupPassword>(nullptr, textsPhone); }, -across},
        {[this] {
             // Registration is reached through the login view here, by switching its screen, and
             // not opened as a popup like the others.
             auto* view = app.show(APLoginView::createView());
             view->showScreen(APLoginView::SCREEN_TYPE::Register);
             // The registration screen takes the place of the sign-in screen.
             EXPECT_FALSE(app.find<APLoginScreen>());
             EXPECT_EQ(view->getCurrentScreen(), app.find<APRegisterScreen>());
             return view->getCurrentScreen();
         },
         -across},
    };
    // Counts the white colour layers anywhere on the stage. It is called anew for each check,
    // since the number has to be above 0 at the start of the slide and 0 after it.
    const auto backdrops = [&] {
        return std::ranges::count_if(app.findAll<ColorLayer>(),
                                     [](const ColorLayer* layer) { return layer->getColor() == colors::white; });
    };
    int index = 0;
    for (const auto& [open, from] : cases) {
        // The trace takes the index before it is raised, so the first row is reported as 0 while
        // index is already 1 further down. This is why the lookup below tests for 1 to recognise
        // the first row.
        SCOPED_TRACE(index++);
        app.clearStage();
        Node* screen = open();
        if (!screen)
            screen = index == 1 ? static_cast<Node*>(app.find<APResetPasswordScreen>())
                                : static_cast<Node*>(app.find<APRegisterScreen>());
        ASSERT_TRUE(screen) << app.describe();
        // Nothing has waited or stepped since the opening, so these are the starting values: a
        // full width away and fully transparent.
        EXPECT_NEAR(screen->getX(), from, 1);
        EXPECT_EQ(screen->getOpacity(), 0);
        EXPECT_GT(backdrops(), 0);
        // Slightly more than the half second of the slide, so the screen must be at rest, opaque
        // and without its backdrop.
        app.wait(0.55f);
        EXPECT_NEAR(screen->getX(), 0, 1);
        EXPECT_EQ(screen->getOpacity(), 255);
        EXPECT_EQ(backdrops(), 0);
    }
}

// Each way of recovering has a screen of its own: switching makes a fresh one, which keeps nothing that was typed.
TEST_F(AccountTexts, AnotherRecoveryMethodGetsAFreshScreen) {
    APResetPasswordScreen::show(APResetPasswordScreen::OTP_RESET_PASSWORD);
    app.wait(1);
    // Kept only to be compared as an address. The switch may destroy this screen, so it must not
    // be read through afterwards.
    const Node* first = app.find<APResetPasswordScreen>();
    fill("textfield_phone", "0912345678");
    tap("method_email");
    const Node* second = app.find<APResetPasswordScreen>();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The fresh screen replaces the old one and is not stacked on top of it.
    EXPECT_EQ(app.findAll<APResetPasswordScreen>().size(), 1u);
    EXPECT_TRUE(app.find("panel_email")->isVisible());
    tap("method_phone");
    // The number was typed into the first screen. Returning to the phone method gives an empty
    // field, so what was typed did not survive the two switches.
    EXPECT_EQ(dynamic_cast<TextField&>(*app.find("textfield_phone")).getText(), "");
}

TEST_F(AccountTexts, ARefusedDeletionIsToldForTwoSeconds) {
    registerGuest();
    whileServerIsAway([&] {
        account::deleteAccount();
        // The toast is awaited while the server is still away. An ASSERT inside a lambda leaves
        // only the lambda, so the checks further down run even if it fails.
        ASSERT_TRUE(app.waitUntil([&] { return app.find<KQToast>() != nullptr; }, 5));
    });
    // Half a second in, two seconds shown, a quarter of a second out.
    app.wait(2.4f);
    // Counted from the toast's appearance, 2.4 s is still before 0.5 + 2 = 2.5 s, when it starts
    // to leave. The next wait brings the time to 3 s, past its end at 2.75 s.
    EXPECT_TRUE(app.find<KQToast>());
    app.wait(0.6f);
    EXPECT_FALSE(app.find<KQToast>());
}

// The code views close at once, with no fade, and the phone's leaves its number's view as it was.
TEST_F(AccountTexts, TheCodeViewsCloseAtOnce) {
    const std::function<void()> opens[] = {
        [] { APPopupBase::open<APPhoneOTP>(textsPhone.text, [] {}); },
        [] { APPopupBase::open<APEmailOTP>(textsAddress); },
    };
    for (const auto& open : opens) {
        app.clearStage();
        open();
        app.wait(0.5f);
        // Both views are found as a CodeForm, so one pair of checks serves the phone's and the
        // mail's.
        ASSERT_TRUE(app.find<CodeForm>());
        ASSERT_TRUE(app.tap("button_close"));
        // A single step is all that the view gets to disappear, so a closing fade would make the
        // next check fail.
        app.step();
        EXPECT_FALSE(app.find<CodeForm>());
    }
}

// The grown-ups' keys make no tap; clearing every digit leaves the answer empty, and only a wrong answer sent brings
// back the blank.
TEST_F(AccountTexts, TheGateClearsToNothingAndItsKeysAreSilent) {
    app.clearStage();
    app.show(APCalculator::createView());
    app.wait(1);
    // One more than the answer, kept to a single key by the remainder: an answer of 4 gives
    // numpad_5, and 9 gives numpad_0.
    const std::string wrong = "numpad_" + std::to_string((gateAnswer() + 1) % 10);
    std::vector<std::string> effects;
    // The hook records the path of each effect in a local vector, which it holds by reference.
    core::hooks().playEffect = [&](const std::string& path) { effects.push_back(path); };
    const auto result = [&] { return app.find("result")->getShownText(); };
    tap(wrong);
    EXPECT_EQ(result().size(), 1u);
    tap("button_clear");
    EXPECT_EQ(result(), "");
    tap(wrong);
    // This tap sends the wrong digit, and the display goes back to three underscores. Clearing, by
    // contrast, left it empty.
    tap("Text_32");
    EXPECT_EQ(result(), "___");
    // The hook has to go before the vector that it refers to goes out of scope.
    core::hooks().playEffect = {};
    EXPECT_EQ(effects, std::vector<std::string>{});
}

// The sign-in popup's password field takes the hint of the other popups' password fields. Other keys say the same
// words, so the key that the layout gives the field is read, not the words shown.
TEST_F(AccountTexts, TheSignInPopupsPasswordFieldTakesThePasswordHintOfTheOthers) {
    // The plan nodes found below are plain pointers into this layout, so it has to be held for as
    // long as they are used.
    const std::shared_ptr<const LayoutFile> popup = LayoutFile::load("csb/account/APLoginPopup.csb");
    ASSERT_TRUE(popup);
    // Searches depth first, a node before its children, and gives the first match or null. The
    // std::function is what lets the lambda call itself, and the written return type joins the
    // pointer and nullptr returns.
    const std::function<const NodePlan*(const NodePlan&)> find = [&](const NodePlan& plan) -> const NodePlan* {
        if (plan.members["name"].asString() == "password_textfield") return &plan;
        for (const NodePlan& child : plan.children) {
            if (const NodePlan* found = find(child)) return found;
        }
        return nullptr;
    };
    const NodePlan* field = find(popup->root);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->members["placeholderKey"].asString(), "ap_enter_password");
}

TEST_F(AccountTexts, TheLoginViewHasASceneOfItsOwnAndWritesTheDeviceFaintly) {
    Scene* scene = APLoginView::createScene();
    ASSERT_TRUE(scene);
    auto* view = scene->getChildByName<APLoginView>(APLoginView::nodeName);
    ASSERT_TRUE(view);
    view->addDeviceID();
    // The second call must not add a second label, which the count below checks.
    view->addDeviceID();
    int labels = 0;
    // Each comparison adds 1 or 0, so the sum is the number of children with that name.
    for (const Node* child : view->getChildren()) labels += child->getName() == "text_device_id";
    EXPECT_EQ(labels, 1);
    const auto& label = dynamic_cast<const Text&>(*view->getChildByName("text_device_id"));
    EXPECT_EQ(label.getText(), "Device ID: " + kq::PlatformConfig::getInstance()->getDeviceId());
    // 153 of 255 is an opacity of 60 percent.
    EXPECT_EQ(label.getOpacity(), 153);
    EXPECT_EQ(label.getPosition(), (Vec2{visibleSize().width - 20, visibleSize().height - 20}));
}

TEST_F(AccountTexts, TheSignInScreenHasASceneOfItsOwnAndIsFoundWhileItLives) {
    // The scene is not put on the stage, so this reference is what keeps it, and the screen in it,
    // alive.
    Ref<Scene> scene = APLoginScreen::createScene(APLoginScreen::StartFrom::LoginView, nullptr);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getName(), "APLogin");
    APLoginScreen* screen = APLoginScreen::getInstance();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getParent(), scene.get());
    // Dropping the reference ends the scene. The screen pointer must not be used after this, only
    // the lookup, which has to give null.
    scene = nullptr;
    app.step();
    EXPECT_FALSE(APLoginScreen::getInstance());
}

// The alert before going on without an account leads with registering, which takes it away at once.
TEST_F(AccountTexts, TheSkipAlertLeadsWithRegisteringAndGoesAtOnce) {
    app.clearStage();
    TWDefault::getInstance()->setBoolForKey("key_is_submit", false);
    APLoginView* view = app.show(APLoginView::createView());
    app.wait(1);
    view->onSkip();
    app.wait(1);
    auto* alert = app.find<KQAlert>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->getName(), "alert_skip");
    // The roles are turned round in this alert: the node called cancel carries the registering
    // words, and the one called ok sits in the grey button.
    const Label& registering = *alert->need<Text>("cancel")->getLabel();
    EXPECT_EQ(registering.getOutlineColor(), (Color{21, 192, 84, 255}));
    EXPECT_EQ(registering.getOutlineWidth(), 1);
    EXPECT_TRUE(alert->need("ok")->getParent()->isGrey());
    // Its register button looks like a key of the grown-ups' keypad.
    const auto* registerButton = alert->need<Button>("Button_15_0");
    auto* keypad = app.show(APCalculator::createView());
    const auto* key = keypad->need<Button>("numpad_1");
    // Compares the contents of the files and not their paths, so two copies of one picture count
    // as alike. The first read must succeed, as two unreadable files would otherwise give two
    // empty optionals and compare equal.
    const auto drawnAlike = [](const std::string& one, const std::string& other) {
        const std::optional<std::string> bytes = files::read(one);
        return bytes && bytes == files::read(other);
    };
    EXPECT_TRUE(drawnAlike(registerButton->getPicture(), key->getPicture()));
    EXPECT_TRUE(drawnAlike(registerButton->getPressedPicture(), key->getPressedPicture()));
    EXPECT_EQ(registerButton->getDisabledPicture(), "");
    // The keypad was shown only to compare its pictures, and leaves before the tap that is meant
    // for the alert.
    keypad->removeFromParent();
    // The words themselves are found by name, and the tap goes to the button that holds them.
    ASSERT_TRUE(app.tap(alert->need("cancel")->getParent()));
    app.step();
    EXPECT_FALSE(app.find<KQAlert>());
    EXPECT_TRUE(app.find<APLoginView>());
}

}  // namespace
