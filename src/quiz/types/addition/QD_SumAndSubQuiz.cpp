#include "quiz/types/addition/QD_SumAndSubQuiz.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

constexpr Size signSize{140, 140};
/// The count written under each group of the answer mode: at 65, its middle 55 below the group.
constexpr Size countLabelSize{110, 110};
constexpr float countLabelFont = 65;
constexpr float countLabelDrop = 55;
/// The number to fill to, as large as a sign, its middle 80 below its group; and the room that it takes there.
constexpr float fillLabelDrop = 80;
constexpr float fillLabelRoom = fillLabelDrop + 0.5f * signSize.height;
constexpr float sumButtonsShare = 0.3f;
constexpr float sumBarRatio = 0.25f;
constexpr int sumChoices = 4;
/// Round a group's cells: enough for its plate's edge, so that the pictures take the room.
constexpr float sumGridMargin = 15;

}  // namespace

/// Read once, with its defaults, and checked.
struct QD_SumAndSubQuiz::Options {
    Mode mode;
    bool addition;
    bool resultLast;
    kit::Range range;
    kit::GroupLook look;
    Size objectSize;

    static Options read(const Json& options) {
        using GroupType = kit::GroupLook::GroupType;
        const Json game = options["game"];
        const Json group = options["group"];
        // Any other mode fills the groups, any other operator takes away, and any other look is a free group.
        return {
            .mode = kit::readModeOr(
                game, Mode::answer, "game_mode",
                {{"answer", Mode::answer}, {"drag_drop", Mode::dragDrop}, {"merge", Mode::merge}, {"fill", Mode::fill}},
                Mode::fill),
            .addition = kit::readModeOr(game, true, "operator", {{"addition", true}, {"subtraction", false}}, false),
            .resultLast = kit::readFlag(game, true, "result_back"),
            .range = kit::readRange(game, {2, 2}, "range", {2, kit::anyCount.maximum}),
            .look = {.type = kit::readModeOr(
                         group, GroupType::queue, "type",
                         {{"queue", GroupType::queue}, {"frame", GroupType::frame}, {"custom", GroupType::custom}},
                         GroupType::custom),
                     .columns = kit::readInt(group, 5, "column", kit::oneOrMore),
                     .rows = kit::readInt(group, 2, "row", kit::oneOrMore),
                     .size = kit::readSize(group, "size", {400, 300})},
            .objectSize = kit::readSize(group, "object_size", {70, 70})};
    }
};

void QD_SumAndSubQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _mode = options.mode;
    const bool addition = options.addition;
    _resultLast = options.resultLast;
    const kit::Range range = options.range;
    _look = options.look;
    _capacity = _look.capacity(range.maximum);
    _objectSize = options.objectSize;
    // The largest number that a group shows: an addend is at most one less than the sum.
    const bool showsWhole = _mode == Mode::dragDrop || !addition;
    math::requireSetup((showsWhole ? range.maximum : range.maximum - 1) <= _capacity,
                       "its groups are too small for its numbers");

    const Addition split = genAdditionNumber(drawNumber(range), true);
    _fact = kit::Fact::of(split.first, split.second, addition);
    _picture = _data->getImage();
    const kit::Numbers numbers = _fact.reading();
    const int result = numbers[2];

    _signs.push_back(createSign(addition ? "+" : "-"));
    if (_mode == Mode::dragDrop) {
        // The signs stand between the groups in the order of the sentence.
        _signs.insert(_resultLast ? _signs.end() : _signs.begin(), createSign("="));
        for (const int number : written()) {
            Math_Group* each = createGroup(static_cast<int>(_filled.size()), number);
            _filled.push_back(each);
            _cards.addNumberSlot(signSize, number);
        }
        _cards.addNumberCards(kit::withEnoughWrongAnswers(written(), kit::numbersIn(range), sumChoices), signSize);
        _cards.rules.slotsLeave = kit::Motion{};
    } else if (_mode == Mode::answer) {
        for (const int number : {numbers[0], numbers[1]}) {
            Math_Group* each = createGroup(static_cast<int>(_filled.size()), number);
            Math_Object* label = createNumberLabel(number, countLabelSize);
            label->setValueTextSize(countLabelFont);
            label->setPosition({0.5f * each->getWidth(), -countLabelDrop});
            each->addChild(label, 1);
            _labels.push_back(label);
            _filled.push_back(each);
        }
    } else {
        _filler.rules = {.endless = true, .byDoneButton = true, .fullIsWrong = true, .hintsInOrder = true};
        _filler.addSupply(_picture, {130, 130});
        for (const int number : {numbers[0], numbers[1]}) {
            _filler.addGroup(createGroup(static_cast<int>(_labels.size()), 0), number);
            _labels.push_back(createNumberLabel(number, signSize));
        }
    }
    if (_mode != Mode::dragDrop)
        _row.buildNumbers(kit::withEnoughWrongAnswers({result}, kit::numbersIn(range), sumChoices));
    // A right answer leads straight on, to the merge's sentence or to the end.
    flow.movesOnQuietly = [](int) { return true; };
    askAbout(Images{_picture});
    if (_mode == Mode::merge) {
        math::requireSetup(_question->getNumberQuestions() == 2, "it needs a question to fill and one to add");
    } else {
        requireOneQuestion();
    }
}

kit::Numbers QD_SumAndSubQuiz::written() const {
    const kit::Numbers numbers = _fact.reading();
    return _resultLast ? numbers : kit::Numbers{numbers[2], numbers[0], numbers[1]};
}

Math_Group* QD_SumAndSubQuiz::createGroup(int id, int count) {
    return _look.create(id, createPictures(count, _picture, _objectSize), _objectSize, _capacity);
}

