/*
 * Starts the engine for a test and checks afterwards that no asset was missing. The derived
 * fixture adds a temporary game folder, fills it with a config, icons, a recording and questions,
 * and shows the background and then the celebration layer. Tests create their quizzes from
 * `activity`, whose path points at that folder, and may rewrite its files before they do.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/Theme.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/QuizBackground.h"
#include "quiz/framework/QuizCelebration.h"

/// A running engine with the packaged assets. A test fails when it asks for one that is missing.
class BlocksFixture : public testing::Test {
protected:
    using Vec2 = engine::Vec2;
    using ShowType = Math_Quiz::ShowType;
    using Permission = Math_Quiz::TouchPermission;

    BlocksFixture() {
        core::setUpResources();
        math::Theme::getInstance()->setTheme(math::MathTheme::Island);
    }
    void TearDown() override { EXPECT_THAT(engine::missing::list(), testing::IsEmpty()); }

    static Math_Object* card(int number, Permission touch = Permission::none) {
        return Math_Quiz::createNumberObject(number, touch, number, Math_Quiz::objectBG(), {100, 100});
    }

    // As a member it is built before the constructor's body sets up the resources and the theme.
    engine::Driver driver;
};

// Allows for an error below half a unit, so {400.3, 400} passes for {400, 400}.
inline testing::AssertionResult isAt(const engine::Node* node, engine::Vec2 world) {
    const engine::Vec2 place = node->getWorldPosition();
    if (place.distanceTo(world) < 0.5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it is at ({}, {}), not ({}, {})", place.x, place.y, world.x,
                                                      world.y);
}

/// An activity's folder with its files, whose question has three sentences that speak one voice, and the layers
/// that a quiz plays on.
class QuizFolderFixture : public BlocksFixture {
protected:
    QuizFolderFixture() {
        activity.setGamePath(folder.path());
        activity.setShowCeleb(true);
        write("config.json", R"({"data": {}})");
        write("icons.json", "{}");
        // A packaged number recording is copied, so the sentences have real audio to play.
        engine::files::write(folder.path() + "voice.mp3",
                             *engine::files::read(math::number::getNumberAudio(77).front()));
        writeQuestions("voice.mp3");
        driver.show(QuizBackground::create())->onShow();
        driver.show(QuizCelebration::getInstance());
    }

    void write(const std::string& name, const std::string& text) { engine::files::write(folder.path() + name, text); }
    void writeQuestions(const std::string& voice, int count = 3) {
        const std::string sentence = R"({"template": [{"text": "Go", "audios": [{"path": ")" + voice + R"("}]}]})";
        std::string sentences = sentence;
        // One sentence is already in, so a count of 3 adds two, and a count below 1 still writes
        // one.
        for (int i = 1; i < count; ++i) sentences += ", " + sentence;
        write("question.json", fmt::format(R"({{"question": [{{"value": [{}]}}]}})", sentences));
    }

    engine::TemporaryFolder folder;
    kq::db::RunActivity activity;
};
