// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <fmt/format.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "CountingFixture.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/types/addition/Dova_AdditionAndAnswer.h"
#include "quiz/types/addition/Dova_NumberInSubtraction.h"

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

/// A number as a piece, a card or a button shows it: "7", "7cm" or "seven".
std::optional<int> valueOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(text.front()))) return std::stoi(text);
    for (int n = 0; n <= 1000; ++n) {
        std::string words = math::number::getNumberText(n);
        std::ranges::transform(words, words.begin(), [](unsigned char c) { return std::tolower(c); });
        if (words == text) return n;
    }
    return std::nullopt;
}

/// '+', '-' or '=' for a sign as a piece or a card shows it; 0 for anything else.
char signOf(const std::string& text) {
    if (text == "+" || text == "plus") return '+';
    if (text == "-" || text == "minus") return '-';
    if (text == "=" || text.starts_with("equal")) return '=';
    return 0;
}

/// A sentence of five pieces as they show it: x + y = z, x - y = z, z = x + y or z = x - y, with its blanks.
struct Pieces {
    /// The three numbers, left to right, and their pieces.
    std::array<std::optional<int>, 3> numbers;
    std::array<Math_Object*, 3> pieces{};
    std::array<Math_Object*, 2> signs{};
    char sign = '+';
    bool resultLast = true;

    bool holds(int first, int second, int third) const {
        const auto apply = [&](int x, int y) { return sign == '+' ? x + y : x - y; };
        return resultLast ? apply(first, second) == third : first == apply(second, third);
    }
    /// The number that makes it true at a blank, from the other two.
    std::optional<int> missingAt(int place) const {
        for (int v = 0; v <= 2000; ++v) {
            auto all = numbers;
            all[place] = v;
            if (holds(*all[0], *all[1], *all[2])) return v;
        }
        return std::nullopt;
    }
};

class Addition : public Counting {
protected:
    /// A right answer of the groups that add or take away leads straight on, without a word of praise.
    void answerQuietly(const std::string& text, const std::function<void()>& judged = {}) {
        choose<Math_Answer>(
            shown<Math_Answer>(), [&](Math_Answer* each) { return each->getTextString() == text; }, false, judged);
    }
    /// Starts a sentence of a range of sums in a style that drags numbers into it, on that seed.
    bool startDragging(const std::string& type, const std::string& style, kit::Range sums, std::uint32_t seed,
                       const std::string& filesOf, const std::string& random) {
        seedRandom(seed);
        return startWith(type,
                         fmt::format(R"("game": {{"sentence": {{"show": true}}, "game_style": ["{}"]}}, )"
                                     R"("math": {{"sum": {{"minimum": {}, "maximum": {}}}}})",
                                     style, sums.minimum, sums.maximum),
                         filesOf, random);
    }
    /// The numbers written under the groups, in them.
    Objects countsUnderGroups() {
        return shown<Math_Object>(
            [](Math_Object* o) { return dynamic_cast<Math_Group*>(o->getParent()) && !o->getValueText().empty(); });
    }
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
    /// The row of five pieces, or nothing when no sentence is shown. Blank signs are read as the numbers make them.
    std::optional<Pieces> sentencePieces() {
        const Objects pieces =
            shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getImage()->isVisible(); });
        if (pieces.size() != 5) return std::nullopt;
        Pieces found;
        for (int i = 0; i < 3; ++i) {
            found.pieces[i] = pieces[2 * i];
            found.numbers[i] = valueOf(pieces[2 * i]->getValueText());
        }
        found.signs = {pieces[1], pieces[3]};
        const char first = signOf(pieces[1]->getValueText());
        const char second = signOf(pieces[3]->getValueText());
        found.resultLast = first ? first != '=' : second ? second == '=' : true;
        const char operation = found.resultLast ? first : second;
        if (operation) {
            found.sign = operation;
            return found;
        }
        // A blank sign: the numbers tell it, or an addend is blank beside it, as only "+" is.
        if (!found.numbers[0] || !found.numbers[1] || !found.numbers[2]) return found;
        for (const bool last : {true, false}) {
            for (const char sign : {'+', '-'}) {
                Pieces each = found;
                each.sign = sign;
                each.resultLast = last;
                if ((first || second) && last != found.resultLast) continue;
                if (each.holds(*found.numbers[0], *found.numbers[1], *found.numbers[2])) return each;
            }
        }
        ADD_FAILURE() << "the numbers make no sentence with the signs";
        return found;
    }
    Math_Slot* slotAt(const Node* piece) {
        for (Math_Slot* slot : shown<Math_Slot>()) {
            if (slot->getWorldPosition().distanceTo(piece->getWorldPosition()) < 1) return slot;
        }
        return nullptr;
    }
    void completeTheSentence();
    /// The right button, by the number on it.
    void answerNumber(int number) {
        choose<Math_Answer>(shown<Math_Answer>(),
                            [&](Math_Answer* each) { return valueOf(each->getTextString()) == number; });
    }
    void calculateInColumns(bool onesFirst);
    bool makeTheNumber();
    std::vector<Math_Group*> groupsInRow();
    std::string signBetween(const Math_Group* left, const Math_Group* right);
    int labelUnder(const Math_Group* group);
    void fillToTheLabels(bool praised);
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
        answer(whole->at(gap), [&] {
            std::vector<std::string> shownNow;
            for (const Math_Object* fact : facts()) shownNow.push_back(fact->getValueText());
            EXPECT_EQ(shownNow, *whole) << "the found fact does not take the place of its \"?\"";
        });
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
        answer(std::to_string(wanted), [&] {
            const Bond whole = bonds().at(0);
            ASSERT_TRUE(whole.parts[0] && whole.parts[1] && whole.whole) << "the found number does not replace \"?\"";
            EXPECT_EQ(*whole.parts[0] + *whole.parts[1], *whole.whole);
        });
    });
}

// A bond's numerals are written in the quiz's bitmap font, one of the four drawn for each play, and all in that one.
TEST_F(Addition, TheNumeralsOfABondAreInTheBitmapFontDrawnForThePlay) {
    std::set<std::string> fonts;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("bond-whole-5")));
        std::set<std::string> played;
        for (const Math_Object* numeral : shown<Math_Object>()) {
            const engine::Label* label = numeral->getLabelValue();
            if (label->isVisible() && label->hasBitmapFont()) played.insert(label->getFontName());
        }
        ASSERT_EQ(played.size(), 1u) << "seed " << seed;
        fonts.insert(*played.begin());
    }
    EXPECT_GT(fonts.size(), 1u) << "every bond is written in " << *fonts.begin();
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

/// A wrong "done" sends the pictures of a wrong group back with the move-back sound; the sentence to finish comes in
/// while touches wait a second; and a type of group that the machine does not know makes counting frames.
TEST_F(Addition, TheMachineSendsAWrongGroupBackAndThenWaitsASecondForTheSentence) {
    int movedBack = 0;
    const Owner ear;
    events::on(ear, audio::startedEvent, [&](const Value& file) {
        if (file.asString().find("moveback") != std::string::npos) ++movedBack;
    });
    forEach({"machine-5", "machine-free-5"}, [&](auto) {
        auto groups = shown<Math_Group>();
        std::vector<int> wanted;
        for (const Math_Group* group : groups) {
            const Objects labels = shown<Math_Object>([&](Math_Object* o) { return o->getParent() == group; });
            ASSERT_EQ(labels.size(), 1u);
            wanted.push_back(numberOn(labels.front()));
        }
        put(wanted[0] + 1, groups[0]);
        put(wanted[1], groups[1]);
        Math_Answer* done = app.find<Math_Answer>();
        movedBack = 0;
        expectRefused([&] { app.tap(done); }, [&] { return showsWrong(done); });
        EXPECT_EQ(movedBack, 1) << "a wrong done says nothing of the pictures sent back";
        put(wanted[0], groups[0]);
        app.tap(done);
        ASSERT_TRUE(app.waitUntil([&] { return quiz->questionIndex() == 1; }));
        // The question begins half a second after the filling, and its touches wait a second.
        EXPECT_NEAR(secondsUntil([&] { return quiz->isControlEnabled(); }), 1.5f, 0.1f);
        fill(shown<Math_Slot>().at(0), wanted[0] + wanted[1]);
        expectAccepted();
    });
    const auto withType = [&](const std::string& type) {
        EXPECT_TRUE(startWith(
            "Vesk_AdditionMachineQuiz",
            R"("group": {"type": ")" + type + R"(", "size": {"width": 300, "height": 260}}, "game": {})", "machine-5"));
        const auto groups = shown<Math_Group>();
        return !groups.empty() && groups.front()->getBackground() && groups.front()->getBackground()->isVisible();
    };
    EXPECT_TRUE(withType("queue")) << "a queue stands on no plate";
    EXPECT_FALSE(withType("grid")) << "a word that the machine does not know does not make counting frames";
}

TEST_F(Addition, AMachineOfFewSumsStillOffersFourDifferentCards) {
    ASSERT_TRUE(startWith("Vesk_AdditionMachineQuiz", R"("game": {"sum": {"minimum": 2, "maximum": 3}})", "machine-5"));
    workTheMachine();
}

/// The groups from the left, and the signs between them.
std::vector<Math_Group*> Addition::groupsInRow() {
    auto groups = shown<Math_Group>();
    std::ranges::sort(groups, {}, [](const Math_Group* group) { return group->getWorldPosition().x; });
    return groups;
}

std::string Addition::signBetween(const Math_Group* left, const Math_Group* right) {
    const float middle = 0.5f * (left->getWorldPosition().x + right->getWorldPosition().x);
    const Objects signs = shown<Math_Object>([&](Math_Object* o) {
        const std::string text = o->getValueText();
        return (text == "+" || text == "-" || text == "=") && std::abs(o->getWorldPosition().x - middle) < 40;
    });
    return signs.size() == 1 ? signs.front()->getValueText() : "";
}

int Addition::labelUnder(const Math_Group* group) {
    const Objects labels = shown<Math_Object>([&](Math_Object* o) { return o->getParent() == group; });
    EXPECT_EQ(labels.size(), 1u);
    return labels.empty() ? -1 : numberOn(labels.front());
}

