// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <numeric>
#include <regex>
#include <set>

#include "Authored.h"
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "engine/Random.h"
#include "engine/draw/DrawNode.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/Staging.h"
#include "quiz/types/placevalue/Bexo_ReadingNumber.h"
#include "quiz/types/placevalue/CompareWithChart.h"
#include "quiz/types/placevalue/QD_CountBlockQuiz.h"
#include "quiz/types/placevalue/QD_TableValueQuiz.h"
#include "quiz/types/placevalue/Vesk_FindNumberQuiz.h"

namespace {

using placevalue::BlockAnswer;

// A count of 1 takes the singular and every other count takes an "s", 0 included: (1, "ten") gives
// "1 ten" and (0, "one") gives "0 ones". The tests compare this text with captions, so a change of
// wording here has to match what the buttons say.
std::string placeWords(int count, const std::string& place) {
    return fmt::format("{} {}{}", count, place, count == 1 ? "" : "s");
}

/// "4 tens and 7 ones", with every place of the number.
std::string inPlaces(int number) {
    // The position in this list is the power of ten, so the names reach as far as 999. A number of
    // four digits would index past the end; a larger range needs its name added here first.
    const std::vector<std::string> places{"one", "ten", "hundred"};
    std::vector<int> digits;
    // The digits are taken from the ones upwards, so digits[0] is the ones: 407 gives {7, 0, 4}. A
    // zero inside the number stays a digit of its own and is spoken, as "4 hundreds 0 tens and 7
    // ones".
    for (int rest = number; rest > 0; rest /= 10) digits.push_back(rest % 10);
    // For 0 the loop above never runs. The single digit put in here makes the text "0 ones" rather
    // than nothing.
    if (digits.empty()) digits.push_back(0);
    std::string text;
    for (int place = static_cast<int>(digits.size()) - 1; place >= 0; --place) {
        // The first place gets no separator, " and " stands before the ones alone, and a plain
        // space stands before the others. So 922 reads "9 hundreds 2 tens and 2 ones", and 7 reads
        // just "7 ones".
        if (!text.empty()) text += place == 0 ? " and " : " ";
        text += placeWords(digits[place], places[place]);
    }
    return text;
}

/// The number that words such as "three hundred forty-two" name.
int readWords(const std::string& words) {
    static const std::map<std::string, int> values{
        {"zero", 0},      {"one", 1},       {"two", 2},       {"three", 3},    {"four", 4},     {"five", 5},
        {"six", 6},       {"seven", 7},     {"eight", 8},     {"nine", 9},     {"ten", 10},     {"eleven", 11},
        {"twelve", 12},   {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17},
        {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},   {"thirty", 30},  {"forty", 40},   {"fifty", 50},
        {"sixty", 60},    {"seventy", 70},  {"eighty", 80},   {"ninety", 90}};
    int number = 0;
    // Runs of small letters are the words, so a hyphen parts them as a space does: "forty-two"
    // gives "forty" and "two". The text has to be in lower case, because a capital is not part of
    // a match and the cut word would not be in the map.
    const std::regex word("[a-z]+");
    for (std::sregex_iterator match(words.begin(), words.end(), word), end; match != end; ++match) {
        if (match->str() == "hundred") {
            // What has been read so far is the count of hundreds, so it is multiplied rather than
            // added to: "three hundred forty-two" goes 3, 300, 340, 342.
            number *= 100;
        } else {
            // An ASSERT cannot be used in a function that returns a value, so an unknown word,
            // "and" among them, marks the test as failed, counts as 0, and the reading goes on.
            EXPECT_TRUE(values.contains(match->str())) << match->str();
            number += values.contains(match->str()) ? values.at(match->str()) : 0;
        }
    }
    return number;
}

/// "9 hundreds 2 tens and 2 ones"
int readPlaces(const std::string& text) {
    int number = 0;
    // A place counts only with digits before it, so the "?" of an open place or of " = ?" adds
    // nothing. The optional "s" lets "1 ten" and "4 tens" both match, and the group leaves it out
    // so that the word can be compared below.
    const std::regex place("([0-9]+) (hundred|ten|one)s?");
    for (std::sregex_iterator match(text.begin(), text.end(), place), end; match != end; ++match) {
        const std::string word = (*match)[2];
        // Each place adds its own worth, so their order in the text does not matter: "9 hundreds 2
        // tens and 2 ones" gives 900 + 20 + 2 = 922.
        number += std::stoi((*match)[1]) * (word == "hundred" ? 100 : word == "ten" ? 10 : 1);
    }
    return number;
}

// The helpers here turn what is on the screen into the caption that the right button should carry.
// The tests go through them, so the expected answer follows from the question and the pictures and
// not from the quiz's own idea of what is correct.
class PlaceValue : public Counting {
protected:
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }

    /// The caption that gives the number as the question asks for it.
    std::string captionFor(int number) const {
        // This has to be asked before "How many tens": a question that begins "How many tens and
        // ones" contains both phrases and would otherwise be answered with the tens alone.
        if (asks("tens and ones")) return inPlaces(number);
        // The tens are those of the whole number and not its tens digit, so 120 gives "12 tens".
        if (asks("How many tens")) return placeWords(number / 10, "ten");
        // Up to ten the whole number is counted in ones, so 7 gives "7 ones" and 10 gives "10
        // ones"; above ten only the ones digit is left, so 14 gives "4 ones" and 20 gives "0
        // ones".
        if (asks("How many ones")) return placeWords(number > 10 ? number % 10 : number, "one");
        return std::to_string(number);
    }
    /// The units that the pictures show: each tower or card of dots shows so many.
    int unitsShown() {
        // Adds up the "number" that each picture's source carries, rather than counting pictures:
        // towers of 10, 10, 5 and 2 are four pictures but 27 units.
        int units = 0;
        for (Math_Object* picture : pictures()) units += picture->getImageSource()->getComparisonValue("number");
        return units;
    }
};

TEST_F(PlaceValue, TheAnswerGivesTheNumberOfTheBlocks) {
    forEach({"g1-blocks-tens", "g1-blocks-tens-and-ones", "g1-blocks-number", "g1-blocks-ones", "g1-blocks-120-tens",
             "g1-blocks-120", "fives-number"},
            [&](auto) {
                const int units = unitsShown();
                // With no pictures found the sum is 0, and the test would go on to look for a
                // caption of nothing. Stopping here names the real cause.
                ASSERT_GT(units, 0);
                answer(captionFor(units));
            });
}

