// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <cmath>
#include <regex>
#include <set>

#include "CountingFixture.h"
#include "DrawnBar.h"
#include "core/Palette.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/kit/Staging.h"
#include "quiz/types/sentences/ChooseVerticalSentence.h"
#include "quiz/types/sentences/CompleteSentenceQuiz.h"
#include "quiz/types/sentences/CompleteSentenceWithBlockQuiz.h"
#include "quiz/types/sentences/CompleteVerticalSentence.h"
#include "quiz/types/sentences/Dova_MathSentenceTerm.h"
#include "quiz/types/sentences/Dova_MathWithExplain.h"
#include "quiz/types/sentences/Kiro_WhichPictureShowSentence.h"
#include "quiz/types/sentences/Vesk_WhichSentenceIsTrue.h"

namespace {

using sentence_terms::Ask;

/// The names of the places at which the number stands in the sentence.
std::vector<std::string> namesOf(int number, const std::vector<int>& sentence, bool addition) {
    // The result keeps one entry for each place, so a number that stands twice gives two names: in
    // 2 - 1 = 1 the number 1 stands at places 1 and 2. A number that is not in the sentence gives
    // an empty list. The three places are read unchecked, so the sentence must hold at least three
    // numbers.
    std::vector<std::string> names;
    for (int place = 0; place < 3; ++place) {
        if (sentence[place] == number) names.push_back(sentence_terms::termAt(addition, place));
    }
    return names;
}

// Fixture for the tests that play a quiz. Its helpers read sentences back from the texts on the
// screen, so that an expected answer comes from what is displayed and not from the quiz's own idea
// of the right answer.
class Sentences : public Counting {
protected:
    // The equals sign is what marks an object as a whole sentence. In the quizzes that write a
    // sentence piece by piece the sign is a text of its own, so those tests collect the pieces
    // themselves and do not call this.
    Objects sentences() {
        return shown<Math_Object>([](Math_Object* o) { return o->getValueText().find('=') != std::string::npos; });
    }
    /// Whether the sentence on the object is true, worked out from its text.
    static bool isTrue(const Math_Object* object) {
        // A text without a plus sign is taken for a subtraction. "3 + 4 = 8" gives the terms 3, 4
        // and 8, and 7 is not 8, so it is false. The text must hold three numbers, as the terms
        // are read without a check of their count.
        const std::string text = object->getValueText();
        const std::vector<int> terms = numbersIn(text);
        return (text.find('+') != std::string::npos ? terms[0] + terms[1] : terms[0] - terms[1]) == terms[2];
    }
    // For quizzes that show a single sentence. The count is checked with EXPECT because the ASSERT
    // macros cannot stand in a function that returns a value. With no sentence shown the failure
    // is recorded and an empty text returned, so front() is not called on an empty list.
    std::string sentence() {
        const Objects all = sentences();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? "" : all.front()->getValueText();
    }
};

}  // namespace

// Draws many questions for all three ways of asking and checks each against its own numbers. The
// first entry of names or numbers is the right answer, and the entries after it must be wrong.
TEST(SentenceTerms, EveryQuestionHasOneRightAnswerAndItIsRight) {
    engine::Driver driver;
    // The ranges go from a single possible number to two-digit ones. {1, 1} leaves just 1 + 1 = 2
    // and 2 - 1 = 1, {0, 3} brings in zeros and many equal numbers, and {15, 60} has no one-digit
    // term at all.
    const kit::Range ranges[]{{1, 1}, {0, 3}, {1, 9}, {0, 20}, {15, 60}};
    for (const kit::Range range : ranges) {
        for (const bool addition : {true, false}) {
            for (const Ask ask : {Ask::name, Ask::number, Ask::yesNo}) {
                SCOPED_TRACE(testing::Message() << range.minimum << ".." << range.maximum << (addition ? " +" : " -")
                                                << static_cast<int>(ask));
                // Reseeding before each draw makes a failure repeatable from its seed. The parity
                // of the seed sets the last argument of draw, so each combination of range, sign
                // and way of asking meets both of its values thirty times.
                for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                    engine::seedRandom(seed);
                    sentence_terms::Question question;
                    try {
                        question = sentence_terms::draw(range, addition, {0, 1, 2}, ask, seed % 2 == 0);
                    } catch (const math::SetupError&) {
                        // A range that yields no question is reported once. The break leaves the
                        // seed loop and not the outer ones, so the remaining combinations are
                        // still tried.
                        ADD_FAILURE() << "no question";
                        break;
                    }
                    const std::vector<int>& terms = question.sentence.numbers;
                    // The checks below index the three numbers directly, so a wrong count has to
                    // end the test here.
                    ASSERT_EQ(terms.size(), 3u);
                    EXPECT_EQ(addition ? terms[0] + terms[1] : terms[0] - terms[1], terms[2]);
                    // The range binds the two numbers that are put together: both addends of a
                    // sum, but the subtrahend and the difference of a subtraction. The minuend may
                    // lie above it: with 1 to 9, the sentence 17 - 8 = 9 is allowed.
                    EXPECT_TRUE(range.contains(addition ? terms[0] : terms[2]));
                    EXPECT_TRUE(range.contains(terms[1]));
                    const int asked = terms[question.position];
                    switch (ask) {
                        case Ask::name:
                            // A number may stand in two places if both have the same name, as the
                            // 3 in 3 + 3 = 6, since Each accepts a repeated name. It fails for a
                            // number with two different names. The list cannot be empty here,
                            // because the number was taken from the sentence itself.
                            EXPECT_THAT(namesOf(asked, terms, addition), testing::Each(question.names.front()));
                            for (std::size_t i = 1; i < question.names.size(); ++i)
                                EXPECT_THAT(namesOf(asked, terms, addition),
                                            testing::Not(testing::Contains(question.names[i])));
                            EXPECT_GE(question.names.size(), 2u);
                            break;
                        case Ask::number: {
                            EXPECT_GE(question.numbers.size(), 2u);
                            // The copy is sorted because unique compares neighbours only. It
                            // returns the leftover tail of the range, and that tail begins at the
                            // end just when no value was repeated.
                            std::vector<int> distinct = question.numbers;
                            std::ranges::sort(distinct);
                            EXPECT_EQ(std::ranges::unique(distinct).begin(), distinct.end()) << "two buttons alike";
                            // The comparison with i == 0 checks both directions at once: the first
                            // number must stand at a place with the asked name, and no later
                            // number may. In 3 + 4 = 7 with "addend" asked, 3 may be followed by 7
                            // but not by 4.
                            for (std::size_t i = 0; i < question.numbers.size(); ++i) {
                                EXPECT_EQ(std::ranges::count(namesOf(question.numbers[i], terms, addition),
                                                             question.term) > 0,
                                          i == 0);
                            }
                            break;
                        }
                        case Ask::yesNo:
                            // The number named in the question may hold the asked term or not, and
                            // the stored yes must agree with the sentence. Even for a "no" the
                            // number has to be one of the three on the screen, which the next
                            // check makes sure of.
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
        // With all three places allowed, the draw has to settle on place 0: the minuend 2 is the
        // one number of this sentence that has a single name.
        EXPECT_EQ(sentence_terms::draw({1, 1}, false, {0, 1, 2}, Ask::name, false).position, 0);
        // Asking for the number of a term is possible where asking for its name is not. Subtrahend
        // and difference are both 1, so whichever is asked the right number is 1, and 2 is the one
        // wrong number to offer. ElementsAre also fixes the order, right number first.
        EXPECT_THAT(sentence_terms::draw({1, 1}, false, {1, 2}, Ask::number, false).numbers,
                    testing::ElementsAre(1, 2));
    }
    // Places 1 and 2 both hold the 1 with two names, so no place is left to ask about and the draw
    // throws. In 0 + 0 = 0 every place holds 0, which is addend and sum at once, and asking for a
    // number has to throw too.
    EXPECT_THROW(sentence_terms::draw({1, 1}, false, {1, 2}, Ask::name, false), math::SetupError);
    EXPECT_THROW(sentence_terms::draw({0, 0}, true, {0, 1, 2}, Ask::number, false), math::SetupError);
}

TEST_F(Sentences, TheTermIsNamedFromTheSentenceOnTheScreen) {
    forEach({"term-name-add", "term-name-sub", "term-name-mixed"}, [&](const std::string&) {
        const std::string text = sentence();
        const std::vector<int> terms = numbersIn(text);
        const bool addition = text.find('+') != std::string::npos;
        // The question gives the number and the sentence gives its names. Any of the names found
        // will do as the answer, since a name question is not drawn for a number that has two
        // different ones.
        const std::vector<std::string> names = namesOf(numberInQuestion(), terms, addition);
        ASSERT_FALSE(names.empty());
        answer(names.front());
    });
}

TEST_F(Sentences, TheNumberOfATermAndWhetherANumberIsItAreReadFromTheSentence) {
    // Finds the term by searching the question's text. None of the five words is part of another,
    // so the order of the search does not matter. Both returns build a std::string because a
    // lambda without a written return type needs the same type from each. The empty text matches
    // no name of a place.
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
        // A button is right if its number stands at any place with the asked name. For 3 + 4 = 7
        // and "addend" that holds for 3 and for 4. The text of the buttons must be a plain number,
        // as stoi throws on anything else.
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
            return std::ranges::count(namesOf(std::stoi(button->getTextString()), terms, addition), term) > 0;
        });
    });
    forEach({"term-yes-no-add", "term-yes-no-sub", "term-yes-no-mixed"}, [&](const std::string&) {
        const std::string text = sentence();
        const bool addition = text.find('+') != std::string::npos;
        // The number in the question is looked up in the sentence and its names are compared with
        // the asked term. For 9 - 4 = 5, the number 4 and "subtrahend" give "Yes", while 4 and
        // "difference" give "No".
        const bool yes = std::ranges::count(namesOf(numberInQuestion(), numbersIn(text), addition), termAsked()) > 0;
        answer(yes ? "Yes" : "No");
    });
}

