// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Authored.h"
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "core/Palette.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "quiz/content/widgets/BlockText.h"

#include <fstream>
#include <map>
#include <ranges>
#include <set>

namespace {

// Works out expected answers from the running play and gives them through the helpers of Counting.
// Drawn widths and heights, captions, icon texts and picture counts are read from the screen, the
// wording of the question tells which way the comparison goes, and a button, tap or drag then
// answers. The tests share the inherited app and quiz: tests that call play::startActivity
// themselves store the result in quiz, because the helpers work on that member. Where layouts are
// drawn at random, seedRandom comes before the start, so that a failing seed can be played again.
class Comparing : public Counting {
protected:
    // A plain, case-sensitive search for a run of letters, not for a whole word. asks("big") is
    // therefore true for "bigger" and "biggest" too, while asks("longer") is false for "longest",
    // so tests that meet superlatives have to search for those separately.
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
    // The image's own content size, which is what the comparisons between pictures use. Tests
    // about the place in the window take getWorldBox instead.
    static float drawnWidth(const Math_Object* object) { return object->getImage()->getContentSize().width; }
    /// Whether the two pictures both show something at a point of the window.
    static bool showTogether(const Math_Object* one, const Math_Object* other) {
        // A part counts as showing something only where its pixel has an alpha of at least 64 out
        // of 255, about a quarter. Clear margins and faint edges inside a picture's box are thus
        // not taken for an overlap, and one shown part with a solid enough pixel is enough.
        const auto showsAt = [](const Math_Object* object, engine::Vec2 at) {
            bool shows = false;
            object->getImage()->forEachShownInTree([&](engine::Node& part) {
                const auto* picture = dynamic_cast<const engine::PictureBox*>(&part);
                // The box test comes first, so a pixel is looked up only for a part whose world
                // box holds the point. The point is then turned into the part's own coordinates,
                // since the pixel lookup knows nothing of the window.
                if (picture && part.getWorldBox().contains(at)) shows |= picture->getPixelAt(part.toLocal(at)).a >= 64;
            });
            return shows;
        };
        // A point where both show something must lie in both boxes, so only their shared rectangle
        // is sampled, on a grid of two points. A shared area of 100 by 40 takes at most 51 times
        // 21, or 1071, samples, and the first hit ends the search.
        const engine::Rect shared = one->getWorldBox().intersectedWith(other->getWorldBox());
        for (float y = shared.minY(); y <= shared.maxY(); y += 2) {
            for (float x = shared.minX(); x <= shared.maxX(); x += 2) {
                if (showsAt(one, {x, y}) && showsAt(other, {x, y})) return true;
            }
        }
        return false;
    }
    static float drawnHeight(const Math_Object* object) { return object->getImage()->getContentSize().height; }
    // The texts come from the icon behind the picture and not from the drawn caption. The tests
    // ask for name_1 by default, and for name_n, kind, color or position where the question or the
    // buttons use those words.
    static std::string nameOf(const Math_Object* object, std::string_view key = "name_1") {
        return object->getImageSource()->getText(key);
    }
    /// The two pictures, from the left or from the top.
    Objects pair() {
        // The count is checked with EXPECT because ASSERT cannot be used in a method that returns
        // a value. The list comes back even when the count is wrong, so a test that wants to stop
        // before indexing it must assert the size itself.
        Objects found = shown<Math_Object>([](Math_Object* o) { return o->getImage()->isVisible(); });
        EXPECT_EQ(found.size(), 2U);
        return found;
    }
    /// The picture that is asked for: the smaller or the larger as drawn.
    Math_Object* drawn(bool larger) {
        const Objects both = pair();
        const bool firstLarger = drawnWidth(both[0]) > drawnWidth(both[1]);
        EXPECT_NE(drawnWidth(both[0]), drawnWidth(both[1])) << "the two must differ";
        // The comparison of the two flags covers all four cases. With widths 120 and 80,
        // firstLarger is true: asking for the larger gives index 0, asking for the smaller gives
        // index 1. With 80 and 120 both choices turn round.
        return both[firstLarger == larger ? 0 : 1];
    }
    /// The picture that the question names first, by its place in the question.
    Math_Object* namedFirst() {
        const Objects both = pair();
        // find gives npos, the largest possible position, for a name that the question leaves out.
        // A picture that is named therefore comes before one that is not, and where neither is
        // named the second picture is returned.
        return question().find(nameOf(both[0])) < question().find(nameOf(both[1])) ? both[0] : both[1];
    }
    void answerYes(bool yes) { answer(yes ? "Yes" : "No"); }

    /// The name written on the group, or empty.
    std::string nameOn(const Math_Group* group) {
        // The labels of the whole app are searched and then narrowed to those below the group.
        // Texts with a digit are passed over, so a number written on the group or on its pictures
        // is not taken for its name: of "4" and "red box", the second is returned.
        for (const Label* label : app.findAll<Label>()) {
            if (label->isDescendantOf(group) && !label->getText().empty() &&
                label->getText().find_first_of("0123456789") == std::string::npos) {
                return label->getText();
            }
        }
        return {};
    }
    /// The group with the most pictures, or the fewest.
    Math_Group* fullest(const std::vector<Math_Group*>& groups, bool fewest) {
        // Turning the comparison round makes max_element find the smallest group: with 3, 5 and 2
        // pictures it gives the 5, or the 2 when the fewest are wanted. Groups of equal size give
        // the first of them. The result is dereferenced at once, so the list must not be empty.
        return *std::ranges::max_element(groups, [&](Math_Group* a, Math_Group* b) {
            return fewest ? picturesIn(a) > picturesIn(b) : picturesIn(a) < picturesIn(b);
        });
    }
};

TEST_F(Comparing, YesOrNoAboutTwoPicturesIsWhatTheirSizesShow) {
    forEach({"two-same-size", "two-different-size", "two-bigger-on-the-left", "two-is-it-longer"}, [&](auto name) {
        const Objects both = pair();
        // An exact comparison of floats: the slightest difference in drawn width counts as a
        // different size.
        const bool same = drawnWidth(both[0]) == drawnWidth(both[1]);
        if (name == "two-same-size") return answerYes(same);
        if (name == "two-different-size") return answerYes(!same);
        // A question with neither word is read as asking for the smaller or shorter one.
        const bool bigger = asks("bigger") || asks("longer");
        // One activity always asks about the left picture, which is the first of the pair. The
        // other asks about whichever picture its question names first, so the subject has to be
        // found in the wording.
        Math_Object* subject = name == "two-bigger-on-the-left" ? both[0] : namedFirst();
        Math_Object* other = subject == both[0] ? both[1] : both[0];
        // Comparing the finding with the direction asked answers both kinds of question. A subject
        // 150 wide beside one of 100, asked whether it is smaller, gives true == false, and so a
        // no.
        answerYes((drawnWidth(subject) > drawnWidth(other)) == bigger);
    });
}

TEST_F(Comparing, ALongClauseBetweenThePicturesShrinksNoSmallerThanTheSmallestCaption) {
    const std::string clause = "is a great deal smaller, when you look at the two of them closely, than";
    ASSERT_TRUE(
        startWith("CompareTwoObjectsQuiz",
                  R"("object": {"size": {"width": 99, "height": 99}}, "game": {"key": "size", "compare": ["less"],
                             "game_play": "yes_no_clause", "clause": [")" +
                      clause + R"("]})"));
    // The label is found by its exact text, so the clause must be shown whole in a single label. A
    // text that was cut short or split over two labels would leave the list empty and end the test
    // here.
    const std::vector<Label*> written = shown<Label>([&](Label* label) { return label->getText() == clause; });
    ASSERT_EQ(written.size(), 1u);
    const Transform toWorld = written[0]->getTransformToWorld();
    // The fitted size is in the label's own units, so it is multiplied by the scale that the
    // label's parents add. hypot of c and d is the length of the label's upright unit vector in
    // the window, which holds for a turned label as well: a size of 40 under a scale of 0.5 counts
    // as 20. The 0.01 takes up rounding.
    EXPECT_GE(written[0]->getFittedFontSize() * std::hypot(toWorld.c, toWorld.d), palette::smallestTextSize - 0.01f);
    EXPECT_TRUE(Rect({}, visibleSize()).contains(written[0]->getWorldBox()));
}

// Two large pictures side by side once stood past both sides of a 4:3 window, and one above the other past its
// bottom. They keep clear of each other, inside the window and below the question bar.
TEST_F(Comparing, TheTwoPicturesFitInTheWindowBelowTheQuestion) {
    // An unfinished piece of JSON that stops before the value of game_play. Each case below has to
    // supply that value and the brace that closes "game", then add its own "object".
    const std::string holds = R"("game": {"key": "hold", "compare": ["more"], "game_play": )";
    const std::string cases[]{
        holds + R"("drag_drop"}, "object": {"size": {"width": 400, "height": 260}, "fit_size": "width"})",
        holds + R"("drag_drop"}, "object": {"size": {"width": 400, "height": 260}, "fit_size": "height"})",
        holds + R"("names"}, "object": {"size": {"width": 400, "height": 260}, "fit_size": "height"})",
    };
    for (const std::string& options : cases) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(options + " seed " + std::to_string(seed));
            seedRandom(seed);
            // The icon part is joined on after a comma, so the options must end with a complete
            // member. Three option texts with three seeds give nine layouts.
            ASSERT_TRUE(startWith("CompareTwoObjectsQuiz", options + R"(, "icon": {"same": "kind"})", "two-holds-more",
                                  R"({"common": "none"})"));
            const Objects both = pair();
            // pair reports a wrong count but goes on, so the size is asserted here before both[0]
            // and both[1] are read below.
            ASSERT_EQ(both.size(), 2u);
            for (const Math_Object* o : both) {
                quiztest::expectInWindowBelowBar(*quiz, o->getWorldBox());
            }
            EXPECT_FALSE(both[0]->getWorldBox().intersects(both[1]->getWorldBox())) << "the two overlap";
            // Compares world boxes, not pixels, so that even the clear margin of a picture may not
            // reach over an answer. A play that shows no answer buttons adds nothing to check
            // here.
            for (const Math_Answer* answer : shown<Math_Answer>()) {
                for (const Math_Object* o : both) {
                    EXPECT_FALSE(o->getWorldBox().intersects(answer->getWorldBox())) << "a picture lies on an answer";
                }
            }
        }
    }
}

