/*
 * Keeps the colour of the picked pen, which judging, hints and self-play share. A tapped pen
 * stores its colour through the callback given in show; hint and playMove then compare it with the
 * next paint's colour to choose between pen and object. Both ask next again on each call, so it
 * has to follow the state of the quiz.
 */
#include "quiz/kit/ColorPad.h"

#include "engine/Engine.h"

using namespace engine;

namespace kit {

Rect ColorPad::show(const std::vector<std::string>& colors, Side side, Quiz::AnswerCallback onDone) {
    // The callback holds this part by pointer, so the part must live as long as the pens can be
    // tapped.
    const auto pick = [this](Math_Object* pen) { _color = pen->getComparisonValue().color; };
    const float thickness = _quiz.showColorsPad(colors, pick, std::move(onDone), 0, side == Side::right);
    const Size screen = visibleSize();
    if (side == Side::right) return {0, 0, screen.width - thickness, questionFoot()};
    // The thickness becomes a share of the screen's height: 150 of 750 gives 0.2.
    return belowQuestion(thickness / screen.height);
}

Math_Object* ColorPad::pen(const std::string& color) const {
    const auto found = std::ranges::find_if(
        _quiz.colorPens(), [&](const Math_Object* each) { return each->isEqual(color, Quiz::Key::color); });
    // The iterator is compared with the end from another call, so colorPens has to hand out the
    // same container each time.
    return found == _quiz.colorPens().end() ? nullptr : *found;
}

bool ColorPad::readyToPaint(Math_Object* touched, WithoutPen without) {
    if (!_color.empty()) return true;
    if (without == WithoutPen::ignored) return false;
    touched->onTouchObject(false);
    without == WithoutPen::wrong ? _quiz.countWrongAnswer() : _quiz.countWrongAnswerAtOnce();
    return false;
}

void ColorPad::hint() const {
    const auto paint = next ? next() : std::nullopt;
    if (!paint) return Quiz::guide()->guideNone();
    const Vec2 target = paint->at.value_or(paint->object->getGuidePoint());
    if (paint->color == _color && !paint->fromPen) return Quiz::guide()->guideByTouch(target);
    const Math_Object* wanted = pen(paint->color);
    wanted ? Quiz::guide()->guideByColor(std::nullopt, wanted->getGuidePoint(), target) : Quiz::guide()->guideNone();
}

void ColorPad::playMove() {
    const auto paint = next ? next() : std::nullopt;
    if (!paint) return;
    if (paint->color == _color) return paint->object->onTouched();
    // This call only picks the pen; painting takes a further call, once _color matches.
    if (Math_Object* wanted = pen(paint->color)) wanted->onTouched();
}

}  // namespace kit
