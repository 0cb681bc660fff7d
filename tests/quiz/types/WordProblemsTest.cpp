// Short word problems. Each quiz test works the answer out from the story that
// is told and shown.
#include <set>

#include "CountingFixture.h"
#include "engine/Random.h"
#include "quiz/kit/ThreeAddends.h"
#include "quiz/types/sentences/AddThreeWordProblemsQuiz.h"
#include "quiz/types/sentences/QuickWordProblemsQuiz.h"

namespace {

using quickProblems::Problem;

void expectDistinct(const kit::Numbers& numbers) {
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
}

TEST(QuickProblems, EveryProblemAddsUpAndOnlyItsAnswerIsOfferedAsRight) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        engine::seedRandom(seed);
        for (int total = 2; total <= 40; ++total) {
            for (const bool addition : {true, false}) {
                for (const bool carry : {false, true}) {
                    for (const int first : quickProblems::firstParts(total, carry, addition)) {
                        SCOPED_TRACE(fmt::format("{} {} {}", total, first, addition));
                        EXPECT_TRUE(first >= 1 && first < total);
                        EXPECT_TRUE(addition || total < 10 || first >= 2);
                        EXPECT_TRUE(kit::hasCarryAsAsked(first, total - first, carry));
                        for (const int m : {1, 2, 5, 10}) {
                            const Problem problem = quickProblems::scaled({total, first, addition}, m);
                            const kit::Numbers n = problem.numbers();
                            EXPECT_EQ(addition ? n[0] + n[1] : n[0] - n[1], n[2]);
                            EXPECT_EQ(problem.answer(), n[2]);
                            for (const int count : {3, 4}) {
                                const kit::Numbers choices = quickProblems::numberChoices(problem, m, count);
                                ASSERT_EQ(static_cast<int>(choices.size()), count);
                                EXPECT_EQ(choices.front(), n[2]);
                                expectDistinct(choices);
                                for (const int each : choices) EXPECT_TRUE(each >= 0 && (each - n[2]) % m == 0) << each;
                            }
                            const int wrong = quickProblems::claimFor(problem, m, false);
                            EXPECT_TRUE(wrong != n[2] && wrong >= 0 && (wrong - n[2]) % m == 0);
                            EXPECT_EQ(quickProblems::claimFor(problem, m, true), n[2]);
                            for (const bool more : {false, true}) {
                                const auto sentences = quickProblems::sentenceChoices(problem, more);
                                ASSERT_EQ(sentences.size(), 3u);
                                EXPECT_TRUE(problem.holdsFor(sentences[0]));
                                EXPECT_FALSE(problem.holdsFor(sentences[1]) || problem.holdsFor(sentences[2]));
                                EXPECT_NE(sentences[1], sentences[2]);
                            }
                        }
                        const Problem plain{total, first, addition};
                        const kit::Numbers totals = quickProblems::totalChoices(plain);
                        EXPECT_EQ(totals.size(), 3u);
                        EXPECT_EQ(totals.front(), total);
                        expectDistinct(totals);
                        EXPECT_GT(*std::ranges::min_element(totals), 0);
                        if (plain.answer() <= 12) {
                            const kit::Numbers hours = quickProblems::hourChoices(plain, 1, 3);
                            EXPECT_EQ(hours.front(), plain.answer());
                            expectDistinct(hours);
                            for (const int hour : hours) EXPECT_TRUE(hour >= 1 && hour <= 12);
                        }
                    }
                }
            }
        }
    }
}

TEST(ThreeStories, TheCardsHoldEveryTermAndTwoSlipsOfItsStep) {
    for (const int step : {1, 10}) {
        for (const kit::Numbers& terms :
             {kit::Numbers{3, 7, 4, 14}, kit::Numbers{5, 5, 1, 11}, kit::Numbers{9, 1, 9, 19}}) {
            kit::Numbers scaled = terms;
            for (int& each : scaled) each *= step;
            const kit::Numbers cards = threeStories::cardsFor(scaled, step);
            ASSERT_EQ(cards.size(), 6u);
            EXPECT_TRUE(std::equal(scaled.begin(), scaled.end(), cards.begin()));
            for (std::size_t i = 4; i < 6; ++i) {
                EXPECT_EQ(std::ranges::count(scaled, cards[i]), 0) << cards[i];
                EXPECT_TRUE(cards[i] > 0 && cards[i] % step == 0) << cards[i];
            }
            EXPECT_NE(cards[4], cards[5]);
        }
    }
}