TEST(TrueSentences, HalfAreTrueTheRestAreNearAndNoneComesTwice) {
    engine::Driver driver;
    using true_sentences::Kinds;
    using true_sentences::Mode;
    // Pairs the rules of a draw with a test that each drawn sentence must pass. What holds for all
    // rules alike, such as the share of true sentences, is checked in the loops below and not in
    // fits.
    struct Case {
        true_sentences::Rules rules;
        std::function<bool(const kit::Fact&)> fits;
    };
    // For the case with numbers up to 999, which adds no rule of its own. Its twelve sentences
    // still go through the common checks on truth, repeats and negative numbers.
    const auto any = [](const kit::Fact&) { return true; };
    // In the zero, doubles and made-number cases the rule binds true sentences only, so a false
    // one passes fits whatever its numbers. In the tens case all three numbers of every sentence,
    // true or false, must be multiples of ten. For the made number 7, a true sum must come to 7
    // and a true subtraction must have 7 as its first number.
    const Case cases[]{
        {{.count = 4, .kinds = Kinds::additions, .numbers = {3, 9}}, [](auto& s) { return s.addition && s.sum <= 10; }},
        {{.count = 5, .kinds = Kinds::subtractions, .numbers = {1, 8}},
         [](auto& s) { return !s.addition && s.sum <= 11; }},
        {{.count = 6, .kinds = Kinds::both, .mode = Mode::zero, .numbers = {1, 9}},
         [](auto& s) { return !s.isTrue() || s.first == 0 || s.second == 0; }},
        {{.count = 6, .kinds = Kinds::both, .mode = Mode::doubles, .numbers = {2, 20}},
         [](auto& s) { return !s.isTrue() || s.first == s.second || (!s.addition && s.second == s.first); }},
        {{.count = 6, .kinds = Kinds::both, .mode = Mode::tens, .limit = 100, .numbers = {10, 90}},
         [](auto& s) { return s.first % 10 == 0 && s.second % 10 == 0 && s.sum % 10 == 0; }},
        {{.count = 6, .kinds = Kinds::both, .madeNumber = 7, .limit = 20, .carry = true, .numbers = {5, 19}},
         [](auto& s) { return !s.isTrue() || (s.addition ? s.sum : s.first) == 7; }},
        {{.count = 12, .kinds = Kinds::both, .limit = 1000, .carry = true, .numbers = {100, 999}}, any},
    };
    for (const Case& each : cases) {
        for (std::uint32_t seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(each.rules.mode) << ", seed " << seed);
            engine::seedRandom(seed);
            const std::vector<kit::Fact> shown = true_sentences::draw(each.rules);
            ASSERT_EQ(std::ssize(shown), each.rules.count);
            // Integer division settles an odd count: of five sentences exactly two are true. The
            // member function serves as the predicate directly, which the ranges algorithms allow.
            EXPECT_EQ(std::ranges::count_if(shown, &kit::Fact::isTrue), each.rules.count / 2);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const auto& s = shown[i];
                EXPECT_TRUE(each.fits(s)) << s.first << " " << s.second << " " << s.sum;
                EXPECT_GE(std::min({s.first, s.second, s.sum}), 0);
                // Counts equal sentences among those before this one, so a repeat is reported at
                // its second place. For the first sentence the searched range is empty and the
                // count is 0.
                EXPECT_EQ(std::count(shown.begin(), shown.begin() + i, s), 0) << "shown twice";
                // The sentence is worked out once more from the numbers as they are read, and
                // compared with what isTrue says. The comparison runs for false sentences too, so
                // a false one that happened to come out right would fail here.
                const kit::Numbers written = s.reading();
                EXPECT_EQ((s.addition ? written[0] + written[1] : written[0] - written[1]) == written[2], s.isTrue());
            }
        }
    }
}

TEST_F(Sentences, EveryTrueSentenceIsTappedAndNoFalseOne) {
    forEach({"true-zero-add", "true-sub-10", "true-make-number", "true-double-sub", "true-mixed-20", "true-tens"},
            [&](const std::string&) {
                // The plates are told from everything else by being open to a tap. At least four
                // must be there before plates.back() is used below.
                Objects plates =
                    shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
                ASSERT_GE(plates.size(), 4u);
                // Moves the false plates to the front, since the predicate holds for them, so they
                // are tapped while the question is still open. In mixed order the last true plate
                // could end the question before every false one had been tried. It also puts a
                // true plate at the back, and that plate is the one expected to finish the
                // question.
                std::ranges::stable_partition(plates, [](Math_Object* o) { return !isTrue(o); });
                const Math_Object* last = plates.back();
                for (Math_Object* plate : plates) {
                    if (!isTrue(plate)) {
                        // Tapping a false sentence must be refused and must show as wrong on that
                        // same plate. The loop then goes on with the same question, so a refusal
                        // must not end it.
                        expectRefused([&] { app.tap(plate); }, [&] { return showsWrong(plate); });
                    } else if (plate != last) {
                        // A true plate that is not the last must leave the quiz waiting for more.
                        // With two true sentences among four plates, this branch runs once and the
                        // one below runs once.
                        app.tap(plate);
                        awaitTurn();
                        EXPECT_TRUE(waitsForChild()) << "one true sentence ends the question";
                        EXPECT_FALSE(plate->isSelected()) << "its plate lights up, and it does not pulse";
                    } else {
                        app.tap(plate);
                        expectAccepted();
                    }
                }
            });
}

// The three pictures are drawn so that one alone answers the question. What counts as an answer
// depends on the question, so two different pictures may still clash, and the key built below
// decides that.
TEST(SentencePictures, OnlyTheRightPictureShowsWhatIsAsked) {
    engine::Driver driver;
    for (const bool addition : {true, false}) {
        for (const bool showsSentence : {true, false}) {
            for (std::uint32_t seed = 1; seed <= 100; ++seed) {
                SCOPED_TRACE(testing::Message() << addition << showsSentence << ", seed " << seed);
                engine::seedRandom(seed);
                const auto pictures = sentence_pictures::draw({1, 18}, addition, showsSentence, 3);
                ASSERT_EQ(pictures.size(), 3u);
                const auto& right = pictures.front();
                // What the child is asked to find in a picture.
                const auto asked = [&](const sentence_pictures::Picture& p) {
                    // When the whole sentence is asked, both numbers count. Otherwise a picture is
                    // known by one number: the total for adding, or what is left for taking away.
                    // So 3 with 4 and 2 with 5 may stand together for a sentence, but not when
                    // only the total 7 is asked. The 0 fills the second place so that both returns
                    // have the same pair type.
                    if (showsSentence) return std::pair(p.first, p.second);
                    return std::pair(addition ? p.total : p.first, 0);
                };
                for (std::size_t i = 0; i < pictures.size(); ++i) {
                    const auto& each = pictures[i];
                    // The same relation holds for both signs. In a subtraction first is what is
                    // left, second what is taken away and total what was there at the start.
                    // Neither part may be 0, as an empty part could not be seen in the picture.
                    EXPECT_EQ(each.first + each.second, each.total);
                    EXPECT_GE(std::min(each.first, each.second), 1);
                    // Holds for the right picture itself and must fail for each other one, so no
                    // second picture can answer the question.
                    EXPECT_EQ(asked(each) == asked(right), i == 0) << each.first << " " << each.second;
                    EXPECT_EQ(std::count(pictures.begin(), pictures.begin() + i, each), 0);
                }
            }
        }
    }
}

TEST_F(Sentences, ThePictureIsFoundByCountingItsObjects) {
    forEach({"picture-sum-rows", "picture-total-frames", "picture-difference-frames", "picture-left-frames"},
            [&](const std::string& name) {
                // The activity's name tells adding from taking away. The question itself gives
                // either one number, a total or a remainder, or the three numbers of a whole
                // sentence.
                const bool addition = name.find("sum") != std::string::npos || name.find("total") != std::string::npos;
                const std::vector<int> asked = numbersIn(question());
                // Pictures and frames alike stand in one row.
                for (Math_Group* group : shown<Math_Group>()) {
                    // Heights are rounded to whole units, so that tiny differences between
                    // positions do not count as another row. The set then holds one value for each
                    // row in which objects stand.
                    std::set<int> rows;
                    for (const Math_Object* o : group->getListActive())
                        rows.insert(static_cast<int>(std::round(o->getWorldPosition().y)));
                    EXPECT_EQ(rows.size(), 1u) << name << ": a picture stands in more than one row";
                }
                // The objects of the first kind, or those that are not taken away, and the others.
                const auto counts = [&](Math_Group* group) {
                    // Splits the objects of one picture into two counts. In a sum the first kind
                    // is whatever shares its image with the group's first object. In a subtraction
                    // the first count is of the objects still there, so seven objects with three
                    // taken away give 4 and 3.
                    const Objects objects = group->getListActive();
                    const auto isFirst = [&](Math_Object* o) {
                        return addition ? o->getImageSource() == objects.front()->getImageSource() : !o->isTakenAway();
                    };
                    const int first = static_cast<int>(std::ranges::count_if(objects, isFirst));
                    return std::pair(first, static_cast<int>(objects.size()) - first);
                };
                choose<Math_Group>(shown<Math_Group>(), [&](Math_Group* group) {
                    const auto [first, second] = counts(group);
                    // With one number asked, the picture must show it as the total of a sum or as
                    // the remainder of a subtraction. With three, they are compared in reading
                    // order: 3 + 4 = 7 needs parts 3 and 4, while 7 - 4 = 3 needs seven objects in
                    // all, 4 taken away and 3 left.
                    if (asked.size() == 1) return (addition ? first + second : first) == asked[0];
                    return addition ? first == asked[0] && second == asked[1] && first + second == asked[2]
                                    : first + second == asked[0] && second == asked[1] && first == asked[2];
                });
            });
}

