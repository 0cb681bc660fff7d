// Each test reads the mass as a child does: the number under the needle, the labels of the weights on the other pan,
// or the numbers of the word problem; and never asks for a hint.
#include <map>
#include <numbers>
#include <numeric>
#include <set>

#include "CountingFixture.h"
#include "core/Palette.h"
#include "engine/widgets/Text.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/kit/Amounts.h"

namespace {

class Scales : public Counting {
protected:
    /// The kilogram under the needle, once it has come to rest.
    int needleReading() {
        engine::Node* needle = nullptr;
        quiz->forEachInTree([&](Node& node) {
            if (node.getName() == "needle") needle = &node;
        });
        EXPECT_TRUE(needle);
        if (!needle) return -1;
        EXPECT_TRUE(app.waitUntil([&] { return needle->getActionCount() == 0; }, turnSeconds));
        const float degrees = needle->getRotation();
        EXPECT_NEAR(std::fmod(degrees, 30.f), 0, 0.5f) << "the needle stops between two kilograms";
        return static_cast<int>(std::lround(degrees / 30)) % 12;
    }
    /// What the labels of the weights add up to.
    int weightsShown() {
        int total = 0;
        quiz->forEachInTree([&](Node& node) {
            if (auto* text = dynamic_cast<engine::Text*>(&node); text && text->getText().ends_with("KG")) {
                total += std::stoi(text->getText());
            }
        });
        return total;
    }
    /// The numbers written on the pictures of that file, by number, each with where it stands and how large it is
    /// drawn on the stage.
    struct Written {
        Vec2 at;
        float size = 0;
    };
    std::multimap<int, Written> writtenOn(std::string_view picture) {
        std::multimap<int, Written> found;
        quiz->forEachInTree([&](Node& node) {
            const auto* label = dynamic_cast<Label*>(&node);
            const auto* on = label ? dynamic_cast<const ImageView*>(label->getParent()) : nullptr;
            if (!on || on->getPicture().find(picture) == std::string::npos) return;
            if (numbersIn(label->getText()).size() != 1) return;
            const float size = label->getFontSize() * (label->toWorld({0, 1}).y - label->toWorld({0, 0}).y);
            found.emplace(std::stoi(label->getText()), Written{label->getWorldPosition(), size});
        });
        return found;
    }
    std::vector<int> buttonNumbers() {
        std::vector<int> numbers;
        for (Math_Answer* button : shown<Math_Answer>()) numbers.push_back(std::stoi(button->getTextString()));
        return numbers;
    }
    void answer(int mass, const std::function<void()>& judged = {}) {
        choose<Math_Answer>(
            shown<Math_Answer>(), [&](Math_Answer* button) { return button->getTextString() == std::to_string(mass); },
            true, judged);
    }
};

TEST_F(Scales, TheMassIsReadUnderTheNeedle) {
    forEach({"kilo-dial", "kilo-dial-to-10"}, [&](const std::string&) {
        const int mass = needleReading();
        EXPECT_GE(mass, 1) << "the needle does not move";
        answer(mass);
    });
}

// The dial's numbers were drawn into its picture, smaller than the smallest caption wherever the scale was drawn
// small, as it is beside the characters of the word problem.
TEST_F(Scales, EveryKilogramIsWrittenOnTheDialAtASizeToReadAndTheNeedlePointsAtTheMass) {
    forEach({"kilo-dial", "kilo-word-problem"}, [&](const std::string& name) {
        const int mass = needleReading();
        const std::multimap<int, Written> numbers = writtenOn("can_dong_ho/can.png");
        ASSERT_EQ(numbers.size(), 12u);
        for (int kilograms = 0; kilograms < 12; ++kilograms) EXPECT_EQ(numbers.count(kilograms), 1u) << kilograms;
        // The dial's middle lies between its opposite numbers; the needle turns clockwise from 0, at the top.
        const Vec2 middle = (numbers.find(0)->second.at + numbers.find(6)->second.at) * 0.5f;
        const Vec2 underNeedle = numbers.find(mass)->second.at - middle;
        const float turn = std::atan2(underNeedle.x, underNeedle.y) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(std::remainder(turn - 30.f * static_cast<float>(mass), 360.f), 0, 1)
            << "the needle does not point at the mass written on the dial";
        for (const auto& [kilograms, each] : numbers)
            EXPECT_GE(each.size, palette::smallestTextSize - 0.01f) << kilograms;
        const std::vector<int> parts = numbersIn(question());
        answer(name == "kilo-dial" ? mass : std::accumulate(parts.begin(), parts.end(), 0));
    });
}

TEST_F(Scales, TheMassIsWhatTheWeightsOnTheOtherPanAddUpTo) {
    forEach({"kilo-balance", "kilo-balance-to-9"}, [&](const std::string&) {
        const int mass = weightsShown();
        EXPECT_GE(mass, 1);
        answer(mass);
    });
}

TEST_F(Scales, TheWordProblemAddsWhatTheScaleShowsAndHowMuchMore) {
    forEach({"kilo-word-problem", "kilo-word-problem-sheep"}, [&](const std::string&) {
        const std::vector<int> parts = numbersIn(question());
        ASSERT_EQ(parts.size(), 2u) << question();
        EXPECT_EQ(needleReading(), parts[0]) << "the scale and the story disagree";
        EXPECT_GE(parts[1], 1);
        // "1 kilogram", and "3 kilograms".
        const auto mass = [](int kilograms) {
            return fmt::format("{} kilogram{}", kilograms, kilograms == 1 ? "" : "s");
        };
        EXPECT_TRUE(question().find("weighs " + mass(parts[0]) + ".") != std::string::npos &&
                    question().find("weighs " + mass(parts[1]) + " more.") != std::string::npos)
            << question();
        answer(parts[0] + parts[1]);
    });
}

TEST_F(Scales, TheFourNumbersDifferAndTheWrongOnesOfAScaleAreSmall) {
    // Over a range that reaches 8, the wrong answers of the dial and the balance stay at 5 or below; masses are never
    // 0, though the range allows it and names no multiple.
    for (const char* style : {"choose_answer", "choose_answer_can_dia"}) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(style) + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("KiloGame",
                                  fmt::format(R"("game": {{"game_style": "{}"}}, "math": {{"number": )"
                                              R"({{"minimum": 0, "maximum": 8}}}})",
                                              style),
                                  "kilo-dial", "{}"));
            const std::vector<int> numbers = buttonNumbers();
            ASSERT_EQ(numbers.size(), 4u);
            EXPECT_EQ(std::set(numbers.begin(), numbers.end()).size(), 4u) << "a number is offered twice";
            const int mass = std::string(style) == "choose_answer" ? needleReading() : weightsShown();
            EXPECT_GE(mass, 1);
            EXPECT_EQ(std::ranges::count(numbers, mass), 1);
            for (const int number : numbers) {
                if (number != mass) {
                    EXPECT_LE(number, 5);
                }
            }
        }
    }
}