TEST_F(Comparing, TheNamedOrDraggedPictureIsTheOneThatLooksHeavierOrLonger) {
    forEach({"two-heavier-animal", "two-holds-more", "two-longer-pencil"}, [&](auto) {
        // Weight and capacity are judged by the drawn width alone, as the wider picture is taken
        // to be the heavier or roomier one. A question with none of the three words asks for the
        // opposite, and drawn(false) then gives the narrower picture.
        answer(math::text::capitalized(nameOf(drawn(asks("heavier") || asks("more") || asks("longer")))));
    });
    forEach({"two-drag-the-longer"}, [&](auto) {
        // The picture is settled before the drag begins, while both still lie at their places. The
        // predicate below then compares pointers, so nothing is measured again once a card has
        // moved.
        Math_Object* right = drawn(asks("longer"));
        fill(app.findAll<Math_Slot>().front()->getWorldPosition(), [&](Math_Object* card) { return card == right; });
        expectAccepted();
    });
    // Towers of one width, told apart by their heights.
    forEach({"two-taller-tower"}, [&](auto) {
        const Objects both = pair();
        ASSERT_NE(drawnHeight(both[0]), drawnHeight(both[1])) << "the two must differ";
        const bool firstTaller = drawnHeight(both[0]) > drawnHeight(both[1]);
        // Works as drawn does, but on heights. With towers of 200 and 140 and a question for the
        // shorter, firstTaller is true and asks("taller") is false, so index 1, the tower of 140,
        // is the answer.
        answer(math::text::capitalized(nameOf(both[firstTaller == asks("taller") ? 0 : 1])));
    });
}

// Whether there are at least as many of the first kind: half of the time the counts are alike, and where they differ
// either kind may have more, so that a larger first kind is a yes too. Each play is answered by the counts on the
// screen, whichever kind has more.
TEST_F(Comparing, AtLeastAsManyIsAlsoAYesWhereTheFirstKindHasMore) {
    // Count the plays in which the first kind had more or fewer. Without them the test could pass
    // on ties alone, or with one kind ahead in every unequal play.
    int larger = 0;
    int smaller = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        seedRandom(seed);
        const play::CourseEntry* entry = courseEntry("kinds-as-many");
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(start(*entry));
        // The map is sorted by name, so its first entry is the first in the alphabet and not the
        // kind that the question names first. That one has to be looked up in the wording.
        std::map<std::string, int> counts;
        std::map<std::string, std::string> plurals;
        for (const Math_Object* picture : pictures()) {
            ++counts[nameOf(picture)];
            plurals[nameOf(picture)] = nameOf(picture, "name_n");
        }
        // Asserted before the entries are used, since std::next(counts.begin()) is an entry only
        // if there are two kinds.
        ASSERT_EQ(counts.size(), 2U);
        const auto first =
            question().find(plurals[counts.begin()->first]) < question().find(plurals[std::next(counts.begin())->first])
                ? counts.begin()
                : std::next(counts.begin());
        const auto second = first == counts.begin() ? std::next(counts.begin()) : counts.begin();
        // A comparison adds 1 or 0, so a tie raises neither counter.
        larger += first->second > second->second;
        smaller += first->second < second->second;
        SCOPED_TRACE(
            fmt::format("seed {}: {} {} and {} {}", seed, first->second, first->first, second->second, second->first));
        // The comparison lets a tie count as a yes: 4 and 4, or 5 and 4, are answered yes, and 3
        // and 4 no.
        answerYes(first->second >= second->second);
    }
    EXPECT_GT(larger, 0) << "the first kind never has more";
    EXPECT_GT(smaller, 0) << "the first kind never has fewer";
}

TEST_F(Comparing, TheKindWithMoreOrFewerIsCountedFromTheScreen) {
    forEach({"kinds-more", "kinds-fewer", "kinds-more-of-three", "kinds-mixed", "kinds-yes-or-no", "kinds-as-many"},
            [&](auto name) {
                std::map<std::string, int> counts;
                std::map<std::string, std::string> plurals;
                for (const Math_Object* picture : pictures()) {
                    ++counts[nameOf(picture)];
                    plurals[nameOf(picture)] = nameOf(picture, "name_n");
                }
                ASSERT_GE(counts.size(), 2U);
                const bool fewer = asks("fewer");
                // With "fewer" the comparison is turned round, so most then points at the kind
                // with the lowest count. The code after it can treat both directions alike: for
                // counts of 5, 3 and 7 it is the 7, or the 3 when fewer are asked for.
                const auto most = std::ranges::max_element(counts, [&](const auto& a, const auto& b) {
                    return fewer ? a.second > b.second : a.second < b.second;
                });
                // The question names the first kind: "Are there more apples than pears?"
                const std::string named = question().find(plurals[counts.begin()->first]) <
                                                  question().find(plurals[std::next(counts.begin())->first])
                                              ? counts.begin()->first
                                              : std::next(counts.begin())->first;
                // Handled apart from the rest because equal counts are a yes here, which a search
                // for the single largest kind cannot express.
                if (name == "kinds-as-many") {
                    // "Are there at least as many apples as pears?"
                    const std::string other =
                        named == counts.begin()->first ? std::next(counts.begin())->first : counts.begin()->first;
                    return answerYes(counts[named] >= counts[other]);
                }
                // The activities with a button for each kind are answered by the name of the kind
                // found above.
                if (name != "kinds-yes-or-no") return answer(most->first);
                // The remaining activity asks about the kind named first, so the answer is yes
                // only when that kind is the one with more, or with fewer if the question says so.
                answerYes(named == most->first);
            });
}

TEST_F(Comparing, TheYesAndTheNoAboutKindsStandInTheBottomBandOfThreeTenths) {
    // Gives the height of a button's position as a share of the window's height, so the figures
    // hold for any window size. The flag picks the first or the last button in the order in which
    // shown lists them.
    const auto level = [&](bool last) {
        const auto buttons = shown<Math_Answer>();
        return (last ? buttons.back() : buttons.front())->getWorldPosition().y / visibleSize().height;
    };
    // The middle of a band 0.3 high is at 0.15. In a window 768 high that is about 115 points from
    // the bottom, and the 0.002 allows about 1.5 points either way.
    expectFigures({{"kinds-yes-or-no", [&] { return level(false); }, 0.15f, 0.002f},
                   {"kinds-as-many", [&] { return level(true); }, 0.15f, 0.002f}});
}

// The counts of the kinds are any of the range, each its own: not only neighbours, so that one kind may have many
// more than another.
TEST_F(Comparing, TheKindsCountsAreAnyOfTheRange) {
    int widest = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("CompareNumberOfObjectsQuiz", R"("object": {"size": {"width": 60, "height": 60},
            "number": {"minimum": 1, "maximum": 9}}, "game": {"number_kind": 2}, "icon": {"same": "none"})",
                              "kinds-more", R"({"common": "common"})"));
        std::map<std::string, int> counts;
        for (const Math_Object* picture : pictures()) ++counts[nameOf(picture)];
        ASSERT_EQ(counts.size(), 2U);
        // The counts must differ in every play, as a tie would leave the question for the kind
        // with more without an answer.
        EXPECT_NE(counts.begin()->second, std::next(counts.begin())->second) << "seed " << seed;
        widest = std::max(widest, std::abs(counts.begin()->second - std::next(counts.begin())->second));
    }
    // A draw that gave only neighbours would never get past 1. One play in the eight has to show a
    // difference of at least 3, for example 7 against 4, to show that the whole range is used.
    EXPECT_GT(widest, 2) << "the counts are never more than two apart";
}

// The question goes on being said while the child puts things in order or colours them, and stops only once the
// task is done: a swap that leaves things out of order, or a thing coloured before the last, does not cut it short.
TEST_F(Comparing, TheQuestionIsSaidOnUntilTheTaskIsDone) {
    for (const std::string name : {"order-sizes-5", "enough-colors-apart"}) {
        int tried = 0;
        // Some seeds are used up without a result, because their first move already ends the task.
        // Up to six are tried, and two that leave the task undone are enough.
        for (std::uint32_t seed = 1; seed <= 6 && tried < 2; ++seed) {
            SCOPED_TRACE(name + ", seed " + std::to_string(seed));
            seedRandom(seed);
            // The activity is started directly, and the wait below chooses the moment to act. That
            // moment has to fall while the question is still being spoken.
            quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(name)));
            ASSERT_TRUE(quiz);
            // The conditions must hold together: the child may act, the voice is still speaking,
            // and nothing moves any longer. A move made after the voice had ended could not show
            // whether it cuts the question short.
            ASSERT_TRUE(app.waitUntil([&] {
                return quiz->getState() == State::playing && quiz->isControlEnabled() && quiz->isSpeaking() &&
                       moving().empty();
            }));
            makeHintedMove();
            app.wait(0.1f);
            // If one move was enough to finish, the voice may rightly have stopped, so this seed
            // says nothing and is not counted.
            if (quiz->getState() != State::playing) continue;
            ++tried;
            EXPECT_TRUE(quiz->isSpeaking()) << "a first move cuts the question short";
        }
        // Guards against a loop in which every seed was skipped and nothing was checked.
        EXPECT_GT(tried, 0) << "no first move leaves the task undone";
    }
}

// In the groups to choose from, the last picture has grown before the child is asked which group it is.
TEST_F(Comparing, TheGroupsAreWholeBeforeTheChildIsAsked) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry("enough-groups-5")));
        ASSERT_TRUE(quiz);
        // The checks follow at once, with no further wait: time spent here would let a late
        // entrance finish and hide it.
        ASSERT_TRUE(app.waitUntil([&] { return quiz->getState() == State::playing && quiz->isControlEnabled(); }));
        for (const Math_Object* picture : shown<Math_Object>()) {
            EXPECT_EQ(picture->getActionCount(), 0) << "a picture still comes in as the child may tap";
            EXPECT_FLOAT_EQ(picture->getScale(), 1) << "a picture is not yet whole";
        }
    }
}

