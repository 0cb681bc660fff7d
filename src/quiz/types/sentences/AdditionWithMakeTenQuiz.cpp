/*
 * Teaches a sum of three addends in two questions: first the child taps the two that make ten,
 * then picks the sum. PairTaps collects the taps and reports each finished pair to onExplanation,
 * where a wrong one is cleared and a right one starts explainBond. That plays a timed scene in
 * which the pair joins into a 10, and the leftover and the "?" drop beside it to form a shorter
 * sum. The answer buttons appear only when the scene ends. The code tells the leftover from the
 * pair by its value, so the draw must keep the two apart.
 */
#include "quiz/types/sentences/AdditionWithMakeTenQuiz.h"

#include <algorithm>
#include <array>
#include <numeric>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/kit/BondLines.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;
using kit::Numbers;

namespace makeTen {

// At least one addend must differ from the leftover, or there is nothing to return. For 5 + 3 + 7
// the leftover is 5 and this gives 3.
int Addition::pairFirst() const {
    return *std::ranges::find_if(addends, [this](int addend) { return addend != leftover(); });
}

Numbers pairFirsts(int sum) {
    Numbers firsts;
    const int leftover = sum - 10;
    for (int first = 1; first <= 9; ++first) {
        // Neither number of the pair may equal the leftover. For 13 the leftover is 3, so 3 and 7
        // are left out: in 3 + 7 + 3 either 3 would make ten with the 7, and the leftover could
        // not be told by its value.
        if (first != leftover && 10 - first != leftover) firsts.push_back(first);
    }
    return firsts;
}

Addition drawAddition(int sum) {
    const Numbers firsts = pairFirsts(sum);
    math::requireSetup(!firsts.empty(), "no pair makes ten apart from the rest of that sum");
    const int first = engine::pickOne(firsts);
    Numbers addends{first, 10 - first, sum - 10};
    engine::shuffleList(addends);
    return {addends, sum};
}

Numbers sumChoices(const Addition& addition, int count) {
    const int first = addition.pairFirst();
    // The first two slips add one of the pair to ten in place of the leftover. For 5 + 3 + 7 they
    // are 13 and 17, and the near misses are 16 and 14.
    Numbers slips{first + 10, 20 - first, addition.sum + 1, addition.sum - 1};
    // Sorted because unique drops only neighbours that are equal. A pair of 5 and 5 gives 15
    // twice, which leaves fewer slips.
    std::ranges::sort(slips);
    slips.erase(std::ranges::unique(slips).begin(), slips.end());
    std::erase(slips, addition.sum);
    // Shuffled before the cut, so that chance decides which slips are kept when fewer are asked
    // for.
    engine::shuffleList(slips);
    Numbers choices{addition.sum};
    for (const int slip : slips) {
        if (static_cast<int>(choices.size()) >= count) break;
        choices.push_back(slip);
    }
    return choices;
}

}  // namespace makeTen

namespace {

constexpr Size makeTenTermSize{140, 140};
constexpr Size signSize{35, 140};
constexpr float buttonsShare = 0.3f;
constexpr float rowGap = 32;
/// The top row's middle, as a share of the screen's height; how far it rises when the bond is explained, and how far
/// below where it stood the second row forms, in rows.
constexpr float topRowLevel = 0.55f;
constexpr float topRowRise = 1.25f;
constexpr float secondRowDrop = 0.75f;

/// The times of the bond's explanation, in seconds from the right pair.
constexpr float rowRises = 0.75f;
// The row starts to rise at 0.75 and takes a quarter of a second, so it stands still before the
// lines grow from it.
constexpr float linesGrow = 1.25f;
constexpr float tenAppears = 1.5f;
constexpr float leftoverDrops = 2.5f;
// The leftover has landed by 3, half a second after it starts. The sum needs as long, and lands at
// 4, when the second question begins.
constexpr float sumDrops = 3.5f;
constexpr float secondQuestion = 4;

}  // namespace

void AdditionWithMakeTenQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    // At most so many: fewer appear when the slips run out, and one leaves the sum alone.
    _answerCount = kit::readInt(readOptions()["game"], 4, "answer", kit::anyCount);
    _addition = makeTen::drawAddition(drawNumber(makeTen::sums));
    // Both plates are loaded before the first card, since createTerm puts the plain one on each.
    _plainPlate = themeImage("gameui/numberbond/object_bg_highlight.png");
    _chosenPlate = themeImage("gameui/numberbond/object_bg.png");

    const char* signs[] = {"+", "+", "="};
    for (std::size_t i = 0; i < _addition.addends.size(); ++i) {
        Math_Object* number = createTerm(_addition.addends[i], TouchPermission::tap);
        _pair.add(number, _addition.addends[i]);
        _top.push_back(number);
        // The row comes out as a + b + c = ?, with the addends at 0, 2 and 4 and the "?" last;
        // explainBond counts on these places.
        _top.push_back(createSign(signs[i]));
    }
    // The sum is tappable like the addends, and never makes ten; only "?" is seen of it.
    Math_Object* unknown = createTerm(_addition.sum, TouchPermission::tap);
    unknown->setImageVisible(false);
    unknown->setValueText("?");
    _pair.add(unknown, _addition.sum);
    _top.push_back(unknown);

    const bool leftoverFirst = _addition.addends.front() == _addition.leftover();
    // The short sum keeps the order of the long one: 5 + 3 + 7 gives 5 + 10 =, and 3 + 5 + 7 gives
    // 10 + 5 =. No card is made for its sum, as the "?" of the top row comes down to it.
    for (const int value : leftoverFirst ? Numbers{_addition.leftover(), 10} : Numbers{10, _addition.leftover()}) {
        _bottom.push_back(createTerm(value, TouchPermission::none));
        // The size is read once the number is in: 1 after the first, 3 after the second. So the
        // signs are at 1 and 3.
        _bottom.push_back(createSign(_bottom.size() == 1 ? "+" : "="));
    }
    _row.buildNumbers(makeTen::sumChoices(_addition, _answerCount));
    // The sentence is shown whole before the quiz moves on: the sum takes the place of the "?".
    _row.onRight = [unknown](Math_Answer*) {
        unknown->setValueTextByKey("name_1");
        unknown->showValueTextWithAnimation();
    };
    flow.movesOnQuietly = kit::questionsBefore(1);
    askAbout();
    math::requireSetup(_question->getNumberQuestions() == 2, "it needs a question for the pair and one for the sum");
}

Math_Object* AdditionWithMakeTenQuiz::createTerm(int number, TouchPermission touch) {
    return createNumberCard(number, makeTenTermSize, kit::Numerals::digits, touch, _plainPlate);
}

Math_Object* AdditionWithMakeTenQuiz::createSign(std::string_view sign) const {
    return kit::createText(*this, kit::Sentence().sign(sign).item(), signSize);
}

void AdditionWithMakeTenQuiz::onStart() {
    quizBegan();
    // The row rises from there to make room for the second row, and it is lowered only as far as keeps it clear of the
    // question bar when it has risen.
    const Rect area = kit::belowQuestion(0, 20);
    const float h = makeTenTermSize.height;
    // A row rises by 1.25 of its height, 175 points, and half a card, 70 more, stands above its
    // middle: 245 points must be free.
    const float middle = kit::belowQuestionAt(topRowLevel * getHeight(), (topRowRise + 0.5f) * h);
    // Counts a gap at both ends as well as between the items; x then starts one gap in, which
    // centres the row.
    float width = rowGap;
    for (const Math_Object* each : _top) width += each->getWidth() + rowGap;
    float x = area.center().x - width / 2 + rowGap;
    for (Math_Object* each : _top) {
        each->setPosition({x + each->getWidth() / 2, middle});
        x += each->getWidth() + rowGap;
    }
    _shownTop.showWhereTheyAre({.gap = kit::stagger}, 1);
}