TEST(ToldProblem, TheAnswersAreThreeAndOnlyTheFirstIsRight) {
    engine::Driver driver;
    for (int total = 2; total <= 40; ++total) {
        // Goes through every split of each total into two parts of at least 1. Total 2 has the
        // single split 1 and 1, which is where wrong answers have the least room below.
        for (int a = 1; a < total; ++a) {
            for (const bool addition : {true, false}) {
                const told_problem::Problem problem{a, total - a, total, addition};
                const kit::Numbers numbers = told_problem::answerNumbers(problem);
                ASSERT_EQ(numbers.size(), 3u);
                // The problem is built with a as its first part and total - a as its second.
                // Adding asks for the total. Taking away starts from the total, removes the second
                // part and leaves a.
                EXPECT_EQ(numbers[0], addition ? total : a);
                EXPECT_NE(numbers[1], numbers[2]);
                // 0 is never a wrong number: for 1 they are 2 and 3.
                EXPECT_THAT(numbers, testing::Each(testing::Ge(1)));
                const auto sentences = told_problem::answerSentences(problem);
                ASSERT_EQ(sentences.size(), 3u);
                for (std::size_t i = 0; i < sentences.size(); ++i) {
                    const kit::Numbers& s = sentences[i];
                    // Just the first sentence may be true. The two wrong ones therefore differ
                    // from it without a further check, and the test after this loop has only to
                    // compare them with each other.
                    EXPECT_EQ((addition ? s[0] + s[1] : s[0] - s[1]) == s[2], i == 0);
                    EXPECT_THAT(s, testing::Each(testing::Ge(0)));
                }
                EXPECT_NE(sentences[1], sentences[2]);
            }
        }
    }
}

TEST_F(Sentences, TheStoryIsAnsweredFromTheThingsThatAreLeft) {
    forEach({"story-add-number", "story-sub-number", "story-add-sentence", "story-sub-sentence", "story-both"},
            [&](const std::string&) {
                ASSERT_EQ(quiz->questionIndex(), 2) << "the child answers after the story";
                const Objects things = pictures();
                // The wording of the question decides how the picture is read. "in all" means
                // adding, where nothing may be taken away. Any other question is treated as taking
                // away, where at least one thing must be gone. The check below ties the wording to
                // the picture.
                const bool addition = question().find("in all") != std::string::npos;
                const int left =
                    static_cast<int>(std::ranges::count_if(things, [](Math_Object* o) { return !o->isTakenAway(); }));
                const int away = static_cast<int>(things.size()) - left;
                EXPECT_EQ(away > 0, !addition);
                // Buttons hold either a number or a whole sentence, told apart by how many numbers
                // their text has. With seven things of which three are gone, the right number is 4
                // and the right sentence 7 - 3 = 4. In a sum nothing is away, so left is the count
                // of all things.
                choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
                    const std::string text = button->getTextString();
                    const std::vector<int> n = numbersIn(text);
                    if (n.size() == 1) return n[0] == left;
                    return addition ? n[0] + n[1] == n[2] && n[2] == left
                                    : n[0] == static_cast<int>(things.size()) && n[1] == away && n[2] == left;
                });
            });
}

TEST(CompleteSentence, ACardIsTakenOnlyWhereTheSentenceCanStillComeOutTrue) {
    using complete_sentence::takes;
    // Numbers stand at the even pieces of a sentence, 0, 2 and 4, with the signs between them. The
    // blanks and the map of filled places use these piece numbers, so 4 means the result and not a
    // fifth number.
    const kit::SentenceTerms sum{{3, 4, 7}, true};
    const kit::Numbers cards{3, 4, 5, 6};
    EXPECT_FALSE(takes(sum, {0, 2}, {{0, 3}}, 2, 3, cards)) << "3 + 3 = 7";
    EXPECT_TRUE(takes(sum, {0, 2}, {{0, 3}}, 2, 4, cards));
    // With both terms blank, 4 may go first because the card 3 can still follow: 4 + 3 = 7. With
    // the first term as the only blank, the same card would give 4 + 4 and is refused. In the
    // result's place, 6 is not 3 + 4.
    EXPECT_TRUE(takes(sum, {0, 2}, {}, 0, 4, cards)) << "the terms of a sum may change places";
    EXPECT_FALSE(takes(sum, {0}, {}, 0, 4, cards));
    EXPECT_FALSE(takes(sum, {4}, {}, 4, 6, cards));
    const kit::SentenceTerms difference{{7, 4, 3}, false};
    EXPECT_FALSE(takes(difference, {0, 2}, {}, 0, 4, cards)) << "4 - 3 is not 3";
    // With 7 fixed and the other two blank, 4 is taken as the subtrahend because the card 3
    // completes 7 - 4 = 3. In the case above, 4 as the minuend would need a 1, and no card has it.
    EXPECT_TRUE(takes(difference, {2, 4}, {}, 2, 4, cards));
}

// Plays random but allowed moves to the end. It would find a card that is accepted and then leaves
// the child with no way on, or a full sentence that is not true.
TEST(CompleteSentence, EveryWayOfFillingThatIsTakenEndsInATrueSentence) {
    engine::Driver driver;
    const char* configs[]{
        R"({"numbers": [{"minimum": 1, "maximum": 9}, {"minimum": 1, "maximum": 9}], "result": {"minimum": 2, "maximum": 10}, "carry": true})",
        R"({"numbers": [{"minimum": 10, "maximum": 89}, {"minimum": 1, "maximum": 89}], "result": {"minimum": 20, "maximum": 99}})",
        R"({"numbers": [{"minimum": 1, "maximum": 6}, {"minimum": 1, "maximum": 6}, {"minimum": 1, "maximum": 6}], "result": {"minimum": 2, "maximum": 12}})",
        R"({"numbers": [{"minimum": 100, "maximum": 800, "multiple_of": 100}], "result": {"minimum": 200, "maximum": 900}})",
    };
    using Place = kit::BlankPlace;
    const std::vector<Place> places{Place::first, Place::second, Place::third, Place::result};
    for (const char* config : configs) {
        const kit::SentenceRules rules = kit::readSentenceRules(Json::fromText(config), 8);
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message() << config << ", seed " << seed);
            engine::seedRandom(seed);
            // The parity of the seed chooses the sign and its remainder by three asks for one to
            // three blanks. Together they repeat every six seeds, so sixty seeds give each
            // combination ten times for every configuration.
            const kit::SentenceTerms sentence = kit::sentenceOf(kit::drawSentenceNumbers(rules), seed % 2 == 0);
            const std::vector<int> blanks = kit::blankPieces(places, 1 + static_cast<int>(seed % 3), sentence);
            const kit::Numbers cards = complete_sentence::answers(sentence, blanks, 5);
            // Each blank's own number must be on a card, or the sentence could not be completed as
            // it was drawn.
            for (const int blank : blanks) EXPECT_THAT(cards, testing::Contains(sentence.at(blank)));
            EXPECT_THAT(cards, testing::Each(testing::Ge(0)));
            // Whichever card a child puts wherever it is taken, the blanks fill up and the sentence is true.
            std::map<int, int> filled;
            while (filled.size() < blanks.size()) {
                // Moves are collected afresh in each round, because what is allowed depends on the
                // cards already placed. The list of cards is not shortened, so a number that was
                // used is tried again for the other blanks, and takes has to refuse it where it
                // does not belong.
                std::vector<std::pair<int, int>> moves;
                for (const int blank : blanks) {
                    for (const int card : cards) {
                        if (!filled.contains(blank) &&
                            complete_sentence::takes(sentence, blanks, filled, blank, card, cards))
                            moves.emplace_back(blank, card);
                    }
                }
                ASSERT_FALSE(moves.empty()) << "no card can go on";
                const auto [blank, card] = engine::pickOne(moves);
                filled[blank] = card;
            }
            // With every blank filled and no cards left over, nothing more can be put right, so
            // the call holds just when the sentence is true as it stands.
            EXPECT_TRUE(complete_sentence::canComplete(sentence, blanks, filled, {}));
            // A number that no blank holds makes no true sentence, so a button of it is rightly refused.
            for (const int card : cards) {
                if (std::ranges::none_of(blanks, [&](int b) { return sentence.at(b) == card; })) {
                    for (const int blank : blanks)
                        EXPECT_FALSE(complete_sentence::takes(sentence, blanks, {}, blank, card, cards)) << card;
                }
            }
        }
    }
}

/// The number that a blank of the sentence wants. Its pieces are as the child reads them: numbers, signs, and "" or
/// "?" for the blank.
int missingIn(const std::vector<std::string>& pieces) {
    // Works for sentences of two or more terms that all have the sign of the first. Exactly one
    // number may be missing. Here blank is its position among the numbers, not among the pieces:
    // in "3 + ? = 8" it is 1, although the piece is number 2.
    int blank = -1;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        if (pieces[i].empty() || pieces[i] == "?") blank = static_cast<int>(numbers.size());
        // The size before the push is the position of the number being read. The blank is stored
        // as 0, so it adds nothing to the totals below, and its text does not reach stoi, which
        // would throw on it.
        numbers.push_back(blank == static_cast<int>(numbers.size()) ? 0 : std::stoi(pieces[i]));
    }
    const bool addition = pieces.size() > 1 && pieces[1] == "+";
    const int last = static_cast<int>(numbers.size()) - 1;
    int terms = 0;
    // Adds everything to the left of the equals sign, the blank counting as 0. Taking the first
    // number off leaves the part that a subtraction removes: in 9 - 2 - 3 that is 14 - 9 = 5.
    for (int i = 0; i < last; ++i) terms += numbers[i];
    const int taken = terms - numbers[0];
    // For "3 + ? = 8" the known terms make 3, and 8 - 3 gives 5. If the result is the blank, the
    // terms are the answer already.
    if (addition) return blank == last ? terms : numbers[last] - terms;
    if (blank == last) return numbers[0] - taken;
    // In "? - 4 = 3" the minuend is the result with everything taken put back: 3 + 4 = 7.
    // Otherwise a number taken away is missing: in "9 - ? - 2 = 4" it is 9 - 4 - 2 = 3.
    return blank == 0 ? numbers[last] + taken : numbers[0] - numbers[last] - taken;
}

