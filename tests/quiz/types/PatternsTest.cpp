// Patterns are read off the screen as a child sees them (the pictures in their order, their sizes, which way each
// faces, the numbers), and what comes next, what is missing or what goes under each piece is worked out from that.
#include "CountingFixture.h"
#include "quiz/content/generators/PatternCreator.h"
#include "quiz/framework/Math_Answer.h"
#include "quiz/kit/Patterns.h"

namespace {

/// What tells one piece from another on the screen.
struct Look {
    std::string picture;
    /// The picture's width over the width of what carries it.
    int sizePercent = 0;
    bool flippedX = false;
    bool flippedY = false;

    bool operator==(const Look&) const = default;
};

Look lookOf(const ImageView* picture, float carrier) {
    return {.picture = picture->getPicture(),
            .sizePercent = static_cast<int>(std::round(20 * picture->getContentSize().width / carrier)) * 5,
            .flippedX = picture->isFlippedX(),
            .flippedY = picture->isFlippedY()};
}
Look lookOf(const Math_Object* block) {
    if (!block->getImage()->isVisible()) return {.picture = block->getValueText()};
    return lookOf(block->getImage(), block->getWidth());
}
Look lookOf(const Math_Answer* button) {
    if (!button->getTextString().empty()) return {.picture = button->getTextString()};
    return lookOf(button->getPicture(), button->getWidth());
}

/// The looks of a pattern at every place; an open place has none.
using Row = std::vector<std::optional<Look>>;

/// Whether the row agrees with the pattern at every place that it shows.
bool agrees(const Row& row, const std::vector<Look>& pattern) {
    for (std::size_t place = 0; place < row.size(); ++place)
        if (row[place] && *row[place] != pattern[place]) return false;
    return true;
}

/// The patterns that agree with the row, as a child would try them: a unit that repeats, from the shortest; and a
/// group that grows (A B, A A B, ...; B A, B B A, ...; A B C, A B B C, ...) of the looks that it shows.
std::vector<std::vector<Look>> patternsFor(const Row& row) {
    std::vector<Look> looks;
    for (const auto& look : row)
        if (look && std::ranges::count(looks, *look) == 0) looks.push_back(*look);
    std::vector<std::vector<Look>> found;
    const auto tryPattern = [&](std::vector<Look> pattern) {
        if (agrees(row, pattern) && std::ranges::count(found, pattern) == 0) found.push_back(std::move(pattern));
    };
    for (std::size_t unit = 1; unit <= row.size() / 2; ++unit) {
        std::vector<Look> pattern;
        for (std::size_t place = 0; place < row.size(); ++place) {
            std::optional<Look> alike;
            for (std::size_t other = place % unit; other < row.size(); other += unit)
                if (row[other]) alike = row[other];
            if (!alike) break;
            pattern.push_back(*alike);
        }
        if (pattern.size() == row.size() && agrees(row, pattern)) {
            found.push_back(pattern);
            break;
        }
    }
    for (const Look& a : looks) {
        for (const Look& b : looks) {
            if (a == b) continue;
            std::vector<Look> two;
            for (int group = 1; std::ssize(two) < std::ssize(row); ++group) {
                for (int i = 0; i < group; ++i) two.push_back(a);
                two.push_back(b);
            }
            two.resize(row.size());
            tryPattern(two);
            for (const Look& c : looks) {
                if (c == a || c == b) continue;
                std::vector<Look> three;
                for (int group = 1; std::ssize(three) < std::ssize(row); ++group) {
                    three.push_back(a);
                    for (int i = 0; i < group; ++i) three.push_back(b);
                    three.push_back(c);
                }
                three.resize(row.size());
                tryPattern(three);
            }
        }
    }
    return found;
}

class Patterns : public Counting {
protected:
    /// The blocks of the row, and the open places as "?" blocks or slots, from the left.
    struct Screen {
        Row row;
        std::vector<Node*> open;
    };
    Screen readRow() {
        const float barTop = 0.3f * engine::visibleSize().height;
        std::vector<std::pair<float, Node*>> places;
        for (Math_Object* block :
             shown<Math_Object>([&](Math_Object* o) { return !isCard(o) && o->getWorldPosition().y > barTop; }))
            places.emplace_back(block->getWorldPosition().x, block);
        for (Math_Slot* slot : shown<Math_Slot>()) places.emplace_back(slot->getWorldPosition().x, slot);
        std::ranges::sort(places, {}, &std::pair<float, Node*>::first);
        Screen screen;
        for (const auto& [x, node] : places) {
            auto* block = dynamic_cast<Math_Object*>(node);
            if (block && block->getValueText() != "?") {
                screen.row.push_back(lookOf(block));
            } else {
                screen.row.push_back(std::nullopt);
                screen.open.push_back(node);
            }
        }
        return screen;
    }
    /// The look that belongs at each open place: the same in every pattern that agrees with what is shown.
    std::vector<Look> workOut(const Row& row) {
        const auto patterns = patternsFor(row);
        EXPECT_FALSE(patterns.empty()) << "no pattern fits the row";
        std::vector<Look> wanted;
        for (std::size_t place = 0; place < row.size(); ++place) {
            if (row[place] || patterns.empty()) continue;
            for (const auto& pattern : patterns)
                EXPECT_EQ(pattern[place], patterns.front()[place]) << "the row can be read two ways at " << place;
            wanted.push_back(patterns.front()[place]);
        }
        return wanted;
    }
};

TEST_F(Patterns, WhatComesNextOrIsMissingIsWorkedOutFromTheRowAndAcceptedAndAWrongPieceRefused) {
    forEach({"next-fruit-ab", "next-fruit-abb", "next-abc", "next-shapes", "next-size", "next-mirror", "next-numbers",
             "next-growing", "next-growing-three", "next-drag", "next-two", "missing-one", "missing-two",
             "missing-numbers"},
            [&](const std::string&) {
                const Screen screen = readRow();
                ASSERT_FALSE(screen.open.empty());
                const std::vector<Look> wanted = workOut(screen.row);
                ASSERT_EQ(wanted.size(), screen.open.size());
                const auto buttons = shown<Math_Answer>();
                if (!buttons.empty()) {
                    ASSERT_EQ(screen.open.size(), 1u);
                    return choose<Math_Answer>(buttons, [&](Math_Answer* b) { return lookOf(b) == wanted[0]; });
                }
                for (std::size_t i = 0; i < wanted.size(); ++i) {
                    fill(screen.open[i]->getWorldPosition(),
                         [&](Math_Object* card) { return lookOf(card) == wanted[i]; });
                }
                expectAccepted();
            });
}

// The right button's feedback is followed by the ending straight away: the button says no name first.
TEST_F(Patterns, TheRightPieceIsPraisedWithoutSayingItsName) {
    forEach({"next-fruit-ab", "next-numbers"}, [&](const std::string&) {
        const auto buttons = shown<Math_Answer>();
        const auto right = std::ranges::find_if(buttons, &Math_Answer::isCorrect);
        ASSERT_NE(right, buttons.end());
        const std::vector<std::string> name = (*right)->getIcon()->getAudios("name_1");
        ASSERT_FALSE(name.empty());
        bool said = false;
        const Owner ear;
        events::on(ear, audio::startedEvent,
                   [&](const Value& file) { said = said || file.asString().find(name.front()) != std::string::npos; });
        app.tap(*right);
        expectAccepted();
        EXPECT_FALSE(said) << "the button says its name before the ending";
    });
}

TEST_F(Patterns, EachPlaceTakesOnlyThePieceAboveItAndTheCopiedRowIsAccepted) {
    forEach({"copy-ab", "copy-abc", "copy-size", "copy-mirror", "copy-numbers", "copy-growing"},
            [&](const std::string&) {
                const float barTop = 0.3f * engine::visibleSize().height;
                const Objects row =
                    shown<Math_Object>([&](Math_Object* o) { return !isCard(o) && o->getWorldPosition().y > barTop; });
                const auto slots = shown<Math_Slot>();
                ASSERT_EQ(row.size(), slots.size());
                ASSERT_FALSE(patternsFor([&] {
                                 Row looks;
                                 for (const Math_Object* block : row) looks.push_back(lookOf(block));
                                 return looks;
                             }())
                                 .empty())
                    << "the row follows no pattern";
                for (const Math_Slot* slot : slots) {
                    const auto above = std::ranges::min_element(row, {}, [&](const Math_Object* block) {
                        return std::abs(block->getWorldPosition().x - slot->getWorldPosition().x);
                    });
                    const Look wanted = lookOf(*above);
                    fill(slot->getWorldPosition(), [&](Math_Object* card) { return lookOf(card) == wanted; });
                }
                expectAccepted();
            });
}

/// What comes next stands its row on a line at 0.6 of the height, and its buttons rise from below a tenth of a second
/// apart; a copied row stands 1.4 of a place's width above its places, which rise from below in the same way.
TEST_F(Patterns, TheRowAndWhatAnswersItStandAndComeInAsTheirRulesSay) {
    struct Case {
        std::string activity;
        /// Where the row's middle stands as a share of the height; none where the places are measured from it.
        std::optional<float> rowAt;
    };
    for (const Case& each : std::initializer_list<Case>{{"next-fruit-ab", 0.6f}, {"copy-ab", std::nullopt}}) {
        SCOPED_TRACE(each.activity);
        seedRandom(1);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(each.activity)));
        ASSERT_TRUE(quiz);
        // What answers the row: the buttons, or the places under it.
        const auto answering = [&] {
            std::vector<Node*> found;
            if (each.rowAt) {
                for (Math_Answer* button : shown<Math_Answer>()) found.push_back(button);
            } else {
                for (Math_Slot* slot : shown<Math_Slot>()) found.push_back(slot);
            }
            std::ranges::sort(found, {}, [](const Node* node) { return node->getWorldPosition().x; });
            return found;
        };
        ASSERT_TRUE(app.waitUntil([&] { return !answering().empty(); }));
        const std::vector<Node*> nodes = answering();
        std::vector<Vec2> first;
        for (const Node* node : nodes) first.push_back(node->getPosition());
        std::vector<float> moves(nodes.size(), -1);
        for (float seconds = 0; seconds < 2; seconds += stepSeconds) {
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (moves[i] < 0 && nodes[i]->getPosition() != first[i]) moves[i] = seconds;
            }
            app.step();
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_GE(moves[i], 0) << "it does not rise from below: " << i;
            EXPECT_LT(first[i].y, nodes[i]->getPosition().y) << "it does not rise from below: " << i;
            if (i > 0) {
                EXPECT_NEAR(moves[i] - moves[i - 1], 0.1f, 0.03f) << i;
            }
        }
        awaitTurn();
        // Above the bar of buttons or pieces: the row's pictures.
        const Objects row = shown<Math_Object>(
            [](Math_Object* o) { return !isCard(o) && o->getWorldPosition().y > 0.3f * visibleSize().height; });
        const std::vector<Math_Slot*> places = shown<Math_Slot>();
        ASSERT_FALSE(row.empty());
        const float rowY = row.front()->getWorldPosition().y;
        if (each.rowAt) {
            EXPECT_NEAR(rowY, *each.rowAt * visibleSize().height, 2);
        } else {
            ASSERT_FALSE(places.empty());
            EXPECT_NEAR(rowY - places.front()->getWorldPosition().y, 1.4f * row.front()->getWidth(), 2);
        }
    }
}