// A right pair skips the base class's explanation, because explainBond accepts the answer and
// moves on by itself. Everything else goes to the base class.
void AdditionWithMakeTenQuiz::onExplanation(bool correct) {
    if (questionIndex() == 0) {
        if (correct) return explainBond();
        _pair.clear();
    }
    Quiz::onExplanation(correct);
}

void AdditionWithMakeTenQuiz::explainBond() {
    acceptAnswer();
    for (Math_Object* each : _top) each->setLocked(true);
    const float rise = topRowRise * makeTenTermSize.height;
    // Raised only where the answers' band needs it.
    const float secondRow = std::max(_top.front()->getY() - secondRowDrop * makeTenTermSize.height,
                                     buttonsShare * getHeight() + makeTenTermSize.height / 2);
    // Two numbers are chosen by now, because tap adds the second before it reports a right pair.
    const Math_Object* first = _pair.chosen()[0];
    const Math_Object* second = _pair.chosen()[1];
    const bool leftoverFirst = _addition.addends.front() == _addition.leftover();
    Math_Object* ten = _bottom[leftoverFirst ? 2 : 0];
    Math_Object* leftover = _bottom[leftoverFirst ? 0 : 2];
    Math_Object* unknown = _top.back();
    const float x = unknown->getX();

    for (Math_Object* each : _top) each->run(sequence(delayFor(rowRises), moveBy(0.25f, {0, rise})));
    const Vec2 whole{(first->getX() + second->getX()) / 2, secondRow};
    // The row has not moved yet when these positions are read, so the rise is added to them.
    kit::growBondLines(*this, {first->getPosition() + Vec2{0, rise}, second->getPosition() + Vec2{0, rise}}, whole,
                       linesGrow, 0.5f);
    ten->setBackground(_chosenPlate, 0);
    ten->setPosition(whole);
    addChildNode(ten, 1);
    ten->onShow(tenAppears);
    after(tenAppears, [] { playEffect(fmt::format("common/inout_{}.mp3", engine::randomInt(1, 4))); });

    // The leftover drops straight down when it comes first, and otherwise between the 10 and the "?".
    const std::array addends{_top[0], _top[2], _top[4]};
    const Math_Object* from = *std::ranges::find_if(
        addends, [&](Math_Object* each) { return std::ranges::count(_pair.chosen(), each) == 0; });
    // When the leftover is the middle addend, the 10 lands right under it, so it must move aside
    // to the right. With the 10 at 200 and the "?" at 700, it goes to 450.
    const Vec2 leftoverTo{leftoverFirst ? from->getX() : (x + whole.x) / 2, secondRow};
    after(leftoverDrops, [this, leftover, from, leftoverTo] {
        // Read only when the drop begins, after the row has risen, so no rise is added here.
        leftover->setPosition(from->getPosition());
        addChildNode(leftover, 1);
        leftover->onShow(0, kit::ObjectShowType::fade);
        leftover->run(moveTo(0.5f, leftoverTo));
        playEffect(fmt::format("common/inout_{}.mp3", engine::randomInt(3, 4)));
    });
    after(sumDrops, [this, unknown, x, secondRow] {
        playEffect(fmt::format("common/inout_{}.mp3", engine::randomInt(3, 4)));
        // The signs wait until the sum has landed. Each is set midway between its neighbours, and
        // the leftover, one of these, is in its place by then.
        unknown->run(sequence(moveTo(0.5f, {x, secondRow}), call([this, x, secondRow] {
                                  Math_Object* plus = _bottom[1];
                                  Math_Object* equals = _bottom[3];
                                  plus->setPosition({(_bottom[0]->getX() + _bottom[2]->getX()) / 2, secondRow});
                                  equals->setPosition({(_bottom[2]->getX() + x) / 2, secondRow});
                                  for (Math_Object* sign : {plus, equals}) {
                                      addChildNode(sign, 1);
                                      sign->onShow(0);
                                  }
                              })));
    });
    after(secondQuestion, [this] {
        nextQuestion();
        _row.show(kit::band(0, buttonsShare, 20), 0.5f);
    });
}