class WordProblems : public Counting {
protected:
    /// Starts the activity with its own questions, but none of its own pictures.
    bool startWithoutItsPictures(const std::string& name) {
        const std::vector<play::CourseEntry> course = play::readCourse(app);
        const auto entry = std::ranges::find(course, name, &play::CourseEntry::name);
        play::installFiles(*entry);
        const TemporaryFolder folder;
        std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
        std::ofstream(folder.path() + "icons.json") << R"([{"language": "en", "icons": []}])";
        std::ofstream(folder.path() + "config.json")
            << R"({"data": {"random": {"common": "dot"}, "game": {"answer": ["unit"]}}})";
        quiz = dynamic_cast<Math_Quiz*>(
            play::startActivity(app, play::entryInFolder(folder.path(), "QuickWordProblemsQuiz")));
        return quiz;
    }
    /// The numbers that the story tells: the first two, and in a question that
    /// asks yes or no the one it claims.
    std::vector<int> told() { return numbersIn(question()); }
    bool takesAway() {
        const std::string text = question();
        return text.find("gives") != std::string::npos || text.find("ends") != std::string::npos ||
               text.find(" of them ") != std::string::npos;
    }
    int worked() {
        const std::vector<int> n = told();
        return takesAway() ? n.at(0) - n.at(1) : n.at(0) + n.at(1);
    }
    void answerWith(const std::function<bool(const std::string&)>& fits) {
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* a) { return fits(a->getTextString()); });
    }
    /// The sentence that is shown, such as 8 - 5 = ?.
    std::vector<std::string> sentence() {
        std::vector<std::string> words;
        for (Math_Object* each : shown<Math_Object>(
                 [](Math_Object* o) { return !o->getImage()->isVisible() && !o->getValueText().empty(); }))
            words.push_back(each->getValueText());
        return words;
    }
};

TEST_F(WordProblems, TheAnswerIsWorkedOutFromTheStory) {
    forEach({"quick-add-pictures", "quick-take-away-pictures", "quick-either-sentence", "quick-either-words",
             "quick-four-numbers", "quick-tens-add", "quick-tens-take-away", "quick-carry", "quick-model-groups"},
            [&](const std::string& name) {
                const int right = worked();
                if (name.ends_with("pictures")) {
                    EXPECT_EQ(static_cast<int>(pictures().size()), std::max(told()[0], right));
                }
                const bool withSentence = name != "quick-either-words" && name != "quick-model-groups";
                std::vector<std::string> words;
                if (withSentence) {
                    const std::vector<int> n = told();
                    words = {std::to_string(n[0]), takesAway() ? "-" : "+", std::to_string(n[1]), "=", "?"};
                    EXPECT_EQ(sentence(), words);
                }
                EXPECT_EQ(static_cast<int>(shown<Math_Answer>().size()), name == "quick-four-numbers" ? 4 : 3);
                // A right answer takes the place of the "?", so that the child sees the story's sentence whole.
                answer(std::to_string(right), [&] {
                    if (!withSentence) return;
                    words.back() = std::to_string(right);
                    EXPECT_EQ(sentence(), words);
                });
            });
}

TEST_F(WordProblems, EveryKindOfAnswerIsOfTheProblem) {
    forEach({"quick-sentence-answer", "quick-sentence-shown"}, [&](auto) {
        const std::vector<int> n = told();
        const std::vector<int> whole{n[0], n[1], worked()};
        answerWith([&](const std::string& text) { return numbersIn(text) == whole; });
    });
    forEach({"quick-units"}, [&](auto) {
        answerWith([&](const std::string& text) {
            return text == fmt::format("{} boxes", worked()) || (worked() == 1 && text == "1 box");
        });
    });
    // The yes or no once judged two numbers that had nothing to do with the
    // story.
    std::set<std::string> rightAnswers;
    forEach({"quick-yes-no", "quick-tens-yes-no"}, [&](auto) {
        const std::vector<int> n = told();
        ASSERT_EQ(n.size(), 3u);
        const std::string right = worked() == n[2] ? "Yes" : "No";
        rightAnswers.insert(right);
        answer(right);
    });
    EXPECT_EQ(rightAnswers.size(), 2u) << "the claim is always right, or always wrong";
    // A time problem once offered a number beside clocks.
    forEach({"quick-hours-later", "quick-hours-earlier", "quick-hours-later-12", "quick-hours-earlier-12"}, [&](auto) {
        for (Math_Answer* each : shown<Math_Answer>())
            EXPECT_THAT(each->getTextString(), testing::HasSubstr("o'clock"));
        answer(fmt::format("{} o'clock", worked()));
    });
}

