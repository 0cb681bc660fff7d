/*
 * Makes a story problem with one addition or subtraction, models it with pictures, a number
 * sentence or groups to fill, and asks for its result. The quickProblems functions do the
 * arithmetic: they split a total, scale it and find wrong answers close to the right one. Set-up
 * draws the problem, then builds the model, the sentence and the answers, and fills the story's
 * words last, because building the answers may still change a number in them. The start only lays
 * out what was built. When the child answers by dragging, filling the groups is a first question
 * and choosing the total a second.
 */
#include "quiz/types/sentences/QuickWordProblemsQuiz.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/GroupNames.h"
#include "quiz/kit/ThreeAddends.h"

using namespace engine;
using kit::Numbers;

namespace quickProblems {

// A total of 9 with a first part of 4 reads 4, 5, 9 as an addition and 9, 4, 5 as a subtraction.
// The result is last in both, and in a subtraction firstPart is the number taken away.
Numbers Problem::numbers() const {
    if (addition) return {firstPart, total - firstPart, total};
    return {total, firstPart, total - firstPart};
}

// Both parts are at least 1. A subtraction from 10 or more does not take away just 1. The list is
// empty when no split fits the carry, and the caller must check for that before it picks.
Numbers firstParts(int total, bool carry, bool addition) {
    Numbers parts;
    for (int part = 1; part < total; ++part) {
        if (!addition && total >= 10 && part < 2) continue;
        if (kit::hasCarryAsAsked(part, total - part, carry)) parts.push_back(part);
    }
    return parts;
}

// Scaling the total and the first part scales the second part too: 7 = 3 + 4 times 10 is 70 = 30 +
// 40. The carry was tested on the small numbers, before this step.
Problem scaled(const Problem& problem, int multiplier) {
    return {problem.total * multiplier, problem.firstPart * multiplier, problem.addition};
}

namespace {

/// The numbers other than the answer that differ from it by a multiple of m.
Numbers alike(const Numbers& range, int answer, int m) {
    Numbers alike;
    for (const int v : range) {
        // With a multiplier of 10 and an answer of 70, 60 passes and 65 does not, so the last
        // digit does not give the answer away. m is a divisor and must not be 0; the options keep
        // it at 1 or more.
        if (v != answer && v >= 0 && (v - answer) % m == 0) alike.push_back(v);
    }
    return alike;
}

}  // namespace

// The range starts at the smaller part and widens until it spans 4 * m, downwards while lo is
// above m and upwards after that. It then holds the answer and at least four other multiples of m.
// For 1 + 1 with m = 1 it grows from 1 to 3 into 1 to 5. As lo never drops below m, 0 is not
// offered.
Numbers numberChoices(const Problem& problem, int m, int count) {
    const int parts = std::min(problem.firstPart, problem.total - problem.firstPart);
    int lo = parts;
    int hi = problem.addition ? problem.total + m : problem.total;
    if (!problem.addition && lo > m) lo -= m;
    while (hi - lo < 4 * m) (lo > m ? lo : hi) += lo > m ? -m : m;
    return kit::withWrongAnswers({problem.answer()}, alike(kit::numbersIn({lo, hi}), problem.answer(), m), count);
}

// A clock face limits the choices to 1 to 12, so a large step can leave too few. For an answer of
// 4, m = 3 offers 1, 7 and 10, but m = 6 offers only 10, and a question with three buttons fails
// the set-up.
Numbers hourChoices(const Problem& problem, int m, int count) {
    const Numbers hours =
        kit::withWrongAnswers({problem.answer()}, alike(kit::numbersIn({1, 12}), problem.answer(), m), count);
    math::requireSetup(problem.answer() >= 1 && problem.answer() <= 12 && static_cast<int>(hours.size()) == count,
                       "the hours of its problem do not fit on a clock");
    return hours;
}

// The right sentence comes first. A wrong one may be a true equation that does not match the
// story: for 9 - 4 = 5 there is 10 - 5 = 5, and with more also 10 - 4 = 6, 9 - 5 = 4 and 9 - 3 =
// 6.
std::vector<Numbers> sentenceChoices(const Problem& problem, bool more) {
    const Numbers n = problem.numbers();
    const int a = n[0], b = n[1], c = n[2];
    std::vector<Numbers> wrong{{a + 1, b, c}, {a, b + 1, c}};
    if (problem.addition) {
        wrong.push_back({a + 1, b + 1, c + 1});
        if (more) wrong.insert(wrong.end(), {{a + 1, b, c + 1}, {a, b + 1, c + 1}});
    } else {
        wrong.push_back({a + 1, b + 1, c});
        if (more) {
            wrong.push_back({a + 1, b, c + 1});
            // Lowering starts from 2, so neither the result nor the part taken away becomes 0.
            if (c >= 2) wrong.push_back({a, b + 1, c - 1});
            if (b >= 2) wrong.push_back({a, b - 1, c + 1});
        }
    }
    // At least three wrong sentences were gathered, so the first two exist after the shuffle.
    engine::shuffleList(wrong);
    return {n, wrong[0], wrong[1]};
}

// A false claim is one to three steps of m away from the answer: for 2 with m = 1 it is 0, 1, 3, 4
// or 5. Negative claims are left out, but the three above the answer remain, so the list is never
// empty.
int claimFor(const Problem& problem, int m, bool right) {
    const int answer = problem.answer();
    if (right) return answer;
    Numbers near;
    for (int k = -3; k <= 3; ++k) {
        if (k != 0 && answer + k * m >= 0) near.push_back(answer + k * m);
    }
    return engine::pickOne(near);
}

Numbers totalChoices(const Problem& problem) {
    // Each group's own size is a wrong total for a child who counts only one of them. For 3 + 5
    // the wrong numbers are 3, 5, 7, 6, 9 and 10. Small totals use 1 to 5 instead, since two less
    // than 2 would be 0.
    Numbers slips{problem.firstPart, problem.total - problem.firstPart};
    if (problem.total <= 4) {
        slips.insert(slips.end(), {1, 2, 3, 4, 5});
    } else {
        slips.insert(slips.end(), {problem.total - 1, problem.total - 2, problem.total + 1, problem.total + 2});
    }
    std::erase_if(slips, [](int slip) { return slip <= 0; });
    return kit::withWrongAnswers({problem.total}, slips, 3);
}

}  // namespace quickProblems