/// Puts the number under each group into it, and taps done.
void Addition::fillToTheLabels(bool praised) {
    for (Math_Group* group : groupsInRow()) put(labelUnder(group), group);
    app.tap(app.find<Math_Answer>());
    expectAccepted(praised);
}

TEST_F(Addition, TheResultOfTwoGroupsIsWhatTheirSignMakesOfTheirPictures) {
    forEach({"sum-groups-5", "sum-groups-free-10", "take-away-groups-5"}, [&](auto) {
        const auto groups = groupsInRow();
        ASSERT_EQ(groups.size(), 2u);
        const int a = picturesIn(groups[0]);
        const int b = picturesIn(groups[1]);
        EXPECT_EQ(labelUnder(groups[0]), a);
        EXPECT_EQ(labelUnder(groups[1]), b);
        const std::string sign = signBetween(groups[0], groups[1]);
        ASSERT_TRUE(sign == "+" || sign == "-");
        answerQuietly(std::to_string(sign == "+" ? a + b : a - b));
    });
}

TEST_F(Addition, EachGroupOfASentenceTakesItsCountAndTheSentenceIsTrue) {
    int shuffled = 0;
    forEach({"sum-drag-5", "take-away-drag-5", "sum-drag-first-10"}, [&](auto) {
        const auto groups = groupsInRow();
        ASSERT_EQ(groups.size(), 3u);
        std::vector<int> counts;
        for (const Math_Group* group : groups) counts.push_back(picturesIn(group));
        const std::string first = signBetween(groups[0], groups[1]);
        const std::string second = signBetween(groups[1], groups[2]);
        const auto apply = [](int x, const std::string& sign, int y) { return sign == "+" ? x + y : x - y; };
        EXPECT_TRUE(first == "=" ? counts[0] == apply(counts[1], second, counts[2])
                                 : second == "=" && apply(counts[0], first, counts[1]) == counts[2])
            << counts[0] << first << counts[1] << second << counts[2];
        std::vector<int> cards;
        for (const Math_Object* card : freeCards()) cards.push_back(numberOn(card));
        cards.resize(3);
        shuffled += cards != counts;

        auto slots = shown<Math_Slot>();
        std::ranges::sort(slots, {}, [](const Math_Slot* slot) { return slot->getWorldPosition().x; });
        ASSERT_EQ(slots.size(), 3u);
        fill(slots[0], counts[0]);
        const Objects placed =
            shown<Math_Object>([&](Math_Object* o) { return isAt(o, slots[0]->getWorldPosition()); });
        ASSERT_EQ(placed.size(), 1u);
        app.drag(slots[0]->getWorldPosition(), quiz->getContentSize().center());
        awaitTurn();
        EXPECT_TRUE(isAt(placed.front(), slots[0]->getWorldPosition())) << "a card that fits can be taken out again";
        fill(slots[1], counts[1]);
        fill(slots[2], counts[2]);
        expectAccepted(false);
    });
    EXPECT_GT(shuffled, 0) << "the cards always lie in the order of the sentence";
}

TEST_F(Addition, GroupsAreFilledToTheirNumbersAndThenPutTogether) {
    forEach({"fill-groups-5", "fill-groups-10", "take-away-fill-5", "merge-groups-5", "merge-first-10"},
            [&](std::string name) {
                const auto groups = groupsInRow();
                const int a = labelUnder(groups[0]);
                const int b = labelUnder(groups[1]);
                const bool merges = name.starts_with("merge");
                fillToTheLabels(false);
                if (!merges) return;
                EXPECT_EQ(picturesIn(groups[0]) + picturesIn(groups[1]), a + b);
                const Objects question =
                    shown<Math_Object>([](Math_Object* o) { return o->getValueText().find('?') != std::string::npos; });
                ASSERT_EQ(question.size(), 1u);
                const std::string wanted =
                    name == "merge-first-10" ? fmt::format("? = {} + {}", a, b) : fmt::format("{} + {} = ?", a, b);
                EXPECT_EQ(question.front()->getValueText(), wanted);
                // The sum takes the place of the "?" once it is found.
                Math_Object* sentence = question.front();
                answerQuietly(std::to_string(a + b), [&] {
                    std::string whole = wanted;
                    whole.replace(whole.find('?'), 1, std::to_string(a + b));
                    EXPECT_EQ(sentence->getValueText(), whole);
                });
            });
}

/// The hand visits the groups in their order: one that is short is filled from the picture to drag, and an extra
/// picture of one that holds too many is lifted to 200 points above the group. Then done is tapped.
TEST_F(Addition, TheHandFillsTheGroupsInTheirOrderAndLiftsAnExtraPictureOut) {
    forEach({"fill-groups-5", "merge-groups-5", "machine-5"}, [&](auto) {
        auto groups = shown<Math_Group>();
        std::ranges::sort(groups, {}, [](const Math_Group* group) { return group->getWorldPosition().x; });
        ASSERT_EQ(groups.size(), 2u);
        const int second = labelUnder(groups[1]);
        put(second + 1, groups[1]);
        const auto hint = [] {
            const auto gesture = Math_Quiz::guide()->requestHint();
            EXPECT_TRUE(gesture);
            return gesture.value_or(HintGesture{});
        };
        // The first group is short, though the second holds one too many.
        HintGesture move = hint();
        ASSERT_EQ(move.kind, HintGesture::Kind::drag);
        ASSERT_EQ(move.points.size(), 2u);
        EXPECT_TRUE(groups[0]->containsWorldPoint(move.points[1])) << "the hand does not fill the first group first";
        put(labelUnder(groups[0]), groups[0]);
        move = hint();
        ASSERT_EQ(move.points.size(), 2u);
        EXPECT_TRUE(groups[1]->containsWorldPoint(move.points[0]));
        EXPECT_FLOAT_EQ(move.points[1].x, move.points[0].x);
        EXPECT_FLOAT_EQ(move.points[1].y, groups[1]->getWorldPosition().y + 200) << "the extra picture goes elsewhere";
        app.drag(move.points[0], move.points[1]);
        awaitTurn();
        EXPECT_EQ(groups[1]->getNumberObjects(), second);
        move = hint();
        EXPECT_EQ(move.kind, HintGesture::Kind::tap) << "done is not tapped once the groups are right";
    });
}

TEST_F(Addition, WithTheResultFirstTheGroupsStillShowWhatIsAdded) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("QD_SumAndSubQuiz",
                              R"("game": {"range": {"minimum": 3, "maximum": 9}, "result_back": false})",
                              "sum-groups-5"));
        const auto groups = groupsInRow();
        ASSERT_EQ(groups.size(), 2u);
        answerQuietly(std::to_string(picturesIn(groups[0]) + picturesIn(groups[1])));
    }
}

TEST_F(Addition, ASumOfTwoGroupsWithoutOptionsStillOffersFourNumbers) {
    ASSERT_TRUE(startWith("QD_SumAndSubQuiz", R"("game": {})", "sum-groups-5"));
    std::set<std::string> numbers;
    for (const Math_Answer* button : shown<Math_Answer>()) numbers.insert(button->getTextString());
    EXPECT_EQ(numbers.size(), 4u);
    answerQuietly("2");
}

/// Fills each blank of the rows N = a + b and N = m - d with what makes its row true. Returns whether the cards lay
/// in the order of the blanks.
bool Addition::makeTheNumber() {
    auto slots = shown<Math_Slot>();
    EXPECT_FALSE(slots.empty());
    std::vector<int> wanted;
    for (const Math_Slot* slot : slots) {
        // The pieces at its height are one row or two side by side, of five pieces each.
        Objects line = shown<Math_Object>([&](Math_Object* o) {
            return !isCard(o) && std::abs(o->getWorldPosition().y - slot->getWorldPosition().y) < 5;
        });
        std::ranges::sort(line, {}, [](const Math_Object* o) { return o->getWorldPosition().x; });
        EXPECT_EQ(line.size() % 5, 0u);
        const bool second = line.size() == 10 && slot->getWorldPosition().x > line[4]->getWorldPosition().x + 1;
        const Objects row(line.begin() + (second ? 5 : 0),
                          line.begin() + std::min<std::size_t>(line.size(), second ? 10 : 5));
        EXPECT_EQ(row.size(), 5u);
        if (row.size() != 5) return false;
        const int target = numberOn(row[0]);
        const bool plus = row[3]->getValueText() == "+";
        const bool firstIsBlank = row[2]->getValueText().empty();
        const int other = numberOn(row[firstIsBlank ? 4 : 2]);
        wanted.push_back(plus ? target - other : firstIsBlank ? target + other : other - target);
    }
    std::vector<int> cards;
    for (const Math_Object* card : freeCards()) cards.push_back(numberOn(card));
    for (std::size_t i = 0; i < slots.size(); ++i) fill(slots[i], wanted[i]);
    expectAccepted();
    return cards == wanted;
}

TEST_F(Addition, EachBlankTakesTheNumberThatMakesItsSentenceTheTarget) {
    int inOrder = 0;
    int plays = 0;
    forEach({"ways-to-make-5", "ways-to-make-10", "ways-with-zero-10", "ways-to-take-away-10", "ways-both-10"},
            [&](auto) {
                inOrder += makeTheNumber();
                ++plays;
            });
    EXPECT_LT(inOrder, plays) << "the cards always lie in the order of the blanks";
}

TEST_F(Addition, TakingAwayToMakeANumberAsksOnlyForNumbersThatCanBeMade) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("Vesk_WayToMakeANumber", R"("game": {"operator": "sub"})", "ways-to-make-5"));
        makeTheNumber();
    }
}

