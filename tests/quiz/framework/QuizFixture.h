#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Resources.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/Theme.h"
#include "quiz/framework/Math_Quiz.h"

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

    engine::Driver driver;
};

inline testing::AssertionResult isAt(const engine::Node* node, engine::Vec2 world) {
    const engine::Vec2 place = node->getWorldPosition();
    if (place.distanceTo(world) < 0.5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it is at ({}, {}), not ({}, {})", place.x, place.y, world.x,
                                                      world.y);
}