void AdditionWithMakeTenQuiz::PairTaps::add(Math_Object* number, int value) {
    number->setTouchCallback([this](Math_Object* tapped) { tap(tapped); });
    _numbers.push_back(number);
    _values.push_back(value);
}

// Looks the card up by itself and not by its number, so the two cards of 5 + 5 stay apart. A card
// that was never added makes at() throw.
int AdditionWithMakeTenQuiz::PairTaps::valueOf(const Math_Object* number) const {
    return _values.at(std::ranges::find(_numbers, number) - _numbers.begin());
}

// The plate and the list change together, so what the child sees is what counts. A number already
// chosen must not be chosen again, or it would be listed twice.
void AdditionWithMakeTenQuiz::PairTaps::choose(Math_Object* number, bool chosen) {
    number->setBackground(chosen ? _owner._chosenPlate : _owner._plainPlate, 0);
    chosen ? _chosen.push_back(number) : (void)std::erase(_chosen, number);
}

void AdditionWithMakeTenQuiz::PairTaps::clear() {
    // Goes through a copy, because choose erases from the list itself.
    for (Math_Object* each : Objects(_chosen)) choose(each, false);
}

void AdditionWithMakeTenQuiz::PairTaps::tap(Math_Object* number) {
    if (_owner.getState() != State::playing || _owner.questionIndex() != 0 || isDone()) return;
    _owner.disableControlQuiz(0.25f);
    const bool isChosen = std::ranges::count(_chosen, number) > 0;
    // The first tap chooses, and a tap on the chosen number takes it back. Only a second,
    // different number is judged: after 3, a 7 makes ten, while a 5 gives 8 and clears the choice.
    if (_chosen.empty() || isChosen) {
        number->onTouchObject(true);
        choose(number, !isChosen);
        return;
    }
    // A wrong pair only clears the choice, and counts.
    const bool makesTen = valueOf(number) + valueOf(_chosen.front()) == 10;
    if (makesTen) {
        number->onTouchObject(true);
        choose(number, true);
        _owner.stopSpeakQuestion(true);
    }
    _owner.onExplanation(makesTen);
}

Math_Object* AdditionWithMakeTenQuiz::PairTaps::nextOfPair() const {
    const int leftover = _owner._addition.leftover();
    for (std::size_t i = 0; i < _numbers.size(); ++i) {
        // Leaves out the leftover by its value, which the draw keeps different from both of the
        // pair. Once both are chosen, nothing is left and the result is null.
        if (_values[i] != leftover && _values[i] != _owner._addition.sum &&
            std::ranges::count(_chosen, _numbers[i]) == 0)
            return _numbers[i];
    }
    return nullptr;
}

// A number that is chosen and not of the pair is tapped away first.
Math_Object* AdditionWithMakeTenQuiz::PairTaps::nextTap() const {
    // Tapping a chosen number frees it. Left chosen, the leftover or the "?" would turn the next
    // tap into a wrong pair.
    const auto stray = std::ranges::find_if(_chosen, [this](const Math_Object* each) {
        return valueOf(each) == _owner._addition.leftover() || valueOf(each) == _owner._addition.sum;
    });
    return stray != _chosen.end() ? *stray : nextOfPair();
}

void AdditionWithMakeTenQuiz::PairTaps::hint() const {
    const Math_Object* next = nextTap();
    next ? Quiz::guide()->guideByTouch(next->getGuidePoint()) : Quiz::guide()->guideNone();
}

void AdditionWithMakeTenQuiz::PairTaps::playMove() {
    // Plays one tap of the same path that the hint shows, and does nothing once the pair is
    // complete.
    if (Math_Object* next = nextTap()) next->onTouched();
}
