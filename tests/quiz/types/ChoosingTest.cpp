// The choosing quizzes: the draws are checked as plain numbers over every mode, and the screens as a child reads them.
#include "CountingFixture.h"
#include "core/media/GAFAnimation.h"
#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"
#include "quiz/framework/Feedback.h"
#include "quiz/types/comparing/choosegroup/ChooseCorrectGroupQuiz.h"
#include "quiz/types/comparing/chooseobjects/ChooseCorrectObjectsQuiz.h"
#include "quiz/types/comparing/enough/MakeEnoughQuiz.h"

#include <map>
#include <numeric>
#include <set>

namespace {

using Group = ChooseCorrectGroupQuiz;

// Adds up the counts of one group, which is its total however many kinds it is split into; an
// empty list gives 0.
int sum(const kit::Numbers& numbers) {
    return std::accumulate(numbers.begin(), numbers.end(), 0);
}

/// Whether a group's counts answer the question as the mode asks it.
bool answers(const Group::Draw& draw, int asked, const kit::Numbers& kinds) {
    // A tally or block group holds a single number, so that number is compared with the one asked
    // for and the game is not looked at.
    if (draw.show != Group::Show::pictures) return kinds.front() == asked;
    switch (draw.game) {
        case Group::Game::total: return sum(kinds) == asked;
        // Which number both kinds share does not matter here, so the asked number plays no part: 4
        // and 4 answers, 4 and 3 does not.
        case Group::Game::enough: return kinds[0] == kinds[1];
        // The first kind is the one that has to be missing. How many there are of the second makes
        // no difference.
        case Group::Game::none: return kinds[0] == 0;
        case Group::Game::alike: return true;
    }
    return false;
}

// Runs 8 modes over 4 ranges, 3 group counts and 40 seeds, 3840 draws in all, without a screen.
// Each draw must put the right group first and give the others counts that do not answer, so a
// second right group fails as surely as a missing one.
TEST(ChooseCorrectGroup, OnlyTheFirstGroupAnswersInEveryModeAndRange) {
    engine::Driver driver;
    using enum Group::Show;
    // Members that a row does not name keep the defaults of Draw. The first four rows vary the
    // game and the number of kinds, the last four the way a number is shown and how near the wrong
    // numbers lie to it.
    const std::vector<Group::Draw> modes{
        {.game = Group::Game::total, .kinds = 1},    {.game = Group::Game::total, .kinds = 3},
        {.game = Group::Game::enough, .kinds = 2},   {.game = Group::Game::none, .kinds = 2},
        {.show = tally, .near = Group::Near::near},  {.show = blocks, .near = Group::Near::near},
        {.show = blocks, .near = Group::Near::ones}, {.show = blocks, .near = Group::Near::tens},
    };
    for (std::size_t mode = 0; mode < modes.size(); ++mode) {
        // A copy, so that the range and the group count set below do not change the table.
        Group::Draw draw = modes[mode];
        for (const kit::Range range : {kit::Range{1, 3}, kit::Range{0, 9}, kit::Range{2, 20}, kit::Range{10, 99}}) {
            for (const int groups : {2, 3, 5}) {
                draw.quantity = range;
                draw.groups = groups;
                // Names the case in each failure below, which together with the seed in some of
                // the messages tells which draw went wrong.
                SCOPED_TRACE(fmt::format("mode {}, {}..{}, {} groups", mode, range.minimum, range.maximum, groups));
                for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                    // Seeding before each draw lets a failing one be repeated by its seed alone,
                    // without the draws before it.
                    engine::seedRandom(seed);
                    // The number asked for is drawn from the range that askedRange gives for this
                    // mode, not straight from the quantity range.
                    const kit::Range from = Group::askedRange(draw);
                    Group::Counts counts;
                    try {
                        counts = Group::drawCounts(draw, engine::randomInt(from.minimum, from.maximum));
                    } catch (const math::SetupError&) {
                        // Refused only where the range cannot give each group its own count.
                        const int numbers = draw.show != pictures && draw.near == Group::Near::tens
                                                ? range.maximum / 10 - range.minimum / 10 + 1
                                                : range.maximum - range.minimum + 1;
                        // The count of numbers decides whether a refusal is right. For whole tens
                        // in 2..20 it is 20 / 10 - 2 / 10 + 1 = 3, so refusing 5 groups passes and
                        // refusing 3 fails. In the mode near the ones a refusal is accepted
                        // whatever the count.
                        EXPECT_TRUE(numbers < groups || draw.near == Group::Near::ones) << "seed " << seed;
                        // A refused draw leaves counts unfilled, so the checks below have to be
                        // skipped.
                        continue;
                    }
                    // The checks below index groups up to this number, so a wrong size has to end
                    // the test here.
                    ASSERT_EQ(std::ssize(counts.groups), groups);
                    EXPECT_TRUE(answers(draw, counts.asked, counts.groups[0]));
                    for (int g = 1; g < groups; ++g) {
                        EXPECT_FALSE(answers(draw, counts.asked, counts.groups[g]))
                            << "group " << g << ", seed " << seed;
                    }
                    for (const kit::Numbers& kinds : counts.groups) {
                        // Pictures have one count for each kind, while a tally or a block group
                        // has just its one number.
                        EXPECT_EQ(std::ssize(kinds), draw.show == pictures ? draw.kinds : 1);
                        for (const int n : kinds) EXPECT_GE(n, 0);
                        // An even share: no kind has two more than another.
                        if (draw.game == Group::Game::total && draw.show == pictures) {
                            // A total of 7 over three kinds may be 3, 2 and 2, but not 4, 2 and 1.
                            EXPECT_LE(std::ranges::max(kinds) - std::ranges::min(kinds), 1);
                        }
                    }
                    if (draw.show == pictures && draw.game == Group::Game::total) {
                        // A set keeps equal totals once, so it is as large as the number of groups
                        // only if no two totals are the same. This also catches two wrong groups
                        // that hold as many as each other.
                        std::set<int> totals;
                        for (const kit::Numbers& kinds : counts.groups) totals.insert(sum(kinds));
                        EXPECT_EQ(std::ssize(totals), groups) << "two groups hold as many";
                    }
                    if (draw.show == blocks && draw.near == Group::Near::tens) {
                        // Where the wrong numbers differ by tens, the asked number must be a whole
                        // ten itself, such as 40.
                        EXPECT_EQ(counts.asked % 10, 0);
                    }
                }
            }
        }
    }
}

