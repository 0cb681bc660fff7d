#include "quiz/kit/NumberSentence.h"

#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;

namespace kit {

Sentence Sentence::sumOf(const Numbers& addends) {
    Sentence sum;
    for (const int addend : addends) (sum._words.empty() ? sum : sum.sign("+")).number(addend);
    return sum;
}

Sentence Sentence::of(const Fact& fact) {
    const Numbers numbers = fact.reading();
    Sentence sentence;
    sentence.number(numbers[0]).sign(fact.addition ? "+" : "-").number(numbers[1]).sign("=").number(numbers[2]);
    return sentence;
}

Sentence& Sentence::number(int value) {
    _words.push_back(math::number::getNumber(value));
    return *this;
}

Sentence& Sentence::sign(std::string_view text) {
    const math::ImageRef item = Quiz::getOperator(text);
    _words.push_back(item ? item : Quiz::getTextByTextGroup(text));
    return *this;
}

Sentence& Sentence::then(const Sentence& more) {
    _words.insert(_words.end(), more._words.begin(), more._words.end());
    return *this;
}

math::ImageRef Sentence::item(std::string_view separator) const {
    return math::resource::ResHelper::mergeImages(_words, separator);
}

Math_Object* createText(const Quiz& quiz, math::ImageRef item, Size size) {
    Math_Object* text = Quiz::createObject(0, Quiz::TouchPermission::none, std::move(item), nullptr, size, false);
    text->useBMFont(quiz.fontIndex());
    return text;
}

void SentenceRow::build(const Sentence& sentence, Size pieceSize) {
    _pieces.clear();
    _blanks.clear();
    for (const math::ImageRef& word : sentence.words()) {
        _pieces.push_back(createText(_quiz, word, pieceSize));
        _pieces.back()->fitValueTextSize();
    }
}

void SentenceRow::conceal(int index, const std::string& mark) {
    piece(index)->setValueText(mark);
}

void SentenceRow::reveal(int index) {
    piece(index)->setValueTextByKey("name_1");
    piece(index)->showValueTextWithAnimation();
}

Math_Slot* SentenceRow::makeBlank(int index) {
    conceal(index);
    const Math_Object* blank = piece(index);
    return _blanks.emplace_back(Quiz::createSlot(index, blank->getContentSize(), blank->getComparisionValue()));
}

Nodes SentenceRow::blocks() const {
    Nodes all = _pieces;
    all.insert(all.end(), _blanks.begin(), _blanks.end());
    return all;
}

void SentenceRow::show(Rect area, float delay) {
    // The words of a sentence stand close together, however wide the area is.
    float width = 30;
    for (const Math_Object* each : _pieces) width += each->getWidth() + 20;
    layOutInLine(_pieces, Rect::around(area.center(), {std::min(width, area.size.width), area.size.height}));
    for (Math_Slot* slot : _blanks) {
        slot->setSlotSize(piece(slot->getId())->getContentSize());
        slot->setPosition(piece(slot->getId())->getPosition());
    }
    _quiz.addAll(blocks(), 1);
    showInTurn(blocks(), delay, ObjectShowType::scale, 0);
}

void SentenceRow::hide() {
    hideInTurn(blocks(), 0, ObjectShowType::scale, 0);
}

}  // namespace kit
