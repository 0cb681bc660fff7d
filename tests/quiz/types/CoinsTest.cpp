// Each test reads what the coins and cards are worth as a child does, from their faces, and answers from that.
#include <numeric>

#include "CountingFixture.h"
#include "DrawnBar.h"

namespace {

class Coins : public Counting {
protected:
    /// What a picture is worth, by what it shows: a coin by its kind, a card by its dots.
    static int worthOf(const Math_Object* picture) {
        static const std::vector<std::pair<std::string, int>> coins{
            {"penny", 1}, {"nickel", 5}, {"dime", 10}, {"quarter", 25}};
        const std::string path = picture->getImageSource() ? picture->getImageSource()->path : "";
        for (const auto& [coin, cents] : coins) {
            if (path.find(coin) != std::string::npos) return cents;
        }
        const std::smatch dots = [&] {
            std::smatch match;
            std::regex_search(path, match, std::regex("dots-([0-9]+)"));
            return match;
        }();
        EXPECT_FALSE(dots.empty()) << "a picture that is worth nothing that one can see: " << path;
        return dots.empty() ? -1 : std::stoi(dots[1]);
    }
    /// What the pictures on the screen are worth, in the order in which they are read.
    std::vector<int> worths() {
        std::vector<int> found;
        for (const Math_Object* picture : pictures()) found.push_back(worthOf(picture));
        return found;
    }
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
    /// The answer to the question on the bar, from the pictures.
    int answerFrom(const std::vector<int>& worth) const {
        if (asks("in all")) return std::accumulate(worth.begin(), worth.end(), 0);
        if (asks("most")) return *std::ranges::max_element(worth);
        if (asks("least") || asks("fewest")) return *std::ranges::min_element(worth);
        const std::size_t place = static_cast<std::size_t>(numberInQuestion());
        EXPECT_LE(place, worth.size()) << "the question names a picture that is not there: " << question();
        return place <= worth.size() ? worth[place - 1] : -1;
    }
};

TEST_F(Coins, EachQuestionIsAnsweredFromWhatThePicturesOnTheScreenAreWorth) {
    // How the pictures of an activity stand: from the largest, from the smallest, or as they come.
    const std::map<std::string, int> order{{"coins-total-small", -1}, {"coins-total", -1}, {"dot-cards-value", 1}};
    forEach({"coins-value-of-each", "coins-total-small", "coins-total", "coins-most-and-least", "dot-cards-in-turn",
             "dot-cards-value", "dot-cards-far-along", "dot-cards-in-all"},
            [&](const std::string& name) {
                const std::vector<int> worth = worths();
                ASSERT_FALSE(worth.empty());
                if (const auto sorted = order.find(name); sorted != order.end()) {
                    EXPECT_TRUE(sorted->second > 0 ? std::ranges::is_sorted(worth)
                                                   : std::ranges::is_sorted(worth, std::greater{}))
                        << "the pictures do not stand in order of their worth";
                }
                const int questions = quiz->getQuestion()->getNumberQuestions();
                std::vector<Math_Answer*> before;
                for (int i = 0; i < questions && quiz->getState() != State::ended; ++i) {
                    SCOPED_TRACE(question());
                    ASSERT_EQ(quiz->questionIndex(), i);
                    // Each question has three buttons of its own, of which one is right, once those of the question
                    // before have gone.
                    ASSERT_TRUE(app.waitUntil(
                        [&] {
                            const std::vector<Math_Answer*> now = shown<Math_Answer>();
                            return now.size() == 3 && std::ranges::none_of(now, [&](Math_Answer* each) {
                                       return std::ranges::count(before, each) > 0;
                                   });
                        },
                        turnSeconds))
                        << describe();
                    before = shown<Math_Answer>();
                    // The last right answer is praised; one before it leads on to the next question.
                    const std::string right = std::to_string(answerFrom(worth));
                    choose<Math_Answer>(
                        shown<Math_Answer>(), [&](Math_Answer* each) { return each->getTextString() == right; },
                        i + 1 == questions);
                    EXPECT_EQ(worths(), worth) << "the pictures change between the questions";
                }
                EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, turnSeconds));
            });
}

// Pictures in a line or in rows stand on the sea, with no plate under them.
TEST_F(Coins, PicturesInALineOrInRowsStandOnNoPlate) {
    forEach({"coins-value-of-each", "coins-total", "coins-total-small"}, [&](const std::string&) {
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        ASSERT_EQ(groups.size(), 1u);
        const ImageView* plate = groups.front()->getBackground();
        EXPECT_TRUE(!plate || !plate->isVisible() || plate->getPicture().empty()) << plate->getPicture();
    });
}

