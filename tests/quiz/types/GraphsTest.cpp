// Each test reads the graph as a child does, from its bars, pictures, tallies, marks or numbers, and never asks for a
// hint or the activity's numbers.
#include <map>
#include <ranges>
#include <set>

#include "CountingFixture.h"
#include "core/kqhelper/String.h"
#include "engine/widgets/Text.h"
#include "quiz/content/model/Image.h"
#include "quiz/framework/widgets/graphs/BarChart.h"
#include "quiz/framework/widgets/graphs/LinePlot.h"
#include "quiz/framework/widgets/graphs/PictoGraph.h"
#include "quiz/framework/widgets/graphs/Table.h"
#include "quiz/framework/widgets/graphs/TallyChart.h"
#include "quiz/kit/CardsAndSlots.h"

namespace {

using kqhelper::string::toLower;

/// One title of a graph and the count that the graph shows for it.
struct Kind {
    std::string name;
    std::string plural;
    int count = 0;
};

class Graphs : public Counting {
protected:
    /// The drawn children of the graph, in its own space.
    template <class T>
    static std::vector<T*> drawn(const math::GraphBase* graph) {
        std::vector<T*> found;
        for (Node* child : graph->getChildren()) {
            if (auto* each = dynamic_cast<T*>(child); each && each->isVisible()) found.push_back(each);
        }
        return found;
    }
    static bool sameRow(const Node* a, const Node* b) { return std::abs(a->getPosition().y - b->getPosition().y) < 1; }
    static bool sameColumn(const Node* a, const Node* b) {
        return std::abs(a->getPosition().x - b->getPosition().x) < 1;
    }
    /// A picture or a mark that is drawn in full; the others are shadows of what could be there.
    static bool isOn(const Math_Object* object) {
        return object->getImage()->isVisible() && object->getImage()->getOpacity() == 255 &&
               object->getImage()->getColor() == colors::white;
    }

    /// What the graph on the screen shows, title by title.
    std::vector<Kind> readGraph() { return readGraph(app.find<math::GraphBase>()); }
    static std::vector<Kind> readGraph(const math::GraphBase* graph) {
        EXPECT_TRUE(graph);
        if (!graph) return {};
        std::vector<Kind> kinds;
        for (int index = 0; index < std::ssize(graph->getTitles()); ++index) {
            const Math_Object* title = graph->getTitles()[index];
            kinds.push_back({toLower(title->getImageSource()->getText("name_1")),
                             toLower(title->getImageSource()->getText("name_n")), countFor(graph, index)});
        }
        return kinds;
    }
    static int countFor(const math::GraphBase* graph, int index) {
        const Math_Object* title = graph->getTitles()[index];
        if (dynamic_cast<const math::PictoGraph*>(graph) || dynamic_cast<const math::LinePlot*>(graph)) {
            // Pictures in the title's row, or marks over its tick.
            const auto marks = drawn<Math_Object>(graph);
            return std::ranges::count_if(marks, [&](const Math_Object* mark) {
                return mark != title && isOn(mark) && std::ranges::count(graph->getTitles(), mark) == 0 &&
                       (graph->isVertical() || dynamic_cast<const math::LinePlot*>(graph) ? sameColumn(mark, title)
                                                                                          : sameRow(mark, title));
            });
        }
        if (dynamic_cast<const math::BarChart*>(graph)) {
            // The bar over the title, measured against the numbered axis.
            std::map<int, float> axis;
            for (const Text* number : drawn<Text>(graph)) axis[std::stoi(number->getText())] = number->getPosition().y;
            // The axis may number every count, or only every second or fifth.
            EXPECT_GE(axis.size(), 2u);
            if (axis.size() < 2) return 0;
            const auto [zero, atZero] = *axis.begin();
            const auto [next, atNext] = *std::next(axis.begin());
            const float unit = (atNext - atZero) / static_cast<float>(next - zero);
            for (const Node* bar : graph->getChildren()) {
                if (bar->getName() == "bar" && sameColumn(bar, title))
                    return static_cast<int>(std::lround(bar->getHeight() / unit));
            }
            ADD_FAILURE() << "no bar over a title";
            return 0;
        }
        if (dynamic_cast<const math::TallyChart*>(graph)) {
            // Groups of strokes in the title's row: the picture of each says how many.
            int strokes = 0;
            for (const ImageView* group : drawn<ImageView>(graph)) {
                const std::string& file = group->getPicture();
                const auto at = file.find("common/tally/");
                if (at != std::string::npos && sameRow(group, title)) strokes += std::stoi(file.substr(at + 13));
            }
            return strokes;
        }
        // A table: the number written in the title's row.
        for (const Math_Object* cell : drawn<Math_Object>(graph)) {
            const std::vector<int> numbers = numbersIn(cell->getValueText());
            if (cell != title && numbers.size() == 1 && sameRow(cell, title)) return numbers.front();
        }
        ADD_FAILURE() << "no number beside a title";
        return 0;
    }

