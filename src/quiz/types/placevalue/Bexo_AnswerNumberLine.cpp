#include "quiz/types/placevalue/Bexo_AnswerNumberLine.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "quiz/kit/NumberLine.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace placevalue {

int fewestNumbersFor(LineAsk ask) {
    return ask == LineAsk::between ? 3 : 2;
}

LineQuestion askAboutLine(LineAsk ask, int start, int count) {
    math::requireSetup(count >= fewestNumbersFor(ask), "its line is too short for the question");
    // The places on the line that have what the question names beside them.
    const int first = ask == LineAsk::comeBefore ? 0 : 1;
    const int last = ask == LineAsk::comeNext ? count - 1 : count - 2;
    const int answer = start + randomInt(first, last);

    LineQuestion question{.answer = answer};
    kit::Numbers nearMisses;
    switch (ask) {
        case LineAsk::comeNext:
            question.named = {answer - 1};
            nearMisses = {answer - 2};
            break;
        case LineAsk::comeBefore:
            question.named = {answer + 1};
            nearMisses = {answer + 2};
            break;
        default:
            question.named = {answer - 1, answer + 1};
            nearMisses = {answer + 2, answer - 2};
            break;
    }
    // One on either side of the line, and no more than five past its start.
    const int low = std::max(start - 1, 0);
    const int high = start + count - low < 5 ? start + count : start + 5;
    // A near miss below 1 is not offered, nor drawn among the others.
    kit::Numbers others = kit::numbersIn({low, high});
    std::erase_if(others, [&nearMisses](int n) { return std::ranges::count(nearMisses, n) > 0; });
    std::erase_if(nearMisses, [](int n) { return n < 1; });
    kit::Numbers offered{answer};
    offered.insert(offered.end(), nearMisses.begin(), nearMisses.end());
    question.offered = kit::withWrongAnswers(offered, others, 4);
    return question;
}

engine::Size numberSize(LineAsk ask, int digits) {
    const bool tapped = ask == LineAsk::odd || ask == LineAsk::even;
    return tapped ? engine::Size{std::max(120.f, 45.f * digits + 50), 120}
                  : engine::Size{std::max(80.f, 50.f * digits + 20), 150};
}

float numberTextSize(LineAsk ask, engine::Size size) {
    const bool tapped = ask == LineAsk::odd || ask == LineAsk::even;
    return tapped ? size.height * 0.55f : size.height / 2;
}

int longestReadableLine(LineAsk ask, int digits) {
    const engine::Size size = numberSize(ask, digits);
    const float text = numberTextSize(ask, size);
    int count = 1;
    while (kit::readableInLine(count + 1, size.width, text)) ++count;
    return count;
}

bool isAskedParity(LineAsk ask, int number) {
    return (number % 2 != 0) == (ask == LineAsk::odd);
}

}  // namespace placevalue

using placevalue::LineAsk;

Bexo_AnswerNumberLine::Options Bexo_AnswerNumberLine::Options::read(const Json& game) {
    // Longer lines are refused by what they would be lettered at (`placevalue::longestReadableLine`).
    constexpr kit::Range longestLine{0, 100};
    // Any other question asks for the even numbers.
    return {.asks = kit::readModesOr(game, "game_play",
                                     {{"come_next", LineAsk::comeNext},
                                      {"come_before", LineAsk::comeBefore},
                                      {"between", LineAsk::between},
                                      {"odd", LineAsk::odd},
                                      {"even", LineAsk::even}},
                                     LineAsk::even, kit::mayBeEmpty),
            .showLine = kit::readFlag(game, true, "number_line"),
            .counts = kit::readRange(game, {1, 5}, "number_object", longestLine),
            .starts = kit::readRange(game, {1, 5}, "number_start", {0, kit::anyNumber.maximum - longestLine.maximum})};
}

bool Bexo_AnswerNumberLine::asksParity() const {
    return _ask == LineAsk::odd || _ask == LineAsk::even;
}

