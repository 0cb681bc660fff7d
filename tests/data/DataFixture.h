#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/TWDefault.h"
#include "data/Connector.h"
#include "data/Profile.h"
#include "engine/Driver.h"

/// An engine on a data folder that outlives a restart.
class DataFixture : public testing::Test {
protected:
    static constexpr int preK = 295, kindergarten = 92, gradeOne = 220;

    DataFixture() { start(); }

    void start() { driver.emplace(engine::RuntimeOptions{.dataFolder = folder->path()}); }
    void restart() {
        driver.reset();
        start();
    }
    /// Starts again as a new installation.
    void moveToAnotherDevice() {
        driver.reset();
        folder = std::make_unique<engine::TemporaryFolder>();
        start();
    }
    /// Starts again as the other of two installations, whose data folders stay for the way back.
    void switchDevice() {
        driver.reset();
        if (!otherFolder) otherFolder = std::make_unique<engine::TemporaryFolder>();
        std::swap(folder, otherFolder);
        start();
    }

    static kq::db::Connector& database() { return *kq::db::Connector::getInstance(); }
    static kq::Profile& profiles() { return *kq::Profile::getInstance(); }
    static TWDefault& settings() { return *TWDefault::getInstance(); }

    /// Makes a child, who then is the one playing.
    static int addChild(const std::string& name, int id = kq::Profile::anyId) {
        id = profiles().createProfile(name, kq::db::Profile::girl, 5, "avatar/avatar_2.png", kindergarten, id);
        profiles().switchProfile(id);
        return id;
    }

    static void learn(int lessonId, int step, int coin, int skillId = 0) {
        profiles().updateLearnedLesson({.lesson_id = lessonId, .skill_id = skillId}, step, coin);
    }

    /// The step and the coin.
    static std::pair<int, int> statusOf(int lessonId) {
        const kq::LessonStatus status = profiles().getStatusOfLesson(lessonId);
        return {status.learned_step, status.learned_coin};
    }

    std::unique_ptr<engine::TemporaryFolder> folder = std::make_unique<engine::TemporaryFolder>();
    std::unique_ptr<engine::TemporaryFolder> otherFolder;
    std::optional<engine::Driver> driver;
};