    /// How many of the pictures above the graph each of its items stands for.
    std::vector<int> countPictures(const math::GraphBase* graph) {
        // Every picture to look at, outside the graphs.
        const std::vector<math::GraphBase*> graphs = shown<math::GraphBase>();
        const Objects shownPictures = shown<Math_Object>([&](Math_Object* o) {
            return !isCard(o) && o->getImage()->isVisible() &&
                   std::ranges::none_of(graphs, [o](math::GraphBase* each) { return o->isDescendantOf(each); });
        });
        std::vector<int> wanted;
        for (int index = 0; index < std::ssize(graph->getTitles()); ++index) {
            const math::ImageRef& title = graph->getTitles()[index]->getImageSource();
            // A line plot of numbers counts the cards that show so many.
            const std::vector<int> number = numbersIn(title->getText("name_1"));
            wanted.push_back(std::ranges::count_if(shownPictures, [&](Math_Object* picture) {
                const math::ImageRef& drawn = picture->getImageSource();
                return number.size() == 1 ? drawn->getComparisonValue("number") == number.front()
                                          : drawn->path == title->path;
            }));
        }
        return wanted;
    }
    /// The kinds that the question names, in the order named.
    static std::vector<Kind> named(const std::string& question, const std::vector<Kind>& kinds) {
        std::vector<std::pair<std::size_t, Kind>> found;
        for (const Kind& kind : kinds) {
            for (const std::string& word : {kind.plural, kind.name}) {
                const std::regex whole("\\b" + word + "\\b");
                std::smatch match;
                if (std::regex_search(question, match, whole)) {
                    found.emplace_back(match.position(), kind);
                    break;
                }
            }
        }
        std::ranges::sort(found, {}, &std::pair<std::size_t, Kind>::first);
        std::vector<Kind> inOrder;
        for (const auto& [at, kind] : found) inOrder.push_back(kind);
        return inOrder;
    }