/// Reads the numbers of a sum in columns, row by row from the top, and fills the result's slots from the ones, after a
/// right digit has been refused in the tens when the ones come first.
void Addition::calculateInColumns(bool onesFirst) {
    std::map<int, std::string> rows;
    std::string sign;
    for (const Math_Object* object : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
        const std::string text = object->getValueText();
        if (text == "+" || text == "-") sign = text;
        if (text.size() == 1 && std::isdigit(text[0]))
            rows[-static_cast<int>(std::round(object->getWorldPosition().y))] += text;
    }
    ASSERT_TRUE(sign == "+" || sign == "-");
    ASSERT_GE(rows.size(), 2u);
    int result = std::stoi(rows.begin()->second);
    for (auto row = std::next(rows.begin()); row != rows.end(); ++row)
        result += (sign == "+" ? 1 : -1) * std::stoi(row->second);
    ASSERT_GE(result, 0);
    auto slots = shown<Math_Slot>();
    std::ranges::sort(slots, std::greater{}, [](const Math_Slot* slot) { return slot->getWorldPosition().x; });
    // A number has no zeros in front, in a table too.
    const std::string digits = std::to_string(result);
    ASSERT_EQ(slots.size(), digits.size());
    if (onesFirst && slots.size() > 1) {
        const int tens = digits[digits.size() - 2] - '0';
        const Objects cards = freeCards();
        const auto card = std::ranges::find_if(cards, [&](Math_Object* c) { return numberOn(c) == tens; });
        ASSERT_NE(card, cards.end());
        const WeakRef<Math_Object> dragged = *card;
        const Vec2 to = slots[1]->getWorldPosition();
        expectRefused([&] { app.drag(dragged->getWorldPosition(), to); }, [&] { return !isAt(dragged, to); });
    }
    for (std::size_t i = 0; i < slots.size(); ++i) fill(slots[i], digits[digits.size() - 1 - i] - '0');
    expectAccepted();
}

TEST_F(Addition, ASumInColumnsIsFilledWithTheDigitsOfItsResult) {
    forEach({"column-add-50", "column-add-apples", "column-add-diff", "column-add-three", "column-sub-100",
             "column-add-1000"},
            [&](auto) { calculateInColumns(false); });
    forEach({"column-sub-ones-first", "column-add-ones-first-1000"}, [&](auto) { calculateInColumns(true); });
}

/// A unit that names no picture of the activity is named in a warning, and the sum is written and worked without
/// units; one that names a picture stands after each number.
TEST_F(Addition, AColumnSumWhoseUnitIsNoPictureOfTheActivityPlaysWithoutUnits) {
    const auto units = [&] { return shown<Math_Object>([](Math_Object* o) { return o->getImage()->isVisible(); }); };
    const std::string options = R"("game": {"range": {"minimum": 22, "maximum": 60}, "random_mode": "same_length", )";
    kit::clearUnknownWords();
    ASSERT_TRUE(startWith("Tarn_SetTheCalculation", options + R"("suffix": "apple"})", "column-add-apples", "{}"));
    EXPECT_THAT(units(), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(kit::unknownWords(), testing::IsEmpty());
    ASSERT_TRUE(startWith("Tarn_SetTheCalculation", options + R"("suffix": "pear"})", "column-add-apples", "{}"));
    EXPECT_THAT(kit::unknownWords(), testing::ElementsAre("game.suffix: pear"));
    EXPECT_THAT(units(), testing::IsEmpty());
    ASSERT_TRUE(waitsForChild());
    calculateInColumns(false);
    kit::clearUnknownWords();
}

/// Addends of asked lengths: a sum that no carrying reaches, or none that adds ones, is drawn again; and what is left
/// of a sum of different lengths is the larger number.
TEST_F(Addition, AColumnSumOfAskedLengthsIsOfASumThatTheyCanMake) {
    struct Case {
        std::string options;
        /// Of the top row, the last digit that it never ends in.
        int neverLast;
    };
    for (const Case& each : std::initializer_list<Case>{
             {R"("carry": true, "random_mode": "diff_length", "op_type": "-", "range": {"minimum": 11, "maximum": 59})",
              9},
             {R"("carry": false, "random_mode": "same_length", "range": {"minimum": 20, "maximum": 60})", 0},
             {R"("carry": true, "random_mode": "same_length", "range": {"minimum": 20, "maximum": 60})", 9}}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(each.options + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("Tarn_SetTheCalculation", R"("game": {)" + each.options + "}", "column-add-50",
                                  R"({"common": "none"})"));
            std::map<int, std::string> rows;
            for (const Math_Object* object : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
                const std::string text = object->getValueText();
                if (text.size() == 1 && std::isdigit(text[0]))
                    rows[-static_cast<int>(std::round(object->getWorldPosition().y))] += text;
            }
            ASSERT_EQ(rows.size(), 2u);
            const int top = std::stoi(rows.begin()->second);
            const int bottom = std::stoi(std::next(rows.begin())->second);
            const bool subtraction = each.options.find("\"-\"") != std::string::npos;
            const int sum = subtraction ? top : top + bottom;
            EXPECT_NE(sum % 10, each.neverLast) << sum;
            EXPECT_TRUE(!subtraction || top - bottom > bottom) << top << " - " << bottom;
        }
    }
}

/// What the subtraction draws and offers: of different lengths the smaller is taken away; an operand to choose never
/// has the difference that the sentence shows among its wrong choices; and a small whole has its wrong cards among the
/// first five numbers.
TEST_F(Addition, ASubtractionOffersOnlyChoicesThatItsRulesGive) {
    struct Case {
        std::string options;
        std::string check;
    };
    const std::string base = R"("random": {"common": "dot"}, "game": {"sentence": {"show": true}, "game_style": )";
    for (const Case& each : std::initializer_list<Case>{
             {R"(["drag_result"]}, "math": {"number": "diff_length", "sum": {"minimum": 11, "maximum": 60}})",
              "smaller taken"},
             {R"(["choose_number"]}, "math": {"choose_2": true, "sum": {"minimum": 3, "maximum": 10}})",
              "no difference"},
             {R"(["drag_number"]}, "math": {"sum": {"minimum": 2, "maximum": 4}})", "first five"},
             {R"(["drag_all_number"]}, "math": {"sum": {"minimum": 2, "maximum": 4}})", "first five"}}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(each.options + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("Dova_NumberInSubtraction", base + each.options, "minus-drag-result-10", "{}"));
            std::vector<std::string> pieces;
            for (Math_Object* piece : shown<Math_Object>([](Math_Object* o) { return !isCard(o); }))
                pieces.push_back(piece->getValueText());
            if (each.check == "smaller taken") {
                ASSERT_EQ(pieces.size(), 5u);
                EXPECT_LT(std::stoi(pieces[2]), std::stoi(pieces[0]) - std::stoi(pieces[2]))
                    << pieces[0] << " - " << pieces[2];
            } else if (each.check == "no difference") {
                const int difference = std::stoi(pieces.back());
                int shown = 0;
                for (const Math_Answer* button : app.findAll<Math_Answer>())
                    shown += std::stoi(button->getTextString()) == difference;
                // Unless the missing operand is the difference itself.
                const int missing =
                    pieces[0] == "?" ? difference + std::stoi(pieces[2]) : std::stoi(pieces[0]) - difference;
                EXPECT_EQ(shown, missing == difference ? 1 : 0) << "the difference is a wrong choice";
            } else {
                for (Math_Object* card : freeCards()) EXPECT_LE(numberOn(card), 5);
            }
        }
    }
}

/// A small sum has its wrong cards among the first five numbers, however large the range.
TEST_F(Addition, ASmallSumHasItsWrongCardsAmongTheFirstFive) {
    for (const std::string style : {"drag_number", "drag_all_number"}) {
        int small = 0;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(style + ", seed " + std::to_string(seed));
            ASSERT_TRUE(startDragging("Dova_AdditionAndAnswer", style, {2, 9}, seed, "plus-pictures-5", "{}"));
            int sum = 0;
            for (Math_Object* piece : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
                const std::string text = piece->getValueText();
                if (!text.empty() && std::isdigit(text[0])) sum = std::max(sum, std::stoi(text));
            }
            if (style == "drag_all_number") {
                // All three numbers are cards: the sum is the largest that two others make.
                std::vector<int> cards;
                for (Math_Object* card : freeCards()) cards.push_back(numberOn(card));
                sum = 0;
                for (std::size_t i = 0; i < cards.size(); ++i) {
                    for (std::size_t j = 0; j < cards.size(); ++j) {
                        for (std::size_t k = 0; k < cards.size(); ++k) {
                            if (i != j && j != k && i != k && cards[i] + cards[j] == cards[k])
                                sum = std::max(sum, cards[k]);
                        }
                    }
                }
            }
            if (sum == 0 || sum > 4) continue;
            ++small;
            for (Math_Object* card : freeCards()) EXPECT_LE(numberOn(card), 5) << "of the sum " << sum;
        }
        EXPECT_GT(small, 0) << "no small sum was drawn";
    }
}

/// The wrong numbers to drag into a subtraction of a larger whole are numbers of its range, and none beyond it.
TEST_F(Addition, TheWrongNumbersOfASubtractionAreOfItsRange) {
    for (const std::string style : {"drag_number", "drag_all_number"}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(style + ", seed " + std::to_string(seed));
            ASSERT_TRUE(startDragging("Dova_NumberInSubtraction", style, {6, 6}, seed, "minus-drag-numbers-10",
                                      R"({"common": "dot"})"));
            const Objects cards = freeCards();
            ASSERT_GE(cards.size(), 3u);
            for (Math_Object* card : cards) EXPECT_LE(numberOn(card), 6);
        }
    }
}

/// A double of half the range: of 0 to 1 that is 0 + 0, as 3 to 3 still doubles 1.
TEST_F(Addition, ADoubleOfARangeFromNothingIsNothingAndNothing) {
    ASSERT_TRUE(
        startWith("Dova_AdditionAndAnswer", R"("math": {"number": "double", "sum": {"minimum": 0, "maximum": 1}})"));
    for (Math_Object* piece : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
        const std::string text = piece->getValueText();
        if (!text.empty() && std::isdigit(text[0])) {
            EXPECT_EQ(text, "0");
        }
    }
}

