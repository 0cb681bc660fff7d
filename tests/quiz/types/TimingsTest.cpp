// How long a quiz waits, how large it writes and how it lays out, where its rules give a figure.
#include "CountingFixture.h"
#include "DrawnBar.h"

#include "engine/draw/DrawNode.h"
#include "engine/widgets/Text.h"
#include "quiz/content/widgets/Calendar.h"
#include "quiz/content/widgets/clocks/ClockBase.h"
#include "quiz/kit/Quiz.h"
#include "quiz/kit/Staging.h"

namespace {

class Timings : public Counting {
protected:
    /// Plays the question out with the hinted moves until its last one, and times the praise from that move.
    float secondsFromLastMoveToPraise() {
        const int question = quiz->questionIndex();
        for (int moves = 0; moves < 20 && quiz->getState() == State::playing; ++moves) {
            const int praised = compliments();
            makeHintedMove();
            if (quiz->getState() == State::playing) {
                awaitTurn();
                continue;
            }
            const float seconds = secondsUntil([&] { return compliments() > praised; });
            EXPECT_TRUE(
                app.waitUntil([&] { return quiz->questionIndex() != question || quiz->getState() == State::ended; }));
            return seconds;
        }
        ADD_FAILURE() << "the question takes no last move";
        return 0;
    }
    /// Plays the quiz with the hinted moves until it ends, or until `stop` holds.
    void playUntil(const std::function<bool()>& stop) {
        for (int moves = 0; moves < 40 && quiz->getState() != State::ended && !stop(); ++moves) {
            makeHintedMove();
            ASSERT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended || stop() || waitsForChild(); },
                                      turnSeconds));
        }
    }
    /// How pieces leave from now: the seconds until each begins to move, shrink or fade, from the first of them, in
    /// the order in which they begin, and the way that each has gone by its last step on the screen.
    struct Leaving {
        /// From now until the first begins.
        float first;
        std::vector<float> seconds;
        std::vector<Vec2> moved;
        /// The smallest that each has been drawn, in the order given.
        std::vector<float> smallest;
    };
    Leaving leavingOf(const std::vector<Node*>& pieces, float limit = 1.5f) {
        struct Pose {
            Vec2 at;
            float scale;
            int opacity;
            /// An animal dives where it stands, and its caption begins to fade; the right one still swells with its
            /// praise.
            int caption;
            bool operator==(const Pose&) const = default;
        };
        const auto poseOf = [](const Node* piece) {
            const auto* answer = dynamic_cast<const Math_Answer*>(piece);
            if (answer && answer->getType() == math::common::AnswerType::gaf)
                return Pose{{}, 1, 255, static_cast<int>(answer->getValueText()->getActionCount())};
            return Pose{piece->getPosition(), piece->getScale(), piece->getOpacity(), 255};
        };
        std::vector<WeakRef<Node>> refs(pieces.begin(), pieces.end());
        std::vector<Pose> first;
        for (const Node* piece : pieces) first.push_back(poseOf(piece));
        std::vector<float> begins(pieces.size(), -1);
        std::vector<Vec2> moved(pieces.size());
        std::vector<float> smallest(pieces.size(), 1);
        for (float time = 0; time < limit; time += stepSeconds) {
            for (std::size_t i = 0; i < refs.size(); ++i) {
                if (!refs[i] || !refs[i]->getParent()) continue;
                const Pose now = poseOf(refs[i].get());
                if (begins[i] < 0 && now != first[i]) begins[i] = time;
                moved[i] = now.at - first[i].at;
                smallest[i] = std::min(smallest[i], now.scale / first[i].scale);
            }
            app.step();
        }
        std::ranges::sort(begins);
        const float firstBegins = begins.front();
        for (float& each : begins) each -= firstBegins;
        return {firstBegins, begins, moved, smallest};
    }
};

/// From the last right move of a question to the praise, as each type's rules time it.
TEST_F(Timings, ThePraiseComesAsLongAfterTheLastMoveAsTheRulesSay) {
    struct Case {
        std::string activity;
        float seconds;
    };
    // A sentence filled by dragging: 1 s to the explanation, and 0.5 s to the ending. A property of addition: the
    // right button says nothing, and 0.5 s and 0.5 s more go by. A thing coloured at its place: 0.5 s.
    for (const Case& each : std::initializer_list<Case>{{"complete-add-10", 1.5f},
                                                        {"color-left-right", 0.5f},
                                                        {"color-pick-above-below", 0.5f},
                                                        {"complete-sub-10-two-blanks", 1.5f},
                                                        {"several-add-10", 1.5f},
                                                        {"order-swap-answer", 1},
                                                        {"group-so", 1},
                                                        // The whole time under the clock: 1 s, and 1 s more.
                                                        {"clock-digits-hour", 2}}) {
        const play::CourseEntry* entry = courseEntry(each.activity);
        ASSERT_NE(entry, nullptr) << each.activity;
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            SCOPED_TRACE(each.activity + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(start(*entry));
            EXPECT_NEAR(secondsFromLastMoveToPraise(), each.seconds, 0.1f);
        }
    }
}

