// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <regex>

#include "CountingFixture.h"
#include "quiz/content/SetupError.h"
#include "quiz/types/sentences/Dova_MathSentenceTerm.h"

namespace {

std::vector<int> numbersIn(const std::string& text) {
    const std::regex digits("[0-9]+");
    std::vector<int> numbers;
    for (std::sregex_iterator match(text.begin(), text.end(), digits), end; match != end; ++match)
        numbers.push_back(std::stoi(match->str()));
    return numbers;
}

using sentence_terms::Ask;

/// The names of the places at which the number stands in the sentence.
std::vector<std::string> namesOf(int number, const std::vector<int>& sentence, bool addition) {
    std::vector<std::string> names;
    for (int place = 0; place < 3; ++place) {
        if (sentence[place] == number) names.push_back(sentence_terms::termAt(addition, place));
    }
    return names;
}

class Sentences : public Counting {
protected:
    Objects sentences() {
        return shown<Math_Object>([](Math_Object* o) { return o->getValueText().find('=') != std::string::npos; });
    }
    std::string sentence() {
        const Objects all = sentences();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? "" : all.front()->getValueText();
    }
};

}  // namespace

TEST(SentenceTerms, EveryQuestionHasOneRightAnswerAndItIsRight) {
    engine::Driver driver;
    const kit::Range ranges[]{{1, 1}, {0, 3}, {1, 9}, {0, 20}, {15, 60}};
    for (const kit::Range range : ranges) {
        for (const bool addition : {true, false}) {
            for (const Ask ask : {Ask::name, Ask::number, Ask::yesNo}) {
                SCOPED_TRACE(testing::Message() << range.minimum << ".." << range.maximum << (addition ? " +" : " -")
                                                << static_cast<int>(ask));
                for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                    engine::seedRandom(seed);
                    sentence_terms::Question question;
                    try {
                        question = sentence_terms::draw(range, addition, {0, 1, 2}, ask, seed % 2 == 0);
                    } catch (const math::SetupError&) {
                        ADD_FAILURE() << "no question";
                        break;
                    }
                    const std::vector<int>& terms = question.sentence.numbers;
                    ASSERT_EQ(terms.size(), 3u);
                    EXPECT_EQ(addition ? terms[0] + terms[1] : terms[0] - terms[1], terms[2]);
                    EXPECT_TRUE(range.contains(addition ? terms[0] : terms[2]));
                    EXPECT_TRUE(range.contains(terms[1]));
                    const int asked = terms[question.position];
                    switch (ask) {
                        case Ask::name:
                            EXPECT_THAT(namesOf(asked, terms, addition), testing::Each(question.names.front()));
                            for (std::size_t i = 1; i < question.names.size(); ++i)
                                EXPECT_THAT(namesOf(asked, terms, addition),
                                            testing::Not(testing::Contains(question.names[i])));
                            EXPECT_GE(question.names.size(), 2u);
                            break;
                        case Ask::number: {
                            EXPECT_GE(question.numbers.size(), 2u);
                            std::vector<int> distinct = question.numbers;
                            std::ranges::sort(distinct);
                            EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end()) << "two buttons alike";
                            for (std::size_t i = 0; i < question.numbers.size(); ++i) {
                                EXPECT_EQ(std::ranges::count(namesOf(question.numbers[i], terms, addition),
                                                             question.term) > 0,
                                          i == 0);
                            }
                            break;
                        }
                        case Ask::yesNo:
                            EXPECT_EQ(std::ranges::count(namesOf(question.named, terms, addition), question.term) > 0,
                                      question.yes);
                            EXPECT_THAT(terms, testing::Contains(question.named));
                            break;
                    }
                }
            }
        }
    }
}

TEST(SentenceTerms, ANumberWithTwoNamesIsNeverAskedToBeNamed) {
    engine::Driver driver;
    // 2 - 1 = 1: 1 is both the subtrahend and the difference.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        EXPECT_EQ(sentence_terms::draw({1, 1}, false, {0, 1, 2}, Ask::name, false).position, 0);
        EXPECT_THAT(sentence_terms::draw({1, 1}, false, {1, 2}, Ask::number, false).numbers,
                    testing::ElementsAre(1, 2));
    }
    EXPECT_THROW(sentence_terms::draw({1, 1}, false, {1, 2}, Ask::name, false), math::SetupError);
    EXPECT_THROW(sentence_terms::draw({0, 0}, true, {0, 1, 2}, Ask::number, false), math::SetupError);
}

TEST_F(Sentences, TheTermIsNamedFromTheSentenceOnTheScreen) {
    forEach({"term-name-add", "term-name-sub", "term-name-mixed"}, [&](const std::string&) {
        const std::string text = sentence();
        const std::vector<int> terms = numbersIn(text);
        const bool addition = text.find('+') != std::string::npos;
        const std::vector<std::string> names = namesOf(numberInQuestion(), terms, addition);
        ASSERT_FALSE(names.empty());
        answer(names.front());
    });
}

TEST_F(Sentences, TheNumberOfATermAndWhetherANumberIsItAreReadFromTheSentence) {
    const auto termAsked = [&] {
        for (const char* term : {"addend", "sum", "minuend", "subtrahend", "difference"}) {
            if (question().find(term) != std::string::npos) return std::string(term);
        }
        return std::string();
    };
    forEach({"term-number-add", "term-number-sub", "term-number-mixed"}, [&](const std::string&) {
        const std::string text = sentence();
        const std::vector<int> terms = numbersIn(text);
        const bool addition = text.find('+') != std::string::npos;
        const std::string term = termAsked();
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
            return std::ranges::count(namesOf(std::stoi(button->getTextString()), terms, addition), term) > 0;
        });
    });
    forEach({"term-yes-no-add", "term-yes-no-sub", "term-yes-no-mixed"}, [&](const std::string&) {
        const std::string text = sentence();
        const bool addition = text.find('+') != std::string::npos;
        const bool yes = std::ranges::count(namesOf(numberInQuestion(), numbersIn(text), addition), termAsked()) > 0;
        answer(yes ? "Yes" : "No");
    });
}

TEST_F(Sentences, WhatCannotBePlayedIsRefused) {
    const std::pair<std::string, std::string> cases[]{
        {"Dova_MathSentenceTerm", R"("position": [3])"},
        {"Dova_MathSentenceTerm", R"("range": {"minimum": 5, "maximum": 2})"},
        {"Dova_MathSentenceTerm", R"("range": {"minimum": 0, "maximum": 0}, "game_option": "answer_number")"},
        {"Dova_MathSentenceTerm", R"("position": [1, 2], "game_option": "answer_term")"},
        {"Dova_MathSentenceTerm", R"("object_size": {"width": 0})"},
    };
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << type << " " << options;
}