// In copying, each slot comes in with the thing above it, a tenth of a second after the one before.
TEST_F(Comparing, EachSlotToCopyIntoComesInWithItsThing) {
    seedRandom(1);
    // The slots are listed from the left, so that the index of an entrance is also the place of
    // its slot in the row. The timing check below rests on that order.
    const std::vector<Entrance> entrances = entrancesOf(
        "enough-copies", [&] { return shownFromTheLeft<Math_Slot>(); }, 1.5f);
    ASSERT_GE(entrances.size(), 2u);
    // Slot 3 is expected at 0.3 seconds, between 0.25 and 0.35. The allowance is half of the gap
    // between two slots, so two that come in together cannot both pass.
    for (std::size_t i = 0; i < entrances.size(); ++i)
        EXPECT_NEAR(entrances[i].seconds, 0.1f * static_cast<float>(i), 0.05f) << "slot " << i;
}

// The right group's count is said with its things' name, and the praise follows as soon as that is said; for one
// thing, half a second later.
TEST_F(Comparing, TheCountIsPraisedAsSoonAsItIsSaid) {
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("find-group-of-3")));
        // Read from the question before the tap, as the count decides below which pause is
        // expected.
        const int count = numberInQuestion();
        counts.insert(count);
        // When each sound began, from the right tap on.
        std::vector<std::pair<double, std::string>> heard;
        // Declared after the list that the handler writes to, and therefore destroyed before it
        // when the pass of the loop ends. Keep that order if you move either of them.
        const Owner ear;
        events::on(ear, audio::startedEvent,
                   [&](const Value& file) { heard.emplace_back(stage::time(), file.asString()); });
        makeHintedMove();
        // Read after the move, so that the wait below is for praise counted from here on and not
        // for any given earlier in the play.
        const int praised = compliments();
        ASSERT_TRUE(app.waitUntil([&] { return compliments() > praised; }, 10));
        // Praise is known by the folder and the beginning of its file name. The first such sound
        // after the tap is taken.
        const auto praise = std::ranges::find_if(
            heard, [](const auto& sound) { return sound.second.find("/celeb/Compliment_") != std::string::npos; });
        ASSERT_NE(praise, heard.end());
        // The praise needs a sound before it: std::prev on the first entry would step in front of
        // the list.
        ASSERT_NE(praise, heard.begin());
        // The last clip of the voice before the praise.
        const auto& [began, file] = *std::prev(praise);
        // The event tells when a clip starts, so its end is the start plus its length. A clip
        // begun at 4.0 and 1.2 long ends at 5.2.
        const double ended = began + audio::lengthOf(file);
        // After a clip that ends at 5.2, the praise must start between 5.1 and 5.3 for several
        // things, and between 5.6 and 5.8 for one.
        EXPECT_NEAR(praise->first - ended, count == 1 ? 0.5 : 0, 0.1) << file;
    }
    // With the same count in each of the eight plays, the two pauses could never both be met.
    EXPECT_GT(counts.size(), 1u) << "every play asks for one count";
}

TEST_F(Comparing, KindsDifferEvenWhenTheyAreToShareAPicture) {
    // The options pull two ways: three kinds are asked for, while "same": "id" asks for one shared
    // picture. The number of kinds must win, with three different ids on the screen and one button
    // for each.
    ASSERT_TRUE(startWith("CompareNumberOfObjectsQuiz", R"("object": {"size": {"width": 99, "height": 99}},
        "game": {"number_kind": 3}, "icon": {"same": "id"})"));
    ASSERT_TRUE(waitsForChild());
    std::set<std::string> kinds;
    for (const Math_Object* picture : pictures()) kinds.insert(picture->getImageSource()->id);
    EXPECT_EQ(kinds.size(), 3U);
    EXPECT_EQ(shown<Math_Answer>().size(), 3U);
}

TEST_F(Comparing, TheGroupWithMoreOrFewerIsCountedFromTheScreen) {
    forEach({"groups-tap-two", "groups-tap-three", "groups-in-frames", "groups-on-plates"}, [&](auto) {
        // The group is worked out once, when the predicate is made, and kept in it by value. The
        // predicate then compares pointers, so counting is not repeated for each group that choose
        // looks at.
        choose<Math_Group>(shown<Math_Group>(), [&, right = fullest(shown<Math_Group>(), asks("fewer"))](
                                                    Math_Group* g) { return g == right; });
    });
    // Here the groups are not tapped themselves. The name written on the right one is found and
    // given as a caption, with a capital as on the buttons.
    forEach({"groups-whose-box", "groups-which-color"},
            [&](auto) { answer(math::text::capitalized(nameOn(fullest(shown<Math_Group>(), asks("fewer"))))); });
    forEach({"groups-does-it-have-more"}, [&](auto) {
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        // The two groups are told apart by the names written on them, and the question is about
        // the one whose name comes first in it.
        const Math_Group* named =
            question().find(nameOn(groups[0])) < question().find(nameOn(groups[1])) ? groups[0] : groups[1];
        answerYes(named == fullest(groups, asks("fewer")));
    });
    forEach({"groups-equal", "groups-as-many"}, [&](auto) {
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        // Both activities are answered by equality alone: 4 and 4 is a yes, 5 and 4 a no,
        // whichever of the groups has more.
        answerYes(picturesIn(groups[0]) == picturesIn(groups[1]));
    });
}

// A picture tapped to count it holds the touches back for a moment, as the groups do while they come in.
TEST_F(Comparing, ACountingTapRestsTheTouchesForAMoment) {
    forEach({"groups-which-color"}, [&](auto) {
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        ASSERT_FALSE(groups.empty());
        // Narrowed to pictures that belong to the first group, so that the tap lands on a thing to
        // count.
        const Objects first = shown<Math_Object>([&](Math_Object* o) { return groups.front()->hasObject(o); });
        ASSERT_FALSE(first.empty());
        app.tap(first.front());
        // Checked straight after the tap, before any time passes. The 0.3 that follows is then
        // enough for the touches to be taken again.
        EXPECT_FALSE(quiz->isControlEnabled()) << "the next tap is taken at once";
        app.wait(0.3f);
        EXPECT_TRUE(quiz->isControlEnabled());
    });
}

TEST_F(Comparing, UnnamedGroupsOfOneKindAskWhetherOneHasMoreOrFewerAndYesIsRight) {
    // No group can be named, so the question can only be whether one of them has more, or fewer, than the others.
    for (const auto& [relation, seed] : {std::pair{"more", 1}, {"more", 2}, {"more", 3}, {"less", 1}, {"less", 2}}) {
        SCOPED_TRACE(fmt::format("{}, seed {}", relation, seed));
        seedRandom(seed);
        // In a format string for fmt, doubled braces stand for single ones, and the lone {}
        // receives the relation. The single kind given to the groups leaves no difference by which
        // a group could be named.
        ASSERT_TRUE(startWith("CompareGroupSizeQuiz", fmt::format(R"("object": {{"size": {{"width": 99, "height": 99}},
                                          "number": {{"minimum": 2, "maximum": 8}}}},
                                          "game": {{"relation": ["{}"], "type": "yes_no", "group": 3}},
                                          "group": {{"kind": {{"minimum": 1, "maximum": 1}}}})",
                                                                  relation)));
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        ASSERT_EQ(groups.size(), 3U);
        std::set<int> sizes;
        // The set holds distinct sizes, so three entries mean that no two groups are equal. With
        // 2, 5 and 7, one group has more than the others and one has fewer, and yes is right for
        // either relation.
        for (const Math_Group* group : groups) sizes.insert(picturesIn(group));
        EXPECT_EQ(sizes.size(), 3U) << "one group has the most and one the fewest";
        answerYes(true);
    }
}

TEST_F(Comparing, TwoGroupsAskedWhetherTheyAreEqualShowAsManyKindsAsTheyAreGiven) {
    for (const auto& [sameKinds, seed] : {std::pair{true, 1}, {true, 2}, {false, 1}, {false, 2}}) {
        SCOPED_TRACE(fmt::format("same kinds {}, seed {}", sameKinds, seed));
        seedRandom(seed);
        // fmt writes a bool as true or false, which are also the words that JSON uses, so the flag
        // can be put in without quotes.
        ASSERT_TRUE(startWith("CompareGroupSizeQuiz", fmt::format(R"("object": {{"size": {{"width": 99, "height": 99}},
                                          "number": {{"minimum": 4, "maximum": 8}}}},
                                          "game": {{"relation": ["equal"], "type": "yes_no", "group_same_kind": {}}},
                                          "group": {{"kind": {{"minimum": 2, "maximum": 2}}}})",
                                                                  sameKinds)));
        std::set<std::string> kinds;
        for (const Math_Object* picture : pictures()) kinds.insert(picture->getImageSource()->id);
        // Each group is given two kinds. If they share them, two different ids are on the screen;
        // if each has its own, there are 2 + 2 = 4.
        EXPECT_EQ(kinds.size(), sameKinds ? 2U : 4U);
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        ASSERT_EQ(groups.size(), 2U);
        // The kinds play no part in the answer: groups of different things are still equal when
        // they hold as many pictures.
        answerYes(picturesIn(groups[0]) == picturesIn(groups[1]));
    }
}