TEST_F(Coins, SelfPlayAnswersEveryQuestionAndPressesNoButtonTwice) {
    forEach({"coins-most-and-least", "dot-cards-in-turn"}, [&](const std::string&) {
        const int questions = quiz->getQuestion()->getNumberQuestions();
        ASSERT_GE(questions, 2);
        const int wrongBefore = wrongAnswers();
        int reached = 0;
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil(
            [&] {
                reached = std::max(reached, quiz->questionIndex());
                return quiz->getState() == State::ended;
            },
            90))
            << describe();
        EXPECT_EQ(reached, questions - 1) << "the quiz is ended before its questions are answered";
        // Of three buttons a question, at most the two wrong ones are pressed before the right one.
        EXPECT_LE(wrongAnswers() - wrongBefore, 2 * questions);
    });
}

TEST_F(Coins, ContentThatCannotBePlayedIsRefusedAtSetUp) {
    struct Case {
        std::string options;
        bool plays;
    };
    const auto with = [](const std::string& range, const std::string& questions) {
        return R"("game": {"group_type": "line", "number_kind": "3..3", "number_range": )" + range +
               R"(, "item_size": {"width": 150, "height": 150}}, "icon": {"same": "kind"}, "question": )" + questions;
    };
    const std::vector<Case> cases{
        {with(R"({"minimum": 3, "maximum": 3})", R"(["value_1", "value_2", "value_3"])"), true},
        // Too few pictures are drawn only where the range allows enough: the third is always there.
        {with(R"({"minimum": 1, "maximum": 4})", R"(["value_1", "value_2", "value_3"])"), true},
        // No draw of the range has a fourth picture.
        {with(R"({"minimum": 1, "maximum": 3})", R"(["value_1", "value_2", "value_4"])"), false},
        // A question that is none of the known ones has no answer of its own.
        {with(R"({"minimum": 3, "maximum": 3})", R"(["value_1", "value_7", "value_3"])"), false},
        {with(R"({"minimum": 3, "maximum": 3})", R"([])"), false},
        // Two sentences for three questions.
        {with(R"({"minimum": 3, "maximum": 3})", R"(["value_1", "value_2", "value_3", "total"])"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            seedRandom(seed);
            ASSERT_EQ(startWith("CountObjectValueQuiz", c.options, "coins-value-of-each", R"({"image": false})"),
                      c.plays);
            if (c.plays) {
                EXPECT_GE(pictures().size(), 3u);
            }
        }
    }
}

// Pictures that keep their width, and so stand taller than their box, such as towers of blocks, stand whole and
// apart, at their own shape, between the question and the buttons, in one row or in several.
TEST_F(Coins, PicturesTallerThanTheirBoxStandWholeBetweenTheQuestionAndTheButtons) {
    for (const char* arrangement : {"line", "queue"}) {
        const std::string options = fmt::format(
            R"("game": {{"group_type": "{}", "max_in_line": 2, "fit_size": "width", )"
            R"("number_kind": {{"minimum": 3, "maximum": 3}}, )"
            R"("number_range": {{"minimum": 3, "maximum": 3}}, "item_size": {{"width": 150, "height": 150}}}}, )"
            R"("icon": {{"same": "color"}}, "question": ["value_1", "value_2", "value_3"])",
            arrangement);
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            SCOPED_TRACE(fmt::format("{}, seed {}", arrangement, seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("CountObjectValueQuiz", options, "coins-value-of-each", R"({"common": "blocks"})"));
            const float buttonsTop = answersTop();
            const Objects towers = pictures();
            ASSERT_EQ(towers.size(), 3U);
            for (const Math_Object* tower : towers) {
                const Rect box = tower->getWorldBox();
                EXPECT_LE(box.maxY(), quiztest::roomTop(*quiz) + 1) << "a tower reaches under the question";
                EXPECT_GE(box.minY(), buttonsTop - 1) << "a tower stands behind the buttons";
                const Size drawn = tower->getImage()->getContentSize();
                const Size natural = tower->getImage()->getNaturalSize();
                EXPECT_NEAR(drawn.width / drawn.height, natural.width / natural.height, 0.01f) << "a tower is pulled";
                for (const Math_Object* other : towers) {
                    EXPECT_TRUE(other == tower || !box.intersects(other->getWorldBox())) << "towers overlap";
                }
            }
        }
    }
}

}  // namespace
