// Each test reads the shape as a child does: which marked part of the picture an empty place stands beside, and
// which lettered dot comes next.
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "engine/draw/Bitmap.h"
#include "quiz/content/Options.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/content/model/Image.h"

namespace {

/// Plays an activity of the course with pictures and traces that an author drew otherwise.
class Traced : public Counting {
protected:
    /// Every picture of the activity traced so, and, where `filled`, drawn to the edges of its box.
    bool startTraced(const std::string& name, const std::string& type, const std::string& tracing, bool filled) {
        const TemporaryFolder folder;
        if (!copyOfActivity(name, folder)) return false;
        for (const char* pictures : {"images", "hdr/images"}) {
            if (!filled || !std::filesystem::exists(folder.path() + pictures)) continue;
            for (const auto& file : std::filesystem::directory_iterator(folder.path() + pictures))
                EXPECT_TRUE(Bitmap(400, 400, Color{90, 160, 220}).savePng(file.path().string()));
        }
        changeIcons(folder, [&](rapidjson::Document& icons) {
            for (auto& language : icons.GetArray()) {
                for (auto& icon : language["icons"].GetArray())
                    icon["tracing"].SetString(tracing, icons.GetAllocator());
            }
        });
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), type)));
        if (quiz) awaitTurn();
        return quiz;
    }
    /// The box holds whole between the drawn question bar and that height.
    void expectBelowBar(const Node* node, float bottom, const std::string& what) {
        const Rect box = node->getWorldBox();
        EXPECT_LE(box.maxY(), quiztest::barFoot(*quiz)) << what << " runs under the question bar";
        EXPECT_GE(box.minY(), bottom - 1) << what << " runs too low";
    }
};

class Shapes : public Traced {
protected:
    /// The picture of the shape: the one block that shows a picture and is not touched.
    Math_Object* shape() {
        const Objects found = shown<Math_Object>(
            [](Math_Object* o) { return !isCard(o) && o->getImageSource() && !o->getImageSource()->tracing.empty(); });
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
    /// The word for the part whose mark ends beside the place: the place's near edge meets the end of its line.
    std::string partBeside(const Math_Slot* slot, bool flat) {
        Math_Object* picture = shape();
        const math::KQTrace trace = math::KQTrace::create(picture->getImageSource()->tracing);
        const Vec2 place = slot->getWorldPosition();
        const float halfWidth = 0.5f * slot->getContentSize().width;
        int nearest = 0;
        float distance = std::numeric_limits<float>::max();
        for (const math::KQPoint& point : trace.points) {
            const Vec2 end = math::KQTrace::getLocation(point, picture->getWorldPosition(), picture->getContentSize());
            if (std::abs(std::abs(place.x - end.x) - halfWidth) > 1) continue;
            if (std::abs(place.y - end.y) < distance) {
                distance = std::abs(place.y - end.y);
                nearest = point.order;
            }
        }
        const std::vector<std::string> flatWords{"side", "corner"}, solidWords{"face", "edge", "vertex"};
        const std::vector<std::string>& words = flat ? flatWords : solidWords;
        EXPECT_TRUE(nearest >= 1 && nearest <= std::ssize(words)) << "the place stands beside no marked part";
        return nearest >= 1 && nearest <= std::ssize(words) ? words[nearest - 1] : "";
    }
};

TEST_F(Shapes, EachPlaceTakesTheWordForThePartItStandsBesideAndTwoPlacesOfOnePartBothFill) {
    forEach({"shape-sides-corners", "shape-two-sides", "shape-corners-only", "solid-faces-edges-vertices",
             "solid-faces-edges", "solid-two-vertices"},
            [&](const std::string& name) {
                const Objects cards = freeCards();
                const bool flat =
                    std::ranges::any_of(cards, [](Math_Object* card) { return card->getValueText() == "side"; });
                EXPECT_EQ(cards.size(), flat ? 2u : 3u);
                const std::vector<Math_Slot*> places = shown<Math_Slot>();
                EXPECT_EQ(places.size(), name.starts_with("shape-two") || name.starts_with("solid-two") ||
                                                 name == "solid-faces-edges-vertices"
                                             ? 3u
                                         : name == "shape-corners-only" ? 1u
                                                                        : 2u);
                for (std::size_t i = 0; i < places.size(); ++i) {
                    const std::string word = partBeside(places[i], flat);
                    ASSERT_FALSE(word.empty());
                    fill(places[i]->getWorldPosition(),
                         [&](Math_Object* card) { return card->getValueText() == word; });
                    if (i + 1 < places.size()) {
                        EXPECT_EQ(quiz->getState(), State::playing);
                    }
                }
                expectAccepted();
            });
}

// A second place of one part stacks beside the first, away from the middle of the shape; beside a mark above the
// middle it once rose under the question bar.
TEST_F(Shapes, ThePlacesStandClearOfTheQuestionAndOfTheWords) {
    forEach({"shape-two-sides", "solid-two-vertices"}, [&](const std::string&) {
        const float words = 0.25f * engine::visibleSize().height;
        for (const Math_Slot* place : shown<Math_Slot>()) {
            const engine::Rect box = place->getWorldBox();
            EXPECT_LE(box.maxY(), quiztest::roomTop(*quiz) + 1) << "a place reaches the question bar";
            EXPECT_GE(box.minY(), words - 1) << "a place reaches the words";
        }
    });
}

class Dots : public Traced {
protected:
    /// The lettered dots, from "a" on.
    Objects dots() {
        Objects found = shown<Math_Object>(
            [](Math_Object* o) { return o->getImageSource() && o->getImageSource()->getText("name_1").size() == 1; });
        std::ranges::sort(found, {}, [](Math_Object* dot) { return dot->getImageSource()->getText("name_1"); });
        return found;
    }
    Math_Object* hiddenShape() {
        const Objects found = app.findAll<Math_Object>();
        const auto shape = std::ranges::find_if(found, [&](Math_Object* o) {
            return o->isDescendantOf(quiz) && o->getImageSource() && !o->getImageSource()->tracing.empty();
        });
        return shape == found.end() ? nullptr : *shape;
    }
};

TEST_F(Dots, TheShapeIsDrawnSideBySideFromEachLetterToTheNextAndThenShown) {
    forEach({"connect-three-sides", "connect-four-sides", "connect-many-sides"}, [&](const std::string&) {
        const Objects corners = dots();
        ASSERT_GE(corners.size(), 3u);
        EXPECT_EQ(corners.front()->getImageSource()->getText("name_1"), "a");
        Math_Object* shape = hiddenShape();
        ASSERT_TRUE(shape);
        EXPECT_FALSE(shape->getImage()->isVisible()) << "the shape gives itself away before it is drawn";
        const auto at = [](Math_Object* dot) { return dot->getWorldPosition(); };
        const int wrongBefore = wrongAnswers();
        // The sides go round the letters; the last one back to "a" is drawn the other way.
        for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
            if (i == 1) {
                // A line across the shape, and a side drawn again, keep nothing and count nothing.
                if (corners.size() > 3) app.drag(at(corners[0]), at(corners[2]));
                app.drag(at(corners[1]), at(corners[0]));
                awaitTurn();
                EXPECT_EQ(wrongAnswers(), wrongBefore);
                EXPECT_EQ(quiz->getState(), State::playing);
            }
            app.drag(at(corners[i]), at(corners[i + 1]));
            awaitTurn();
            EXPECT_EQ(quiz->getState(), State::playing) << "side " << i;
        }
        // A tap that draws nothing counts as a wrong answer.
        app.tap(at(corners[0]));
        awaitTurn();
        EXPECT_EQ(wrongAnswers(), wrongBefore + 1);
        app.drag(at(corners.front()), at(corners.back()));
        EXPECT_TRUE(
            app.waitUntil([&] { return shape->getImage()->isVisible() && shape->getOpacity() == 255; }, turnSeconds))
            << "the drawn shape is not shown";
        expectAccepted();
    });
}