TEST_F(Addition, TheStepOfPlusAndMinusStandsInTheButtonsTopRightCorner) {
    forEach({"touch-by-1-5", "touch-by-10-50"}, [&](auto) {
        const Objects buttons =
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
        ASSERT_EQ(buttons.size(), 2u);
        for (const Math_Object* button : buttons) {
            const engine::Label* step = button->getLabelValue();
            EXPECT_FLOAT_EQ(button->getValueTextSize(), 40);
            // Its top right corner at (110, 120) of the 150-point button.
            const engine::Rect box = step->getWorldBox();
            const engine::Vec2 corner = button->getWorldBox().origin + engine::Vec2{110, 120};
            EXPECT_NEAR(box.maxX(), corner.x, 1) << button->getValueText();
            EXPECT_NEAR(box.maxY(), corner.y, 1) << button->getValueText();
        }
    });
}

/// The pictures that the quiz takes away go one after another once the question has been told, and none while it is.
TEST_F(Addition, ThePicturesAreTakenAwayWhenTheQuestionHasBeenTold) {
    for (const char* name : {"minus-pictures-5", "minus-pictures-10"}) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(name) + ", seed " + std::to_string(seed));
            seedRandom(seed);
            quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(name)));
            ASSERT_TRUE(quiz);
            const auto dark = [&] {
                return std::ranges::count_if(pictures(), [](Math_Object* o) { return o->isTakenAway(); });
            };
            ASSERT_TRUE(app.waitUntil([&] { return quiz->isSpeaking(); }, turnSeconds));
            const int taken = numbersIn(question()).at(1);
            while (quiz->isSpeaking()) {
                ASSERT_EQ(dark(), 0) << "a picture is taken away while the question is told";
                app.step();
            }
            EXPECT_LT(secondsUntil([&] { return dark() == taken; }), 0.15f * static_cast<float>(taken) + 0.5f);
            awaitTurn();
        }
    }
}

/// Touches wait until the question has been told: the right answer tapped while it is said is not taken, and once it
/// has been said it is, in each way of answering.
TEST_F(Addition, TheSubtractionTakesTouchesOnceTheQuestionHasBeenTold) {
    for (const char* name : {"minus-pictures-10", "minus-sign-words-10"}) {
        SCOPED_TRACE(name);
        seedRandom(1);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(name)));
        ASSERT_TRUE(quiz);
        ASSERT_TRUE(app.waitUntil([&] { return quiz->isSpeaking(); }, turnSeconds));
        app.wait(0.5f);
        ASSERT_TRUE(quiz->isSpeaking());
        EXPECT_FALSE(quiz->isControlEnabled());
        // The first move of the answer, and then the rest.
        const auto play = [&] {
            const std::optional<HintGesture> move = Math_Quiz::guide()->requestHint();
            ASSERT_TRUE(move && !move->points.empty());
            move->kind == HintGesture::Kind::drag ? app.drag(move->points.front(), move->points.back())
                                                  : app.tap(move->points.front());
            app.wait(0.2f);
        };
        play();
        EXPECT_EQ(quiz->getState(), State::playing) << "a touch is taken while the question is told";
        EXPECT_EQ(wrongAnswers(), 0);
        ASSERT_TRUE(app.waitUntil([&] { return !quiz->isSpeaking() && quiz->isControlEnabled(); }, turnSeconds));
        app.wait(0.5f);
        for (int move = 0; move < 3 && quiz->getState() == State::playing; ++move) play();
        expectAccepted();
    }
}

/// The minus button's picture is dark and its step is written over it whole, as the plus button's is: nothing is drawn
/// over the step, and the button does not look switched off.
TEST_F(Addition, TheMinusButtonIsDarkAndItsStepIsWrittenOverItWhole) {
    forEach({"touch-by-2-10", "touch-by-10-50"}, [&](auto) {
        for (Math_Object* button :
             shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; })) {
            SCOPED_TRACE(button->getValueText());
            const bool minus = button->getValueText().front() == '-';
            engine::Label* step = button->getLabelValue();
            EXPECT_EQ(step->getDisplayedTint(), colors::white.withAlpha(255));
            const Color picture = button->getImage()->getDisplayedTint();
            EXPECT_EQ(picture.withAlpha(255), minus ? colors::black.withAlpha(255) : colors::white.withAlpha(255));
            EXPECT_NEAR(picture.a, minus ? 150 : 255, 1);
            // What the button draws after its step, and so over it: what stands at a higher z, or at the step's z
            // and was added after it.
            const Rect text = step->getWorldBox();
            const auto& parts = button->getChildren();
            const auto order = [&](const Node* part) {
                return std::pair(part->getZ(), std::ranges::find(parts, part, &Ref<Node>::get) - parts.begin());
            };
            for (const Node* part : parts) {
                if (part == step || !part->isVisible() || order(part) < order(step)) continue;
                EXPECT_FALSE(part->getWorldBox().intersects(text)) << "something is drawn over the step";
            }
        }
    });
}

TEST_F(Addition, PlusAndMinusMakeTheNumberThatIsAskedFor) {
    forEach({"touch-by-1-5", "touch-by-2-10", "touch-by-5-20", "touch-by-10-50"}, [&](auto) {
        const int wanted = numberInQuestion();
        const Objects buttons =
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
        ASSERT_EQ(buttons.size(), 2u);
        const auto [minus, plus] = std::pair(buttons[0]->getValueText()[0] == '-' ? buttons[0] : buttons[1],
                                             buttons[0]->getValueText()[0] == '-' ? buttons[1] : buttons[0]);
        const int step = std::stoi(plus->getValueText().substr(1));
        ASSERT_EQ(wanted % step, 0);
        const auto tap = [&](Math_Object* button) {
            app.tap(button);
            awaitTurn();
        };
        for (int taps = 1; taps < wanted / step; ++taps) tap(plus);
        Math_Answer* done = app.find<Math_Answer>();
        expectRefused([&] { app.tap(done); }, [&] { return showsWrong(done); });
        tap(plus);
        tap(minus);
        EXPECT_EQ(static_cast<int>(pictures().size()) - 2, wanted - step) << "the buttons' pictures count too";
        tap(plus);
        EXPECT_EQ(static_cast<int>(pictures().size()) - 2, wanted);
        app.tap(done);
        expectAccepted();
    });
}

// 33 - 21 once wanted 012.
TEST_F(Addition, ATableTakesTheDifferenceUnderTheHeadingsOfItsPlaces) {
    forEach({"table-sub-2", "table-sub-2-no-borrow", "table-sub-3-2", "table-sub-3"}, [&](auto) {
        std::vector<float> placesFromTheOnes;
        for (const std::string place : {"ones", "tens", "hundreds"}) {
            const auto heading = shown<Label>([&](Label* label) { return label->getText() == place; });
            ASSERT_EQ(heading.size(), 1u) << place;
            placesFromTheOnes.push_back(heading[0]->getWorldPosition().x);
        }
        auto slots = shown<Math_Slot>();
        std::ranges::sort(slots, std::greater{}, [](const Math_Slot* slot) { return slot->getWorldPosition().x; });
        ASSERT_LE(slots.size(), 3u);
        for (std::size_t i = 0; i < slots.size(); ++i)
            EXPECT_NEAR(slots[i]->getWorldPosition().x, placesFromTheOnes[i], 2) << "a digit under another place";
        calculateInColumns(false);
    });
    ASSERT_TRUE(startWith("CompleteSentenceWithTableQuiz", R"("math": {"numbers": [{"length": 2}, {"length": 2}]})"))
        << "a table without a sign takes away";
    calculateInColumns(false);
}

/// In Vietnamese, whose names of the places are short.
class VietnameseTable : public Counting {
protected:
    VietnameseTable() : Counting({1024, 768}, kqhelper::language::Vietnamese) {}
};

// The slots of the result touched: a table drawn small grew its digits and slots back to full size as they came in, and
// its columns were only as wide as the short Vietnamese headings.
TEST_F(VietnameseTable, TheDigitsOfTheResultStandApartInTheirColumns) {
    forEach({"table-sub-2", "table-sub-3"}, [&](auto) {
        auto slots = shown<Math_Slot>();
        ASSERT_GE(slots.size(), 2u);
        std::ranges::sort(slots, {}, [](const Math_Slot* slot) { return slot->getWorldPosition().x; });
        for (std::size_t i = 1; i < slots.size(); ++i) {
            const Rect left = slots[i - 1]->getWorldBox();
            const Rect right = slots[i]->getWorldBox();
            EXPECT_GE(right.minX() - left.maxX(), 0.25f * right.size.width) << "two slots of the result touch";
        }
    });
}

/// In Vietnamese, which writes the signs only as signs.
class VietnameseSigns : public Counting {
protected:
    VietnameseSigns() : Counting({1024, 768}, kqhelper::language::Vietnamese) {}
};

// Where the options ask for the signs in words, a Vietnamese card showed the sign at the size of a word, lowered: a
// small mark on a large tile. It is as large as a sign in digits.
TEST_F(VietnameseSigns, SignsAskedForInWordsStandAsLargeAsSigns) {
    forEach({"plus-sign-words-10", "minus-sign-words-10", "compare-numbers-20"}, [&](auto) {
        const Objects cards = freeCards();
        ASSERT_GE(cards.size(), 2u);
        for (Math_Object* card : cards) {
            const Label* label = card->getLabelValue();
            // One sign, such as "−", which takes three bytes.
            ASSERT_LE(label->getText().size(), 3u) << label->getText();
            const float drawn = label->getFontSize() * (label->toWorld({0, 1}).y - label->toWorld({0, 0}).y);
            EXPECT_GE(drawn, 0.5f * card->getWorldBox().size.height) << label->getText();
        }
    });
}

/// What a side such as "6 + 4 - 7" or "30 cm" is worth, in centimetres when it has a unit.
int worth(const std::string& side) {
    std::istringstream words(side);
    int total = 0;
    char sign = '+';
    for (std::string word; words >> word;) {
        if (word == "+" || word == "-") {
            sign = word[0];
        } else if (word == "dm" || word == "cm") {
            total *= word == "dm" ? 10 : 1;
        } else {
            total += (sign == '+' ? 1 : -1) * std::stoi(word);
        }
    }
    return total;
}

