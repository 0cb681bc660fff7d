#include "quiz/types/counting/CountAndDragQuiz.h"

using namespace engine;

namespace {

/// How far the counted pictures rise to make room for the line, as a share of the height.
constexpr float lineRiseShare = 0.3f;
/// Where the pictures stand from once the line is shown, as a share of the height.
constexpr float linePicturesBottom = 0.6f;

/// Read once, with its defaults, and checked.
struct CountAndDragOptions {
    kit::TapCounter::Rules counting;
    /// Of the first number.
    kit::Range starts;
    kit::Range counts;
    /// The places of the gaps, when they are fixed; otherwise how many are drawn.
    kit::Numbers fixedGaps;
    int gaps;
    /// In what the pictures differ.
    std::string different;
    Size objectSize;
    Size cardSize;
    /// What the wrong cards are drawn from, and how many cards there are.
    kit::Range others;
    kit::Range cards;

    static CountAndDragOptions read(const Json& options) {
        const Json game = options["game"];
        const Json drager = options["drager"];
        kit::Numbers fixedGaps = game.getInts("fix_missing_indexes");
        return {.counting = kit::TapCounter::readRules(options),
                .starts = kit::readRange(game, {}, "skip_count", kit::anyNumber),
                .counts = kit::readRange(options, {3, 3}, {"object", "number"}, kit::oneOrMore),
                .fixedGaps = fixedGaps,
                .gaps = fixedGaps.empty() ? kit::readInt(game, 3, "slot") : 0,
                .different = kit::readText(options, "none", "icon"),
                .objectSize = kit::readSize(options, {"object", "size"}),
                .cardSize = kit::readSize(drager, "size"),
                .others = kit::readRange(drager, {1, 1}, "value"),
                .cards = kit::readRange(drager, {}, "number", kit::anyCount)};
    }
};

}  // namespace

void CountAndDragQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const CountAndDragOptions options = CountAndDragOptions::read(readOptions());
    const int start = options.starts.draw();
    const int count = drawNumber(options.counts);
    kit::Numbers gaps = options.fixedGaps;
    if (gaps.empty()) gaps = randomArrayIndexes(options.gaps, count);

    _counter.rules = options.counting;
    _counter.rules.first = start;
    const Images pictures = _data->getImages(1, options.different);
    _objects = createPictures(count, pictures.front(), options.objectSize, TouchPermission::tap);
    _counter.addSet(_objects);

    const Size size = options.cardSize;
    const kit::Numerals numerals = _counter.rules.numerals;
    kit::Numbers needed;
    for (int place = 0; place < count; ++place) {
        if (std::ranges::count(gaps, place) > 0) {
            needed.push_back(start + place);
            _line.push_back(_cards.addNumberSlot(size, start + place));
        } else {
            _line.push_back(createNumberCard(start + place, size, numerals, TouchPermission::none));
        }
    }
    math::requireSetup(!needed.empty(), "its line has no gap");

    kit::Range others = options.others;
    others.maximum = std::min(others.maximum, start + count + 1);
    _cards.addNumberCards(kit::withWrongAnswers(needed, kit::numbersIn(others), options.cards.draw()), size, numerals);
    _cards.rules.takesSlotSize = true;
    _cards.rules.cardsLeave = {.type = ShowType::bottom, .delay = 0.5f};
    flow.movesOnQuietly = kit::questionsBefore(_counter.rules.required ? 1 : 0);
    flow.selfPlay = {.first = 2, .between = 1};
    askAbout(start, pictures);
    kit::TapCounter::requireQuestionsFor(_counter.rules, _question->getNumberQuestions());
}

void CountAndDragQuiz::onStart() {
    quizBegan();
    Rect area = kit::belowQuestion(linePicturesBottom);
    if (_counter.rules.required) area.origin.y -= lineRiseShare * getHeight();
    _pictures.show(area);
    if (!_counter.rules.required) showLine(0);
}

void CountAndDragQuiz::showLine(float delay) {
    _lineBlocks.showInLine(kit::band(0.32f, 0.3f), {.delay = delay});
    _cards.showInBar();
}

void CountAndDragQuiz::onStartQuestion() {
    enableControlQuiz();
    if (!_counter.rules.required || questionIndex() != 1) return;
    kit::shift(_objects, {0, lineRiseShare * getHeight()});
    showLine(0.5f);
}