TEST_F(WordProblems, AnswersWithUnitsOverTwoKindsOfThingsEachCarryTheKindOfTheirOwnThing) {
    // A dog and an apple, in this order: the first thing is the dog, the second the apple.
    const auto item = [](const char* id, const char* one, const char* many, const char* kind) {
        const auto prop = [](const char* key, const char* text) {
            return fmt::format(R"({{"key": "{}", "text": "{}", "audio": [{{"path": "audios/{}.mp3"}}]}})", key, text,
                               text);
        };
        return fmt::format(R"({{"icon_id": "{}", "path": "images/{}.png", "props": [{}, {}, {}]}})", id, id,
                           prop("name_1", one), prop("name_n", many), prop("kind", kind));
    };
    const auto entry = play::installedEntry(app, "find-alike");
    ASSERT_TRUE(entry);
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        const TemporaryFolder folder;
        std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
        std::ofstream(folder.path() + "icons.json")
            << fmt::format(R"([{{"language": "en", "icons": [{}, {}]}}])", item("dog", "dog", "dogs", "pets"),
                           item("apple", "apple", "apples", "fruits"));
        std::ofstream(folder.path() + "config.json") << R"({"data": {"random": {"common": "none"}, "game": {
            "one_thing": false, "answer": ["unit"], "modal": false, "sentense": false}}})";
        quiz = dynamic_cast<Math_Quiz*>(
            play::startActivity(app, play::entryInFolder(folder.path(), "QuickWordProblemsQuiz")));
        ASSERT_TRUE(quiz);
        awaitTurn();
        std::string right;
        std::vector<std::string> units;
        for (Math_Answer* each : shown<Math_Answer>()) {
            const std::string text = each->getTextString();
            units.push_back(text.substr(text.find(' ') + 1));
            if (each->isCorrect()) right = units.back();
        }
        // The right answer and the third carry the first thing's kind, the second answer the second thing's.
        EXPECT_EQ(right, "pets");
        EXPECT_THAT(units, testing::UnorderedElementsAre("pets", "fruits", "pets"));
    }
}

// "5 of them are green apples. How many apples are there?" over red and green
// apples once wanted 5, where a child who counts the apples says 10.
TEST_F(WordProblems, ATakeAwayOfKindsAsksForWhatTheChildCountsOnTheScreen) {
    // A picture is what a noun names when the noun is its kind, its name, or the
    // last word of its name: green apples are apples.
    const auto isA = [](Math_Object* picture, const std::string& noun) {
        const auto names = [&](std::string_view key) {
            const std::string name = picture->getImageSource()->getText(key);
            return name == noun || name.ends_with(" " + noun);
        };
        return picture->getImageSource()->getText("kind") == noun || names("name_1") || names("name_n");
    };
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        const auto course = play::readCourse(app);
        ASSERT_TRUE(start(*std::ranges::find(course, "quick-kinds-take-away", &play::CourseEntry::name)));
        const std::vector<int> n = told();
        const Objects shownPictures = pictures();
        ASSERT_EQ(static_cast<int>(shownPictures.size()), n.at(0));

        std::smatch asked;
        const std::string text = question();
        ASSERT_TRUE(std::regex_search(text, asked, std::regex("How many ([a-z ]+?) (are there|are not ([a-z ]+))\\?")))
            << text;
        const int counted = static_cast<int>(std::ranges::count_if(shownPictures, [&](Math_Object* picture) {
            return isA(picture, asked[1]) && !(asked[3].matched && isA(picture, asked[3]));
        }));
        EXPECT_EQ(counted, n.at(0) - n.at(1)) << text;
        answer(std::to_string(n.at(0) - n.at(1)));
    }
}

