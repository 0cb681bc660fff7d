#include "quiz/kit/ColorPad.h"

#include "engine/Engine.h"

using namespace engine;

namespace kit {

Rect ColorPad::show(const std::vector<std::string>& colors, Side side, Quiz::AnswerCallback onDone) {
    const auto pick = [this](Math_Object* pen) { _color = pen->getComparisionValue().color; };
    const float thickness = _quiz.showColorsPad(colors, pick, std::move(onDone), 0, side == Side::right);
    const Size screen = visibleSize();
    if (side == Side::right) return {0, 0, screen.width - thickness, belowQuestion(0).maxY()};
    return belowQuestion(thickness / screen.height);
}

void ColorPad::hint(const std::string& color, Vec2 target) const {
    if (color == _color) return Quiz::guide()->guideByTouch(target);
    for (const Math_Object* pen : _quiz.colorPens()) {
        if (pen->isEqual(color, Quiz::Key::color)) return Quiz::guide()->guideByColor(pen->getGuidePoint(), target);
    }
    Quiz::guide()->guideNone();
}

}  // namespace kit
