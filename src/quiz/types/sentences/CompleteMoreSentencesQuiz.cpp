/*
 * Builds several number sentences with one blank each and a set of number cards that the child
 * drags into the blanks. The options choose one strategy, which decides both how the tasks are
 * drawn and which wrong numbers join the cards. initQuiz turns each task into a plated row, hands
 * the row's blank to the cards as a slot and gathers the answers, so the rows must exist before
 * the cards are added. onStart then only lays out what initQuiz made: the cards in a bar, the rows
 * in the room left over.
 */
#include "quiz/types/sentences/CompleteMoreSentencesQuiz.h"

#include <numeric>
#include <optional>

#include "engine/Random.h"

using kit::AddendKind;
using kit::Numbers;

namespace moreSentences {

kit::Sentence Task::sentence() const {
    kit::Sentence words;
    // The loop stops before the last number, which follows the "=". Numbers and signs alternate,
    // so number i is piece 2 * i: in 7 - 3 = 4 the pieces 0, 2 and 4 are the numbers.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (i > 0) words.sign(sign == '+' ? "+" : "-");
        words.number(numbers[i]);
    }
    return words.sign("=").number(numbers.back());
}

std::vector<Task> takeAways(int n, int count) {
    Numbers taken = kit::numbersIn({1, n - 1});
    engine::shuffleList(taken);
    // Only ever shortens the list: for n = 5 and a count of 8 the four values 1 to 4 remain.
    // Growing it would add zeros, and with them sentences such as 5 - 0 = 5.
    taken.resize(std::min<std::size_t>(taken.size(), count));
    std::vector<Task> tasks;
    // The blank is the number taken away (1) or the result (2), never n itself.
    for (const int k : taken) tasks.push_back({{n, k, n - k}, '-', engine::randomBool() ? 1 : 2});
    return tasks;
}

Task sumOf(const Numbers& addends) {
    Numbers numbers = addends;
    numbers.push_back(std::reduce(addends.begin(), addends.end()));
    // The count of addends is also the index of the sum behind them: 4 and 4 give the numbers 4,
    // 4, 8 with number 2 missing.
    return {numbers, '+', static_cast<int>(addends.size())};
}

}  // namespace moreSentences

namespace {

/// Sentences of three addends in two columns of four, each still as large as a child reads it on a window of 4:3.
constexpr int mostMoreSentences = 8;

constexpr engine::Size moreSentencesTermSize{110, 110};
constexpr engine::Size moreSentencesCardSize{130, 130};
constexpr float moreSentencesBarRatio = 0.275f;

}  // namespace

CompleteMoreSentencesQuiz::Options CompleteMoreSentencesQuiz::Options::read(const Json& game) {
    // No addends: taking away. Any word that names no kind makes three addends of any size.
    const auto addends =
        kit::readModeOr<std::optional<AddendKind>>(game, std::nullopt, "sub_from",
                                                   {{"sub_from", std::nullopt},
                                                    {"double", AddendKind::doubleZero},
                                                    {"double_facts", AddendKind::doublePlusOne},
                                                    {"double_facts_random_3", AddendKind::doublePlusSmall},
                                                    {"make_tens", AddendKind::makeTens},
                                                    {"tens_ones", AddendKind::tensOnes},
                                                    {"three_numbers", AddendKind::any}},
                                                   AddendKind::any);
    // An empty choice equals no kind, so taking away is never a plain double.
    const bool plainDouble = addends == AddendKind::doubleZero && !kit::readFlag(game, false, "plus_zero");
    Options options{.counts = kit::readRange(game, {}, "number_sentence", {1, mostMoreSentences}),
                    .kind = !addends      ? Kind::takeAway
                            : plainDouble ? Kind::plainDouble
                                          : Kind::addends,
                    .addends = addends.value_or(AddendKind::any),
                    .range = kit::readRange(game, {1, 10}, "range", {0, 999}),
                    .carry = kit::readFlag(game, false, "carry")};
    // Taking away needs something to take: a number of 2 or more.
    if (options.kind == Kind::takeAway) {
        // A range of 1 to 10 becomes 2 to 10, while 0 to 1 becomes 2 to 1 and is refused by the
        // check below.
        options.range.minimum = std::max(options.range.minimum, 2);
        math::requireSetup(options.range.minimum <= options.range.maximum, "nothing can be taken from its numbers");
    }
    return options;
}

Numbers CompleteMoreSentencesQuiz::distractors(const Options& options) const {
    // Taking away and any three addends keep to their answers.
    if (options.kind == Kind::takeAway || (options.kind == Kind::addends && options.addends == AddendKind::any))
        return {};
    if (options.kind == Kind::plainDouble) return kit::sumsLike(AddendKind::doubleZero, options.range);
    // Places are offered odd numbers, as a double and one are.
    if (options.addends == AddendKind::tensOnes) return kit::sumsLike(AddendKind::doublePlusOne, options.range);
    return kit::sumsLike(options.addends, options.range);
}

void CompleteMoreSentencesQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    const int count = options.counts.draw();
    std::vector<moreSentences::Task> tasks;
    switch (options.kind) {
        case Kind::takeAway: tasks = moreSentences::takeAways(drawNumber(options.range), count); break;
        case Kind::plainDouble:
            // The range bounds the sum, not the addend: 4 to 10 draws a from 2 to 5.
            for (const int a : drawNumbers({options.range.minimum / 2, options.range.maximum / 2}, count))
                tasks.push_back(moreSentences::sumOf({a, a}));
            break;
        case Kind::addends: {
            const Numbers draws = kit::drawsFor(options.addends, options.range, options.carry);
            // Draws positions in the list, not its values, so the last one is size - 1.
            for (const int index : drawNumbers({0, static_cast<int>(draws.size()) - 1}, count))
                tasks.push_back(moreSentences::sumOf(kit::addendsOf(options.addends, draws[index], options.carry)));
            break;
        }
    }
    Numbers answers;
    for (const moreSentences::Task& task : tasks) {
        // Each row is allocated on its own, so this reference and the slot taken from the row
        // outlast any growth of the vector.
        auto& row = *_rows.emplace_back(std::make_unique<kit::SentenceRow>(*this));
        // Each sentence stands on the frame of a card.
        row.setPlated(true, "common/objectbg.png");
        row.build(task.sentence(), moreSentencesTermSize);
        _cards.adoptSlot(row.makeBlank(2 * task.missing));
        // Different sentences can share an answer, as 5 - 2 = ? and 5 - ? = 2 share 3; it is
        // listed once.
        if (std::ranges::count(answers, task.answer()) == 0) answers.push_back(task.answer());
    }
    Numbers values = kit::withWrongAnswers(answers, distractors(options), 3);
    // Ascending order keeps the cards from following the order of the sentences.
    std::ranges::sort(values);
    _cards.rules.endless = true;
    _cards.rules.takesSlotSize = true;
    _cards.rules.solveDelay = 1;
    _cards.addNumberCards(values, moreSentencesCardSize);
    askAbout();
    requireOneQuestion();
}

void CompleteMoreSentencesQuiz::onStart() {
    quizBegan();
    _cards.showInBar(moreSentencesBarRatio);
    // Each sentence on a plate of its own width, one under another, or in two columns when there are more than three.
    std::vector<kit::SentenceRow*> rows;
    for (const auto& row : _rows) rows.push_back(row.get());
    // The rows keep clear of the bar by a further 0.02, so both must use the same ratio.
    kit::showRows(rows, kit::belowQuestion(moreSentencesBarRatio + 0.02f, 20));
}