TEST_F(WordProblems, ThePartsAreDraggedIntoTheirGroupsBeforeTheTotalIsChosen) {
    forEach({"quick-drag-people", "quick-drag-kinds"}, [&](const std::string& name) {
        const std::vector<int> n = told();
        const auto groups = shown<Math_Group>();
        ASSERT_EQ(groups.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Each group is named by a person, or by the thing that it takes.
            const std::string label = groups[i]->getNameText()->getText();
            const auto fits = [&](Math_Object* thing) {
                return name == "quick-drag-people" || thing->getImageSource()->getText("name_1") == label;
            };
            if (name == "quick-drag-kinds" && i == 0) {
                // The other kind's thing only goes: it is no wrong answer.
                const Objects others = supply(std::not_fn(fits));
                ASSERT_EQ(others.size(), 1u);
                const int wrong = wrongAnswers();
                app.drag(others[0]->getWorldPosition(), groups[i]->getWorldPosition());
                awaitTurn();
                EXPECT_EQ(groups[i]->getNumberObjects(), 0);
                EXPECT_EQ(wrongAnswers(), wrong) << "a thing of the other kind counts as a wrong answer";
            }
            put(n[i], groups[i], fits);
        }
        const auto done = shown<Math_Answer>();
        ASSERT_EQ(done.size(), 1u);
        app.tap(done[0]);
        expectAccepted(false);
        answer(std::to_string(n[0] + n[1]));
    });
}

/// The hand fills the first group before the last, each from the row's thing of its kind, drags a thing too many out
/// of its group to below it, and then taps done.
TEST_F(WordProblems, TheHandFillsTheFirstGroupFirstAndTakesAThingTooManyBelowIt) {
    forEach({"quick-drag-people", "quick-drag-kinds"}, [&](const std::string& name) {
        const std::vector<int> n = told();
        const auto groups = shown<Math_Group>();
        ASSERT_EQ(groups.size(), 2u);
        const auto hinted = [&] {
            const auto hint = Math_Quiz::guide()->requestHint();
            EXPECT_TRUE(hint);
            return hint ? hint->points : std::vector<Vec2>{};
        };
        const auto near = [](Vec2 a, Vec2 b) { return a.distanceTo(b) < 1; };
        const auto fits = [&](std::size_t i) {
            return [&, i](Math_Object* thing) {
                return name == "quick-drag-people" ||
                       thing->getImageSource()->getText("name_1") == groups[i]->getNameText()->getText();
            };
        };
        std::vector<Vec2> points = hinted();
        ASSERT_EQ(points.size(), 2u);
        EXPECT_TRUE(near(points.back(), groups[0]->getWorldPosition()));
        const Objects firstKind = supply(fits(0));
        ASSERT_FALSE(firstKind.empty());
        EXPECT_TRUE(near(points.front(), firstKind.front()->getGuidePoint()));
        // One too many in the first group: the hand takes its first thing out, to below it.
        put(n[0] + 1, groups[0], fits(0));
        points = hinted();
        ASSERT_EQ(points.size(), 2u);
        EXPECT_TRUE(near(points.front(), groups[0]->getListActive().front()->getGuidePoint()));
        EXPECT_TRUE(near(points.back(), groups[0]->getWorldPosition() - Vec2{0, groups[0]->getContentSize().height}));
        makeHintedMove();
        awaitTurn();
        ASSERT_EQ(groups[0]->getNumberObjects(), n[0]);
        // Then the last group, from the last thing of the row.
        points = hinted();
        ASSERT_EQ(points.size(), 2u);
        const Objects lastKind = supply(fits(1));
        ASSERT_FALSE(lastKind.empty());
        EXPECT_TRUE(near(points.front(), lastKind.back()->getGuidePoint()));
        EXPECT_TRUE(near(points.back(), groups[1]->getWorldPosition()));
        put(n[1], groups[1], fits(1));
        points = hinted();
        const auto done = shown<Math_Answer>();
        ASSERT_EQ(done.size(), 1u);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_TRUE(near(points.front(), done[0]->getWorldPosition()));
    });
}

