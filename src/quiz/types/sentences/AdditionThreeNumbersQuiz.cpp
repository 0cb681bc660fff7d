#include "quiz/types/sentences/AdditionThreeNumbersQuiz.h"

#include <numeric>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockText.h"

using kit::AddendKind;
using kit::Numbers;

namespace threeNumbers {

Numbers sumChoices(int sum, AddendKind kind, kit::Range range) {
    // Never fewer than three, so that the sum is never the only choice.
    return kit::withEnoughWrongAnswers({sum}, kit::sumsLike(kind, range), 3);
}

bool Written::isTrue() const {
    return std::reduce(addends.begin(), addends.end()) == sum;
}

kit::Sentence Written::sentence() const {
    return kit::Sentence::sumOf(addends).sign("=").number(sum);
}

std::vector<Written> sentenceChoices(const Numbers& addends, AddendKind kind) {
    const int sum = std::reduce(addends.begin(), addends.end());
    const auto raised = [&](std::size_t index) {
        Numbers other = addends;
        ++other.at(index);
        return Written{other, sum + 1};
    };
    std::vector<Written> wrong{raised(0), raised(1), {addends, sum + 1}};
    if (sum >= 1) wrong.push_back({addends, sum - 1});
    if (kind == AddendKind::makeTens && addends.size() == 3) {
        wrong.push_back(raised(2));
    } else {
        Numbers both = addends;
        ++both[0];
        ++both[1];
        wrong.push_back({both, sum});
    }
    engine::shuffleList(wrong);
    return {{addends, sum}, wrong[0], wrong[1]};
}

Game Game::named(const Json& game) {
    constexpr Game result{Answer::number, AddendKind::any, true};
    // Any other answer is a number button whose sum's place stays empty, as that of a sentence to choose does; only
    // the doubles' words draw their wrong sums of a parity.
    return kit::readModeOr(game, result, "game_option",
                           {{"answer_result", result},
                            {"drag_result", {Answer::card, AddendKind::any, false}},
                            {"answer_sentence", {Answer::sentence, AddendKind::any, false}},
                            {"double", {Answer::number, AddendKind::doubleZero, true}},
                            {"double_facts", {Answer::number, AddendKind::doublePlusOne, true}},
                            {"double_facts_random_3", {Answer::number, AddendKind::doublePlusOne, true}}},
                           {Answer::number, AddendKind::any, false});
}

bool keepsAddendsWhole(const kit::Numbers& addends, int columns) {
    int start = 0;
    for (const int addend : addends) {
        if (addend > 0 && start / columns != (start + addend - 1) / columns) return false;
        start += addend;
    }
    return true;
}

}  // namespace threeNumbers

namespace {

constexpr engine::Size lineTermSize{140, 140};
constexpr engine::Size counterSize{75, 75};
constexpr float threeNumbersBarRatio = 0.275f;
/// Points between the counters and the edge of their plate.
constexpr float counterMargin = 15;

}  // namespace

AdditionThreeNumbersQuiz::Options AdditionThreeNumbersQuiz::Options::read(const Json& game) {
    // Any other kind is three addends of any size.
    return {.game = threeNumbers::Game::named(game),
            .kind = kit::readModeOr(game, AddendKind::makeTens, "data_option",
                                    {{"make_tens", AddendKind::makeTens},
                                     {"tens_ones", AddendKind::tensOnes},
                                     {"double_zero", AddendKind::doubleZero},
                                     {"double_facts", AddendKind::doublePlusOne},
                                     {"double_facts_random_3", AddendKind::doublePlusSmall},
                                     {"any", AddendKind::any}},
                                    AddendKind::any),
            .range = kit::readRange(game, {1, 10}, "range", {0, 999}),
            .carry = kit::readFlag(game, true, "carry"),
            .column = kit::readModeOr(game, false, "sentence_type", {{"vertical", true}, {"horizontal", false}}, false),
            .questionStays = kit::readFlag(game, false, "wp"),
            .counters = kit::readFlag(game, false, "show_icon"),
            .sentenceUnderCounters = kit::readFlag(game, true, "show_sentence"),
            .oneThing = kit::readFlag(game, false, "one_thing")};
}

void AdditionThreeNumbersQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions()["game"]);
    const Numbers draws = kit::drawsFor(_options.kind, _options.range, _options.carry);
    const int drawn = draws.at(drawNumber({0, static_cast<int>(draws.size()) - 1}));
    // With counters, the two that make ten come first and fill the first frame.
    _addends = kit::addendsOf(_options.kind, drawn, _options.carry, _options.counters);
    const int sum = std::reduce(_addends.begin(), _addends.end());

    using threeNumbers::Answer;
    const kit::Sentence sentence = kit::Sentence::sumOf(_addends).sign("=").number(sum);
    if (_options.counters) {
        _options.column = false;
        buildCounters();
    }
    const engine::Size termSize = _options.counters ? engine::Size{100, 100} : lineTermSize;
    if (_options.column) {
        for (const int addend : _addends) _column.push_back(createNumberLabel(addend, termSize));
        _column.push_back(createNumberLabel(sum, termSize));
    } else {
        _line.build(sentence, termSize);
        _line.setEdgeToEdge(true);
    }
    const int last = static_cast<int>(sentence.words().size()) - 1;
    // Where the sum is asked, its place shows "?"; where a sentence is chosen, it stays empty.
    const std::string mark = _options.game.marked ? "?" : "";
    switch (_options.game.answer) {
        case Answer::number:
            _options.column ? _column.back()->setValueText(mark) : _line.conceal(last, mark);
            _row.buildNumbers(threeNumbers::sumChoices(sum, _options.game.wrongSums, _options.range));
            break;
        case Answer::card:
            if (_options.column) {
                _column.back()->setValueText("");
                _cards.addNumberSlot(termSize, sum);
            } else {
                _cards.adoptSlot(_line.makeBlank(last));
            }
            _cards.addNumberCards(threeNumbers::sumChoices(sum, _options.game.wrongSums, _options.range), lineTermSize);
            _cards.rules.takesSlotSize = true;
            // Beside a column sum, the cards that are left go to the right.
            if (_options.column) _cards.rules.cardsLeave.type = kit::ObjectShowType::right;
            break;
        case Answer::sentence: {
            // An empty sum takes no room in the line, which stands in the middle without it.
            if (_options.column) {
                _column.back()->setValueText(mark);
            } else {
                mark.empty() ? _line.leaveOut(last) : _line.conceal(last, mark);
            }
            math::Images items;
            for (const threeNumbers::Written& each : threeNumbers::sentenceChoices(_addends, _options.kind))
                items.push_back(each.sentence().item());
            _row.build(items, {.type = math::common::AnswerType::text, .size = {300, 100}, .animal = std::nullopt});
            break;
        }
    }
    // At the end the buttons go down in turn; the plate and the line of a column sum fade half a second later.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
    if (_options.column) flow.sceneryFade = {.delay = 0.5f};
    // A right answer is shown in the sentence before the quiz moves on.
    Math_Object* const sumInColumn = _options.column ? _column.back() : nullptr;
    _row.onRight = [this, last, sumInColumn](Math_Answer*) {
        if (sumInColumn) return sumInColumn->setValueTextByKey("name_1");
        _line.reveal(last);
    };
    askAbout(kit::numberItems([&] {
        Numbers all = _addends;
        all.push_back(sum);
        return all;
    }()));
    requireOneQuestion();
}

void AdditionThreeNumbersQuiz::buildCounters() {
    const int sum = std::reduce(_addends.begin(), _addends.end());
    const Images pictures = _options.oneThing ? _data->getImages(1) : _data->getImages(3, "kind");
    Objects counters;
    for (std::size_t i = 0; i < _addends.size(); ++i) {
        const Objects some = createPictures(_addends[i], pictures[std::min(i, pictures.size() - 1)], counterSize);
        counters.insert(counters.end(), some.begin(), some.end());
    }
    if (_options.kind == AddendKind::makeTens) {
        _counters = {createTenFrames(0, counters, sum, counterSize)};
    } else {
        const int columns = _options.kind == AddendKind::doublePlusSmall ? (sum - 1) / 3 + 1 : std::max(sum / 2, 1);
        _counters = {kit::GroupLook{.columns = columns, .rows = 3}.create(0, counters, counterSize, sum)};
    }
    // The counters shrink with their group to the screen; below a third of their size they cannot be told apart.
    // The narrowest window, of 4:3, must show them, so that no window refuses what another plays.
    const float height = engine::visibleSize().height;
    const engine::Size group = _counters[0]->getContentSize();
    math::requireSetup(group.width <= 3 * (engine::narrowestStage.width - 40) && group.height <= 1.5f * height,
                       "its counters would be too small to count on the screen");
}