    /// Works out the answer of the question in play from the graph, and gives it after a wrong one.
    void answerFromGraph(bool praised) {
        const std::vector<Kind> kinds = readGraph();
        ASSERT_FALSE(kinds.empty());
        const std::string asked = toLower(question());
        const std::vector<Kind> inQuestion = named(asked, kinds);
        const auto has = [&](std::string_view words) { return asked.find(words) != std::string::npos; };
        std::vector<int> counts;
        for (const Kind& kind : kinds) counts.push_back(kind.count);
        const int sum = std::accumulate(counts.begin(), counts.end(), 0);
        const auto number = [&](int right) {
            choose<Math_Answer>(
                shown<Math_Answer>(), [&](Math_Answer* each) { return each->getTextString() == std::to_string(right); },
                praised);
        };
        const auto kindsWith = [&](int count) {
            std::set<std::string> names;
            for (const Kind& kind : kinds) {
                if (kind.count == count) names.insert(kind.name);
            }
            return names;
        };
        const auto oneOf = [&](const std::set<std::string>& names) {
            choose<Math_Answer>(
                shown<Math_Answer>(),
                [&](Math_Answer* button) { return names.count(toLower(button->getTextString())) > 0; }, praised);
        };
        SCOPED_TRACE(asked);
        if (has("make")) {
            // "Which two make 9 together?": a pair of titles whose counts add up to it.
            const std::vector<int> target = numbersIn(asked);
            ASSERT_EQ(target.size(), 1u);
            return choose<Math_Answer>(
                shown<Math_Answer>(),
                [&](Math_Answer* button) {
                    const std::string text = toLower(button->getTextString());
                    const std::vector<Kind> pair = named(text, kinds);
                    return pair.size() == 2 && pair[0].count + pair[1].count == target.front();
                },
                praised);
        }
        if (has("in all")) return number(sum);
        if (has("together")) {
            EXPECT_EQ(inQuestion.size(), 2u);
            return number(inQuestion.at(0).count + inQuestion.at(1).count);
        }
        if ((has("more") || has("fewer")) && inQuestion.size() == 2) {
            // The question says more of the first, or fewer, as the graph shows it.
            EXPECT_EQ(has("more"), inQuestion[0].count > inQuestion[1].count) << "it asks the wrong way round";
            return number(std::abs(inQuestion[0].count - inQuestion[1].count));
        }
        if (has("smallest")) return number(std::ranges::min(counts));
        if (has("largest")) return number(std::ranges::max(counts));
        if (has("fewest")) return oneOf(kindsWith(std::ranges::min(counts)));
        if (has("most")) return oneOf(kindsWith(std::ranges::max(counts)));
        ASSERT_EQ(inQuestion.size(), 1u);
        number(inQuestion.front().count);
    }
    /// The questions come in a random order; only the last answer is praised, before the quiz ends.
    void answerEveryQuestion() {
        const int questions = quiz->getQuestion()->getNumberQuestions();
        for (int asked = 1; quiz->getState() != State::ended; ++asked) {
            ASSERT_LE(asked, questions);
            answerFromGraph(asked == questions);
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
};

TEST_F(Graphs, EveryQuestionOfAGraphIsAnsweredFromWhatItShows) {
    forEach({"graph-read-picture", "graph-read-picture-compare", "graph-read-picture-most", "graph-read-tally",
             "graph-read-bar", "graph-read-table", "graph-read-line-plot", "graph-read-line-plot-count"},
            [&](const std::string&) { answerEveryQuestion(); });
    // A line plot that counts the pets by their height, which lies above its five columns: every column is empty.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("QD_ReadDataGraphQuiz",
                              R"("game": {"chart_type": "line_plot", "number_kind": {"minimum": 5, "maximum": 5}},
                                 "icon": {"different": "height"},
                                 "question": ["number_4", "sum_2", "min_value", "max_value"])",
                              "graph-read-bar", "{}"));
        ASSERT_TRUE(waitsForChild());
        for (const Kind& kind : readGraph()) EXPECT_EQ(kind.count, 0);
        answerEveryQuestion();
    }
}

TEST_F(Graphs, NumberButtonsThatStandTakeTheNextQuestionsNumbersInPlace) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        ASSERT_TRUE(startWith("QD_ReadDataGraphQuiz",
                              R"("game": {"chart_type": "bar", "item_size": {"width": 60, "height": 60},
                                          "number_kind": {"minimum": 4, "maximum": 4},
                                          "number_range": {"minimum": 3, "maximum": 9}},
                                 "question": ["number_4", "sum_2", "min_value", "max_value"])",
                              "graph-read-bar", "{}"));
        for (int asked = 1; asked < 4; ++asked) {
            ASSERT_TRUE(waitsForChild());
            const std::vector<Math_Answer*> before = shown<Math_Answer>();
            ASSERT_EQ(before.size(), 3u);
            answerFromGraph(false);
            ASSERT_TRUE(waitsForChild());
            // The same three buttons, each right or wrong for the question now asked.
            std::vector<Math_Answer*> after = shown<Math_Answer>();
            EXPECT_THAT(after, testing::UnorderedElementsAreArray(before)) << asked;
            EXPECT_EQ(std::ranges::count_if(after, &Math_Answer::isCorrect), 1);
        }
        answerFromGraph(true);
    }
}