/// A place in the grid: the next question comes 0.75 s after a right answer, and the praise 0.5 s after the last.
TEST_F(Timings, APlaceInTheGridMovesOnAfterThreeQuartersOfASecondAndIsPraisedHalfASecondAfterTheLast) {
    forEach({"grid-tap", "grid-put-in-place"}, [&](auto) {
        for (int moves = 0; moves < 10; ++moves) {
            const int question = quiz->questionIndex();
            const int praised = compliments();
            makeHintedMove();
            const float seconds =
                secondsUntil([&] { return quiz->questionIndex() != question || compliments() > praised; });
            if (compliments() > praised) {
                EXPECT_NEAR(seconds, 0.5f, 0.1f) << "to the praise";
                return;
            }
            EXPECT_NEAR(seconds, 0.75f, 0.1f) << "to question " << question + 2;
            ASSERT_TRUE(app.waitUntil([&] { return waitsForChild(); }, 10)) << describe();
        }
        ADD_FAILURE() << "no praise";
    });
}

/// The numbers to drag in order: the first goes into its place by itself, and the child's turn comes 1.75 s after
/// the question has been said.
TEST_F(Timings, TheChildsTurnComesOnceTheFirstNumberIsInItsPlace) {
    for (std::uint32_t seed = 1; seed <= 2; ++seed) {
        seedRandom(seed);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry("order-5")));
        ASSERT_TRUE(quiz);
        // The numbers are read first, and then the question is said.
        ASSERT_TRUE(app.waitUntil([&] { return quiz->getState() == State::playing && quiz->isSpeaking(); }));
        ASSERT_TRUE(app.waitUntil([&] { return !quiz->isSpeaking(); }));
        app.step();
        EXPECT_FALSE(quiz->isControlEnabled()) << "the child may touch while the example is shown";
        EXPECT_NEAR(secondsUntil([&] { return quiz->isControlEnabled(); }), 1.75f - stepSeconds, 0.1f);
    }
}

TEST_F(Timings, TheNumbersOfTheDotsAreWrittenAtTheirSize) {
    forEach({"dots-5", "dots-20"}, [&](auto) {
        const Objects dots = shown<Math_Object>([](Math_Object* o) { return !o->getValueText().empty(); });
        ASSERT_GE(dots.size(), 3u);
        for (const Math_Object* dot : dots) EXPECT_FLOAT_EQ(dot->getValueTextSize(), 60) << dot->getValueText();
    });
}

/// The frames to choose from have five columns, two rows for every ten that is begun, also for more than twenty.
TEST_F(Timings, TheGroupsInGroupsStandInFramesOfFiveColumns) {
    for (const std::string counts : {"5, \"maximum\": 9", "21, \"maximum\": 25"}) {
        SCOPED_TRACE(counts);
        ASSERT_TRUE(startWith("QD_GroupInGroupQuiz",
                              R"("object": {"size": {"width": 60, "height": 60}}, "game": {"group": {"minimum": 2, )"
                              R"("maximum": 2}, "number": {"minimum": )" +
                                  counts + "}}",
                              "find-9", R"({"common": "common", "image": false})"));
        ASSERT_EQ(shown<Math_Group>().size(), 2u);
        for (const Math_Group* group : shown<Math_Group>()) {
            std::set<int> columns;
            for (Math_Object* picture : pictures()) {
                if (group->containsWorldPoint(picture->getWorldPosition()))
                    columns.insert(static_cast<int>(std::round(picture->getWorldPosition().x)));
            }
            EXPECT_EQ(columns.size(), 5u);
        }
    }
}

/// Of the board of a growing pattern, the cells that hold no piece are grey, and no piece stands on a grey one, also
/// where the first row is longer than two.
TEST_F(Timings, TheGrowingPatternGreysTheCellsWithoutPieces) {
    forEach({"grow-left-right"}, [&](auto) {
        const auto grey = shown<ImageView>([](ImageView* tile) { return tile->getColor() == Color{190, 200, 210}; });
        // Three in the first row and four in the second: five columns, of which two and then one are empty.
        EXPECT_EQ(grey.size(), 3u);
    });
}

/// Once ten is made, the frames and the sentence rise in a quarter of a second to make room for the answers.
TEST_F(Timings, TheMakeTenFramesRiseInAQuarterOfASecond) {
    forEach({"make-ten-frames-13"}, [&](auto) {
        for (int moves = 0; moves < 20 && quiz->getState() == State::playing; ++moves) {
            makeHintedMove();
            if (quiz->getState() == State::playing) awaitTurn();
        }
        const Math_Group* frame = shown<Math_Group>().at(0);
        // The steps in which the frame moved.
        int moved = 0;
        float y = frame->getWorldPosition().y;
        const float top = y;
        app.waitUntil([&] {
            const float now = frame->getWorldPosition().y;
            if (std::abs(now - y) > 0.01f) ++moved;
            y = now;
            return quiz->questionIndex() == 1 && moved > 0 && frame->getActionCount() == 0;
        });
        EXPECT_GT(y, top) << "the frames do not rise";
        EXPECT_NEAR(static_cast<float>(moved) * stepSeconds, 0.25f, 0.05f);
    });
}