namespace {

using quickProblems::Problem;

constexpr Size thingSize{120, 120};
constexpr Size modelSize{100, 100};
constexpr Size quickProblemsCellSize{65, 65};
// The share of the screen's height kept for the answers. The area of the model starts 0.02 above
// it, both in thingsArea and in onStart, and the two must agree or the sentence and the things no
// longer fit together.
constexpr float answerShare = 0.25f;
/// The band of the things to drag beside a model, as shares of the screen's height.
constexpr float dragRowFoot = 0.18f;
constexpr float dragRowShare = 0.2f;
// The delay from the moment the question begins to be spoken until the things taken away are
// marked, unless a right answer comes sooner.
constexpr float markAfter = 5;
/// The place of the answer in "a + b = c".
constexpr int answerPlace = 4;
/// How many things a group of the drag can take.
constexpr int quickProblemsGroupCapacity = 10;
/// Points around each thing of the model.
constexpr float thingGap = 20;

/// The side at which so many things fit the area in rows, at most their own.
float sideToFit(int count, Rect area) {
    // Shrinks by 5% a round until the rows fit. Ten things in an area of 800 by 300 stay at 120:
    // five columns, two rows, and 2 * 140 + 20 is just 300. An area too small for any size ends
    // the loop at a side below 1, which the check in fitThings then refuses.
    for (float side = thingSize.width;; side *= 0.95f) {
        const int columns = static_cast<int>((area.size.width - thingGap) / (side + thingGap));
        const int rows = columns > 0 ? (count + columns - 1) / columns : count + 1;
        if ((columns > 0 && rows * (side + thingGap) + thingGap <= area.size.height) || side < 1) return side;
    }
}

}  // namespace