TEST_F(Addition, EachComparisonTakesTheSignOfItsTwoSidesWorth) {
    forEach(
        {"compare-sums-10", "compare-numbers-20", "compare-take-away-10", "compare-three-numbers-10", "compare-dm-cm"},
        [&](auto) {
            auto slots = shown<Math_Slot>();
            ASSERT_FALSE(slots.empty());
            for (Math_Slot* slot : slots) {
                const float y = slot->getWorldPosition().y;
                const Objects sides = shown<Math_Object>([&](Math_Object* o) {
                    return !isCard(o) && std::abs(o->getWorldPosition().y - y) < 5 && !o->getValueText().empty();
                });
                ASSERT_EQ(sides.size(), 2u);
                const int left = worth(sides[0]->getValueText());
                const int right = worth(sides[1]->getValueText());
                const std::string sign = left == right ? "=" : left > right ? ">" : "<";
                const std::string words = left == right ? "equal to" : left > right ? "greater than" : "less than";
                fill(slot->getWorldPosition(), [&](Math_Object* tile) {
                    std::string text = tile->getValueText();
                    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
                    return text == sign || text == words;
                });
            }
            expectAccepted();
        });
}

/// The numbers compared keep as many clear of the ends of the range as there are rows: with "+" and "-" and three
/// rows of 1 to 9, from 4 to 6.
TEST_F(Addition, TheNumbersComparedKeepClearOfTheEndsOfTheRangeByTheRows) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        ASSERT_TRUE(startWith("Tarn_AdditionThenComparison",
                              R"("game": {"number_operator": {"minimum": 3, "maximum": 3}, "operator": {"operation": )"
                              R"(["+", "-"], "number": {"minimum": 1, "maximum": 9}}})",
                              "compare-sums-10", "{}"));
        const auto slots = shown<Math_Slot>();
        ASSERT_EQ(slots.size(), 3u);
        for (const Math_Object* side : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
            if (side->getValueText().empty()) continue;
            const int value = worth(side->getValueText());
            EXPECT_TRUE(value >= 4 && value <= 6) << side->getValueText();
        }
    }
}

TEST_F(Addition, AComparisonWithoutOptionsHasARowWhoseSidesArePositive) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("Tarn_AdditionThenComparison",
                              R"("game": {"operator": {"number_operation": {"minimum": 2, "maximum": 2}}})"));
        EXPECT_EQ(shown<Math_Slot>().size(), 1u);
        for (const Math_Object* side : shown<Math_Object>([](Math_Object* o) { return !isCard(o); })) {
            std::istringstream words(side->getValueText());
            for (std::string word; words >> word;) {
                EXPECT_TRUE(word == "+" || word == "-" || std::stoi(word) > 0) << side->getValueText();
            }
        }
    }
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

/// Answers any style of the addition or the subtraction from what the screen shows: the sentence, or the pictures.
void Addition::completeTheSentence() {
    const auto sentence = sentencePieces();
    const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
    const bool pairs = !buttons.empty() && buttons.front()->getTextString().find(" and ") != std::string::npos;
    if (pairs) {
        // The two numbers that make the sum: the largest of the sentence, or all the pictures.
        const int sum = sentence ? std::max({*sentence->numbers[0], *sentence->numbers[1], *sentence->numbers[2]})
                                 : static_cast<int>(pictures().size());
        return choose<Math_Answer>(buttons, [sum](Math_Answer* button) {
            const std::vector<int> two = numbersIn(button->getTextString());
            return two.size() == 2 && two[0] + two[1] == sum;
        });
    }
    if (!buttons.empty() && buttons.front()->getTextString().find('=') != std::string::npos) {
        // The true sentence among false ones.
        return choose<Math_Answer>(buttons, [](Math_Answer* button) {
            const auto written = read(button->getTextString());
            return written && written->isTrue();
        });
    }
    if (!sentence) {
        const std::vector<int> told = numbersIn(question());
        if (told.size() < 2) return answerNumber(static_cast<int>(pictures().size()));
        // a pictures, of which the question's b are taken away.
        ASSERT_EQ(pictures().size(), static_cast<std::size_t>(told[0]));
        const auto dark = [&] {
            return std::ranges::count_if(pictures(), [](Math_Object* o) { return o->isTakenAway(); });
        };
        EXPECT_TRUE(app.waitUntil([&] { return dark() == told[1]; }, turnSeconds)) << "the pictures taken away";
        return answerNumber(told[0] - told[1]);
    }
    std::vector<int> blanks;
    for (int i = 0; i < 3; ++i) {
        if (!sentence->numbers[i]) blanks.push_back(i);
    }
    if (!buttons.empty()) {
        ASSERT_EQ(blanks.size(), 1u);
        Math_Object* blank = sentence->pieces[blanks[0]];
        ASSERT_EQ(blank->getValueText(), "?");
        const int wanted = *sentence->missingAt(blanks[0]);
        // The number takes the place of the "?" once it is found.
        return choose<Math_Answer>(
            buttons, [&](Math_Answer* each) { return valueOf(each->getTextString()) == wanted; }, true,
            [&] { EXPECT_EQ(valueOf(blank->getValueText()), wanted) << "the sentence is not completed"; });
    }
    // Signs that are blank take the sign that the sentence's reading gives them.
    for (int i = 0; i < 2; ++i) {
        if (!sentence->signs[i]->getValueText().empty()) continue;
        const char wanted = (i == 0) == sentence->resultLast ? sentence->sign : '=';
        fill(slotAt(sentence->signs[i])->getWorldPosition(),
             [wanted](Math_Object* card) { return signOf(card->getValueText()) == wanted; });
    }
    if (blanks.empty()) return expectAccepted();
    // The blanks take the one set of cards that makes the sentence true.
    std::vector<int> cards;
    for (Math_Object* card : freeCards()) {
        if (const auto value = valueOf(card->getValueText())) cards.push_back(*value);
    }
    std::set<std::vector<int>> ways;
    const auto tryAll = [&](auto&& self, std::array<std::optional<int>, 3> numbers, std::vector<int> left,
                            std::size_t next) -> void {
        if (next == blanks.size()) {
            if (sentence->holds(*numbers[0], *numbers[1], *numbers[2])) {
                std::vector<int> way;
                for (const int blank : blanks) way.push_back(*numbers[blank]);
                ways.insert(way);
            }
            return;
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            auto more = numbers;
            more[blanks[next]] = left[i];
            auto rest = left;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            self(self, more, rest, next + 1);
        }
    };
    tryAll(tryAll, sentence->numbers, cards, 0);
    ASSERT_FALSE(ways.empty()) << "no cards make the sentence true";
    // Only its own numbers make it true, in either order where two of them may change places: 7 - 4 = 3 as well as
    // 7 - 3 = 4, and 4 + 3 = 7 as well as 3 + 4 = 7.
    const auto numbersOf = [](std::vector<int> way) {
        std::ranges::sort(way);
        return way;
    };
    for (const auto& way : ways) EXPECT_EQ(numbersOf(way), numbersOf(*ways.begin()));
    const std::vector<int> way = *ways.rbegin();
    // A wrong card is refused at the first blank; after it, the card that makes the other way would fit.
    fill(slotAt(sentence->pieces[blanks[0]])->getWorldPosition(),
         [&](Math_Object* card) { return valueOf(card->getValueText()) == way[0]; });
    for (std::size_t i = 1; i < blanks.size(); ++i) {
        const Objects free = freeCards();
        const auto card =
            std::ranges::find_if(free, [&](Math_Object* o) { return valueOf(o->getValueText()) == way[i]; });
        ASSERT_NE(card, free.end());
        const Vec2 place = slotAt(sentence->pieces[blanks[i]])->getWorldPosition();
        const WeakRef<Math_Object> dragged = *card;
        app.drag(dragged->getWorldPosition(), place);
        awaitTurn();
        EXPECT_TRUE(isAt(dragged, place)) << "a card that makes the sentence true does not stay";
    }
    expectAccepted();
}