// Finds the right answer from the question's words and the pictures on the screen, not from the
// quiz's own record of it. A screen that does not match its question therefore fails the test.
class Choosing : public Counting {
protected:
    // Looks for the letters anywhere in the question, also inside a longer word. A caller that
    // needs a whole word has to add the spaces or the full stop around it.
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
    /// The pictures inside the group, as the screen shows them.
    Objects inGroup(const Math_Group* group) {
        Objects found = pictures();
        // A picture belongs to the group if its position lies within it; its edges may reach out.
        // Pictures of other groups and those outside the groups drop out here.
        std::erase_if(found, [&](Math_Object* p) { return !group->containsWorldPoint(p->getWorldPosition()); });
        return found;
    }
    /// What a group shows: a picture of tally marks or blocks shows its number, any other picture one thing.
    int shownNumber(const Math_Group* group, bool marks) {
        // With marks, the numbers of the pictures are added: blocks of 10, 10, 10, 5 and 2 show
        // 37. Without marks the same five pictures would count as 5.
        int shown = 0;
        for (const Math_Object* p : inGroup(group))
            shown += marks ? p->getImageSource()->getComparisonValue("number") : 1;
        return shown;
    }
    /// The number asked for, also when it is read as tens and ones.
    int asked() const {
        const std::vector<int> numbers = numbersIn(question());
        // Two numbers in the question are read as tens and ones, so 3 and 7 give 37. Otherwise the
        // first number counts, and at() throws if the question has none, which fails the test
        // instead of comparing with a made-up number.
        return numbers.size() == 2 ? numbers[0] * 10 + numbers[1] : numbers.at(0);
    }
    // Counts the pictures in the group whose name_n text is exactly the given name.
    int ofName(const Math_Group* group, const std::string& name) {
        return static_cast<int>(std::ranges::count_if(
            inGroup(group), [&](Math_Object* p) { return p->getImageSource()->getText("name_n") == name; }));
    }
    // The groups are gathered afresh at each call, so the rule is tried on those that are on the
    // screen now.
    void chooseGroup(const std::function<bool(Math_Group*)>& fits) { choose<Math_Group>(shown<Math_Group>(), fits); }
};

TEST_F(Choosing, TheTickOfTheRightGroupCoversNoneOfItsPictures) {
    // It once stood over the middle of the group, on the tally marks or the stars that it praised.
    forEach({"find-tally", "find-group-stacked"}, [&](const std::string& name) {
        const auto groups = shown<Math_Group>();
        const auto right = std::ranges::find_if(
            groups, [&](Math_Group* g) { return shownNumber(g, name == "find-tally") == asked(); });
        // The iterator is read below, so the test has to stop here if no group fits.
        ASSERT_NE(right, groups.end());
        // Listed before the tap, so the list holds the pictures as they stood before the tick
        // came.
        const Objects inside = inGroup(*right);
        // With no pictures the loop at the end would check nothing and the test would pass for no
        // reason.
        ASSERT_FALSE(inside.empty());
        app.tap(*right);
        // Gives the tick time to appear before it is looked for.
        app.wait(0.4f);
        const auto shownTicks = ticks();
        ASSERT_EQ(shownTicks.size(), 1u);
        const engine::Vec2 tick = shownTicks.front()->getWorldPosition();
        // The radius follows the scale of the tick, so a tick drawn smaller may stand closer to a
        // picture. The loop below measures to the centres of the pictures, so the tick may still
        // touch an edge.
        const float radius = shownTicks.front()->getScale() * math::feedback::tickRadius;
        for (const Math_Object* picture : inside)
            EXPECT_GT(tick.distanceTo(picture->getWorldBox().center()), radius) << "the tick covers a picture";
    });
}

TEST_F(Choosing, TheGroupThatHasWhatIsAskedIsReadFromTheScreen) {
    // Each picture counts as one whatever its kind, so a group with 2 of one kind and 3 of another
    // shows 5.
    forEach({"find-group-of-3", "find-group-of-5", "find-group-in-frames", "find-group-two-kinds", "find-group-stacked",
             "find-group-colors"},
            [&](auto) { chooseGroup([&](Math_Group* g) { return shownNumber(g, false) == asked(); }); });
    // The same rule with marks: here a picture stands for its number, and counting pictures would
    // take a tower of ten for one.
    forEach({"find-tally", "find-blocks", "find-blocks-ones", "find-blocks-tens"},
            [&](auto) { chooseGroup([&](Math_Group* g) { return shownNumber(g, true) == asked(); }); });
    forEach({"find-group-without"}, [&](auto) {
        chooseGroup([&](Math_Group* g) {
            // Takes what follows "no " and, on the next line, drops the last character, the mark
            // that ends the sentence: "no stars." gives "stars". The cut is needed because ofName
            // compares whole names.
            const std::string named = question().substr(question().find("no ") + 3);
            return ofName(g, named.substr(0, named.size() - 1)) == 0;
        });
    });
    forEach({"find-enough", "find-enough-of-three"}, [&](auto) {
        chooseGroup([&](Math_Group* g) {
            std::map<std::string, int> kinds;
            // Counts the pictures of each kind, told apart by the id of their image.
            for (const Math_Object* p : inGroup(g)) ++kinds[p->getImageSource()->id];
            // With two kinds in the map, its first and last entries are the two counts: 3 and 3
            // fits, 3 and 2 does not. The size is tested first, so an empty map is not read.
            return kinds.size() == 2 && kinds.begin()->second == kinds.rbegin()->second;
        });
    });
    forEach({"find-alike"}, [&](auto) {
        chooseGroup([&](Math_Group* g) {
            std::set<std::string> kinds;
            for (const Math_Object* p : inGroup(g)) kinds.insert(p->getImageSource()->id);
            // Equal ids fall together in the set, so one entry means pictures of one kind. An
            // empty group gives 0 and does not fit.
            return kinds.size() == 1;
        });
    });
}