/// Number buttons that stand take the next question's numbers as it starts, once the bar has moved on to it: the
/// numbers fade out from then, and never stand new under the question before.
TEST_F(Graphs, StandingButtonsTakeTheNextNumbersOnlyAsTheQuestionStarts) {
    int measured = 0;
    forEach({"graph-read-bar", "venn-read"}, [&](auto) {
        while (quiz->getState() == State::playing) {
            const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
            const auto captions = [&] {
                std::vector<std::string> texts;
                for (const Math_Answer* each : buttons) texts.push_back(each->getTextString());
                return texts;
            };
            const std::vector<std::string> asked = captions();
            const int question = quiz->questionIndex();
            makeHintedMove();
            ASSERT_TRUE(
                app.waitUntil([&] { return quiz->questionIndex() != question || quiz->getState() == State::ended; }));
            EXPECT_EQ(captions(), asked) << "the numbers change under the question before";
            if (quiz->getState() == State::ended) break;
            const float seconds = secondsUntil([&] { return captions() != asked; }, 2);
            if (seconds < 2) {
                ++measured;
                EXPECT_GE(seconds, 0.45f) << "the numbers change before the question starts";
            }
            awaitTurn();
        }
    });
    EXPECT_GT(measured, 0) << "no buttons stood from one question to the next";
}

/// Once the next question starts, names on the bar that stays begin to rise 0.8 s later, names on a bar that rises 1 s
/// later, and animals come 1 s later, once the bar of names has gone down. Two graphs to choose from fade
/// in each with its button, the first at 0.5 s and the second a tenth later; a graph to read is no wider than 0.9 of
/// the screen, and a table to fill grows in.
TEST_F(Graphs, TheButtonsOfTheNextQuestionAndTheGraphsComeAsTheirRulesTimeThem) {
    std::set<std::pair<bool, bool>> seen;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("graph-read-picture-most")));
        while (quiz->getState() == State::playing) {
            const std::vector<Math_Answer*> before = shown<Math_Answer>();
            ASSERT_FALSE(before.empty());
            const bool wereNames = before.front()->getType() == math::common::AnswerType::text;
            const int asked = quiz->questionIndex();
            makeHintedMove();
            ASSERT_TRUE(app.waitUntil([&] {
                return (quiz->questionIndex() != asked && quiz->isControlEnabled()) || quiz->getState() == State::ended;
            }));
            if (quiz->getState() == State::ended) break;
            const auto isNew = [&](Math_Answer* each) { return std::ranges::count(before, each) == 0; };
            std::map<Math_Answer*, Vec2> places;
            for (Math_Answer* each : shown<Math_Answer>(isNew)) places[each] = each->getPosition();
            const bool areNames = !places.empty();
            const float seconds = secondsUntil([&] {
                const std::vector<Math_Answer*> now = shown<Math_Answer>(isNew);
                if (!areNames) return !now.empty();
                return std::ranges::any_of(now, [&](Math_Answer* each) { return each->getPosition() != places[each]; });
            });
            seen.insert({wereNames, areNames});
            EXPECT_NEAR(seconds, wereNames && areNames ? 0.8f : 1, 0.05f) << wereNames << " to " << areNames;
            awaitTurn();
        }
    }
    EXPECT_EQ(seen.size(), 3u) << "names after names, after numbers, and numbers after names";

    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry("graph-choose-picture")));
        ASSERT_TRUE(quiz);
        std::map<const math::GraphBase*, float> comes;
        float seconds = 0;
        while (comes.size() < 2 && seconds < 3) {
            app.step();
            seconds += stepSeconds;
            for (math::GraphBase* graph : shown<math::GraphBase>()) {
                if (graph->getOpacity() > 0 && !comes.contains(graph)) comes[graph] = seconds;
            }
        }
        ASSERT_EQ(comes.size(), 2u);
        const auto [left, right] = std::ranges::minmax(
            comes | std::views::keys, {}, [](const math::GraphBase* graph) { return graph->getWorldPosition().x; });
        EXPECT_NEAR(comes[right] - comes[left], 0.1f, 0.03f);
    }

    // A graph to read is no wider than nine tenths of the screen.
    ASSERT_TRUE(startWith("QD_ReadDataGraphQuiz",
                          R"("game": {"chart_type": "picto", "item_size": {"width": 250, "height": 40},
                                      "number_kind": {"minimum": 4, "maximum": 4},
                                      "number_range": {"minimum": 6, "maximum": 9}},
                             "question": ["number_4", "sum_2", "min_value", "max_value"])",
                          "graph-read-bar", "{}"));
    const math::GraphBase* wide = app.find<math::GraphBase>();
    ASSERT_TRUE(wide);
    EXPECT_LE(wide->getBoundingBox().size.width, 0.9f * visibleSize().width + 1);

    // The table to fill grows in where it stands.
    quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry("graph-table-organize")));
    ASSERT_TRUE(quiz);
    float smallest = 1000;
    for (int step = 0; step < 30; ++step, app.step()) {
        for (const math::GraphBase* table : shown<math::GraphBase>()) smallest = std::min(smallest, table->getScale());
    }
    awaitTurn();
    const std::vector<math::GraphBase*> tables = shown<math::GraphBase>();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_LT(smallest, tables.front()->getScale() / 2);
}

