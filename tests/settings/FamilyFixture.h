#pragma once

#include <gtest/gtest.h>

#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "data/Profile.h"
#include "engine/Engine.h"
#include "engine/widgets/TextField.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "services/account/ProfileRequests.h"
#include "tests/account/ServerHelpers.h"
#include "tools/play/Session.h"

/// The real app and its server, for a guest with one child, Mai. Nothing may go missing.
class FamilyFixture : public testing::Test {
protected:
    FamilyFixture() { app.skipFirstRun(); }
    void TearDown() override { EXPECT_EQ(engine::missing::list(), std::vector<std::string>{}); }

    template <class T>
    T* open(T* screen) {
        app.show(screen);
        app.wait(1.5f);
        return screen;
    }
    /// Taps each in turn, and lets the screen come to rest.
    void tap(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            EXPECT_TRUE(app.tap(name)) << name << " is not in\n" << app.describe();
            app.wait(1.2f);
        }
    }
    void retype(std::string_view fieldName, std::string_view text) {
        ASSERT_TRUE(app.tap(fieldName));
        dynamic_cast<engine::TextField&>(*app.find(fieldName)).setText("");
        app.type(text);
    }
    bool shows(std::string_view textKey) { return app.findText(kqhelper::language::getDisplayTextForKey(textKey)); }
    /// Also waits for the toast to go.
    bool toasted(std::string_view textKey) {
        const bool isShown = shows(textKey);
        app.wait(5);
        return isShown;
    }
    /// Does what the next start does.
    void fetchChildren() {
        app.complete("list the children", [&](auto done) {
            ap::api::ProfilesList::call(owner, [done](bool ok, const std::string&) { done(ok); });
        });
    }

    static kq::Profile& children() { return *kq::Profile::getInstance(); }
    static TWDefault& stored() { return *TWDefault::getInstance(); }
    static const std::string& lastUrl() { return platform::launcher().lastUrl(); }

    play::Session app;
    engine::Owner owner;
};