QuickWordProblemsQuiz::Options QuickWordProblemsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    // A minimum below 2 is raised to 2 further down, because a total must split into two parts of
    // at least 1. A range of 0 to 1 becomes 2 to 1 that way, and initQuiz refuses it as empty.
    const kit::Range totals = kit::readRange(game, {2, 10}, "total", kit::anyNumber);
    return {.showModel = kit::readFlag(game, true, "modal"),
            .dragIcon = kit::readFlag(game, false, "drag_icon"),
            .showSentence = kit::readFlag(game, true, "sentense"),
            .timeAsk = kit::readFlag(game, false, "time_ask"),
            .oneThing = kit::readFlag(game, true, "one_thing"),
            .multiplier = kit::readInt(game, 1, "multiple", {1, 100}),
            .answerByDrag = kit::readFlag(game, false, "answer_by_drag"),
            .carry = kit::readFlag(game, false, "carry"),
            // Any other answer is a number with its unit.
            .answers = kit::readModesOr<std::pair<Answer, int>>(game, "answer",
                                                                {{"number_only", {Answer::number, 4}},
                                                                 {"sentence_only", {Answer::sentence, 3}},
                                                                 {"yes_no", {Answer::yesNo, 2}},
                                                                 {"unit", {Answer::unit, 3}}},
                                                                {Answer::unit, 3}, kit::mayBeEmpty),
            // Any other kind is drawn.
            .addition = kit::readModeOr<std::optional<bool>>(
                game, true, "game_type", {{"addition", true}, {"subtraction", false}, {"either", std::nullopt}},
                std::nullopt),
            .totals = {std::max(totals.minimum, 2), totals.maximum},
            .sameKey = kit::readPictureKeyIfAny(options, "none", {"icon", "same"})};
}

void QuickWordProblemsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    // The kind of answer is drawn together with its number of buttons; without any kind it is a
    // number among three. A question about time replaces the kind below but keeps the drawn count.
    std::tie(_options.answer, _options.answerCount) = kit::pickMode(_options.answers, std::pair(Answer::number, 3));
    if (_options.timeAsk) _options.answer = Answer::time;
    const bool addition = _options.addition.value_or(engine::randomBool());
    // Dragging puts two parts together, so a subtraction turns off both ways of dragging and is
    // shown with pictures or a sentence instead.
    if (!addition) _options.dragIcon = _options.answerByDrag = false;

    math::requireSetup(_options.totals.minimum <= _options.totals.maximum, "its range of totals is empty");
    const int total = drawNumber(_options.totals);
    const Numbers parts = quickProblems::firstParts(total, _options.carry, addition);
    math::requireSetup(!parts.empty(), "its total cannot be split as the carry asks");
    _problem = quickProblems::scaled({total, engine::pickOne(parts), addition}, _options.multiplier);
    // Each part has a group of its own, so the larger part, after scaling, is what must fit: 8 + 5
    // can be dragged although its total is 13, while 11 + 2 cannot.
    const int larger = std::max(_problem.firstPart, _problem.total - _problem.firstPart);
    math::requireSetup(!(_options.answerByDrag || _options.dragIcon) || larger <= quickProblemsGroupCapacity,
                       "a part is too large to drag into a group");

    drawThings();
    if (_options.answerByDrag || (_options.showModel && _options.dragIcon)) {
        buildGroups(_options.answerByDrag);
    } else if (_options.showModel) {
        // The first part, then the second: in a subtraction the second is the part that is taken away.
        const Numbers n = _problem.numbers();
        // For 9 - 4 the 5 that stay are created first and the 4 that go stand at the end of the
        // list. markTakenAway counts back from the end and depends on this order.
        const int first = addition ? n[0] : n[2];
        _things = createPictures(first, _firstThing, thingSize);
        for (Math_Object* each : createPictures(_problem.total - first, _secondThing, thingSize))
            _things.push_back(each);
    }
    // Where the things are to be dragged, as a model or not, the sentence is not shown.
    if (!_options.answerByDrag && !_options.dragIcon && _options.showSentence) {
        _sentence.build(kit::Sentence::equation(_problem.numbers(), addition ? "+" : "-"),
                        _options.showModel ? Size{170, 170} : Size{200, 200});
        // Each piece is as wide as its text and 20 more, so that the sentence reads as one line; the "?" keeps the
        // room of the number that takes its place.
        for (Math_Object* piece : _sentence.pieces())
            piece->setObjectSize({piece->getLabelValue()->getWidth() + 20, piece->getHeight()});
        _sentence.conceal(answerPlace, "?");
    }
    // Comes after the sentence is built, because thingsArea gives the things less room when there
    // is one.
    if (!_things.empty()) fitThings();
    buildAnswers();
    _row.onRight = [this](Math_Answer*) {
        // A right answer may come before the delayed marking. The timer is stopped and the marking
        // done at once, so the end still shows what was taken away.
        _takingAway.cancel();
        if (!_problem.addition && !_things.empty()) markTakenAway();
        // The story is told whole before the quiz moves on: the answer takes the place of the "?".
        if (!_sentence.pieces().empty()) _sentence.reveal(answerPlace);
    };

    parseQuestion();
    // Must follow buildAnswers: for a yes or no question that method puts the claimed result,
    // which may be false, into the words' numbers.
    _words.fill(*_question);
    _question->setKeywordValue(addition ? 0 : 1);
    if (_options.answerByDrag) {
        flow.movesOnQuietly = kit::questionsBefore(1);
        math::requireSetup(_question->getNumberQuestions() == 2, "it needs a question to drag and one for the total");
    } else {
        requireOneQuestion();
    }
}

