/*
 * Draws two counts, shows a group of one picture for each, and asks for the second count through
 * cards and a slot or through buttons. initQuiz reads the options, draws the counts with
 * drawCounts, and has createChoices make the answers and the second group's label. Groups and
 * labels are matched by index, so the first group's card must be in the list before createChoices
 * adds to it. onStart then sets each label beside its group and shows the answers in the form that
 * was chosen.
 */
#include "quiz/types/counting/QD_MoreOrLessDragQuiz.h"

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace {

constexpr Size objectSize{90, 90};
constexpr Size cardSize{140, 140};
constexpr int moreOrLessChoiceCount = 4;
// The same share of the height as onStart keeps free below the groups, so the two have to change
// together.
constexpr float moreOrLessBarRatio = 0.25f;

}  // namespace

QD_MoreOrLessDragQuiz::Options QD_MoreOrLessDragQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    // Any other word of "game_play" asks for buttons, of "display_value" writes the numbers in words, and of "kind"
    // makes the two groups as many.
    return {.dragging =
                kit::readModeOr(options, true, {"game", "game_play"}, {{"drag_drop", true}, {"answer", false}}, false),
            .display = kit::readModeOr(
                options, Display::digits, {"game", "display_value"},
                {{"number", Display::digits}, {"icon", Display::picture}, {"text", Display::words}}, Display::words),
            .numbers = kit::readRange(game, {1, 5}, "number", kit::anyCount),
            .look = kit::GroupLook::read(options["group"]),
            .differences = kit::readRange(game, {1, 5}, "range", kit::anyCount),
            .kind = kit::readModeOr(options, Kind::more, {"game", "kind"},
                                    {{"random", Kind::any},
                                     {"moreless", Kind::moreOrLess},
                                     {"more", Kind::more},
                                     {"less", Kind::less},
                                     {"equal", Kind::equal}},
                                    Kind::equal)};
}

/// 1 for more, -1 for less, 0 for equal.
int QD_MoreOrLessDragQuiz::Options::drawDirection() const {
    // `any` can come out equal, which `moreOrLess` cannot.
    if (kind == Kind::any) return randomInt(-1, 1);
    if (kind == Kind::moreOrLess) return randomBool() ? 1 : -1;
    return kind == Kind::more ? 1 : kind == Kind::less ? -1 : 0;
}

void QD_MoreOrLessDragQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _dragging = options.dragging;
    _display = options.display;
    const kit::Range range = options.numbers;
    const kit::GroupLook& look = options.look;
    // The limit comes from the look and not from the range, because the second count may lie
    // beyond the range: a first count of 4 and a difference of 5 make 9, though the range ends at
    // 5.
    const auto [first, second] = drawCounts(options, range, look.capacity(kit::anyCount.maximum));

    const ImageRef picture = _data->getImage();
    // Both groups get the same capacity, large enough for the range and for a second count that
    // lies beyond it.
    const int capacity = std::max({range.maximum, first, second});
    _groups = {look.create(0, createPictures(first, picture, objectSize), objectSize, capacity),
               look.create(1, createPictures(second, picture, objectSize), objectSize, capacity)};
    _labels = {createCard(first, TouchPermission::none)};
    // The second count comes first because createChoices takes the front as the right answer. The
    // first count is offered as a wrong one, unless the two are equal, when it would be the right
    // answer twice.
    const kit::Numbers counts = first == second ? kit::Numbers{second} : kit::Numbers{second, first};
    createChoices(kit::withEnoughWrongAnswers(counts, kit::numbersIn(range), moreOrLessChoiceCount));

    askAbout(first, {picture});
    const Images numbers = kit::numberItems({first, second});
    _question->setOptionalTexts("number", kit::textsOf(numbers, "name_1"));
    _question->setOptionalTexts("number_text", kit::textsOf(numbers, "name_n"));
    if (_dragging) requireOneQuestion();
}

// The range limits the first count only; the second follows from it by the difference. The steps
// below keep the second from falling under zero or growing past what a group holds.
std::pair<int, int> QD_MoreOrLessDragQuiz::drawCounts(const Options& options, kit::Range range, int most) {
    const int difference = drawSecondNumber(options.differences);
    const int direction = options.drawDirection();
    // Leaves room for at least one more: 1 to 5 becomes 1 to 4. A range of a single number stays
    // as it is.
    if (direction > 0) range.maximum = std::max(range.minimum, range.maximum - 1);
    // Leaves room for at least one fewer: 1 to 5 becomes 2 to 5, and 3 to 3 becomes 4 to 4.
    if (direction < 0) range = {range.minimum + 1, std::max(range.minimum + 1, range.maximum)};
    int first = drawNumber(range);
    // Keeps the second count from going negative. With a first count of 2 and a difference of 4,
    // the first is drawn again from 4 up, and 4 leaves 0. A difference beyond the range becomes
    // the first count itself.
    if (direction < 0 && first < difference) first = randomInt(difference, std::max(difference, range.maximum));
    // With room for 10 and a difference of 5, a first count of 7 would lead to 12, so it is drawn
    // again among those up to 5.
    if (direction > 0 && first + difference > most)
        first = kit::drawWhere(range, [&](int each) { return each + difference <= most; });
    return {first, first + direction * difference};
}

