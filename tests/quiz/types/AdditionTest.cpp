// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <fmt/format.h>

#include <regex>
#include <set>

#include "CountingFixture.h"
#include "engine/widgets/ImageView.h"

namespace {

/// A sentence as it is written, such as "7 - 4 = 3" or "3+4=7".
struct Written {
    int left = 0;
    char sign = '+';
    int right = 0;
    int result = 0;

    bool isTrue() const { return (sign == '+' ? left + right : left - right) == result; }
    std::string text(const char* gap = " ") const {
        return fmt::format("{1}{0}{2}{0}{3}{0}={0}{4}", gap, left, sign, right, result);
    }
};

std::optional<Written> read(const std::string& text) {
    static const std::regex sentence{R"(\s*(\d+)\s*([-+])\s*(\d+)\s*=\s*(\d+)\s*)"};
    std::smatch parts;
    if (!std::regex_match(text, parts, sentence)) return std::nullopt;
    return Written{std::stoi(parts[1]), parts[2].str()[0], std::stoi(parts[3]), std::stoi(parts[4])};
}

class Addition : public Counting {
protected:
    /// The objects that show a sentence or stand in for one with "?", from the top.
    Objects facts() {
        return shown<Math_Object>([](Math_Object* o) { return read(o->getValueText()) || o->getValueText() == "?"; });
    }
    std::vector<Written> sentences() {
        std::vector<Written> found;
        for (const Math_Object* object : facts()) {
            if (auto sentence = read(object->getValueText())) found.push_back(*sentence);
        }
        return found;
    }
    /// What the rounds of each bond show, by bond: the two parts and the whole, each a number, a count of pictures, or
    /// nothing for "?". The whole is the round that stands highest.
    struct Bond {
        Node* box = nullptr;
        std::vector<std::optional<int>> parts;
        std::optional<int> whole;
    };
    std::vector<Bond> bonds() {
        std::map<Node*, std::optional<int>> rounds;
        for (Math_Object* object : shown<Math_Object>()) {
            Node* round = object->getParent();
            if (!dynamic_cast<ImageView*>(round)) continue;
            std::optional<int>& value = rounds.try_emplace(round, 0).first->second;
            if (object->getValueText() == "?") value = std::nullopt;
            if (value) *value += object->getImage()->isVisible() ? 1 : numberOn(object);
        }
        std::map<Node*, std::vector<std::pair<Node*, std::optional<int>>>> byBox;
        for (const auto& [round, value] : rounds)
            byBox[dynamic_cast<Math_Group*>(round->getParent())].emplace_back(round, value);
        std::vector<Bond> found;
        for (auto& [box, three] : byBox) {
            std::ranges::sort(three, {}, [](const auto& each) { return each.first->getWorldPosition().y; });
            EXPECT_EQ(three.size(), 3u);
            found.push_back({box, {three[0].second, three[1].second}, three[2].second});
        }
        return found;
    }

    void takeAwayThroughTen();
    void workTheMachine();

