/*
 * Draws a number with no repeated digit and asks about one of its places, in one of two ways.
 * Either a digit is given and the buttons offer its worth in each place, or a place is named and
 * the buttons are the digits. Both ways list the answers from the ones upwards, so the place
 * itself is the index of the right button. The number and its row of buttons are built in initQuiz
 * and shown in onStart.
 */
#include "quiz/types/counting/AnswerPlaceValuesQuiz.h"

#include <array>
#include <set>

#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/NumberSentence.h"

namespace {

constexpr std::array<std::string_view, 4> singulars{"one", "ten", "hundred", "thousand"};
constexpr std::array<std::string_view, 4> plurals{"ones", "tens", "hundreds", "thousands"};

}  // namespace

AnswerPlaceValuesQuiz::Options AnswerPlaceValuesQuiz::Options::read(const Json& game) {
    Options options{
        .numbers = kit::readRange(game, {10, 19}, "number"),
        // With any other word the buttons are the number's digits.
        .asksForWorth = kit::readModeOr(game, true, "option", {{"answer_place", true}, {"answer_digit", false}}, false),
        .places = kit::readModes<int>(game, "position", {{"ones", 0}, {"tens", 1}, {"hundreds", 2}, {"thousands", 3}},
                                      kit::mayBeEmpty)};
    // An empty list of positions is allowed and means the ones, so there is at least one place to
    // draw from.
    if (options.places.empty()) options.places = {0};
    return options;
}

void AnswerPlaceValuesQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    // The draw gives an index into the list, not a place: with ones and hundreds listed, index 1
    // asks about the hundreds.
    const int place = options.places.at(drawSecondNumber({0, static_cast<int>(options.places.size()) - 1}));
    const int number = drawNumberWithPlace(options.numbers, place);
    kit::Numbers digits = splitNumber(number);
    // Turned round so that the index equals the place: 347 becomes 7, 4, 3, and index 1 is the
    // tens.
    std::ranges::reverse(digits);

    _number = createNumberCard(number, {200, 200}, kit::Numerals::digits, TouchPermission::tap, nullptr);
    saysItsName(_number);

    if (!options.asksForWorth) {
        _row.build(kit::numberItems(digits), {}, place);
        return askAbout({getTextByTextGroup(plurals[place])});
    }
    // For 347 and the tens the digit is 4, and the buttons read 4 ones, 4 tens and 4 hundreds,
    // with index 1 right. A digit of 1 takes the singular words.
    const int digit = digits[place];
    Images worths;
    for (std::size_t i = 0; i < digits.size(); ++i)
        worths.push_back(kit::Sentence().number(digit).sign(digit == 1 ? singulars[i] : plurals[i]).item());
    _row.build(worths, {.animal = AnswerGAF::medium, .lowerCase = true}, place);
    askAbout({math::number::getNumber(digit)});
}

/// A digit that came twice would have two places.
int AnswerPlaceValuesQuiz::drawNumberWithPlace(kit::Range range, int place) {
    // The pool may be nearly used up, so it takes two rounds to see all of it.
    for (int draw = 0; draw < 2 * (range.maximum - range.minimum + 1); ++draw) {
        const int number = drawNumber(range);
        const kit::Numbers digits = splitNumber(number);
        // The number must be long enough to have the place, and a set as large as the list shows
        // that no digit repeats. From 10 to 19, only 11 is turned down when the ones are asked
        // about.
        if (std::ssize(digits) > place && std::set(digits.begin(), digits.end()).size() == digits.size()) return number;
    }
    math::failSetup("no number of its range has the place and no digit twice");
}

void AnswerPlaceValuesQuiz::onStart() {
    quizBegan();
    _row.show(kit::band(0, 0.3f, 20));
    _number->setPosition(getContentSize().at(0.5f, 0.6f));
    addChildNode(_number, 1);
    _number->onShow(0.5f);
}

void AnswerPlaceValuesQuiz::onExplanation(bool correct) {
    Quiz::onExplanation(correct);
    // After a wrong answer the child gets control back and can try again.
    if (!correct) enableControlQuiz();
}

void AnswerPlaceValuesQuiz::onComplete() {
    _number->setDisable();
    Quiz::onComplete();
}
