/*
 * Builds a story sum a + b + c = s whose four numbers are all blanks, with two wrong cards among
 * those to drag. The setup draws a total, splits it into addends, and keeps the four numbers in
 * _words, which the groups and the story's text both read, so _words must be filled before either
 * is made. On start the cards and the done button take the bar, the sentence stands above it, and
 * groups, if there are any, stand above the sentence. Only the done button ends the quiz, and only
 * with every blank filled.
 */
#include "quiz/types/sentences/AddThreeWordProblemsQuiz.h"

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/GroupNames.h"
#include "quiz/kit/ThreeAddends.h"

using namespace engine;
using kit::Numbers;

namespace threeStories {

// The last of the terms is the sum, so the list must not be empty. For 4, 6, 5, 15 and a step of
// 1, the slips left are 14, 16, 25, 3 and 7: the 5 that lies ten below the sum goes, since it is
// already a card.
Numbers cardsFor(const Numbers& terms, int step) {
    const int sum = terms.back();
    Numbers slips{sum - step, sum + step, sum - 10 * step, sum + 10 * step};
    // Stops before the sum, whose own slips are listed above.
    for (std::size_t i = 0; i + 1 < terms.size(); ++i) slips.insert(slips.end(), {terms[i] - step, terms[i] + step});
    std::erase_if(slips, [&](int slip) { return slip <= 0 || std::ranges::count(terms, slip) > 0; });
    Numbers cards = terms;
    for (const int slip : kit::withWrongAnswers({}, slips, 2)) cards.push_back(slip);
    return cards;
}

}  // namespace threeStories

namespace {

constexpr Size storyTermSize{130, 130};
/// Under groups the sentence is a little smaller, and leaves its room to what the child counts.
constexpr Size termUnderGroups{110, 110};
constexpr Size storyCellSize{60, 60};
constexpr float storyBarRatio = 0.3f;
constexpr int storyGroupCapacity = 10;
constexpr int tens = 10;
/// The name on a group stands out above it.
constexpr float nameRoom = 25;

}  // namespace

AddThreeWordProblemsQuiz::Options AddThreeWordProblemsQuiz::Options::read(const Json& game) {
    return {.oneThing = kit::readFlag(game, false, "one_thing"),
            .multipleTens = kit::readFlag(game, false, "multiple_tens"),
            .showGroups = kit::readMode(game, false, "modal", {{"none", false}, {"icon", true}}),
            .totals = kit::readRange(game, {11, 18}, "total", {11, 19})};
}

void AddThreeWordProblemsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    // Its rules give the child no hint.
    flow.showsHint = false;
    _options = Options::read(readOptions()["game"]);
    math::requireSetup(!(_options.showGroups && _options.multipleTens), "tens of things are too many to show");

    const Numbers draws = kit::drawsFor(kit::AddendKind::makeTens, _options.totals, false);
    const int drawn = draws.at(drawNumber({0, static_cast<int>(draws.size()) - 1}));
    Numbers terms = kit::addendsOf(kit::AddendKind::makeTens, drawn, false);
    terms.push_back(std::reduce(terms.begin(), terms.end()));
    // Scaled after the sum is added, so the sentence stays true: 4 + 6 + 5 = 15 becomes 40 + 60 +
    // 50 = 150. The range of totals therefore counts tens here.
    if (_options.multipleTens) std::ranges::for_each(terms, [](int& term) { term *= tens; });

    const math::Images things = _options.oneThing ? math::Images(3, _data->getImage()) : _data->getImages(3, "kind");
    _words = {.numbers = terms,
              .things = {things[0], things[1], things[2], things[0]},
              .people = getPeopleNames(3),
              .unit = nullptr,
              .clocks = {}};
    if (_options.showGroups) buildGroups(things);

    _sentence.build(kit::Sentence::sumOf({terms.begin(), terms.end() - 1}).sign("=").number(terms.back()),
                    _options.showGroups ? termUnderGroups : storyTermSize);
    // Numbers and signs alternate in the sentence, so the numbers are its words 0, 2, 4 and 6.
    for (std::size_t i = 0; i < terms.size(); ++i) _cards.adoptSlot(_sentence.makeBlank(static_cast<int>(2 * i)));
    _cards.addNumberCards(threeStories::cardsFor(terms, _options.multipleTens ? tens : 1), storyTermSize);
    _cards.rules.takesSlotSize = true;
    // Filling the sentence is not yet the answer: the child says so with the done button.
    _cards.rules.onFilled = [] {};

    parseQuestion();
    _words.fill(*_question);
    requireOneQuestion();
}

void AddThreeWordProblemsQuiz::buildGroups(const math::Images& things) {
    for (int i = 0; i < 3; ++i) {
        Math_Group* group = createGroup(i, createPictures(_words.numbers[i], things[i], storyCellSize),
                                        storyGroupCapacity, storyCellSize);
        // Five by two is the group's capacity of ten. The option check in initQuiz keeps out
        // multiples of ten, which would not fit.
        group->setGroupFrames(5, 2, frameBG());
        // Little room round the frames, so that what the child counts takes the plate.
        group->setGridMargin(12);
        // With one thing in all three groups a picture could not tell them apart, so a person's
        // name does.
        if (_options.oneThing) {
            kit::nameGroup(group, kit::GroupName::person, _words.people[i]);
        } else {
            kit::nameGroup(group, kit::GroupName::picture, things[i]);
        }
        _groups.push_back(group);
    }
}

void AddThreeWordProblemsQuiz::onStart() {
    quizBegan(0.5f, false);
    _cards.showInBar(storyBarRatio, kit::ObjectShowType::bottom, [this](Math_Answer* button) { onAnswerDone(button); });
    const Rect room = kit::belowQuestion(storyBarRatio + 0.03f, 20);
    if (_groups.empty()) return _sentence.show(room);
    // The sentence takes the foot of the room, one term high and 20 points more; the groups share
    // what is above, less the strip for their names.
    const float split = room.minY() + termUnderGroups.height + 20;
    _sentence.show({room.origin, {room.size.width, split - room.minY()}});
    const float width = (room.size.width - 40) / 3;
    const Rect row{{room.minX(), split}, {room.size.width, room.maxY() - split - nameRoom}};
    for (Math_Group* group : _groups) kit::fitInto(group, {width, row.size.height});
    _shownGroups.showInLine(kit::reachingEdges(row), {.gap = kit::stagger}, 1);
}

void AddThreeWordProblemsQuiz::onAnswerDone(Math_Answer* button) {
    if (getState() != State::playing) return;
    const bool right = _cards.isFilled();
    button->onAnimationClick(right);
    // Done before the sentence is whole counts nothing, and the child goes on filling it.
    if (right) solve(0.5f);
}

// While blanks are left, the usual guide leads. Once they are full, only the done button remains
// to be tapped, and without one nothing is pointed at.
void AddThreeWordProblemsQuiz::onGuideStarted() {
    if (withholdsHint()) return;
    if (!_cards.isFilled()) return Quiz::onGuideStarted();
    doneButton() ? guide()->guideByTouch(doneButton()->getWorldPosition()) : guide()->guideNone();
}