void QuickWordProblemsQuiz::drawThings() {
    const math::Images units = kit::takeUnits(*_data, getImageList());
    _words.unit = units.empty() ? nullptr : units.front();
    if (_options.oneThing) {
        _firstThing = _secondThing = _data->getImage();
    } else {
        const math::Images pair = _options.sameKey ? _data->getImages(2, *_options.sameKey) : _data->getImages(2);
        _firstThing = pair[0];
        _secondThing = pair[1];
    }
    // The number asked for counts the first kind, or both of one kind.
    _words.things = {_firstThing, _secondThing, _firstThing};
    _words.people = getPeopleNames(2);
    _words.numbers = _problem.numbers();
    if (!_options.timeAsk) return;
    // Only the two given numbers get a clock, as the third is what is asked. Scaled hours can pass
    // a day, and the remainder wraps them: 26 shows as 2:00.
    for (const int hour : {_words.numbers[0], _words.numbers[1]}) {
        auto clock = make<math::DigitalClock>();
        clock->setTime(hour % 24, 0);
        _words.clocks.push_back(clock->getImgOfClock());
    }
}

// The groups are judged when filling them is itself the question. Otherwise they are a model to
// try the story out with, the answer comes from the buttons, and the things are smaller.
void QuickWordProblemsQuiz::buildGroups(bool judged) {
    // A thing dropped on the other kind's group only goes.
    _filler.rules = {.endless = true,
                     .byDoneButton = judged,
                     .judged = judged,
                     .refusedIsWrong = false,
                     .accepts = [this](const Math_Group* group, const Math_Object* thing) {
                         return _options.oneThing || group->getId() % 2 == thing->getID();
                     }};
    const int larger = std::max(_problem.firstPart, _problem.total - _problem.firstPart);
    // Frames are five wide with at least two rows; a part of 7 needs (7 + 4) / 5 = 2.
    const int rows = larger + 4 < 10 ? 2 : (larger + 4) / 5;
    const Size cell = quickProblemsCellSize;
    // With a single kind of thing its picture could not tell the groups apart, so they carry the
    // names of two people instead.
    const math::Images names = _options.oneThing ? _words.people : math::Images{_firstThing, _secondThing};
    for (int i = 0; i < 2; ++i) {
        Math_Group* group = createGroup(i, {}, quickProblemsGroupCapacity, cell);
        group->setGroupFrames(5, rows, frameBG());
        kit::nameGroup(group, _options.oneThing ? kit::GroupName::person : kit::GroupName::picture, names[i]);
        _filler.addGroup(group, i == 0 ? _problem.firstPart : _problem.total - _problem.firstPart);
    }
    _filler.addSupply(_firstThing, judged ? thingSize : modelSize);
    // One kind of thing needs only one supply, which then serves both groups.
    if (!_options.oneThing) _filler.addSupply(_secondThing, judged ? thingSize : modelSize);
}

