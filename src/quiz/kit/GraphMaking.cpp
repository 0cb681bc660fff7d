/*
 * Sets a quiz in which the child counts pictures by kind and fills in a graph of them. build draws
 * the counts, gets pictures to match and prepares the group and the graph from the same values;
 * onStart then lays the graph in the bottom bar and the pictures above it. The bar's done button
 * leads to check, which lets the graph judge itself and passes the result on.
 */
#include "quiz/kit/GraphMaking.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/framework/widgets/graphs/GraphBase.h"

using namespace engine;

namespace kit {
namespace {

// The bar, the graph's height and the area left for the pictures all use this share, so that the
// graph and the pictures keep apart.
constexpr float barShare = 0.4f;
/// Left of the graph, for the done button.
constexpr float doneRoom = 220;

}  // namespace

void GraphMakingQuiz::build(const Options& options) {
    int kinds = options.kinds.draw();
    math::requireSetup(kinds >= 1, "it has no kinds of pictures to count");
    Numbers values;
    if (options.distinct) {
        values = drawNumbers(options.values, kinds);
    } else {
        for (int k = 0; k < kinds; ++k) values.push_back(options.values.draw());
    }

    // A kind of none still has its picture, to name its item of the graph; that picture is not shown.
    Numbers asked;
    // With values {2, 0, 3}, {2, 1, 3} is asked for, six pictures in all.
    for (const int value : values) asked.push_back(std::max(value, 1));
    const math::Images drawn = _data->getImagesFilter(asked, options.sameKey, options.differentKey);
    math::requireSetup(std::ssize(drawn) >= std::accumulate(asked.begin(), asked.end(), 0),
                       "it has too few pictures for its counts");
    math::Images kindPictures;
    math::Images shown;
    auto next = drawn.begin();
    for (int k = 0; k < kinds; ++k) {
        kindPictures.push_back(*next);
        shown.insert(shown.end(), next, next + values[k]);
        // Steps by the number asked for, not the number shown: for {2, 0, 3} the second kind's one
        // picture is skipped here, or it would be taken for the third kind's. This relies on the
        // pictures coming kind by kind in the order asked.
        next += asked[k];
    }

    if (!options.countedKey.empty()) {
        // The graph now has a column for each value from 1 to the number of kinds, five at most.
        // Pictures with a value beyond that are still shown but not counted, and the texts below
        // follow the lowered number.
        kinds = std::min(kinds, 5);
        values = countByValue(shown, options.countedKey, kinds);
        kindPictures = numbersUpTo(kinds);
    }

    _objects = options.pictures.make(shown);
    // Made kind by kind, the objects would stand in runs; they are mixed before the group takes
    // them in.
    shuffleList(_objects);
    // A table has two rows, and more where its pictures need them.
    const int columns = options.pictures.columns;
    // Rounds up: 12 pictures in 5 columns take 3 rows. The columns must not be 0.
    const int rows = (static_cast<int>(_objects.size()) + columns - 1) / columns;
    _groups.push_back(options.pictures.group(_objects, std::max(2, rows)));
    _look = options.pictures;
    _graph.buildToFill(options.look, values, kindPictures);

    askAbout(kindPictures);
    Numbers upToKinds = numbersIn({0, kinds});
    _question->setOptionalTexts("number", textsOf(numberItems(upToKinds), "name_1"));
    _question->setOptionalTexts("number_text", textsOf(numberItems(upToKinds), "name_n"));
    flow.selfPlay = Flow::Pace{2, 1};
}

void GraphMakingQuiz::onStart() {
    onShowBottomBar(0, barShare, [this](Math_Answer* done) { check(done); });
    quizBegan();
    const Size screen = visibleSize();
    const float barHeight = barShare * screen.height;
    math::GraphBase* graph = _graph.widget();
    // Fitted before it is placed, in the part of the bar left of the done button. On a screen of
    // 1200 by 700 the bar is 280 high, the graph gets 875 by 260, and its middle lies at 490, 140.
    _graph.fitInto({screen.width - doneRoom - 105, barHeight - 20});
    graph->setPosition({(screen.width - doneRoom) / 2, barHeight / 2});
    addChildNodeToBottomPanel(graph, 2);
    _graph.show(0.5f);
    Math_Group* group = _groups.front();
    _look.fit(group, aboveShore(barShare));
    addChildNode(group, 2);
    group->onShow(0, ObjectShowType::left);
}

void GraphMakingQuiz::check(Math_Answer* done) {
    // A press outside play must neither empty items nor be judged.
    if (getState() != State::playing) return;
    // Asked once and kept, because the check empties wrong items as it judges; a second call would
    // judge a changed graph.
    const bool right = _graph.check();
    done->onAnimationClick(right);
    if (right) acceptAnswer();
    onExplanation(right);
}

}  // namespace kit