void AdditionThreeNumbersQuiz::showColumn() {
    const engine::Size termSize = lineTermSize;
    // The addends one under another, ones under ones, with "+" before the last and a line above the sum.
    const engine::Size screen = engine::visibleSize();
    const float right = _cards.slots().empty() ? 0.5f : (1 - kit::CardsAndSlots::rightBarRatio()) / 2;
    const float x = screen.width * right + termSize.width / 2;
    const float top = kit::questionFoot() - termSize.height / 2;
    const float pitch = std::min(termSize.height, (top - 0.12f * screen.height) / _column.size());
    for (std::size_t i = 0; i < _column.size(); ++i) {
        const float y = top - pitch * i - (i + 1 == _column.size() ? 30 : 0);
        const float textWidth = _column[i]->getLabelValue()->getWidth();
        _column[i]->setPosition({x + termSize.width / 2 - 15 - textWidth / 2, y});
    }
    auto* plus = createText(*this, getOperator("+"), termSize);
    plus->setPosition({x - 1.2f * termSize.width, _column[_column.size() - 2]->getY()});
    _column.push_back(plus);
    _shownColumn.showWhereTheyAre({.gap = 0}, 1);
    // The line above the sum, under the third addend, and the plate that the column stands on, three terms wide.
    const float middle = x - termSize.width / 2;
    const float lineY = top - pitch * (_column.size() - 2) + pitch / 2 - 15;
    auto* line = make<DrawNode>();
    const float half = 1.125f * termSize.width;
    line->drawLine({middle - half, lineY}, {middle + half, lineY}, 4, math::text::darkBlue);
    addScenery(line, {}, 2);
    kit::fadeInAfter(line, 0);
    const float ceiling = top + 0.5f * pitch;
    const float floor = _column[_column.size() - 2]->getY() - 0.5f * termSize.height - 10;
    auto* plate = make<ImageView>(getUIPath("common/groupbg.png"));
    plate->setSliced(true);
    plate->setContentSize({3 * termSize.width, ceiling - floor});
    addScenery(plate, {middle, 0.5f * (ceiling + floor)}, 0);
    kit::fadeInAfter(plate, 0);
    if (!_cards.slots().empty()) {
        Math_Slot* slot = _cards.slots().front();
        slot->setPosition({x, _column[_column.size() - 2]->getY()});
        addChildNode(slot, 1);
        slot->onShow(0);
    }
}

void AdditionThreeNumbersQuiz::onStart() {
    quizBegan(0.5f, !_options.questionStays);
    using threeNumbers::Answer;
    if (_options.game.answer == Answer::card) {
        _options.column ? _cards.showInRightBar() : _cards.showInBar(threeNumbersBarRatio);
    } else if (_options.game.answer == Answer::sentence) {
        _row.showInBar(0.25f);
    } else {
        _row.show(kit::band(0, 0.3f, 20));
    }
    if (_options.column) return showColumn();
    const float bottom = _options.game.answer == Answer::number ? 0.3f : threeNumbersBarRatio;
    if (_options.counters) {
        const float top = kit::questionFoot() / engine::visibleSize().height;
        // The sentence takes only the height of its terms, and the counters stand close to their plate's edge, so
        // that they take the rest of the room.
        const float sentence = 0.16f;
        const float split = _options.sentenceUnderCounters ? bottom + sentence : bottom;
        const engine::Rect band = kit::band(split, top - split, 20);
        const engine::Size room = band.size - engine::Size{40, 0};
        // Counters in a row, not in frames, take the columns that let them be largest in the room, of those that
        // keep the counters of each addend in one row.
        if (_options.kind != AddendKind::makeTens) {
            const int sum = std::reduce(_addends.begin(), _addends.end());
            kit::reshapeToRoom(_counters[0], sum, sum, room, counterMargin,
                               [this](int columns) { return threeNumbers::keepsAddendsWhole(_addends, columns); });
        }
        _counters[0]->setGridMargin(counterMargin);
        kit::fitInto(_counters[0], room);
        _shownCounters.show(kit::reachingEdges(band), {.gap = 0}, 1);
        if (_options.sentenceUnderCounters) _line.show(kit::band(bottom, sentence, 20));
        return;
    }
    _line.show(kit::belowQuestion(bottom, 20));
}
