/*
 * Draws addition and subtraction sentences, about half of them true, and puts each on a plate for
 * the child to tap the true ones. The drawing is free of the quiz class: draw takes a Rules value,
 * makes the true facts first, then derives false ones by changing one number of a true one.
 * initQuiz completes the rules from the options, turns each fact into an object whose ID records
 * whether it is true, and only then shuffles. onStart sizes the plates together before they are
 * shown. The tapper and the blocks both work on the same _objects list.
 */
#include "quiz/types/sentences/Vesk_WhichSentenceIsTrue.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;
using kit::Fact;

namespace true_sentences {
namespace {

/// The true sentences of one kind about the number: its sum, or its difference.
std::vector<Fact> trueOnes(int n, bool addition, const Rules& rules) {
    // In a subtraction the sum field holds the number taken from and the first field the
    // difference, so n stands first there: 7 - 3 = 4 is {4, 3, 7}.
    std::vector<Fact> shown;
    // Tens are worked out in whole units and scaled at the end, so n is 3 for 30, and the split 1
    // and 2 becomes 10 + 20 = 30.
    const int unit = rules.mode == Mode::tens ? 10 : 1;
    switch (rules.mode) {
        case Mode::zero: return {{0, n, n, addition}, {n, 0, n, addition}};
        case Mode::doubles: return {{n, n, 2 * n, addition}};
        case Mode::free:
        case Mode::tens:
            if (addition) {
                for (const auto& split : QuizNumbers::additionsOf(n, rules.carry))
                    shown.push_back({unit * split.first, unit * split.second, unit * n, true});
            } else {
                // Totals start at n + 1, so nothing is taken away as zero. With n = 3 and a limit
                // of 50 in tens, k is 4 and 5, giving 40 - 10 = 30 and 50 - 20 = 30. When n
                // reaches the limit the list stays empty.
                for (int k = n + 1; k <= rules.limit / unit; ++k)
                    shown.push_back({unit * n, unit * (k - n), unit * k, false});
            }
            return shown;
    }
    return shown;
}

/// Near a true sentence, with one of its numbers changed.
std::vector<Fact> falseOnes(const Fact& right, Mode mode) {
    const auto [a, b, c, addition] = right;
    std::vector<Fact> near;
    // With zero and doubles only the total moves, so the 0 or the equal pair stays visible in the
    // false sentence. Tens move by 10, so a wrong number does not stand out by its last digit.
    switch (mode) {
        case Mode::free: near = {{a, b, c + 1}, {a, b, c - 1}, {a + 1, b, c}, {a, b + 1, c}}; break;
        case Mode::zero:
        case Mode::doubles: near = {{a, b, c + 1}, {a, b, c - 1}, {a, b, c + 2}, {a, b, c - 2}}; break;
        case Mode::tens: near = {{a, b, c + 10}, {a, b, c - 10}, {a + 10, b, c}, {a, b + 10, c}}; break;
    }
    // Small numbers can fall below zero: 0 + 1 = 1 loses the variant with total -1 but keeps 0 + 1
    // = 0.
    std::erase_if(near,
                  [](const Fact& each) { return each.first < 0 || each.second < 0 || each.sum < 0 || each.isTrue(); });
    for (Fact& each : near) each.addition = addition;
    return near;
}

kit::Numbers numbersOf(const Rules& rules) {
    // A made number overrides the range, so every sentence, true or false, is built from it.
    if (rules.madeNumber) return {*rules.madeNumber};
    const kit::Range range = rules.numbers;
    switch (rules.mode) {
        // The cap leaves room for at least one subtraction, whose total must be above the number
        // yet within the limit: with a limit of 10 the largest number is 9.
        case Mode::free: return kit::numbersIn({range.minimum, std::min(range.maximum, rules.limit - 1)});
        case Mode::zero: return kit::numbersIn(range);
        // Here the range bounds the totals while trueOnes expects the half: 4 to 11 gives 2 to 5,
        // so totals of 4 to 10.
        case Mode::doubles: return kit::numbersIn({range.minimum / 2, range.maximum / 2});
        case Mode::tens: return kit::numbersIn({range.minimum / 10, range.maximum / 10});
    }
    return {};
}

/// A sentence not shown yet: about a number at random of those that have one, and then one of that number's. Where
/// every one has been shown, as one number of a small range has few, one of them is shown again.
bool pickNew(std::vector<Fact>& shown, kit::Numbers numbers,
             const std::function<std::vector<Fact>(int)>& candidatesOf) {
    // The first of a random order that has one is any of them, as likely as any other.
    shuffleList(numbers);
    std::vector<Fact> again;
    for (const int n : numbers) {
        std::vector<Fact> candidates = candidatesOf(n);
        // Kept before the shown ones are removed, so there is something to repeat if every number
        // is used up.
        if (again.empty()) again = candidates;
        std::erase_if(candidates, [&](const Fact& each) { return std::ranges::count(shown, each) > 0; });
        if (candidates.empty()) continue;
        shown.push_back(pickOne(candidates));
        return true;
    }
    // Reached with nothing only when no number has any candidate at all; the caller then fails the
    // set-up.
    if (again.empty()) return false;
    shown.push_back(pickOne(again));
    return true;
}

/// Additions and subtractions in turn, from one of the two at random.
std::vector<bool> kindsOf(int count, Kinds kinds) {
    // The coin is tossed once per call. For three of both kinds the result is add, subtract, add
    // or the reverse.
    const bool firstIsAddition = kinds == Kinds::both ? randomBool() : kinds == Kinds::additions;
    std::vector<bool> additions;
    for (int i = 0; i < count; ++i)
        additions.push_back(kinds == Kinds::both ? (i % 2 == 0) == firstIsAddition : firstIsAddition);
    return additions;
}

}  // namespace

std::vector<Fact> draw(const Rules& rules) {
    // An odd count gives the extra sentence to the false ones: 5 makes 2 true and 3 false.
    const int trueCount = rules.count / 2;
    math::requireSetup(trueCount >= 1, "it needs two sentences or more, so that one is true");
    const kit::Numbers numbers = numbersOf(rules);
    std::vector<Fact> shown;
    for (const bool addition : kindsOf(trueCount, rules.kinds)) {
        const bool made = pickNew(shown, numbers, [&](int n) { return trueOnes(n, addition, rules); });
        math::requireSetup(made, "its numbers make too few true sentences");
    }
    for (const bool addition : kindsOf(rules.count - trueCount, rules.kinds)) {
        const bool made = pickNew(shown, numbers, [&](int n) {
            std::vector<Fact> near;
            // The same false sentence can come from two true ones, as 2 + 3 = 4 does from 1 + 3 =
            // 4 and from 2 + 2 = 4, and is then likelier to be picked.
            for (const Fact& right : trueOnes(n, addition, rules)) {
                for (const Fact& each : falseOnes(right, rules.mode)) near.push_back(each);
            }
            return near;
        });
        math::requireSetup(made, "its numbers make too few false sentences");
    }
    return shown;
}

}  // namespace true_sentences

