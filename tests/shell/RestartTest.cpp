/*
 * Plays a whole first run into a temporary folder, then opens a new session on the same folder,
 * picks the offered profile and checks that its name and the coins of its last learned skill are
 * found again.
 */
#include <gtest/gtest.h>

#include "data/Curriculum.h"
#include "data/Profile.h"
#include "shell/KQMain.h"
#include "tools/play/FirstRun.h"

using namespace engine;

TEST(Restart, TheChildIsChosenAndFindsTheProgress) {
    // Declared before the session, so it is destroyed after it and outlasts every use of its path.
    const TemporaryFolder data;
    const play::Options options{.dataFolder = data.path()};
    play::playFirstRun(options, [](const Value& line) { EXPECT_TRUE(line["ok"].asBool()) << line.toJson(); });

    play::Session app(options);
    ASSERT_TRUE(app.waitUntil([&] { return app.find("button_select") != nullptr; })) << app.describe();
    app.wait(1);
    app.tap("button_select");
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQMain>() != nullptr; })) << app.describe();
    const kq::Profile* child = kq::Profile::getInstance();
    const kq::Curriculum* course = kq::Curriculum::getInstance();
    const auto lessons = course->getLessonsOfSkill(child->getLastLearnedSkillId(course->getCurrentGradeId()));
    ASSERT_FALSE(lessons.empty());
    EXPECT_EQ(child->getProfileName(), "Mai");
    EXPECT_EQ(child->getStatusOfLesson(lessons.front().lesson_id).learned_coin, 3);
}