    /// The family a + b = c, b + a = c, c - b = a, c - a = b.
    static std::vector<std::string> family(int a, int b) {
        const int c = a + b;
        return {Written{a, '+', b, c}.text(), Written{b, '+', a, c}.text(), Written{c, '-', b, a}.text(),
                Written{c, '-', a, b}.text()};
    }
};

TEST_F(Addition, TheRelatedFactSwapsTheNumbersThatAreAddedOrTakenAway) {
    forEach({"related-fact-add", "related-fact-sub-9", "related-fact-random-9"}, [&](auto) {
        const auto shownFacts = sentences();
        ASSERT_EQ(shownFacts.size(), 1u);
        const Written fact = shownFacts.front();
        ASSERT_TRUE(fact.isTrue());
        ASSERT_NE(fact.left, fact.sign == '+' ? fact.right : fact.result) << "its related fact would be itself";
        answer(fact.sign == '+' ? Written{fact.right, '+', fact.left, fact.result}.text()
                                : Written{fact.left, '-', fact.result, fact.right}.text());
    });
}

TEST_F(Addition, TheMissingFactCompletesTheFamilyOfTheOthers) {
    forEach({"fact-family-missing", "fact-family-missing-plain-9"}, [&](auto) {
        const Objects four = facts();
        ASSERT_EQ(four.size(), 4u);
        // Any fact that is shown names the family, by its place.
        std::optional<std::vector<std::string>> whole;
        std::size_t gap = 0;
        for (std::size_t i = 0; i < four.size(); ++i) {
            const auto fact = read(four[i]->getValueText());
            if (!fact) {
                gap = i;
                continue;
            }
            ASSERT_TRUE(fact->isTrue()) << fact->text();
            const std::pair<int, int> ab[]{{fact->left, fact->right},
                                           {fact->right, fact->left},
                                           {fact->result, fact->right},
                                           {fact->right, fact->result}};
            if (!whole) whole = family(ab[i].first, ab[i].second);
            EXPECT_EQ(four[i]->getValueText(), whole->at(i));
        }
        ASSERT_TRUE(whole);
        answer(whole->at(gap));
    });
}

TEST_F(Addition, AFamilyIsWholeWhenEachFactIsItsTriangles) {
    forEach({"fact-family-check", "fact-family-check-9"}, [&](auto) {
        const float middle = 0.5f * quiz->getWidth();
        const Objects corners = shown<Math_Object>([&](Math_Object* o) {
            return o->getWorldPosition().x < middle && !o->getValueText().empty() &&
                   o->getValueText().find_first_not_of("0123456789") == std::string::npos;
        });
        ASSERT_EQ(corners.size(), 3u);
        const int c = numberOn(corners[0]);
        const int a = numberOn(corners[1]);
        const int b = numberOn(corners[2]);
        ASSERT_EQ(a + b, c);
        std::vector<std::string> texts;
        for (const Math_Object* fact : facts()) texts.push_back(fact->getValueText());
        answer(texts == family(a, b) ? "Yes" : "No");
    });
}

TEST_F(Addition, TheMissingNumberOfABondMakesItsPartsAddUpToItsWhole) {
    forEach({"bond-whole-5", "bond-part-5", "bond-part-10", "bond-whole-20", "bond-any-20"}, [&](auto) {
        const auto shownBonds = bonds();
        ASSERT_EQ(shownBonds.size(), 1u);
        const Bond bond = shownBonds.front();
        const int missing =
            static_cast<int>(std::ranges::count_if(bond.parts, [](const auto& part) { return !part; }) + !bond.whole);
        ASSERT_EQ(missing, 1);
        const int wanted = !bond.whole ? *bond.parts[0] + *bond.parts[1]
                                       : *bond.whole - (bond.parts[0] ? *bond.parts[0] : *bond.parts[1]);
        answer(std::to_string(wanted));
    });
}

TEST_F(Addition, TheSentenceOfABondIsTrueAndUsesItsThreeNumbers) {
    forEach({"bond-sentence-add-10", "bond-sentence-sub-10", "bond-sentence-sub-20"}, [&](auto) {
        const Bond bond = bonds().at(0);
        std::multiset<int> numbers{*bond.parts[0], *bond.parts[1], *bond.whole};
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
            const auto sentence = read(button->getTextString());
            return sentence && sentence->isTrue() &&
                   std::multiset<int>{sentence->left, sentence->right, sentence->result} == numbers;
        });
    });
}

TEST_F(Addition, OfTwoBondsTheRightOneHasPartsThatMakeItsWhole) {
    forEach({"bond-which-5", "bond-which-10"}, [&](auto) {
        const auto shownBonds = bonds();
        ASSERT_EQ(shownBonds.size(), 2u);
        choose<Math_Group>(shown<Math_Group>(), [&](Math_Group* box) {
            const Bond bond = *std::ranges::find(shownBonds, box, &Bond::box);
            return *bond.parts[0] + *bond.parts[1] == *bond.whole;
        });
    });
}

TEST_F(Addition, EveryPictureOfABigWholeIsInItsRound) {
    ASSERT_TRUE(startWith("Dova_NumberBond", R"("game": {"display": "picture", "carry": true, "game_options": [],
        "range": {"minimum": 17, "maximum": 17}})"));
    const Bond bond = bonds().at(0);
    ASSERT_FALSE(bond.whole) << "the whole is asked when no mode is named";
    EXPECT_EQ(*bond.parts[0] + *bond.parts[1], 17);
    std::set<std::pair<int, int>> places;
    for (const Math_Object* picture : pictures())
        places.emplace(picture->getWorldPosition().x, picture->getWorldPosition().y);
    EXPECT_EQ(places.size(), pictures().size()) << "two pictures stand in one place";
}

/// h - n = r in the top row, with the bond of n below it: h - 10 on the left and 10 - r on the right. Fills every
/// blank with the number that the others give it.
void Addition::takeAwayThroughTen() {
    const Objects pieces = shown<Math_Object>([](Math_Object* o) { return !isCard(o); });
    ASSERT_GE(pieces.size(), 5u);
    const Objects row(pieces.begin(), pieces.begin() + 5);
    const auto valueOf = [](const Math_Object* piece) {
        return piece->getValueText().empty() ? std::nullopt : std::optional(numberOn(piece));
    };
    const int h = numberOn(row[0]);
    const auto n = valueOf(row[2]);
    const auto r = valueOf(row[4]);
    ASSERT_TRUE(n || r) << "the sentence has two blanks";
    const int subtrahend = n ? *n : h - *r;
    const int difference = r ? *r : h - *n;
    for (Math_Slot* slot : shown<Math_Slot>()) {
        const Vec2 at = slot->getWorldPosition();
        const bool inSentence = std::abs(at.y - row[0]->getWorldPosition().y) < 1;
        const bool left = at.x < row[3]->getWorldPosition().x;
        const int wanted = inSentence ? (left ? subtrahend : difference) : (left ? h - 10 : 10 - difference);
        fill(slot, wanted);
    }
}