// These let the child in only once the question has been said; the question must still be there to read then.
TEST_F(Dots, TheQuestionStaysOnScreenWhenTheChildsTurnComesAfterIt) {
    forEach({"connect-three-sides", "connect-many-sides", "dots-5", "order-5"}, [&](const std::string&) {
        const auto* plate = quiz->getQuestion()->getChildByName<ImageView>("background");
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->getOpacity(), 255) << "no question to read: " << question();
        EXPECT_GT(plate->getWorldPosition().y, visibleSize().height - Math_Question::barReach)
            << "the question has slid off the screen";
        EXPECT_FALSE(question().empty());
    });
}

// A shape that fills its picture, at 0.625 of the height, once ran under the question bar, and the place beside a mark
// near its top further still; a mark near its foot puts a place down by the words.
TEST_F(Shapes, AShapeThatFillsItsPictureAndThePlacesAtItsTopAndFootStandBetweenTheQuestionAndTheWords) {
    const std::string marks = R"({"position": [{"order": 1, "horizontal_axis": 0, "vertical_axis": 500}, )"
                              R"({"order": 2, "horizontal_axis": 1000, "vertical_axis": 950}, )"
                              R"({"order": 3, "horizontal_axis": 1000, "vertical_axis": 40}], "paths": []})";
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "flat" : "solid");
        ASSERT_TRUE(startTraced(flat ? "shape-sides-corners" : "solid-faces-edges-vertices",
                                "Tarn_IdentifySideAndCornerQuiz", marks, true));
        const float words = 0.25f * engine::visibleSize().height;
        expectBelowBar(shape(), words, "the shape");
        const std::vector<Math_Slot*> places = shown<Math_Slot>();
        ASSERT_EQ(places.size(), flat ? 2u : 3u);
        for (Math_Slot* place : places) {
            expectBelowBar(place, words, "a place");
            const std::string word = partBeside(place, flat);
            ASSERT_FALSE(word.empty());
            fill(place->getWorldPosition(), [&](Math_Object* card) { return card->getValueText() == word; });
        }
        expectAccepted();
    }
}

