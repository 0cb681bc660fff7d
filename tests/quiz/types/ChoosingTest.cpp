// The choosing quizzes: the draws are checked as plain numbers over every mode, and the screens as a child reads them.
#include "CountingFixture.h"
#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/types/comparing/ChooseCorrectGroupQuiz.h"

#include <numeric>
#include <set>

namespace {

using Group = ChooseCorrectGroupQuiz;

int sum(const kit::Numbers& numbers) {
    return std::accumulate(numbers.begin(), numbers.end(), 0);
}

/// Whether a group's counts answer the question as the mode asks it.
bool answers(const Group::Draw& draw, int asked, const kit::Numbers& kinds) {
    if (draw.show != Group::Show::pictures) return kinds.front() == asked;
    switch (draw.game) {
        case Group::Game::total: return sum(kinds) == asked;
        case Group::Game::enough: return kinds[0] == kinds[1];
        case Group::Game::none: return kinds[0] == 0;
        case Group::Game::alike: return true;
    }
    return false;
}

TEST(ChooseCorrectGroup, OnlyTheFirstGroupAnswersInEveryModeAndRange) {
    engine::Driver driver;
    using enum Group::Show;
    const std::vector<Group::Draw> modes{
        {.game = Group::Game::total, .kinds = 1},    {.game = Group::Game::total, .kinds = 3},
        {.game = Group::Game::enough, .kinds = 2},   {.game = Group::Game::none, .kinds = 2},
        {.show = tally, .near = Group::Near::near},  {.show = blocks, .near = Group::Near::near},
        {.show = blocks, .near = Group::Near::ones}, {.show = blocks, .near = Group::Near::tens},
    };
    for (std::size_t mode = 0; mode < modes.size(); ++mode) {
        Group::Draw draw = modes[mode];
        for (const kit::Range range : {kit::Range{1, 3}, kit::Range{0, 9}, kit::Range{2, 20}, kit::Range{10, 99}}) {
            for (const int groups : {2, 3, 5}) {
                draw.quantity = range;
                draw.groups = groups;
                SCOPED_TRACE(fmt::format("mode {}, {}..{}, {} groups", mode, range.minimum, range.maximum, groups));
                for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                    engine::seedRandom(seed);
                    const kit::Range from = Group::askedRange(draw);
                    Group::Counts counts;
                    try {
                        counts = Group::drawCounts(draw, engine::randomInt(from.minimum, from.maximum));
                    } catch (const math::SetupError&) {
                        // Refused only where the range cannot give each group its own count.
                        const int numbers = draw.show != pictures && draw.near == Group::Near::tens
                                                ? range.maximum / 10 - range.minimum / 10 + 1
                                                : range.maximum - range.minimum + 1;
                        EXPECT_TRUE(numbers < groups || draw.near == Group::Near::ones) << "seed " << seed;
                        continue;
                    }
                    ASSERT_EQ(std::ssize(counts.groups), groups);
                    EXPECT_TRUE(answers(draw, counts.asked, counts.groups[0]));
                    for (int g = 1; g < groups; ++g) {
                        EXPECT_FALSE(answers(draw, counts.asked, counts.groups[g]))
                            << "group " << g << ", seed " << seed;
                    }
                    for (const kit::Numbers& kinds : counts.groups) {
                        EXPECT_EQ(std::ssize(kinds), draw.show == pictures ? draw.kinds : 1);
                        for (const int n : kinds) EXPECT_GE(n, 0);
                        // An even share: no kind has two more than another.
                        if (draw.game == Group::Game::total && draw.show == pictures) {
                            EXPECT_LE(std::ranges::max(kinds) - std::ranges::min(kinds), 1);
                        }
                    }
                    if (draw.show == pictures && draw.game == Group::Game::total) {
                        std::set<int> totals;
                        for (const kit::Numbers& kinds : counts.groups) totals.insert(sum(kinds));
                        EXPECT_EQ(std::ssize(totals), groups) << "two groups hold as many";
                    }
                    if (draw.show == blocks && draw.near == Group::Near::tens) {
                        EXPECT_EQ(counts.asked % 10, 0);
                    }
                }
            }
        }
    }
}

class Choosing : public Counting {
protected:
    /// The pictures inside the group, as the screen shows them.
    Objects inGroup(const Math_Group* group) {
        Objects found = pictures();
        std::erase_if(found, [&](Math_Object* p) { return !group->containsWorldPoint(p->getWorldPosition()); });
        return found;
    }
    /// What a group shows: a picture of tally marks or blocks shows its number, any other picture one thing.
    int shownNumber(const Math_Group* group, bool marks) {
        int shown = 0;
        for (const Math_Object* p : inGroup(group))
            shown += marks ? p->getImageSource()->getComparisionValue("number") : 1;
        return shown;
    }
    /// The number asked for, also when it is read as tens and ones.
    int asked() const {
        const std::vector<int> numbers = numbersIn(question());
        return numbers.size() == 2 ? numbers[0] * 10 + numbers[1] : numbers.at(0);
    }
    int ofName(const Math_Group* group, const std::string& name) {
        return static_cast<int>(std::ranges::count_if(
            inGroup(group), [&](Math_Object* p) { return p->getImageSource()->getText("name_n") == name; }));
    }
    void chooseGroup(const std::function<bool(Math_Group*)>& fits) { choose<Math_Group>(shown<Math_Group>(), fits); }
};

TEST_F(Choosing, TheGroupThatHasWhatIsAskedIsReadFromTheScreen) {
    forEach({"find-group-of-3", "find-group-of-5", "find-group-in-frames", "find-group-two-kinds", "find-group-stacked",
             "find-group-colors"},
            [&](auto) { chooseGroup([&](Math_Group* g) { return shownNumber(g, false) == asked(); }); });
    forEach({"find-tally", "find-blocks", "find-blocks-ones", "find-blocks-tens"},
            [&](auto) { chooseGroup([&](Math_Group* g) { return shownNumber(g, true) == asked(); }); });
    forEach({"find-group-without"}, [&](auto) {
        chooseGroup([&](Math_Group* g) {
            const std::string named = question().substr(question().find("no ") + 3);
            return ofName(g, named.substr(0, named.size() - 1)) == 0;
        });
    });
    forEach({"find-enough", "find-enough-of-three"}, [&](auto) {
        chooseGroup([&](Math_Group* g) {
            std::map<std::string, int> kinds;
            for (const Math_Object* p : inGroup(g)) ++kinds[p->getImageSource()->id];
            return kinds.size() == 2 && kinds.begin()->second == kinds.rbegin()->second;
        });
    });
    forEach({"find-alike"}, [&](auto) {
        chooseGroup([&](Math_Group* g) {
            std::set<std::string> kinds;
            for (const Math_Object* p : inGroup(g)) kinds.insert(p->getImageSource()->id);
            return kinds.size() == 1;
        });
    });
}

TEST_F(Choosing, SelfPlayComesToAnEnd) {
    forEach({"find-group-of-3", "find-blocks"}, [&](auto) {
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 60));
    });
}

TEST_F(Choosing, WhatCannotBePlayedIsRefused) {
    const std::string object = R"("object": {"size": {"width": 99, "height": 99}}, )";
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

}  // namespace