Math_Object* QD_MoreOrLessDragQuiz::createCard(int number, TouchPermission touch) const {
    if (_display == Display::picture)
        return createObject(number, touch, math::number::getNumber(number), objectBG(), cardSize);
    return createNumberCard(number, cardSize, kit::digitsIf(_display == Display::digits), touch);
}

// The right number must be at the front of the choices, as the slot or the hidden number is made
// from it; only the cards are shuffled, after they are added.
void QD_MoreOrLessDragQuiz::createChoices(const kit::Numbers& choices) {
    if (_dragging) {
        _labels.push_back(_cards.addNumberSlot(cardSize, choices.front()));
        for (const int number : choices) _cards.addCard(createCard(number, TouchPermission::drag));
        return _cards.shuffleCards();
    }
    // The box's number is asked, and shown once it is answered, written as the first box writes its number.
    Math_Object* mark = createNumberLabel(choices.front(), cardSize, kit::digitsIf(_display != Display::words));
    // The text and its size are captured before the question mark replaces them below. With
    // pictures the answer is shown by the label's image instead, so there the question mark is
    // only hidden.
    _row.onRight = [picture = _display == Display::picture, mark, written = mark->getValueText(),
                    size = mark->getValueTextSize()](Math_Answer*) {
        if (picture) {
            mark->hideValueTextWithAnimation(false);
            mark->setImageVisible(true);
            return;
        }
        mark->setValueText(written);
        mark->setValueTextSize(size);
    };
    mark->setValueText("?");
    // At the size of the box's font, as a word is fitted smaller.
    mark->setObjectSize(cardSize);
    _labels.push_back(mark);
    if (_display != Display::picture) return _row.buildNumbers(choices, kit::digitsIf(_display == Display::digits));
    _row.build(kit::numberItems(choices), {.type = AnswerType::text, .animal = std::nullopt});
    for (Math_Answer* answer : _row.buttons()) answer->showIconOnly(objectSize);
}

void QD_MoreOrLessDragQuiz::onStart() {
    quizBegan();
    // Each group steps aside to the left, and its number stands 50 points right of where the group was laid out
    // beyond the group's half width; the groups are narrowed so that both keep 20 points from the edges.
    constexpr float groupStep = 100;
    constexpr float cardStep = 50;
    constexpr float edge = 20;
    // The label takes 50 + 70 + 20 = 140 points beyond the group's half width, and twice that is
    // left free as the group is centred. In a width of 1000 a group keeps at most 720, and its
    // card ends at 980.
    for (Math_Group* group : _groups) kit::narrow(group, getWidth() - 2 * (cardStep + cardSize.width / 2 + edge));
    const Rect area = kit::belowQuestion(0.25f);
    // An area only 60 points wider than the first group makes the two stand one above the other,
    // with room beside them for the labels.
    kit::layOut(_groups, Rect::around(area.center(), {_groups[0]->getWidth() + 60, area.size.height}));
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        // Both new positions start from the laid out one, so it is kept before the group moves.
        // The card's left edge ends up 80 points from the group's right edge.
        const Vec2 laidOut = _groups[i]->getPosition();
        _groups[i]->setPosition(laidOut - Vec2{groupStep, 0});
        _labels[i]->setPosition(laidOut + Vec2{cardStep + _groups[i]->getWidth() / 2, 0});
    }
    _groupBlocks.showWhereTheyAre(_groupBlocks.exit, 1);
    _labelBlocks.showWhereTheyAre(_labelBlocks.exit, 1);
    // At the end the first number goes at once, and the slot, with what lies in it, 0.2 s later.
    if (_dragging) _labelBlocks.exit.gap = 2 * kit::stagger;

    _row.exit = {.type = ShowType::bottom, .gap = kit::stagger};
    if (_dragging) return _cards.showInBar(moreOrLessBarRatio);
    if (_display != Display::picture) return _row.show(kit::band(0, 0.3f), 0.5f, ShowType::bottom);
    _row.showInBar(moreOrLessBarRatio);
}