// 37 is three towers of ten, a tower of five and one of two, from the left, and its towers stand on one floor.
TEST_F(Choosing, ABlockGroupIsItsTensThenATowerOfFiveThenTheOnesLeft) {
    // Gathers the last digits met over all three quizzes, for the check at the end of the test.
    std::set<int> ones;
    forEach({"find-blocks", "find-blocks-ones", "find-blocks-tens"}, [&](auto) {
        for (const Math_Group* group : shown<Math_Group>()) {
            Objects towers = inGroup(group);
            // The order of the towers on the screen is what counts, so they are sorted from left
            // to right before their numbers are read.
            std::ranges::sort(towers, {}, [](const Math_Object* t) { return t->getWorldPosition().x; });
            // This list hides the fixture's shown<> for the rest of the loop body. The call in the
            // loop's head and the one made through chooseGroup lie outside its scope.
            std::vector<int> shown;
            for (const Math_Object* t : towers) shown.push_back(t->getImageSource()->getComparisonValue("number"));
            const int n = std::accumulate(shown.begin(), shown.end(), 0);
            // Round brackets matter here: they make n / 10 entries of value 10, while braces would
            // make a list of two numbers. For 37 that is three tens, then 7 >= 5 adds the 5 and 37
            // % 5 adds the 2. For 40 the four tens are all.
            std::vector<int> expected(n / 10, 10);
            if (n % 10 >= 5) expected.push_back(5);
            // Ten is a multiple of five, so n % 5 is what is left after both the tens and the
            // five: 4 gives 4, 38 gives 3, and 45 gives nothing to add.
            if (n % 5 > 0) expected.push_back(n % 5);
            EXPECT_EQ(shown, expected) << n;
            ones.insert(n % 10);
            // Each foot is compared with that of the leftmost tower, with 1 allowed for rounding.
            for (const Math_Object* t : towers)
                EXPECT_NEAR(t->getWorldBox().minY(), towers.front()->getWorldBox().minY(), 1) << n;
        }
        chooseGroup([&](Math_Group* g) { return shownNumber(g, true) == asked(); });
    });
    // The checks above prove little if the draws were all alike. This asks for at least one whole
    // ten, which has no towers of ones, and one number with more than 5 ones, which needs both a
    // five and a tower after it.
    EXPECT_TRUE(ones.contains(0) && std::ranges::any_of(ones, [](int o) { return o > 5; })) << "too few kinds of ones";
}

TEST_F(Choosing, TheTickOfATappedGroupStaysOnTheScreenAndOffItsPictures) {
    // It once stood at the middle of the frame, over the third of three trees as they were counted.
    forEach({"find-3", "find-group-of-3", "groups-tap-two"}, [&](auto) {
        // Takes the place of the fixture's ticks() inside this test. It finds ticks by the name of
        // their animation file, and tests the asset first because it may be null.
        const auto ticks = [&] {
            return shown<GAFAnimation>([](GAFAnimation* each) {
                const engine::AnimationAsset* asset = each->getAnimationObject()->getAsset();
                return asset && asset->getFile().find("tick") != std::string::npos;
            });
        };
        // Taps the groups in turn until one gets a tick, since the test does not know the right
        // one beforehand. Each group's pictures are listed before its tap.
        for (Math_Group* group : shown<Math_Group>()) {
            const Objects inside = inGroup(group);
            app.tap(group);
            app.wait(0.4f);
            // A tap that brought no tick leaves nothing to measure, so the next group is tried.
            if (ticks().empty()) continue;
            const Vec2 tick = ticks().front()->getWorldPosition();
            for (const Math_Object* picture : inside)
                EXPECT_FALSE(picture->getWorldBox().contains(tick)) << "the tick covers a picture";
            // The middle of the tick has to lie on the visible screen, which starts at the origin.
            EXPECT_TRUE(Rect({}, visibleSize()).contains(tick));
            // Leaves this quiz after the first ticked group, so the failure below is reached when
            // no group was ticked.
            return;
        }
        ADD_FAILURE() << "no group was ticked";
    });
}

TEST_F(Choosing, SelfPlayComesToAnEnd) {
    forEach({"find-group-of-3", "find-blocks"}, [&](auto) {
        // From here the quiz plays itself. The wait ends as soon as the state is ended, and the
        // test fails if the time limit runs out first.
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 60));
    });
}

TEST_F(Choosing, WhatCannotBePlayedIsRefused) {
    // Shared by the cases, so that they differ in their game and group alone. It ends in a comma,
    // so a further part has to follow it.
    const std::string object = R"("object": {"size": {"width": 99, "height": 99}}, )";
    // Worked out: 1..3 has three totals for four groups, and 10..29 has two whole tens, 10 and 20,
    // for three groups.
    const std::string cases[]{
        // Groups all alike, or of one kind where kinds must differ; pairs of one kind.
        object + R"("game": {"type": "same"}, "group": {"kind": {"minimum": 1, "maximum": 1}})",
        object + R"("game": {"type": "comparision"}, "group": {"kind": {"minimum": 1, "maximum": 1}})",
        object + R"("game": {"type": "enough"}, "group": {"kind": {"minimum": 1, "maximum": 1}})",
        // The defaults have no kinds.
        object + R"("game": {"type": "total_number"})",
        // Too few totals, one number for pairs, nothing above 0 beside the empty group.
        object +
            R"("game": {"group": 4, "quantity": {"minimum": 1, "maximum": 3}}, "group": {"kind": {"minimum": 1, "maximum": 1}})",
        object +
            R"("game": {"type": "enough", "quantity": {"minimum": 2, "maximum": 2}}, "group": {"kind": {"minimum": 2, "maximum": 2}})",
        object +
            R"("game": {"type": "spec_number", "quantity": {"minimum": 0, "maximum": 0}}, "group": {"kind": {"minimum": 1, "maximum": 1}})",
        // Too few whole tens, and tally marks for pairs.
        object +
            R"("game": {"tens_ones_enable": true, "tens_ones_number": "tens", "group": 3, "quantity": {"minimum": 10, "maximum": 29}})",
        object + R"("game": {"tally_enable": true, "type": "enough"})",
    };
    for (const std::string& options : cases) EXPECT_FALSE(startWith("ChooseCorrectGroupQuiz", options)) << options;
}