TEST_F(Comparing, ThingsAreCountedOneTwoThreeInTheOrderOfTaps) {
    forEach({"groups-whose-box"}, [&](auto) {
        const std::vector<Math_Group*> groups = shown<Math_Group>();
        Objects inFirst = pictures();
        // Keeps the pictures whose position lies inside the first group. Taps on pictures of both
        // groups would mix two counts in the numbers checked below.
        std::erase_if(inFirst, [&](Math_Object* p) { return !groups[0]->containsWorldPoint(p->getWorldPosition()); });
        ASSERT_GE(inFirst.size(), 2U);
        // The second picture is tapped first, so a count by place instead of by tap would show.
        // The third tap goes to it again and must leave its 1 alone.
        for (Math_Object* picture : {inFirst[1], inFirst[0], inFirst[1]}) {
            app.tap(picture);
            // A tap that counts holds the touches back for a moment, so without this wait the next
            // one could be lost.
            awaitTurn();
        }
        EXPECT_EQ(inFirst[1]->getValueText(), "1");
        EXPECT_EQ(inFirst[0]->getValueText(), "2") << "a counted one is not counted again";
    });
}

TEST_F(Comparing, TheBalanceTipsTowardTheHeavierOneWhichIsTheAnswer) {
    // Heights grow upwards in the window, so the picture with the smaller y hangs lower and is the
    // heavier one.
    const auto lower = [&] {
        const Objects both = pair();
        return both[0]->getWorldPosition().y < both[1]->getWorldPosition().y ? both[0] : both[1];
    };
    // Less than one point between the two counts as level, which leaves room for rounding in the
    // beam's position.
    const auto level = [&] {
        const Objects both = pair();
        return std::abs(both[0]->getWorldPosition().y - both[1]->getWorldPosition().y) < 1;
    };
    // The pictures ride on the beam, which tips once the question has begun.
    const auto beamAtRest = [&] {
        // The beam is reached as the parent of a picture. Without a parent the answer is false, so
        // the wait goes on instead of reading a null pointer.
        const Node* beam = pair()[0]->getParent();
        return beam && beam->getActionCount() == 0;
    };
    // Any node that is not a picture widget gives an empty name. The searches below then find
    // nothing in it, and such a node is passed over.
    const auto pictureOf = [](const Node* node) {
        const auto* view = dynamic_cast<const engine::PictureWidget*>(node);
        return view ? view->getPicture() : std::string{};
    };
    forEach({"balance-tap", "balance-place", "balance-same-weight", "balance-place-same"}, [&](auto name) {
        if (name == "balance-place" || name == "balance-place-same") {
            // The cards wait on the strip's two places, one on each, and are dragged from there.
            const Objects cards = freeCards();
            ASSERT_EQ(cards.size(), 2U);
            const WeakRef<Node> strip = cards[0]->getParent();
            ASSERT_NE(strip, nullptr);
            EXPECT_THAT(pictureOf(strip.get()), testing::HasSubstr("mini_bar_2"));
            // A set of the places that hold a card. Two cards on one place would leave a single
            // entry, so a size of 2 shows both that each card stands on a place and that the
            // places differ.
            std::set<const Node*> placesTaken;
            for (const Math_Object* waiting : cards) {
                EXPECT_EQ(waiting->getParent(), strip.get());
                for (const Ref<Node>& place : strip->getChildren()) {
                    // The strip may have children other than the two places, which are told apart
                    // by their picture.
                    if (pictureOf(place.get()).find("mini_bar_object") == std::string::npos) continue;
                    if (place->containsWorldPoint(waiting->getWorldPosition())) placesTaken.insert(place.get());
                }
            }
            EXPECT_EQ(placesTaken.size(), 2U) << "each card stands on a place of its own";
            if (name == "balance-place-same") {
                // The yes and the no stand from the start, the yes left of the strip and the no right of it.
                const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
                ASSERT_EQ(buttons.size(), 2U);
                const Rect box = strip->getWorldBox();
                EXPECT_EQ(buttons[0]->getTextString(), "Yes");
                EXPECT_LE(buttons[0]->getWorldBox().maxX(), box.minX()) << "the yes stands on the strip";
                EXPECT_GE(buttons[1]->getWorldBox().minX(), box.maxX()) << "the no stands on the strip";
            }
            // Onto the two pans, which the supply's cards can reach; a drop beside them sends the card back.
            const std::vector<Math_Slot*> pans = app.findAll<Math_Slot>();
            ASSERT_EQ(pans.size(), 2U);
            const WeakRef<Math_Object> card = freeCards().front();
            const Vec2 from = card->getWorldPosition();
            // Dropped 300 points above the height of the pans and straight over the card's own
            // place. The card must return, and it must be back before the real placing begins.
            app.drag(from, {from.x, pans[0]->getWorldPosition().y + 300});
            awaitTurn();
            EXPECT_TRUE(isAt(card, from)) << "a card dropped beside the pans goes back";
            for (Math_Slot* pan : pans) {
                // The free cards are looked up afresh for each pan. Once the first card lies on
                // its pan, front() is the one still waiting on the strip.
                app.drag(freeCards().front()->getWorldPosition(), pan->getWorldPosition());
                awaitTurn();
                // The tilt is checked only between the two placings, while a single pan is loaded.
                if (pan != pans[0]) continue;
                // A lone loaded pan goes down, also where the two are asked to weigh the same.
                app.wait(2);
                // The first pan has to be more than 10 points lower, so that a slight sway does
                // not pass for a tilt.
                EXPECT_LT(pans[0]->getWorldPosition().y, pans[1]->getWorldPosition().y - 10) << "the beam stays level";
            }
            expectAccepted();
        }
        // The heights are read below, and a beam still swinging could look level for a moment or
        // show the wrong side lower.
        ASSERT_TRUE(app.waitUntil(beamAtRest, turnSeconds)) << "the beam does not come to rest";
        if (name == "balance-same-weight" || name == "balance-place-same") return answerYes(level());
        ASSERT_FALSE(level()) << "one is heavier";
        Math_Object* heavier = lower();
        const Objects both = pair();
        // Comparing the two conditions serves both questions: for "heavier" it fits the lower
        // picture, and for any other wording it fits the one that is not lower.
        choose<Math_Object>(both, [&](Math_Object* o) { return (o == heavier) == asks("heavier"); });
    });
}

TEST_F(Comparing, TheYesOrTheNoAnswersThePlacingTooAndThenTheWeights) {
    forEach({"balance-place-same"}, [&](auto) {
        // Whichever comes first ends the placing: here the right button, with both pictures still on the strip.
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        ASSERT_EQ(buttons.size(), 2U);
        // This test is about how the two questions follow one another, so the right button is
        // taken from isCorrect and not worked out from the weights.
        choose<Math_Answer>(buttons, &Math_Answer::isCorrect);
        // The index counts from 0, so 1 is the question about the weights, which comes after the
        // placing.
        ASSERT_EQ(quiz->questionIndex(), 1);
        EXPECT_EQ(pair().size(), 2U) << "the pictures left on the strip go nowhere";
        // The same two buttons answer the weights, undimmed, and the hint shows the right one rather than a drag.
        for (Math_Answer* button : buttons) {
            bool dimmed = false;
            // The whole tree below the button is looked at, since a child may be faded while the
            // button itself is at full opacity. One part below 255 is enough.
            button->forEachInTree([&](Node& part) { dimmed = dimmed || part.getOpacity() < 255; });
            EXPECT_FALSE(dimmed) << button->getTextString() << " stays dimmed";
        }
        const auto hint = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(hint);
        // Asserted before the points are read, as only for a tap is the first point expected to
        // lie on a button.
        ASSERT_EQ(hint->kind, HintGesture::Kind::tap) << "the hint drags a picture that can no longer be placed";
        // isCorrect is asked again for the second question, where the right button may not be the
        // one chosen for the placing.
        const auto right = std::ranges::find_if(buttons, &Math_Answer::isCorrect);
        EXPECT_TRUE((*right)->getWorldBox().contains(hint->points.at(0)));
        choose<Math_Answer>(buttons, &Math_Answer::isCorrect);
        EXPECT_EQ(quiz->getState(), State::ended);
    });
}

TEST_F(Comparing, TheTwoOnTheBalanceDifferInTheKeyTheActivityNames) {
    // Of the eight animals, four are pets and three farm animals: two drawn at random are often of one kind.
    for (const bool placing : {false, true}) {
        // Of the 28 pairs that eight animals make, 6 are two pets and 3 are two farm animals, so 9
        // in 28 share a kind. If the kind were ignored, thirty plays without such a pair would
        // come up less than once in 50,000 times.
        for (int seed = 1; seed <= 30; ++seed) {
            seedRandom(seed);
            // The icons are asked to share a family and to differ in kind, and each pair is held
            // to the second of these below. The flag goes in as true or false, so both ways of
            // playing are covered.
            ASSERT_TRUE(startWith("CompareWeightTwoObjectsQuiz",
                                  fmt::format(R"("game": {{"compare": ["Big", "Small"], "game_play": {}}},
                                      "object": {{"size": {{"width": 150, "height": 150}}}},
                                      "icon": {{"same": "family", "different": "kind"}})",
                                              placing),
                                  "balance-tap", R"({"common": "none"})"));
            ASSERT_TRUE(waitsForChild());
            const Objects both = pair();
            ASSERT_EQ(both.size(), 2U);
            EXPECT_NE(nameOf(both[0], "kind"), nameOf(both[1], "kind"))
                << nameOf(both[0]) << " and " << nameOf(both[1]) << ", seed " << seed;
        }
    }
}

// A maximum of things below the kinds' count plays with one thing of each kind.
TEST_F(Comparing, FewerThingsForTheBoxThanKindsAreOneOfEachKind) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        ASSERT_TRUE(startWith("MoveCorrectObjectToBoxQuiz",
                              R"("game": {"compare_key": "length", "request": ["big"]},
                                 "object": {"kind": {"minimum": 3, "maximum": 3}, "number": {"maximum": 1},
                                     "size": {"width": 300, "height": 60}, "fit_size": "height", "show": "icon"},
                                 "icon": {"different": "id"})",
                              "box-longest-pencil", R"({"common": "none"})"));
        const Objects cards = freeCards();
        ASSERT_EQ(cards.size(), 3U);
        std::set<std::string> kinds;
        // Collected by id and not by name, as the options ask for pictures that differ in id.
        // Three cards with three ids are one of each kind.
        for (const Math_Object* card : cards) kinds.insert(card->getImageSource()->id);
        EXPECT_EQ(kinds.size(), 3U) << "two things are of one kind";
    }
}