TEST_F(Sentences, TheMissingNumberIsWorkedOutFromTheSentence) {
    // Cards and objects with a visible image are left out, which leaves the written pieces, the
    // blank among them. Their order on the list is taken as the reading order, on which missingIn
    // depends.
    const auto missing = [&] {
        std::vector<std::string> pieces;
        for (Math_Object* o :
             shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getImage()->isVisible(); }))
            pieces.push_back(o->getValueText());
        return missingIn(pieces);
    };
    // A column reads from the top as a row does from the left: each sign stands left of its term.
    forEach({"complete-add-10", "complete-sub-10", "complete-three-terms", "complete-sub-100", "complete-add-20-column",
             "complete-sub-100-column", "complete-sub-1000-column"},
            [&](const std::string&) {
                const std::vector<Math_Slot*> slots = shown<Math_Slot>();
                ASSERT_EQ(slots.size(), 1u);
                fill(slots.front(), missing());
                expectAccepted();
            });
    // Here the number is picked from buttons and not dragged into a slot, so it is turned into the
    // text that the button bears.
    forEach({"complete-add-10-choose", "complete-sub-100-choose", "complete-add-1000-choose",
             "complete-add-20-column-choose", "complete-sub-100-column-choose"},
            [&](const std::string&) { answer(std::to_string(missing())); });
}

/// "4 tens and 7 ones" as digits, "47"; any other piece as it stands.
std::string digitsOfPlaces(const std::string& piece) {
    // The optional s stands outside the second group, so "ten" and "tens" both give the word "ten"
    // and the comparison below needs just the singular.
    const std::regex place("([0-9]+) (hundred|ten|one)s?");
    int number = 0;
    bool named = false;
    for (std::sregex_iterator match(piece.begin(), piece.end(), place), end; match != end; ++match) {
        const std::string word = (*match)[2];
        // Each match adds its digit times its place: "4 tens and 7 ones" gives 40 and then 7. The
        // flag, and not the sum, records that a place was found, so "0 ones" becomes "0" while a
        // sign or an empty blank is handed back unchanged.
        number += std::stoi((*match)[1]) * (word == "hundred" ? 100 : word == "ten" ? 10 : 1);
        named = true;
    }
    return named ? std::to_string(number) : piece;
}

// Numbers written in their places, every place named, and the blank still wants the number that makes it true.
TEST_F(Sentences, ASentenceInPlacesIsCompletedByTheNumberThatItsPlacesMake) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("CompleteSentenceQuiz",
                              R"("math": {"result": {"minimum": 20, "maximum": 90}}, )"
                              R"("game": {"game_style": ["drag"], "sentence": {"nummber": true}})"));
        std::vector<std::string> pieces;
        for (Math_Object* o :
             shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getImage()->isVisible(); })) {
            pieces.push_back(digitsOfPlaces(o->getValueText()));
            // After the push an odd size means that the piece just read is a number, since numbers
            // and signs take turns. Each number other than the blank must name its ones, so 40 may
            // not be written as its tens alone.
            if (pieces.size() % 2 == 1 && !pieces.back().empty()) {
                EXPECT_NE(o->getValueText().find("ones"), std::string::npos) << o->getValueText();
            }
        }
        ASSERT_EQ(pieces.size(), 5u);
        const std::vector<Math_Slot*> slots = shown<Math_Slot>();
        ASSERT_EQ(slots.size(), 1u);
        fill(slots.front(), missingIn(pieces));
        expectAccepted();
    }
}

TEST_F(Sentences, AChosenNumberIsWrittenInItsPlaceClearOfTheEqualsSign) {
    // "139 + 730 =869" once ran into the equals sign and off the screen.
    forEach({"complete-add-1000-choose", "complete-greater-first-1000", "complete-sub-1000-choose"},
            [&](const std::string&) {
                // Reads the written pieces from left to right by their position on the screen. It
                // is called again after the answer, when the chosen number has taken the blank's
                // place. Empty pieces are dropped, so the blank has to show "?" here for missingIn
                // to find it.
                const auto row = [&] {
                    Objects pieces = shown<Math_Object>([](Math_Object* o) {
                        return !isCard(o) && !o->getImage()->isVisible() && !o->getValueText().empty();
                    });
                    std::ranges::sort(pieces, {}, [](Math_Object* o) { return o->getWorldPosition().x; });
                    return pieces;
                };
                std::vector<std::string> texts;
                for (Math_Object* piece : row()) texts.push_back(piece->getValueText());
                answer(std::to_string(missingIn(texts)), [&] {
                    // The row is read again after this wait, so that the number and its neighbours
                    // are measured where they have come to stand. The boxes compared are those of
                    // the labels, as the text itself can be wider than the object that holds it.
                    app.wait(0.6f);
                    const Objects pieces = row();
                    for (std::size_t i = 1; i < pieces.size(); ++i) {
                        EXPECT_LE(pieces[i - 1]->getLabelValue()->getWorldBox().maxX(),
                                  pieces[i]->getLabelValue()->getWorldBox().minX())
                            << pieces[i - 1]->getValueText() << " runs into " << pieces[i]->getValueText();
                    }
                    EXPECT_LE(pieces.back()->getLabelValue()->getWorldBox().maxX(), visibleSize().width);
                });
            });
}

TEST_F(Sentences, ARowToCompleteIsWrittenLargeWithinTheScreenAndItsBlankHoldsACard) {
    forEach({"complete-add-10", "complete-three-terms", "complete-add-10-choose", "complete-sub-100-choose"},
            [&](const std::string& name) {
                const Objects pieces = shown<Math_Object>([](Math_Object* o) {
                    return !isCard(o) && !o->getImage()->isVisible() && !o->getValueText().empty();
                });
                // A sentence with two terms has five pieces, and an empty blank is not counted, so
                // four is the least that may be left.
                ASSERT_GE(pieces.size(), 4u);
                for (Math_Object* piece : pieces) {
                    const engine::Label* label = piece->getLabelValue();
                    // Corners of the label are turned into screen coordinates, which takes in
                    // every scale between the label and the screen. The difference of the two
                    // heights is therefore the size as the child sees it.
                    const float left = label->toWorld({0, 0}).x;
                    const float right = label->toWorld({label->getWidth(), 0}).x;
                    const float height = label->toWorld({0, label->getHeight()}).y - label->toWorld({0, 0}).y;
                    // Large enough to read from beside the child: an eighth of the screen's height.
                    EXPECT_GE(height, quiz->getHeight() / 8) << name << ": " << piece->getValueText();
                    EXPECT_GE(left, 0) << name;
                    EXPECT_LE(right, quiz->getWidth()) << name;
                }
                // A slot must be as wide as each card that may be dropped on it, with one unit
                // allowed for rounding. The loop does nothing where the answer is chosen from
                // buttons and no slot is shown.
                for (Math_Slot* slot : shown<Math_Slot>()) {
                    for (Math_Object* card : freeCards())
                        EXPECT_GE(slot->getBoundingBox().size.width, card->getBoundingBox().size.width - 1) << name;
                }
            });
}

TEST_F(Sentences, TheBiggerAddendStandsWhereTheActivitySays) {
    struct Case {
        std::string name;
        bool biggerFirst;
        /// Whether the ones make a new ten; otherwise no place does.
        bool throughTen;
    };
    const Case cases[]{{"complete-big-first-20", true, true},
                       {"complete-small-first-20", false, true},
                       {"complete-greater-first-1000", true, false},
                       {"complete-smaller-first-1000", false, false}};
    for (const auto& [name, biggerFirst, throughTen] : cases) {
        // Each activity runs by itself, because the two flags that say what to expect belong to
        // its name.
        forEach({name}, [&](const std::string&) {
            std::vector<int> terms;
            for (Math_Object* o :
                 shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getImage()->isVisible(); })) {
                const std::string text = o->getValueText();
                // Takes the pieces that begin with a digit and passes over the signs and the
                // blank. The cast is needed because isdigit is undefined for a negative char.
                if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
                    terms.push_back(std::stoi(text));
            }
            ASSERT_EQ(terms.size(), 2u) << "the sum is the blank";
            // A double may come in either; the bigger has no smaller digit in any place.
            const auto [bigger, other] = biggerFirst ? std::pair{terms[0], terms[1]} : std::pair{terms[1], terms[0]};
            // Compares the terms digit by digit, from the ones to the hundreds. Against 345 as the
            // bigger, 123 would pass, but 129 would not, since its ones 9 exceed 5. Without a new
            // ten no pair of digits may add up to more than 9.
            for (const int place : {1, 10, 100}) {
                EXPECT_GE(bigger / place % 10, other / place % 10) << terms[0] << " + " << terms[1];
                if (!throughTen) {
                    EXPECT_LE(bigger / place % 10 + other / place % 10, 9) << terms[0] << " + " << terms[1];
                }
            }
            if (throughTen) {
                EXPECT_GE(terms[0] + terms[1], 11) << "the sum goes through ten";
            }
            answer(std::to_string(terms[0] + terms[1]));
        });
    }
}