/// Where the counting quizzes stand their pieces, by their rules: the counted pictures rise by a share of the height to
/// make room for the answers or the line; a group's number stands 50 points beyond where the group was laid out, which
/// has stepped 100 to the left; the pictures to colour stand from 0.05 of the height up, or from 0.35 over the pad;
/// the line to sort into, and the places to put numbers in order, stand from half the height up; a number bond's
/// sentence stands from 0.6 up, and the places of its parts at half the height; the pieces of a growing pattern lie in
/// the lowest three tenths, and the totals to match on a bar of 0.275 of the height; and a number whose digit is asked
/// about stands at 0.6.
TEST_F(Timings, TheCountingQuizzesPlaceTheirPiecesAsTheRulesSay) {
    // The share of the height by which the top picture rises once it is counted.
    const auto rise = [&] {
        Math_Object* picture = pictures().at(0);
        const float before = picture->getWorldPosition().y;
        for (int moves = 0; moves < 40 && quiz->questionIndex() == 0 && quiz->getState() == State::playing; ++moves) {
            makeHintedMove();
            awaitTurn();
        }
        EXPECT_TRUE(app.waitUntil([&] { return quiz->questionIndex() == 1 && waitsForChild(); }, turnSeconds));
        return (picture->getWorldPosition().y - before) / quiz->getHeight();
    };
    // From the top group's right edge to the middle of its number, less the group's step to the left.
    const auto numberBeyondGroup = [&] {
        const Math_Group* group = shown<Math_Group>().at(0);
        const Objects numbers = shown<Math_Object>([&](Math_Object* o) {
            return !isCard(o) && !o->isDescendantOf(group) && o->getValueText() != "" &&
                   std::abs(o->getWorldPosition().y - group->getWorldPosition().y) < 1;
        });
        EXPECT_EQ(numbers.size(), 1u);
        return numbers.at(0)->getWorldPosition().x - group->getWorldPosition().x - group->getContentSize().width / 2;
    };
    // How far the middle of the pictures' rows stands from the middle of the room from that share of the height up to
    // the question bar.
    const auto fromMiddleAbove = [&](float bottom) {
        return [&, bottom] {
            Objects shownPictures = pictures();
            std::erase_if(shownPictures, [](Math_Object* o) { return o->getName() == Math_Object::penName; });
            const float top = shownPictures.front()->getWorldPosition().y;
            const float low = shownPictures.back()->getWorldPosition().y;
            return (top + low) / 2 - quiztest::roomBelowBar(*quiz, bottom).center().y;
        };
    };
    // How far the first place of the line stands from the middle of the room from half the height up to the bar.
    const auto lineFromMiddle = [&] {
        return shown<Math_Slot>().at(0)->getWorldPosition().y - quiztest::roomBelowBar(*quiz, 0.5f).center().y;
    };
    // Of the number bond: the places of the parts as a share of the height, and how far the sentence, with the place of
    // its sum, stands from the middle of the room from 0.6 of the height up to the bar.
    const auto partsLevel = [&] { return shown<Math_Slot>().back()->getWorldPosition().y / quiz->getHeight(); };
    const auto sentenceFromMiddle = [&] {
        return shown<Math_Slot>().front()->getWorldPosition().y - quiztest::roomBelowBar(*quiz, 0.6f).center().y;
    };
    // The share of the height at which the first free card, or the first written number, stands.
    const auto cardLevel = [&] { return freeCards().at(0)->getWorldPosition().y / quiz->getHeight(); };
    const auto numberLevel = [&] {
        return shown<Math_Object>([](Math_Object* o) { return !o->getValueText().empty(); })
                   .at(0)
                   ->getWorldPosition()
                   .y /
               quiz->getHeight();
    };
    // The commas of a counting row against the number written before them: their size, over the number's, and how far
    // they stand below it, as a share of its height.
    const auto commas = [&] {
        return shown<engine::Label>([](engine::Label* label) { return label->getText() == ","; });
    };
    const auto firstNumber = [&] {
        return shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getValueText().empty(); }).at(0);
    };
    const auto commaSize = [&] { return commas().at(0)->getFontSize() / firstNumber()->getValueTextSize(); };
    const auto commaDrop = [&] {
        const Math_Object* number = firstNumber();
        return (number->getWorldPosition().y - commas().at(0)->getWorldPosition().y) / number->getContentSize().height;
    };
    // Of the groups to count and the slots for their numbers, once any counting is over: from the top group's edge to
    // the middle of its slot, less half a card; the share of the height at which the slots stand; and how far the top
    // group stands left of the middle.
    const auto counted = [&] {
        for (int moves = 0; moves < 60 && quiz->questionIndex() == 0 && !shown<Math_Slot>().size(); ++moves) {
            makeHintedMove();
            awaitTurn();
        }
        EXPECT_TRUE(app.waitUntil([&] { return !shown<Math_Slot>().empty() && waitsForChild(); }, turnSeconds));
    };
    const auto slotBeyondGroup = [&] {
        counted();
        const Math_Group* group = shown<Math_Group>().at(0);
        const Math_Slot* slot = shown<Math_Slot>().at(0);
        return slot->getWorldPosition().x - group->getWorldPosition().x - group->getContentSize().width / 2 -
               freeCards().at(0)->getContentSize().width / 2;
    };
    const auto slotLevel = [&] {
        counted();
        return shown<Math_Slot>().at(0)->getWorldPosition().y / quiz->getHeight();
    };
    const auto groupLeftOfMiddle = [&] {
        counted();
        const float bar = std::max(0.2f * quiz->getWidth(), 250.f);
        return quiz->getWidth() / 2 - shown<Math_Group>().at(0)->getWorldPosition().x -
               (bar + freeCards().at(0)->getContentSize().width + 50) / 2;
    };
    // Of the groups to fill: how far the top one stands from the middle of the room from that share of the height up to
    // the question bar; and how far the middle of the supply in the bar at the right stands from the middle of the bar
    // from that many points up.
    const auto groupFromMiddleAbove = [&](float bottom) {
        return [&, bottom] {
            return shown<Math_Group>().at(0)->getWorldPosition().y - quiztest::roomBelowBar(*quiz, bottom).center().y;
        };
    };
    const auto supplyFromMiddleAbove = [&](float foot) {
        return [&, foot] {
            const Objects things = supply();
            const auto [low, top] =
                std::ranges::minmax(things, {}, [](Math_Object* o) { return o->getWorldPosition().y; });
            return (low->getWorldPosition().y + top->getWorldPosition().y) / 2 - (foot + quiztest::roomTop(*quiz)) / 2;
        };
    };
    // The answers' level, as a share of the height; the width of the number whose places are asked; and of the chart
    // of neighbours, a number's text over its place's height, the level of its middle place, and whether the captions
    // over and under its column stand between the question bar and the cards.
    const auto answerLevel = [&] { return shown<Math_Answer>().at(0)->getWorldPosition().y / quiz->getHeight(); };
    const auto numberWidth = [&] {
        return shown<Math_Object>([](Math_Object* o) {
                   return o->getTouch() == Math_Quiz::TouchPermission::tap && !o->getValueText().empty();
               })
            .at(0)
            ->getContentSize()
            .width;
    };
    const auto chartPlaces = [&] {
        return shown<Math_Object>([](Math_Object* o) { return !isCard(o) && !o->getValueText().empty(); });
    };
    const auto placeText = [&] {
        const Math_Object* place = chartPlaces().at(0);
        return place->getValueTextSize() / place->getContentSize().height;
    };
    const auto chartMiddle = [&] {
        for (const Math_Object* place : chartPlaces()) {
            if (std::abs(place->getWorldPosition().x - quiz->getWidth() / 2) < 1)
                return place->getWorldPosition().y / quiz->getHeight();
        }
        return 0.f;
    };
    const auto captionsInRoom = [&] {
        const auto captions = shown<engine::Label>(
            [](engine::Label* label) { return label->getText() == "10 less" || label->getText() == "10 more"; });
        EXPECT_FALSE(captions.empty());
        const float foot = 0.275f * quiz->getHeight();
        return std::ranges::all_of(captions,
                                   [&](engine::Label* caption) {
                                       const engine::Rect box = caption->getWorldBox();
                                       return box.maxY() <= quiztest::roomTop(*quiz) + 1 && box.minY() >= foot - 1;
                                   })
                   ? 1.f
                   : 0.f;
    };
    expectFigures({{"k-one-more", cardLevel, 0.125f, 0.005f},
                   {"g1-same-again", answerLevel, 0.125f, 0.005f},
                   {"g1-names-to-10", answerLevel, 0.15f, 0.005f},
                   {"g1-digit-worth-99", numberWidth, 200, 0.5f},
                   {"g2-digit-worth-9999", numberWidth, 200, 0.5f},
                   {"chart-row", chartMiddle, 0.65f, 0.005f},
                   {"chart-row", placeText, 0.45f, 0.005f},
                   {"chart-row", cardLevel, 0.1375f, 0.005f},
                   {"chart-column", captionsInRoom, 1, 0},
                   {"g1-build-teens", groupFromMiddleAbove(0.3f), 0, 1},
                   {"k-apples-please", supplyFromMiddleAbove(170), 0, 1},
                   {"k-pick-one-kind", supplyFromMiddleAbove(30), 0, 1},
                   {"rows-3", slotBeyondGroup, 20, 1},
                   {"rows-tap-5", slotBeyondGroup, 50, 1},
                   {"rows-tap-5", groupLeftOfMiddle, 0, 1},
                   {"rows-words-5", groupLeftOfMiddle, 0, 1},
                   {"rows-loose-tap-5", slotLevel, 0.4f, 0.005f},
                   {"rows-loose-5", slotLevel, 0.625f - 200 / 768.f, 0.005f},
                   {"on-5", commaSize, 1, 0.01f},
                   {"on-words-9", commaSize, 1, 0.01f},
                   {"on-choice-9", commaDrop, 0.2f, 0.005f},
                   {"count-tap-15", rise, 0.15f, 0.005f},
                   {"line-tap-7", rise, 0.3f, 0.005f},
                   {"k-one-more", numberBeyondGroup, 150, 1},
                   {"g1-color-largest-20", fromMiddleAbove(0.05f), 0, 1},
                   {"g1-color-smallest-50", fromMiddleAbove(0.35f), 0, 1},
                   {"g1-balloons-by-2", lineFromMiddle, 0, 1},
                   {"make-ten-bond", partsLevel, 0.5f, 0.005f},
                   {"make-ten-bond", sentenceFromMiddle, 0, 1},
                   {"order-5", lineFromMiddle, 0, 1},
                   {"grow-left-right", cardLevel, 0.15f, 0.005f},
                   {"g1-tens-digit", numberLevel, 0.6f, 0.005f},
                   {"make-ten-totals-2", cardLevel, 0.1375f, 0.005f}});
}

