#include "quiz/types/sentences/CompleteSentenceWithBlockQuiz.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/SentenceDraws.h"

using namespace engine;

namespace block_sentence {

std::vector<std::pair<int, int>> sentencePairs(int first, int second, bool addition, int count) {
    std::vector<std::pair<int, int>> wrong;
    for (const auto& [a, b] : {std::pair{1, 0},
                               {10, 0},
                               {100, 0},
                               {0, 1},
                               {0, 10},
                               {0, 100},
                               {1, 1},
                               {10, 10},
                               {100, 100},
                               {10, 1},
                               {100, 10},
                               {1, 100}}) {
        const std::pair pair{first + a, second + b};
        // A subtraction that would go below 0 is no sentence for a child.
        if (!addition && pair.first < pair.second) continue;
        if (pair.first <= kit::anyNumber.maximum && pair.second <= kit::anyNumber.maximum) wrong.push_back(pair);
    }
    shuffleList(wrong);
    wrong.resize(std::min<std::size_t>(wrong.size(), std::max(count - 1, 0)));
    wrong.insert(wrong.begin(), {first, second});
    return wrong;
}

std::vector<int> digitCards(int result, int count) {
    std::vector<int> digits;
    for (const int digit : {result / 100 % 10, result / 10 % 10, result % 10}) {
        if (std::ranges::count(digits, digit) == 0) digits.push_back(digit);
    }
    return kit::withWrongAnswers(digits, kit::numbersIn({1, 9}), count);
}

}  // namespace block_sentence

namespace {

constexpr float unit = 30;
constexpr float hundredSide = 150;
constexpr Size blockSentenceCardSize{120, 120};
constexpr Size slotSize{100, 100};

/// The pictures of a one, a ten and a hundred: the activity's items of the roles 1, 10 and 100, or else the theme's
/// blocks.
math::Images blockPictures(const math::Images& items) {
    math::Images pictures;
    for (const int role : {1, 10, 100}) {
        const auto found = std::ranges::find_if(
            items, [role](const math::ImageRef& item) { return item->getComparisonValue("role") == role; });
        if (found == items.end()) break;
        pictures.push_back(*found);
    }
    if (pictures.size() == 3) return pictures;
    return {Math_Quiz::themeImage("common/block/1.png"), Math_Quiz::themeImage("common/block/10.png"),
            Math_Quiz::themeImage("common/block/100.png")};
}

}  // namespace

namespace {

enum class Play { drag, chooseSentence, numbers };

/// Read once, with its defaults, and checked.
struct BlockSentenceOptions {
    /// Of which one is drawn: a table, or blocks; and how the child answers.
    std::vector<bool> tables;
    std::vector<Play> plays;
    bool addition;
    kit::SentenceRules rules;
    /// Digit cards are as many as the digits allow, three at least; buttons as many as a row can take, six at most.
    int count;

    static BlockSentenceOptions read(const Json& data) {
        // Any style but "table" shows blocks; any play but "drag" answers with numbers; anything but "+" subtracts.
        return {.tables = kit::readModesOr(data, {"game", "game_style"}, {{"table", true}, {"blocks", false}}, false,
                                           kit::mayBeEmpty),
                .plays = kit::readModesOr(data, {"game", "play_mode"},
                                          {{"drag", Play::drag}, {"choose_sentence", Play::chooseSentence}},
                                          Play::numbers, kit::mayBeEmpty),
                .addition = kit::readModeOr(data, true, {"math", "math_type"}, {{"+", true}, {"-", false}}, false),
                .rules = kit::readSentenceRules(data["math"], 8),
                // Buttons and cards stand in one row: twelve still carry a number of three digits on a window of 4:3.
                .count = kit::readInt(data, 4, {"game", "number_answer"}, {2, 12})};
    }
};

}  // namespace

void CompleteSentenceWithBlockQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const BlockSentenceOptions options = BlockSentenceOptions::read(readOptions());
    const bool addition = options.addition;
    _inTable = kit::pickMode(options.tables, false);
    const Play play = kit::pickMode(options.plays, Play::numbers);
    _dragging = _inTable && play == Play::drag;
    const kit::Numbers drawn = kit::drawSentenceNumbers(options.rules);
    math::requireSetup(drawn.size() == 3 && drawn[2] <= 999, "it shows two numbers of 999 at most");
    const int first = addition ? drawn[0] : drawn[2];
    const int second = drawn[1];
    const int result = addition ? drawn[2] : drawn[0];
    const int count = options.count;
    math::requireSetup(play != Play::chooseSentence || count <= 6, "six sentences at most fit a row of buttons");

    if (_inTable) {
        _table.build(first, second);
        // Where the child picks the sentence, writing it beside the blocks would give it away.
        if (play != Play::chooseSentence) _table.showSentence(addition ? "+" : "-");
        _table.setShowSlots(_dragging);
    } else {
        const Images pictures = blockPictures(getImageList());
        createBlocks(first, 125, pictures);
        createBlocks(second, -125, pictures);
        Math_Object* sign = kit::createText(*this, kit::Sentence().sign(addition ? "+" : "-").item(), {100, 100});
        sign->setValueTextSize(90);
        _objects.push_back(sign);
        _places.push_back({0, 0});
    }

    if (_dragging) {
        // A digit that is dragged stays in the row too, so that one card fills every place that has its digit.
        _cards.rules.endless = true;
        _cards.rules.takesSlotSize = true;
        _cards.rules.solveDelay = 1;
        _cards.rules.slotsLeave = kit::Motion{.type = kit::ObjectShowType::fade};
        _cards.addNumberCards(block_sentence::digitCards(result, count), blockSentenceCardSize);
        for (const int digit : {result / 100 % 10, result / 10 % 10, result % 10})
            _cards.addNumberSlot(slotSize, digit);
    } else if (play == Play::chooseSentence) {
        Images sentences;
        for (const auto& [a, b] : block_sentence::sentencePairs(first, second, addition, count))
            sentences.push_back(kit::Sentence().number(a).sign(addition ? "+" : "-").number(b).item());
        _row.build(sentences, {.size = {260, 100}, .animal = math::common::AnswerGAF::medium});
    } else {
        _row.buildNumbers(kit::withWrongAnswers({result}, kit::nearNumbers({result}, {-3, -2, -1, 1, 2, 3}), count));
    }
    askAbout(kit::numberItems({first, second, result}));
    _question->setOptionalTexts("number", kit::textsOf(kit::numberItems({first, second, result}), "name_1"));
    // A question may word both operations: [+|-].
    _question->setKeywordValue(kit::keywordOf(addition, {true, false}));  // "[+|-]"
    requireOneQuestion();
}

void CompleteSentenceWithBlockQuiz::createBlocks(int number, float y, const Images& pictures) {
    const int hundreds = number / 100;
    const int tens = number / 10 % 10;
    const int ones = number % 10;
    const int columns = (ones + 3) / 4;
    const float width = hundredSide * static_cast<float>(hundreds) + unit * static_cast<float>(tens + columns) + 30;
    float x = -width / 2;
    const auto add = [&](const ImageRef& picture, Size size, Vec2 place) {
        _objects.push_back(createObject(0, TouchPermission::none, picture, nullptr, size));
        _places.push_back(place);
    };
    for (int i = 0; i < hundreds; ++i, x += hundredSide)
        add(pictures[2], {hundredSide, hundredSide}, {x + hundredSide / 2, y});
    if (hundreds > 0) x += 15;
    for (int i = 0; i < tens; ++i, x += unit) add(pictures[1], {unit, hundredSide}, {x + unit / 2, y});
    if (tens > 0) x += 15;
    // The ones in a block of up to four columns, filled from the bottom.
    for (int i = 0; i < ones; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        add(pictures[0], {unit, unit},
            {x + unit * (static_cast<float>(column) + 0.5f),
             y - hundredSide / 2 + unit * (static_cast<float>(row) + 0.5f)});
    }
}

void CompleteSentenceWithBlockQuiz::onStart() {
    quizBegan();
    if (_dragging) {
        _cards.showInBar(0.25f);
    } else {
        _row.show(kit::band(0, 0.3f, 20));
    }
    // Between the answers and the question, which is told before it leaves.
    const Rect area = kit::belowQuestion(_dragging ? 0.28f : 0.3f, 10);
    if (_inTable) return showTable(area);
    // All the blocks shrink alike when the widest row is wider than the screen.
    float widest = 0;
    for (const Vec2& place : _places) widest = std::max(widest, std::abs(place.x) * 2 + hundredSide);
    const float scale = std::min({1.0f, area.size.width * 0.9f / widest, area.size.height / 420});
    const Vec2 middle = area.center();
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        _objects[i]->setScale(scale);
        _objects[i]->setPosition(middle + _places[i] * scale);
    }
    _blocks.showWhereTheyAre({.delay = 0.3f}, 1);
}

void CompleteSentenceWithBlockQuiz::showTable(Rect area) {
    Node* table = _table.node();
    const Rect extent = _table.extent();
    const float scale =
        std::min({1.0f, area.size.width * 0.95f / extent.size.width, area.size.height / extent.size.height});
    // The table's anchor is its middle; the sentence beside it is centred with it. The two are centred together in
    // the room left, rather than the table's middle standing at a fixed point of the screen and moved right by a
    // little where the sentence is written at its left: a fixed point would let a table of several rows of hundreds
    // run under the question or the answers, and only roughly make up for the sentence. So no option moves it.
    const Vec2 middle = table->getContentSize().center();
    const Vec2 position = area.center() - (extent.center() - middle) * scale;
    table->setScale(scale);
    table->setPosition(position);
    addChildNode(table, 1);
    const std::vector<Vec2> places = _table.slotPlaces();
    for (std::size_t i = 0; i < _cards.slots().size(); ++i) {
        Math_Slot* slot = _cards.slots()[i];
        slot->setSlotSize(slotSize * scale);
        slot->setPosition(position + (places[i] - middle) * scale);
        addChildNode(slot, 5);
        slot->onShow(0.5f, ShowType::fade);
    }
    _table.show(0);
}