TEST_F(Sentences, TheNumbersOfAColumnLineUpOnTheRight) {
    forEach({"complete-sub-1000-column", "complete-add-20-column-choose"}, [&](const std::string&) {
        // Keeps the numbers alone: signs stand in a line of their own to the left, and the blank
        // has no digits yet.
        const Objects numbers = shown<Math_Object>([](Math_Object* o) {
            return !isCard(o) && !o->getImage()->isVisible() && !o->getValueText().empty() &&
                   std::isdigit(static_cast<unsigned char>(o->getValueText()[0]));
        });
        ASSERT_GE(numbers.size(), 2u);
        // The edge is taken from the label's width and not from the object's middle. A three-digit
        // and a one-digit number in one column have different middles, but their right edges must
        // agree within one unit.
        const auto rightEdge = [](Math_Object* o) {
            const engine::Label* label = o->getLabelValue();
            return label->toWorld({label->getWidth(), 0}).x;
        };
        for (Math_Object* number : numbers) EXPECT_NEAR(rightEdge(number), rightEdge(numbers.front()), 1);
    });
}

TEST_F(Sentences, AColumnToCompleteAndItsPlateStandBelowTheQuestionBar) {
    // The plate once reached up under the bar while the question was asked.
    forEach({"complete-add-20-column", "complete-add-20-column-choose", "complete-sub-1000-column"},
            [&](const std::string&) {
                // Heights grow upwards, so the lower edge of the bar is the screen's height less
                // how far the bar reaches down. A plate is clear of the bar if its top, maxY, is
                // below that.
                const float barEdge = visibleSize().height - Math_Question::barReach;
                const auto plates = shown<ImageView>(
                    [](ImageView* each) { return each->getPicture().find("groupbg") != std::string::npos; });
                ASSERT_FALSE(plates.empty());
                for (const ImageView* plate : plates) EXPECT_LT(plate->getWorldBox().maxY(), barEdge);
            });
}

TEST_F(Sentences, EachSentenceTakesTheNumberThatMakesItTrue) {
    forEach(
        {"several-add-10", "several-sub-10", "several-add-20", "several-add-100-four", "several-add-three-terms"},
        [&](const std::string&) {
            // Sentences may stand two to a line, one on each side of this middle. The pieces are
            // sorted to their sentences by position alone.
            const float middle = quiz->getWidth() / 2;
            const std::vector<Math_Slot*> slots = shown<Math_Slot>();
            ASSERT_GE(slots.size(), 2u);
            for (Math_Object* card : freeCards()) EXPECT_GE(numberOn(card), 0) << "a card below 0";
            std::set<std::string> written;
            for (Math_Slot* slot : slots) {
                const Vec2 at = slot->getWorldPosition();
                // The pieces of its sentence: in its line, and on its side unless the sentence stands alone there.
                Objects line = shown<Math_Object>([&](Math_Object* o) {
                    return !isCard(o) && !o->getImage()->isVisible() && std::abs(o->getWorldPosition().y - at.y) < 5;
                });
                // A piece within 40 units of the middle means that one sentence fills the whole
                // line, and then all pieces of the line belong to it. Otherwise those on the other
                // side from the slot are removed, as they would join two sentences into one.
                const bool alone = std::ranges::any_of(
                    line, [&](Math_Object* o) { return std::abs(o->getWorldPosition().x - middle) < 40; });
                if (!alone) {
                    std::erase_if(
                        line, [&](Math_Object* o) { return (o->getWorldPosition().x < middle) != (at.x < middle); });
                }
                std::vector<std::string> pieces;
                std::string sentence;
                for (Math_Object* o : line) {
                    pieces.push_back(o->getValueText());
                    sentence += o->getValueText() + " ";
                }
                // The blank adds nothing visible to the text, so two sentences count as the same
                // if all their written pieces agree, and insert then reports false.
                EXPECT_TRUE(written.insert(sentence).second) << sentence << "is written twice";
                fill(slot, missingIn(pieces));
            }
            // Acceptance is expected after the last slot is filled, not after each one, as the
            // question covers all its sentences together.
            expectAccepted();
        });
}

TEST_F(Sentences, TwoBlankTermsTakeEachOfTheirNumbersOnce) {
    forEach({"complete-add-10-two-blanks", "complete-add-100-two-blanks"}, [&](const std::string&) {
        const std::vector<Math_Slot*> slots = shown<Math_Slot>();
        ASSERT_EQ(slots.size(), 2u);
        // Both terms are blank, so the one written number that is not a card is the sum.
        const int sum =
            numbersIn(shown<Math_Object>([](Math_Object* o) {
                          return !isCard(o) && !o->getValueText().empty() && std::isdigit(o->getValueText()[0]);
                      })
                          .front()
                          ->getValueText())[0];
        // Two cards that make the sum: the first goes into either blank, and only the other then fits.
        kit::Numbers cards;
        for (Math_Object* card : freeCards()) cards.push_back(numberOn(card));
        // Finds a card whose partner is there as well. For the sum 9 and cards 2, 4 and 5 it
        // passes over 2, as there is no 7, and stops at 4. Half of the sum finds itself as its own
        // partner, which the branch for doubles deals with.
        const auto first = std::ranges::find_if(cards, [&](int n) { return std::ranges::count(cards, sum - n) > 0; });
        ASSERT_NE(first, cards.end());
        if (2 * *first == sum) {
            // A double: the same number goes into both.
            fill(slots.back(), *first);
            fill(slots.front(), *first);
            return expectAccepted();
        }
        const Objects before = freeCards();
        // The indexes of cards and of freeCards() agree, as the numbers were read from that list
        // in order. The card is dropped on the last slot and not the first, to show that either
        // blank may be filled first.
        app.drag(before[first - cards.begin()]->getWorldPosition(), slots.back()->getWorldPosition());
        awaitTurn();
        // A card with the same number is looked up anew after the drop, so the number is still on
        // offer. It is held by a weak reference because the quiz owns its cards and may remove one
        // while the test still looks at it.
        const WeakRef<Math_Object> again = freeCards()[std::ranges::find(cards, *first) - cards.begin()];
        const Vec2 from = again->getWorldPosition();
        // The same number a second time would make 4 + 4 and not 9, so the card must go back to
        // where it came from. Its partner then completes the sum.
        expectRefused([&] { app.drag(from, slots.front()->getWorldPosition()); },
                      [&] { return isBack(again, from, slots.front()->getWorldPosition()); });
        fill(slots.front(), sum - *first);
        expectAccepted();
    });
}

TEST(VerticalSentence, ACardGoesWhereTheColumnStaysTrue) {
    using vertical_sentence::fits;
    using vertical_sentence::Form;
    // The same three numbers serve both signs. A sum is written 3, 5, 8 from the top, and a
    // subtraction 8, 5, 3, so the total changes from the bottom row to the top one.
    const auto sum = vertical_sentence::rowsOf({3, 5, 8}, true);
    const auto difference = vertical_sentence::rowsOf({3, 5, 8}, false);
    ASSERT_EQ(difference.numbers, (kit::Numbers{8, 5, 3}));
    // Rows count from 0 at the top to 2 at the result. With threeCards the two numbers other than
    // the total may change places: 5 + 3 = 8 and 8 - 3 = 5 are accepted. With twoCards that
    // exchange is refused. The table holds references to sum and difference, which live until the
    // end of the test.
    const std::tuple<Form, const vertical_sentence::Rows&, int, int, bool> cases[]{
        {Form::threeCards, sum, 0, 5, true},         {Form::threeCards, sum, 1, 3, true},
        {Form::threeCards, sum, 0, 8, false},        {Form::threeCards, sum, 2, 3, false},
        {Form::twoCards, sum, 1, 3, false},          {Form::twoCards, sum, 2, 8, true},
        {Form::threeCards, difference, 1, 3, true},  {Form::threeCards, difference, 2, 5, true},
        {Form::threeCards, difference, 0, 5, false}, {Form::threeCards, difference, 1, 8, false},
        {Form::twoCards, difference, 2, 5, false},
    };
    for (const auto& [form, rows, row, number, expected] : cases)
        EXPECT_EQ(fits(form, rows, row, number), expected) << rows.numbers[0] << " row " << row << " " << number;
    // However the cards of all three rows are placed where they fit, the column comes out true.
    for (const bool addition : {true, false}) {
        const auto rows = vertical_sentence::rowsOf({4, 9, 13}, addition);
        std::vector<int> cards = rows.numbers;
        // Starting from the sorted order lets next_permutation go through all six orders. Its
        // found member turns false once it wraps round to the first one, which ends the loop.
        std::ranges::sort(cards);
        do {
            // Each card is judged for its own row without regard to the others. For a sum the
            // orders 4, 9, 13 and 9, 4, 13 pass, and for a subtraction 13, 9, 4 and 13, 4, 9.
            // Every order that passes must be a true column.
            if (std::ranges::all_of(std::views::iota(0, 3),
                                    [&](int row) { return fits(Form::threeCards, rows, row, cards[row]); })) {
                EXPECT_EQ(addition ? cards[0] + cards[1] : cards[0] - cards[1], cards[2]);
            }
        } while (std::ranges::next_permutation(cards).found);
    }
}