TEST_F(Choosing, AMisspeltWordOfATypeThatTapsTheRightOneIsRefusedOrNamedInAWarning) {
    const std::string sized = R"("object": {"size": {"width": 60, "height": 60}}, )";
    // Built on the size above. Both end in a comma because the game part comes after them.
    const std::string oneKind = sized + R"("group": {"kind": {"minimum": 1, "maximum": 1}}, )";
    const std::string counted =
        R"("object": {"size": {"width": 60, "height": 60}, "number": {"minimum": 2, "maximum": 8}}, )";
    // In each row the mark {} holds the place of the word, and the right word and its misspelling
    // follow the options. The mark stands within quotes where the option is a word. For the flag
    // it stands bare, so that true is a JSON boolean and the misspelling brings its own quotes.
    const MisspeltWord cases[]{
        {"ChooseCorrectGroupQuiz", "find-group-of-3", oneKind + R"("game": {"type": "{}"})", "total_number",
         "total_numbers", ""},
        {"ChooseCorrectGroupQuiz", "find-group-of-3",
         sized + R"("group": {"kind": {"minimum": 1, "maximum": 1}, "sort": "{}"})", "mix", "mixed", ""},
        {"ChooseCorrectGroupQuiz", "find-group-of-3", oneKind + R"("game": {"tens_ones_number": "{}"})", "answer_ones",
         "answer_one", "game.tens_ones_number"},
        {"CompareGroupSizeQuiz", "groups-tap-two",
         counted + R"("group": {"kind": {"minimum": 1, "maximum": 1}}, "game": {"relation": ["more"], "type": "{}"})",
         "choose", "chose", "game.type"},
        {"CompareGroupSizeQuiz", "groups-tap-two",
         counted + R"("group": {"kind": {"minimum": 1, "maximum": 1}, "sort": "{}"}, "game": {"relation": ["less"]})",
         "mix", "mixed", "group.sort"},
        {"Kiro_WhichPictureShowSentence", "picture-sum-rows", R"("game": {"game_mode": "{}"})", "sub", "subtract",
         "game.game_mode"},
        {"Dova_NumberBond", "bond-whole-5", R"("game": {"game_options": ["{}"]})", "answer_part", "answer_parts",
         "game.game_options"},
        {"Dova_NumberBond", "bond-whole-5", R"("game": {"display": "{}"})", "picture", "pictures", "game.display"},
        // A flag is true or false, never a word.
        {"Dova_NumberBond", "bond-whole-5", R"("game": {"carry": {}})", "true", R"("true")", ""},
        {"Dova_OneMoreOneLessWithCount", "than-equal-3", R"("game": {"compare_mode": "{}"})", "less", "les",
         "game.compare_mode"},
    };
    expectMisspeltWordsRefusedOrNamed(cases);
}

/// The words of the cards in Vietnamese, whose names with their classifier run longer.
class VietnameseCards : public Counting {
protected:
    // Screen size and language go to the base at construction, so they hold before a test body
    // starts its first quiz.
    VietnameseCards() : Counting({1024, 768}, kqhelper::language::Vietnamese) {}
};

TEST_F(VietnameseCards, AWordStaysOnItsCard) {
    // "Ông mặt trời" once ran past both edges of its card.
    forEach({"choose-odd-word"}, [&](auto) {
        // Things without words have no label to measure, so they are left out.
        const auto cards = shown<Math_Object>([](Math_Object* o) { return !o->getValueText().empty(); });
        ASSERT_FALSE(cards.empty());
        for (const Math_Object* card : cards) {
            const engine::Rect word = card->getLabelValue()->getWorldBox();
            const engine::Rect plate = card->getWorldBox();
            // Checks the sides alone, where a long word runs over. A word that just reaches the
            // edge passes.
            EXPECT_TRUE(word.minX() >= plate.minX() && word.maxX() <= plate.maxX()) << card->getValueText();
        }
    });
}

// A row of three names beside their pictures, too wide for the screen, shrinks its buttons; the pictures once kept
// their size and stood out of the shrunk plates, and the longest name ran past its plate's edge.
TEST_F(VietnameseCards, APictureAndItsNameStayOnTheirShrunkButton) {
    // Counts the rows that were really shrunk. Without one the test would not have met the layout
    // it is about, so it fails at the end.
    int shrunk = 0;
    forEach({"kinds-more-of-three", "grid-what-is-there"}, [&](auto) {
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        ASSERT_EQ(buttons.size(), 3U);
        // A height below 100 is taken as the sign of a shrunk row, and the first button stands for
        // the whole row.
        if (buttons.front()->getHeight() < 100) ++shrunk;
        for (const Math_Answer* button : buttons) {
            const engine::Rect plate = button->getWorldBox();
            const engine::Rect picture = button->getPicture()->getWorldBox();
            const engine::Rect name = button->getValueText()->getWorldBox();
            // The picture is held to the top and bottom of its plate, the name to the left and
            // right. The last check keeps the picture to the left of the name, where they may
            // touch but not overlap.
            EXPECT_TRUE(picture.minY() >= plate.minY() && picture.maxY() <= plate.maxY()) << "a picture stands out";
            EXPECT_TRUE(name.minX() >= plate.minX() && name.maxX() <= plate.maxX())
                << button->getValueText()->getText();
            EXPECT_LE(picture.maxX(), name.minX()) << "a picture covers its name";
        }
    });
    EXPECT_GT(shrunk, 0) << "no row was too wide for the screen";
}

}  // namespace

