#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tools/play/Session.h"

/// The real app and its own server, past the first run, for the developer test screens. The server lists the packed
/// course as its developer tree: the grades "L1 Pre-K" to "L4 Grade 2", their skills "S1-…", and their lessons as
/// the units "U1-…", each with its activities.
class DevtoolsFixture : public testing::Test {
protected:
    DevtoolsFixture() { app.skipFirstRun(); }
    void TearDown() override { EXPECT_EQ(engine::missing::list(), std::vector<std::string>{}); }

    /// Pushes the scene over the empty one, and lets it come to rest and hear from the server.
    void push(engine::Scene* scene) {
        engine::stage::push(scene);
        app.wait(1.5f);
    }
    /// Taps each in turn, and lets the screen come to rest.
    void tap(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            EXPECT_TRUE(app.tap(name)) << name << " is not in\n" << app.describe();
            app.wait(1.2f);
        }
    }

    play::Session app;
};