/// How the blocks of a type leave, at its end or as its next question starts, where its rules give them a way of their
/// own: the answers to where a thing is go down a tenth of a second apart; the two graphs to choose from go down a
/// tenth apart, and the pictures that they count to the left; the buttons of a question of coins go down a tenth apart
/// as the next one starts; several sentences shrink a tenth apart, the answers on how many more or fewer and those of a
/// sum of three go down a tenth apart; the two groups of an addition go a tenth apart, the first to the left and the
/// other to the right, and the pieces of its sentence, or of a subtraction's, go down a tenth apart, each blank with
/// its piece; the slot beside the second of two groups to count goes to the right 0.2 s after the number beside the
/// first; the counters of a sum of three go to the left; the rows of a column sum shrink a tenth apart, and the cards
/// beside it in waves; the answers beside a number line, and those on a bar that their quiz sends in turn, go down a
/// tenth apart, and the numbers of the line shrink away, in random waves or all at once. An animal dives where it
/// stands, at its button's turn. The two clocks to tap beside a picture stay, and so do the cards left beside the
/// subtraction table.
TEST_F(Timings, TheBlocksOfEachTypeLeaveAsItsRulesSay) {
    const auto ended = [&] { return quiz->getState() == State::ended; };
    const auto secondQuestion = [&] { return quiz->questionIndex() == 1 && quiz->isControlEnabled(); };
    const auto nodes = [](const auto& blocks) { return std::vector<Node*>(blocks.begin(), blocks.end()); };
    const auto answers = [&] { return nodes(shown<Math_Answer>()); };
    const auto graphs = [&] {
        return nodes(shown<Math_Object>([](Math_Object* o) { return o->getChildByName("graph") != nullptr; }));
    };
    const auto groups = [&] { return nodes(shown<Math_Group>()); };
    const auto cardsLeft = [&] { return nodes(dynamic_cast<kit::Quiz*>(quiz.get())->dragers()); };
    const auto clocks = [&] {
        return nodes(shown<Math_Object>([](Math_Object* o) {
            return std::ranges::any_of(o->getChildren(), [](const auto& child) {
                return dynamic_cast<math::ClockBase*>(child.get()) != nullptr;
            });
        }));
    };
    // The pieces still to drag.
    const auto toDrag = [&] {
        return nodes(shown<Math_Object>(
            [](Math_Object* o) { return o->getTouch() == math::common::TouchPermission::drag && !o->isLocked(); }));
    };
    // The pieces that the child does not move: those of a sentence, or the pictures in a row of cards.
    const auto fixedPieces = [&] {
        return nodes(
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == math::common::TouchPermission::none; }));
    };
    const auto slots = [&] { return nodes(shown<Math_Slot>()); };
    // The ones digit of each number of a column sum, the result's too.
    const auto onesDigits = [&] {
        const auto written =
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == math::common::TouchPermission::none; });
        float ones = 0;
        for (const Math_Object* digit : written) ones = std::max(ones, digit->getWorldPosition().x);
        std::vector<Node*> found;
        for (Math_Object* digit : written) {
            if (std::abs(digit->getWorldPosition().x - ones) < 1) found.push_back(digit);
        }
        return found;
    };
    // The clocks that stand on their own, outside any block, such as those in a row of cards.
    const auto clocksAlone = [&] {
        return nodes(shown<math::ClockBase>(
            [](math::ClockBase* clock) { return dynamic_cast<Math_Object*>(clock->getParent()) == nullptr; }));
    };
    // A time written in digits, as "07:00".
    const auto wholeTime = [&] {
        return nodes(shown<Math_Object>([](Math_Object* o) { return o->getValueText().size() == 5; }));
    };
    const auto calendars = [&] { return nodes(shown<math::calendar::Calendar>()); };
    const auto toTap = [&] {
        return nodes(
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == math::common::TouchPermission::tap; }));
    };
    const Vec2 down{0, -1};
    const Vec2 left{-1, 0};
    const Vec2 right{1, 0};
    struct Case {
        std::vector<std::string> activities;
        std::function<bool()> when;
        std::function<std::vector<Node*>()> pieces;
        /// Each a tenth of a second after the one before, or all at once.
        bool inTurn = false;
        /// The way that they go, or none for either way.
        Vec2 way = {};
        /// How long after `when` the first begins to go.
        float after = 0;
        /// Whether they shrink or fade where they stand.
        bool inPlace = false;
        /// The way that every second one goes instead, from left to right.
        std::optional<Vec2> everySecondWay = std::nullopt;
        /// Whether they go at random in up to five waves a tenth of a second apart, an even share in each.
        bool inWaves = false;
        /// Whether they shrink away, and do not only fade.
        bool shrink = false;
        /// Whether they stay as they stand, to go with the quiz.
        bool stay = false;
    };
    const Case cases[]{
        // The answers go down in turn, beside a number line too, and on the bottom bar, which their quiz sets to go in
        // turn before the bar comes.
        {.activities = {"where-above-below", "clock-hours-later", "calendar-weekday-any", "measure-lay-cubes",
                        "length-how-long-cubes", "length-sentence-missing", "minus-pictures-5", "plus-pictures-5",
                        "k-more-or-fewer", "three-make-ten", "g1-after-or-before-50", "g1-jumps-of-1", "plus-row-10",
                        "three-make-ten-sentence", "minus-custom-sentence-10"},
         .when = ended,
         .pieces = answers,
         .inTurn = true,
         .way = down},
        {.activities = {"graph-choose-picture"}, .when = ended, .pieces = graphs, .inTurn = true, .way = down},
        // A group goes to the left once its pictures have gone: the graph's, and the counters of a sum of three.
        {.activities = {"graph-choose-picture", "three-make-ten-frames", "three-counters-sentence"},
         .when = ended,
         .pieces = groups,
         .way = left,
         .after = 0.5f},
        {.activities = {"coins-most-and-least"},
         .when = secondQuestion,
         .pieces = answers,
         .inTurn = true,
         .way = down},
        // The place, with the card in it, and the named card.
        {.activities = {"day-comes-after"}, .when = ended, .pieces = slots, .inPlace = true, .shrink = true},
        {.activities = {"day-comes-after"}, .when = ended, .pieces = toTap, .inPlace = true, .shrink = true},
        {.activities = {"day-comes-after"}, .when = ended, .pieces = cardsLeft, .inTurn = true, .way = down},
        {.activities = {"calendar-weekday-any"}, .when = ended, .pieces = calendars, .inPlace = true, .shrink = true},
        {.activities = {"clock-missing-number"}, .when = ended, .pieces = answers, .way = down, .after = 0.5f},
        {.activities = {"clock-missing-number", "clock-read-oclock", "clock-read-oclock-digital"},
         .when = ended,
         .pieces = clocksAlone,
         .inPlace = true,
         .shrink = true},
        {.activities = {"clock-same-time"}, .when = ended, .pieces = clocks, .inTurn = true, .way = down},
        // The clock that shows the time, half a second after the first clock to choose from.
        {.activities = {"clock-same-time", "clock-digits-hour"},
         .when = ended,
         .pieces = clocksAlone,
         .after = 0.5f,
         .inPlace = true,
         .shrink = true},
        {.activities = {"clock-digits-hour"}, .when = ended, .pieces = toDrag, .inTurn = true, .way = right},
        // The whole time written under the clock.
        {.activities = {"clock-digits-hour"}, .when = ended, .pieces = wholeTime, .inPlace = true, .shrink = true},
        // The cards that are left shrink away in turn; the answers go down in turn.
        {.activities = {"length-sentence-join"},
         .when = ended,
         .pieces = cardsLeft,
         .inTurn = true,
         .inPlace = true,
         .shrink = true},
        {.activities = {"minus-frames-5"}, .when = ended, .pieces = groups, .inTurn = true, .way = down, .after = 0.5f},
        // To the right and the left in turn, once their pictures have gone.
        {.activities = {"picture-sum-frames"}, .when = ended, .pieces = groups, .inTurn = true, .after = 0.5f},
        // A sentence at a time, each with the card in its slot; the places under the cards, with what lies in them, and
        // what the cards show above them.
        {.activities = {"several-add-10", "match-time-to-clock"},
         .when = ended,
         .pieces = slots,
         .inTurn = true,
         .inPlace = true},
        {.activities = {"match-time-to-clock", "match-clock-to-clock"},
         .when = ended,
         .pieces = clocksAlone,
         .inTurn = true,
         .inPlace = true,
         .shrink = true},
        {.activities = {"match-picture-to-picture"},
         .when = ended,
         .pieces = fixedPieces,
         .inTurn = true,
         .inPlace = true},
        // The picture goes; the two clocks to tap stay.
        {.activities = {"match-clock-to-picture"}, .when = ended, .pieces = toTap, .inPlace = true, .stay = true},
        // The cards that are left, beside a column sum.
        {.activities = {"three-make-ten-column"}, .when = ended, .pieces = cardsLeft, .inTurn = true, .way = {1, 0}},
        // The first group to the left, the other to the right, once their pictures have gone.
        {.activities = {"plus-groups-5", "plus-frames-10"},
         .when = ended,
         .pieces = groups,
         .inTurn = true,
         .way = left,
         .after = 0.5f,
         .everySecondWay = right},
        // The pieces of a sentence in their order, and a blank, here that of the last piece, at its piece's turn.
        {.activities = {"plus-drag-all-10", "minus-drag-all-10"},
         .when = ended,
         .pieces = fixedPieces,
         .inTurn = true,
         .way = down},
        {.activities = {"plus-drag-sum-10", "minus-drag-result-10"},
         .when = ended,
         .pieces = slots,
         .way = down,
         .after = 0.4f},
        // The slot beside the second group, 0.2 s after the number beside the first.
        {.activities = {"k-one-more", "g1-one-less-teens"},
         .when = ended,
         .pieces = slots,
         .way = right,
         .after = 0.2f},
        // The numbers of a column sum, shrinking row by row.
        {.activities = {"column-add-100", "column-add-three"},
         .when = ended,
         .pieces = onesDigits,
         .inTurn = true,
         .inPlace = true},
        // The digit cards beside it.
        {.activities = {"column-add-100"}, .when = ended, .pieces = cardsLeft, .inPlace = true, .inWaves = true},
        // The cards that are left beside the subtraction table stay.
        {.activities = {"table-sub-2"}, .when = ended, .pieces = cardsLeft, .inPlace = true, .stay = true},
        // The numbers of the line: in random waves beside the answers on which number comes, all at once beside jumps.
        {.activities = {"g1-after-or-before-50"},
         .when = ended,
         .pieces = fixedPieces,
         .inPlace = true,
         .inWaves = true,
         .shrink = true},
        {.activities = {"g1-jumps-of-1"}, .when = ended, .pieces = fixedPieces, .inPlace = true, .shrink = true},
    };
    for (const Case& each : cases) {
        for (const std::string& activity : each.activities) {
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(activity + ", seed " + std::to_string(seed));
                seedRandom(seed);
                ASSERT_TRUE(start(*courseEntry(activity)));
                playUntil(each.when);
                ASSERT_TRUE(each.when());
                std::vector<Node*> pieces = each.pieces();
                ASSERT_FALSE(pieces.empty());
                if (each.everySecondWay)
                    std::ranges::sort(pieces, {}, [](Node* piece) { return piece->getPosition().x; });
                const Leaving leaving = leavingOf(pieces);
                if (each.stay) {
                    EXPECT_TRUE(leaving.first < 0 && leaving.seconds.back() == 0) << "one of them goes";
                    continue;
                }
                EXPECT_NEAR(leaving.first, each.after, 0.05f);
                const std::size_t perWave = (pieces.size() + 4) / 5;
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    const float turn = each.inWaves  ? 0.1f * static_cast<float>(i / perWave)
                                       : each.inTurn ? 0.1f * static_cast<float>(i)
                                                     : 0;
                    EXPECT_NEAR(leaving.seconds[i], turn, 0.03f) << i;
                    if (each.shrink) {
                        EXPECT_LT(leaving.smallest[i], 0.5f) << i << " does not shrink";
                    }
                    const Vec2 moved = leaving.moved[i];
                    const auto* answer = dynamic_cast<const Math_Answer*>(pieces[i]);
                    if (each.inPlace || (answer && answer->getType() == math::common::AnswerType::gaf)) continue;
                    const Vec2 way = each.everySecondWay && i % 2 == 1 ? *each.everySecondWay : each.way;
                    const float gone = way == Vec2{} ? moved.length() : moved.x * way.x + moved.y * way.y;
                    EXPECT_GT(gone, 10) << i << " goes another way";
                }
            }
        }
    }
}