TEST(VerticalSentence, TheResultIsOfferedWithThreeNearNumbers) {
    engine::Driver driver;
    // Covers every result up to three digits. Near 0 there are few smaller numbers to offer, so
    // that is where a number below 0 or a repeat would show.
    for (int result = 0; result <= 999; ++result) {
        const kit::Numbers offered = vertical_sentence::answers(result);
        ASSERT_EQ(offered.size(), 4u) << result;
        EXPECT_EQ(offered.front(), result);
        kit::Numbers sorted = offered;
        std::ranges::sort(sorted);
        EXPECT_EQ(std::ranges::unique(sorted).begin(), sorted.end()) << result;
        EXPECT_GE(sorted.front(), 0);
    }
    // For 2 the wrong numbers are 1, 3 and 4, and 0 is not among them. For 25 the other three come
    // from those one or two away, ten away on either side, or twenty above.
    EXPECT_THAT(vertical_sentence::answers(2), testing::UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_THAT(vertical_sentence::answers(25), testing::Each(testing::AnyOf(25, 26, 27, 24, 23, 35, 45, 15)));
}

TEST_F(Sentences, AColumnIsCompletedFromWhatItShows) {
    // The column as a child reads it: numbers, the sign, and "" or "?" where one is missing.
    // Read while the question shows, none of it under the bar.
    const auto column = [&] {
        const float barEdge = visibleSize().height - Math_Question::barReach;
        std::vector<std::string> pieces;
        for (Math_Object* o :
             shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getImage()->isVisible(); })) {
            pieces.push_back(o->getValueText());
            EXPECT_LT(o->getWorldBox().maxY(), barEdge) << "the question bar covers " << o->getValueText();
        }
        return pieces;
    };
    forEach({"fill-column-add-10", "fill-column-sub-10", "fill-column-tens-add", "fill-column-tens-sub"},
            [&](const std::string&) { answer(std::to_string(missingIn(column()))); });
    forEach({"fill-column-add-20-two", "fill-column-sub-20-two", "fill-column-add-20-all", "fill-column-doubles-all",
             "fill-column-sub-100-same", "fill-column-add-100-diff", "fill-column-sub-100-diff-carry"},
            [&](const std::string&) {
                std::vector<std::string> pieces = column();
                ASSERT_EQ(pieces.size(), 5u);
                const std::vector<Math_Slot*> slots = shown<Math_Slot>();
                // There are as many cards as slots, so no card is to spare and all have to be
                // used. The blanks are filled by trying the orders of the cards until the column
                // is true.
                kit::Numbers cards;
                for (Math_Object* card : freeCards()) cards.push_back(numberOn(card));
                ASSERT_EQ(cards.size(), slots.size());
                // The cards in an order that makes the column true; a sum's terms may be either way round.
                std::ranges::sort(cards);
                // Puts the cards into the blanks from the top and tests the column. Numbers stand
                // at pieces 0, 2 and 4. With three blanks in a sum and cards 5, 8 and 13, the
                // lowest order already holds: 5 + 8 = 13. The pieces are copied so that each try
                // starts with the blanks empty.
                const auto holds = [&] {
                    std::vector<std::string> filled = pieces;
                    std::size_t next = 0;
                    for (std::size_t i = 0; i < filled.size(); i += 2) {
                        if (filled[i].empty()) filled[i] = std::to_string(cards[next++]);
                    }
                    const int a = std::stoi(filled[0]);
                    const int b = std::stoi(filled[2]);
                    return (filled[1] == "+" ? a + b : a - b) == std::stoi(filled[4]);
                };
                while (!holds()) ASSERT_TRUE(std::ranges::next_permutation(cards).found) << "no way to fill it";
                // The free cards are read again at each call, because a card that was placed is no
                // longer among them. The number asked for must be on a free card, as the search
                // result is used without a check.
                const auto cardOf = [&](int number) {
                    const Objects free = freeCards();
                    return WeakRef<Math_Object>(
                        *std::ranges::find_if(free, [&](Math_Object* card) { return numberOn(card) == number; }));
                };
                // The sum's number is refused in a term's place.
                if (slots.size() == 3 && pieces[1] == "+") {
                    // In an order that makes a sum true, the last of three cards is the total. It
                    // is tried in the top slot first, while all slots are still empty, and must
                    // come back before the real filling starts.
                    const WeakRef<Math_Object> card = cardOf(cards[2]);
                    const Vec2 from = card->getWorldPosition();
                    expectRefused([&] { app.drag(from, slots[0]->getWorldPosition()); },
                                  [&] { return isBack(card, from, slots[0]->getWorldPosition()); });
                }
                // The order of the cards found above matches the slots from top to bottom. Each
                // card must stay where it was put before the next is dragged, and the question may
                // be accepted only after the last one.
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    const WeakRef<Math_Object> card = cardOf(cards[i]);
                    app.drag(card->getWorldPosition(), slots[i]->getWorldPosition());
                    awaitTurn();
                    EXPECT_TRUE(isAt(card, slots[i]->getWorldPosition()));
                }
                expectAccepted();
            });
}

TEST(ChooseVertical, EveryWrongCardIsWrongAndCanBeShown) {
    engine::Driver driver;
    using choose_vertical::Triple;
    // The step grows with the number: 0 to 10 one by one, then 12, 14 and on to 20, then 23. Small
    // numbers, where wrong cards can run below 0 or repeat, are all tried, and larger ones are
    // sampled.
    for (int a = 0; a <= 120; a += 1 + a / 10) {
        for (int b = 0; b <= 120; b += 1 + b / 10) {
            for (const bool counters : {false, true}) {
                const std::vector<Triple> wrong = choose_vertical::wrongCards(a, b, counters);
                EXPECT_GE(wrong.size(), 3u);
                for (std::size_t i = 0; i < wrong.size(); ++i) {
                    const auto [x, y, z] = wrong[i];
                    EXPECT_GE(std::min({x, y, z}), 0);
                    // A true sum is wrong only for not being what the counters show.
                    EXPECT_TRUE(x + y != z || (counters && (x != a || y != b))) << x << " + " << y << " = " << z;
                    EXPECT_EQ(std::count(wrong.begin(), wrong.begin() + i, wrong[i]), 0);
                }
            }
        }
    }
    // For 4 + 5 = 9 the wrong cards miss by one: a result of 10 or 8, or one of the terms raised
    // by one. For 20 + 5, a card must offer 15, the result of subtracting where adding was asked.
    EXPECT_THAT(choose_vertical::wrongCards(4, 5, false),
                testing::UnorderedElementsAre(Triple{4, 5, 10}, Triple{4, 5, 8}, Triple{5, 5, 9}, Triple{4, 6, 9}));
    EXPECT_THAT(choose_vertical::wrongCards(20, 5, false), testing::Contains(Triple{20, 5, 15}));
}

TEST_F(Sentences, TheRightColumnIsPickedByItsSumAndItsCounters) {
    forEach({"pick-column-add-10", "pick-column-sub-10", "pick-column-doubles", "pick-column-tens",
             "pick-column-icons-add", "pick-column-icons-sub"},
            [&](const std::string& name) {
                const Objects counters = pictures();
                const Objects cards =
                    shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
                ASSERT_GE(cards.size(), 2u);
                // What the counters show: the two kinds, or all of them and those that go dark.
                std::optional<std::pair<int, int>> shownSum;
                ASSERT_EQ(!counters.empty(), name.find("icons") != std::string::npos);
                if (!counters.empty()) {
                    if (name.ends_with("sub")) {
                        // In a subtraction the counters to take away lose opacity over time. The
                        // test waits for the first to go dark, and then for the turn, so that all
                        // of them are counted. Eight counters with three dark give the pair 8 and
                        // 3.
                        ASSERT_TRUE(app.waitUntil(
                            [&] {
                                return std::ranges::any_of(
                                    counters, [](Math_Object* o) { return o->getImage()->getOpacity() < 255; });
                            },
                            turnSeconds));
                        awaitTurn();
                        const auto dark = std::ranges::count_if(
                            counters, [](Math_Object* o) { return o->getImage()->getOpacity() < 255; });
                        shownSum = {static_cast<int>(counters.size()), static_cast<int>(dark)};
                    } else {
                        // For a sum the two numbers are two kinds of counter. The first kind is
                        // told by its image, which is that of the first counter, and the rest make
                        // the second number.
                        const auto first = std::ranges::count_if(counters, [&](Math_Object* o) {
                            return o->getImageSource() == counters.front()->getImageSource();
                        });
                        shownSum = {static_cast<int>(first), static_cast<int>(counters.size() - first)};
                    }
                }
                // The numbers on a card, from the top, and its sign.
                const auto read = [&](Math_Object* card) {
                    // The pieces are not asked of the card but found by place: those without a
                    // visible image whose position lies inside the card's box. The card itself is
                    // left out of its own list.
                    const Rect box = card->getBoundingBox();
                    std::vector<std::string> pieces;
                    for (Math_Object* o : shown<Math_Object>([&](Math_Object* o) {
                             return o != card && !o->getImage()->isVisible() && box.contains(o->getWorldPosition());
                         }))
                        pieces.push_back(o->getValueText());
                    return pieces;
                };
                choose<Math_Object>(cards, [&](Math_Object* card) {
                    const std::vector<std::string> pieces = read(card);
                    // A card is right if its column is true and, where there are counters, if its
                    // numbers match them in order. With 3 and 4 counters, 4 + 3 = 7 is true and
                    // still not right. A card without exactly five pieces counts as wrong before
                    // any is turned into a number.
                    if (pieces.size() != 5u) return false;
                    const int top = std::stoi(pieces[0]);
                    const int middle = std::stoi(pieces[2]);
                    const int bottom = std::stoi(pieces[4]);
                    const bool addition = pieces[1] == "+";
                    if ((addition ? top + middle : top - middle) != bottom) return false;
                    if (!shownSum) return true;
                    return std::pair(top, middle) == *shownSum;
                });
            });
}

/// Every column that can be drawn, eleven with counters and a sum of two digits, stands in two rows on the screen,
/// each still written no smaller than the smallest caption. More asked for play with those eleven.
TEST_F(Sentences, ManyColumnsToChooseStandInTwoRowsThatAreRead) {
    for (const int asked : {11, 12, 20}) {
        SCOPED_TRACE(asked);
        // The settings pass through fmt::format, so doubled braces stand for single ones and the
        // empty pair takes the number of cards asked for.
        ASSERT_TRUE(startWith("ChooseVerticalSentence",
                              fmt::format(R"("game": {{"operators": ["+"], "show_icon": true, "number_sentence": {}, )"
                                          R"("range": {{"minimum": 21, "maximum": 40}}}})",
                                          asked),
                              "pick-column-icons-add", R"({"image": false})"));
        const Objects cards =
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
        ASSERT_EQ(cards.size(), 11u);
        std::set<long> rows;
        for (const Math_Object* card : cards) {
            // Heights are rounded so that cards of one row give one value. The edges of the boxes
            // are allowed one unit beyond the screen.
            rows.insert(std::lround(card->getWorldPosition().y));
            const Rect box = card->getWorldBox();
            EXPECT_GE(box.minX(), -1);
            EXPECT_LE(box.maxX(), visibleSize().width + 1);
            EXPECT_GE(box.minY(), -1);
        }
        EXPECT_EQ(rows.size(), 2u);
        for (const Math_Object* digits : shown<Math_Object>([](Math_Object* o) {
                 return !isCard(o) && o->getTouch() == Math_Quiz::TouchPermission::none && !o->getValueText().empty();
             }))
            EXPECT_GE(digits->getValueTextSize() * digits->getScale(), palette::smallestTextSize - 0.5f)
                << digits->getValueText();
    }
}

