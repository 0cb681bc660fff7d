#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>

#include "account/manage/APAccountUserInfo.h"
#include "account/manage/AccountActions.h"
#include "account/signin/APCalculator.h"
#include "account/signin/APLoginView.h"
#include "account/signin/APMessagePopup.h"
#include "account/signin/CodeViews.h"
#include "data/Profile.h"
#include "data/User.h"
#include "engine/Engine.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "shell/KQMain.h"
#include "tests/account/ServerHelpers.h"
#include "tools/play/Session.h"

/// The real app and its server, with a guest whose child has finished a lesson, and a parent's moves on the screens.
class AccountFixture : public testing::Test {
protected:
    /// A number of the United States, where the English app's chooser of dialling codes starts.
    static constexpr const char* phone = "2025550123";
    static constexpr const char* password = "seashell";
    static constexpr int lessonId = 7;
    static constexpr kq::LessonStatus progress{5, 3};

    AccountFixture() {
        app.skipFirstRun();
        childId = kq::Profile::getInstance()->getCurrentProfileId();
        kq::Profile::getInstance()->updateLearnedLesson({.lesson_id = lessonId}, progress.learned_step,
                                                        progress.learned_coin);
        app.wait(1);
    }

    void TearDown() override { EXPECT_EQ(engine::Value(play::Session::takeMissing()).toJson(), "[]"); }

    static kq::db::User user() { return kq::User::getInstance()->getUser(); }

    void tap(std::string_view name) {
        ASSERT_TRUE(app.tap(name)) << name << " is not in\n" << app.describe();
        app.wait(0.8f);
    }

    /// Types over what the field holds.
    void fill(std::string_view name, std::string_view text) {
        auto* field = dynamic_cast<engine::TextField*>(app.find(name));
        ASSERT_TRUE(field) << name << " is not in\n" << app.describe();
        field->setText("");
        app.tap(field);
        app.type(text);
    }

    /// Types a one-time code into the code popup, and sends it.
    void enterCode(std::string_view code, std::string_view button = "btn_continue") {
        fill("textfield", code);
        tap(button);
    }

    /// Types a new password twice into the screen that sets one, and presses its button.
    void chooseNewPassword(std::string_view secret, std::string_view button = "save_button") {
        fill("textfield_password", secret);
        fill("textfield_repassword", secret);
        tap(button);
    }

    /// Closes the message popup, and gives its text; empty when there is none.
    std::string takeMessage() {
        auto* popup = app.find<APMessagePopup>();
        if (!popup) return "";
        const std::string text = popup->need<engine::Text>("title")->getText();
        tap("ok_button");
        return text;
    }

    static std::string textOf(std::string_view key) { return kqhelper::language::getDisplayTextForKey(key); }

    static std::string outbox() {
        return engine::files::read(engine::files::writableFolder() + "server/outbox.txt").value_or("");
    }
    static std::string lastCode() {
        const std::string sent = outbox();
        return sent.substr(sent.find_first_of("0123456789", sent.rfind('\n', sent.size() - 3)), 4);
    }
    static size_t codesSentTo(std::string_view contact) {
        const std::string sent = outbox();
        const std::string line = fmt::format("\nTo: {}\n", contact);
        size_t count = 0;
        for (size_t at = sent.find(line); at != std::string::npos; at = sent.find(line, at + 1)) ++count;
        return count;
    }
    static std::string wrongCode() { return lastCode() == "0000" ? "1111" : "0000"; }

    /// The answer to the sum of a grown-ups' gate.
    int gateAnswer(std::string_view sumName = "label_formula") {
        int a = 0, b = 0;
        char sign = 0;
        std::sscanf(app.find(sumName)->getShownText().c_str(), "%d %c %d", &a, &sign, &b);
        return sign == '+' ? a + b : a - b;
    }

    void passGate() {
        ASSERT_TRUE(app.waitUntil([&] { return app.find<APCalculator>() && !engine::stage::isInTransition(); }));
        app.wait(1);
        tap("numpad_" + std::to_string(gateAnswer()));
    }

    /// Waits through start-up, and picks the child when asked to.
    void reachMainScreen() {
        const bool arrived = app.waitUntil([&] { return app.find<KQMain>() || app.find("button_select"); });
        ASSERT_TRUE(arrived) << app.describe();
        app.wait(1);
        if (!app.find<KQMain>()) tap("button_select");
        ASSERT_TRUE(app.waitUntil([&] { return app.find<KQMain>() && !engine::stage::isInTransition(); }));
    }

    /// Over an empty scene, where none of the main screen's prompts get in the way.
    void openAccount() {
        app.clearStage();
        app.show(APAccountUserInfo::createView());
    }

    /// From the account manager of a guest to the registration's number, typed.
    void fillNumber() {
        tap("btn_register");
        passGate();
        tap("lb.ap.have.not.account.sign.up");
        fill("lb.ap.enter.your.phone.number", phone);
    }

    /// From the account manager of a guest to the registration's last button.
    void fillRegistration() {
        fillNumber();
        tap("button_next");
        fill("lb.ap.fill.your.password", password);
        fill("lb.ap.confirm.your.password", password);
    }

    /// Types the code that the number was sent, which registering it asks for.
    void confirmNumber() {
        ASSERT_TRUE(app.waitUntil([&] { return app.find<APEmailOTP>() && !app.find("img_indicator"); }))
            << app.describe();
        app.wait(1);
        enterCode(lastCode(), "btn_next");
    }

    void registerFromAccount() {
        fillRegistration();
        tap("sign_up_button");
        confirmNumber();
        reachMainScreen();
    }

    void registerGuest() {
        openAccount();
        registerFromAccount();
    }

    void signOut() {
        openAccount();
        tap("btn_signout");
        tap("button_ok");
        passGate();
    }

    void signIn(std::string_view name, std::string_view secret) {
        fill("tf.ap.fill.username.phone", name);
        fill("tf.ap.fill.your.password", secret);
        tap("login_button");
    }

    void expectSameChildAndProgress() {
        const kq::Profile& children = *kq::Profile::getInstance();
        EXPECT_EQ(children.getTotalProfile(), 1);
        EXPECT_EQ(children.getCurrentProfileId(), childId);
        EXPECT_EQ(children.getProfileName(), "Mai");
        EXPECT_TRUE(app.waitUntil([&] { return children.getStatusOfLesson(lessonId) == progress; }, 5));
    }

    play::Session app;
    int childId = 0;
};