TEST_F(Graphs, EveryKindOfQuestionIsAnsweredOffEveryKindOfGraph) {
    // Between them these ask all thirteen kinds of question; the narrow ranges draw counts that tie.
    const struct {
        std::string activity, questions, kinds, values;
    } asked[]{
        {"graph-read-picture", R"("number_1", "number_2", "number_3")", "3", "1..9"},
        {"graph-read-picture-most", R"("total", "min_item", "max_item")", "3", "2..3"},
        {"graph-read-tally", R"("total", "number_2", "compare")", "4", "0..9"},
        {"graph-read-bar", R"("number_4", "sum_2", "min_value", "max_value")", "4", "1..9"},
        {"graph-read-table", R"("max_item", "make_number", "number_5")", "5", "1..3"},
    };
    for (const std::string chart : {"bar", "pictograph", "tally", "table", "lineplot"}) {
        for (const auto& each : asked) {
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(chart + ", " + each.activity + ", seed " + std::to_string(seed));
                seedRandom(seed);
                const std::vector<int> values = numbersIn(each.values);
                const std::string options = fmt::format(
                    R"("game": {{"chart_type": "{}", "item_size": {{"width": 60, "height": 60}},
                                 "number_kind": {{"minimum": {}, "maximum": {}}},
                                 "number_range": {{"minimum": {}, "maximum": {}}}}}, "question": [{}])",
                    chart, each.kinds, each.kinds, values[0], values[1], each.questions);
                ASSERT_TRUE(startWith("QD_ReadDataGraphQuiz", options, each.activity, "{}"));
                ASSERT_TRUE(waitsForChild());
                answerEveryQuestion();
                if (HasFailure()) return;
            }
        }
    }
}

/// Fills in the empty graph from the pictures above it: first with one item wrong, which done empties again while the
/// others keep their counts, and then right.
class GraphMaking : public Graphs {
protected:
    void setItem(int index, int count) {
        auto* graph = app.find<math::GraphBase>();
        if (count == 0) return;
        const Objects cells = graph->getIconListAtItemIndex(index);
        ASSERT_LE(count, std::ssize(cells)) << "the graph has no cell for the count";
        app.tap(cells[count - 1]);
        app.wait(0.2f);
        EXPECT_EQ(countFor(graph, index), count) << "the graph does not show the tapped count";
    }
    Math_Answer* doneButton() {
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        EXPECT_EQ(buttons.size(), 1u);
        return buttons.front();
    }
    void makeTheGraph() {
        const std::vector<int> wanted = countPictures(app.find<math::GraphBase>());
        ASSERT_FALSE(wanted.empty());
        for (const Kind& kind : readGraph()) EXPECT_EQ(kind.count, 0) << "the graph does not start empty";
        const int cells = std::ssize(app.find<math::GraphBase>()->getIconListAtItemIndex(0));
        const int wrong = wanted[0] < cells ? wanted[0] + 1 : wanted[0] - 1;
        for (int index = 0; index < std::ssize(wanted); ++index) setItem(index, index == 0 ? wrong : wanted[index]);
        auto* graph = app.find<math::GraphBase>();
        expectRefused([&] { app.tap(doneButton()); }, [&] { return countFor(graph, 0) == 0; });
        for (int index = 1; index < std::ssize(wanted); ++index)
            EXPECT_EQ(countFor(graph, index), wanted[index]) << "a right item is emptied";
        setItem(0, wanted[0]);
        // Once every count is right, the hand shows nothing, though the automatic player still finds done.
        QuizGuideCenter* hand = Math_Quiz::guide();
        int hints = 0;
        const Owner owner;
        hand->setGestureObserver(owner, [&](const HintGesture&) { ++hints; });
        app.wait(20);
        EXPECT_EQ(hints, 0) << "the hand shows the done button";
        const std::optional<HintGesture> played = hand->requestHint();
        ASSERT_TRUE(played);
        EXPECT_LT(played->points.front().distanceTo(doneButton()->getWorldPosition()), 1);
        app.tap(doneButton());
        expectAccepted();
    }
};