/// Where the things are to be dragged, as a model or without one, the sentence is not shown.
TEST_F(WordProblems, ThingsToDragShowNoSentence) {
    for (const std::string model : {"true", "false"}) {
        SCOPED_TRACE(model);
        ASSERT_TRUE(startWith(
            "QuickWordProblemsQuiz",
            R"("game": {"drag_icon": true, "sentense": true, "game_type": "addition", "modal": )" + model + "}",
            "quick-model-groups"));
        EXPECT_THAT(shown<Math_Object>([](Math_Object* o) { return o->getValueText() == "?"; }), testing::IsEmpty())
            << "a sentence is shown";
    }
}

// A model with things to drag: the things in a row from 0.18 of the height under the groups, and the answers in the
// bottom band under them.
TEST_F(WordProblems, TheThingsOfAModelStandInARowBetweenItsGroupsAndItsAnswers) {
    forEach({"quick-model-groups", "quick-model-kinds"}, [&](auto) {
        const float height = visibleSize().height;
        const Objects things = supply();
        ASSERT_FALSE(things.empty());
        for (const Math_Object* thing : things) {
            EXPECT_NEAR(thing->getWorldPosition().y, 0.28f * height, 1);
            for (const Math_Group* group : shown<Math_Group>())
                EXPECT_GE(group->getWorldBox().minY(), thing->getWorldBox().maxY());
        }
        ASSERT_FALSE(shown<Math_Answer>().empty());
        for (const Math_Answer* each : shown<Math_Answer>())
            EXPECT_NEAR(each->getWorldPosition().y, 0.125f * height, 1);
        answer(std::to_string(worked()));
    });
}

TEST_F(WordProblems, TheStoryOfThreeIsSummedUpInOrderAndDoneIsRightOnlyWhenTheSentenceIsWhole) {
    forEach({"sum-up-three-groups", "sum-up-three-kinds", "sum-up-three-words", "sum-up-three-tens-kinds"},
            [&](const std::string& name) {
                const std::vector<int> n = told();
                ASSERT_GE(n.size(), 3u);
                const std::vector<int> terms{n[0], n[1], n[2], n[0] + n[1] + n[2]};
                const int ten = name.find("tens") != std::string::npos ? 100 : 10;
                EXPECT_TRUE(n[0] + n[1] == ten || n[0] + n[2] == ten || n[1] + n[2] == ten) << "no two make ten";
                const auto groups = shown<Math_Group>();
                ASSERT_EQ(groups.size(), name == "sum-up-three-groups" || name == "sum-up-three-kinds" ? 3u : 0u);
                for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(picturesIn(groups[i]), n[i]);

                const auto done = shown<Math_Answer>();
                ASSERT_EQ(done.size(), 1u);
                // Done too soon counts nothing, and the child goes on at once.
                const int wrong = wrongAnswers();
                app.tap(done[0]);
                EXPECT_TRUE(app.waitUntil([&] { return showsWrong(done[0]); }, 2));
                EXPECT_EQ(wrongAnswers(), wrong) << "done before the sentence is whole is counted wrong";
                EXPECT_TRUE(quiz->isControlEnabled()) << "done before the sentence is whole blocks the touches";
                awaitTurn();
                const auto slots = shown<Math_Slot>();
                ASSERT_EQ(slots.size(), 4u);
                for (std::size_t i = 0; i < 4; ++i) fill(slots[i], terms[i]);
                ASSERT_EQ(quiz->getState(), State::playing) << "the sentence is taken before done";
                app.tap(done[0]);
                expectAccepted();
            });
}