/// How each type's scenery leaves at its end: the seconds from the quiz's end until it begins to fade, and the seconds
/// that it fades over; or that it stays as it stands, to go with the quiz.
TEST_F(Timings, EachTypesSceneryFadesAtItsEndAsItsRulesSay) {
    const auto pictures = [&](std::string_view folder) {
        return [&, folder] {
            std::vector<Node*> found;
            for (ImageView* each : shown<ImageView>()) {
                if (each->getPicture().find(folder) != std::string::npos) found.push_back(each);
            }
            return found;
        };
    };
    // What is written beside the blocks, outside the question bar.
    const auto writing = [&]<class T> {
        std::vector<Node*> found;
        for (T* each : shown<T>([&](T* text) {
                 return !text->isDescendantOf(quiz->getQuestion()) &&
                        std::ranges::none_of(shown<Math_Block>(),
                                             [&](Node* block) { return text->isDescendantOf(block); });
             }))
            found.push_back(each);
        return found;
    };
    const auto labels = [&] { return writing.template operator()<Label>(); };
    const auto texts = [&] { return writing.template operator()<Text>(); };
    // The rounds of a bond that stand on the sea, outside any block.
    const auto rounds = [&] {
        std::vector<Node*> found;
        for (Node* each : pictures("")()) {
            if (std::ranges::none_of(shown<Math_Block>(), [&](Node* block) { return each->isDescendantOf(block); }) &&
                !each->isDescendantOf(quiz->getQuestion()))
                found.push_back(each);
        }
        return found;
    };
    // The lines drawn outside any block, such as those of a bond.
    const auto drawings = [&] {
        std::vector<Node*> found;
        for (DrawNode* each : shown<DrawNode>([&](DrawNode* drawing) {
                 return std::ranges::none_of(shown<Math_Block>(),
                                             [&](Node* block) { return drawing->isDescendantOf(block); });
             }))
            found.push_back(each);
        return found;
    };
    // The frames of the kth card from the left of a row: the card, and the two inside it.
    const auto card = [&](std::size_t k) {
        return [&, k] {
            std::vector<Node*> frames = pictures("common/frame/square")();
            std::vector<float> columns;
            for (const Node* frame : frames) columns.push_back(std::round(frame->getWorldPosition().x));
            std::ranges::sort(columns);
            columns.erase(std::ranges::unique(columns).begin(), columns.end());
            std::erase_if(frames, [&](const Node* frame) {
                return k >= columns.size() || std::round(frame->getWorldPosition().x) != columns[k];
            });
            return frames;
        };
    };
    struct Case {
        std::string activity;
        std::function<std::vector<Node*>()> scenery;
        float delay;
        /// None where the scenery stays.
        std::optional<float> seconds;
    };
    const Case cases[]{
        {"balance-tap", pictures("gameui/scale/"), 0.5f, 0.2f},                    // the body, the beam and the hand
        {"order-sizes", labels, 0, 0.5f},                                          // the words of the two ends
        {"choose-the-pointed", pictures("arrow_red"), 0, 0.5f},                    // the arrow
        {"segments-compare", texts, 0, 0.5f},                                      // the lengths and the letters
        {"kilo-dial", pictures("gameui/can_dong_ho/"), 0, 0.75f},                  // the dial and the needle
        {"kilo-balance", pictures("gameui/can_dia/"), 0, std::nullopt},            // the balance and the weights
        {"litres-poured-out", pictures("gameui/litter/"), 0, 0.75f},               // the jug
        {"day-comes-after", labels, 0, 0.3f},                                      // the words between the cards
        {"than-equal-5", pictures("common/line/"), 0, std::nullopt},               // the line between the groups
        {"bond-part-5", rounds, 0.15f, 0.35f},                                     // the rounds of the bond
        {"sums-colour-house-alone", pictures("color_picture/frame"), 0.5f, 0.3f},  // the frame round the picture
        {"through-ten-bond", drawings, 0, 0},                                      // the lines of the bond
        {"several-add-10", pictures("groupbg"), 0.1f, 0.5f},                       // the plates, in turn
        {"three-make-ten-column", pictures("groupbg"), 0.5f, 0.25f},               // the column's plate
        {"measure-place-cubes", pictures("common/line/"), 0, 0.35f},               // the base line
        {"length-sentence-join", labels, 0, 0.35f},                                // the lengths on the strips
        {"length-sentence-join", pictures("common/line/"), 0, 0},                  // and their lines
        {"length-longer-cubes", pictures("common/line/"), 0, 0.35f},               // the base line
        {"match-time-to-clock", card(0), 0.5f, 0.25f},                             // the cards, in turn
        {"match-time-to-clock", card(2), 0.7f, 0.25f},
        {"match-picture-to-picture", card(1), 0.6f, 0.25f},
        {"column-add-100", drawings, 0, 0.5f},                  // the lines of the column sum
        {"column-add-100", pictures("common/line/"), 0, 0.5f},  // the lines between its columns
        {"table-sub-2", pictures("groupbg"), 0, std::nullopt},  // the plate of the table
        {"table-sub-2", labels, 0, std::nullopt},               // the table's headings
        {"g1-jumps-of-1", pictures("common/line/"), 0, 0.35f},  // the line, its points and jumps
        {"g1-jumps-of-1", labels, 0, 0.35f},                    // the sizes of the jumps
        {"double-to-sub-answer", labels, 0, 0.5f},              // the word "so"
        {"add-to-sub-drag-sum", labels, 0, 0.5f},               // the word "so"
        {"order-swap-so", labels, 0, 0.5f},                     // the word "so"
        {"near-double-so", labels, 0, 0.5f},                    // the word "so"
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.activity);
        seedRandom(1);
        ASSERT_TRUE(start(*courseEntry(each.activity)));
        for (int moves = 0; moves < 40 && quiz->getState() != State::ended; ++moves) {
            makeHintedMove();
            ASSERT_TRUE(
                app.waitUntil([&] { return quiz->getState() == State::ended || waitsForChild(); }, turnSeconds));
        }
        ASSERT_EQ(quiz->getState(), State::ended);
        std::vector<WeakRef<Node>> scenery;
        for (Node* node : each.scenery()) scenery.emplace_back(node);
        ASSERT_FALSE(scenery.empty());
        for (const WeakRef<Node>& node : scenery) ASSERT_EQ(node->getOpacity(), 255);
        const auto fades = [](const WeakRef<Node>& node) { return !node || node->getOpacity() < 255; };
        const auto gone = [&] {
            return std::ranges::all_of(scenery, [](const auto& node) { return !node || node->getOpacity() == 0; });
        };
        if (!each.seconds) {
            EXPECT_FALSE(app.waitUntil([&] { return std::ranges::any_of(scenery, fades); }, 0.75f))
                << "the scenery fades";
            continue;
        }
        EXPECT_NEAR(secondsUntil([&] { return std::ranges::all_of(scenery, fades); }, 2), each.delay, 0.05f);
        EXPECT_NEAR(secondsUntil(gone, 2), *each.seconds, 0.05f);
    }
}

}  // namespace

