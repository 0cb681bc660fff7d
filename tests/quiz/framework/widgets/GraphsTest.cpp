/*
 * Builds bar charts, line plots, pictographs, tables and tallies from pictures with counts, and
 * checks their answers, sizes, drawn nodes and reaction to taps. Graphs come by two paths:
 * `finished` lets GraphHelper build one from a type word, while the other tests make a widget, add
 * items, set the cap and the item size, and only then reload it. Tests that tap or animate also
 * show the graph through the fixture's driver and wait for running fades before they look. Items
 * are addressed by their index in the graph, starting at 0, not by the id of their picture.
 */
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/framework/widgets/graphs/BarChart.h"
#include "quiz/framework/widgets/graphs/GraphHelper.h"
#include "quiz/framework/widgets/graphs/LinePlot.h"
#include "quiz/framework/widgets/graphs/PictoGraph.h"
#include "quiz/framework/widgets/graphs/Table.h"
#include "tests/quiz/framework/QuizFixture.h"

using namespace engine;
using namespace math;

namespace {

class Graphs : public BlocksFixture {
protected:
    // Only four pictures are handed over, so a fifth count has nothing to stand for. The result is
    // null when the type word is not known, and callers that pass a known one use it unchecked.
    static GraphBase* finished(std::string_view type, const std::vector<int>& counts, bool vertical = true) {
        return GraphHelper::createGraph(type, counts, QuizContent::getNumbers(1, 4), vertical, {60, 60}, "", 5);
    }

    /// Two items at 0, with room for five.
    template <class Graph>
    Graph* showEmpty(Graph* graph) {
        // Card 7 becomes item 0 and card 8 item 1; the tests use these indices.
        for (int id : {7, 8}) graph->addItem(card(id), 0);
        graph->setGraphCap(5);
        graph->setItemSize({60, 60});
        graph->setPosition(visibleSize().center());
        graph->reload();
        graph->enableTouchAll();
        driver.show(graph)->show(0, ShowType::fade);
        // The fade has to be over before a test taps an icon or reads its opacity.
        driver.wait(1);
        return graph;
    }

