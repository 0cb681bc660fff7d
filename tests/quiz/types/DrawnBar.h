// The question bar of a quiz measured as it is drawn, for the tests that judge what stands below it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/widgets/PictureBox.h"
#include "quiz/framework/Math_Question.h"
#include "quiz/framework/Math_Quiz.h"

namespace quiztest {

/// What stands below the bar keeps this far off it.
constexpr float barClearance = 10;

/// The height in the window down to which the quiz's question bar draws anything, its shadow included, where its
/// plate stands now, read off its pixels. A bar that is not shown draws nothing, which fails the test.
inline float drawnBarFoot(const Math_Quiz& quiz) {
    float foot = engine::visibleSize().height;
    const Math_Question* bar = quiz.getQuestion();
    engine::Node* plate = bar ? bar->find("background") : nullptr;
    if (plate && bar->isVisibleInTree()) {
        plate->forEachShownInTree([&](engine::Node& part) {
            const auto* picture = dynamic_cast<const engine::PictureBox*>(&part);
            if (!picture || part.getDisplayedTint().a == 0) return;
            const engine::Rect box = part.getWorldBox();
            for (float y = std::floor(box.minY()); y <= box.maxY() && y < foot; ++y) {
                for (float x = box.minX(); x <= box.maxX(); x += 4) {
                    if (picture->getPixelAt(part.toLocal({x, y})).a > 0) {
                        foot = y;
                        break;
                    }
                }
            }
        });
    }
    if (foot >= engine::visibleSize().height) ADD_FAILURE() << "the question bar is not drawn";
    return foot;
}

/// The foot of the quiz's question bar with the tallest of its questions, which the window check judges by too, and
/// which WindowCheck.TheBarsFootIsWhereItIsDrawn holds to the bar's pixels.
inline float barFoot(const Math_Quiz& quiz) {
    const Math_Question* bar = quiz.getQuestion();
    return bar ? bar->getFoot() : Math_Question::footOfLatest();
}

/// The highest that a piece below the bar may reach.
inline float roomTop(const Math_Quiz& quiz) {
    return barFoot(quiz) - barClearance;
}

/// Expects the box whole inside the window and no higher than a piece below the bar may reach.
inline void expectInWindowBelowBar(const Math_Quiz& quiz, const engine::Rect& box) {
    const engine::Size window = engine::visibleSize();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), window.width);
    EXPECT_GE(box.minY(), 0);
    EXPECT_LE(box.maxY(), roomTop(quiz));
}

/// The room across the window from that share of its height up to the highest that a piece below the bar may reach.
inline engine::Rect roomBelowBar(const Math_Quiz& quiz, float bottomShare) {
    const engine::Size window = engine::visibleSize();
    const float bottom = bottomShare * window.height;
    return {0, bottom, window.width, roomTop(quiz) - bottom};
}

}  // namespace quiztest