namespace {

constexpr float plateHeight = 120;
/// Three columns of plates: sixteen fill six rows of a window of 4:3, still readable. Fewer than two have no true one.
constexpr int mostTrueSentences = 16;

}  // namespace

Vesk_WhichSentenceIsTrue::Options Vesk_WhichSentenceIsTrue::Options::read(const Json& game) {
    using true_sentences::Kinds;
    using true_sentences::Mode;
    const bool madeNumber = kit::readFlag(game, false, "make_number");
    // The upper bound applies to true and false sentences together. Rules keeps its own count when
    // the option is absent.
    return {.counts = game.has("number_sentences")
                          ? std::optional(kit::readRange(game, {}, "number_sentences", {2, mostTrueSentences}))
                          : std::nullopt,
            .madeNumber = madeNumber,
            // Any other kind mixes both; any other mode is whole tens; one number is always free.
            .rules = {.kinds = kit::readModeOr(
                          game, Kinds::additions, "keyGame",
                          {{"add", Kinds::additions}, {"sub", Kinds::subtractions}, {"mix", Kinds::both}}, Kinds::both),
                      .mode = madeNumber ? Mode::free
                                         : kit::readModeOr(game, Mode::free, "random",
                                                           {{"free", Mode::free},
                                                            {"zero_all", Mode::zero},
                                                            {"double", Mode::doubles},
                                                            {"tens", Mode::tens}},
                                                           Mode::tens),
                      .limit = kit::readInt(game, 10, "range", {1, 1000}),
                      .carry = kit::readFlag(game, false, "carry"),
                      .numbers = kit::readRange(game, {3, 3}, "result", {0, 1000})}};
}

void Vesk_WhichSentenceIsTrue::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    true_sentences::Rules rules = options.rules;
    if (options.counts) rules.count = options.counts->draw();
    // Drawn once here, before any sentence is made, so that all share it; the cap matches the one
    // for free numbers.
    if (options.madeNumber)
        rules.madeNumber = kit::Range{rules.numbers.minimum, std::min(rules.numbers.maximum, rules.limit - 1)}.draw();
    const ImageRef plate = math::resource::ResHelper::createImage(getUIPath("common/answer_long.png"));
    for (const Fact& each : true_sentences::draw(rules)) {
        const ImageRef sentence = kit::Sentence::of(each).item();
        // The ID carries the truth of the sentence: 0 for true, 1 for false. The tapper judges by
        // it, so shuffling the list later does no harm.
        Math_Object* object =
            createObject(each.isTrue() ? 0 : 1, TouchPermission::tap, sentence, plate, {350, plateHeight}, false);
        object->setBackground(plate, 0.4f);
        object->useBMFont(_fontIndex);
        object->setValueTextByKey("name_1");
        object->showValueTextWithAnimation(false);
        _tapper.take(object);
        _objects.push_back(object);
    }
    _tapper.rules = {.isRight = [](const Math_Object* sentence) { return sentence->getID() == 0; },
                     .solveDelay = 1,
                     .selects = false};
    _tapper.onRight = [](Math_Object* sentence) {
        sentence->setBackground(math::resource::ResHelper::createImage(getUIPath("common/answer_long_selected.png")),
                                0.45f);
    };
    // draw returns the true ones first, so without this their places would give them away.
    shuffleList(_objects);
    askAbout(rules.madeNumber.value_or(0));
    requireOneQuestion();
}

void Vesk_WhichSentenceIsTrue::onStart() {
    quizBegan();
    // All plates get the width the longest sentence needs, so the loop that measures must finish
    // before any is resized.
    const float widest = getWidth() * 0.45f;
    float width = 0;
    for (const Math_Object* each : _objects)
        width = std::max(width, each->getLabelValue()->getContentSize().width + 40);
    for (Math_Object* each : _objects) {
        // Every text shrinks by the same factor, not just the longest: with 400 allowed and 500
        // needed, each goes to 0.8 of its size.
        if (width > widest) each->setValueTextSize(each->getValueTextSize() * widest / width);
        each->setObjectSize({std::min(width, widest), plateHeight});
    }
    _sentences.show(kit::belowQuestion(0.03f, 20), {.delay = 0.5f});
}