// Things that keep their height lie one under another from one left edge, under the box; things that keep their
// width stand on one floor in a row after the box. Either way their lengths are seen against each other.
TEST_F(Comparing, ThingsForTheBoxKeepingOneSideLineUpOnTheOther) {
    for (const bool keepsHeight : {true, false}) {
        SCOPED_TRACE(keepsHeight ? "height" : "width");
        const std::string files = keepsHeight ? "box-longest-pencil" : "box-tallest-tower";
        const play::CourseEntry* entry = courseEntry(files);
        ASSERT_NE(entry, nullptr);
        // The side that is kept is the short one: 300 by 60 keeps its height for the pencils, and
        // 44 by 300 keeps its width for the towers. The other side is free to show the length.
        ASSERT_TRUE(startWith("MoveCorrectObjectToBoxQuiz",
                              fmt::format(R"("game": {{"compare_key": "{}", "request": ["big"]}},
                                  "object": {{"kind": {{"minimum": 3, "maximum": 3}}, "number": {{"maximum": 3}},
                                      "size": {{"width": {}, "height": {}}}, "fit_size": "{}", "show": "icon"}},
                                  "icon": {{"different": "id"}})",
                                          keepsHeight ? "length" : "height", keepsHeight ? 300 : 44,
                                          keepsHeight ? 60 : 300, keepsHeight ? "height" : "width"),
                              files, R"({"common": "none"})"));
        ASSERT_TRUE(waitsForChild());
        app.wait(2);
        const Objects cards = freeCards();
        ASSERT_EQ(cards.size(), 3U);
        const Rect box = app.findAll<Math_Slot>().front()->getWorldBox();
        // Collects the places along the direction in which the things are laid out, cut to whole
        // points: heights for the column, distances from the left for the row.
        std::set<int> across;
        for (const Math_Object* card : cards) {
            const Rect drawn = card->getWorldBox();
            if (keepsHeight) {
                // Each card is measured against the first, within one point. Lengths can be
                // compared by eye only when they start from the same line.
                EXPECT_NEAR(drawn.minX(), cards.front()->getWorldBox().minX(), 1) << "the column has no left edge";
                // Heights grow upwards, so the top of a thing being under the bottom of the box
                // means that it lies wholly below it.
                EXPECT_LT(drawn.maxY(), box.minY()) << "a thing stands beside the box";
                across.insert(static_cast<int>(drawn.center().y));
            } else {
                // The towers start from their lower edges, as the pencils do from their left ones,
                // so the difference in height shows at the top.
                EXPECT_NEAR(drawn.minY(), cards.front()->getWorldBox().minY(), 1) << "the row has no floor";
                EXPECT_GT(drawn.minX(), box.maxX()) << "a thing stands before the box";
                across.insert(static_cast<int>(drawn.center().x));
            }
        }
        // Centres at 420, 340 and 260 give three entries. Two things at one height in the column,
        // or at one distance in the row, would leave two.
        EXPECT_EQ(across.size(), 3U) << "two things stand side by side";
    }
}

// Pencils too many for a column under the box lie beside it. Tall ones once drew a box twice as wide as the window,
// and seven of the course's size reached past the right edge. They and the box are drawn smaller to fit.
TEST_F(Comparing, ThingsForTheBoxAndTheBoxFitInTheWindow) {
    const struct {
        int most;
        int height;
    } cases[]{{7, 60}, {3, 300}};
    // The first case has many things of the usual height, the second few but very tall ones. They
    // strain the layout in different ways, by number and by the width that follows from the
    // height.
    for (const auto& each : cases) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(fmt::format("{} pencils {} high, seed {}", each.most, each.height, seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("MoveCorrectObjectToBoxQuiz",
                                  fmt::format(R"("game": {{"compare_key": "length", "request": ["big"]}},
                                  "object": {{"kind": {{"minimum": 3, "maximum": 3}}, "number": {{"maximum": {}}},
                                      "size": {{"width": 300, "height": {}}}, "fit_size": "height", "show": "icon",
                                      "display": "horizontal"}},
                                  "icon": {{"same": "kind", "different": "id"}})",
                                              each.most, each.height),
                                  "box-longest-pencil", R"({"common": "none"})"));
            ASSERT_TRUE(waitsForChild());
            // Gives the things time to reach their places, since the boxes read below are those of
            // the current moment.
            app.wait(2);
            const Rect window({}, visibleSize());
            const Math_Slot* box = app.findAll<Math_Slot>().front();
            EXPECT_TRUE(window.contains(box->getWorldBox())) << "the box reaches past the window";
            for (const Math_Object* card : freeCards()) {
                const Rect drawn = card->getWorldBox();
                EXPECT_TRUE(window.contains(drawn)) << "a pencil reaches past the window";
                EXPECT_LE(drawn.maxY(), quiztest::roomTop(*quiz));
                // A thing wider than the box could not be shown inside it, so when the layout
                // makes the one smaller, it has to keep the two in step.
                EXPECT_LE(drawn.size.width, box->getWorldBox().size.width) << "a pencil is wider than the box";
            }
        }
    }
}

TEST_F(Comparing, TheThingForTheBoxIsTheOneThatTheScreenShowsAsAsked) {
    forEach({"box-smallest", "box-heaviest", "box-longest-pencil", "box-tallest-tower", "box-smallest-number",
             "box-odd-one-out", "box-odd-one-out-more", "box-like-the-first"},
            [&](auto name) {
                const Objects cards = freeCards();
                ASSERT_GE(cards.size(), 2U);
                // One measure for each activity: the drawn height for towers, the written number
                // for numbers, and the drawn width otherwise. The number is turned into a float so
                // that the same comparison serves all three.
                const auto measure = [&](const Math_Object* card) {
                    if (name == "box-tallest-tower") return drawnHeight(card);
                    return name == "box-smallest-number" ? static_cast<float>(numberOn(card)) : drawnWidth(card);
                };
                // Without one of these words the question asks for the least, such as the smallest
                // or the shortest.
                const bool most =
                    asks("biggest") || asks("heaviest") || asks("longest") || asks("largest") || asks("tallest");
                // Taken over all the cards before one is moved. The measures are floats made on
                // the fly, and minmax returns copies of them, so nothing here refers back into the
                // view.
                const auto [low, high] = std::ranges::minmax(cards | std::views::transform(measure));
                const std::function<bool(Math_Object*)> fits = [&](Math_Object* card) {
                    if (name == "box-odd-one-out" || name == "box-odd-one-out-more") {
                        // The odd one out is the card whose id occurs once among the cards. With
                        // ids a, a, a and b, each a is counted three times and b once, so b fits.
                        return std::ranges::count(cards, card->getImageSource()->id,
                                                  [](const Math_Object* c) { return c->getImageSource()->id; }) == 1;
                    }
                    if (name == "box-like-the-first") return asks(nameOf(card));
                    // An exact comparison is right here, as the limits were found with the same
                    // measure on the same cards.
                    return measure(card) == (most ? high : low);
                };
                fill(app.findAll<Math_Slot>().front()->getWorldPosition(), fits);
                expectAccepted();
            });
}

// A Vietnamese question calls the things by their own names, each with its classifier: "quả lê", not "cái".
TEST_F(Comparing, InVietnameseTheQuestionCallsTheThingsByTheirOwnClassifier) {
    // The language is a setting shared by the whole process, so it must be chosen before the
    // activities start, and put back at the end for the tests that search for English words. A
    // failed ASSERT inside the function passed to forEach leaves only that function, so the line
    // that puts it back is still reached.
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    forEach({"order-sizes", "order-big-to-small", "two-bigger-on-the-left"}, [&](const std::string&) {
        const Objects things = shown<Math_Object>([](Math_Object* o) { return o->getImage()->isVisible(); });
        ASSERT_FALSE(things.empty());
        const std::string name = nameOf(things.front());
        EXPECT_TRUE(asks(name)) << question() << " does not name the " << name;
        // A name that itself begins with the word brings it into the question rightly, so only the
        // other names are checked for its absence.
        if (!name.starts_with("cái")) {
            EXPECT_FALSE(asks("cái")) << question();
        }
    });
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
}

// Vietnamese names carry no plural, so the question about several things marks none either: "Đây là gì?" over two
// rabbits, whose button says "Con thỏ", not "Những cái này là gì?".
TEST_F(Comparing, InVietnameseTheQuestionAboutSeveralThingsAgreesWithTheirName) {
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    forEach({"what-is-it-of-four"}, [&](const std::string&) {
        const Objects things = pictures();
        // With one thing on the screen the question would be singular anyway and would show
        // nothing about several.
        ASSERT_GT(things.size(), 1u);
        // Turned to lower case, so that a word at the beginning of the question, which has a
        // capital, is found as well.
        const std::string asked = kqhelper::string::toLower(question());
        EXPECT_EQ(asked.find("những"), std::string::npos) << asked;
        EXPECT_EQ(asked.find("các"), std::string::npos) << asked;
        answer(math::text::capitalized(nameOf(things.front(), "name_n")));
    });
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
}