namespace {

// Tries 1 to 10 owners with an extra of 1 to 12, and 20 seeds for each pair, straight on
// answerCounts without a screen.
TEST(MakeEnough, OneAnswerGroupHasAsManyAndTheOtherDiffersByTheExtra) {
    engine::Driver driver;
    for (int owners = 1; owners <= 10; ++owners) {
        for (int extra = 1; extra <= 12; ++extra) {
            std::set<bool> rightFirst;
            for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                engine::seedRandom(seed);
                const kit::Numbers counts = MakeEnoughQuiz::answerCounts(owners, extra);
                ASSERT_EQ(counts.size(), 2U);
                // Just one of the two groups may match the owners, or the question would have two
                // right answers or none.
                EXPECT_EQ(std::ranges::count(counts, owners), 1);
                // Picks the group that does not match, whichever place it stands in.
                const int other = counts[0] == owners ? counts[1] : counts[0];
                // The wrong group may have more or fewer. With 5 owners and an extra of 2 it holds
                // 7 or 3, but with 3 owners and an extra of 5 it has to be 8, since the other way
                // would fall below 0.
                EXPECT_EQ(std::abs(other - owners), extra);
                EXPECT_GE(other, 0);
                // Remembers whether the right group came first. The set reaches two entries only
                // if it stood first in some draws and second in others.
                rightFirst.insert(counts[0] == owners);
            }
            EXPECT_EQ(rightFirst.size(), 2U) << "the right group always stands in one place";
        }
    }
}

// Tells the parts of the screen apart by how they can be touched: things to colour take a tap and
// owners take none, so the two lists do not overlap.
class Enough : public Choosing {
protected:
    Objects things() {
        return shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
    }
    int ownersShown() {
        return static_cast<int>(std::ssize(
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::none; })));
    }
    /// The copy that waits to be dragged, below everything.
    Math_Object* source() { return freeCards().back(); }
    // Callers take the front of this list, so they must leave at least one slot empty before they
    // ask.
    std::vector<Math_Slot*> freeSlots() {
        return shown<Math_Slot>([](Math_Slot* s) { return !s->isUsed(); });
    }
    int filled() { return static_cast<int>(std::ranges::count_if(shown<Math_Slot>(), &Math_Slot::isUsed)); }
    // Drags one copy and waits for the child's turn, so the next step meets a settled screen. It
    // does not suit a copy that answers the question, which ends in expectAccepted instead.
    void copyInto(Math_Slot* slot) {
        app.drag(source()->getWorldPosition(), slot->getWorldPosition());
        awaitTurn();
    }
    void pressDone(bool right) {
        // The first answer button on the screen is the one to press. A wrong press must be refused
        // and show its sign on that same button.
        Math_Answer* done = shown<Math_Answer>().front();
        if (right) {
            app.tap(done);
            return expectAccepted();
        }
        expectRefused([&] { app.tap(done); }, [&] { return showsWrong(done); });
    }
};

TEST_F(Enough, TheGroupWithOneForEachOwnerIsCountedFromTheScreen) {
    forEach({"enough-groups-3", "enough-groups-5"}, [&](auto) {
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        ASSERT_EQ(groups.size(), 3U);
        // The first group holds the owners and is no answer, so only the other two are handed to
        // choose.
        const int owners = picturesIn(groups[0]);
        choose<Math_Group>({groups[1], groups[2]}, [&](Math_Group* g) { return picturesIn(g) == owners; });
    });
}

TEST_F(Enough, ColouringEndsWithOneThingForEachOwner) {
    forEach({"enough-colors", "enough-colors-apart"}, [&](auto) {
        // Listed once and kept, so that an index means the same thing after some have been tapped.
        const Objects white = things();
        const int owners = ownersShown();
        // There must be things to spare, or colouring them all would be right without counting. It
        // also keeps the indexes below within the list.
        ASSERT_GT(std::ssize(white), owners);
        // Stops one short: with 4 owners it taps three things, each of which must leave the quiz
        // playing, and the fourth tap after the loop must answer it.
        for (int i = 0; i + 1 < owners; ++i) {
            app.tap(white[i]);
            awaitTurn();
            EXPECT_EQ(quiz->getState(), State::playing) << "answered before every owner has one";
        }
        app.tap(white[owners - 1]);
        expectAccepted();
    });
    forEach({"enough-colors-done"}, [&](auto) {
        const Objects white = things();
        const int owners = ownersShown();
        // The loop runs up to and including owners, so one thing too many is coloured and the
        // button has to refuse it.
        for (int i = 0; i <= owners; ++i) app.tap(white[i]);
        awaitTurn();
        pressDone(false);
        // All are white again, and can be coloured anew.
        EXPECT_TRUE(std::ranges::none_of(white, &Math_Object::isLocked));
        for (int i = 0; i < owners; ++i) app.tap(white[i]);
        awaitTurn();
        pressDone(true);
    });
}

TEST_F(Enough, CopiesAreNumberedAndEndWithOneForEachOwner) {
    forEach({"enough-copies", "enough-copies-apart"}, [&](auto) {
        // Owners are counted from the pictures before a copy goes into a slot.
        const int owners = static_cast<int>(pictures().size());
        for (int i = 0; i + 1 < owners; ++i) {
            copyInto(freeSlots().front());
            EXPECT_EQ(quiz->getState(), State::playing);
        }
        EXPECT_EQ(filled(), owners - 1);
        // Dragged without copyInto, because this copy answers the question and the acceptance is
        // what has to be awaited.
        app.drag(source()->getWorldPosition(), freeSlots().front()->getWorldPosition());
        expectAccepted();
    });
    forEach({"enough-copies-done"}, [&](auto) {
        const int owners = static_cast<int>(pictures().size());
        // One copy more than there are owners: with 4 owners, five slots are filled.
        for (int i = 0; i <= owners; ++i) copyInto(freeSlots().front());
        // A full slot takes no second copy.
        copyInto(shown<Math_Slot>().front());
        // The further copy dropped on the full first slot must not change the count.
        EXPECT_EQ(filled(), owners + 1);
        std::vector<int> numbers;
        for (Math_Slot* slot : shown<Math_Slot>()) {
            if (slot->isUsed()) numbers.push_back(numberOn(slot->getLinker()));
        }
        // The matcher compares in order, so the numbers must run 1, 2, 3 and on along the slots,
        // not just occur among them.
        EXPECT_THAT(numbers, testing::ElementsAreArray(kit::countFrom(1, 1, owners + 1)));
        // One copy taken out of its slot: the ones after it move down a number.
        app.drag(shown<Math_Slot>().front()->getWorldPosition(), source()->getWorldPosition() + Vec2{0, -40});
        awaitTurn();
        EXPECT_EQ(filled(), owners);
        // The first slot is empty now, so the copy in the second one, which read 2, has to read 1.
        EXPECT_EQ(numberOn(shown<Math_Slot>()[1]->getLinker()), 1);
        // Taking one out left exactly the right number. Another copy has to go in before the
        // button can be pressed for a wrong count.
        copyInto(freeSlots().front());
        pressDone(false);
        EXPECT_EQ(filled(), 0) << "a wrong count is cleared";
        // The slots were cleared, so the full number of copies has to go in again.
        for (int i = 0; i < owners; ++i) copyInto(freeSlots().front());
        pressDone(true);
    });
}

