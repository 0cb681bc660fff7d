/*
 * Runs a set of text cards of which the true ones have to be tapped. Cards are added first, then
 * mixed, laid out and shown together by show. Two lists point to the same cards: _cards for laying
 * out and hiding, _true for judging. Locking records which true cards are done, and next looks for
 * one without a lock.
 */
#include "quiz/kit/TrueCards.h"

#include "engine/Random.h"

using namespace engine;

namespace kit {

Math_Object* TrueCards::add(math::ImageRef item, bool isTrue, Size size) {
    // The id is the card's place in the order of adding, and mixing does not change it.
    Math_Object* card = Quiz::createObject(static_cast<int>(_cards.size()), Quiz::TouchPermission::tap, std::move(item),
                                           Quiz::themeImage(plate), size, false);
    card->useBMFont(_quiz.fontIndex());
    card->setValueTextSize(60);
    card->fitValueTextSize();
    card->setTouchCallback([this](Math_Object* tapped) { tap(tapped); });
    _cards.push_back(card);
    if (isTrue) _true.push_back(card);
    return card;
}

bool TrueCards::isTrue(const Math_Object* card) const {
    return std::ranges::count(_true, card) > 0;
}

void TrueCards::show(Rect area) {
    // Only _cards is mixed; _true keeps the order of adding, so the hint and self-play go by that
    // order and not by place on the screen.
    engine::shuffleList(_cards);
    inRows ? layOut(_cards, area) : layOutInColumn(_cards, area);
    _quiz.addAll(_cards, 1);
    showInTurn(_cards, 0, ObjectShowType::scale);
}

void TrueCards::hide() {
    hideInTurn(_cards, 0, ObjectShowType::scale);
}

Math_Object* TrueCards::next() const {
    const auto left = std::ranges::find_if(_true, [](const Math_Object* card) { return !card->isLocked(); });
    return left == _true.end() ? nullptr : *left;
}

void TrueCards::hint() const {
    const Math_Object* card = next();
    card ? Quiz::guide()->guideByTouch(card->getGuidePoint()) : Quiz::guide()->guideNone();
}

void TrueCards::playMove() {
    if (Math_Object* card = next()) card->onTouched();
}

void TrueCards::tap(Math_Object* card) {
    if (_quiz.getState() != Quiz::State::playing || card->isLocked()) return;
    const bool right = isTrue(card);
    card->onTouchObject(right);
    // A false card leaves here unlocked and without cutting the question short.
    if (!right) return _quiz.onExplanation(false);
    _quiz.interruptQuestion();
    if (!tappedPlate.empty()) {
        // The new plate would give the text the size of a card's, not the one that fits its sentence.
        const float lettered = card->getValueTextSize();
        card->setBackground(Quiz::themeImage(tappedPlate));
        card->setValueTextSize(lettered);
    }
    // Comes before the check below, since next would otherwise find this very card and the last
    // one would not solve the quiz.
    card->setLocked(true);
    if (!next()) _quiz.solve(0.5f);
}

}  // namespace kit