TEST_F(GraphMaking, TheChildMakesAGraphOfThePicturesAndDoneEmptiesTheWrongItems) {
    forEach({"graph-make-picture", "graph-make-picture-free", "graph-make-bar", "graph-make-bar-table",
             "graph-make-line-plot-plain", "graph-make-line-plot"},
            [&](const std::string&) { makeTheGraph(); });
    // Counts above the room that the graph was given get room of their own.
    for (const std::string type : {"MakeBarGraphQuiz", "QD_PictoGraphQuiz"}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(startWith(type,
                              R"("game": {"number_kind": {"minimum": 3, "maximum": 3}},
                                 "object": {"number": {"minimum": 5, "maximum": 7}},
                                 "chart": {"chart_cap": 3, "chart_type": "bar"})",
                              "graph-make-bar", "{}"));
        makeTheGraph();
    }
}

TEST_F(Graphs, TheGraphThatShowsThePicturesIsChosenAndTheOtherRefused) {
    const auto chooseTheGraph = [&] {
        const std::vector<math::GraphBase*> graphs = shown<math::GraphBase>();
        ASSERT_EQ(graphs.size(), 2u);
        const auto countsOf = [](const math::GraphBase* graph) {
            std::vector<int> counts;
            for (const Kind& kind : readGraph(graph)) counts.push_back(kind.count);
            return counts;
        };
        const std::vector<int> pictures = countPictures(graphs.front());
        EXPECT_EQ(pictures, countPictures(graphs.back())) << "the graphs name different kinds";
        choose<Math_Object>(shown<Math_Object>([&](Math_Object* o) { return o->getChildByName("graph") != nullptr; }),
                            [&](Math_Object* holder) {
                                return countsOf(static_cast<math::GraphBase*>(holder->getChildByName("graph"))) ==
                                       pictures;
                            });
    };
    forEach({"graph-choose-picture", "graph-choose-picture-free", "graph-choose-bar", "graph-choose-tally",
             "graph-choose-table", "graph-choose-line-plot-plain", "graph-choose-line-plot"},
            [&](const std::string&) { chooseTheGraph(); });
    // Counts that can only be one number, and cards with more dots than the plot has columns.
    for (
        const std::string options :
        {R"("game": {"kind": 3}, "object": {"number": {"minimum": 2, "maximum": 2}}, "chart": {"different_number": false})",
         R"("game": {"kind": 3}, "object": {"display": {"type": "table"}}, "chart": {"chart_type": "line_plot"},
                "icon": {"different": "number"})"}) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(options + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("QD_ChooseCorrectGraphQuiz", options, "graph-choose-line-plot", "{}"));
            ASSERT_TRUE(waitsForChild());
            chooseTheGraph();
        }
    }
    // A table shows each kind once and keeps a cell for every picture: three kinds of two in rows of five take two.
    const auto tableHeight = [&](int each) {
        const std::string options = fmt::format(
            R"("game": {{"kind": 3}}, "object": {{"number": {{"minimum": {0}, "maximum": {0}}},
               "display": {{"type": "table", "max_line": 5}}}}, "chart": {{"chart_type": "bar", "different_number": false}})",
            each);
        if (!startWith("QD_ChooseCorrectGraphQuiz", options, "graph-choose-bar", R"({"image": false})")) return 0.f;
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        return groups.empty() ? 0.f : groups.front()->getContentSize().height;
    };
    const float oneRow = tableHeight(1);
    EXPECT_GT(oneRow, 0);
    EXPECT_GT(tableHeight(2), oneRow);
}

