/*
 * Draws scenery around a row of numbers that already stands in place: a line above it, arcs for
 * jumps along that line, or commas between the numbers. All of it is worked out from where the
 * nodes are at the time of the call, so the row must be laid out first. The jumps find the line's
 * height again from the first number and `lineAboveNumbers`, so they meet a line drawn with the
 * default distance.
 */
#include "quiz/kit/NumberLine.h"

#include <fmt/format.h>

#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/BitmapFonts.h"

using namespace engine;

namespace kit {

namespace {

/// Half the height of what the child sees of a number: its plate, or else its digits.
float halfHeightSeen(const Node* node) {
    const auto* number = dynamic_cast<const Math_Object*>(node);
    if (!number || number->getBackground()->isVisible()) return node->getHeight() / 2;
    return number->getLabelValue()->getTextSize().height * number->getLabelValue()->getScale() / 2;
}

}  // namespace

void drawNumberLine(Quiz& quiz, const Nodes& row, float above) {
    math::requireSetup(row.size() >= 2, "its number line has fewer than two numbers");
    // The first two numbers give the spacing for the whole line, so the row must be evenly spaced.
    const float spacing = row[1]->getX() - row[0]->getX();
    const float y = row.front()->getY() + halfHeightSeen(row.front()) + above;
    const float middle = (row.front()->getX() + row.back()->getX()) / 2;
    quiz.addNumberLine(static_cast<int>(row.size()), spacing, {middle, y});
}

void drawJumps(Quiz& quiz, const Nodes& row, int from, int to, int step, int tick, float delay) {
    const int last = static_cast<int>(row.size()) - 1;
    // `step >= 1` is tested before the remainder, which keeps a step of 0 from dividing. An empty
    // row has `last` at -1 and fails too.
    math::requireSetup(step >= 1 && from >= 0 && to >= 0 && from <= last && to <= last && (to - from) % step == 0,
                       "its jumps do not land on its number line");
    const int way = to >= from ? 1 : -1;
    const float lineY = row.front()->getY() + halfHeightSeen(row.front()) + lineAboveNumbers;
    const std::string font = math::func::getBMfont(quiz.fontIndex());
    // The loop can end on `!=` because the distance is a multiple of the step: from 6 to 2 by 2,
    // arcs start at 6 and 4.
    for (int place = from; place != to; place += way * step) {
        const float start = row[place]->getX();
        const float end = row[place + way * step]->getX();
        auto* arc = make<ImageView>(quiz.getUIPath("common/line/curve.png"));
        const float height = arc->getNaturalSize().height;
        arc->setFixedSize({std::abs(end - start), height});
        arc->setFlippedX(way < 0);
        quiz.addScenery(arc, {(start + end) / 2, lineY + height / 2 + 4});
        auto* label = make<Label>(fmt::format("{}{}", way > 0 ? "+" : "-", step * tick), font, 40);
        quiz.addScenery(label, {(start + end) / 2, lineY + height + 30});
        fadeInAfter(arc, delay);
        fadeInAfter(label, delay);
    }
}

void addCommasBetween(Quiz& quiz, const Nodes& row) {
    // The comma's picture is centred on its glyph, which follows the number as it would in writing.
    constexpr float afterText = 16;
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        const float spacing = row[i + 1]->getX() - row[i]->getX();
        const auto* number = dynamic_cast<const Math_Object*>(row[i]);
        const float halfWidth =
            number ? number->getLabelValue()->getTextSize().width * number->getLabelValue()->getScale() / 2
                   : row[i]->getWidth() / 2;
        auto* comma = make<ImageView>(quiz.getUIPath("gameui/missing_number/comma.png"));
        // Half the spacing is the limit, so the comma never passes the midpoint: with a half width
        // of 30 and a spacing of 80 it stands at 40, not 46.
        quiz.addScenery(comma, row[i]->getPosition() + Vec2{std::min(halfWidth + afterText, spacing / 2), 0}, 4);
        fadeInAfter(comma, 0.5f);
    }
}

}  // namespace kit