// The ones were once shown as a loose cube each, where the rules stack them into a tower of five and one of the rest.
TEST_F(PlaceValue, BlocksAreATowerForEachTenThenATowerOfFiveAndOneOfTheOnesLeft) {
    forEach({"g1-blocks-number", "g1-blocks-ones", "read-the-blocks"}, [&](auto) {
        std::vector<int> towers;
        for (Math_Object* picture : pictures())
            if (picture->getImageSource()->getText("kind") == "blocks")
                towers.push_back(picture->getImageSource()->getComparisonValue("number"));
        ASSERT_FALSE(towers.empty());
        const int units = std::accumulate(towers.begin(), towers.end(), 0);
        // The round brackets matter: they make units / 10 copies of 10, where braces would make a
        // list of just two numbers. For 47 the whole expectation is {10, 10, 10, 10, 5, 2}, for 45
        // it ends in the 5, and for 43 a single 3 follows the tens.
        std::vector<int> expected(units / 10, 10);
        if (units % 10 >= 5) expected.push_back(5);
        if (units % 5 > 0) expected.push_back(units % 5);
        // Comparing the lists checks the order as well as the sizes, since the towers were
        // gathered in the order in which pictures() gives them.
        EXPECT_EQ(towers, expected) << units;
    });
}

// Beside ten towers of ten, the ones' towers of five and four once stood as close as the tens did, and a child who
// counted the tens could count twelve. The ones stand apart: the gap before them is at least twice that between tens.
TEST_F(PlaceValue, TheOnesStandApartFromTheTens) {
    forEach({"g1-blocks-120-tens", "g1-blocks-number", "read-the-blocks"}, [&](auto) {
        // Each tower is kept as its box on the screen and whether it is a ten. Sorting by the left
        // edge then makes neighbours in the list neighbours on the screen, which the gaps below
        // rely on.
        std::vector<std::pair<Rect, bool>> towers;
        for (Math_Object* picture : pictures())
            if (picture->getImageSource()->getText("kind") == "blocks")
                towers.emplace_back(picture->getWorldBox(),
                                    picture->getImageSource()->getComparisonValue("number") == 10);
        std::ranges::sort(towers, {}, [](const auto& tower) { return tower.first.minX(); });
        const auto ones = std::ranges::find(towers, false, &std::pair<Rect, bool>::second);
        // Where no ten stands at the left, or no ones follow, there is no gap between tens and
        // ones to measure, so the round ends without a failure. This also guards std::prev(ones)
        // and the reading of *ones below.
        if (ones == towers.begin() || ones == towers.end() || towers.size() < 3) return;
        ASSERT_TRUE(std::all_of(towers.begin(), ones, [](const auto& tower) { return tower.second; }));
        // A gap runs from the right edge of one tower to the left edge of the next, so the towers'
        // widths do not enter. If one ten ends at 140 and the next starts at 150, the gap is 10,
        // and the ones must start at least 20 after the last ten.
        const float betweenTens = towers[1].first.minX() - towers[0].first.maxX();
        EXPECT_GE(ones->first.minX() - std::prev(ones)->first.maxX(), 2 * betweenTens);
    });
}

TEST_F(PlaceValue, TheAnswerGivesTheNumberOfDotsInTheFrames) {
    forEach({"frames-number"}, [&](auto) {
        const auto frames = shown<Math_Group>();
        ASSERT_EQ(frames.size(), 1u);
        answer(captionFor(picturesIn(frames[0])));
    });
}

TEST_F(PlaceValue, TenFramesStandUprightSideBySideAndFillFromTheFoot) {
    // A node's own rotation is relative to its parent, so the turns of all its ancestors are added
    // up. A counter with no rotation of its own inside a frame turned by 90 degrees would still
    // stand aslant, and this sum shows it.
    const auto turned = [](const Node* node) {
        float degrees = 0;
        for (; node; node = node->getParent()) degrees += node->getRotation();
        return degrees;
    };
    forEach({"frames-number"}, [&](auto) {
        Math_Group* frames = shown<Math_Group>().at(0);
        const Objects counters = frames->getListActive();
        // More than ten counters mean that a second frame has been started, and counters[10] below
        // can be read.
        ASSERT_GT(counters.size(), 10u);
        const Rect room = quiztest::roomBelowBar(*quiz, 0.3f);
        // The distinct places of the first ten counters. Rounding to whole units keeps tiny
        // differences between floats from splitting one column into two, so a full frame leaves
        // two values across and five up.
        std::set<int> across, up;
        for (std::size_t i = 0; i < counters.size(); ++i) {
            const Vec2 at = counters[i]->getWorldPosition();
            EXPECT_FLOAT_EQ(turned(counters[i]), 0) << "a counter stands aslant";
            EXPECT_TRUE(room.contains(at)) << "a counter stands under the question bar or among the answers";
            if (i < 10) {
                across.insert(static_cast<int>(std::round(at.x)));
                up.insert(static_cast<int>(std::round(at.y)));
            }
        }
        // A frame is two columns of five, and the next frame stands at its right.
        EXPECT_EQ(across.size(), 2u);
        EXPECT_EQ(up.size(), 5u);
        // The eleventh counter has to stand to the right of the first frame's right-hand column,
        // which is the largest value in the sorted set.
        EXPECT_GT(counters[10]->getWorldPosition().x, *across.rbegin());
        // The order of the list is taken as the order of filling: the first counter has to be
        // lower than the second.
        EXPECT_LT(counters[0]->getWorldPosition().y, counters[1]->getWorldPosition().y)
            << "the frame fills from the top";
        answer(captionFor(static_cast<int>(counters.size())));
    });
}

TEST_F(PlaceValue, AWrittenNumberIsAnsweredInAnotherWay) {
    forEach({"written-in-places", "written-tens"}, [&](auto) {
        const Objects texts = shown<Math_Object>([](auto* o) { return o->getValueText().ends_with(" = ?"); });
        ASSERT_EQ(texts.size(), 1u);
        const std::string written = texts[0]->getValueText();
        // This flag hides the function of the same name for the rest of the lambda. captionFor,
        // being defined outside, still calls the function.
        const bool inPlaces = written.find(" one") != std::string::npos;
        // A text that names ones is read place by place. Otherwise it starts with digits, and
        // std::stoi stops at the first character that is not one, so "40 = ?" gives 40.
        const std::string caption = captionFor(inPlaces ? readPlaces(written) : std::stoi(written));
        // The right answer is written in for the question mark before the quiz moves on.
        const std::string completed = written.substr(0, written.size() - 1) + caption;
        // The completed text is the written one with its final "?" replaced: "40 = ?" and the
        // caption "4 tens" make "40 = 4 tens". It is compared in the callback given to answer,
        // while this question's text is still there to be read.
        answer(caption, [&] { EXPECT_EQ(texts[0]->getValueText(), completed); });
    });
}