TEST_F(Scales, StylesAndMassesThatCannotBePlayedAreRefused) {
    const std::string dial = R"("game": {"game_style": "choose_answer"}, )";
    const std::string balance = R"("game": {"game_style": "choose_answer_can_dia"}, )";
    const std::string word = R"("game": {"game_style": "word_quiz", "character_1": "cat", "character_2": "dog"}, )";
    const struct {
        std::string options, filesOf;
    } refused[]{
        {dial + R"("math": {})", "kilo-dial"},
        {dial + R"("math": {"number": {"minimum": 0, "maximum": 0}})", "kilo-dial"},
        // Twelve kilograms would bring the needle round to 0.
        {dial + R"("math": {"number": {"minimum": 12, "maximum": 14}})", "kilo-dial"},
        {dial + R"("math": {"number": {"minimum": 3, "maximum": 3, "multiple_of": 2}})", "kilo-dial"},
        {balance + R"("math": {"number": {"minimum": 0, "maximum": 0}})", "kilo-dial"},
        {word + R"("math": {"number": {"minimum": 1, "maximum": 1}})", "kilo-word-problem"},
        {R"("game": {"game_style": "word_quiz", "character_1": "cat", "character_2": "horse"}, )"
         R"("math": {"number": {"minimum": 3, "maximum": 5}})",
         "kilo-word-problem"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith("KiloGame", each.options, each.filesOf, "{}")) << each.options;
    }
    // A total of 2 leaves the scale only 1 to show.
    seedRandom(1);
    ASSERT_TRUE(
        startWith("KiloGame", word + R"("math": {"number": {"minimum": 2, "maximum": 2}})", "kilo-word-problem", "{}"));
    EXPECT_EQ(needleReading(), 1);
    EXPECT_EQ(numbersIn(question()), (std::vector{1, 1}));
    // One kilogram is one, and not "1 kilograms".
    EXPECT_TRUE(question().find("weighs 1 kilogram.") != std::string::npos &&
                question().find("weighs 1 kilogram more.") != std::string::npos)
        << question();
}