TEST_F(Addition, TakingAwayThroughTenSplitsTheNumberTakenAwayAtTen) {
    forEach({"through-ten-bond", "through-ten-result", "through-ten-number"}, [&](auto) { takeAwayThroughTen(); });
}

TEST_F(Addition, ASubtractionThroughTenWithoutOptionsAsksForTheBond) {
    ASSERT_TRUE(startWith("NumberBondQuiz", R"("game": {})"));
    EXPECT_EQ(shown<Math_Slot>().size(), 2u);
    takeAwayThroughTen();
}

/// Fills each group with the number under it, which a count that is one short does not do, and then drags the sum of
/// the sentence into its slot.
void Addition::workTheMachine() {
    const auto groups = shown<Math_Group>();
    ASSERT_EQ(groups.size(), 2u);
    std::vector<int> wanted;
    for (Math_Group* group : groups) {
        const Objects labels = shown<Math_Object>([&](Math_Object* o) { return o->getParent() == group; });
        ASSERT_EQ(labels.size(), 1u);
        wanted.push_back(numberOn(labels.front()));
    }
    Math_Answer* done = app.find<Math_Answer>();
    put(wanted[0] - 1, groups[0]);
    put(wanted[1], groups[1]);
    expectRefused([&] { app.tap(done); }, [&] { return showsWrong(done); });
    EXPECT_TRUE(groups[0]->isEmpty()) << "the group that is short is not emptied";
    EXPECT_EQ(groups[1]->getNumberObjects(), wanted[1]) << "the group that is right is emptied";
    put(wanted[0], groups[0]);
    app.tap(done);
    expectAccepted(false);

    const Objects sentence = shown<Math_Object>([](Math_Object* o) { return o->getValueText().ends_with("="); });
    ASSERT_EQ(sentence.size(), 1u);
    int a = 0;
    int b = 0;
    ASSERT_EQ(std::sscanf(sentence.front()->getValueText().c_str(), "%d + %d =", &a, &b), 2);
    EXPECT_EQ(std::pair(a, b), std::pair(wanted[0], wanted[1]));
    const Objects cards = freeCards();
    std::set<int> numbers;
    for (const Math_Object* card : cards) numbers.insert(numberOn(card));
    EXPECT_EQ(numbers.size(), 4u) << "the cards are not four different numbers";
    fill(shown<Math_Slot>().at(0), a + b);
    expectAccepted();
}

TEST_F(Addition, TheMachineAddsWhatItsGroupsHold) {
    forEach({"machine-5", "machine-free-5", "machine-10", "machine-doubles-10"}, [&](auto) { workTheMachine(); });
}

TEST_F(Addition, AMachineOfFewSumsStillOffersFourDifferentCards) {
    ASSERT_TRUE(startWith("Vesk_AdditionMachineQuiz", R"("game": {"sum": {"minimum": 2, "maximum": 3}})", "machine-5"));
    workTheMachine();
}

TEST_F(Addition, ARelatedFactIsNeverTheFactItself) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("Vesk_ChooseRelatedFact", R"("game": {"mode": "add"})"));
        const auto shownFacts = sentences();
        ASSERT_EQ(shownFacts.size(), 1u);
        EXPECT_NE(shownFacts.front().left, shownFacts.front().right);
    }
}

TEST_F(Addition, WhatCannotBePlayedIsRefused) {
    const std::pair<std::string, std::string> cases[]{
        {"Vesk_ChooseRelatedFact", R"("game": {"result": {"minimum": 4, "maximum": 4}})"},
        {"Vesk_ChooseRelatedFact", R"("game": {"result": {"minimum": 0, "maximum": 4}})"},
        {"Vesk_FactFamilies", R"("game": {"result": {"minimum": 6, "maximum": 6}})"},
        {"Dova_NumberBond", R"("game": {"range": {"minimum": 1, "maximum": 1}})"},
        {"Dova_NumberBond", R"("game": {"range": {"minimum": 100, "maximum": 100}})"},
        {"NumberBondQuiz", R"("game": {"missing_place": ["bond1", "tens"]})"},
        {"Vesk_AdditionMachineQuiz", R"("game": {"sum": {"minimum": 12, "maximum": 12}}, "group": {"type": "queue"})"},
        {"NumberBondQuiz", R"("game": {"missing_place": ["bond1", "bond1"]})"},
        {"NumberBondQuiz", R"("game": {"missing_place": ["bond1", "result"], "answer": 1})"},
        {"NumberBondQuiz", R"("game": {"numbers": [{"minimum": 2, "maximum": 9}]})"},
    };
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << type << options;
}

}  // namespace
