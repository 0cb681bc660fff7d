// Each test reads the diagram as a child does: where each picture stands in the two circles, and the circles' labels.
#include <map>
#include <set>

#include "engine/draw/DrawNode.h"

#include "CountingFixture.h"
#include "quiz/kit/Quiz.h"

namespace {

enum Circles { leftOnly, rightOnly, both, neither };

class Venn : public Counting {
protected:
    explicit Venn(engine::Size window = {1024, 768}, kqhelper::language::LangId language = kqhelper::language::English)
        : Counting(window, language) {}
    /// Each circle whose label names a colour is drawn in that colour, and its label written in it, found by the
    /// label's id: its shown words are no English colour in Vietnamese.
    void expectCirclesInTheColoursOfTheirLabels();
    /// Tries each picture in the parts in turn until one keeps it, and then answers the questions.
    void sortAndRead();

    /// The diagram's picture, as drawn: two circles of radius 190, 200 apart about the middle of 720 x 400.
    engine::ImageView* diagram() {
        const auto found = shown<engine::ImageView>(
            [](engine::ImageView* view) { return view->getPicture().find("diagram") != std::string::npos; });
        return found.size() == 1 ? found.front() : nullptr;
    }
    /// The part of the diagram that a point of the screen lies in.
    Circles partAt(Vec2 point) {
        engine::ImageView* view = diagram();
        EXPECT_NE(view, nullptr);
        if (!view) return neither;
        const Rect box = view->getBoundingBox();
        const Vec2 corner = view->getParent()->toWorld(box.origin);
        const float scale = box.size.width / 720;
        const Vec2 at = (point - corner) * (1 / scale);
        const bool left = at.distanceTo({260, 200}) <= 190;
        const bool right = at.distanceTo({460, 200}) <= 190;
        return left && right ? both : left ? leftOnly : right ? rightOnly : neither;
    }
    /// A picture lies in a part when its middle and its body around it do.
    std::optional<Circles> wholePartOf(const Math_Object* picture) {
        const Vec2 at = picture->getWorldPosition();
        const float reach = 0.3f * picture->getWidth() * picture->getScale();
        const Circles part = partAt(at);
        for (const Vec2 step : {Vec2{reach, 0}, Vec2{-reach, 0}, Vec2{0, reach}, Vec2{0, -reach}}) {
            if (partAt(at + step) != part) return std::nullopt;
        }
        return part;
    }
    std::array<int, 4> counts() {
        std::array<int, 4> found{};
        for (const Math_Object* picture : pictures()) {
            const std::optional<Circles> part = wholePartOf(picture);
            EXPECT_TRUE(part) << "a picture lies across a line of the diagram";
            if (part) ++found[*part];
        }
        return found;
    }
    /// The count that the question on the bar asks for, by the labels of the circles it names.
    int answerFrom(const std::array<int, 4>& found) {
        const std::string asked = question();
        if (asked.find("both circles") != std::string::npos) return found[both];
        if (asked.find("neither circle") != std::string::npos) return found[neither];
        engine::ImageView* view = diagram();
        std::vector<Label*> labels = shown<Label>([&](Label* label) { return label->getParent() == view; });
        std::ranges::sort(labels, {}, [](Label* label) { return label->getWorldPosition().x; });
        EXPECT_EQ(labels.size(), 2u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (asked.find("the " + labels[i]->getText() + " circle") != std::string::npos)
                return found[i] + found[both];
        }
        ADD_FAILURE() << "the question names no circle: " << asked;
        return -1;
    }
    /// Answers the reading questions from the pictures as they stand, until the quiz ends; each has three buttons of
    /// its own, and after the last the quiz ends without a question more.
    void answerAll() {
        for (int guard = 0; guard < 6 && quiz->getState() != State::ended; ++guard) {
            ASSERT_TRUE(app.waitUntil([&] { return shown<Math_Answer>().size() == 3 && waitsForChild(); }, turnSeconds))
                << describe();
            const std::string right = std::to_string(answerFrom(counts()));
            const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
            ASSERT_EQ(std::ranges::count_if(buttons, [&](Math_Answer* b) { return b->getTextString() == right; }), 1)
                << question();
            for (Math_Answer* button : buttons) {
                if (button->getTextString() == right) continue;
                EXPECT_NE(button->getTextString(), "0") << "a part that holds nothing is only ever the right answer";
                expectRefused([&] { app.tap(button); }, [&] { return showsWrong(button); });
            }
            const int asked = quiz->questionIndex();
            app.tap(*std::ranges::find_if(buttons, [&](Math_Answer* b) { return b->getTextString() == right; }));
            ASSERT_TRUE(app.waitUntil(
                [&] {
                    return quiz->getState() == State::ended ||
                           (quiz->questionIndex() != asked && quiz->getState() == State::playing);
                },
                turnSeconds))
                << describe();
            EXPECT_NE(quiz->questionIndex(), 4) << "the sorting step comes again after a question";
        }
        EXPECT_EQ(quiz->getState(), State::ended);
    }
};

TEST_F(Venn, TheCountsAreReadOffWhereThePicturesStandInTheCircles) {
    forEach({"venn-read", "venn-read-all"}, [&](const std::string&) {
        ASSERT_NE(diagram(), nullptr);
        answerAll();
    });
}

void Venn::expectCirclesInTheColoursOfTheirLabels() {
    const std::map<std::string, std::string> colours{{"red", "red"},         {"đỏ", "red"},        {"blue", "blue"},
                                                     {"xanh dương", "blue"}, {"yellow", "yellow"}, {"vàng", "yellow"}};
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("venn-sort-and-read")));
        engine::ImageView* view = diagram();
        ASSERT_NE(view, nullptr);
        const auto onDiagram = [&](Node* node) { return node->getParent() == view; };
        const std::vector<Label*> labels = shown<Label>(onDiagram);
        const std::vector<DrawNode*> circles = shown<DrawNode>(onDiagram);
        ASSERT_EQ(labels.size(), 2u);
        ASSERT_EQ(circles.size(), 2u);
        EXPECT_NE(circles[0]->getColor(), circles[1]->getColor()) << "the two circles look alike";
        for (int side = 0; side < 2; ++side) {
            const auto named = colours.find(labels[side]->getText());
            if (named == colours.end()) continue;
            seen.insert(named->second);
            const engine::Color colour = kit::Quiz::getColor4B(named->second);
            EXPECT_EQ(circles[side]->getColor(), colour) << "the circle of " << labels[side]->getText();
            EXPECT_EQ(labels[side]->getTextColor(), colour) << "the label " << labels[side]->getText();
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"blue", "red", "yellow"})) << "not every label of a colour was shown";
}