/// The litres that the tanks show, each drawn to the number of its item, from the left.
class Litres : public Scales {
protected:
    std::vector<int> tanks() {
        std::vector<int> litres;
        for (Math_Object* tank : pictures()) litres.push_back(tank->getImageSource()->getComparisonValue("number"));
        return litres;
    }
    /// The labels of the jug, "7L": what it held, which is tilted, and what was poured out.
    std::pair<int, int> jugLabels() {
        int held = -1;
        int poured = -1;
        for (Math_Object* label : shown<Math_Object>()) {
            const std::string text = label->getValueText();
            if (text.empty() || !text.ends_with("L")) continue;
            (label->getRotation() != 0 ? held : poured) = std::stoi(text);
        }
        return {held, poured};
    }
};

TEST_F(Litres, TheTanksAreReadAndAdded) {
    forEach({"litres-how-many", "litres-add", "litres-add-to-20"}, [&](const std::string& name) {
        const std::vector<int> litres = tanks();
        ASSERT_EQ(litres.size(), name == "litres-how-many" ? 1u : 2u);
        for (const int each : litres) EXPECT_GE(each, 1) << "a tank is empty";
        answer(std::accumulate(litres.begin(), litres.end(), 0));
    });
}

// The tank's numbers were drawn into its picture, below the smallest caption.
TEST_F(Litres, ATanksMarksAreNumberedUpwardAtASizeToRead) {
    forEach({"litres-how-many", "litres-add"}, [&](const std::string&) {
        const std::vector<int> litresShown = tanks();
        const std::multimap<int, Written> numbers = writtenOn("images/tank-");
        ASSERT_EQ(numbers.size(), 10u * litresShown.size());
        for (int litres = 1; litres <= 10; ++litres) {
            const auto [from, to] = numbers.equal_range(litres);
            ASSERT_EQ(std::distance(from, to), static_cast<std::ptrdiff_t>(litresShown.size())) << litres;
            for (auto each = from; each != to; ++each) {
                EXPECT_GE(each->second.size, palette::smallestTextSize - 0.01f) << litres;
                if (litres == 1) continue;
                // Above the number below it on the same tank.
                const auto below = std::ranges::find_if(numbers, [&](const auto& other) {
                    return other.first == litres - 1 && std::abs(other.second.at.x - each->second.at.x) < 1;
                });
                ASSERT_NE(below, numbers.end()) << litres;
                EXPECT_GT(each->second.at.y, below->second.at.y) << litres;
            }
        }
        answer(std::accumulate(litresShown.begin(), litresShown.end(), 0));
    });
}

TEST_F(Litres, WhatIsPouredOutOfTheJugIsTakenAway) {
    forEach({"litres-poured-out"}, [&](const std::string&) {
        const auto [held, poured] = jugLabels();
        ASSERT_GT(poured, 0);
        ASSERT_GT(held, poured) << "nothing is left in the jug";
        answer(held - poured);
    });
}