    // Only full opacity counts as lit. An icon dimmed to 80, hidden at 0 or still in the middle of
    // a fade is left out.
    static int litIcons(GraphBase* graph, int index) {
        return std::ranges::count_if(graph->getIconListAtItemIndex(index),
                                     [](Math_Object* icon) { return icon->getImage()->getOpacity() == 255; });
    }
};

TEST_F(Graphs, AnswerQuestionsAboutTheirCounts) {
    // The 99 would be the largest count if it were kept, so the checks below would notice it.
    GraphBase* graph = finished("bar", {3, 5, 5, 3, 99});
    EXPECT_EQ(graph->getNumberItems(), 4) << "a count without a picture is left out";
    // Items 1 and 2 tie at 5 and items 0 and 3 tie at 3; the first of a tie is the answer.
    EXPECT_EQ(graph->getMostItem().index, 1);
    EXPECT_EQ(graph->getLeastItem().index, 0);
    // The distance is signed, first minus second: 3 - 5 = -2. Where one of the two is no item, as
    // 4 here, it is 0.
    EXPECT_EQ(graph->distanceBetweenTwoItems(0, 1), -2);
    EXPECT_EQ(graph->distanceBetweenTwoItems(1, 4), 0);
    // The flag says whether the bound itself counts. More than 3 without it finds the two fives;
    // less than 3 with it finds the two threes.
    EXPECT_EQ(graph->numberOfItemsMoreThan(3, false), 2);
    EXPECT_EQ(graph->numberOfItemsLessThan(3, true), 2);
    EXPECT_EQ(graph->numberOfItemsEqual(5), 2);
    EXPECT_EQ(graph->getItemsEqual(3).back().index, 3);
    graph->increaseValueForItem(3, -2);
    // There is no item 9, and the call must leave the others alone: item 3 stays at 3 - 2 = 1.
    graph->increaseValueForItem(9, 1);
    EXPECT_EQ(graph->getValueOfItem(3), 1);
    EXPECT_EQ(graph->numberOfItemsEqual(3), 1);
    EXPECT_FALSE(graph->removeItem(4));
    EXPECT_TRUE(graph->removeItem(0));
    // Removing item 0 does not renumber the rest, so the first one left still has index 1.
    EXPECT_EQ(graph->getGraphItems().front().index, 1);

    // No counts still make a graph, with range 0, whereas a type word in the wrong case makes
    // none.
    EXPECT_EQ(finished("tally", {})->graphRange(), 0);
    EXPECT_EQ(finished("Bar", {1}), nullptr);
}

TEST_F(Graphs, MakeRoomForTheLargestCount) {
    // Units of 60 leave a name too small to read, and so each title grows by the taller line of its name.
    const std::tuple<const char*, bool, Size> cases[]{
        {"bar", false, {330, 567.38f}},   {"line_plot", false, {340, 557.38f}}, {"picto", true, {120, 487.38f}},
        {"picto", false, {480, 134.76f}}, {"table", true, {240, 134.76f}},      {"tally", true, {300, 120}},
        {"tally", false, {210, 120}},
    };
    // A title is 67.38 high here. The upright pictograph is 7 * 60 + 67.38 = 487.38 high; the
    // lying one is 7 * 60 + 60 = 480 wide and has two rows, 2 * 67.38 = 134.76.
    for (const auto& [type, vertical, size] : cases) {
        const Size drawn = finished(type, {1, 7}, vertical)->getContentSize();
        EXPECT_NEAR(drawn.width, size.width, 0.01f) << type;
        EXPECT_NEAR(drawn.height, size.height, 0.01f) << type;
    }
}

TEST_F(Graphs, ShowTheirCountsInTalliesAndDigits) {
    std::string strokes;
    finished("tally", {7, 0, 10, 4})->forEachInTree([&](Node& node) {
        auto* view = dynamic_cast<ImageView*>(&node);
        // The fifth character from the end is the one before a four-character extension such as
        // ".png", which tells how many strokes the picture shows.
        if (view && view->getPicture().starts_with(themed("common/tally/"))) strokes += view->getPicture().end()[-5];
    });
    // 7 is drawn as 5 and 2, 0 as nothing, 10 as 5 and 5, and 4 as one picture.
    EXPECT_EQ(strokes, "52554");
    EXPECT_EQ(dynamic_cast<Table*>(finished("table", {2, 12}))->getListNumber().at(1)->getValueText(), "12");
}

TEST_F(Graphs, AreFilledInByTapsUntilLocked) {
    auto* plot = make<LinePlot>();
    plot->setShowHintItem(true);
    // The Ref keeps a graph alive after destroy has taken it off its parent, so that getParent can
    // still be asked.
    for (const Ref<GraphBase>& graph : std::vector<Ref<GraphBase>>{make<BarChart>(), make<PictoGraph>(), plot}) {
        showEmpty(graph.get());
        // The icon at place 2 is the third one, so the tap sets the count to 3.
        driver.tap(graph->getIconListAtItemIndex(1).at(2));
        graph->disableTouchAll();
        // Unlocked, this tap would raise item 0 to 1.
        driver.tap(graph->getIconListAtItemIndex(0).at(0));
        EXPECT_EQ(graph->getValueOfItem(0), 0);
        EXPECT_EQ(graph->getValueOfItem(1), 3);
        // Only a graph with a node named "bar" is measured by height, three units of 60; in the
        // others the lit icons are counted.
        if (Node* lastBar = driver.find("bar")) {
            EXPECT_EQ(lastBar->getHeight(), 180);
        } else {
            EXPECT_EQ(litIcons(graph, 1), 3);
        }
        graph->destroy(0, ShowType::fade);
        driver.wait(1);
        EXPECT_EQ(graph->getParent(), nullptr);
    }
}

TEST_F(Graphs, APictographOfMarksHidesTheIconsBeyondTheCount) {
    for (const bool pictures : {true, false}) {
        SCOPED_TRACE(pictures);
        auto* graph = make<PictoGraph>();
        graph->showDataAsIcon(pictures);
        showEmpty(graph);
        graph->changeValueForItem(0, 3);
        // Changing the value and drawing it are separate steps; updateItem starts the animation
        // that the wait lets finish.
        graph->updateItem(0);
        driver.wait(1);
        const auto icons = graph->getIconListAtItemIndex(0);
        // All five icons up to the cap exist whatever the count, so icon 4 is one beyond the count
        // of 3.
        ASSERT_EQ(icons.size(), 5u);
        EXPECT_EQ(litIcons(graph, 0), 3);
        EXPECT_EQ(icons[4]->getImage()->getOpacity(), pictures ? 80 : 0);
        EXPECT_EQ(icons[0]->getImage()->getPicture().ends_with("mark_x.png"), !pictures);
    }
}

TEST_F(Graphs, ALinePlotsTitleWithoutAPictureIsItsNameNineTenthsOfAnItemHigh) {
    const math::ImageRef unpictured = math::resource::ResHelper::createImage("");
    unpictured->addProperty("name_1", "ant");
    auto* plot = make<LinePlot>();
    plot->addItem(Math_Quiz::createObject(0, Permission::none, unpictured, nullptr, {60, 60}), 2);
    plot->setGraphCap(5);
    plot->setItemSize({60, 60});
    plot->reload();
    ASSERT_EQ(plot->getTitles().size(), 1u);
    EXPECT_FLOAT_EQ(plot->getTitles().front()->getLabelValue()->getFontSize(), 0.9f * 60);
}

TEST_F(Graphs, APictographNamesItsTitlesByTheTextKeyItIsGiven) {
    const math::ImageRef ball = math::resource::ResHelper::createImage(Math_Quiz::objectBG()->path);
    ball->addProperty("name_1", "ball");
    ball->addProperty("name_n", "balls");
    // With no key given, setTitleProp is not called and the title is "name_1", even though the
    // count is 2.
    for (const auto& [key, title] : {std::pair<const char*, const char*>{nullptr, "ball"}, {"name_n", "balls"}}) {
        auto* graph = make<PictoGraph>();
        if (key) graph->setTitleProp(key);
        graph->addItem(Math_Quiz::createObject(0, Permission::none, ball, nullptr, {60, 60}), 2);
        graph->setGraphCap(5);
        graph->setItemSize({60, 60});
        graph->reload();
        ASSERT_EQ(graph->getTitles().size(), 1u);
        EXPECT_EQ(graph->getTitles().front()->getValueText(), title);
    }
}

TEST_F(Graphs, ATablesColouredStripsLieBehindItsTitlesAndTheOuterOnesReachFurther) {
    const auto strip = std::make_shared<math::resource::Image>();
    strip->path = "ui/tree.png";
    // There are three items both times. With two pictures the third title gets no strip.
    for (const std::size_t pictures : {3u, 2u}) {
        auto* table = make<Table>();
        for (int id : {7, 8, 9}) table->addItem(card(id), 1);
        table->setGraphCap(5);
        table->setItemSize({150, 60});
        table->setVertivalGraph(true);
        table->setColorIconTitle(true, std::vector(pictures, strip));
        table->reload();
        driver.show(table);
        std::vector<Node*> strips;
        for (Node* child : table->getChildren()) {
            if (child->getName() == "color_title") strips.push_back(child);
        }
        ASSERT_EQ(strips.size(), pictures);
        // A strip is twice the item width of 150, and the outer ones are 10 wider. With two
        // pictures the second is still 300 wide, as its item is the middle one of three.
        const std::pair<float, float> looks[] = {{310, 0.51f}, {300, 0.5f}, {310, 0.47f}};
        for (std::size_t i = 0; i < pictures; ++i) {
            EXPECT_EQ(strips[i]->getContentSize(), Size(looks[i].first, 65)) << i;
            EXPECT_FLOAT_EQ(strips[i]->getAnchorPoint().x, looks[i].second) << i;
            EXPECT_EQ(strips[i]->getPosition(), table->getTitles()[i]->getPosition() + Vec2(0, 4)) << i;
            EXPECT_EQ(strips[i]->getZ(), 2);
        }
    }
}

TEST_F(Graphs, EndOnTheLatestCountWhenItChangesDuringAnAnimation) {
    for (const auto mode : {GraphBase::AnimationMode::FromNothing, GraphBase::AnimationMode::FromCurrent}) {
        auto* graph = showEmpty(make<PictoGraph>());
        graph->setAnimationMode(mode);
        graph->changeValueForItem(0, 5);
        graph->updateItem(0);
        driver.wait(0.25f);
        // A quarter of a second in, three of the five icons are lit, so the next change falls into
        // a running animation. Steps left over from it would light icons beyond the new count of
        // 1.
        EXPECT_EQ(litIcons(graph, 0), 3);
        graph->changeValueForItem(0, 1);
        graph->updateItem(0);
        driver.wait(1);
        EXPECT_EQ(litIcons(graph, 0), 1);
    }
}

}  // namespace