Math_Object* QD_SumAndSubQuiz::createSign(std::string_view sign) const {
    return kit::createText(*this, kit::Sentence().sign(sign).item(), signSize);
}

void QD_SumAndSubQuiz::onStart() {
    quizBegan();
    if (_mode == Mode::answer) {
        _row.show(kit::band(0, sumButtonsShare, 20));
        showGroups(kit::belowQuestion(sumButtonsShare + 0.05f, 20));
    } else if (_mode == Mode::dragDrop) {
        _cards.showInBar(sumBarRatio);
        const Rect area = kit::belowQuestion(sumBarRatio + 0.03f, 20);
        // The groups take the whole height over the row of slots.
        showGroups({area.origin + Vec2{0, signSize.height}, area.size - Size{0, signSize.height}}, true);
        for (std::size_t i = 0; i < _filled.size(); ++i) {
            const Rect box = _filled[i]->getBoundingBox();
            _cards.slots()[i]->setPosition({box.center().x, area.minY() + 0.5f * signSize.height});
        }
        addAll(_cards.slots(), 1);
        kit::showInTurn(_cards.slots());
    } else {
        const Rect area = _filler.show();
        showGroups({area.origin + Vec2{0, fillLabelRoom}, area.size - Size{0, fillLabelRoom}});
    }
}

void QD_SumAndSubQuiz::showGroups(Rect area, bool reachEdges) {
    std::vector<Math_Group*> groups = _filled.empty() ? _filler.groups() : _filled;
    // In one row, so that the signs stand between them. A shape is chosen as if the gaps were as wide as a sign, so
    // that a wide shape does not leave the signs squeezed between the groups.
    const auto roomWith = [&](float gap) {
        return (area.size.width - gap * static_cast<float>(groups.size() + 1)) / static_cast<float>(groups.size());
    };
    // A gap holds the sign that stands in it, with a little room on either side, so that the sign never lies on the
    // edges of groups that grow to their room. Groups that reach the edges of the screen leave their gaps as they are.
    float gap = 30;
    if (!reachEdges) {
        for (const Math_Object* sign : _signs) gap = std::max(gap, sign->getLabelValue()->getWidth() + 30);
    }
    const float room = roomWith(gap);
    const float roomForShape = roomWith(std::max(gap, 45.f));
    // Groups that are filled already may change their shape, all alike, to the places that the fullest needs, in
    // one row where the screen is wide enough; those that the child fills keep the places asked.
    int places = 0;
    for (const Math_Group* group : _filled) places = std::max(places, group->getNumberObjects());
    for (Math_Group* group : groups) {
        group->setGridMargin(sumGridMargin);
        if (places > 0 && _look.type == kit::GroupLook::GroupType::queue) {
            kit::reshapeToRoom(group, places, std::max(places, _look.columns), {roomForShape, area.size.height},
                               sumGridMargin);
        }
        kit::fitInto(group, {room, area.size.height});
    }
    kit::layOut(groups, reachEdges ? kit::reachingEdges(area) : area);
    addAll(groups, 1);
    kit::showInTurn(groups, 0, ShowType::scale, 0);
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) placeBetween(_signs[i], groups[i], groups[i + 1]);
    _shownSigns.showWhereTheyAre({.delay = 0.25f}, 1);
    if (!_filled.empty()) return;
    // The numbers to fill to hang under their groups, and go where they go.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        _labels[i]->setPosition({0.5f * groups[i]->getWidth(), -fillLabelDrop});
        groups[i]->addChild(_labels[i], 1);
        _labels[i]->onShow(0.6f);
    }
}

void QD_SumAndSubQuiz::placeBetween(Math_Object* sign, const Math_Group* left, const Math_Group* right) const {
    sign->setPosition((left->getBoundingBox().center() + right->getBoundingBox().center()) * 0.5f);
}

void QD_SumAndSubQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    if (_mode == Mode::merge && questionIndex() == 1) mergeGroups();
}

void QD_SumAndSubQuiz::mergeGroups() {
    _filler.keepGroupsOnly();
    randomHide(_labels);
    const std::vector<Math_Group*> groups = _filler.groups();
    const float middle = 0.5f * getWidth();
    const Rect first = groups[0]->getBoundingBox();
    const Rect second = groups[1]->getBoundingBox();
    // They meet in the middle, where their margins overlap.
    constexpr float overlap = 12.5f;
    kit::shift({groups[0]}, {middle - first.maxX() + overlap, 0});
    kit::shift({groups[1]}, {middle - second.minX() - overlap, 0});
    // Into one box, cut where they meet.
    groups[0]->clippedBackgroundEdge(math::group::Edge::right, overlap);
    groups[1]->clippedBackgroundEdge(math::group::Edge::left, overlap);
    kit::Sentence sentence;
    sentence.number(_fact.reading()[0]).sign(_fact.addition ? "+" : "-").number(_fact.reading()[1]);
    const auto written = [&](const kit::Sentence& result) {
        return (_resultLast ? kit::Sentence(sentence).sign("=").then(result)
                            : kit::Sentence(result).sign("=").then(sentence))
            .item();
    };
    Math_Object* question = kit::createText(*this, written(kit::Sentence().sign("?")), signSize);
    // The sentence is shown whole before the quiz moves on: the result takes the place of the "?".
    _row.onRight = kit::completes(question, written(kit::Sentence().number(_fact.reading()[2])));
    question->setPosition({middle, first.minY() - fillLabelDrop});
    _signs.front()->setDisable();
    _signs = {question};
    addChildNode(question, 1);
    question->onShow(0.5f);
    _row.show(kit::band(0, sumButtonsShare, 20), 0.5f);
}
