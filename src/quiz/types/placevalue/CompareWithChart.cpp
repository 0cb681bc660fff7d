/*
 * Sets two or three numbers side by side and asks for the greatest or smallest, for the sentence
 * that orders them, or whether they are the same. The options are read and checked first, then
 * `initQuiz` draws the numbers, sorts them with the right answer in front and builds the buttons
 * from that order. `onStart` relies on those numbers and buttons, and shows the numbers in their
 * places above the answers.
 */
#include "quiz/types/placevalue/CompareWithChart.h"

#include "engine/Random.h"
#include "quiz/kit/NamedCells.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;
using placevalue::ChartCompare;

namespace placevalue {

// The first ordering is the sorted one, the only true sentence when the numbers differ; the others
// are wrong answers. Any size but two is read as three numbers.
std::vector<kit::Numbers> orderingsFor(const kit::Numbers& sorted) {
    if (sorted.size() == 2) return {sorted, {sorted[1], sorted[0]}};
    const int a = sorted[0], b = sorted[1], c = sorted[2];
    std::vector<kit::Numbers> orders{{a, b, c}, {a, c, b}, {b, a, c}};
    // Three numbers of three digits and more in a row take the room of four buttons.
    if (a <= 99) orders.push_back({c, b, a});
    return orders;
}

}  // namespace placevalue

namespace {

/// Read once, with its defaults, and checked.
struct CompareOptions {
    placevalue::ChartCompare compare;
    bool choosingNumbers;
    /// The numbers to compare are drawn as these, times the multiple.
    kit::Range multiples;
    int multiple;
    int count;

    static CompareOptions read(const Json& options) {
        using placevalue::ChartCompare;
        const Json math = options["math"];
        // Any other comparison looks for the greatest, and any other style chooses a sentence.
        const ChartCompare compare = kit::readModeOr(
            math, ChartCompare::greatest, "compare_type",
            {{"big", ChartCompare::greatest}, {"small", ChartCompare::smallest}, {"same", ChartCompare::same}},
            ChartCompare::greatest);
        // Read in every comparison, so that a misspelt style is named where "same" gives it no part.
        const bool choosesAnswer = kit::readModeOr(options, true, {"game", "game_style"},
                                                   {{"choose_answer", true}, {"choose_sentence", false}}, false);
        // `initQuiz` tests this flag before it tests for "same", so "same" must clear it or its
        // yes and no would never be built.
        const bool choosingNumbers = compare != ChartCompare::same && choosesAnswer;
        const kit::Range range = kit::readRange(math, {0, 99}, "number", {0, 99999});
        const int multiple = kit::readInt(math, 1, {"number", "multiple_of"}, {1, 99999});
        const int count = kit::readInt(math, 2, "compare", {2, 3});
        // The minimum is rounded up and the maximum down, so that no product leaves the range: 5
        // to 32 by tens gives 1 to 3, hence 10, 20 and 30. That is just enough for a count of
        // three.
        const kit::Range multiples{(range.minimum + multiple - 1) / multiple, range.maximum / multiple};
        math::requireSetup(multiples.maximum - multiples.minimum + 1 >= count,
                           "its range has too few numbers to compare");
        return {.compare = compare,
                .choosingNumbers = choosingNumbers,
                .multiples = multiples,
                .multiple = multiple,
                .count = count};
    }
};

}  // namespace

void CompareWithChart::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const CompareOptions options = CompareOptions::read(readOptions());
    // Bound by position: the names must follow the order of the fields in `CompareOptions`.
    const auto& [compare, choosingNumbers, multiples, multiple, count] = options;
    for (const int drawn : drawNumbers(multiples, count)) _numbers.push_back(drawn * multiple);
    // The right answer goes to the front: 20, 50, 30 becomes 50, 30, 20 for the greatest and 20,
    // 30, 50 for the smallest.
    compare == ChartCompare::smallest ? std::ranges::sort(_numbers) : std::ranges::sort(_numbers, std::greater{});

    const kit::AnswerStyle plates{.type = AnswerType::text, .size = {200, 100}, .animal = {}};
    if (choosingNumbers) {
        _row.build(kit::numberItems(_numbers), plates);
    } else if (compare == ChartCompare::same) {
        const bool same = randomBool();
        if (same) _numbers.assign(count, _numbers.front());
        const Images words{getTextByTextGroup("yes"), getTextByTextGroup("no")};
        _row.build(words, plates, same ? 0 : 1);
    } else {
        Images sentences;
        const std::string sign = compare == ChartCompare::smallest ? "<" : ">";
        for (const kit::Numbers& order : placevalue::orderingsFor(_numbers)) {
            kit::Sentence sentence;
            // The sign goes before each number but the first: 50, 30, 20 gives "50 > 30 > 20", and
            // the wrong order 50, 20, 30 gives "50 > 20 > 30".
            for (const int number : order) (sentence.words().empty() ? sentence : sentence.sign(sign)).number(number);
            sentences.push_back(sentence.item());
        }
        _row.build(sentences, plates);
    }
    // Counted once the row is built. Four times 0.225 and three times 0.3 both come to 0.9 of the
    // width.
    if (_row.buttons().size() == 4) fixAnswerSize(0.225f * getWidth(), 0.2f * getWidth());
    if (_row.buttons().size() == 3) fixAnswerSize(0.3f * getWidth(), 0.3f * getWidth());
    askAbout();
}

void CompareWithChart::onStart() {
    quizBegan();
    // The rows do not give the order away.
    kit::Numbers rows = _numbers;
    // Only the copy is shuffled; `_numbers` keeps its sorted order.
    shuffleList(rows);
    kit::showInPlaces(*this, rows, getContentSize().at(0.5f, 0.575f));
    _row.showInBar(0.2f);
    _row.exit.gap = kit::stagger;
}