TEST_F(Shapes, OptionsThatCannotBePlayedAreRefusedAndMisspeltWordsAreNamed) {
    const struct {
        std::string game, random;
    } refused[]{
        {R"("2d_config": [])", "{}"},
        {R"("shape_type": "3D", "3d_config": [])", "{}"},
        // A picture without the marks that the places stand beside.
        {"", R"({"common": "dot"})"},
        // The flat shapes mark no vertex.
        {R"("shape_type": "3D", "3d_config": ["vertex"])", "{}"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith("Tarn_IdentifySideAndCornerQuiz", R"("game": {)" + each.game + "}",
                               "shape-sides-corners", each.random))
            << each.game;
    }
    // Every other word than those of the options names a solid, or the last part; it plays so, and is named.
    const struct {
        std::string game, named;
    } misspelt[]{
        {R"("shape_type": "2d", "3d_config": ["face"])", "shape_type: 2d"},
        {R"("2d_config": ["sides"])", "2d_config: sides"},
        {R"("shape_type": "3D", "3d_config": ["edges"])", "3d_config: edges"},
    };
    for (const auto& each : misspelt) {
        kit::clearUnknownWords();
        EXPECT_TRUE(startWith("Tarn_IdentifySideAndCornerQuiz", R"("game": {)" + each.game + "}",
                              "solid-faces-edges-vertices", "{}"))
            << each.game;
        EXPECT_THAT(kit::unknownWords(), testing::ElementsAre(each.named));
    }
    kit::clearUnknownWords();
}

TEST_F(Dots, PicturesWithoutSidesToDrawAreRefused) {
    // The common pictures have no trace, and the flat shapes to label have points but no strokes.
    EXPECT_FALSE(startWith("ConnectThreeDotsQuiz", R"("game": {})", "connect-three-sides", R"({"common": "dot"})"));
    EXPECT_FALSE(startWith("ConnectThreeDotsQuiz", R"("game": {})", "shape-sides-corners", "{}"));
    // Dots are found and lettered by the order of their points: one left out names no letter.
    const auto triangle = [](int last) {
        return fmt::format(R"({{"position": [{{"order": 1, "horizontal_axis": 500, "vertical_axis": 700}}, )"
                           R"({{"order": 2, "horizontal_axis": 800, "vertical_axis": 300}}, )"
                           R"({{"order": {0}, "horizontal_axis": 200, "vertical_axis": 300}}], "paths": [)"
                           R"({{"path_number": 1, "point": "1,2"}}, {{"path_number": 2, "point": "2,{0}"}}, )"
                           R"({{"path_number": 3, "point": "{0},1"}}]}})",
                           last);
    };
    EXPECT_TRUE(startTraced("connect-three-sides", "ConnectThreeDotsQuiz", triangle(3), false));
    EXPECT_FALSE(startTraced("connect-three-sides", "ConnectThreeDotsQuiz", triangle(4), false));
}

// A dot near the top of the shape's box once stood under the question bar for the whole quiz.
TEST_F(Dots, DotsNearTheTopOfTheShapeStandBelowTheQuestionBar) {
    const std::string triangle =
        R"({"position": [{"order": 1, "horizontal_axis": 500, "vertical_axis": 930}, )"
        R"({"order": 2, "horizontal_axis": 900, "vertical_axis": 100}, )"
        R"({"order": 3, "horizontal_axis": 100, "vertical_axis": 100}], "paths": [)"
        R"({"path_number": 1, "point": "1,2"}, {"path_number": 2, "point": "2,3"}, {"path_number": 3, "point": "3,1"}]})";
    const std::string square = R"({"position": [{"order": 1, "horizontal_axis": 100, "vertical_axis": 940}, )"
                               R"({"order": 2, "horizontal_axis": 900, "vertical_axis": 940}, )"
                               R"({"order": 3, "horizontal_axis": 900, "vertical_axis": 60}, )"
                               R"({"order": 4, "horizontal_axis": 100, "vertical_axis": 60}], "paths": [)"
                               R"({"path_number": 1, "point": "1,2"}, {"path_number": 2, "point": "2,3"}, )"
                               R"({"path_number": 3, "point": "3,4"}, {"path_number": 4, "point": "4,1"}]})";
    for (const std::string& trace : {triangle, square}) {
        ASSERT_TRUE(startTraced("connect-three-sides", "ConnectThreeDotsQuiz", trace, false));
        const Objects corners = dots();
        ASSERT_GE(corners.size(), 3u);
        for (const Math_Object* dot : corners)
            expectBelowBar(dot, 0, "dot " + dot->getImageSource()->getText("name_1"));
        // The sides still join the dots where they stand.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            app.drag(corners[i]->getWorldPosition(), corners[(i + 1) % corners.size()]->getWorldPosition());
            if (i + 1 < corners.size()) awaitTurn();
        }
        expectAccepted();
    }
}

}  // namespace