TEST_F(Comparing, ThingsArePutInTheOrderThatTheyShowBySwapping) {
    // The first three keep the order that they name, for every seed; the others draw it.
    const std::initializer_list<std::string> names{"order-sizes",   "order-sizes-5",  "order-big-to-small",
                                                   "order-pencils", "order-heaviest", "order-towers"};
    forEach(names, [&](auto name) {
        const bool column = name == "order-pencils";
        // Towers stand at one width.
        const auto measure = name == "order-towers" ? drawnHeight : drawnWidth;
        // The direction is read from the question, because some of these activities draw it anew
        // at each play.
        const bool rising = asks("smallest") || asks("shortest") || asks("lightest");
        if (name.starts_with("order-sizes")) {
            EXPECT_TRUE(rising) << "it asks from the smallest";
        } else if (name == "order-big-to-small") {
            EXPECT_FALSE(rising) << "it asks from the biggest";
        }
        // Place by place, from the left or the top.
        const auto row = [&] {
            // Looked up and sorted at each call, since a swap changes which card stands where. In
            // a column the key is the negative height, so that the top comes first, as the left
            // end does in a row.
            Objects cards = freeCards();
            std::ranges::sort(
                cards, {}, [&](Math_Object* c) { return column ? -c->getWorldPosition().y : c->getWorldPosition().x; });
            return cards;
        };
        const int count = static_cast<int>(row().size());
        ASSERT_GE(count, 3);
        const WeakRef<Math_Object> first = row().front();
        const Vec2 from = first->getWorldPosition();
        // Well off the line of places: 400 points down for the column, 250 points up for the row.
        app.drag(from, from + Vec2{0, column ? -400.f : 250.f});
        awaitTurn();
        EXPECT_TRUE(isAt(first, from)) << "a thing dropped away from the places goes back";
        const int wrongBefore = wrongAnswers();
        // A shift of 30 points along the line of things, which must still count as the card's own
        // place. The drop is therefore an answer, a wrong one, unlike the drop far away above.
        app.drag(from, from + Vec2{column ? 0 : 30.f, column ? 30.f : 0});
        awaitTurn();
        EXPECT_TRUE(isAt(first, from)) << "a thing dropped on its own place stays there";
        EXPECT_EQ(wrongAnswers(), wrongBefore + 1) << "a thing put back on its own place is a move towards the hint";
        // Sorts by choosing: for each place the next card in order is taken from those not yet
        // placed and swapped in. Sizes 3, 1, 2 from the smallest become 1, 3, 2 and then 1, 2, 3.
        // The play may end before the last place is reached, which stops the loop.
        for (int place = 0; place < count && quiz->getState() == State::playing; ++place) {
            const Objects now = row();
            // Leaves out the cards already in order, so that a card placed earlier is not chosen
            // again.
            const auto rest = std::ranges::subrange(now.begin() + place, now.end());
            Math_Object* next =
                rising ? *std::ranges::min_element(rest, {}, measure) : *std::ranges::max_element(rest, {}, measure);
            // A card that measures the same already stands here. Dragging it onto itself would
            // count as a wrong answer, as checked above, so the place is left as it is.
            if (measure(next) == measure(now[place])) continue;
            app.drag(next->getWorldPosition(), now[place]->getWorldPosition());
            awaitTurn();
        }
        EXPECT_NE(quiz->getState(), State::playing) << "the things stand in order";
        expectAccepted();
    });
}

TEST_F(Comparing, NamesToChooseStandOnTheBottomBarAndTheYesOrNoOnTheSea) {
    // A button is on the bar when its position lies within a shown picture whose file name
    // contains "botbg". The picture behind it is what is tested, not a height, so the check holds
    // wherever the bar is drawn.
    const auto onBar = [&](const Math_Answer* button) {
        return !shown<ImageView>([&](ImageView* view) {
                    return view->getPicture().find("botbg") != std::string::npos &&
                           view->containsWorldPoint(button->getWorldPosition());
                }).empty();
    };
    for (const auto& [activity, barred] : std::vector<std::pair<std::string, bool>>{
             {"what-is-it", true}, {"where-is-it", true}, {"are-these", false}, {"odd-or-even-10", false}}) {
        forEach({activity}, [&](auto) {
            for (const Math_Answer* button : shown<Math_Answer>()) {
                EXPECT_EQ(onBar(button), barred) << button->getTextString();
            }
        });
    }
}

TEST_F(Comparing, WhatAThingIsOrWhetherANumberIsOddIsReadFromTheScreen) {
    forEach({"what-is-it", "what-is-it-of-four", "are-these", "are-these-fruits"}, [&](auto name) {
        const Objects shownThings = pictures();
        ASSERT_FALSE(shownThings.empty());
        if (name == "what-is-it" || name == "what-is-it-of-four") {
            // The question and its answer agree in number: "What is this?" "Rabbit", "What are these?" "Rabbits".
            const bool several = shownThings.size() > 1;
            // Both directions are checked: several pictures need "these", and a single one must do
            // without it.
            EXPECT_EQ(asks("these"), several) << question();
            return answer(math::text::capitalized(nameOf(shownThings.front(), several ? "name_n" : "name_1")));
        }
        // The question names one kind in the plural, and it is a yes when the first picture has
        // that name. The picture's own words are looked for in the question, so no list of names
        // is needed.
        if (name == "are-these") return answerYes(asks(nameOf(shownThings.front(), "name_n")));
        // One picture of another kind is enough for a no, as the question is about all of them
        // together.
        answerYes(std::ranges::all_of(shownThings, [&](const Math_Object* o) { return asks(nameOf(o, "kind")); }));
    });
    // Where the thing stands is drawn into its picture, which carries the words for it.
    forEach({"where-is-it", "is-it-there"}, [&](auto name) {
        // The words for the place belong to the picture itself. They are the caption of the right
        // button in one activity and are looked for in the question in the other.
        const std::string where = nameOf(pictures().front(), "position");
        ASSERT_FALSE(where.empty());
        name == "is-it-there" ? answerYes(asks(where)) : answer(where);
    });
    forEach({"odd-or-even-10", "odd-or-even-20", "is-it-even"}, [&](auto name) {
        // Pictures without a written value are left out. Exactly one number must remain, or it
        // would be unclear which one the question is about.
        const Objects labels = shown<Math_Object>([](Math_Object* o) { return !o->getValueText().empty(); });
        ASSERT_EQ(labels.size(), 1U);
        const bool odd = numberOn(labels.front()) % 2 == 1;
        // Answers a question for odd and one for even alike. For 7 asked about even, false == true
        // gives a no; for 8 asked about even, false == false gives a yes.
        if (name == "is-it-even") return answerYes(asks("odd") == odd);
        answer(odd ? "odd" : "even");
    });
}

// A picture with a name and a plural says each place between them, on the buttons and in the question.
TEST_F(Comparing, APlaceIsSaidBetweenThePicturesNameAndPlural) {
    for (const char* name : {"where-is-it", "is-it-there"}) {
        SCOPED_TRACE(name);
        // Made anew for each activity, because the icons inside the copy are changed and must not
        // carry over to the next.
        const TemporaryFolder folder;
        ASSERT_TRUE(copyOfActivity(name, folder));
        changeIcons(folder, [](rapidjson::Document& icons) {
            for (auto& language : icons.GetArray()) {
                for (auto& icon : language["icons"].GetArray()) {
                    // The strings added here are literals, which rapidjson refers to without
                    // copying. PushBack then moves the value into the array, so a new one has to
                    // be built for every icon, and both calls use the document's allocator so that
                    // the memory lives as long as the document.
                    rapidjson::Value plural(rapidjson::kObjectType);
                    plural.AddMember("key", "name_n", icons.GetAllocator());
                    plural.AddMember("text", "here", icons.GetAllocator());
                    icon["props"].PushBack(plural, icons.GetAllocator());
                }
            }
        });
        quiz = dynamic_cast<Math_Quiz*>(
            play::startActivity(app, play::entryInFolder(folder.path(), "WhatObjectIsThisQuiz")));
        ASSERT_NE(quiz, nullptr);
        awaitTurn();
        const Math_Object* picture = pictures().front();
        // The order under test: name, place, plural. A picture called "cat" with the place "on the
        // box" gives "cat on the box here", since every plural was set to "here".
        const std::string said = nameOf(picture) + " " + nameOf(picture, "position") + " here";
        // This activity answers with yes or no, so the three parts can be looked for only in its
        // question and not on its buttons.
        if (std::string(name) == "is-it-there") {
            EXPECT_TRUE(asks(" here")) << question();
            continue;
        }
        std::set<std::string> captions;
        for (const Math_Answer* button : shown<Math_Answer>()) captions.insert(button->getTextString());
        // The captions are in a set, so a size of 3 also shows that no two buttons say the same.
        EXPECT_EQ(captions.size(), 3U);
        EXPECT_TRUE(std::ranges::all_of(captions, [](const std::string& c) { return c.ends_with(" here"); }))
            << fmt::format("{}", fmt::join(captions, " / "));
        answer(said);
    }
}

TEST_F(Comparing, EveryPictureThatFitsIsTouchedAndNoOther) {
    forEach({"touch-the-red", "touch-not-red", "touch-the-big", "touch-as-long", "touch-same-kind"}, [&](auto name) {
        // What may be tapped is to be chosen from. Shown pictures that take no touch are gathered
        // separately as apart, such as the ribbon that the pencils are matched with.
        const Objects all =
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; });
        ASSERT_GE(all.size(), 3U);
        const auto apart =
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::none; });
        const bool big = asks("big");
        float largest = 0;
        for (const Math_Object* o : all) largest = std::max(largest, drawnWidth(o));
        // The pencils are drawn to their lengths beside the ribbon, whose length its picture carries.
        const auto length = [](const Math_Object* o) { return o->getImageSource()->getComparisonValue("length"); };
        if (name == "touch-as-long") {
            // Each pencil was once drawn as wide as its box, so that all looked as long as one another.
            for (const Math_Object* o : all) {
                // Holds in both directions: a pencil as long as the ribbon is drawn within one
                // point of its width, and a pencil of another length must differ by at least a
                // point. Either half alone would let pencils of one width through.
                EXPECT_EQ(std::abs(drawnWidth(o) - drawnWidth(apart.front())) < 1, length(o) == length(apart.front()))
                    << "a pencil " << length(o) << " long is drawn " << drawnWidth(o) << " wide beside a ribbon "
                    << length(apart.front()) << " long drawn " << drawnWidth(apart.front()) << " wide";
            }
        }
        const auto fits = [&](Math_Object* o) {
            if (name == "touch-as-long") return length(o) == length(apart.front());
            // Among the pictures of the kind asked for, the big ones are those as wide as the
            // widest of all. With widths 150, 150 and 90, a question for the big takes the first
            // two, and one for the small takes the 90.
            if (name == "touch-the-big") return asks(nameOf(o, "kind")) && (drawnWidth(o) == largest) == big;
            if (name == "touch-same-kind") return asks(nameOf(o, "kind"));
            // The two colour activities share this line. Normally a picture fits when its colour
            // is named in the question; for touch-not-red the comparison is turned round, and it
            // fits when its colour is not named.
            return asks(nameOf(o, "color")) != (name == "touch-not-red");
        };
        Objects right;
        std::ranges::copy_if(all, std::back_inserter(right), fits);
        ASSERT_FALSE(right.empty());
        const auto wrong = std::ranges::find_if(all, [&](Math_Object* o) { return std::ranges::count(right, o) == 0; });
        // The wrong tap comes before the right ones, as the task is done once all of those are
        // found and a refusal could no longer be seen. It is left out when every picture fits.
        if (wrong != all.end()) expectRefused([&] { app.tap(*wrong); }, [&] { return showsWrong(*wrong); });
        for (Math_Object* each : right) {
            app.tap(each);
            awaitTurn();
        }
        // Once all are found, those not chosen fade to grey.
        if (wrong != all.end()) {
            // Held weakly, as the picture may be removed while the wait runs. One that is gone
            // makes the condition false instead of being read.
            const WeakRef<Math_Object> notChosen = *wrong;
            EXPECT_TRUE(app.waitUntil(
                [&] {
                    // White is the colour that leaves a picture untinted, so anything else shows
                    // that it has been dimmed.
                    return notChosen && notChosen->getImage()->getColor() != engine::Color{255, 255, 255};
                },
                2))
                << "a picture that was not chosen keeps its colours";
        }
        expectAccepted();
    });
}