TEST_F(Litres, AmountsThatCannotBeShownAreRefusedAndTheFourNumbersDiffer) {
    const struct {
        std::string options, filesOf;
    } refused[]{
        // Without a multiple, the amounts are whole numbers of the range; a range of 0 leaves nothing to show.
        {R"("game": {"game_style": "how_many_litter"}, "math": {"number1": {"minimum": 0, "maximum": 0}})",
         "litres-how-many"},
        // The tanks hold up to ten litres.
        {R"("game": {"game_style": "add_litter"}, "math": {"number1": {"minimum": 11, "maximum": 12}, )"
         R"("number2": {"minimum": 1, "maximum": 2}})",
         "litres-how-many"},
        {R"("game": {"game_style": "add_litter"}, "math": {"number1": {"minimum": 1, "maximum": 2}})",
         "litres-how-many"},
        // A jug of 3 litres out of which 3 or more are poured.
        {R"("game": {"game_style": "sub_litter"}, "math": {"number1": {"minimum": 3, "maximum": 3}, )"
         R"("number2": {"minimum": 3, "maximum": 5}})",
         "litres-poured-out"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith("LitterGame", each.options, each.filesOf, "{}")) << each.options;
    }
    // One litre leaves only 2 among the wrong answers of 1 to 2; the numbers nearest to it make up the four.
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(
            startWith("LitterGame",
                      R"("game": {"game_style": "sub_litter"}, "math": {"number1": {"minimum": 2, "maximum": 2}, )"
                      R"("number2": {"minimum": 1, "maximum": 1}})",
                      "litres-poured-out", "{}"));
        const std::vector<int> numbers = buttonNumbers();
        EXPECT_EQ(std::set(numbers.begin(), numbers.end()).size(), 4u) << "a number is offered twice";
        EXPECT_EQ(std::ranges::count(numbers, 1), 1);
        EXPECT_EQ(jugLabels(), std::pair(2, 1));
    }
}

/// The labels that the segments' drawing writes, by their text.
class Segments : public Scales {
protected:
    std::map<std::string, engine::Text*> labels() {
        std::map<std::string, engine::Text*> found;
        quiz->forEachInTree([&](Node& node) {
            if (auto* text = dynamic_cast<engine::Text*>(&node); text && !text->getText().empty()) {
                found[text->getText()] = text;
            }
        });
        return found;
    }
};

TEST_F(Segments, TheNamedSegmentIsMeasuredAgainstTheOneAbove) {
    forEach({"segments-compare", "segments-compare-cm"}, [&](const std::string&) {
        auto texts = labels();
        ASSERT_TRUE(texts.contains("A") && texts.contains("B") && texts.contains("C") && texts.contains("D"));
        std::string sentence;
        engine::Text* reference = nullptr;
        for (const auto& [text, label] : texts) {
            if (text.starts_with("The length of line segment ")) sentence = text;
            if (std::isdigit(static_cast<unsigned char>(text.front()))) reference = label;
        }
        ASSERT_TRUE(reference);
        ASSERT_FALSE(sentence.empty());
        // The names stand as far beyond the ends as a name is large; all segments start where A and C do.
        const float apart = texts["A"]->getFontSize();
        const float start = texts["A"]->getWorldPosition().x + apart;
        const auto endOf = [&](const char* name) { return texts[name]->getWorldPosition().x - apart; };
        const float referenceEnd = 2 * reference->getWorldPosition().x - start;
        const bool asksAB = sentence.find("segment AB") != std::string::npos;
        const float asked = asksAB ? endOf("B") : endOf("D");
        const float other = asksAB ? endOf("D") : endOf("B");
        EXPECT_NE(std::signbit(asked - referenceEnd), std::signbit(other - referenceEnd))
            << "AB and CD are not one shorter and one longer than the segment above";
        EXPECT_TRUE(sentence.ends_with(" is . . . " + reference->getText() + ".")) << sentence;
        const std::string right = asked > referenceEnd ? "Longer than" : "Shorter than";
        const std::string whole = sentence.substr(0, sentence.find(" . . . ")) +
                                  (asked > referenceEnd ? " longer" : " shorter") + " than " + reference->getText() +
                                  ".";
        // Once found, the words take the place of the dots, and the sentence is read whole.
        Counting::answer(right, [&] { EXPECT_TRUE(labels().contains(whole)) << whole; });
    });
}