TEST_F(Graphs, HowManyOfEachKindIsCountedAndItsPicturesLightUp) {
    const auto countEachKind = [&] {
        const int questions = quiz->getQuestion()->getNumberQuestions();
        std::vector<Math_Answer*> before;
        for (int asked = 1; quiz->getState() != State::ended; ++asked) {
            ASSERT_LE(asked, questions);
            const std::string words = toLower(question());
            SCOPED_TRACE(words);
            // The question names the kind by its plural, or by what all of its pictures are.
            const auto names = [&](const std::string& word) {
                return !word.empty() && std::regex_search(words, std::regex("\\b" + toLower(word) + "\\b"));
            };
            const Objects all = pictures();
            Objects kind;
            for (Math_Object* picture : all) {
                const math::ImageRef& item = picture->getImageSource();
                if (names(item->getText("name_n")) || names(item->getText("kind"))) kind.push_back(picture);
            }
            ASSERT_FALSE(kind.empty());
            // The buttons stay from kind to kind, and their numbers fade over to the next kind's.
            if (!before.empty()) app.wait(1);
            const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
            if (!before.empty()) {
                EXPECT_THAT(buttons, testing::UnorderedElementsAreArray(before)) << "the buttons leave between kinds";
            }
            before = buttons;
            std::set<std::string> numbers;
            for (Math_Answer* button : buttons) numbers.insert(button->getTextString());
            EXPECT_EQ(numbers.size(), 4u) << "four different numbers are offered";
            choose<Math_Answer>(
                buttons, [&](Math_Answer* button) { return button->getTextString() == std::to_string(kind.size()); },
                asked == questions,
                [&] {
                    EXPECT_TRUE(app.waitUntil(
                        [&] {
                            return std::ranges::all_of(all, [&](Math_Object* picture) {
                                return picture->isSelected() == (std::ranges::count(kind, picture) > 0);
                            });
                        },
                        1))
                        << "the pictures of the kind, and only they, light up";
                });
        }
    };
    forEach({"graph-how-many-each", "graph-how-many-each-scattered", "graph-how-many-each-picked"},
            [&](const std::string&) { countEachKind(); });
    // Counts from a range that holds fewer than four numbers, and kinds that share every key.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("QD_HowManyKindQuiz",
                              R"("game": {"object_kind": {"minimum": 2, "maximum": 2}, "type": false},
                                 "object": {"number": {"minimum": 2, "maximum": 3}})",
                              "graph-how-many-each-scattered", "{}"));
        ASSERT_TRUE(waitsForChild());
        countEachKind();
    }
}

TEST_F(Graphs, EachKindsCountGoesIntoItsRowOfTheTableWhichThenShowsTheCounts) {
    const auto organize = [&] {
        auto* table = app.find<math::GraphBase>();
        ASSERT_TRUE(table);
        const std::vector<int> counts = countPictures(table);
        const std::vector<Math_Slot*> slots = shown<Math_Slot>();
        ASSERT_EQ(slots.size(), counts.size());
        for (Math_Slot* slot : slots) {
            // The slot covers the count in the row, or the column, of its title.
            const Vec2 at = slot->getWorldPosition();
            const auto& titles = table->getTitles();
            const auto title = std::ranges::find_if(titles, [&](const Math_Object* each) {
                const Vec2 place = each->getWorldPosition();
                return table->isVertical() ? std::abs(place.x - at.x) < 1 : std::abs(place.y - at.y) < 1;
            });
            ASSERT_NE(title, titles.end());
            fill(slot, counts[title - titles.begin()]);
        }
        // Half a second after the last card the slots go, and the counts begin to show half a second after them.
        const float scale = slots.front()->getScale();
        EXPECT_NEAR(secondsUntil([&] { return slots.front()->getScale() != scale; }), 0.5f, 0.05f);
        const Math_Object* count = static_cast<math::Table*>(table)->getListNumber().front();
        EXPECT_NEAR(secondsUntil([&] { return count->getActionCount() > 0; }), 0.5f, 0.05f);
        EXPECT_TRUE(app.waitUntil(
            [&] {
                std::vector<int> shown;
                for (const Math_Object* number : static_cast<math::Table*>(table)->getListNumber()) {
                    if (number->getOpacity() < 255) return false;
                    shown.push_back(numbersIn(number->getValueText()).at(0));
                }
                return shown == counts;
            },
            2))
            << "the table does not show the counts once it is filled";
        expectAccepted();
    };
    forEach({"graph-table-organize", "graph-table-organize-repeat"}, [&](const std::string&) { organize(); });
    // Counts that cannot differ from one another, as the defaults have them, are drawn as they come.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("QD_OrganizeDataTableQuiz", R"("game": {"size": {"width": 90, "height": 90}})",
                              "graph-table-organize", "{}"));
        ASSERT_TRUE(waitsForChild());
        organize();
    }
}