TEST_F(Venn, EachCircleIsDrawnInTheColourThatItsLabelNames) {
    expectCirclesInTheColoursOfTheirLabels();
}

class VietnameseVenn : public Venn {
protected:
    VietnameseVenn() : Venn({1024, 768}, kqhelper::language::Vietnamese) {}
};

TEST_F(VietnameseVenn, EachCircleIsDrawnInTheColourThatItsLabelNames) {
    expectCirclesInTheColoursOfTheirLabels();
}

/// On a wide window too, the parts that take a picture are those that the diagram shows.
class WideVenn : public Venn {
protected:
    WideVenn() : Venn({2560, 1080}) {}
};

void Venn::sortAndRead() {
    ASSERT_NE(diagram(), nullptr);
    const Rect box = diagram()->getBoundingBox();
    const Vec2 corner = diagram()->getParent()->toWorld(box.origin);
    const float scale = box.size.width / 720;
    const auto point = [&](Vec2 inDiagram) { return corner + inDiagram * scale; };
    // The middle of each part, as the diagram shows it.
    const std::array<Vec2, 3> middles{point({130, 200}), point({590, 200}), point({360, 200})};
    const auto all = [&] {
        return shown<Math_Object>([](Math_Object* o) { return o->getImage()->isVisible(); }).size();
    };
    const std::size_t total = all();
    ASSERT_GT(total, 0u);
    // Outside the circles a picture only goes back.
    {
        const Objects supply = freeCards();
        ASSERT_FALSE(supply.empty());
        const WeakRef<Math_Object> picture = supply.front();
        const Vec2 from = picture->getWorldPosition();
        const int wrong = wrongAnswers();
        app.drag(from, point({-60, 200}));
        awaitTurn();
        EXPECT_TRUE(app.waitUntil([&] { return picture->getWorldPosition().distanceTo(from) < 1; }, 2));
        EXPECT_EQ(wrongAnswers(), wrong);
    }
    // Each picture is tried in the parts in turn: a wrong part refuses it, and its own part keeps it.
    std::set<const Math_Object*> ofNeither;
    int placedCount = 0;
    for (int guard = 0; guard < 20 && quiz->getState() == State::playing && quiz->questionIndex() == 4; ++guard) {
        Objects supply = freeCards();
        std::erase_if(supply, [&](const Math_Object* each) { return ofNeither.contains(each); });
        if (supply.empty()) break;
        const WeakRef<Math_Object> picture = supply.front();
        bool placed = false;
        for (int part = leftOnly; part <= both && !placed; ++part) {
            const Vec2 from = picture->getWorldPosition();
            const int wrong = wrongAnswers();
            app.drag(from, middles[part]);
            awaitTurn();
            app.waitUntil([&] { return moving().empty(); }, 2);
            placed = picture->getWorldPosition().distanceTo(from) > 1;
            if (placed) {
                ++placedCount;
                EXPECT_EQ(wholePartOf(picture), static_cast<Circles>(part)) << "it stands outside the part it took";
                EXPECT_EQ(wrongAnswers(), wrong);
            } else {
                EXPECT_EQ(wrongAnswers(), wrong + 1) << "a wrong part is not counted";
            }
            if (quiz->getState() != State::playing) break;
        }
        // A picture that no part keeps belongs to neither circle, and waits to be set aside.
        if (!placed) ofNeither.insert(picture.get());
    }
    EXPECT_EQ(all(), total) << "a picture is lost or doubled in the sorting";
    EXPECT_EQ(placedCount + static_cast<int>(ofNeither.size()), static_cast<int>(total));
    EXPECT_FALSE(ofNeither.empty());
    if (quiz->getQuestion()->getNumberQuestions() > 0 && quiz->getState() != State::ended) {
        app.waitUntil([&] { return quiz->getState() == State::ended || quiz->questionIndex() != 4; }, turnSeconds);
    }
    if (quiz->getState() == State::ended) return;
    answerAll();
}