/// Every mode of a range of sums, drawn again and again, with the step of its numbers.
void forEveryAddition(const std::function<void(const QuizNumbers::Addition&, int step, int largest)>& check) {
    using Mode = kit::NumberMode;
    for (const Mode mode : {Mode::split, Mode::sameLengths, Mode::differentLengths, Mode::doubles, Mode::zeroFirst,
                            Mode::zeroSecond, Mode::tens, Mode::tensAndOnes}) {
        for (const kit::Range sums :
             {kit::Range{2, 5}, kit::Range{3, 10}, kit::Range{11, 20}, kit::Range{20, 99}, kit::Range{100, 999}}) {
            for (int draw = 0; draw < 30; ++draw) {
                QuizNumbers::Addition sum{};
                try {
                    sum = kit::drawAddition(mode, sums, draw % 2 == 1);
                } catch (const math::SetupError&) {
                    break;
                }
                SCOPED_TRACE(fmt::format("{} + {} = {}", sum.first, sum.second, sum.sum));
                check(sum, mode == Mode::tens ? 10 : 1, sums.maximum);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

/// Each of the numbers once, and none negative.
void expectDistinct(const std::vector<int>& numbers) {
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    EXPECT_TRUE(std::ranges::all_of(numbers, [](int n) { return n >= 0; }));
}

TEST(Subtractions, OnlyTheRightNumbersCardsAndSentencesMakeTheSubtractionTrue) {
    Driver driver;
    forEveryAddition([](const QuizNumbers::Addition& sum, int step, int largest) {
        const auto fact = addition::Subtraction::of(sum);
        const auto [a, b, c] = fact;
        ASSERT_EQ(a - b, c);
        for (const auto& [asked, operand] : {std::pair{c, false}, std::pair{a, true}, std::pair{b, true}}) {
            const std::vector<int> choices = addition::subtractionChoices(fact, asked, operand, step, largest);
            // A wrong operand is one of the range, and not the difference, which the sentence shows.
            const int range = std::max(largest, a) / step;
            const int wrongOperands = range - (asked >= step && asked <= range * step) - (c != asked && c >= step);
            ASSERT_EQ(choices.size(), operand ? std::min(4, 1 + wrongOperands) : 4);
            EXPECT_EQ(choices.front(), asked);
            expectDistinct(choices);
        }
        const kit::Numbers candidates = kit::countFrom(step, step, std::max(largest, 9 * step) / step);
        const std::vector<int> two = addition::subtractionCards(fact, false, candidates);
        EXPECT_EQ(two.size(), 4u) << "too few cards";
        for (std::size_t i = 0; i < two.size(); ++i) {
            for (std::size_t j = 0; j < two.size(); ++j) {
                if (i != j && two[i] - two[j] == c) {
                    EXPECT_EQ(std::pair(two[i], two[j]), std::pair(a, b));
                }
            }
        }
        const std::vector<int> three = addition::subtractionCards(fact, true, candidates);
        for (std::size_t i = 0; i < three.size(); ++i) {
            for (std::size_t j = 0; j < three.size(); ++j) {
                for (std::size_t k = 0; k < three.size(); ++k) {
                    if (i == j || j == k || i == k || three[i] - three[j] != three[k]) continue;
                    EXPECT_EQ(std::multiset({three[i], three[j], three[k]}), std::multiset({a, b, c}));
                }
            }
        }
        for (const bool last : {true, false}) {
            const auto sentences = addition::subtractionSentences(fact, step, last);
            ASSERT_EQ(sentences.size(), 3u);
            std::set<std::string> texts;
            for (std::size_t i = 0; i < sentences.size(); ++i) {
                std::string text = sentences[i].item()->getText("name_1");
                texts.insert(text);
                if (!last) {
                    // c = a - b, read as a - b = c.
                    const auto parts = numbersIn(text);
                    text = fmt::format("{} - {} = {}", parts[1], parts[2], parts[0]);
                }
                EXPECT_EQ(read(text)->isTrue(), i == 0) << text;
            }
            EXPECT_EQ(texts.size(), 3u);
        }
    });
}

// Into a - b of a whole of four or less, the wrong cards are those of the first five numbers that fit, taken in
// their order: each is none of the cards before it, nor the difference away from one. An operand to choose is no
// number beyond the range.
TEST(Subtractions, TheWrongCardsOfASmallWholeAreEveryOneOfTheFirstFiveThatFits) {
    Driver driver;
    struct Case {
        addition::Subtraction fact;
        std::set<int> cards;
    };
    const kit::Numbers firstFive = kit::countFrom(1, 1, 5);
    for (const Case& each : std::initializer_list<Case>{{{4, 1, 3}, {1, 2, 3, 4}},
                                                        {{4, 2, 2}, {1, 2, 4, 5}},
                                                        {{4, 3, 1}, {1, 3, 4}},
                                                        {{3, 1, 2}, {1, 2, 3}},
                                                        {{2, 1, 1}, {1, 2, 4}}}) {
        const auto [a, b, c] = each.fact;
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(fmt::format("{} - {} = {}, seed {}", a, b, c, seed));
            seedRandom(seed);
            const kit::Numbers cards = addition::subtractionCards(each.fact, false, firstFive);
            EXPECT_EQ(std::set(cards.begin(), cards.end()), each.cards);
            expectDistinct(cards);
            for (const int asked : {a, b}) {
                for (const int choice : addition::subtractionChoices(each.fact, asked, true, 1, 4))
                    EXPECT_TRUE(choice == asked || (choice >= 1 && choice <= 4)) << choice << " is out of 1 to 4";
            }
        }
    }
}

TEST(Additions, OnlyTheRightNumbersCardsSentencesAndPairsMakeTheAdditionTrue) {
    Driver driver;
    forEveryAddition([](const QuizNumbers::Addition& sum, int step, int largest) {
        const auto [a, b, s] = sum;
        for (const auto& [asked, addend] : {std::pair{s, false}, std::pair{a, true}, std::pair{b, true}}) {
            const std::vector<int> choices = addition::additionChoices(sum, asked, addend, step, largest, a > 0);
            ASSERT_EQ(choices.size(), 4u);
            EXPECT_EQ(choices.front(), asked);
            expectDistinct(choices);
        }
        kit::Numbers cards{a, b};
        const kit::Numbers wrong = addition::additionDistractors(sum, cards, step, largest);
        cards.insert(cards.end(), wrong.begin(), wrong.end());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            for (std::size_t j = i + 1; j < cards.size(); ++j) {
                if (cards[i] + cards[j] == s) {
                    EXPECT_EQ(std::minmax(cards[i], cards[j]), std::minmax(a, b));
                }
            }
        }
        if (const auto fourth = addition::fourthNumber(sum, step, largest)) {
            const std::vector<int> four{a, b, s, *fourth};
            for (std::size_t i = 0; i < 4; ++i) {
                for (std::size_t j = 0; j < 4; ++j) {
                    for (std::size_t k = 0; k < 4; ++k) {
                        if (i == j || j == k || i == k || four[i] + four[j] != four[k]) continue;
                        EXPECT_EQ(std::multiset({four[i], four[j], four[k]}), std::multiset({a, b, s}));
                    }
                }
            }
        }
        const auto sentences = addition::additionSentences(sum, step, true);
        for (std::size_t i = 0; i < sentences.size(); ++i) {
            const std::string text = sentences[i].item("")->getText("name_1");
            EXPECT_EQ(read(text)->isTrue(), i == 0) << text;
        }
        const auto pairs = addition::addendPairs(sum, step);
        ASSERT_EQ(pairs.size(), 3u);
        for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(pairs[i].first + pairs[i].second == s, i == 0);
    });
}

TEST_F(Addition, WhatIsLeftIsWorkedOutFromTheSentenceOrThePictures) {
    forEach({"minus-pictures-5", "minus-frames-10", "minus-words-10", "minus-missing-part-10", "minus-zero-10",
             "minus-all-10", "minus-diff-length-100"},
            [&](auto) { completeTheSentence(); });
}

TEST_F(Addition, TheBlanksOfASubtractionTakeTheCardsThatMakeItTrue) {
    forEach({"minus-queue-10", "minus-drag-numbers-10", "minus-drag-all-10", "minus-missing-drag-20", "minus-signs-10",
             "minus-sign-words-10", "minus-same-length-100", "minus-tens-100", "minus-double-20"},
            [&](auto) { completeTheSentence(); });
}

// A sign in words on a card, such as "equal to", is wider than a sign: laid into its blank, it once covered the edge
// of the number before it and touched the one after. Its letters, and the card, keep clear of the other words.
TEST_F(Addition, ACardLaidInTheSentenceCoversNoneOfItsOtherWords) {
    forEach({"minus-sign-words-10", "plus-sign-words-10"}, [&](auto) {
        const Objects words =
            shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getValueText().empty(); });
        ASSERT_GE(words.size(), 3u);
        while (quiz->getState() == State::playing && !freeCards().empty()) {
            const std::optional<HintGesture> move = Math_Quiz::guide()->requestHint();
            ASSERT_TRUE(move && move->points.size() == 2);
            app.drag(move->points.front(), move->points.back());
            app.wait(0.4f);
            for (Math_Object* card : shown<Math_Object>([](Math_Object* o) { return isCard(o) && o->isLocked(); })) {
                const Rect laid = card->getWorldBox();
                for (const Math_Object* word : words) {
                    EXPECT_FALSE(laid.intersects(word->getLabelValue()->getWorldBox()))
                        << card->getValueText() << " covers " << word->getValueText();
                }
            }
        }
    });
}

TEST_F(Addition, OfThreeSubtractionsOnlyTheTrueOneIsTaken) {
    forEach({"minus-custom-sentence-10"}, [&](auto) { completeTheSentence(); });
}

TEST_F(Addition, TheSumOrAnAddendIsWorkedOutFromTheSentenceOrThePictures) {
    forEach({"plus-pictures-5", "plus-groups-10", "plus-zero-10", "plus-words-10", "plus-missing-addend-10",
             "plus-units-10", "plus-diff-length-100", "plus-double-20"},
            [&](auto) { completeTheSentence(); });
}

TEST_F(Addition, ANumberChosenWithItsUnitShowsTheUnitAfterIt) {
    ASSERT_TRUE(startWith("Dova_AdditionAndAnswer",
                          R"("math": {"hien_don_vi": true, "don_vi": "cm"}, "game": {"game_style": ["choose_number"]})",
                          "plus-units-10"));
    const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
    ASSERT_EQ(buttons.size(), 4u);
    for (Math_Answer* button : buttons) EXPECT_TRUE(std::regex_match(button->getTextString(), std::regex{R"(\d+cm)"}));
}

TEST_F(Addition, TheBlanksOfAnAdditionTakeTheCardsThatMakeItTrue) {
    forEach({"plus-frames-10", "plus-drag-sum-10", "plus-drag-addends-10", "plus-drag-all-10", "plus-signs-10",
             "plus-sign-words-10", "plus-plus-and-b-10", "plus-missing-drag-20", "plus-same-length-100"},
            [&](auto) { completeTheSentence(); });
}

TEST_F(Addition, TheAdditionIsChosenAsASentenceOrAsItsTwoNumbers) {
    forEach({"plus-row-10", "plus-pairs-5", "plus-tens-100", "plus-tens-and-ones-99"},
            [&](auto) { completeTheSentence(); });
}