TEST_F(PlaceValue, SelfPlayPressesEachButtonOnceAtMostAndEnds) {
    forEach({"g1-blocks-number", "written-tens"}, [&](auto) {
        // The buttons are counted before self-play begins, while they are all on the screen.
        const int buttons = static_cast<int>(shown<Math_Answer>().size());
        const int wrongBefore = wrongAnswers();
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 90)) << describe();
        // If each button is pressed once at most, a play with three buttons has two wrong presses
        // at the most before the right one. Pressing a wrong button again and again would break
        // this bound. The difference is taken so that earlier wrong answers do not count.
        EXPECT_LT(wrongAnswers() - wrongBefore, buttons);
    });
}

TEST_F(PlaceValue, BlocksThatCannotBeShownAreRefused) {
    // Each entry has to make startWith return false. From 11 to 19, for instance, there is no
    // whole ten for "tens" to draw. EXPECT is used so that one entry that starts does not keep the
    // rest from being tried.
    for (const std::string options : {
             R"("object": {"number": {"minimum": 10, "maximum": 500}})",
             R"("object": {"number": {"minimum": 11, "maximum": 19}, "data_mode": "tens"})",
             R"("object": {"number_answer": 1})",
             R"("object": {"display": "number", "number": {"minimum": 30, "maximum": 30}, "data_mode": "tens",
                           "answer_type": "tens", "number_answer": 2})",
         }) {
        EXPECT_FALSE(startWith("QD_CountBlockQuiz", options)) << options;
    }
}

TEST_F(PlaceValue, TheWrittenNumberIsTappedInDigitsAndAgreesWithItsPictures) {
    forEach({"read-the-words", "read-the-blocks", "g2-read-places", "g2-read-tens", "g2-read-words-999",
             "g2-read-places-999"},
            [&](auto name) {
                // The number to read is picked out by being open to a tap and carrying text, which
                // leaves out pictures without a text. Exactly one such object may be there, as the
                // answer is read from texts[0].
                const Objects texts = shown<Math_Object>([](auto* o) {
                    return o->getTouch() == Math_Quiz::TouchPermission::tap && !o->getValueText().empty();
                });
                ASSERT_EQ(texts.size(), 1u);
                const std::string written = texts[0]->getValueText();
                // A first character that is a digit means places, such as "4 tens and 7 ones";
                // otherwise the number is spelt out. Both readers give 0 when they recognise
                // nothing, which the next check catches.
                const int number = std::isdigit(written.front()) ? readPlaces(written) : readWords(written);
                ASSERT_GT(number, 0) << written;
                const Objects counted = pictures();
                // The pictures of this activity stand for one unit each, so they are counted. In
                // the others a picture may be worth several units, so the values are added up, and
                // where there are no pictures the text alone decides.
                if (std::string(name).starts_with("read-the-words")) {
                    EXPECT_EQ(std::ssize(counted), number);
                } else if (!counted.empty()) {
                    EXPECT_EQ(unitsShown(), number);
                }
                answer(std::to_string(number));
            });
}

TEST_F(PlaceValue, ANumberToReadHasWrongAnswersByDefault) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("Bexo_ReadingNumber", R"("game": {})"));
        EXPECT_EQ(shown<Math_Answer>().size(), 3u);
    }
}

// A wrong number is counted, and the next tap is taken at once: the buttons are not held back for a moment.
TEST_F(PlaceValue, AWrongNumberToReadLeavesTheButtonsToBeTappedAtOnce) {
    ASSERT_TRUE(startWith("Bexo_ReadingNumber", R"("game": {"number_answer": {"minimum": 4, "maximum": 4}})"));
    const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
    const auto wrong = std::ranges::find_if(buttons, [](Math_Answer* each) { return !each->isCorrect(); });
    ASSERT_NE(wrong, buttons.end());
    const int wrongBefore = wrongAnswers();
    app.tap(*wrong);
    EXPECT_EQ(wrongAnswers(), wrongBefore + 1);
    // No wait stands between the tap and these checks, so controls that were held back after a
    // wrong answer would be found disabled here.
    EXPECT_TRUE(quiz->isControlEnabled());
    EXPECT_EQ(quiz->getState(), State::playing);
}

// Whole tens to read are wrong from the lowest ten of the range on: from 5, 0 tens is a wrong answer too. The number
// shown has a ten at least, so that there are blocks to read it by.
TEST_F(PlaceValue, ZeroTensIsAWrongAnswerWhereTheRangeStartsBelowTen) {
    // Gathers the numbers over all the seeds, because one play offers just a few of the wrong tens
    // and need not include 0.
    std::set<int> offered;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("Bexo_ReadingNumber", R"("game": {"tens_ones_enable": true, "number_rand": "tens",
            "number_question": {"minimum": 5, "maximum": 40}, "number_answer": {"minimum": 4, "maximum": 4}})",
                              "read-the-blocks", R"({"common": "blocks"})"));
        for (const Math_Answer* button : shown<Math_Answer>()) {
            const int number = std::stoi(button->getTextString());
            offered.insert(number);
            if (button->isCorrect()) {
                EXPECT_GE(number, 10);
            }
        }
    }
    EXPECT_TRUE(offered.contains(0)) << "0 tens is never offered";
}

TEST_F(PlaceValue, NumbersThatCannotBeReadAreRefused) {
    // The range from 1 to 9 has no whole ten of at least 10 to show, so a number read in whole
    // tens cannot be drawn from it.
    for (const std::string game : {
             R"({"number_answer": {"minimum": 1, "maximum": 1}})",
             // More pictures than a child can count at the size that they would be drawn.
             R"({"number_question": {"minimum": 51, "maximum": 60}})",
             R"({"number_answer": {"minimum": 11, "maximum": 11}})",
             R"({"tens_ones_enable": true, "number_rand": "tens", "number_question": {"minimum": 1, "maximum": 9}})",
             R"({"tens_ones_enable": true, "number_question": {"minimum": 100, "maximum": 200}})",
         }) {
        EXPECT_FALSE(startWith("Bexo_ReadingNumber", R"("game": )" + game)) << game;
    }
}