void QuickWordProblemsQuiz::buildAnswers() {
    const int m = _options.multiplier;
    const kit::AnswerStyle wide{.type = AnswerType::text, .size = {300, 100}, .animal = std::nullopt};
    // After dragging, the second question asks for the total as a number, whatever kind of answer
    // was drawn.
    switch (_options.answerByDrag ? Answer::number : _options.answer) {
        case Answer::number:
            return _row.buildNumbers(_options.answerByDrag
                                         ? quickProblems::totalChoices(_problem)
                                         : quickProblems::numberChoices(_problem, m, _options.answerCount));
        case Answer::unit: {
            // Without a unit of its own, a number is followed by the things' name; where there are two kinds, each
            // answer by the kind of its own thing, in the order of the problem's things: the right one the first's.
            const bool kinds = !_words.unit && !_options.oneThing;
            math::Images items;
            const Numbers values = quickProblems::numberChoices(_problem, m, _options.answerCount);
            for (std::size_t i = 0; i < values.size(); ++i) {
                const int value = values[i];
                const math::ImageRef unit = _words.unit ? _words.unit
                                            : kinds     ? _words.things[i % _words.things.size()]
                                                        : _firstThing;
                const std::string key = kinds ? "kind" : std::string(kit::nameKeyFor(value, false));
                const std::vector<std::pair<math::ImageRef, std::string>> parts{
                    {math::number::getNumber(value), "name_1"}, {unit, key}};
                items.push_back(math::resource::ResHelper::mergeImages(parts, " ", 0));
            }
            return _row.build(items, wide);
        }
        case Answer::sentence: {
            math::Images items;
            for (const Numbers& each : quickProblems::sentenceChoices(_problem, _options.showSentence))
                items.push_back(kit::Sentence::equation(each, _problem.addition ? "+" : "-").item());
            return _row.build(items, wide);
        }
        case Answer::yesNo: {
            const bool right = engine::randomBool();
            // Only the words get the claim. _problem keeps the real numbers, so the pictures and
            // the revealed sentence stay true even when the claim is false.
            _words.numbers[2] = quickProblems::claimFor(_problem, m, right);
            return _row.buildYesNo(right);
        }
        case Answer::time: {
            math::Images items;
            for (const int hour : quickProblems::hourChoices(_problem, m, _options.answerCount)) {
                auto clock = make<math::DigitalClock>();
                clock->setTime(hour, 0);
                items.push_back(clock->getImgOfClock());
            }
            return _row.build(items, wide);
        }
    }
}

// With a sentence, the lower 35% of the room goes to it and the things get what lies above;
// without one they have the whole room. fitThings sizes the things by this area and onStart lays
// them out in it, so the two cannot disagree.
Rect QuickWordProblemsQuiz::thingsArea() const {
    const Rect room = kit::belowQuestion(answerShare + 0.02f, 20);
    if (_sentence.pieces().empty()) return room;
    const float split = room.minY() + 0.35f * room.size.height;
    return {{room.minX(), split}, {room.size.width, room.maxY() - split}};
}

void QuickWordProblemsQuiz::fitThings() {
    // They shrink to fit the screen, but below a third of their size they can no longer be counted. The narrowest
    // window, of 4:3, must show them, so that no window refuses what another plays.
    const int count = static_cast<int>(_things.size());
    const Rect area = thingsArea();
    Rect narrowest = area;
    narrowest.size.width = std::min(area.size.width, narrowestStage.width - 40);
    math::requireSetup(sideToFit(count, narrowest) >= thingSize.width / 3,
                       "its things would be too small to count on the screen");
    // The size in use comes from the real window, which is at least as wide as the narrowest one
    // tested, so the things come out no smaller than the check allowed.
    const float side = sideToFit(count, area);
    if (side >= thingSize.width) return;
    for (Math_Object* thing : _things) {
        thing->setObjectSize({side, side});
        thing->fitObjectSize();
    }
}

void QuickWordProblemsQuiz::onStart() {
    quizBegan(0.5f, false);
    const bool inContent = _options.answer == Answer::number || _options.answerByDrag;
    // The answer buttons are not shown here; they follow in onStartQuestion, when the groups are
    // filled and the total is asked.
    if (_options.answerByDrag) {
        const Rect area = _filler.show();
        kit::layOut(_filler.groups(), area);
        addAll(_filler.groups(), 1);
        kit::showInTurn(_filler.groups(), 0, kit::ObjectShowType::scale, 0);
        return;
    }
    // The answers stand in the bottom band, also under a story told in words alone.
    if (inContent) {
        _row.show(kit::band(0, answerShare, 20), 0.5f);
    } else {
        fixAnswerSize(0.275f * getWidth(), 250);
        _row.showInBar(answerShare);
    }
    const float bottom = answerShare + 0.02f;
    if (_options.showModel && _options.dragIcon) {
        // The things to drag in a row over the answers, and the groups above them.
        const Rect row = kit::band(dragRowFoot, dragRowShare, 20);
        _filler.showInRow(row);
        kit::layOut(_filler.groups(), kit::belowQuestion(dragRowFoot + dragRowShare, 20));
        addAll(_filler.groups(), 1);
        kit::showInTurn(_filler.groups(), 0, kit::ObjectShowType::scale, 0);
        return;
    }
    const Rect room = kit::belowQuestion(bottom, 20);
    if (!_things.empty() && !_sentence.pieces().empty()) {
        const Rect things = thingsArea();
        // The sentence takes exactly the strip of the room that thingsArea leaves free below the
        // things.
        _sentence.show({room.origin, {room.size.width, things.minY() - room.minY()}});
        showThings(things);
    } else if (!_things.empty()) {
        showThings(thingsArea());
    } else if (!_sentence.pieces().empty()) {
        _sentence.show(room);
    }
}