// The group of what is left once stood beside the two others, for the child to copy.
TEST_F(Addition, TheGroupsShowTheWholeAndWhatIsTakenAwayButNotWhatIsLeftUntilItIsAnswered) {
    forEach({"minus-zero-frames-10", "minus-frames-10", "minus-frames-5", "minus-queue-10", "minus-custom-sentence-10"},
            [&](const std::string& name) {
                const std::vector<Math_Group*> groups = shown<Math_Group>();
                ASSERT_EQ(groups.size(), 2u) << "the group of what is left would give the answer away";
                int whole = 0, taken = 0;
                if (name == "minus-custom-sentence-10") {
                    // The sentence to choose is not written out above its choices: the groups show the true one.
                    ASSERT_FALSE(sentencePieces()) << "the sentence would give the choice away";
                    const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
                    const auto truth = std::ranges::find_if(buttons, [](Math_Answer* button) {
                        const auto written = read(button->getTextString());
                        return written && written->isTrue();
                    });
                    ASSERT_NE(truth, buttons.end());
                    const Written chosen = *read((*truth)->getTextString());
                    whole = chosen.left;
                    taken = chosen.right;
                } else {
                    const auto sentence = sentencePieces();
                    ASSERT_TRUE(sentence && sentence->numbers[0] && sentence->numbers[1]);
                    whole = *sentence->numbers[0];
                    taken = *sentence->numbers[1];
                }
                EXPECT_EQ(groups[0]->getNumberObjects(), whole);
                EXPECT_EQ(groups[1]->getNumberObjects(), taken);
                completeTheSentence();
            });
}

// Three groups of up to ten in a row kept wide margins round their cells, and on a 4:3 screen drew what a child counts
// little larger than a fingertip.
TEST_F(Addition, ThreeGroupsInARowDrawWhatIsCountedLargeApartAndOnTheScreen) {
    const std::map<std::string, float> smallest{
        {"minus-frames-10", 42}, {"sum-drag-first-10", 48}, {"sum-up-three-kinds", 39}, {"groups-which-color", 55}};
    forEach({"minus-frames-10", "sum-drag-first-10", "sum-up-three-kinds", "groups-which-color"},
            [&](const std::string& name) {
                const std::vector<Math_Group*> groups = shown<Math_Group>();
                ASSERT_GE(groups.size(), 2u);
                const Rect screen{{0, 0}, quiz->getContentSize()};
                for (std::size_t i = 0; i < groups.size(); ++i) {
                    const Size side = groups[i]->getObjectSize() * groups[i]->getScale();
                    EXPECT_GE(std::min(side.width, side.height), smallest.at(name));
                    const Rect box = groups[i]->getBoundingBox();
                    EXPECT_TRUE(screen.contains(box)) << "group " << i << " leaves the screen";
                    for (std::size_t j = i + 1; j < groups.size(); ++j) {
                        EXPECT_FALSE(box.intersects(groups[j]->getBoundingBox())) << "groups " << i << " and " << j;
                    }
                }
            });
}

// Ten pictures on a free plate once lay over one another, and could not be counted.
TEST_F(Addition, OnAFreePlateNoPictureCoversAnotherAndAllLieOnThePlate) {
    forEach({"minus-custom-sentence-10", "sum-groups-free-10"}, [&](auto) {
        for (Math_Group* group : shown<Math_Group>()) {
            const Math_Group::Objects objects = group->getListActive();
            const Rect plate = group->getWorldBox();
            for (std::size_t i = 0; i < objects.size(); ++i) {
                // Pictures may touch at their edges.
                const Rect box = objects[i]->getWorldBox().inset(0.5f);
                EXPECT_TRUE(plate.contains(box)) << "picture " << i << " leaves its plate";
                // Their centres are a picture's width apart, in a straight line: aslant, the corners of their boxes
                // may cross, but not the round things that they show.
                for (std::size_t j = 0; j < i; ++j) {
                    const Rect other = objects[j]->getWorldBox().inset(0.5f);
                    EXPECT_GE(box.center().distanceTo(other.center()), std::min(box.size.width, box.size.height))
                        << "pictures " << j << " and " << i << " of " << objects.size();
                }
            }
        }
    });
}

/// On a 4:3 screen and on a wide one.
class CountersOnScreen : public Counting, public testing::WithParamInterface<Size> {
protected:
    CountersOnScreen() : Counting(GetParam()) {}
};

// The rods and pictures that stood highest touched the question bar, and groups over a sentence took a narrow row with
// their pictures in one line: what a child counts stands clear below the bar, as large as the room allows.
TEST_P(CountersOnScreen, WhatIsCountedStandsClearBelowTheQuestionBarAndAsLargeAsTheRoomAllows) {
    // A bar of one or two lines is drawn, with its shadow, down to this far below the top of the screen.
    constexpr float barEdge = 152;
    const bool wide = GetParam().width > 2 * GetParam().height;
    // The smallest side of a group's pictures, on each screen; 0 where only the bar is checked. The story of three
    // leaves 0.3 of the height to its cards' bar, whatever the width, so its groups are no larger on a wide screen.
    const std::map<std::string, std::pair<float, float>> smallest{
        {"blocks-add-g1-ones", {0, 0}}, {"story-add-number", {0, 0}},      {"sum-drag-5", {70, 85}},
        {"plus-groups-5", {80, 100}},   {"sum-up-three-groups", {40, 40}}, {"minus-frames-5", {0, 80}},
        {"minus-queue-10", {60, 80}},   {"touch-by-1-5", {90, 90}}};
    forEach({"blocks-add-g1-ones", "story-add-number", "sum-drag-5", "plus-groups-5", "sum-up-three-groups",
             "minus-frames-5", "minus-queue-10", "touch-by-1-5"},
            [&](const std::string& name) {
                const float top = quiz->getContentSize().height - barEdge;
                const auto [narrowSide, wideSide] = smallest.at(name);
                std::vector<Node*> counted;
                for (Math_Group* group : shown<Math_Group>()) {
                    counted.push_back(group);
                    const Size side = group->getObjectSize() * group->getScale();
                    EXPECT_GE(std::min(side.width, side.height), wide ? wideSide : narrowSide);
                }
                for (Math_Object* object : pictures()) counted.push_back(object);
                ASSERT_FALSE(counted.empty());
                for (const Node* each : counted) EXPECT_LE(each->getWorldBox().maxY(), top);
            });
}

INSTANTIATE_TEST_SUITE_P(Screens, CountersOnScreen, testing::Values(Size{1024, 768}, Size{2560, 1080}));

// Groups to fill grew to the room that a gap of 30 points left them, and their sign lay on both their edges.
TEST_F(Addition, TheSignsBetweenGroupsKeepClearOfTheGroups) {
    forEach({"fill-groups-5", "take-away-fill-5", "take-away-groups-5"}, [&](auto) {
        const auto groups = shown<Math_Group>();
        ASSERT_GE(groups.size(), 2u);
        const Objects signs = shown<Math_Object>([](Math_Object* o) {
            const std::string text = o->getValueText();
            return text == "+" || text == "=" || text == "-" || text == "−";
        });
        ASSERT_FALSE(signs.empty());
        for (Math_Object* sign : signs) {
            const Rect glyph = sign->getLabelValue()->getWorldBox();
            for (const Math_Group* group : groups)
                EXPECT_FALSE(glyph.intersects(group->getWorldBox())) << sign->getValueText();
        }
    });
}

TEST_F(Addition, TappingAwayAsManyAsAreTakenAwayAnswersAndAPictureCountsOnce) {
    forEach({"minus-tap-away-5"}, [&](auto) {
        const int taken = numbersIn(question()).at(0);
        const Objects all = pictures();
        ASSERT_GT(std::ssize(all), taken);
        app.tap(all[0]);
        awaitTurn();
        app.tap(all[0]);
        awaitTurn();
        if (taken > 1) {
            EXPECT_EQ(quiz->getState(), State::playing) << "a picture taken away twice counts twice";
        }
        for (int i = 1; i < taken; ++i) {
            app.tap(all[i]);
            awaitTurn();
        }
        expectAccepted();
    });
}

