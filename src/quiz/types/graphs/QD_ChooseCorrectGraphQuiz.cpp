/*
 * Draws a count for each kind of picture and builds two graphs, one of the true counts and one
 * with a single count changed, for the child to choose between. initQuiz fixes the counts, the
 * pictures and the right answer; onStart then only sizes, places and shows what was made. Each
 * graph sits in a holder that takes the tap, and the holders are shuffled once the chooser knows
 * the right one.
 */
#include "quiz/types/graphs/QD_ChooseCorrectGraphQuiz.h"

#include <numeric>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/framework/widgets/graphs/GraphBase.h"

using namespace engine;

namespace {

// The part of the screen's height that the bottom bar takes; the picture group, the graphs and
// their line are all fitted by it.
constexpr float chooseGraphBarShare = 0.35f;
constexpr Color grey{128, 128, 128};

}  // namespace

QD_ChooseCorrectGraphQuiz::Options QD_ChooseCorrectGraphQuiz::Options::read(const Json& options) {
    const kit::ChartWord chart = kit::ChartWord::read(options, {"chart", "chart_type"});
    const kit::DataPictures pictures = kit::DataPictures::read(options, true);
    // Only pictures of the activity's own, one of each kind in a table, are counted by their value.
    const bool counts =
        chart.counting && pictures.arrangement == kit::Arrangement::table && kit::picturesAreOwn(options);
    return {.kinds = kit::readInt(options, 3, {"game", "kind"}, {1, 8}),
            .values = kit::readRange(options, {1, 5}, {"object", "number"}, {0, 20}),
            .distinct = kit::readFlag(options, true, {"chart", "different_number"}),
            .pictures = pictures,
            .look = {.chart = chart.chart,
                     .vertical = kit::readFlag(options, true, {"chart", "vertical"}),
                     .itemSize = kit::readSize(options, {"chart", "item_size"}, {60, 60})},
            .sameKey = kit::readText(options, "none", {"icon", "same"}),
            .countedKey = counts ? kit::readText(options, "number", {"icon", "different"}) : ""};
}

void QD_ChooseCorrectGraphQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    int kinds = options.kinds;
    kit::Numbers values;
    if (options.distinct) {
        // Drawn together so that no two kinds share a count; otherwise each kind draws alone and
        // counts may repeat.
        values = drawNumbers(options.values, kinds);
    } else {
        for (int k = 0; k < kinds; ++k) values.push_back(options.values.draw());
    }
    math::Images items = _data->getImages(kinds, options.sameKey);
    math::requireSetup(std::ssize(items) == kinds, "it has too few kinds of pictures");

    // In a table each kind shows once, under its name.
    const bool table = options.pictures.arrangement == kit::Arrangement::table;
    math::Images shown;
    // A kind with a count of 0 shows nothing. Counts of 3, 0 and 2 give five pictures, or two in a
    // table, where total stays 5 for the cells.
    for (int k = 0; k < kinds; ++k) shown.insert(shown.end(), values[k] > 0 ? (table ? 1 : values[k]) : 0, items[k]);
    // The pictures in all: a table, which shows each kind once, still has a cell for each of them.
    int total = std::accumulate(values.begin(), values.end(), 0);
    kit::Range range = options.values;
    // Here the graph no longer counts kinds: its items become numbers, at most five, and its
    // values say how the shown pictures spread over them. The range and the total have to follow,
    // as both still describe the drawn counts.
    if (!options.countedKey.empty()) {
        kinds = std::min(kinds, 5);
        values = kit::countByValue(shown, options.countedKey, kinds);
        items = kit::numbersUpTo(kinds);
        range = {0, static_cast<int>(shown.size())};
        total = static_cast<int>(shown.size());
    }
    math::requireSetup(!shown.empty(), "it has no pictures to show");
    _objects = options.pictures.make(shown);
    shuffleList(_objects);
    const int columns = options.pictures.columns;
    // Rounds the rows up: 10 pictures in 4 columns give 13 / 4, so 3 rows.
    _groups.push_back(options.pictures.group(_objects, (columns + total - 1) / columns));
    _look = options.pictures;

    // Both have room for the larger of their counts, so that neither stands taller.
    const kit::Numbers changed = oneChanged(values, range);
    kit::GraphLook look = options.look;
    look.cap = std::max({look.cap, std::ranges::max(values), std::ranges::max(changed)});
    _right.build(look, values, items);
    _wrong.build(look, changed, items);
    for (kit::Graph* graph : {&_right, &_wrong}) {
        graph->widget()->dontPlayTitleAudio();
        Math_Object* holder = createObject(std::ssize(_holders), TouchPermission::tap, objectBG(), nullptr,
                                           graph->widget()->getContentSize());
        holder->setImageVisible(false);
        graph->widget()->setName("graph");
        holder->addChild(graph->widget());
        _holders.push_back(holder);
    }
    // The right graph's holder was pushed first, so it must be offered before the shuffle below
    // moves it.
    _chooser.offer(_holders.front());
    _chooser.onRight = [this](Math_Object*) {
        Node* wrong = _wrong.widget();
        // Without the cascade, the fading and greying would stay on the widget itself and not
        // reach its parts.
        wrong->setCascadeOpacity(true);
        wrong->setCascadeColor(true);
        wrong->setOpacity(100);
        wrong->setColor(grey);
    };
    shuffleList(_holders);
    askAbout(items);
}

