#include "quiz/kit/AnswerRow.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"

namespace kit {

using math::common::AnswerGAF;

namespace {

/// The captions of one question's buttons are lettered at one size, that of the one fitted smallest, so that no choice
/// stands out from the others as if it were the answer.
void shareOneCaptionSize(const std::vector<Math_Answer*>& buttons) {
    float smallest = std::numeric_limits<float>::infinity();
    for (const Math_Answer* button : buttons) {
        if (!button->getValueText()->getText().empty()) smallest = std::min(smallest, button->getTextFontSize());
    }
    if (smallest == std::numeric_limits<float>::infinity()) return;
    for (Math_Answer* button : buttons) button->setCaptionCeiling(smallest);
}

}  // namespace

void AnswerRow::build(const math::Images& items, const AnswerStyle& style, int rightIndex) {
    math::requireSetup(rightIndex >= 0 && rightIndex < std::ssize(items), "it has no right answer");
    const std::string animal = style.animal ? Math_Answer::getGAFObName(*style.animal) : "";
    std::vector<Math_Answer*> buttons;
    for (const math::ImageRef& item : items) {
        Math_Answer* button = Quiz::createAnswer(
            item, style.type, [this](Math_Answer* a) { judge(a); }, style.size);
        button->setTitleWithIcon(style.captionKey);
        if (style.lowerCase) button->lowerText();
        if (style.capitalFirst) button->upperFirstCharacter();
        if (style.animal) button->setGAFAnswer(animal, *style.animal);
        buttons.push_back(button);
    }
    // A long name beside its picture, such as "Con rô-bốt", widens the plates of the row so that it stays on its own.
    if (style.type == math::common::AnswerType::text_icon) {
        const auto widest = std::ranges::max(buttons, {}, &Math_Answer::getRenderSize);
        const float width = widest->getRenderSize();
        for (Math_Answer* button : buttons) {
            if (button->getWidth() < width) button->setAnswerSize({width, button->getHeight()});
        }
    }
    shareOneCaptionSize(buttons);
    buttons[rightIndex]->setCorrect();
    if (style.shuffled) engine::shuffleList(buttons);
    removeOwn(_quiz.answers(), _buttons);
    _buttons = std::move(buttons);
    addOwn(_quiz.answers(), _buttons);
    _voiceKey = style.voiceKey;
    _untried.clear();
}

void AnswerRow::buildYesNo(bool yesIsRight, AnswerGAF animal) {
    build({Quiz::getTextByTextGroup("yes"), Quiz::getTextByTextGroup("no")}, {.animal = animal, .shuffled = false},
          yesIsRight ? 0 : 1);
}

void AnswerRow::buildNumbers(const Numbers& numbers, Numerals numerals) {
    if (numerals == Numerals::digits) return build(numberItems(numbers));
    build(numberItems(numbers), {.animal = AnswerGAF::medium, .captionKey = "name_n", .lowerCase = true});
}

void AnswerRow::layOutInRow(engine::Rect area) {
    layOutInLine(_buttons, area);
    shareOneCaptionSize(_buttons);
    _quiz.addAll(_buttons);
}

void AnswerRow::show(engine::Rect area, float delay, ObjectShowType type, float gap) {
    layOutInRow(area);
    showInTurn(_buttons, delay, type, gap);
}

void AnswerRow::showRising(engine::Rect area, float delay) {
    layOutInRow(area);
    riseInTurn(delay);
}

void AnswerRow::layOutApart(const std::vector<engine::Rect>& areas) {
    math::requireSetup(areas.size() == _buttons.size(), "each button needs an area of its own");
    for (std::size_t i = 0; i < _buttons.size(); ++i) layOutInLine({_buttons[i]}, areas[i]);
    shareOneCaptionSize(_buttons);
    _quiz.addAll(_buttons);
}

void AnswerRow::showApart(const std::vector<engine::Rect>& areas, float delay, ObjectShowType type) {
    layOutApart(areas);
    showInTurn(_buttons, delay, type, 0);
}

void AnswerRow::showApartRising(const std::vector<engine::Rect>& areas, float delay) {
    layOutApart(areas);
    riseInTurn(delay);
}

void AnswerRow::riseInTurn(float delay) {
    for (Math_Answer* button : _buttons) {
        if (button->getType() != math::common::AnswerType::gaf) {
            button->onShow(delay, ObjectShowType::bottom);
        } else {
            // An animal comes up at once when it is shown: it waits unseen for its turn, and surfaces on the step
            // after, since showing it stops whatever it runs.
            button->setOpacity(0);
            button->run(engine::sequence(engine::delayFor(delay), engine::call([button] {
                                             button->after(0, [button] {
                                                 button->setOpacity(255);
                                                 button->onShow();
                                             });
                                         })));
        }
        delay += stagger;
    }
}

void AnswerRow::showInRows(engine::Rect area, float delay, ObjectShowType type) {
    layOut(_buttons, area);
    shareOneCaptionSize(_buttons);
    _quiz.addAll(_buttons);
    showInTurn(_buttons, delay, type, 0);
}

void AnswerRow::showNextNumbers(const Numbers& numbers, engine::Rect area, std::optional<Motion> leaving) {
    // An animal comes up as soon as it is shown, whatever the delay: the new ones wait until the old have gone down.
    constexpr float gone = 1;
    leaveAs(leaving.value_or(exit));
    buildNumbers(numbers);
    const std::vector<Math_Answer*> coming = _buttons;
    _quiz.after(gone, [this, coming, area] {
        if (_buttons == coming) show(area);
    });
}

bool AnswerRow::showNextInPlace(const math::Images& items, const AnswerStyle& style, int rightIndex) {
    if (items.size() != _buttons.size()) return false;
    const std::vector<Math_Answer*> standing = _buttons;
    // The new buttons only carry the question's items to those that stand; they are never shown.
    build(items, style, rightIndex);
    for (std::size_t i = 0; i < standing.size(); ++i) {
        standing[i]->copyDataSource(_buttons[i]);
        // Judged by the new question at once, though the caption changes only once it has faded out.
        standing[i]->setCorrect(_buttons[i]->isCorrect());
    }
    removeOwn(_quiz.answers(), _buttons);
    _buttons = standing;
    addOwn(_quiz.answers(), _buttons);
    Quiz::answerAnimationEnded(_buttons);
    return true;
}

void AnswerRow::showInBar(float ratio, float delay, bool inRows) {
    _quiz.onShowBottomBar(0, ratio);
    showOnBar(ratio, delay, inRows);
}

void AnswerRow::showOnBar(float ratio, float delay, bool inRows) {
    inRows ? layOut(_buttons, band(0, ratio, 20)) : layOutInLine(_buttons, band(0, ratio, 20));
    shareOneCaptionSize(_buttons);
    for (Math_Answer* button : _buttons) _quiz.addChildNodeToBottomPanel(button);
    showInTurn(_buttons, delay, ObjectShowType::bottom);
    // Downwards, in turn or at once as the quiz has said.
    exit.type = ObjectShowType::bottom;
}

void AnswerRow::showInRightBar(float ratio, float delay) {
    _quiz.onShowRightBar(0, ratio);
    layOutInColumn(_buttons, {10, 20, engine::visibleSize().width * ratio - 20, questionFoot() - 40});
    shareOneCaptionSize(_buttons);
    for (Math_Answer* button : _buttons) _quiz.addChildNodeToRightPanel(button);
    showInTurn(_buttons, delay, ObjectShowType::right);
    exit = {.type = ObjectShowType::right, .gap = 0};
}

void AnswerRow::hide() {
    leaveAs(exit);
}

void AnswerRow::leaveAs(const Motion& motion) {
    const auto isAnimal = [](const Math_Answer* button) { return button->getType() == math::common::AnswerType::gaf; };
    // Together and at once, they leave as any blocks do.
    const bool atOnce = !motion.gap || (*motion.gap == 0 && motion.delay == 0);
    if (atOnce || motion.alternate || std::ranges::none_of(_buttons, isAnimal)) return leave(_buttons, motion);
    float delay = motion.delay;
    for (Math_Answer* button : _buttons) {
        if (!isAnimal(button)) {
            button->onHide(delay, motion.type);
        } else {
            // An animal dives at once when it is hidden, whatever the delay: it waits for its turn, and dives on the
            // step after, since hiding it stops whatever it runs. A button that is leaving answers nothing.
            button->run(engine::sequence(engine::delayFor(delay),
                                         engine::call([button] { button->after(0, [button] { button->onHide(); }); })));
        }
        delay += *motion.gap;
    }
}

Math_Answer* AnswerRow::right() const {
    const auto found = std::ranges::find_if(_buttons, &Math_Answer::isCorrect);
    return found == _buttons.end() ? nullptr : *found;
}

void AnswerRow::hint() const {
    const Math_Answer* button = right();
    button ? Quiz::guide()->guideByTouch(button->getWorldPosition()) : Quiz::guide()->guideNone();
}

void AnswerRow::playMove() {
    if (_untried.empty()) _untried = _buttons;
    if (_untried.empty()) return;
    Math_Answer* button = engine::pickOne(_untried);
    std::erase(_untried, button);
    if (button->isCorrect()) _untried.clear();
    button->onAutoClick();
}

void AnswerRow::judge(Math_Answer* answer) {
    // The buttons of a question before, which are leaving, answer nothing.
    if (_quiz.getState() != Quiz::State::playing || std::ranges::count(_buttons, answer) == 0) return;
    answer->onAnimationClick(answer->isCorrect());
    if (!answer->isCorrect()) return _quiz.onExplanation(false);
    _quiz.acceptAnswer();
    Quiz::answerAnimationBegan(_buttons);
    if (onRight) onRight(answer);
    if (_voiceKey.empty()) return _quiz.onExplanation(true);
    answer->playAnswerAudio(_voiceKey, 0, [this] { _quiz.onExplanation(true); });
}

}  // namespace kit