void Bexo_AnswerNumberLine::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions()["game"]);
    // Whichever question is drawn, the longest line is lettered no smaller than the app's smallest caption.
    const int widest = static_cast<int>(std::to_string(_options.starts.maximum + _options.counts.maximum - 1).size());
    for (const LineAsk ask : _options.asks.empty() ? std::vector{LineAsk::comeNext} : _options.asks) {
        const int longest = placevalue::longestReadableLine(ask, widest);
        math::requireSetup(_options.counts.maximum <= longest,
                           fmt::format("number_object: a line of more than {} numbers of {} digits would be lettered "
                                       "smaller than the smallest caption at 1024x768",
                                       longest, widest));
    }
    _ask = kit::pickMode(_options.asks, LineAsk::comeNext);
    // A line too short for the question is never drawn; a range with no count that is long enough is refused.
    const kit::Range playable{std::max(_options.counts.minimum, placevalue::fewestNumbersFor(_ask)),
                              _options.counts.maximum};
    math::requireSetup(playable.minimum <= playable.maximum, "its lines are too short for the question");
    const int count = drawSecondNumber(playable);
    const int start = drawNumber(_options.starts);

    // Numbers to tap stand on plates, which show the ones that have been found.
    const int digits = static_cast<int>(std::to_string(start + count - 1).size());
    const Size size = placevalue::numberSize(_ask, digits);
    for (int i = 0; i < count; ++i) {
        Math_Object* number = asksParity()
                                  ? createNumberCard(start + i, size, kit::Numerals::digits, TouchPermission::tap)
                                  : createNumberLabel(start + i, size);
        number->setValueTextSize(placevalue::numberTextSize(_ask, size));
        number->fitValueTextSize();
        _line.push_back(number);
    }

    kit::Numbers named;
    if (asksParity()) {
        for (Math_Object* number : _line) _taps.take(number);
        // The plate of one that is found turns green, as a button that has been pressed does.
        _taps.rules = {
            .isRight =
                [ask = _ask](const Math_Object* number) { return placevalue::isAskedParity(ask, number->getID()); },
            .solveDelay = 1,
            .selects = false};
        _taps.onRight = [](Math_Object* number) {
            number->setBackground(themeImage("common/answer_long_selected.png"));
        };
    } else {
        const placevalue::LineQuestion question = placevalue::askAboutLine(_ask, start, count);
        _choices.buildNumbers(question.offered);
        named = question.named;
    }

    const Images namedItems = kit::numberItems(named);
    askAbout(namedItems);
    _question->setOptionalTexts("number", kit::textsOf(namedItems, "name_1"));
    _question->setOptionalTexts("number_text", kit::textsOf(namedItems, "name_n"));
    // "[0=after|1=before]", "between", "[3=odd|4=even]": one list of words across the activities' questions.
    _question->setKeywordValue(
        kit::keywordOf(_ask, {LineAsk::comeNext, LineAsk::comeBefore, LineAsk::between, LineAsk::odd, LineAsk::even}));
}

void Bexo_AnswerNumberLine::onStart() {
    // At the end the answers go down a tenth of a second apart.
    _choices.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
    quizBegan();
    const Rect area = asksParity() ? kit::band(0.3f, 0.4f, 20) : kit::band(0.4f, 0.4f, 20);
    kit::layOutInLine(_line, area);
    if (_options.showLine) {
        kit::drawNumberLine(*this, _line);
        for (Node* node : _extraWidgets) kit::fadeInAfter(node, 0.25f);
    } else {
        kit::addCommasBetween(*this, _line);
    }
    _lineBlocks.showWhereTheyAre({.type = kit::ObjectShowType::scale, .gap = kit::stagger}, 3);
    // The answers rise one after another, from half a second on.
    if (!asksParity()) _choices.showRising(kit::band(0, 0.3f, 30), 0.5f);
}
