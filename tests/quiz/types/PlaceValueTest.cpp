// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <regex>

#include "CountingFixture.h"
#include "engine/Random.h"
#include "quiz/types/placevalue/QD_CountBlockQuiz.h"

namespace {

using placevalue::BlockAnswer;

std::string placeWords(int count, const std::string& place) {
    return fmt::format("{} {}{}", count, place, count == 1 ? "" : "s");
}

/// "4 tens and 7 ones", with every place of the number.
std::string inPlaces(int number) {
    const std::vector<std::string> places{"one", "ten", "hundred"};
    std::vector<int> digits;
    for (int rest = number; rest > 0; rest /= 10) digits.push_back(rest % 10);
    if (digits.empty()) digits.push_back(0);
    std::string text;
    for (int place = static_cast<int>(digits.size()) - 1; place >= 0; --place) {
        if (!text.empty()) text += place == 0 ? " and " : " ";
        text += placeWords(digits[place], places[place]);
    }
    return text;
}

class PlaceValue : public Counting {
protected:
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }

    /// The caption that gives the number as the question asks for it.
    std::string captionFor(int number) const {
        if (asks("tens and ones")) return inPlaces(number);
        if (asks("How many tens")) return placeWords(number / 10, "ten");
        if (asks("How many ones")) return placeWords(number > 10 ? number % 10 : number, "one");
        return std::to_string(number);
    }
    /// The units that the pictures show: each tower or card of dots shows so many.
    int unitsShown() {
        int units = 0;
        for (Math_Object* picture : pictures()) units += picture->getImageSource()->getComparisionValue("number");
        return units;
    }
};

TEST_F(PlaceValue, TheAnswerGivesTheNumberOfTheBlocks) {
    forEach({"g1-blocks-tens", "g1-blocks-tens-and-ones", "g1-blocks-number", "g1-blocks-ones", "g1-blocks-120-tens",
             "g1-blocks-120", "fives-number"},
            [&](auto) {
                const int units = unitsShown();
                ASSERT_GT(units, 0);
                answer(captionFor(units));
            });
}

TEST_F(PlaceValue, TheAnswerGivesTheNumberOfDotsInTheFrames) {
    forEach({"frames-number"}, [&](auto) {
        const auto frames = shown<Math_Group>();
        ASSERT_EQ(frames.size(), 1u);
        answer(captionFor(picturesIn(frames[0])));
    });
}

TEST_F(PlaceValue, AWrittenNumberIsAnsweredInAnotherWay) {
    forEach({"written-in-places", "written-tens"}, [&](auto) {
        const Objects texts = shown<Math_Object>([](auto* o) { return o->getValueText().ends_with(" = ?"); });
        ASSERT_EQ(texts.size(), 1u);
        const std::string written = texts[0]->getValueText();
        int number = 0;
        if (std::isdigit(written.front()) && written.find("ten") == std::string::npos) {
            number = std::stoi(written);
        } else {
            const std::regex place("([0-9]+) (hundred|ten|one)s?");
            for (std::sregex_iterator match(written.begin(), written.end(), place), end; match != end; ++match) {
                const std::string word = (*match)[2];
                number += std::stoi((*match)[1]) * (word == "hundred" ? 100 : word == "ten" ? 10 : 1);
            }
        }
        answer(captionFor(number));
    });
}

TEST_F(PlaceValue, BlocksThatCannotBeShownAreRefused) {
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

TEST(CountBlockAnswers, NoCaptionIsOfferedTwice) {
    for (const BlockAnswer form :
         {BlockAnswer::tensAndOnes, BlockAnswer::tens, BlockAnswer::ones, BlockAnswer::digits}) {
        for (int target = 1; target <= 120; ++target) {
            for (const bool tensOnly : {false, true}) {
                if (tensOnly && target % 10 != 0) continue;
                engine::seedRandom(target);
                const kit::Numbers answers =
                    placevalue::pickAnswers(target, placevalue::blockMistakes(target, tensOnly, {1, 120}), 6, form);
                SCOPED_TRACE(fmt::format("form {}, target {}", static_cast<int>(form), target));
                ASSERT_EQ(answers.front(), target);
                std::set<std::string> captions;
                for (const int answer : answers) {
                    ASSERT_GE(answer, 0);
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
        numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
        return numbers;
    };
    EXPECT_EQ(sorted(placevalue::blockMistakes(37, false, {10, 50})), (kit::Numbers{17, 27, 36, 38, 39, 47, 73}));
    EXPECT_EQ(sorted(placevalue::blockMistakes(40, false, {10, 50})), (kit::Numbers{4, 20, 30, 41, 42, 50}));
    EXPECT_EQ(sorted(placevalue::blockMistakes(352, false, {300, 400})),
              (kit::Numbers{253, 325, 332, 342, 351, 353, 354, 362, 372, 532}));
    EXPECT_EQ(sorted(placevalue::blockMistakes(10, true, {10, 50})), (kit::Numbers{20, 30, 40}));
}

}  // namespace