TEST(ReadingNumberAnswers, NeighboursStayInTheirTen) {
    // The list is taken by value and sorted as a copy, so the expectations below say which
    // mistakes may be offered but not in which order they come.
    const auto sorted = [](kit::Numbers numbers) {
        std::ranges::sort(numbers);
        return numbers;
    };
    using placevalue::ReadingKind;
    // Numbers near by keep to the same ten: 30 gets 31 and 32 but not 29, and 39 below gets 37 and
    // 38 but not 40. A whole ten less and a whole ten more join them: 20 and 40 here, 29 and 49
    // there.
    EXPECT_EQ(sorted(placevalue::readingMistakes(30, ReadingKind::blocks, {10, 90}, 4)),
              (kit::Numbers{20, 31, 32, 40}));
    EXPECT_EQ(sorted(placevalue::readingMistakes(39, ReadingKind::blocks, {10, 90}, 4)),
              (kit::Numbers{29, 37, 38, 49}));
    // Whole tens from the range's lowest ten: from 5, 0 tens too.
    EXPECT_EQ(sorted(placevalue::readingMistakes(40, ReadingKind::tens, {5, 60}, 4)),
              (kit::Numbers{0, 10, 20, 30, 50, 60}));
    // The 4 at the end does not cap the list: from 15 there are five mistakes, and from 5 above
    // there are six. The lowest ten is that of the range's start, so 15 brings in 10 but not 0.
    EXPECT_EQ(sorted(placevalue::readingMistakes(40, ReadingKind::tens, {15, 60}, 4)),
              (kit::Numbers{10, 20, 30, 50, 60}));
    // A ten less or more only from the second ten inside the range's ends.
    EXPECT_EQ(sorted(placevalue::readingMistakes(25, ReadingKind::blocks, {10, 90}, 4)),
              (kit::Numbers{23, 24, 26, 27, 35}));
    // The bound holds even where the number left out is itself inside the range: 85 is missing
    // here though the range goes to 89, as 15 is missing for 25 above though the range begins at
    // 10.
    EXPECT_EQ(sorted(placevalue::readingMistakes(75, ReadingKind::blocks, {10, 89}, 4)),
              (kit::Numbers{65, 73, 74, 76, 77}));
    // Plain numbers may leave the range: 4 is offered for a range of 1 to 3, and 5, 6 and 7 for
    // one of 8 to 9. Neither 0 nor 10 is among them.
    EXPECT_EQ(sorted(placevalue::readingMistakes(2, ReadingKind::plain, {1, 3}, 4)), (kit::Numbers{1, 3, 4}));
    EXPECT_EQ(sorted(placevalue::readingMistakes(9, ReadingKind::plain, {8, 9}, 4)), (kit::Numbers{5, 6, 7, 8}));
}

TEST_F(PlaceValue, EachDigitGoesUnderTheNameOfItsPlace) {
    forEach({"g1-table-teens", "digits-in-places", "g1-table-any-99", "g2-table-999", "g2-table-any-999"}, [&](auto) {
        const Objects numbers = shown<Math_Object>([](auto* o) { return !isCard(o) && !o->getValueText().empty(); });
        ASSERT_FALSE(numbers.empty());
        const int number = numberOn(numbers.front());
        const std::map<std::string, int> worth{{"ones", 1}, {"tens", 10}, {"hundreds", 100}, {"thousands", 1000}};
        // Headings are recognised by their exact text, so they must be spelt as the keys of the
        // map. One that is renamed or written with a capital would be missed, and the comparison
        // with the number of cells would fail.
        const std::vector<Label*> headings = shown<Label>([&](Label* l) { return worth.contains(l->getText()); });
        const std::vector<Math_Slot*> cells = shown<Math_Slot>();
        ASSERT_EQ(cells.size(), std::to_string(number).size());
        ASSERT_EQ(headings.size(), cells.size());
        for (const Math_Slot* cell : cells) {
            // A cell belongs to the heading nearest to it sideways, so no order of cells or
            // headings is assumed. The list cannot be empty here, because it was found to be as
            // long as that of the cells.
            const Label* heading = *std::ranges::min_element(
                headings, {}, [&](Label* l) { return std::abs(l->getWorldPosition().x - cell->getWorldPosition().x); });
            EXPECT_GT(heading->getWorldPosition().y, cell->getWorldPosition().y);
            // Dividing by the heading's worth and taking the last digit gives the card: for 352
            // the cell under "tens" gets 352 / 10 % 10 = 5.
            fill(cell, number / worth.at(heading->getText()) % 10);
        }
        expectAccepted();
    });
}

TEST_F(PlaceValue, TablesThatCannotBeFilledAreRefused) {
    for (const std::string game : {
             // No number of these has digits that all differ.
             R"({"number": {"minimum": 11, "maximum": 11}})",
             R"({"number": {"minimum": 1000, "maximum": 1001}})",
             R"({"number": {"minimum": 5, "maximum": 9}})",
             R"({"number": {"minimum": 10, "maximum": 99999}})",
         }) {
        EXPECT_FALSE(startWith("QD_TableValueQuiz", R"("game": )" + game)) << game;
    }
    // The same range of 11 alone is accepted once repeated digits are allowed, which shows that it
    // was the repeat, and not the narrow range, that had it refused above.
    EXPECT_TRUE(
        startWith("QD_TableValueQuiz", R"("game": {"number": {"minimum": 11, "maximum": 11}, "unique_value": false})"));
}

// The blocks show a number of the activity's range, and the wrong numbers beside it are any others of 100 to 499; a
// number of the range with no tens or no ones gives way to one of 100 to 499 that has both.
TEST_F(PlaceValue, TheBlocksShowANumberOfTheRangeAndWrongOnesFromOneHundredTo499) {
    // The buttons of each of so many plays of the blocks of the range, the right one first.
    const auto plays = [&](int minimum, int maximum, std::uint32_t seeds) {
        std::vector<kit::Numbers> played;
        for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
            seedRandom(seed);
            // The text goes through fmt::format, so a brace meant for the options is written twice
            // and the two single pairs take the minimum and the maximum.
            EXPECT_TRUE(startWith("FindNumberQuiz",
                                  fmt::format(R"("game": {{"game_style": "find_number_with_blocks"}},
                                                 "math": {{"number": {{"minimum": {}, "maximum": {}}}}})",
                                              minimum, maximum),
                                  "find-the-blocks"));
            kit::Numbers numbers;
            for (Math_Answer* button : shown<Math_Answer>()) {
                const int number = std::stoi(button->getTextString());
                // The right number is put in front and the others behind, wherever their buttons
                // stand. The callers rely on this: buttons.front() is the number of the blocks,
                // and begin() + 1 skips it.
                numbers.insert(button->isCorrect() ? numbers.begin() : numbers.end(), number);
            }
            played.push_back(numbers);
        }
        return played;
    };
    std::set<int> wrong;
    for (const kit::Numbers& buttons : plays(111, 119, 6)) wrong.insert(buttons.begin() + 1, buttons.end());
    ASSERT_FALSE(wrong.empty());
    // The set is sorted, so its first and last elements are the smallest and the largest wrong
    // number, and two checks cover them all.
    EXPECT_GE(*wrong.begin(), 100);
    EXPECT_LE(*wrong.rbegin(), 499);
    EXPECT_TRUE(std::ranges::any_of(wrong, [](int n) { return n > 119; })) << "the wrong numbers keep to the range";

    std::set<int> shownNumbers;
    // 250 has no ones and has to give way, while 251 has both tens and ones and can be shown. Over
    // the eight seeds both cases should come up: 251 itself, and a number that took the place of
    // 250.
    for (const kit::Numbers& buttons : plays(250, 251, 8)) {
        const int number = buttons.front();
        EXPECT_TRUE(number % 10 != 0 && number / 10 % 10 != 0 && number >= 100 && number <= 499) << number;
        shownNumbers.insert(number);
    }
    EXPECT_TRUE(shownNumbers.contains(251)) << "the range's own number is never shown";
    EXPECT_TRUE(std::ranges::any_of(shownNumbers, [](int n) { return n != 251; }))
        << "a number without ones is drawn again within the range";
}