TEST_F(Sentences, ColumnsToChooseFromPlayThemselvesToTheEnd) {
    forEach({"pick-column-icons-sub", "pick-column-tens"}, [&](auto) {
        // Self-play is switched on before the question is reported as spoken, and nothing is
        // tapped by the test. The quiz must reach its end by itself within 30 seconds, or the
        // message describes the state it is stuck in.
        quiz->onAutoTesting();
        quiz->onSpeakQuestionDone();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 30)) << describe();
    });
}

TEST(BlockSentence, TheSentencesOfferedDifferAndNoneGoesBelowZero) {
    engine::Driver driver;
    // The pairs cover both orders, equal numbers, zeros and numbers close to a thousand. With {0,
    // 0} there is little to vary downwards, yet at least one other sentence must still be offered.
    for (const auto& [first, second] : {std::pair{23, 45}, {45, 23}, {5, 5}, {0, 0}, {900, 99}, {99, 99}}) {
        for (const bool addition : {true, false}) {
            const auto pairs = block_sentence::sentencePairs(first, second, addition, 6);
            // The sentence asked for comes first and unchanged, and the loop starts at 1. So 23
            // with 45 is accepted in first place even for a subtraction, while every sentence
            // added to it must have a first number that is not the smaller.
            EXPECT_EQ(pairs.front(), std::pair(first, second));
            for (std::size_t i = 1; i < pairs.size(); ++i) {
                EXPECT_EQ(std::count(pairs.begin(), pairs.begin() + i, pairs[i]), 0) << "offered twice";
                EXPECT_TRUE(addition || pairs[i].first >= pairs[i].second);
            }
            EXPECT_GE(pairs.size(), 2u);
        }
    }
}

class BlockSentences : public Sentences {
protected:
    struct Terms {
        int first = 0;
        int second = 0;
        bool addition = true;
        int result() const { return addition ? first + second : first - second; }
    };
    /// The numbers that the blocks above and below the sign show, each block worth what `worth` says.
    Terms countBlocks(const std::function<int(const Math_Object*)>& worth) {
        const Objects blocks = shown<Math_Object>([](Math_Object* o) {
            return o->getImage()->isVisible() && o->getTouch() == Math_Quiz::TouchPermission::none;
        });
        const Objects signs = shown<Math_Object>([](Math_Object* o) {
            return !o->getImage()->isVisible() && (o->getValueText() == "+" || o->getValueText() == "-");
        });
        EXPECT_LE(signs.size(), 1u);
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        // Where no sign stands between the blocks, the sentence is written on the buttons, and the
        // first button's text gives the sign.
        const std::string sign = signs.empty() ? buttons.front()->getTextString() : signs.front()->getValueText();
        Terms terms{.addition = sign.find('+') != std::string::npos};
        // The sign's height parts the two numbers. Without a sign, the space between the two bands
        // of blocks does. Heights grow upwards, so blocks above this line belong to the first
        // number.
        const float middle = signs.empty() ? gapBetweenBands(blocks) : signs.front()->getWorldPosition().y;
        for (const Math_Object* block : blocks)
            (block->getWorldPosition().y > middle ? terms.first : terms.second) += worth(block);
        return terms;
    }
    /// Where the blocks of the two numbers part: the blocks of a band touch, and the bands do not.
    static float gapBetweenBands(Objects blocks) {
        // Sorts the blocks from the highest top edge down, by negating it. There must be at least
        // one block, as the first is read without a check.
        std::ranges::sort(blocks, {}, [](const Math_Object* block) { return -block->getWorldBox().maxY(); });
        float bottom = blocks.front()->getWorldBox().minY();
        for (const Math_Object* block : blocks) {
            // A block that starts more than one unit below everything seen so far opens the second
            // band. If the first band reaches down to 200 and the next block's top is at 180, the
            // line is drawn at 190. Taking the lowest bottom so far matters because blocks in one
            // band may differ in height.
            if (block->getWorldBox().maxY() < bottom - 1) return (bottom + block->getWorldBox().maxY()) / 2;
            bottom = std::min(bottom, block->getWorldBox().minY());
        }
        ADD_FAILURE() << "the blocks stand in one band";
        return 0;
    }
    void chooseResultOrSentence(const Terms& terms) {
        // Buttons bear either the result or the sentence without its result, so one helper serves
        // both kinds of quiz. For 23 and 45 it accepts "68" and "23 + 45".
        const std::string sentence = fmt::format("{} {} {}", terms.first, terms.addition ? "+" : "-", terms.second);
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
            return button->getTextString() == std::to_string(terms.result()) || button->getTextString() == sentence;
        });
    }
};

TEST_F(BlockSentences, TheBlocksAreCountedByTheirPlaces) {
    forEach({"blocks-add-100", "blocks-sub-100", "blocks-add-1000", "blocks-sentence-100", "blocks-sub-sentence-100"},
            [&](const std::string&) {
                chooseResultOrSentence(countBlocks(
                    [](const Math_Object* block) { return block->getImageSource()->getComparisonValue("role"); }));
            });
}

TEST_F(BlockSentences, TheGreaterNumberStandsFirstOrSecondAsTheActivityAsks) {
    forEach({"blocks-greater-first-100", "blocks-smaller-first-100", "blocks-greater-first-1000",
             "blocks-smaller-first-1000"},
            [&](const std::string& name) {
                const Terms terms = countBlocks(
                    [](const Math_Object* block) { return block->getImageSource()->getComparisonValue("role"); });
                // The greater has no fewer hundreds, no fewer tens and no fewer ones than the other.
                const auto [greater, other] = name.starts_with("blocks-greater") ? std::pair{terms.first, terms.second}
                                                                                 : std::pair{terms.second, terms.first};
                for (const int place : {1, 10, 100})
                    EXPECT_GE(greater / place % 10, other / place % 10) << greater << " and " << other;
                chooseResultOrSentence(terms);
            });
}

TEST_F(BlockSentences, TheTableIsCountedByItsBlocksAndTheDigitsOfTheResultGoUnderIt) {
    forEach(
        {"table-add-100", "table-sub-100", "table-add-sentence-1000", "table-add-1000-digits", "table-sub-1000-digits"},
        [&](const std::string&) {
            // A square is a hundred, a rod a ten and a cube a one.
            const Terms terms = countBlocks([](const Math_Object* block) {
                const Size size = block->getContentSize();
                return size.width != size.height ? 10 : size.width > 50 ? 100 : 1;
            });
            const Objects written = shown<Math_Object>([](Math_Object* o) {
                return !o->getImage()->isVisible() && !isCard(o) && !o->getValueText().empty() &&
                       std::isdigit(static_cast<unsigned char>(o->getValueText()[0]));
            });
            const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
            // Two numbers on a button mean that the child is choosing the sentence, so no number
            // may stand beside the table to give it away. In the other cases the written sentence
            // must agree with the blocks, first number first.
            if (!buttons.empty() && numbersIn(buttons.front()->getTextString()).size() == 2) {
                EXPECT_THAT(written, testing::IsEmpty()) << "the sentence to choose is written beside the table";
            } else {
                ASSERT_EQ(written.size(), 2u);
                EXPECT_EQ(numberOn(written[0]), terms.first) << "the sentence beside the table";
                EXPECT_EQ(numberOn(written[1]), terms.second);
            }
            const std::vector<Math_Slot*> slots = shown<Math_Slot>();
            if (slots.empty()) return chooseResultOrSentence(terms);
            ASSERT_EQ(slots.size(), 3u);
            const int result = terms.result();
            // The slots run from hundreds to ones, and all three are filled even for a small
            // result: 68 is filled in as 0, 6 and 8. With no slots shown, the answer is a button
            // and the function has returned above.
            const int digits[]{result / 100, result / 10 % 10, result % 10};
            for (int place = 0; place < 3; ++place) fill(slots[place], digits[place]);
            expectAccepted();
        });
}

TEST(BlockSentence, EachDigitOfTheResultHasOneCardAndTheRestAreFewerThanAsked) {
    struct Case {
        int result;
        int count;
        std::vector<int> right;
        std::size_t cards;
    };
    for (const auto& [result, count, right, cards] : std::vector<Case>{
             {68, 4, {0, 6, 8}, 4},
             {44, 4, {0, 4}, 4},
             {905, 3, {9, 0, 5}, 3},
             {0, 4, {0}, 4},
             // Only nine other digits there are, however many cards are asked for.
             {123, 10, {1, 2, 3}, 9},
             {100, 10, {1, 0}, 10},
         }) {
        SCOPED_TRACE(result);
        const std::vector<int> made = block_sentence::digitCards(result, count);
        EXPECT_EQ(made.size(), cards);
        // The cards that are needed come first, in the order of hundreds, tens and ones, with a
        // repeated digit given once. So 905 starts with 9, 0, 5, then 44 with 0, 4, and 100 with
        // 1, 0.
        EXPECT_EQ(std::vector(made.begin(), made.begin() + std::ssize(right)), right);
        EXPECT_EQ(std::set(made.begin(), made.end()).size(), made.size()) << "a digit has two cards";
        EXPECT_TRUE(std::ranges::all_of(made, [](int d) { return d >= 0 && d <= 9; }));
    }
}