/// Where the types' rules give a figure that a child sees, a row for each type holds it.
TEST_F(WordProblems, EachTypeStandsWhereItsRulesPutIt) {
    const std::vector<std::pair<std::string, std::function<void()>>> rows{
        {"sum-up-three-groups",
         [&] {
             // The story of three's cards lie in a bar 0.3 of the screen high.
             ASSERT_FALSE(freeCards().empty());
             for (const Math_Object* card : freeCards())
                 EXPECT_NEAR(card->getWorldPosition().y, 0.15f * visibleSize().height, 1);
         }},
        {"quick-add-pictures",
         [&] {
             // The things of an addition of one kind stand in two parts, the first 40 to the left and the second 40
             // to the right: 80 further apart than the things of a part.
             const int first = numbersIn(question()).at(0);
             Objects things = pictures();
             ASSERT_GT(std::ssize(things), first);
             if (std::ranges::any_of(things,
                                     [&](auto* each) {
                                         return std::abs(each->getWorldPosition().y - things[0]->getWorldPosition().y) >
                                                1;
                                     }) ||
                 std::ssize(things) < 3)
                 return;
             std::ranges::sort(things, {}, [](Math_Object* each) { return each->getWorldPosition().x; });
             const auto gap = [&](int i) {
                 return things[i + 1]->getWorldPosition().x - things[i]->getWorldPosition().x;
             };
             EXPECT_NEAR(gap(first - 1) - gap(first == 1 ? 1 : 0), 80, 1);
         }},
        {"quick-either-words",
         [&] {
             // A problem told in words alone has its answers in the bottom band, not in the middle of the screen.
             ASSERT_FALSE(shown<Math_Answer>().empty());
             for (const Math_Answer* button : shown<Math_Answer>())
                 EXPECT_NEAR(button->getWorldPosition().y, 0.125f * visibleSize().height, 1);
         }},
        {"quick-units",
         [&] {
             // A told problem's sentence is written close, each piece as wide as its text and 20 more, and its
             // answers in the bar are 250 wide, up to 0.275 of the screen.
             const Objects pieces = shown<Math_Object>([](Math_Object* o) {
                 return !isCard(o) && !o->getImage()->isVisible() && !o->getValueText().empty();
             });
             ASSERT_EQ(pieces.size(), 5u);
             std::vector<std::pair<float, float>> texts;
             for (const Math_Object* piece : pieces) {
                 const engine::Label* label = piece->getLabelValue();
                 texts.emplace_back(label->toWorld({0, 0}).x, label->toWorld({label->getWidth(), 0}).x);
             }
             std::ranges::sort(texts);
             for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_LE(texts[i].first - texts[i - 1].second, 50);
             ASSERT_FALSE(shown<Math_Answer>().empty());
             for (const Math_Answer* button : shown<Math_Answer>()) {
                 EXPECT_GE(button->getWidth(), 250 - 0.5f);
                 EXPECT_LE(button->getWidth(), 0.275f * visibleSize().width + 0.5f);
             }
         }},
    };
    for (const auto& [name, check] : rows) forEach({name}, [&](auto) { check(); });
}

TEST_F(WordProblems, WhatCannotBePlayedIsRefused) {
    for (const std::string options :
         {R"("game": {"modal": "frames"})", R"("game": {"total": {"minimum": 5, "maximum": 9}})",
          R"("game": {"modal": "icon", "multiple_tens": true})"})
        EXPECT_FALSE(startWith("SumaryWordProblemsQuiz", options, "sum-up-three-words")) << options;
    EXPECT_FALSE(startWith("SumaryWordProblemsQuiz", R"("game": {})", "quick-drag-people")) << "a second question";
    EXPECT_TRUE(startWith("SumaryWordProblemsQuiz", R"("game": {})", "sum-up-three-words"));

    EXPECT_TRUE(startWith("QuickWordProblemsQuiz", R"("game": {})", "quick-add-pictures"));
    const std::pair<std::string, std::string> cases[]{
        {R"("game": {"total": {"minimum": 9, "maximum": 3}})", "quick-add-pictures"},
        // Two parts cannot be dragged into groups of ten.
        {R"("game": {"answer_by_drag": true, "total": {"minimum": 25, "maximum": 25}})", "quick-drag-people"},
        // Things too small to count, however they are laid out.
        {R"("game": {"total": {"minimum": 100, "maximum": 100}})", "quick-add-pictures"},
        // Hours that a clock does not show.
        {R"("game": {"time_ask": true, "total": {"minimum": 13, "maximum": 13}})", "quick-hours-later"},
        {R"("game": {"answer_by_drag": true})", "quick-add-pictures"},
    };
    for (const auto& [options, files] : cases)
        EXPECT_FALSE(startWith("QuickWordProblemsQuiz", options, files)) << options << " " << files;
    // A question about a unit that no picture gives once crashed.
    EXPECT_FALSE(startWithoutItsPictures("quick-units"));
}

}  // namespace