TEST_F(PlaceValue, TheNumberIsFoundByWhatItsDigitsAndBlocksShow) {
    const std::map<std::string, int> worth{{"ones", 1}, {"tens", 10}, {"hundreds", 100}};
    // The underline marks the tens in one and the hundreds in the other.
    const std::map<std::string, int> underlined{{"g2-worth-tens", 10}, {"g2-worth-any", 100}};
    forEach({"g2-find-ones-digit", "g2-find-tens-digit", "g2-find-hundreds-digit", "find-the-blocks",
             "find-the-written", "find-the-missing-place", "g2-worth-tens", "g2-worth-any", "g2-write-in-words"},
            [&](const std::string& name) {
                const Objects texts = shown<Math_Object>([](auto* o) { return !o->getValueText().empty(); });
                const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
                if (name == "find-the-blocks") {
                    int number = 0;
                    for (Math_Object* block : pictures()) {
                        const std::string path = block->getImageSource()->path;
                        // The slash is part of what is compared, so "/100.png" is not taken for
                        // "/10.png". Any other picture counts as a single cube: two hundreds,
                        // three tens and four others make 234.
                        number += path.ends_with("/100.png") ? 100 : path.ends_with("/10.png") ? 10 : 1;
                    }
                    return answer(std::to_string(number));
                }
                ASSERT_EQ(texts.size(), 1u);
                const std::string written = texts[0]->getValueText();
                // This has to return before std::stoi below, which throws on a text that starts
                // with a word.
                if (name == "find-the-written") return answer(std::to_string(readWords(written)));
                // Only the leading digits are read, so this also works for a sentence that starts
                // with the number and goes on with its places.
                const int number = std::stoi(written);
                if (name == "g2-write-in-words") {
                    // The captions are read back into numbers rather than the number being spelt
                    // out here, so the test does not depend on how the quiz joins its words.
                    return choose<Math_Answer>(buttons,
                                               [&](auto* b) { return readWords(b->getTextString()) == number; });
                }
                if (name == "find-the-missing-place") {
                    const std::regex missing(R"(\? (hundred|ten|one)s)");
                    std::smatch match;
                    ASSERT_TRUE(std::regex_search(written, match, missing)) << written;
                    const std::string place = match[1].str();
                    // The pattern captures the place without its "s", while the map's keys have
                    // one, hence the letter added. For 342 and "? tens" the digit is 342 / 10 % 10
                    // = 4.
                    const int digit = number / worth.at(place + "s") % 10;
                    // The right digit is written in before the quiz moves on.
                    const std::string filled = std::to_string(digit) + " " + place + (digit == 1 ? "" : "s");
                    // The question mark and the place's name are replaced together, because the
                    // name may lose its "s": "? tens" becomes "4 tens", but "1 ten" when the digit
                    // is 1.
                    const std::string completed = std::regex_replace(written, missing, filled);
                    return answer(std::to_string(digit), [&] { EXPECT_EQ(texts[0]->getValueText(), completed); });
                }
                if (underlined.contains(name)) {
                    const int place = underlined.at(name);
                    // The digit is cut out and then put back at its worth: for 347 with the tens
                    // marked, 347 / 10 % 10 * 10 = 40, and with the hundreds marked 300.
                    return answer(std::to_string(number / place % 10 * place));
                }
                // The question itself says which place is meant, for example by the words "tens
                // place", so the activity's name is not needed here. If no place is named, the
                // loop ends without an answer and the test fails below.
                for (const auto& [place, value] : worth) {
                    if (asks(place + " place")) return answer(std::to_string(number / value % 10));
                }
                FAIL() << "no place is asked for: " << question();
            });
}

TEST_F(PlaceValue, NumbersThatCannotBeFoundAreRefused) {
    // In the first entry each number from 100 to 109 would ask for a worth of 0 tens. In the third
    // the hundreds are to be highlighted, yet no number from 10 to 99 has a hundreds digit.
    for (
        const std::string options : {
            // Every tens digit is 0.
            R"("game": {"game_style": "values_of_digits"}, "math": {"highlight": "tens", "number": {"minimum": 100, "maximum": 109}})",
            // No number is there to be wrong.
            R"("game": {"game_style": "write_number"}, "math": {"number": {"minimum": 345, "maximum": 345}})",
            R"("game": {"game_style": "find_place_values"}, "math": {"highlight": "hundreds", "number": {"minimum": 10, "maximum": 99}})",
            R"("game": {"game_style": "find_place_values"}, "math": {"number": {"minimum": 10, "maximum": 99}})",
        }) {
        EXPECT_FALSE(startWith("FindNumberQuiz", options)) << options;
    }
}

// Any place of the sentence may be missing, the hundreds too, also of a number below a hundred: "0 hundreds".
TEST_F(PlaceValue, TheSentenceOfPlacesHasItsHundredsAlsoBelowAHundred) {
    // Which place is left open changes with the seed, so the places are gathered over ten plays
    // and the hundreds are looked for at the end.
    std::set<std::string> missing;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        ASSERT_TRUE(startWith("FindNumberQuiz",
                              R"("game": {"game_style": "number_in_sentences", "sentence": {"type_show": "ten ones"}},
                                 "math": {"number": {"minimum": 1, "maximum": 99}})",
                              "find-the-missing-place"));
        const Objects texts = shown<Math_Object>([](auto* o) { return !o->getValueText().empty(); });
        ASSERT_EQ(texts.size(), 1u);
        const std::string written = texts[0]->getValueText();
        std::smatch match;
        ASSERT_TRUE(std::regex_search(written, match, std::regex(R"(\? (hundred|ten|one)s)"))) << written;
        missing.insert(match[1].str());
        const int number = std::stoi(written);
        // When another place is the open one, the hundreds have to be written out as 0. When they
        // are open themselves, there is a "?" in their stead and nothing to find.
        if (match[1].str() != "hundred") {
            EXPECT_NE(written.find("0 hundreds"), std::string::npos) << written;
        }
        const int worth = match[1].str() == "hundred" ? 100 : match[1].str() == "ten" ? 10 : 1;
        // The same sum works when the hundreds are missing: 57 / 100 % 10 = 0, so the button "0"
        // has to be there.
        answer(std::to_string(number / worth % 10));
    }
    EXPECT_TRUE(missing.contains("hundred")) << "the hundreds of a number below a hundred are never asked";
}

