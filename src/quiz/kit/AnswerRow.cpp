#include "quiz/kit/AnswerRow.h"

#include "engine/Random.h"

namespace kit {

using math::common::AnswerGAF;

void AnswerRow::build(const math::Images& items, const AnswerStyle& style, int rightIndex) {
    math::requireSetup(rightIndex >= 0 && rightIndex < std::ssize(items), "it has no right answer");
    const std::string animal = style.animal ? Math_Answer::getGAFObName(*style.animal) : "";
    std::vector<Math_Answer*> buttons;
    for (const math::ImageRef& item : items) {
        Math_Answer* button = Quiz::createAnswer(
            item, style.type, [this](Math_Answer* a) { judge(a); }, style.size);
        button->setTitleWithIcon(style.captionKey);
        if (style.lowerCase) button->lowerText();
        if (style.animal) button->setGAFAnswer(animal, *style.animal);
        buttons.push_back(button);
    }
    buttons[rightIndex]->setCorrect();
    if (style.shuffled) engine::shuffleList(buttons);
    _quiz.answers() = buttons;
    _voiceKey = style.voiceKey;
    _untried.clear();
}

void AnswerRow::buildNumbers(const Numbers& numbers, Numerals numerals) {
    if (numerals == Numerals::digits) return build(numberItems(numbers));
    build(numberItems(numbers), {.animal = AnswerGAF::medium, .captionKey = "name_n", .lowerCase = true});
}

void AnswerRow::show(engine::Rect area, float delay, ObjectShowType type) {
    layOutInLine(_quiz.answers(), area);
    _quiz.addAll(_quiz.answers());
    showInTurn(_quiz.answers(), delay, type, 0);
}

void AnswerRow::hide(ObjectShowType type) {
    hideInTurn(_quiz.answers(), 0, type, 0);
}

Math_Answer* AnswerRow::right() const {
    const auto found = std::ranges::find_if(_quiz.answers(), &Math_Answer::isCorrect);
    return found == _quiz.answers().end() ? nullptr : *found;
}

void AnswerRow::hint() const {
    const Math_Answer* button = right();
    button ? Quiz::guide()->guideByTouch(button->getWorldPosition()) : Quiz::guide()->guideNone();
}

void AnswerRow::playMove() {
    if (_untried.empty()) _untried = _quiz.answers();
    if (_untried.empty()) return;
    Math_Answer* button = engine::pickOne(_untried);
    std::erase(_untried, button);
    if (button->isCorrect()) _untried.clear();
    button->onAutoClick();
}

void AnswerRow::judge(Math_Answer* answer) {
    if (_quiz.getState() != Quiz::State::playing) return;
    answer->onAnimationClick(answer->isCorrect());
    if (!answer->isCorrect()) return _quiz.onExplanation(false);
    _quiz.acceptAnswer();
    Quiz::answerAnimationBegan(_quiz.answers());
    if (onRight) onRight(answer);
    if (_voiceKey.empty()) return _quiz.onExplanation(true);
    answer->playAnswerAudio(_voiceKey, 0, [this] { _quiz.onExplanation(true); });
}

}  // namespace kit