// Works on its own copy and changes exactly one count, so the wrong graph differs from the right
// one in a single place. The values must not be empty.
kit::Numbers QD_ChooseCorrectGraphQuiz::oneChanged(kit::Numbers values, kit::Range range) {
    int& changed = values[randomInt(0, std::ssize(values) - 1)];
    kit::Numbers others = kit::numbersIn(range);
    std::erase(others, changed);
    // When the range holds nothing but the current count, as 3 to 3 does, the count goes up by one
    // to 4. That can pass the range, which is why the cap is taken from the changed counts too.
    changed = others.empty() ? changed + 1 : pickOne(others);
    return values;
}

void QD_ChooseCorrectGraphQuiz::onStart() {
    onShowBottomBar(0, chooseGraphBarShare);
    quizBegan();
    Math_Group* group = _groups.front();
    _look.fit(group, kit::aboveShore(chooseGraphBarShare));
    addChildNode(group, 1);
    group->onShow(0, kit::ObjectShowType::left);

    // Both graphs side by side in the bar; they have the same items and room, and so the same scale.
    const Size screen = visibleSize();
    // On a screen of 1200 by 800 each graph gets 570 by 250.
    const Size room{(screen.width - 60) / 2, chooseGraphBarShare * screen.height - 30};
    // The order matters: the graphs are scaled first, each holder then takes the scaled size of
    // its graph, and only then can the holders be laid out in line.
    for (kit::Graph* graph : {&_right, &_wrong}) graph->fitInto(room);
    for (Math_Object* holder : _holders) {
        Node* graph = holder->getChildByName("graph");
        const Size size = graph->getScaledSize();
        holder->setObjectSize(size);
        graph->setPosition(size.center());
    }
    kit::layOutInLine(Nodes(_holders), kit::band(0, chooseGraphBarShare, 20));
    for (Math_Object* holder : _holders) addChildNodeToBottomPanel(holder, 2);
    kit::showInTurn(Nodes(_holders), 0.5f, kit::ObjectShowType::bottom);
    // Each graph fades in with the button that holds it, the first at 0.5 s and the second a tenth later.
    const bool rightFirst = _holders.front()->getChildByName("graph") == _right.widget();
    _right.show(rightFirst ? 0.5f : 0.6f);
    _wrong.show(rightFirst ? 0.6f : 0.5f);
}