// The digit whose worth is asked is underlined only where the number is shown in digits to be underlined.
TEST_F(PlaceValue, TheDigitIsUnderlinedOnlyWhereTheOptionsSaySo) {
    // Both plays have the same highlight and range and differ in type_show alone, so that option
    // accounts for the difference in the underline.
    for (const auto& [typeShow, underlined] : {std::pair("number", true), std::pair("", false)}) {
        SCOPED_TRACE(typeShow);
        ASSERT_TRUE(
            startWith("FindNumberQuiz",
                      fmt::format(R"("game": {{"game_style": "values_of_digits", "sentence": {{"type_show": "{}"}}}},
                                   "math": {{"highlight": "tens", "number": {{"minimum": 111, "maximum": 999}}}})",
                                  typeShow),
                      "g2-worth-tens"));
        // The underline is recognised as a DrawNode, and any other one shown by this activity
        // would be counted too.
        EXPECT_EQ(shown<engine::DrawNode>().size(), underlined ? 1u : 0u);
    }
}

TEST(FindNumber, AWorthIsNeverOfferedAsItsOwnMistake) {
    // The place counts from 0 at the ones, so the tens of 347 are asked for and 40 is right. The
    // list holds the number's last one, two and three digits, 7, 47 and 347, then the digit 4 in
    // the other places, 4 and 400. The right 40 is left out.
    EXPECT_EQ(placevalue::worthMistakes(347, 1), (kit::Numbers{7, 47, 347, 4, 400}));
    // Mistakes may repeat, as the 1 does here, so whoever picks from this list has to deal with
    // equal numbers. The order is part of the expectation, since nothing is sorted.
    EXPECT_EQ(placevalue::worthMistakes(111, 1), (kit::Numbers{1, 11, 111, 1, 100}));
    EXPECT_EQ(placevalue::worthMistakes(52, 0), (kit::Numbers{52, 52, 20, 200}));
    EXPECT_EQ(placevalue::placesOf(7), 1);
    EXPECT_EQ(placevalue::placesOf(40), 2);
    EXPECT_EQ(placevalue::digitAt(347, 2), 3);
}

TEST_F(PlaceValue, TheChartIsReadByItsPlacesAndCompared) {
    forEach(
        {"chart-greatest", "chart-smallest", "chart-order", "chart-same", "g2-chart-same-tens", "g2-chart-order-small"},
        [&](auto) {
            const std::map<std::string, int> worth{{"ones", 1}, {"tens", 10}, {"hundreds", 100}, {"thousands", 1000}};
            const std::vector<Label*> headings = shown<Label>([&](Label* l) { return worth.contains(l->getText()); });
            const std::vector<Label*> digits = shown<Label>([](Label* l) {
                bool onBlock = false;
                // Captions of answers may be single digits as well, so each label's ancestors are
                // searched up to the root, and a label that sits on a block is not taken for a
                // digit of the chart.
                for (const Node* node = l->getParent(); node; node = node->getParent())
                    onBlock = onBlock || dynamic_cast<const Math_Block*>(node);
                return l->getText().size() == 1 && std::isdigit(l->getText()[0]) && !onBlock;
            });
            ASSERT_FALSE(headings.empty());
            // Rows from the top; each digit is worth what the heading over it says.
            std::map<float, int, std::greater<>> rows;
            for (const Label* digit : digits) {
                const Label* heading = *std::ranges::min_element(headings, {}, [&](Label* h) {
                    return std::abs(h->getWorldPosition().x - digit->getWorldPosition().x);
                });
                // Digits of one row share a rounded height and so add up under one key: 3 under
                // "hundreds", 5 under "tens" and 2 under "ones" make 352. Without the rounding,
                // slightly different floats would split a row into several numbers.
                rows[std::round(digit->getWorldPosition().y)] +=
                    std::stoi(digit->getText()) * worth.at(heading->getText());
            }
            std::vector<int> numbers;
            for (const auto& [y, number] : rows) numbers.push_back(number);
            ASSERT_GE(numbers.size(), 2u);
            std::vector<int> sorted = numbers;
            std::ranges::sort(sorted);
            if (asks("same")) {
                // Once sorted, the numbers are all equal exactly when the first equals the last,
                // so this holds for two rows or more.
                const std::string word = sorted.front() == sorted.back() ? "yes" : "no";
                return choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* b) {
                    std::string caption = b->getTextString();
                    // The character is taken as unsigned because std::tolower has no defined
                    // result for a negative value other than EOF.
                    std::ranges::transform(caption, caption.begin(), [](unsigned char c) { return std::tolower(c); });
                    return caption == word;
                });
            }
            if (asks("greatest")) return answer(std::to_string(sorted.back()));
            if (asks("smallest")) return answer(std::to_string(sorted.front()));
            const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
            // The sign on the first button tells whether the order is to rise or fall; the sorted
            // list is turned round for ">".
            const bool rising = buttons.front()->getTextString().find('<') != std::string::npos;
            if (!rising) std::ranges::reverse(sorted);
            std::string right;
            // Joins the numbers with the sign between them, so that 12, 35 and 47 give "12 < 35 <
            // 47" when rising. The spaces have to match the button's caption exactly.
            for (const int number : sorted)
                right += (right.empty() ? "" : rising ? " < " : " > ") + std::to_string(number);
            answer(right);
        });
}

TEST_F(PlaceValue, ChartsThatCannotBeMadeAreRefused) {
    // Of the first range, 15 to 25, only 20 is a multiple of 10, which cannot fill a chart of
    // three different numbers.
    for (const std::string math : {
             R"({"number": {"minimum": 15, "maximum": 25, "multiple_of": 10}, "compare": 3})",
             R"({"number": {"minimum": 1, "maximum": 99}, "compare": 4})",
             R"({"number": {"minimum": 1, "maximum": 100000}})",
             R"({"number": {"minimum": 1, "maximum": 99, "multiple_of": 0}})",
         }) {
        EXPECT_FALSE(startWith("CompareWithChartQuiz", R"("game": {}, "math": )" + math)) << math;
    }
}