TEST_F(Sentences, WithTwoBlanksEitherMissingNumberIsRight) {
    forEach({"complete-add-10-two-blanks-choose"}, [&](const std::string&) {
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        // The written number is the sum, as both terms are blank. Reading the first character of
        // an empty text is allowed for std::string and gives a null character, which is not a
        // digit, so empty pieces drop out.
        const int sum = numbersIn(shown<Math_Object>([](Math_Object* o) {
                                      return !isCard(o) && !o->getImage()->isVisible() &&
                                             std::isdigit(static_cast<unsigned char>(o->getValueText()[0]));
                                  })
                                      .front()
                                      ->getValueText())[0];
        std::vector<Math_Answer*> right;
        for (Math_Answer* each : buttons) {
            const int n = std::stoi(each->getTextString());
            // A button is right if the number that completes it is on a button too. With the sum 9
            // and buttons 4, 5 and 7, both 4 and 5 are right, and 7 is not, as there is no 2. One
            // tap on any right button must finish the question.
            if (std::ranges::any_of(buttons,
                                    [&](Math_Answer* other) { return std::stoi(other->getTextString()) == sum - n; }))
                right.push_back(each);
        }
        ASSERT_FALSE(right.empty());
        app.tap(engine::pickOne(right));
        expectAccepted();
    });
}

TEST_F(Sentences, TheDefaultsMakeAQuizThatCanBePlayed) {
    // Each quiz is started with few settings or none that matter, and the number of things shown
    // tells that the rest was filled in.
    ASSERT_TRUE(startWith("Vesk_WhichSentenceIsTrue", R"("game": {"result": {"minimum": 3, "maximum": 9}})"));
    EXPECT_EQ(
        shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; }).size(), 4u);
    ASSERT_TRUE(startWith("Kiro_WhichPictureShowSentence", R"("game": {"game_mode": "sub"})"));
    EXPECT_EQ(shown<Math_Group>().size(), 3u);
    ASSERT_TRUE(startWith("Dova_MathSentenceTerm", R"("a": 0)"));
    EXPECT_GE(shown<Math_Answer>().size(), 2u);
    // Without styles, a story of adding is told and answered with numbers.
    ASSERT_TRUE(startWith("Dova_MathWithExplain", R"("game": {})", "story-add-number"));
    EXPECT_EQ(quiz->questionIndex(), 2);
    EXPECT_EQ(shown<Math_Answer>().size(), 3u);
}

/// Where the types' rules give a figure that a child sees, a row for each type holds it.
TEST_F(Sentences, EachTypeStandsWhereItsRulesPutIt) {
    const float width = engine::visibleSize().width;
    // Pairs an activity with a check of its layout. The checks are run later, by the loop below
    // the table, once the activity is on the screen.
    const std::vector<std::pair<std::string, std::function<void()>>> rows{
        {"complete-add-20-column",
         [&] {
             // The cards beside a column stand in the middle of a bar 230 wide.
             const float bar = std::max(0.2f * width, 230.f);
             ASSERT_FALSE(freeCards().empty());
             // On a screen 1000 wide a fifth is 200, so the bar keeps its least width of 230 and
             // the cards stand at 885. From a width of 1150 on, the fifth takes over.
             for (const Math_Object* card : freeCards()) EXPECT_NEAR(card->getWorldPosition().x, width - bar / 2, 1);
         }},
        {"complete-add-10",
         [&] {
             // The row's pieces are 110 high, its middle at 0.65 of the height, or lower only as far as keeps its
             // plate clear of the question bar.
             const Objects pieces = shown<Math_Object>([](Math_Object* o) { return !isCard(o); });
             ASSERT_FALSE(pieces.empty());
             // The plate is 24 higher than the pieces, so 134 in all, and half of that, 67, must
             // fit under the top of the free room. With a height of 768 the row stands at 499.2,
             // unless the room ends below 566.2, when it moves down.
             const float middle = std::min(0.65f * visibleSize().height, quiztest::roomTop(*quiz) - (110 + 24) / 2.f);
             for (const Math_Object* piece : pieces) {
                 EXPECT_FLOAT_EQ(piece->getContentSize().height * piece->getScale(), 110) << piece->getValueText();
                 EXPECT_NEAR(piece->getWorldPosition().y, middle, 1) << piece->getValueText();
             }
         }},
        {"pick-column-icons-add",
         [&] {
             // Under the counters, the columns to choose lie in the lower 0.6 of the screen.
             const Objects cards =
                 shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
             ASSERT_GE(cards.size(), 2u);
             for (const Math_Object* card : cards)
                 EXPECT_LE(card->getWorldBox().maxY(), 0.6f * visibleSize().height - 20 + 1);
         }},
        {"blocks-add-g1-tens",
         [&] {
             // The question leaves once it is told.
             const auto* plate = quiz->getQuestion()->getChildByName<ImageView>("background");
             ASSERT_TRUE(plate);
             // The question counts as gone when the lower edge of its plate has passed the top of
             // the screen, with one unit allowed. It is given two seconds for that.
             EXPECT_TRUE(app.waitUntil([&] { return plate->getWorldBox().minY() > visibleSize().height - 1; }, 2))
                 << "the question stays";
         }},
    };
    for (const auto& [name, check] : rows) forEach({name}, [&](auto) { check(); });
    // A sentence in a row stands on its plate, one plate to each sentence, as in a column.
    forEach({"complete-add-10", "several-add-10"}, [&](auto) {
        const auto plates =
            shown<ImageView>([](ImageView* each) { return each->getPicture().find("groupbg") != std::string::npos; });
        const std::vector<Math_Slot*> blanks = shown<Math_Slot>();
        ASSERT_FALSE(blanks.empty());
        EXPECT_EQ(plates.size(), blanks.size());
        for (const Math_Slot* blank : blanks) {
            // Equal counts alone would not show that the plates are spread over the sentences, so
            // each blank must also lie within some plate.
            EXPECT_TRUE(std::ranges::any_of(plates, [&](const ImageView* plate) {
                return plate->getWorldBox().contains(blank->getWorldPosition());
            }));
        }
    });
}

TEST_F(Sentences, WhatCannotBePlayedIsRefused) {
    // Each row names a quiz type and settings that it must turn down. Among them are a place
    // beyond 2, ranges whose minimum is above their maximum, and required settings that are
    // absent.
    const std::pair<std::string, std::string> cases[]{
        {"Dova_MathSentenceTerm", R"("position": [3])"},
        {"Dova_MathSentenceTerm", R"("range": {"minimum": 5, "maximum": 2})"},
        {"Dova_MathSentenceTerm", R"("range": {"minimum": 0, "maximum": 0}, "game_option": "answer_number")"},
        {"Dova_MathSentenceTerm", R"("position": [1, 2], "game_option": "answer_term")"},
        {"Dova_MathSentenceTerm", R"("object_size": {"width": 0})"},
        {"Vesk_WhichSentenceIsTrue", R"("game": {"number_sentences": {"minimum": 1, "maximum": 1}})"},
        {"Vesk_WhichSentenceIsTrue", R"("game": {"random": "tens"})"},
        {"Vesk_WhichSentenceIsTrue", R"("game": {"keyGame": "sub", "range": 3})"},
        {"MultipleSentenceQuiz", R"("math": {}, "game": {})"},
        // The table's foot has slots for three digits only.
        {"CompleteSentenceWithBlockQuiz",
         R"("math": {"numbers": [{"minimum": 500, "maximum": 999}], "result": {"minimum": 1000, "maximum": 1998},
                     "carry": true}, "game": {"game_style": ["table"], "play_mode": ["drag"]})"},
        {"CompleteSentenceWithBlockQuiz",
         R"("math": {"numbers": [{"minimum": 500, "maximum": 999}], "result": {"minimum": 1000, "maximum": 1998},
                                              "carry": true}, "game": {})"},
        {"MultipleSentenceQuiz",
         R"("math": {"result": {"minimum": 2, "maximum": 9}}, "game": {"sentence": {"number_sentence": {"minimum": 0, "maximum": 0}}})"},
        // 1 + 1 is never 1.
        {"CompleteSentenceQuiz", R"("math": {}, "game": {})"},
        {"CompleteSentenceQuiz",
         R"("math": {"numbers": [{"minimum": 1, "maximum": 99}], "result": {"minimum": 100, "maximum": 100},
                                   "special_config": [{"index": "ten", "mode": "no_carry"}]}})"},
        {"CompleteSentenceQuiz", R"("math": {"result": {"minimum": 2, "maximum": 9}, "number_missing": 0}})"},
        {"Kiro_WhichPictureShowSentence", R"("game": {"result": {"minimum": 3, "maximum": 30}})"},
        // A column needs a sign, and a sum that its mode can split.
        {"CompleteVerticalSentence", R"("game": {})"},
        {"CompleteVerticalSentence", R"("game": {"operators": []})"},
        {"CompleteVerticalSentence",
         R"("game": {"operators": ["+"], "random": "same_length", "range": {"minimum": 15, "maximum": 15}})"},
        {"CompleteVerticalSentence", R"("game": {"operators": ["-"], "random": "diff_length"})"},
        {"CompleteVerticalSentence", R"("game": {"operators": ["+"], "range": {"minimum": 9, "maximum": 2}})"},
        {"ChooseVerticalSentence", R"("game": {})"},
        {"ChooseVerticalSentence", R"("game": {"operators": ["+"], "number_sentence": 1})"},
        {"ChooseVerticalSentence", R"("game": {"operators": ["-"], "range": {"minimum": 100, "maximum": 100}})"},
    };
    // A start that succeeds is the failure here. EXPECT lets the loop go on, so one run names
    // every type and setting that was wrongly accepted.
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << type << " " << options;
}