TEST_F(Venn, EachPictureGoesOnlyIntoItsOwnPartAndThenThePartsAreCounted) {
    forEach({"venn-sort-and-read-all", "venn-sort-and-read", "venn-sort"}, [&](const std::string&) { sortAndRead(); });
}

TEST_F(WideVenn, EachPictureGoesOnlyIntoItsOwnPartAndThenThePartsAreCounted) {
    forEach({"venn-sort-and-read", "venn-read"}, [&](const std::string& name) {
        if (name == "venn-read") return answerAll();
        sortAndRead();
    });
}

/// From one question to the next, a diagram's animals stay and take the new numbers, while dot cards' go down and new
/// ones come up a second after the next question begins; a row of dot cards comes in from the left.
TEST_F(Venn, TheNextQuestionsAnimalsAndTheRowOfCardsComeAsTheirRulesSay) {
    struct Case {
        std::string activity;
        bool buttonsStay;
    };
    for (const Case& each : std::initializer_list<Case>{{"venn-read", true}, {"dot-cards-in-turn", false}}) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(each.activity + ", seed " + std::to_string(seed));
            seedRandom(seed);
            quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(each.activity)));
            ASSERT_TRUE(quiz);
            if (!each.buttonsStay) {
                ASSERT_TRUE(app.waitUntil([&] { return !shown<Math_Group>().empty(); }));
                const std::vector<Math_Group*> rows = shown<Math_Group>();
                ASSERT_EQ(rows.size(), 1u);
                const Vec2 first = rows.front()->getPosition();
                const float scale = rows.front()->getScale();
                awaitTurn();
                EXPECT_LT(first.x, rows.front()->getPosition().x - 50) << "the row comes from the left";
                EXPECT_FLOAT_EQ(scale, rows.front()->getScale()) << "the row does not grow in";
            }
            awaitTurn();
            for (int moved = 0; quiz->getState() == State::playing; ++moved) {
                const std::vector<Math_Answer*> before = shown<Math_Answer>();
                const int asked = quiz->questionIndex();
                makeHintedMove();
                ASSERT_TRUE(app.waitUntil([&] {
                    return (quiz->questionIndex() != asked && quiz->isControlEnabled()) ||
                           quiz->getState() == State::ended;
                }));
                if (quiz->getState() == State::ended) break;
                const auto isNew = [&](Math_Answer* button) { return std::ranges::count(before, button) == 0; };
                if (each.buttonsStay) {
                    // Still the same buttons once any that left would have gone and new ones come.
                    app.waitUntil([] { return false; }, 1.5f);
                    EXPECT_THAT(shown<Math_Answer>(), testing::UnorderedElementsAreArray(before));
                } else {
                    EXPECT_THAT(shown<Math_Answer>(isNew), testing::IsEmpty()) << "the new animals wait";
                    EXPECT_NEAR(secondsUntil([&] { return !shown<Math_Answer>(isNew).empty(); }), 1, 0.05f);
                }
                awaitTurn();
            }
        }
    }
}

TEST_F(Venn, ContentThatCannotBePlayedIsRefusedAtSetUp) {
    struct Case {
        std::string game;
        bool plays;
    };
    const std::vector<Case> cases{
        {R"("make": false, "interprete": true, "number_question": {"minimum": 1, "maximum": 1})", true},
        // No question is drawn, and there is no sorting step: nothing is left to play.
        {R"("make": false, "interprete": true, "number_question": {"minimum": 0, "maximum": 0})", false},
        {R"("make": false, "interprete": false, "number_question": {"minimum": 2, "maximum": 2})", false},
        // The sorting step alone plays.
        {R"("make": true, "interprete": true, "number_question": {"minimum": 0, "maximum": 0})", true},
        // More questions than the list of positions holds are the ones it holds.
        {R"("make": false, "interprete": true, "number_question": {"minimum": 4, "maximum": 6}, "position": ["left"])",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        std::string game = c.game;
        if (game.find("position") == std::string::npos) game += R"(, "position": ["left", "right", "both", "neither"])";
        EXPECT_EQ(startWith("Dova_VennDiagram", R"("game": {)" + game + "}", "venn-read", R"({"image": false})"),
                  c.plays);
    }
}

}  // namespace
