/*
 * Asks how many pictures there are of each kind, one kind per question, answered on a row of
 * number buttons. Setting up draws a count for each kind, makes that many pictures and builds the
 * first row; the start lays them out. Each later question refills the row, and a right answer
 * lights up the kind just counted. The question index picks the entry in both _values and _kinds,
 * so the two lists must keep the order in which they were filled.
 */
#include "quiz/types/graphs/QD_HowManyKindQuiz.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/model/ActivityData.h"

using namespace engine;

namespace {

constexpr float howManyAnswerShare = 0.3f;
constexpr float highlightSeconds = 1;

}  // namespace

QD_HowManyKindQuiz::Options QD_HowManyKindQuiz::Options::read(const Json& options) {
    return {.kinds = kit::readRange(options, {0, 0}, {"game", "object_kind"}, {0, 8}),
            .questionEach = kit::readFlag(options, true, {"game", "type"}),
            .pickedIcon = kit::readFlag(options, false, {"game", "picked_icon"}),
            .size = kit::readSize(options, {"object", "size"}, {80, 80}),
            .values = kit::readRange(options, {1, 5}, {"object", "number"}, {1, 20}),
            // Any other arrangement scatters them.
            .inRows =
                kit::readModeOr(options, true, {"object", "display", "type"}, {{"line", true}, {"free", false}}, false),
            .differentKey = kit::readText(options, "id", {"icon", "different"}),
            .sameKey = kit::readText(options, "none", {"icon", "same"})};
}

void QD_HowManyKindQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    const int kinds = options.kinds.draw();
    math::requireSetup(kinds >= 1, "it has no kinds of pictures to count");
    _values = drawNumbers(options.values, kinds);
    _range = options.values;
    _inRows = options.inRows;

    math::Images items;
    kit::Numbers others = _values;
    // With a picked icon the first kind is fixed by a value of the activity's own picture, so its
    // count leaves this list and only the remaining counts go to getImagesFilter.
    if (options.pickedIcon) {
        const math::Images own = getImageList();
        math::requireSetup(!own.empty(), "it has no picture of its own to build the first kind around");
        _data->setStaticValue(kqdata::valueOf(*own.front(), options.sameKey));
        _data->setStaticValueKey(options.sameKey);
        items = _data->getImagesStaticValue(_values.front());
        math::requireSetup(std::ssize(items) == _values.front(), "too few of its pictures share the first one's kind");
        others.erase(others.begin());
    }
    const math::Images rest = _data->getImagesFilter(others, options.sameKey, options.differentKey);
    items.insert(items.end(), rest.begin(), rest.end());
    // The loop below steps through the items with no end check of its own, so their number must
    // equal the sum of the counts.
    math::requireSetup(std::ssize(items) == std::accumulate(_values.begin(), _values.end(), 0),
                       "it has too few pictures for its counts");

    math::Images kindItems;
    auto next = items.begin();
    // The items are cut into one run per kind: with counts 2 and 3, items 0 and 1 are the first
    // kind and items 2 to 4 the second. The first item of a run stands for its kind in the
    // question's text.
    for (const int value : _values) {
        kindItems.push_back(*next);
        Objects kind;
        for (int i = 0; i < value; ++i, ++next) {
            Math_Object* picture =
                createObject(std::ssize(_objects), TouchPermission::tap, *next, nullptr, options.size);
            picture->setTouchCallback(
                [this](Math_Object* tapped) { say(tapped->getImageSource()->getAudios("name_1")); });
            kind.push_back(picture);
            _objects.push_back(picture);
        }
        _kinds.push_back(kind);
    }

    options.questionEach ? parseQuestion() : parseQuestion(true, kinds);
    // A question index beyond the kinds would read past the end of _values and _kinds.
    math::requireSetup(_question->getNumberQuestions() <= kinds, "it has more questions than kinds to ask about");
    _question->setOptionalTexts(kindItems);
    buildAnswers(0);
    flow.movesOnQuietly = kit::questionsBefore(_question->getNumberQuestions() - 1);
    flow.selfPlay = Flow::Pace{2, 2};
}

// The wrong numbers come from the whole range and one above it: for a range of 1 to 5, from 1 to
// 6.
math::Images QD_HowManyKindQuiz::answersFor(int kind) const {
    const int right = _values[kind];
    return kit::numberItems(
        kit::withEnoughWrongAnswers({right}, kit::numbersIn({_range.minimum, _range.maximum + 1}), 4));
}

void QD_HowManyKindQuiz::buildAnswers(int kind) {
    _row.build(answersFor(kind), {.size = getAnswerSize(1)});
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = 0};
    _asked = kind;
}

void QD_HowManyKindQuiz::onStart() {
    quizBegan();
    // Only the display order changes; _kinds keeps its own grouping, so the right pictures still
    // light up.
    shuffleList(_objects);
    const Rect area = kit::belowQuestion(howManyAnswerShare, 20);
    if (_inRows) {
        _pictures.show(area);
    } else {
        math::func::setPositionsRandom(Nodes(_objects), area);
        _pictures.showWhereTheyAre();
    }
    _row.show(kit::band(0, howManyAnswerShare), 0.5f, kit::ObjectShowType::bottom);
}

void QD_HowManyKindQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    // The row for the first kind was already built during setup and is shown by onStart.
    if (questionIndex() == _asked) return;
    // The buttons stay, and take the numbers of the next kind.
    _asked = questionIndex();
    if (_row.showNextInPlace(answersFor(_asked), {.size = getAnswerSize(1)})) return;
    buildAnswers(_asked);
    _row.show(kit::band(0, howManyAnswerShare), 0.25f, kit::ObjectShowType::bottom);
}

void QD_HowManyKindQuiz::onExplanation(bool correct) {
    if (!correct) return Quiz::onExplanation(false);
    // The pictures of the kind light up for a moment.
    const Objects& kind = _kinds[questionIndex()];
    for (Math_Object* picture : kind) picture->setSelected(true);
    // The list is captured by copy, so the delayed call does not depend on this reference.
    after(highlightSeconds, [kind] {
        for (Math_Object* picture : kind) picture->setSelected(false);
    });
    const bool last = !flow.movesOnQuietly(questionIndex());
    flow.pause = last ? 1.5f : highlightSeconds;
    goOn();
}