TEST_F(Enough, SelfPlayComesToAnEnd) {
    // One quiz for each way to play: choosing a group, colouring and placing copies.
    forEach({"enough-groups-3", "enough-colors-done", "enough-copies-done"}, [&](auto) {
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 60));
    });
}

TEST_F(Enough, WhatCannotBePlayedIsRefused) {
    const std::string cases[]{
        // No extra leaves both groups right; dots have no owners or white things to colour.
        R"("game": {"over_number": {"minimum": 0, "maximum": 0}})",
        R"("game": {"game_mode": "color", "number": {"minimum": 2, "maximum": 2}})",
    };
    for (const std::string& options : cases) EXPECT_FALSE(startWith("MakeEnoughQuiz", options)) << options;
}

}  // namespace

namespace {

using Request = ChooseCorrectObjectsQuiz::Request;

TEST(ChooseCorrectObjects, EachRequestSharesTheThingsOutOverItsKinds) {
    engine::Driver driver;
    // The arguments of one call to kindCounts and the counts expected from it, one entry for each
    // kind.
    struct Case {
        Request request;
        int count;
        int kinds;
        kit::Numbers counts;
    };
    // Same gives each kind one thing and the rest to the first: 4 over 2 is 3 and 1. Odd out keeps
    // one apart and shares the others: 5 over 3 is 1, 2, 2, and 2 over 2 becomes 1, 2, as the
    // others must be at least a pair. Different sets one against the rest whatever the kinds, so 5
    // is 1 and 4. Small, big and any give one of each kind.
    const Case cases[]{
        {Request::same, 4, 2, {3, 1}},   {Request::same, 5, 3, {3, 1, 1}},   {Request::oddOut, 5, 3, {1, 2, 2}},
        {Request::oddOut, 2, 2, {1, 2}}, {Request::different, 5, 4, {1, 4}}, {Request::small, 6, 3, {1, 1, 1}},
        {Request::big, 2, 2, {1, 1}},    {Request::any, 4, 1, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseCorrectObjectsQuiz::kindCounts(c.request, c.count, c.kinds, {1, 1}), c.counts)
            << static_cast<int>(c.request);
    }
    // These counts are drawn from the range in the last argument, so they are checked against 2..5
    // and not against fixed numbers.
    const kit::Numbers compare = ChooseCorrectObjectsQuiz::kindCounts(Request::compare, 4, 3, {2, 5});
    ASSERT_EQ(compare.size(), 3U);
    // The inner brackets keep the comma in the braces from splitting the macro's argument in two.
    for (const int n : compare) EXPECT_TRUE((kit::Range{2, 5}.contains(n)));
    // No two alike, no others to stand out from, and one thing that is neither small nor big.
    EXPECT_THROW(ChooseCorrectObjectsQuiz::kindCounts(Request::same, 3, 3, {1, 1}), math::SetupError);
    EXPECT_THROW(ChooseCorrectObjectsQuiz::kindCounts(Request::oddOut, 3, 1, {1, 1}), math::SetupError);
    // Two things would stand one against one, with nothing to say which of them is the different
    // one.
    EXPECT_THROW(ChooseCorrectObjectsQuiz::kindCounts(Request::different, 2, 2, {1, 1}), math::SetupError);
    EXPECT_THROW(ChooseCorrectObjectsQuiz::kindCounts(Request::small, 3, 1, {1, 1}), math::SetupError);
}

// Plays questions where several things may be right: a test gives the rule that a right thing
// fits, and touchAll does the tapping and checks the answers.
class Touching : public Choosing {
protected:
    Objects things() {
        return shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
    }
    /// Every other thing is refused, and each that fits is taken; the last of them answers the question, which is
    /// praised when it is the last question.
    void touchAll(const std::function<bool(Math_Object*)>& fits) {
        // Read before the taps, since the last right one ends the question and may bring up the
        // next.
        const bool last = isLastQuestion();
        const Objects all = things();
        const auto right = std::ranges::count_if(all, fits);
        ASSERT_GE(right, 1);
        // One thing at least must not fit, or tapping everything would pass. A failed assertion
        // here leaves the helper alone, not the whole test.
        ASSERT_LT(right, std::ssize(all));
        for (Math_Object* thing : all) {
            // The wrong ones are tapped first, while the question is still open, because the last
            // right tap closes it. Locked things are passed over.
            if (!fits(thing) && !thing->isLocked()) {
                expectRefused([&] { app.tap(thing); }, [&] { return showsWrong(thing); });
            }
        }
        int left = static_cast<int>(right);
        for (Math_Object* thing : all) {
            if (!fits(thing)) continue;
            app.tap(thing);
            // Counts down the right things. With three of them, the first two taps must leave the
            // quiz playing, and after the third the loop ends and the answer is awaited.
            if (--left > 0) {
                awaitTurn();
                EXPECT_EQ(quiz->getState(), State::playing) << "answered before every one is found";
            }
        }
        expectAccepted(last);
    }
    // The thing itself is counted too, so 1 means that it stands alone and 2 or more that it has a
    // twin.
    int pictureCount(const Math_Object* thing) {
        return static_cast<int>(std::ranges::count_if(
            things(), [&](Math_Object* o) { return o->getImageSource()->id == thing->getImageSource()->id; }));
    }
};

TEST_F(Touching, TheThingsThatAreAskedForAreReadFromTheScreen) {
    forEach({"choose-smallest", "choose-biggest-of-four", "choose-heaviest", "choose-heaviest-of-four"}, [&](auto) {
        // Smallest and lightest look for the least, other questions for the most.
        const bool least = asks("smallest") || asks("lightest");
        const Objects all = things();
        // Weight is read from the width of the image as well, so the heaviest thing is taken to be
        // the one drawn widest.
        const auto width = [](const Math_Object* o) { return o->getImage()->getContentSize().width; };
        const float wanted =
            least ? width(*std::ranges::min_element(all, {}, width)) : width(*std::ranges::max_element(all, {}, width));
        // Comparing floats exactly works here because the wanted width was read from one of these
        // same images.
        touchAll([&](Math_Object* o) { return width(o) == wanted; });
    });
    forEach({"choose-number"}, [&](auto) {
        const Objects all = things();
        const auto value = [&](const Math_Object* o) { return numberOn(o); };
        const int wanted = asks("smallest") ? value(*std::ranges::min_element(all, {}, value))
                                            : value(*std::ranges::max_element(all, {}, value));
        touchAll([&](Math_Object* o) { return numberOn(o) == wanted; });
    });
    forEach({"choose-even", "choose-odd"}, [&](auto) {
        const int parity = asks("odd") ? 1 : 0;
        touchAll([&](Math_Object* o) { return numberOn(o) % 2 == parity; });
    });
    forEach({"choose-alike"}, [&](auto) { touchAll([&](Math_Object* o) { return pictureCount(o) >= 2; }); });
    forEach({"choose-odd-out", "choose-different", "choose-odd-word"},
            [&](auto) { touchAll([&](Math_Object* o) { return pictureCount(o) == 1; }); });
    forEach({"choose-each-kind"}, [&](auto) {
        // This quiz asks several questions, so each is answered in turn until the quiz ends.
        while (quiz->getState() != State::ended) {
            // The space before and the full stop after make it a whole word: " apple." is not
            // found in "pineapple.".
            touchAll([&](Math_Object* o) { return asks(" " + o->getImageSource()->getText("name_n") + "."); });
        }
    });
    forEach({"choose-like-the-first"}, [&](auto) {
        touchAll([&](Math_Object* o) { return asks(" " + o->getImageSource()->getText("color") + " "); });
    });
    forEach({"choose-the-pointed"}, [&](auto) {
        // The question's words are not read here. The last thing in the list is tapped and has to
        // be accepted.
        app.tap(things().back());
        expectAccepted();
    });
}

// With questions read from sentences, the one right thing found stays in colour and every other thing greys; where
// several are right, each found one greys. Either way the screen stays so through the ending.
TEST_F(Touching, SentenceQuestionsGreyTheOthersOfOneFoundOrEachOfSeveral) {
    const auto width = [](const Math_Object* o) { return o->getImage()->getContentSize().width; };
    forEach({"choose-smallest", "choose-odd-out", "choose-alike", "choose-even"}, [&](const std::string& name) {
        const Objects all = things();
        const float smallest = width(*std::ranges::min_element(all, {}, width));
        const float biggest = width(*std::ranges::max_element(all, {}, width));
        // The twin counts, like the widths above, are taken before the first tap, so the rule does
        // not change while things are being found.
        std::map<const Math_Object*, int> twins;
        for (const Math_Object* o : all) twins[o] = pictureCount(o);
        const auto fits = [&](Math_Object* o) {
            if (name == "choose-smallest") return width(o) == (asks("smallest") ? smallest : biggest);
            if (name == "choose-odd-out") return twins[o] == 1;
            if (name == "choose-alike") return twins[o] >= 2;
            return numberOn(o) % 2 == 0;
        };
        // Weak references, because the things are looked at again after the question has been
        // answered. Each is tested before it is read.
        std::vector<std::pair<WeakRef<Math_Object>, bool>> marks;
        for (Math_Object* o : all) marks.emplace_back(o, fits(o));
        // Exactly one right thing or several decides which side has to turn grey.
        const bool one = std::ranges::count_if(all, fits) == 1;
        touchAll(fits);
        for (const auto& [each, found] : marks) {
            ASSERT_TRUE(each);
            // An opacity below 255 counts as greyed. If one thing is right, those not found must
            // be grey; if several are, the found ones must be. That is just when one and found
            // differ.
            EXPECT_EQ(each->getOpacity() < 255, one != found)
                << (found ? "a thing found" : "a thing not found") << " of " << (one ? "one" : "several");
        }
    });
}

TEST_F(Touching, ThingsSnapOntoTheLineOnlyWhenDroppedNearIt) {
    // Pencils lie and slide left to a line that stands; towers stand and slide down to a line that lies.
    forEach({"choose-lined-up", "choose-tallest-tower"}, [&](const std::string& name) {
        const bool lying = name == "choose-lined-up";
        // The line is the long thin picture, laid across the way that the things slide.
        std::vector<ImageView*> lines = app.findAll<ImageView>();
        // The content size is taken before rotation, so the same limits, at most 10 wide and at
        // least 200 high, find a line that stands and one that lies.
        std::erase_if(lines, [&](ImageView* v) {
            return !v->isDescendantOf(quiz) || v->getContentSize().width > 10 || v->getContentSize().height < 200;
        });
        ASSERT_EQ(lines.size(), 1U);
        const Vec2 linePlace = lines.front()->getWorldPosition();
        // One coordinate is enough: x for pencils that slide sideways, y for towers that slide
        // down.
        const float line = lying ? linePlace.x : linePlace.y;
        // The left end of a pencil, the foot of a tower.
        const auto end = [&](const Math_Object* o) { return lying ? o->toWorld({0, 0}).x : o->toWorld({0, 0}).y; };
        // Makes a move along the sliding direction alone, so the drag does not shift a thing
        // sideways off its path.
        const auto along = [&](float by) { return lying ? Vec2{by, 0} : Vec2{0, by}; };
        const Objects moving = freeCards();
        ASSERT_EQ(moving.size(), 3U);
        for (Math_Object* thing : moving) {
            // The first drag leaves the end 25 past the line: with the line at 100 and the end at
            // 300 it moves by -175, to 125. The check asks for more than 20, which leaves room for
            // small differences.
            const Vec2 at = thing->getWorldPosition();
            // Too far off, it stays where it was dropped, and can be dragged again.
            app.drag(at, at + along(line - end(thing) + 25));
            awaitTurn();
            EXPECT_GT(end(thing) - line, 20);
            EXPECT_TRUE(isCard(thing));
            // Read again, since the first drag moved the thing. The second drag brings its end to
            // within 10 of the line.
            const Vec2 near = thing->getWorldPosition();
            app.drag(near, near + along(line - end(thing) + 10));
            // Gives the slide time to finish. The result is not looked at, because the next line
            // checks the place itself.
            app.waitUntil([&] { return std::abs(end(thing) - line) < 1; }, 2);
            EXPECT_NEAR(end(thing), line, 1) << name << ": one near the line snaps onto it";
        }
        // Lining up the last thing completes this step, but the question of the longest or
        // shortest is still to come.
        expectAccepted(false);
        // Then the shortest or the longest is chosen, by the lengths that now start together: three kinds, three
        // lengths, drawn across one breadth.
        const Objects all = things();
        const auto length = [&](const Math_Object* o) { return lying ? o->getWidth() : o->getHeight(); };
        const auto breadth = [&](const Math_Object* o) { return lying ? o->getHeight() : o->getWidth(); };
        // Equal lengths would fall together here, so a size below the number of things shows two
        // that could not be told apart.
        std::set<float> lengths;
        for (const Math_Object* o : all) {
            lengths.insert(length(o));
            EXPECT_FLOAT_EQ(breadth(o), breadth(all.front())) << name;
        }
        EXPECT_EQ(lengths.size(), all.size()) << name << ": each is as long as its picture says";
        Math_Object* wanted =
            asks("shortest") ? *std::ranges::min_element(all, {}, length) : *std::ranges::max_element(all, {}, length);
        // Fits exactly one thing, by identity, so the other two must be refused.
        touchAll([&](Math_Object* o) { return o == wanted; });
    });
}

// Without lining them up first, pencils that keep their height lie under one another from one left edge, and towers
// that keep their width stand on one floor.
TEST_F(Touching, ThingsKeepingOneSideLineUpOnTheOther) {
    // Goes through both layouts: the first pass checks a column by its left edge, the second a row
    // by its floor.
    for (const bool keepsHeight : {true, false}) {
        SCOPED_TRACE(keepsHeight ? "height" : "width");
        // Doubled braces come out of the format as single ones. The four single pairs take the
        // compare key, the width, the height and the side to keep: 400 by 70 keeping the height,
        // or 36 by 260 keeping the width.
        ASSERT_TRUE(startWith("ChooseCorrectObjectsQuiz",
                              fmt::format(R"("game": {{"type": true, "compare_key": "{}", "request": ["big"]}},
                                  "object": {{"kind": {{"minimum": 3, "maximum": 3}}, "number": {{"minimum": 3, "maximum": 3}},
                                      "size": {{"width": {}, "height": {}}}, "fit_size": "{}", "show": "icon",
                                      "display": {{"type": "line"}}}},
                                  "icon": {{"same": "kind", "different": "id"}})",
                                          keepsHeight ? "length" : "height", keepsHeight ? 400 : 36,
                                          keepsHeight ? 70 : 260, keepsHeight ? "height" : "width"),
                              keepsHeight ? "box-longest-pencil" : "box-tallest-tower", R"({"common": "none"})"));
        ASSERT_TRUE(waitsForChild());
        Objects all = things();
        ASSERT_EQ(all.size(), 3U);
        std::ranges::sort(all, {}, [](Math_Object* o) { return o->getWorldPosition().x; });
        // One thing serves as the measure for the others, with 1 allowed for rounding. Which one
        // it is makes no difference, as they should share the edge.
        for (const Math_Object* thing : all) {
            const Rect drawn = thing->getWorldBox();
            if (keepsHeight) {
                EXPECT_NEAR(drawn.minX(), all.front()->getWorldBox().minX(), 1) << "the column has no left edge";
            } else {
                EXPECT_NEAR(drawn.minY(), all.front()->getWorldBox().minY(), 1) << "the row has no floor";
            }
        }
    }
}