TEST(CompareChart, TheTrueOrderComesFirstAndThreeLongNumbersHaveThreeOrders) {
    using V = std::vector<kit::Numbers>;
    // The numbers are handed over already in their true order, rising or falling, and that order
    // stays first in the result. The function is not expected to sort them.
    EXPECT_EQ(placevalue::orderingsFor({3, 8}), (V{{3, 8}, {8, 3}}));
    EXPECT_EQ(placevalue::orderingsFor({10, 20, 30}), (V{{10, 20, 30}, {10, 30, 20}, {20, 10, 30}, {30, 20, 10}}));
    // Compared with the four orders above, the one dropped is the full reverse, which would be
    // {100, 800, 900}.
    EXPECT_EQ(placevalue::orderingsFor({900, 800, 100}), (V{{900, 800, 100}, {900, 100, 800}, {800, 900, 100}}));
}

TEST(PlaceTable, CardsHoldEveryDigitOnceAndNumbersWithRepeatsAreLeftOut) {
    // The two numbers are the ends of a range and not a list to filter: of all from 10 to 23, only
    // 11 and 22 repeat a digit and drop out.
    EXPECT_EQ(placevalue::withDistinctDigits({10, 23}), (kit::Numbers{10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23}));
    // The numbers run from two digits to four, with and without repeats. 1234 needs all four cards
    // itself, while 11 needs one and leaves three to be other digits.
    for (const int number : {10, 11, 47, 100, 223, 909, 1234, 9999}) {
        engine::seedRandom(number);
        kit::Numbers cards = placevalue::digitCardsFor(number);
        EXPECT_EQ(cards.size(), 4u) << number;
        // A digit that the number repeats still has a single card, so for 100 there is one card
        // with 0.
        for (const int digit : placevalue::digitsOf(number)) EXPECT_EQ(std::ranges::count(cards, digit), 1) << number;
        // adjacent_find compares neighbours only, so equal cards have to be brought together by
        // sorting first.
        std::ranges::sort(cards);
        EXPECT_EQ(std::ranges::adjacent_find(cards), cards.end()) << number;
    }
}

TEST(CountBlockAnswers, NoCaptionIsOfferedTwice) {
    for (const BlockAnswer form :
         {BlockAnswer::tensAndOnes, BlockAnswer::tens, BlockAnswer::ones, BlockAnswer::digits}) {
        for (int target = 1; target <= 120; ++target) {
            for (const bool tensOnly : {false, true}) {
                if (tensOnly && target % 10 != 0) continue;
                // Seeding with the target makes each case draw the same answers on every run, so a
                // failure can be repeated from the form and target in the trace.
                engine::seedRandom(target);
                const kit::Numbers answers =
                    placevalue::pickAnswers(target, placevalue::blockMistakes(target, tensOnly, {1, 120}), 6, form);
                SCOPED_TRACE(fmt::format("form {}, target {}", static_cast<int>(form), target));
                ASSERT_EQ(answers.front(), target);
                std::set<std::string> captions;
                for (const int answer : answers) {
                    ASSERT_GE(answer, 0);
                    // The captions and not the numbers must differ, because different numbers can
                    // read alike: counted in tens, 41 and 47 are both "4 tens". insert reports
                    // false in second when the caption is already in the set.
                    ASSERT_TRUE(captions.insert(placevalue::answerItem(answer, form)->getText("name_1")).second)
                        << "two answers read " << placevalue::answerItem(answer, form)->getText("name_1");
                }
            }
        }
    }
}

TEST(CountBlockAnswers, MistakesAreThoseOfACountOfBlocks) {
    const auto sorted = [](kit::Numbers numbers) {
        std::ranges::sort(numbers);
        // Equal mistakes are merged before comparing, so these expectations do not say whether the
        // list holds repeats. std::ranges::unique returns the leftover tail, and its begin() is
        // where the erasing has to start.
        numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
        return numbers;
    };
    // For 37 these are miscounts by one or two cubes (36, 38, 39), by whole tens (17, 27, 47) and
    // the digits changed round (73). The last may leave the range, which ends at 50 here.
    EXPECT_EQ(sorted(placevalue::blockMistakes(37, false, {10, 50})), (kit::Numbers{17, 27, 36, 38, 39, 47, 73}));
    EXPECT_EQ(sorted(placevalue::blockMistakes(40, false, {10, 50})), (kit::Numbers{4, 20, 30, 41, 42, 50}));
    // With three digits, each pair may change places: 352 gives 325, 532 and 253. The tens go
    // wrong by one or two either way, giving 342, 362, 332 and 372.
    EXPECT_EQ(sorted(placevalue::blockMistakes(352, false, {300, 400})),
              (kit::Numbers{253, 325, 332, 342, 351, 353, 354, 362, 372, 532}));
    // With whole tens alone, no miscount of single cubes is offered, and 0 is not offered for 10
    // either.
    EXPECT_EQ(sorted(placevalue::blockMistakes(10, true, {10, 50})), (kit::Numbers{20, 30, 40}));
}

}  // namespace