/// The question is said on while the child works, and stops where each type's rules stop it: at the last thing lined
/// up or pair joined, or, in the table to fill with counts, at each right drop.
TEST_F(Timings, TheQuestionStopsWhereTheRulesStopIt) {
    struct Case {
        std::string activity;
        bool stopsAtEachMove;
    };
    for (const Case& each : std::initializer_list<Case>{
             {"choose-lined-up", false}, {"match-same-3", false}, {"graph-table-organize", true}}) {
        const play::CourseEntry* entry = courseEntry(each.activity);
        ASSERT_NE(entry, nullptr) << each.activity;
        int tried = 0;
        for (std::uint32_t seed = 1; seed <= 4 && tried < 2; ++seed) {
            SCOPED_TRACE(each.activity + ", seed " + std::to_string(seed));
            seedRandom(seed);
            quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *entry));
            ASSERT_TRUE(quiz);
            ASSERT_TRUE(app.waitUntil([&] {
                return quiz->getState() == State::playing && quiz->isControlEnabled() && quiz->isSpeaking() &&
                       moving().empty();
            }));
            // The whole of the hinted move: a pen and then what it paints, or a thing slid all the way. A first hint
            // may only say the question again, from its beginning.
            auto hint = Math_Quiz::guide()->requestHint();
            if (!hint) hint = Math_Quiz::guide()->requestHint();
            ASSERT_TRUE(app.waitUntil([&] { return quiz->isSpeaking(); }));
            ASSERT_TRUE(hint);
            switch (hint->kind) {
                case HintGesture::Kind::tap: app.tap(hint->points.at(0)); break;
                case HintGesture::Kind::drag: app.drag(hint->points.at(0), hint->points.at(1)); break;
                case HintGesture::Kind::swipe: app.trace(hint->points); break;
                case HintGesture::Kind::color:
                    for (const Vec2 point : hint->points) app.tap(point);
                    break;
            }
            app.wait(0.1f);
            if (quiz->getState() != State::playing || !app.waitUntil([&] { return moving().empty(); })) continue;
            ++tried;
            EXPECT_EQ(quiz->isSpeaking(), !each.stopsAtEachMove);
        }
        EXPECT_GT(tried, 0) << each.activity << ": no first move leaves the task undone while the question is said";
    }
}