TEST_F(Touching, SelfPlayComesToAnEnd) {
    // Includes the quizzes with several questions and with things to line up, so self-play also
    // has to get through more than one step.
    forEach({"choose-alike", "choose-each-kind", "choose-even", "choose-lined-up", "choose-tallest-tower"}, [&](auto) {
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 60));
    });
}

TEST_F(Touching, WhatCannotBePlayedIsRefused) {
    const std::string object = R"("object": {"size": {"width": 99, "height": 99}}, )";
    // For the odd numbers, 2..3 holds only the 3, so there are no two to compare.
    const std::string cases[]{
        // Nothing to ask for; the same thing four times, which none can be told from.
        object + R"("game": {})",
        object + R"("game": {"request": ["same"], "compare_key": "id"}, "icon": {"different": "none"})",
        // More kinds than sizes; no two of the parity asked for; things that are all alike in weight.
        R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 6, "maximum": 6}, "kind": {"minimum": 6, "maximum": 6}},
           "game": {"request": ["big"], "compare_key": "size"})",
        object +
            R"("game": {"request": ["small"], "compare_key": "odd", "number_range": {"minimum": 2, "maximum": 3}})",
        object + R"("game": {"request": ["big"], "compare_key": "weight"})",
    };
    for (const std::string& options : cases) EXPECT_FALSE(startWith("ChooseCorrectObjectsQuiz", options)) << options;
}

}  // namespace