TEST_F(Patterns, OptionsThatLeaveNoPatternToReadAreRefusedAndOthersDrawOnlyWhatCanBeRead) {
    const std::string copy =
        R"("object": {"size": {"width": 120, "height": 120}}, "game": {"number": {"minimum": 6, "maximum": 6}}, )";
    const std::string next =
        R"("object": {"size": {"width": 120, "height": 120}}, "game": {"number": {"minimum": 6, "maximum": 6}, "missing": {"minimum": 1, "maximum": 1}}, )";
    const struct {
        std::string type, options;
    } refused[]{
        // No pieces, no open place, and every place open.
        {"PatternCopyQuiz", copy + R"("pattern": {"size": {"minimum": 2, "maximum": 2}})"},
        {"PatternComeNextQuiz",
         copy + R"("pattern": {"piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 2, "maximum": 2}})"},
        {"PatternComeNextQuiz",
         R"("object": {"size": {"width": 120, "height": 120}}, "game": {"number": {"minimum": 4, "maximum": 4}, "missing": {"minimum": 4, "maximum": 4}}, "pattern": {"piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 2, "maximum": 2}})"},
        // More pieces than the activity has pictures: it would ask for them again and again.
        {"PatternCopyQuiz",
         copy + R"("pattern": {"piece": {"minimum": 9, "maximum": 9}, "size": {"minimum": 9, "maximum": 9}})"},
        // Pieces that look alike: four sizes of one picture, three of which are drawn alike; two mirrored the same
        // way; or one picture repeated.
        {"PatternCopyQuiz",
         copy +
             R"("icon": {"same": "id"}, "pattern": {"type": "size", "piece": {"minimum": 4, "maximum": 4}, "size": {"minimum": 4, "maximum": 4}})"},
        {"PatternCopyQuiz",
         copy +
             R"("icon": {"same": "id"}, "pattern": {"type": "position", "piece": {"minimum": 3, "maximum": 3}, "size": {"minimum": 3, "maximum": 3}})"},
        {"PatternCopyQuiz",
         copy +
             R"("icon": {"same": "id"}, "pattern": {"piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 2, "maximum": 2}})"},
        // A growth of one piece.
        {"PatternComeNextQuiz", next + R"("pattern": {"class": "growing", "piece": {"minimum": 1, "maximum": 1}})"},
        // A flag that is not true or false.
        {"PatternComeNextQuiz",
         R"("object": {"size": {"width": 120, "height": 120}}, "game": {"game_play": "yes", "number": {"minimum": 6, "maximum": 6}, "missing": {"minimum": 1, "maximum": 1}}, "pattern": {"piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 2, "maximum": 2}})"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith(each.type, each.options, "copy-ab", "{}")) << each.type << " " << each.options;
    }
    // Of ranges that reach past what can be read, only what can is drawn.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith(
            "PatternComeNextQuiz",
            R"("object": {"size": {"width": 120, "height": 120}}, "game": {"missing_type": false, "number": {"minimum": 4, "maximum": 9}, "missing": {"minimum": 1, "maximum": 5}}, "pattern": {"piece": {"minimum": 1, "maximum": 9}, "size": {"minimum": 1, "maximum": 3}})",
            "copy-ab", "{}"));
        const Screen screen = readRow();
        EXPECT_FALSE(screen.open.empty());
        workOut(screen.row);
    }
    const struct {
        std::string type, options, named;
    } misspelt[]{
        {"PatternCopyQuiz",
         copy +
             R"("pattern": {"type": "sise", "piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 2, "maximum": 2}})",
         "pattern.type: sise"},
        {"PatternComeNextQuiz",
         next +
             R"("pattern": {"class": "growin", "piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 2, "maximum": 2}})",
         "pattern.class: growin"},
    };
    for (const auto& each : misspelt) {
        kit::clearUnknownWords();
        EXPECT_TRUE(startWith(each.type, each.options, "copy-ab", "{}")) << each.options;
        EXPECT_THAT(kit::unknownWords(), testing::ElementsAre(each.named));
    }
    kit::clearUnknownWords();
}

}  // namespace
