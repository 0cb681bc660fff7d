/*
 * Draws one line per part into a single node and lengthens them all together, clearing and
 * redrawing the node on every step of a tween.
 */
#include "quiz/kit/BondLines.h"

#include "engine/Engine.h"
#include "engine/draw/DrawNode.h"

using namespace engine;

namespace kit {
namespace {

constexpr float lineRadius = 5;

}  // namespace

DrawNode* growBondLines(Quiz& quiz, const std::vector<Vec2>& parts, Vec2 whole, float delay, float seconds) {
    auto* lines = make<DrawNode>();
    quiz.addScenery(lines, {}, 0);
    const Color color = Quiz::getColor4B("brown");
    // Holds its own copy of the parts, because the tween still calls it after this function has
    // returned.
    const auto drawTo = [lines, parts, whole, color](float share) {
        lines->clear();
        for (const Vec2 part : parts) lines->drawSegment(part, part + (whole - part) * share, lineRadius, color);
    };
    lines->run(sequence(delayFor(delay), tween(seconds, 0, 1, drawTo)));
    return lines;
}

}  // namespace kit