void QuickWordProblemsQuiz::showThings(Rect area) {
    if (!_options.oneThing || !_problem.addition) return _shownThings.show(area);
    // The two parts of an addition of one kind stand apart: the first 40 to the left, the second 40 to the right, of
    // where they are laid out in the area less those 40 at either side.
    constexpr float apart = 40;
    // Laying out in the narrowed area leaves space for the shift, so no thing is pushed past the
    // area's edge. Where the two parts meet in a row, their gap grows by 80.
    kit::layOut(_things, {area.origin + Vec2{apart, 0}, area.size - Size{2 * apart, 0}});
    const int first = _problem.numbers()[0];
    for (int i = 0; i < std::ssize(_things); ++i)
        _things[i]->setPosition(_things[i]->getPosition() + Vec2{i < first ? -apart : apart, 0});
    _shownThings.showWhereTheyAre();
}

void QuickWordProblemsQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    // Index 1 is the question about the total. The filled groups stay on the screen to be counted,
    // and the buttons appear only now.
    if (_options.answerByDrag && questionIndex() == 1) {
        _filler.keepGroupsOnly();
        _row.show(kit::band(0, 0.3f, 20));
    }
}

// Hints at one next step: the first group is corrected before the last, a thing in for too few or
// out for too many, and then the done button is shown. Outside the dragging question, or once it
// is done, the usual hint applies.
void QuickWordProblemsQuiz::onGuideStarted() {
    const std::vector<Math_Group*> groups = _filler.groups();
    if (!_options.answerByDrag || questionIndex() != 0 || groups.size() < 2 || _filler.isDone())
        return Quiz::onGuideStarted();
    if (withholdsHint()) return;
    // Takes a thing the group already holds and points to a place one group height below its
    // position. It is called only when the group has more than its part, so there is a thing to
    // take.
    const auto dragOut = [](const Math_Group* group) {
        const Math_Object* thing = group->getListActive().front();
        guide()->guideByDragDrop(thing->getGuidePoint(),
                                 group->getWorldPosition() - Vec2{0, group->getContentSize().height});
    };
    const auto dragIn = [](const Math_Object* thing, const Math_Group* group) {
        guide()->guideByDragDrop(thing->getGuidePoint(), group->getWorldPosition());
    };
    const Math_Group* first = groups.front();
    const Math_Group* last = groups.back();
    const int firstCount = first->getNumberObjects();
    const int lastCount = last->getNumberObjects();
    const int lastPart = _problem.total - _problem.firstPart;
    if (firstCount < _problem.firstPart) return dragIn(_filler.supply().front(), first);
    if (firstCount > _problem.firstPart) return dragOut(first);
    // The last group is served from the back of the supplies: the second kind where there are two,
    // and the same single supply as the front where there is one.
    if (lastCount < lastPart) return dragIn(_filler.supply().back(), last);
    if (lastCount > lastPart) return dragOut(last);
    const Math_Answer* done = doneButton();
    done ? guide()->guideByTouch(done->getWorldPosition()) : guide()->guideNone();
}

void QuickWordProblemsQuiz::onSpeakQuestionBegin() {
    // An addition has nothing to take away and a story without pictures nothing to mark. Once the
    // marking has been shown, speaking the question again does not schedule it anew.
    if (_problem.addition || _things.empty() || _takeAwayShown) return;
    _takingAway.after(markAfter, [this] { markTakenAway(); });
}

void QuickWordProblemsQuiz::markTakenAway() {
    // Both the timer and a right answer lead here. The exchange sets the flag and returns its old
    // value, so the things are touched only the first time.
    if (std::exchange(_takeAwayShown, true)) return;
    // In a subtraction firstPart is the number taken away, and those things were created last: for
    // 9 - 4 the loop covers the final 4 of 9.
    for (auto it = _things.end() - _problem.firstPart; it != _things.end(); ++it) (*it)->onTouchObject(true, 0, 100);
}