/// Where the types' rules give a figure that a child sees, a row for each type holds it.
TEST_F(Addition, EachTypeStandsWhereItsRulesPutIt) {
    const std::vector<std::pair<std::string, std::function<void()>>> rows{
        {"column-add-apples",
         [&] {
             // The digits' tray is 355 wide, and holds them in rows of three.
             const Objects cards = freeCards();
             ASSERT_EQ(cards.size(), 10u);
             float top = 0;
             for (const Math_Object* card : cards) top = std::max(top, card->getWorldPosition().y);
             EXPECT_EQ(std::ranges::count_if(
                           cards, [&](auto* card) { return std::abs(card->getWorldPosition().y - top) < 1; }),
                       3);
             for (const Math_Object* card : cards)
                 EXPECT_GE(card->getWorldPosition().x - card->getWidth() / 2, engine::visibleSize().width - 355 - 1);
         }},
        {"table-sub-2-no-borrow",
         [&] {
             // The table's minus is lettered at 90.
             const std::vector<Math_Object*> signs =
                 shown<Math_Object>([](Math_Object* each) { return each->getValueText() == "-"; });
             ASSERT_EQ(signs.size(), 1u);
             EXPECT_FLOAT_EQ(signs[0]->getValueTextSize(), 90);
         }},
        {"plus-pairs-5",
         [&] {
             // Pairs of addends to choose are at least 250 wide, at any width of the screen.
             for (const Math_Answer* button : shown<Math_Answer>()) EXPECT_FLOAT_EQ(button->getWidth(), 250);
         }},
        {"sum-groups-5",
         [&] {
             // The count of each group to add is lettered at 65, its middle 55 below the group.
             const Objects counts = countsUnderGroups();
             ASSERT_EQ(counts.size(), 2u);
             for (const Math_Object* count : counts) {
                 EXPECT_FLOAT_EQ(count->getValueTextSize(), 65);
                 EXPECT_FLOAT_EQ(count->getPosition().y, -55);
             }
         }},
        {"fill-groups-5",
         [&] {
             // The number to fill a group to is as large as a sign, 140, its middle 80 below the group.
             const Objects counts = countsUnderGroups();
             ASSERT_EQ(counts.size(), 2u);
             for (const Math_Object* count : counts) {
                 EXPECT_FLOAT_EQ(count->getContentSize().height, 140);
                 EXPECT_FLOAT_EQ(count->getPosition().y, -80);
             }
         }},
        {"column-add-apples",
         [&] {
             // The columns are parted by the theme's dividers, 150 apart as the columns are, and each unit stands 140
             // right of its row's ones.
             const auto dividers = shown<ImageView>(
                 [](ImageView* each) { return each->getPicture().find("line/line_1") != std::string::npos; });
             ASSERT_GE(dividers.size(), 2u);
             const Objects digits = shown<Math_Object>([](Math_Object* o) {
                 return !isCard(o) && !o->getValueText().empty() && std::isdigit(o->getValueText()[0]);
             });
             ASSERT_FALSE(digits.empty());
             const float scale = digits[0]->getScale();
             std::vector<float> xs;
             for (const ImageView* divider : dividers) xs.push_back(divider->getWorldPosition().x);
             std::ranges::sort(xs);
             for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR((xs[i] - xs[i - 1]) / scale, 150, 1);
             const Objects units = shown<Math_Object>(
                 [](Math_Object* o) { return !isCard(o) && o->getValueText().empty() && o->getImage()->isVisible(); });
             ASSERT_FALSE(units.empty());
             for (const Math_Object* unit : units) {
                 float ones = -1;
                 for (const Math_Object* digit : digits) {
                     if (std::abs(digit->getWorldPosition().y - unit->getWorldPosition().y) < 1)
                         ones = std::max(ones, digit->getWorldPosition().x);
                 }
                 if (ones >= 0) {
                     EXPECT_NEAR((unit->getWorldPosition().x - ones) / scale, 140, 1);
                 }
             }
         }},
        {"table-sub-2",
         [&] {
             // The digits to drag lie in the band 20 points above the foot of the screen, a fifth of its height high.
             const Objects cards = freeCards();
             ASSERT_FALSE(cards.empty());
             for (const Math_Object* card : cards)
                 EXPECT_NEAR(card->getWorldPosition().y, 20 + 0.1f * visibleSize().height, 1);
         }},
        {"ways-to-make-5",
         [&] {
             // A blank is as wide as it is high, and the other pieces of its sentence 0.6 of that.
             const std::vector<Math_Slot*> blanks = shown<Math_Slot>();
             ASSERT_FALSE(blanks.empty());
             const Size blank = blanks[0]->getContentSize();
             EXPECT_FLOAT_EQ(blank.width, blank.height);
             const Objects pieces = shown<Math_Object>([](Math_Object* o) { return !isCard(o); });
             ASSERT_FALSE(pieces.empty());
             for (const Math_Object* piece : pieces) {
                 if (piece->getValueText().empty()) continue;
                 EXPECT_NEAR(piece->getContentSize().width, 0.6f * blank.width, 0.5f) << piece->getValueText();
                 EXPECT_FLOAT_EQ(piece->getContentSize().height, blank.height);
             }
         }},
        {"compare-numbers-20",
         [&] {
             // Signs in words are lettered at 0.35 of their tiles' height, on tiles 40 wider than the widest word.
             const Objects tiles = freeCards();
             ASSERT_EQ(tiles.size(), 3u);
             float widest = 0;
             for (const Math_Object* tile : tiles) widest = std::max(widest, tile->getLabelValue()->getWidth());
             for (const Math_Object* tile : tiles) {
                 EXPECT_NEAR(tile->getValueTextSize(), 0.35f * tile->getContentSize().height, 0.5f);
                 EXPECT_NEAR(tile->getContentSize().width, widest + 40, 0.5f);
             }
         }},
        {"fact-family-missing-9",
         [&] {
             // The triangle's numbers stand in from its corners: a and b 240 apart at its foot, the sum 210 over them,
             // the signs "+ , -" in the middle, 90 above the foot's numbers.
             const Objects corners = shown<Math_Object>(
                 [](Math_Object* o) { return o->getContentSize().width == 110 && !o->getValueText().empty(); });
             ASSERT_EQ(corners.size(), 4u);
             const Math_Object* sum = corners[0];
             const Math_Object* signs = corners[1];
             const Math_Object* a = corners[2];
             const Math_Object* b = corners[3];
             const float scale = sum->getScale();
             EXPECT_EQ(signs->getValueText(), "+ , -");
             EXPECT_NEAR((b->getWorldPosition().x - a->getWorldPosition().x) / scale, 240, 1);
             EXPECT_NEAR((sum->getWorldPosition().y - a->getWorldPosition().y) / scale, 210, 1);
             EXPECT_NEAR((signs->getWorldPosition().y - a->getWorldPosition().y) / scale, 90, 1);
             EXPECT_NEAR(sum->getWorldPosition().x, signs->getWorldPosition().x, 1);
         }},
    };
    for (const auto& [name, check] : rows) forEach({name}, [&](auto) { check(); });
}

/// The whole table pops in as one, half a second after the quiz begins: nothing of it shows before, and then its
/// digits, lines and plate grow together.
TEST_F(Addition, TheTablePopsInWhole) {
    const play::CourseEntry* entry = courseEntry("table-sub-2");
    ASSERT_TRUE(entry);
    quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *entry));
    ASSERT_TRUE(quiz);
    const auto plate = [&] {
        const auto plates =
            shown<ImageView>([](ImageView* each) { return each->getPicture().find("groupbg") != std::string::npos; });
        return plates.empty() ? nullptr : plates[0];
    };
    ASSERT_TRUE(app.waitUntil([&] { return plate() != nullptr; }, 1));
    const auto digits = [&] {
        return shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getValueText().empty(); });
    };
    EXPECT_FLOAT_EQ(plate()->getScale(), 0);
    for (const Math_Object* digit : digits()) EXPECT_FLOAT_EQ(digit->getScale(), 0) << digit->getValueText();
    ASSERT_TRUE(app.waitUntil([&] { return plate()->getScale() > 0.3f && plate()->getScale() < 0.9f; }, 1));
    const float growing = plate()->getScale();
    std::map<const Math_Object*, float> shares;
    for (const Math_Object* digit : digits()) shares[digit] = digit->getScale() / growing;
    awaitTurn();
    EXPECT_FLOAT_EQ(plate()->getScale(), 1);
    ASSERT_FALSE(shares.empty());
    for (const auto& [digit, share] : shares) EXPECT_NEAR(share, digit->getScale(), 0.02f);
}

TEST_F(Addition, WhatCannotBePlayedIsRefused) {
    const std::pair<std::string, std::string> cases[]{
        {"Vesk_ChooseRelatedFact", R"("game": {"result": {"minimum": 4, "maximum": 4}})"},
        {"Vesk_ChooseRelatedFact", R"("game": {"result": {"minimum": 0, "maximum": 4}})"},
        {"Dova_NumberBond", R"("game": {"range": {"minimum": 1, "maximum": 1}})"},
        {"Dova_NumberBond", R"("game": {"range": {"minimum": 100, "maximum": 100}})"},
        {"NumberBondQuiz", R"("game": {"missing_place": ["bond1", "tens"]})"},
        {"Tarn_AdditionThenComparison",
         R"("game": {"operator": {"operation": ["+"], "number": {"minimum": 1, "maximum": 2}}})"},
        {"Tarn_AdditionThenComparison", R"("game": {"operator": {"operation": ["*"]}})"},
        {"CompleteSentenceWithTableQuiz", R"("math": {"math_type": "+", "numbers": [{"length": 2}, {"length": 2}]})"},
        {"CompleteSentenceWithTableQuiz", R"("math": {"numbers": [{"length": 2}, {}]})"},
        {"Vesk_TouchToAddOrRemove", R"("game": {"number": {"min": 4, "max": 4}, "result": {"min": 5, "max": 7}})"},
        {"Tarn_SetTheCalculation", R"("game": {"num_op": 3, "range": {"minimum": 2, "maximum": 2}})"},
        {"Tarn_SetTheCalculation",
         R"("game": {"random_mode": "diff_length", "range": {"minimum": 10, "maximum": 10}})"},
        {"Tarn_SetTheCalculation", R"("game": {"range": {"minimum": 100, "maximum": 100}})"},
        {"Vesk_WayToMakeANumber", R"("game": {"operator": "sub", "diffence": 5, "result": {"min": 5, "max": 9}})"},
        {"Vesk_AdditionMachineQuiz", R"("game": {"sum": {"minimum": 12, "maximum": 12}}, "group": {"type": "queue"})"},
        {"QD_SumAndSubQuiz", R"("game": {"game_mode": "fill", "range": {"minimum": 12, "maximum": 12}}, "group": {})"},
        {"QD_SumAndSubQuiz", R"("game": {"range": {"minimum": 1, "maximum": 4}}, "group": {})"},
        {"NumberBondQuiz", R"("game": {"missing_place": ["bond1", "bond1"]})"},
        {"NumberBondQuiz", R"("game": {"missing_place": ["bond1", "result"], "answer": 1})"},
        {"NumberBondQuiz", R"("game": {"numbers": [{"minimum": 2, "maximum": 9}]})"},
        {"Dova_NumberInSubtraction", R"("math": {"number": "multiple_tens"})"},
        {"Dova_NumberInSubtraction", R"("math": {"number": "diff_length", "sum": {"minimum": 2, "maximum": 9}})"},
        {"Dova_NumberInSubtraction", R"("math": {"number": "double", "sum": {"minimum": 3, "maximum": 3}})"},
        {"Dova_NumberInSubtraction", R"("game": {"game_style": ["drag_number"]})"},
        {"Dova_NumberInSubtraction",
         R"("math": {"sum": {"minimum": 30, "maximum": 40}}, "game": {"icon": {"show": true}})"},
        {"Dova_NumberInSubtraction", R"("math": {"carry": 1})"},
        {"Dova_AdditionAndAnswer", R"("math": {"number": "multiple_tens"})"},
        {"Dova_AdditionAndAnswer", R"("math": {"number": "tens_and_ones", "sum": {"minimum": 2, "maximum": 10}})"},
        {"Dova_AdditionAndAnswer", R"("math": {"number": "diff_length", "sum": {"minimum": 2, "maximum": 9}})"},
        {"Dova_AdditionAndAnswer", R"("game": {"game_style": ["drag_sum"]})"},
        {"Dova_AdditionAndAnswer",
         R"("math": {"sum": {"minimum": 50, "maximum": 60}}, "game": {"icon": {"show": true}})"},
    };
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << type << options;
}

}  // namespace