namespace {

/// Where the place-value quizzes stand their numbers and answers, and how large they write them and their groups of
/// five, by their rules.
TEST_F(PlaceValue, TheNumbersStandAndAreWrittenAsTheRulesSay) {
    // The numbers written on the screen: the objects that show a text in place of their picture.
    const auto written = [&] {
        return shown<Math_Object>(
            [](Math_Object* o) { return !isCard(o) && !o->getImage()->isVisible() && !o->getValueText().empty(); });
    };
    const auto level = [&] { return written().at(0)->getWorldPosition().y / quiz->getHeight(); };
    // From the middle between the pictures' foot and the answers, which stand in the lowest three tenths.
    const auto fromMidway = [&] {
        // Starts from the full height so that the first picture's foot replaces it. The foot is
        // the middle less half the height, which assumes that the position is the picture's
        // middle.
        float bottom = quiz->getHeight();
        for (const Math_Object* picture : pictures()) {
            bottom = std::min(bottom, picture->getWorldPosition().y - picture->getContentSize().height / 2);
        }
        // Gives 0 when the number stands exactly midway. With a height of 768 and the pictures'
        // foot at 500, midway is (500 + 230.4) / 2 = 365.2.
        return written().at(0)->getWorldPosition().y - (bottom + 0.3f * quiz->getHeight()) / 2;
    };
    const auto textSize = [&] { return written().at(0)->getValueTextSize(); };
    // Of the answers on the bottom bar.
    const auto answerLevel = [&] { return shown<Math_Answer>().at(0)->getWorldPosition().y / quiz->getHeight(); };
    // How far the middle of the pictures' rows stands from the middle of the room from that share of the height up to
    // the question bar.
    const auto picturesFromMiddleAbove = [&](float bottom) {
        // bottom is copied into the inner lambda because it is a parameter of the outer one, which
        // has returned by the time the figure is read. The rest is captured by reference and lives
        // as long as the test.
        return [&, bottom] {
            const auto [low, top] =
                std::ranges::minmax(pictures(), {}, [](Math_Object* o) { return o->getWorldPosition().y; });
            return (low->getWorldPosition().y + top->getWorldPosition().y) / 2 -
                   quiztest::roomBelowBar(*quiz, bottom).center().y;
        };
    };
    // The board of places: the smallest picture that holds every digit written on it.
    const auto chartBoard = [&] {
        const auto digits = shown<engine::Label>(
            [](engine::Label* label) { return label->getText().find_first_not_of("0123456789") == std::string::npos; });
        const auto boards = shown<engine::ImageView>([&](engine::ImageView* picture) {
            return std::ranges::all_of(
                digits, [&](engine::Label* digit) { return picture->containsWorldPoint(digit->getWorldPosition()); });
        });
        // With no digits the condition above would hold for every picture, and the smallest
        // picture on the screen would pass for the board.
        EXPECT_FALSE(digits.empty());
        return *std::ranges::min_element(boards, {}, [](engine::ImageView* each) {
            return each->getContentSize().width * each->getContentSize().height;
        });
    };
    const auto groupLevel = [&] { return shown<Math_Group>().at(0)->getWorldPosition().y / quiz->getHeight(); };
    const auto chartLevel = [&] { return chartBoard()->getWorldPosition().y / quiz->getHeight(); };
    // From the top of the board to the foot of the room below the question bar.
    const auto chartUnderBar = [&] {
        const engine::ImageView* board = chartBoard();
        return quiztest::roomTop(*quiz) - (board->getWorldPosition().y + board->getContentSize().height / 2);
    };
    // Each row gives an activity, how to measure it, the expected figure and how far it may be
    // off. Levels are shares of the height, so 0.005 allows 3.84 at a height of 768, while text
    // sizes and distances are in units of the screen.
    expectFigures({{"written-in-places", level, 0.65f, 0.005f},
                   {"written-in-places", textSize, 60, 0.5f},
                   {"written-tens", textSize, 130, 0.5f},
                   {"find-the-written", level, 0.65f, 0.005f},
                   {"g1-after-or-before-50", level, 0.6f, 0.005f},
                   {"read-the-words", fromMidway, 0, 1},
                   {"g2-read-words-999", level, 0.5f, 0.005f},
                   {"g2-read-places", textSize, 65, 0.5f},
                   {"chart-greatest", answerLevel, 0.1f, 0.005f},
                   {"fives-number", groupLevel, 0.62f, 0.005f},
                   {"chart-same", chartLevel, 0.575f, 0.005f},
                   {"chart-order", chartUnderBar, 0, 1},
                   {"read-the-words", picturesFromMiddleAbove(0.58f), 0, 1},
                   {"read-the-blocks", picturesFromMiddleAbove(0.5625f), 0, 1}});
    // How they come in: the number to find grows in after half a second, the chart pops up whole after half a second,
    // and the answers under a number line rise one after another.
    const auto expectEntrance = [&](const std::string& activity, const std::function<std::vector<Node*>()>& find) {
        SCOPED_TRACE(activity);
        seedRandom(1);
        const std::vector<Entrance> entrances = entrancesOf(activity, find);
        // find has to lead to a single node: two entrances would mean that more than the intended
        // object is being watched.
        ASSERT_EQ(entrances.size(), 1u);
        EXPECT_NEAR(entrances[0].seconds, 0.5f, 0.05f);
        EXPECT_EQ(entrances[0].scale, 0);
        EXPECT_EQ(entrances[0].opacity, 0);
    };
    expectEntrance("find-the-written", [&] {
        const Objects found = written();
        return std::vector<Node*>(found.begin(), found.end());
    });
    expectEntrance("chart-same", [&] {
        // What holds the digits, each written alone in its place.
        std::set<Node*> charts;
        for (engine::Label* digit : shown<engine::Label>([](engine::Label* label) {
                 return label->getText().size() == 1 && std::isdigit(label->getText().front());
             }))
            charts.insert(digit->getParent());
        return std::vector<Node*>(charts.begin(), charts.end());
    });
    expectAnswersRiseInTurn("g1-after-or-before-50");
    // Two groups of five, which have room for their full size.
    ASSERT_TRUE(startWith("QD_CountBlockQuiz",
                          R"("object": {"number": {"minimum": 10, "maximum": 10}, "display": "fives", )"
                          R"("answer_type": "number", "number_answer": 3})",
                          "fives-number", R"({"common": "none"})"));
    awaitTurn();
    ASSERT_EQ(pictures().size(), 2u);
    for (const Math_Object* five : pictures()) EXPECT_FLOAT_EQ(five->getContentSize().width, 150);
}

// Six groups of five once stood 150 wide each, and ran off both edges of a window of 1024.
TEST_F(PlaceValue, GroupsOfFiveAndTheirPlateStayInTheWindow) {
    const engine::Rect window{{}, engine::visibleSize()};
    // These counts cover both layouts: 21 to 25 need five groups, and 26 to 30 need six.
    for (int count = 21; count <= 30; ++count) {
        SCOPED_TRACE(count);
        // The argument {0} is used twice, which makes a range of one number and fixes how many
        // dots are shown.
        ASSERT_TRUE(startWith("QD_CountBlockQuiz",
                              fmt::format(R"("object": {{"number": {{"minimum": {0}, "maximum": {0}}}, )"
                                          R"("display": "fives", "answer_type": "number", "number_answer": 3}})",
                                          count),
                              "fives-number", R"({"common": "none"})"));
        awaitTurn();
        app.wait(1);
        const auto row = shown<Math_Group>();
        ASSERT_EQ(row.size(), 1u);
        EXPECT_TRUE(window.contains(row[0]->getWorldBox()));
        EXPECT_LE(row[0]->getWorldBox().maxY(), quiztest::roomTop(*quiz));
        // Adding 4 before dividing rounds up, so a group that is not full still counts: 21 and 25
        // give 5, and 26 gives 6.
        ASSERT_EQ(pictures().size(), static_cast<std::size_t>((count + 4) / 5));
        for (const Math_Object* five : pictures()) {
            EXPECT_TRUE(row[0]->getWorldBox().contains(five->getWorldBox()));
            // Five fit at their full size, and six shrink only as far as the window needs.
            EXPECT_GE(five->getContentSize().width, count <= 25 ? 150 : 120);
        }
    }
}

}  // namespace