// Pencils matched by their length with a ribbon keep their box's height and take their width from their pictures: in
// a large box they once reached far past the right edge, scattered or not, and scattered they lay over one another.
// All are drawn smaller to one scale, and apart.
TEST_F(Comparing, PicturesMatchedByLengthFitTheWindowAtOneScale) {
    // Each text starts with the value of "size" and runs on into number_total. It is put in
    // directly after the key below, so its braces and commas must fit there.
    const std::string sizes[]{R"({"width": 360, "height": 170}, "number_total": {"minimum": 6, "maximum": 6})",
                              R"({"width": 238, "height": 105}, "number_total": {"minimum": 5, "maximum": 5})"};
    for (const std::string& size : sizes) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(size + " seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("ChoosePerfectObjectsQuiz",
                                  R"("game": {"prop_cmp": [], "answer_type": true, "display": "scattered", )"
                                  R"("number_correct": {"minimum": 2, "maximum": 2}, )"
                                  R"("out_cmp": {"enable": true, "length": true}, "size": )" +
                                      size + "}",
                                  "touch-as-long", R"({"common": "none"})"));
            const Objects all = shown<Math_Object>();
            // Finds the ribbon by its touch permission: it is shown to be compared with and cannot
            // be touched. The assert after it matters, as the iterator is dereferenced for each
            // picture below.
            const auto apart = std::ranges::find(all, Math_Quiz::TouchPermission::none, &Math_Object::getTouch);
            ASSERT_NE(apart, all.end());
            const auto length = [](const Math_Object* o) { return o->getImageSource()->getComparisonValue("length"); };
            for (const Math_Object* o : all) {
                quiztest::expectInWindowBelowBar(*quiz, o->getWorldBox());
                // Only equal lengths are compared here, which is enough to show that pencils and
                // ribbon are drawn to one scale.
                if (length(o) == length(*apart)) {
                    EXPECT_NEAR(drawnWidth(o), drawnWidth(*apart), 1) << "one as long as the ribbon is drawn as long";
                }
                // Each is told apart and touched on its own: what one shows meets nothing that another shows.
                for (const Math_Object* other : all) {
                    if (other != o) {
                        // Pixels are compared, not boxes, because scattered pictures may have
                        // boxes that overlap at clear corners without one covering the other.
                        EXPECT_FALSE(showTogether(o, other)) << "one picture lies over another";
                    }
                }
            }
        }
    }
}

TEST_F(Comparing, OnlyTheSizesAreAskedForBigOrSmall) {
    // The question of the sizes, with pictures that share a kind and are drawn at one size.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        ASSERT_TRUE(startWith("ChoosePerfectObjectsQuiz",
                              R"("game": {"prop_cmp": ["kind"], "size": {"width": 150, "height": 150},
            "number_total": {"minimum": 4, "maximum": 5}, "number_correct": {"minimum": 2, "maximum": 2},
            "fix_icon": {"enable": false}})",
                              "touch-the-big", R"({"common": "none"})"));
        EXPECT_TRUE(asks("small")) << question();
    }
}

/// Where the rules of the types that compare, choose and sort place their pieces, as the child sees them at
/// 1024x768: a row for each figure.
TEST_F(Comparing, ThePiecesStandWhereTheRulesPlaceThem) {
    // One row of the table below. The measure is a function, because it can be taken only when its
    // activity is on the screen, long after the table is built.
    struct Case {
        std::string activity;
        std::string what;
        /// What is measured on the screen, and what the rules give.
        std::function<std::pair<float, float>()> measure;
        /// The rule is a limit that the measure may not pass, rather than a place.
        bool atMost = false;
    };
    const float height = engine::visibleSize().height;
    const float width = engine::visibleSize().width;
    const auto rowsOf = [&] {
        // Rounded, so that pictures of one row whose heights differ by a fraction give one entry.
        // The set is in rising order: the first entry is the lowest row and the last the highest.
        std::set<float> ys;
        for (Math_Object* object : pictures()) ys.insert(std::round(object->getWorldPosition().y));
        return std::vector<float>(ys.begin(), ys.end());
    };
    const auto theLine = [&] {
        const std::vector<ImageView*> lines = shown<ImageView>(
            [](ImageView* view) { return view->getPicture().find("line/line_1") != std::string::npos; });
        EXPECT_EQ(lines.size(), 1U);
        return lines.front();
    };
    const auto towers = [&] {
        Objects found = freeCards();
        std::ranges::sort(found, {}, [](Math_Object* o) { return o->getWorldPosition().x; });
        return found;
    };
    // Most rows give the measured value first and the rule second. Where the rule is a lower
    // limit, the two change places, so that the same "at most" check serves: "no narrower than
    // 200" becomes 200 at most the width.
    const std::vector<Case> cases{
        {"two-longer-pencil", "the pencils' middle, at 0.65 of the height",
         [&] {
             const Objects both = pair();
             return std::pair((both[0]->getWorldPosition().y + both[1]->getWorldPosition().y) / 2, 0.65f * height);
         }},
        {"two-longer-pencil", "the pencils three quarters of a box apart",
         [&] {
             const Objects both = pair();
             // A box is 2 times 70 points high, and three quarters of that are 105 between the two
             // middles.
             return std::pair(std::abs(both[0]->getWorldPosition().y - both[1]->getWorldPosition().y), 0.75f * 2 * 70);
         }},
        {"balance-tap", "the beam turning 153 points above the stand, which stands at 330",
         [&] { return std::pair(pair()[0]->getParent()->getWorldPosition().y, 330.f + 153); }},
        {"kinds-more", "a row of pictures 60 points above the next",
         [&] {
             const std::vector<float> rows = rowsOf();
             EXPECT_EQ(rows.size(), 2U);
             // From the middle of one row to the middle of the next is one picture's height plus
             // the gap of 60.
             return std::pair(rows.back() - rows.front(), pictures().front()->getHeight() + 60);
         }},
        {"groups-does-it-have-more", "the yes and the no across the lowest 0.3 of the height",
         [&] { return std::pair(shown<Math_Answer>().front()->getWorldPosition().y, 0.15f * height); }},
        {"are-these-fruits", "the pictures to name below the question",
         [&] {
             float top = 0;
             for (Math_Object* each : pictures())
                 top = std::max(top, each->getWorldPosition().y + each->getHeight() / 2);
             return std::pair(top, quiztest::roomTop(*quiz));
         },
         true},
        {"box-heaviest", "the box at the left, 100 points in",
         [&] {
             const Math_Slot* box = shown<Math_Slot>().front();
             return std::pair(box->getWorldPosition().x, box->getWidth() / 2 + 100);
         }},
        {"box-heaviest", "the box half way up",
         [&] { return std::pair(shown<Math_Slot>().front()->getWorldPosition().y, 0.5f * height); }},
        {"box-heaviest", "the things from 200 points beyond the box",
         [&] {
             // A lower limit, so the limit is the first value of the pair and the left edge of the
             // leftmost thing the second.
             const Math_Slot* box = shown<Math_Slot>().front();
             float left = 1e9;
             for (Math_Object* each : freeCards())
                 left = std::min(left, each->getWorldPosition().x - each->getWidth() / 2);
             return std::pair(box->getWidth() + 200, left);
         },
         true},
        {"choose-tallest-tower", "the floor 75 points up",
         [&] { return std::pair(theLine()->getWorldPosition().y, 75.f); }},
        {"choose-tallest-tower", "the floor from the first tower to the last and half a tower beyond each",
         [&] {
             const Objects all = towers();
             const float span = all.back()->getWorldPosition().x - all.front()->getWorldPosition().x;
             // The line's length is its content height. Towers at 200, 400 and 600 that are 100
             // wide span 400 between their middles, and half a tower at each end makes 500.
             return std::pair(theLine()->getContentSize().height, span + all.front()->getWidth());
         }},
        {"choose-tallest-tower", "each tower at most 50 points above the floor",
         [&] {
             float highest = 0;
             for (Math_Object* each : towers())
                 highest = std::max(highest, each->getWorldPosition().y - each->getHeight() / 2 - 75);
             // The highest foot is compared, so one tower standing too far up fails the row. The
             // 75 is the height of the floor checked above.
             return std::pair(highest, 50.f);
         },
         true},
        {"enough-copies-done", "the owners to copy for below the question",
         [&] {
             float top = 0;
             for (Math_Object* each :
                  shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; }))
                 top = std::max(top, each->getWorldBox().maxY());
             return std::pair(top, quiztest::roomTop(*quiz));
         },
         true},
        {"move-so-many-done", "the done button at 0.15 of the height",
         [&] { return std::pair(shown<Math_Answer>().front()->getWorldPosition().y, 0.15f * height); }},
        // The dolphin is 300 wide, a small animal 200.
        {"two-same-size", "the yes and the no on the dolphin",
         [&] { return std::pair(shown<Math_Answer>().front()->getContentSize().width, 300.f); }},
        {"two-bigger-on-the-left", "the yes and the no on the dolphin",
         [&] { return std::pair(shown<Math_Answer>().front()->getContentSize().width, 300.f); }},
        {"odd-or-even-10", "the even and the odd on small animals",
         [&] { return std::pair(shown<Math_Answer>().front()->getContentSize().width, 200.f); }},
        {"two-drag-the-longer", "the box in the middle of the bottom bar, a quarter of the height",
         [&] {
             const Math_Slot* box = shown<Math_Slot>().front();
             // Checked along with the height: the box has to belong to another parent than the
             // pencils, or it would share their area instead of lying on the bar.
             EXPECT_NE(box->getParent(), pair().front()->getParent()) << "the box lies where the pencils lie";
             return std::pair(box->getWorldPosition().y, 0.125f * height);
         }},
        {"kinds-more", "the kinds' buttons no narrower than 200",
         [&] { return std::pair(200.f, shown<Math_Answer>().front()->getContentSize().width); }, true},
        {"kinds-more", "the kinds' buttons within a third of the width, less 80",
         [&] { return std::pair(shown<Math_Answer>().front()->getContentSize().width, (width - 80) / 3); }, true},
        {"groups-whose-box", "the names' buttons no narrower than 0.2 of the height",
         [&] { return std::pair(0.2f * height, shown<Math_Answer>().front()->getContentSize().width); }, true},
        {"groups-whose-box", "the names' buttons within 0.3 of the width",
         [&] { return std::pair(shown<Math_Answer>().front()->getContentSize().width, 0.3f * width); }, true},
        {"enough-copies", "the thing to copy at 0.75 of its box of 140",
         [&] {
             const Objects source = freeCards();
             EXPECT_FALSE(source.empty());
             // 0.75 of 140 is 105 points, measured on the image and not on the card around it.
             return std::pair(source.front()->getImage()->getContentSize().width, 0.75f * 140);
         }},
    };
    for (const Case& each : cases) {
        // The activity is played anew for each row, also where several rows name the same one, so
        // no row depends on what an earlier one did.
        forEach({each.activity}, [&](auto) {
            const auto [measured, rule] = each.measure();
            if (each.atMost) {
                // One point of allowance, as for the exact places, so that rounding does not fail
                // a piece that stands right at its limit.
                EXPECT_LE(measured, rule + 1) << each.what;
            } else {
                EXPECT_NEAR(measured, rule, 1) << each.what;
            }
        });
    }
    // The answers that come in one after another: the balance's yes and no, the kinds' and the names' buttons.
    for (const std::string name : {"balance-same-weight", "kinds-more", "groups-whose-box"})
        expectAnswersRiseInTurn(name);
    // The groups to choose from, in a row or in a column, come in from the left and the right in turn.
    for (const std::string name : {"find-group-of-3", "find-group-stacked"}) {
        SCOPED_TRACE(name);
        seedRandom(1);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(name)));
        ASSERT_TRUE(quiz);
        // Catches the groups on their way in. Their positions at this moment are the starting
        // points for the comparison, so waiting until they rest would leave nothing to measure.
        ASSERT_TRUE(app.waitUntil([&] { return !moving().empty() && !shown<Math_Group>().empty(); }));
        std::map<Math_Group*, Vec2> from;
        for (Math_Group* group : shown<Math_Group>()) from[group] = group->getWorldPosition();
        awaitTurn();
        for (const auto& [group, at] : from) {
            const Vec2 moved = group->getWorldPosition() - at;
            // Compares how far each group still travelled sideways and upright. A group that did
            // not move fails too, since 0 is not greater than 0.
            EXPECT_GT(std::abs(moved.x), std::abs(moved.y)) << "a group comes in from below or above";
        }
    }
}