// A table of four columns once reached with its frame onto the wavy edge of the panel of numbers.
TEST_F(Graphs, TheTableToFillKeepsItsFrameOffThePanelOfNumbers) {
    forEach({"graph-table-organize", "graph-table-organize-repeat"}, [&](const std::string&) {
        const auto* table = app.find<math::GraphBase>();
        ASSERT_TRUE(table);
        const float panel = engine::visibleSize().width * (1 - kit::CardsAndSlots::rightBarRatio());
        // The frame stands 8 points out of the table, and the panel's edge waves 15 points into the room.
        const float frame = 8 * table->getScale();
        const engine::Rect box = table->getWorldBox();
        EXPECT_GE(box.minX() - frame, 0);
        EXPECT_LE(box.maxX() + frame, panel - 15) << "the table's frame reaches the panel";
    });
}

TEST_F(Graphs, AGraphThatCannotBeAskedAboutIsRefusedAndMisspeltWordsAreRefused) {
    const struct {
        std::string filesOf, options;
    } refused[]{
        {"graph-read-bar", R"("game": {"chart_type": "pie"}, "question": ["total"])"},
        // One question of the three that the activity's texts ask.
        {"graph-read-table", R"("game": {"number_kind": {"minimum": 5, "maximum": 5}}, "question": ["max_item"])"},
        // Nothing that it asks fits a graph of two kinds.
        {"graph-read-picture", R"("game": {"number_kind": {"minimum": 2, "maximum": 2}}, "question": ["number_3"])"},
        {"graph-read-bar", R"("game": {"vertical_chart": 1}, "question": ["total"])"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith("QD_ReadDataGraphQuiz", each.options, each.filesOf, "{}")) << each.options;
    }
    // A question word that is not a kind of question is left out, and named for the author; a repeat asks once.
    kit::clearUnknownWords();
    const std::string asked =
        R"("game": {"number_kind": {"minimum": 4, "maximum": 4}}, "question": ["number_4", "sum_2", "min_value", )";
    for (const char* extra : {R"("max_value")", R"("max_value", "sum_2")"}) {
        EXPECT_TRUE(startWith("QD_ReadDataGraphQuiz", asked + extra + "]", "graph-read-bar", "{}")) << extra;
    }
    EXPECT_THAT(kit::unknownWords(), testing::IsEmpty());
    ASSERT_TRUE(startWith("QD_ReadDataGraphQuiz", asked + R"("max_value", "totl"])", "graph-read-bar", "{}"));
    EXPECT_THAT(kit::unknownWords(), testing::ElementsAre("question: totl"));
    ASSERT_TRUE(waitsForChild());
    answerEveryQuestion();
    kit::clearUnknownWords();
    const struct {
        std::string type, options;
    } unmade[]{
        // A tally chart and a table cannot be tapped.
        {"MakeBarGraphQuiz",
         R"("game": {"number_kind": {"minimum": 3, "maximum": 3}}, "chart": {"chart_type": "tally"})"},
        {"MakeBarGraphQuiz",
         R"("game": {"number_kind": {"minimum": 3, "maximum": 3}}, "chart": {"chart_type": "pie"})"},
        // No kinds to count.
        {"QD_PictoGraphQuiz", R"("chart": {"chart_cap": 5})"},
    };
    for (const auto& each : unmade)
        EXPECT_FALSE(startWith(each.type, each.options, "graph-make-bar", "{}")) << each.options;
}

}  // namespace