TEST_F(Segments, TheWholeIsTheSumOfItsParts) {
    forEach({"segments-add"}, [&](const std::string&) {
        int total = 0;
        int parts = 0;
        // Two parts of one length write the same label twice.
        std::vector<std::string> written;
        quiz->forEachInTree([&](Node& node) {
            if (auto* label = dynamic_cast<engine::Text*>(&node)) written.push_back(label->getText());
        });
        for (const std::string& text : written) {
            if (text.ends_with("cm") && std::isdigit(static_cast<unsigned char>(text.front()))) {
                total += std::stoi(text);
                ++parts;
                EXPECT_GE(std::stoi(text), 1) << "a part of the segment has no length";
                EXPECT_EQ(text, std::to_string(std::stoi(text)) + " cm") << "a number and its unit stand a space apart";
            }
        }
        ASSERT_EQ(parts, 2);
        ASSERT_TRUE(std::ranges::count(written, "? cm") == 1);
        // The whole's length takes the place of the "?" once it is found.
        answer(total, [&] {
            std::vector<std::string> now;
            quiz->forEachInTree([&](Node& node) {
                if (auto* label = dynamic_cast<engine::Text*>(&node)) now.push_back(label->getText());
            });
            EXPECT_EQ(std::ranges::count(now, "? cm"), 0);
            EXPECT_EQ(std::ranges::count(now, std::to_string(total) + " cm"), 1);
        });
    });
}

// The names, the lines and the lengths asked about are red; the sentence and the parts' lengths are black.
TEST_F(Segments, TheSentenceAndThePartsLengthsAreBlack) {
    forEach({"segments-compare", "segments-add"}, [&](const std::string& name) {
        int black = 0;
        quiz->forEachInTree([&](Node& node) {
            auto* label = dynamic_cast<engine::Text*>(&node);
            if (!label) return;
            const std::string text = label->getText();
            const bool sentence = text.starts_with("The length of line segment ");
            const bool part = name == "segments-add" && text.ends_with(" cm") && text.front() != '?';
            if (!sentence && !part) return;
            EXPECT_EQ(label->getColor(), (Color{0, 0, 0})) << text;
            ++black;
        });
        EXPECT_EQ(black, name == "segments-add" ? 2 : 1);
    });
}

TEST_F(Segments, RangesThatLeaveNothingToCompareOrAddAreRefused) {
    for (const std::string options : {
             R"("game": {}, "math": {"number": {"minimum": 100, "maximum": 100}})",
             R"("game": {}, "math": {})",
             R"("game": {}, "math": {"number": {"minimum": 4, "maximum": 5}})",
             R"("game": {"game_style": "add_with_line_segment", "icon_character": "snail"}, )"
             R"("math": {"number": {"minimum": 1, "maximum": 4}})",
             R"("game": {"game_style": "add_with_line_segment", "icon_character": "horse"}, )"
             R"("math": {"number": {"minimum": 3, "maximum": 9}})",
         }) {
        EXPECT_FALSE(startWith("CompareWithLineSegment", options, "segments-add", "{}")) << options;
    }
}

TEST(ItemIds, MatchWithoutSpacesUpToATabInTheirCaseAndFirstInTheList) {
    const auto item = [](std::string id) {
        math::ImageRef made = math::resource::ResHelper::createImage("");
        made->id = std::move(id);
        return made;
    };
    const math::Images items{item("big cat"), item("Dog"), item("fish\tblue"), item("dog"), item("dog"), item("")};
    const struct {
        std::string asked;
        int found;
    } cases[]{
        {"bigcat", 0}, {" big  cat ", 0}, {"Dog", 1}, {"dog", 3}, {"DOG", -1},
        {"fish", 2},   {"fish\tred", 2},  {"", 5},    {"   ", 5}, {"cat", -1},
    };
    for (const auto& each : cases) {
        const math::ImageRef found = kit::itemWithId(items, each.asked);
        EXPECT_EQ(found, each.found < 0 ? nullptr : items[static_cast<std::size_t>(each.found)]) << each.asked;
    }
    EXPECT_EQ(kit::itemWithId({}, "dog"), nullptr);
    EXPECT_EQ(kit::itemWithId({item("a")}, ""), nullptr);
}

}  // namespace