TEST_F(Comparing, SelfPlayComesToAnEnd) {
    forEach({"two-is-it-heavier", "two-drag-the-longer", "kinds-fewer", "groups-tap-two", "groups-which-color"},
            [&](auto) {
                // Hands the play over to the quiz itself, and the test only waits for the end. The
                // five activities cover a yes or no, a drag, buttons for kinds, taps on groups and
                // names.
                quiz->onAutoTesting();
                EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 60));
            });
}

TEST_F(Comparing, WhatCannotBePlayedIsRefused) {
    // Ends in a comma and a space, as does the next one, so a further member has to follow when a
    // case is put together.
    const std::string object = R"("object": {"size": {"width": 99, "height": 99}}, )";
    const std::string counted =
        R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 2, "maximum": 8}}, )";
    // Each row is a type with options that must not start. Often it is the numbers that rule it
    // out: three kinds with counts of 2 or 3 have two different counts to share between them, and
    // a range from 2 to 2 leaves no sizes that differ.
    const std::pair<std::string, std::string> cases[]{
        {"CompareTwoObjectsQuiz", object + R"("game": {"key": "size"})"},
        {"CompareTwoObjectsQuiz", object + R"("game": {"key": "size", "compare": ["bigger"]})"},
        {"CompareTwoObjectsQuiz", object + R"("game": {"compare": ["equal"]})"},
        {"CompareTwoObjectsQuiz", object + R"("game": {"key": "color", "compare": ["less"], "game_play": "names"})"},
        {"CompareTwoObjectsQuiz", object + R"("game": {"key": "size", "compare": ["equal"], "game_play": "names"})"},
        {"CompareTwoObjectsQuiz",
         object + R"("game": {"key": "size", "compare": ["more"], "game_play": "yes_no_clause"})"},
        // A picture and its copy are neither heavier nor lighter than each other.
        {"CompareTwoObjectsQuiz", object + R"("game": {"key": "weight", "compare": ["more"]}, "icon": {"same": "id"})"},
        {"CompareTwoObjectsQuiz",
         object + R"("game": {"key": "weight", "compare": ["less"]}, "icon": {"same": "none"})"},
        {"CompareNumberOfObjectsQuiz", object + R"("game": {"number_kind": 2, "game_type": "buttons"})"},
        {"CompareNumberOfObjectsQuiz",
         R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 2, "maximum": 3}},
                                          "game": {"number_kind": 3})"},
        {"CompareNumberOfObjectsQuiz",
         R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 2, "maximum": 2}},
                                          "game": {"game_rule": "same"})"},
        // One kind per group is the least; no range of sizes that can differ; nothing to be asked.
        {"CompareGroupSizeQuiz", object + R"("game": {"relation": ["more"]}, "group": {"type": "queue"})"},
        {"CompareGroupSizeQuiz",
         R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 2, "maximum": 2}},
                                    "game": {"relation": ["equal"], "type": "yes_no"}, "group": {"kind": {"minimum": 1, "maximum": 1}})"},
        {"CompareGroupSizeQuiz",
         counted +
             R"("game": {"relation": ["more"], "type": "answer"}, "group": {"kind": {"minimum": 1, "maximum": 1}})"},
        {"CompareGroupSizeQuiz",
         counted + R"("game": {"relation": ["equal"]}, "group": {"kind": {"minimum": 1, "maximum": 1}})"},
        {"CompareGroupSizeQuiz",
         counted + R"("game": {"relation": ["more"], "group": 1}, "group": {"kind": {"minimum": 1, "maximum": 1}})"},
        // The dots weigh nothing, so none is heavier.
        {"CompareWeightTwoObjectsQuiz", object + R"("game": {"compare": ["Big"]})"},
        {"CompareWeightTwoObjectsQuiz", object + R"("game": {"compare": []})"},
        // Nothing to ask for, an odd one out of two, more kinds than sizes, things all alike.
        {"MoveCorrectObjectToBoxQuiz", object + R"("game": {"compare_key": "size"})"},
        {"MoveCorrectObjectToBoxQuiz", R"("object": {"size": {"width": 99, "height": 99}, "number": {"maximum": 2}},
                                          "game": {"compare_key": "id", "request": ["different"]})"},
        {"MoveCorrectObjectToBoxQuiz", R"("object": {"size": {"width": 99, "height": 99}, "number": {"maximum": 8},
                                          "kind": {"minimum": 6, "maximum": 6}}, "game": {"compare_key": "size", "request": ["big"]})"},
        {"MoveCorrectObjectToBoxQuiz", R"("object": {"size": {"width": 99, "height": 99}, "number": {"maximum": 4}},
                                          "game": {"compare_key": "weight", "request": ["big"]})"},
        // Nothing to share, and nothing to touch.
        {"ChoosePerfectObjectsQuiz",
         R"("game": {"size": {"width": 99, "height": 99}, "number_correct": {"minimum": 1, "maximum": 1}})"},
        {"ChoosePerfectObjectsQuiz", R"("game": {"size": {"width": 99, "height": 99}, "prop_cmp": ["color"],
                                        "number_correct": {"minimum": 0, "maximum": 0}})"},
        // A question about one kind with names; too few pictures of other kinds to say no.
        {"WhatObjectIsThisQuiz",
         object +
             R"("game": {"game_mode": "answer", "fixed_question": true, "number_answer": {"minimum": 2, "maximum": 2}})"},
        {"WhatObjectIsThisQuiz",
         R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 9, "maximum": 9}},
                                    "game": {"fixed_question": true}, "icon": {"different": "name"})"},
        // More sizes than can be drawn apart; things that are all alike have no order.
        {"SortObjectInOrderQuiz",
         R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 6, "maximum": 6}},
                                     "game": {"compare_key": "size"})"},
        {"SortObjectInOrderQuiz",
         R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 3, "maximum": 3}},
                                     "game": {"compare_key": "weight"})"},
    };
    // A refusal is a false from startWith. EXPECT lets the rest of the table run after a failure,
    // and the printed options tell which row was accepted.
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << options;
}

}  // namespace
