// Each test measures the things as a child does: it stacks cubes beside a thing until the tower reaches its end, and
// counts them.
#include <fstream>
#include <map>
#include <ranges>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "CountingFixture.h"
#include "DrawnBar.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Texture.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/framework/QuizGuideCenter.h"
#include "quiz/kit/MeasuringTools.h"
#include "tests/play/LookTwice.h"

namespace {

std::pair<float, int> readRuler(Math_Object* ruler);

class Lengths : public Counting {
protected:
    static bool shows(const Math_Object* object, std::string_view picture) {
        return object->getImageSource() && object->getImageSource()->path.find(picture) != std::string::npos;
    }
    /// The things to measure: neither cubes nor their markers.
    Objects things() {
        return shown<Math_Object>(
            [](Math_Object* o) { return !shows(o, "gameui/measure/") && o->getImage()->isVisible(); });
    }
    /// The cubes or the marker of the tower beside the thing: in its column when it stands, in its row when it lies.
    /// A tower stands 100 points left of or below its thing; one laid from a cube apart stands to the right of it or
    /// above it, on the line of its marker, or once that has gone, on the line of the most laid cubes.
    Objects besides(const Math_Object* thing, std::string_view picture) {
        const Vec2 at = thing->getWorldPosition();
        const bool standing = thing->getHeight() > thing->getWidth();
        const auto across = [&](const Node* o) {
            return standing ? o->getWorldPosition().x - at.x : o->getWorldPosition().y - at.y;
        };
        const auto onLine = [&](float line, std::string_view shown_ = {}) {
            return shown<Math_Object>([&](Math_Object* o) {
                return shows(o, shown_.empty() ? picture : shown_) && std::abs(across(o) - line) < 2;
            });
        };
        if (!onLine(-100, "measure/cube").empty()) return onLine(-100);
        std::map<int, int> laid;
        for (Math_Object* o : shown<Math_Object>()) {
            if (!shows(o, "measure/cube") || across(o) <= 0) continue;
            if (shows(o, "cube_marker")) return onLine(across(o));
            laid[static_cast<int>(std::round(across(o)))] += !isCard(o);
        }
        if (laid.empty()) return {};
        return onLine(static_cast<float>(
            std::ranges::max_element(laid, {}, [](const auto& line) { return line.second; })->first));
    }
    Objects cubesOf(const Math_Object* thing) {
        Objects cubes = besides(thing, "measure/cube_");
        std::erase_if(cubes, [](const Math_Object* o) { return shows(o, "cube_marker"); });
        return cubes;
    }
    Math_Object* markerOf(const Math_Object* thing) {
        const Objects markers = besides(thing, "measure/cube_marker");
        return markers.empty() ? nullptr : markers.front();
    }
    /// Drags the top cube onto the marker until the marker has gone; returns the cubes of the tower.
    int measure(const Math_Object* thing) {
        for (int guard = 0; guard < 30; ++guard) {
            Math_Object* marker = markerOf(thing);
            if (!marker) break;
            Objects tops = cubesOf(thing);
            std::erase_if(tops, [](Math_Object* cube) { return !isCard(cube); });
            if (tops.empty()) break;
            app.drag(tops.front()->getWorldPosition(), marker->getWorldPosition());
            awaitTurn();
        }
        return static_cast<int>(cubesOf(thing).size());
    }
    /// The cube that stands apart, from which a row is laid.
    Math_Object* sourceCube() {
        const Objects sources =
            shown<Math_Object>([](Math_Object* o) { return shows(o, "measure/cube_") && isCard(o); });
        return sources.size() == 1 ? sources.front() : nullptr;
    }
    /// Drags copies of the cube apart onto the marker beside the thing until the marker has gone; returns the cubes
    /// of the row.
    int layRow(const Math_Object* thing) {
        for (int guard = 0; guard < 30 && quiz->getState() == State::playing; ++guard) {
            Math_Object* marker = markerOf(thing);
            Math_Object* source = sourceCube();
            if (!marker || !source) break;
            app.drag(source->getWorldPosition(), marker->getWorldPosition());
            awaitTurn();
        }
        return static_cast<int>(cubesOf(thing).size());
    }
    /// The row of cubes starts where the thing starts and ends where it ends.
    void expectRowAlong(const Math_Object* thing) {
        Objects cubes = cubesOf(thing);
        ASSERT_FALSE(cubes.empty());
        const bool standing = thing->getHeight() > thing->getWidth();
        const auto along = [&](const Node* node) {
            return standing ? node->getWorldPosition().y : node->getWorldPosition().x;
        };
        std::ranges::sort(cubes, {}, along);
        const float side = cubes.front()->getWidth();
        const float half = 0.5f * (standing ? thing->getHeight() : thing->getWidth()) * thing->getScale();
        EXPECT_NEAR(along(cubes.front()) - 0.5f * side, along(thing) - half, 2) << "the row starts elsewhere";
        EXPECT_NEAR(along(cubes.back()) + 0.5f * side, along(thing) + half, 2) << "the row ends elsewhere";
        // A measure's units touch: each cube's picture meets the next one's, with no gap and no overlap.
        for (std::size_t i = 1; i < cubes.size(); ++i) {
            const Rect before = cubes[i - 1]->getImage()->getWorldBox();
            const Rect after = cubes[i]->getImage()->getWorldBox();
            EXPECT_NEAR(standing ? after.minY() - before.maxY() : after.minX() - before.maxX(), 0, 1)
                << "between cubes " << i << " and " << i + 1;
        }
    }
    /// A card of another number is refused at the slot, and then the card of the number stays there.
    void place(const Math_Slot* slot, int number) {
        const auto cards = [this] {
            return shown<Math_Object>(
                [](Math_Object* o) { return isCard(o) && !o->isLocked() && !o->getValueText().empty(); });
        };
        const Objects before = cards();
        const Vec2 to = slot->getWorldPosition();
        if (const auto wrong = std::ranges::find_if(before, [&](Math_Object* c) { return numberOn(c) != number; });
            wrong != before.end()) {
            const WeakRef<Math_Object> card = *wrong;
            const Vec2 from = card->getWorldPosition();
            expectRefused([&] { app.drag(from, to); }, [&] { return isBack(card, from, to); });
        }
        const Objects now = cards();
        const auto right = std::ranges::find_if(now, [&](Math_Object* c) { return numberOn(c) == number; });
        ASSERT_NE(right, now.end()) << "no card shows the length";
        const WeakRef<Math_Object> card = *right;
        app.drag(card->getWorldPosition(), to);
        awaitTurn();
        EXPECT_TRUE(isAt(card, to)) << "the card of the length does not stay";
    }
    /// The tower's cubes reach exactly as far as the thing.
    static void expectAsLong(const Math_Object* thing, int cubes, float side) {
        const float length = std::max(thing->getWidth(), thing->getHeight()) * thing->getScale();
        EXPECT_NEAR(length, static_cast<float>(cubes) * side, 1) << "the tower does not end where the thing ends";
    }
};

TEST_F(Lengths, TheLongerOrShorterThingIsTheOneWithTheTallerOrLowerTower) {
    forEach({"length-longer-cubes", "length-shorter-cubes"}, [&](const std::string& name) {
        const Objects shownThings = things();
        ASSERT_GE(shownThings.size(), 2u);
        // A cube dropped far from its marker vanishes, and the tower keeps its height.
        const Math_Object* first = shownThings.front();
        const std::size_t before = cubesOf(first).size();
        app.drag(cubesOf(first).front()->getWorldPosition(), first->getWorldPosition() + Vec2{0, 300});
        awaitTurn();
        app.waitUntil([&] { return cubesOf(first).size() == before; }, 2);
        EXPECT_EQ(cubesOf(first).size(), before);

        std::map<const Math_Object*, int> towers;
        for (const Math_Object* thing : shownThings) {
            towers[thing] = measure(thing);
            const Objects cubes = cubesOf(thing);
            ASSERT_FALSE(cubes.empty());
            expectAsLong(thing, towers[thing], cubes.front()->getWidth());
            EXPECT_TRUE(std::ranges::none_of(cubes, isCard)) << "a complete tower still takes cubes";
        }
        const bool longer = name == "length-longer-cubes";
        const auto [low, high] = std::ranges::minmax(towers | std::views::values);
        choose<Math_Object>(
            shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::tap; }),
            [&](Math_Object* thing) { return towers[thing] == (longer ? high : low); });
    });
}

// The hand shows the thing to tap until the child has measured every thing, and then leaves the answer to it; the
// automatic player is still given its move.
TEST_F(Lengths, TheHandShowsTheAnswerOnlyUntilEveryThingIsMeasured) {
    QuizGuideCenter* hand = Math_Quiz::guide();
    forEach({"length-longer-cubes", "length-shorter-cubes"}, [&](const std::string&) {
        hand->onGuideStarted();
        EXPECT_TRUE(hand->isGuiding()) << "no hand before measuring";
        hand->guideNone();
        for (const Math_Object* thing : things()) measure(thing);
        hand->onGuideStarted();
        EXPECT_FALSE(hand->isGuiding()) << "the hand still shows the answer once every thing is measured";
        EXPECT_TRUE(hand->requestHint());
    });
}

// Lying things start on an upright line over the middle three quarters of the height, which once reached up under
// the question bar.
TEST_F(Lengths, TheLineThatLyingThingsStartOnStopsBelowTheQuestionBar) {
    forEach({"length-longer-cubes"}, [&](const std::string&) {
        const std::vector<engine::ImageView*> lines = shown<engine::ImageView>(
            [](engine::ImageView* view) { return view->getPicture().find("line/line_1") != std::string::npos; });
        ASSERT_EQ(lines.size(), 1U);
        const engine::Rect line = lines.front()->getWorldBox();
        EXPECT_NEAR(line.minY(), 0.125f * engine::visibleSize().height, 1);
        EXPECT_LE(line.maxY(), quiztest::roomTop(*quiz) + 1);
        for (const Math_Object* thing : things()) EXPECT_LE(thing->getWorldBox().maxY(), line.maxY());
    });
}

// Standing things stand on one line at 0.15 of the height and 110 points, and four feet of 100 points reached under a
// question bar of two lines: the line is then lower, as far as keeps the tallest clear of the bar, and their tools
// stand on it too.
TEST_F(Lengths, StandingThingsStandOnOneLineLoweredOnlyAsFarAsKeepsTheTallestClearOfTheQuestionBar) {
    forEach({"length-longer-feet", "length-how-long-cubes"}, [&](const std::string&) {
        const Objects standing = things();
        ASSERT_FALSE(standing.empty());
        float tallest = 0;
        for (const Math_Object* thing : standing) {
            EXPECT_NEAR(thing->getWorldBox().minY(), standing.front()->getWorldBox().minY(), 1);
            tallest = std::max(tallest, thing->getWorldBox().size.height);
        }
        const float line = standing.front()->getWorldBox().minY();
        EXPECT_NEAR(line, std::min(0.15f * engine::visibleSize().height + 110, quiztest::roomTop(*quiz) - tallest), 1);
        for (Math_Object* tool : shown<Math_Object>([](Math_Object* o) { return isCard(o); }))
            EXPECT_NEAR(tool->getWorldBox().minY(), line, 1) << "a tool stands off the things' line";
    });
}

// Where two things are the longest (or the shortest), both are shown, and either of them is right.
TEST_F(Lengths, AnyThingOfTheWantedLengthIsRight) {
    for (const char* name : {"length-longer-cubes", "length-shorter-cubes"}) {
        int ties = 0;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(fmt::format("{}, seed {}", name, seed));
            seedRandom(seed);
            const TemporaryFolder folder;
            ASSERT_TRUE(copyOfActivity(name, folder));
            // Lengths of 2, 3 and 7 become 8, and lengths of 5 and 6 become 4: three of the four sets of three then
            // hold two of the longest, and the fourth two of the shortest.
            const std::map<int, int> changed{{2, 8}, {3, 8}, {7, 8}, {5, 4}, {6, 4}};
            changeIcons(folder, [&](rapidjson::Document& icons) {
                for (auto& language : icons.GetArray()) {
                    for (auto& icon : language["icons"].GetArray()) {
                        for (auto& comparison : icon["comparision"].GetArray()) {
                            if (comparison["key"] != "number") continue;
                            const int length = std::stoi(comparison["value"].IsString()
                                                             ? comparison["value"].GetString()
                                                             : std::to_string(comparison["value"].GetInt()));
                            if (changed.contains(length)) comparison["value"].SetInt(changed.at(length));
                        }
                    }
                }
            });
            quiz = dynamic_cast<Math_Quiz*>(
                play::startActivity(app, play::entryInFolder(folder.path(), "FindLengthObjectQuiz")));
            ASSERT_NE(quiz, nullptr);
            awaitTurn();
            const Objects shownThings = things();
            std::map<const Math_Object*, int> towers;
            for (const Math_Object* thing : shownThings) towers[thing] = measure(thing);
            const auto [low, high] = std::ranges::minmax(towers | std::views::values);
            const int wanted = std::string(name) == "length-longer-cubes" ? high : low;
            const auto isWanted = [&](const Math_Object* thing) { return towers[thing] == wanted; };
            ASSERT_EQ(shownThings.size(), 3u) << "a thing of the wanted length is not shown";
            if (std::ranges::count_if(shownThings, isWanted) < 2) continue;
            ++ties;
            // The one that the hand does not show is right too.
            const std::optional<HintGesture> shownByHand = Math_Quiz::guide()->requestHint();
            ASSERT_TRUE(shownByHand);
            Math_Object* other = *std::ranges::find_if(shownThings | std::views::reverse, [&](Math_Object* thing) {
                return isWanted(thing) && thing->getWorldPosition().distanceTo(shownByHand->points.front()) > 5;
            });
            Math_Quiz::guide()->guideNone();
            app.tap(other);
            expectAccepted();
        }
        EXPECT_GT(ties, 0) << name << " drew no two things of the wanted length";
    }
}

// With things to measure and lengths to place, the hand shows the measuring first: the next cube onto a tower, or the
// ruler slid along the things; once every thing is measured, a card into its slot.
TEST_F(Lengths, TheHandShowsTheMeasuringBeforeTheLengths) {
    QuizGuideCenter* hand = Math_Quiz::guide();
    const auto onASlot = [&](Vec2 point) {
        return std::ranges::any_of(shown<Math_Slot>(),
                                   [&](Math_Slot* slot) { return slot->getWorldPosition().distanceTo(point) < 5; });
    };
    forEach({"measure-place-cubes", "measure-place-cubes-lying"}, [&](const std::string&) {
        std::optional<HintGesture> move = hand->requestHint();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->kind, HintGesture::Kind::drag);
        EXPECT_FALSE(onASlot(move->points.back())) << "the hand shows a length before the measuring";
        for (const Math_Object* thing : things()) measure(thing);
        move = hand->requestHint();
        ASSERT_TRUE(move);
        EXPECT_TRUE(onASlot(move->points.back())) << "once measured, the hand shows no length";
    });
    forEach({"measure-place-ruler", "measure-place-ruler-lying"}, [&](const std::string&) {
        const std::optional<HintGesture> move = hand->requestHint();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->kind, HintGesture::Kind::swipe) << "the ruler is not slid along the things";
        EXPECT_EQ(move->points.size(), things().size() + 1);
    });
}

// The lengths under a strip are marked with brown lines of a radius of 4.
TEST_F(Lengths, ALengthUnderAStripIsMarkedInBrown) {
    forEach({"length-sentence-join"}, [&](const std::string&) {
        const std::vector<engine::ImageView*> lines = shown<engine::ImageView>(
            [](engine::ImageView* view) { return view->getPicture().find("line/line_1") != std::string::npos; });
        ASSERT_FALSE(lines.empty());
        for (const engine::ImageView* line : lines) {
            EXPECT_EQ(line->getColor(), Math_Quiz::getColor4B("brown"));
            EXPECT_NEAR(std::min(line->getContentSize().width, line->getContentSize().height), 8, 0.5f);
        }
    });
}

TEST_F(Lengths, TheLengthOfAThingIsTheNumberOfCubesInItsTower) {
    forEach({"length-how-long-cubes"}, [&](const std::string&) {
        const Objects shownThings = things();
        ASSERT_EQ(shownThings.size(), 1u);
        const int cubes = measure(shownThings.front());
        expectAsLong(shownThings.front(), cubes, cubesOf(shownThings.front()).front()->getWidth());
        answer(std::to_string(cubes));
    });
}

// With three pictures, a tower stacked cube on cube goes 0, 2, 0, 1, 2 from its first cube on; a row laid from a cube
// apart is all of the one cube, copied.
TEST_F(Lengths, TheCubesOfATowerTakeTheirPicturesInTheirTurnAndARowFromACubeApartIsOneCube) {
    int checked = 0;
    forEach({"length-how-long-cubes", "measure-lay-cubes-first", "measure-lay-cubes-up"}, [&](const std::string& name) {
        const Math_Object* thing = things().front();
        const bool fromApart = name != "length-how-long-cubes";
        const Math_Object* apart = sourceCube();
        const std::string unit = fromApart && apart ? apart->getImageSource()->path : "";
        const int cubes = fromApart ? layRow(thing) : measure(thing);
        Objects tower = cubesOf(thing);
        ASSERT_EQ(std::ssize(tower), cubes);
        const bool standing = thing->getHeight() > thing->getWidth();
        std::ranges::sort(tower, {}, [&](const Node* cube) {
            return standing ? cube->getWorldPosition().y : cube->getWorldPosition().x;
        });
        std::vector<std::string> pictures;
        for (const Math_Object* cube : tower) pictures.push_back(cube->getImageSource()->path);
        const std::vector<int> turn =
            fromApart ? std::vector<int>(12, 0) : std::vector{0, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (fromApart) {
                EXPECT_EQ(pictures[i], unit) << "cube " << i + 1 << " is no copy of the cube apart";
            }
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_EQ(pictures[i] == pictures[j], turn[i] == turn[j]) << "cubes " << j + 1 << " and " << i + 1;
            }
        }
        checked += cubes >= 3;
        app.wait(1);
        if (!shown<Math_Answer>().empty()) answer(std::to_string(cubes));
    });
    EXPECT_GT(checked, 0) << "no tower had three cubes";
}

// The cubes are the child's aid: a length answered without them goes on to the praise, the cubes as they were laid.
// The button of a row laid from a cube apart says its number first.
TEST_F(Lengths, ALengthAnsweredWithoutLayingTheCubesGoesOnWithTheCubesAsTheyLie) {
    std::vector<std::string> heard;
    const Owner ear;
    events::on(ear, audio::startedEvent, [&](const Value& file) { heard.push_back(file.asString()); });
    forEach({"length-how-long-cubes", "measure-lay-cubes"}, [&](const std::string& name) {
        const Objects shownThings = things();
        ASSERT_EQ(shownThings.size(), 1u);
        const Math_Object* thing = shownThings.front();
        const int length = thing->getComparisonValue().number;
        const std::size_t laid = cubesOf(thing).size();
        heard.clear();
        answer(std::to_string(length), [&] {
            app.wait(1);
            EXPECT_EQ(cubesOf(thing).size(), laid) << "the cubes were laid for the child";
            if (name == "measure-lay-cubes") {
                const std::vector<std::string> number = math::number::getNumberAudio(length);
                EXPECT_TRUE(std::ranges::any_of(heard, [&](const std::string& file) {
                    return std::ranges::count(number, file) > 0;
                })) << "the right button says no number";
            }
        });
    });
}

TEST_F(Lengths, EachThingsLengthGoesIntoItsSlotAndItsTowerFillsUpToItsEnd) {
    forEach({"measure-place-cubes", "measure-place-cubes-lying"}, [&](const std::string&) {
        const Objects shownThings = things();
        const std::vector<Math_Slot*> slots = shown<Math_Slot>();
        ASSERT_EQ(shownThings.size(), slots.size());
        for (std::size_t i = 0; i < shownThings.size(); ++i) {
            const Math_Object* thing = shownThings[i];
            const float side = cubesOf(thing).front()->getWidth();
            const float length = std::max(thing->getWidth(), thing->getHeight());
            const int units = static_cast<int>(std::round(length / side));
            // The first thing is measured by hand; the towers of the others fill up once their length is placed.
            if (i == 0) {
                EXPECT_EQ(measure(thing), units);
            }
            const bool standing = thing->getHeight() > thing->getWidth();
            const auto slot = std::ranges::find_if(slots, [&](const Math_Slot* each) {
                return standing ? std::abs(each->getWorldPosition().x - thing->getWorldPosition().x) < 1
                                : std::abs(each->getWorldPosition().y - thing->getWorldPosition().y) < 1;
            });
            ASSERT_NE(slot, slots.end()) << "a thing has no slot beside it";
            place(*slot, units);
            // A cube every 0.4 s, so that the finished screen shows the whole tower before it moves on.
            EXPECT_TRUE(app.waitUntil([&] { return static_cast<int>(cubesOf(thing).size()) == units; },
                                      0.4f * static_cast<float>(units) + 0.3f))
                << "the tower does not fill up to the thing's end";
            expectAsLong(thing, units, side);
        }
        expectAccepted();
    });
}

// A tower that fills itself takes one cube every 0.4 s, each gliding into its place, not all of them at once.
TEST_F(Lengths, ATowerFillsUpOneCubeEveryTwoFifthsOfASecond) {
    forEach({"measure-place-cubes", "measure-place-cubes-lying"}, [&](const std::string&) {
        const Objects shownThings = things();
        const std::vector<Math_Slot*> slots = shown<Math_Slot>();
        ASSERT_GE(shownThings.size(), 2u);
        const Math_Object* thing = shownThings.back();
        const float side = cubesOf(thing).front()->getWidth();
        const int units = static_cast<int>(std::round(std::max(thing->getWidth(), thing->getHeight()) / side));
        const int before = static_cast<int>(cubesOf(thing).size());
        const bool standing = thing->getHeight() > thing->getWidth();
        const auto slot = std::ranges::find_if(slots, [&](const Math_Slot* each) {
            return standing ? std::abs(each->getWorldPosition().x - thing->getWorldPosition().x) < 1
                            : std::abs(each->getWorldPosition().y - thing->getWorldPosition().y) < 1;
        });
        ASSERT_NE(slot, slots.end());
        const Objects cards = shown<Math_Object>(
            [&](Math_Object* o) { return isCard(o) && !o->getValueText().empty() && numberOn(o) == units; });
        ASSERT_FALSE(cards.empty());
        app.drag(cards.front()->getWorldPosition(), (*slot)->getWorldPosition());
        for (int k = 1; k <= units - before; ++k) {
            app.wait(k == 1 ? 0.3f : 0.4f);
            EXPECT_EQ(static_cast<int>(cubesOf(thing).size()), before + k) << "0.4 s after cube " << k - 1;
        }
        app.wait(0.2f);
        expectAsLong(thing, units, side);
    });
}

TEST_F(Lengths, TheLengthOfAThingIsTheNumberOfCubesLaidAlongItFromTheCubeApart) {
    forEach({"measure-lay-cubes-first", "measure-lay-cubes-up", "measure-lay-cubes"}, [&](const std::string& name) {
        const Objects shownThings = things();
        ASSERT_EQ(shownThings.size(), 1u);
        const Math_Object* thing = shownThings.front();
        const bool quick = name == "measure-lay-cubes";
        EXPECT_EQ(shown<Math_Answer>().empty(), !quick) << "the buttons come only once the row is laid";
        // A cube dropped away from the marker vanishes, and the row stays as it was.
        Math_Object* source = sourceCube();
        ASSERT_NE(source, nullptr);
        app.drag(source->getWorldPosition(), source->getWorldPosition() + Vec2{0, -150});
        awaitTurn();
        app.waitUntil([&] { return cubesOf(thing).empty() && moving().empty(); }, 2);
        EXPECT_TRUE(cubesOf(thing).empty());

        const int cubes = layRow(thing);
        EXPECT_EQ(sourceCube(), nullptr) << "the cube apart still gives cubes once the row is complete";
        // It goes, too: the cubes on the screen are those of the measure, which the child counts.
        EXPECT_TRUE(app.waitUntil(
            [&] {
                return std::ssize(shown<Math_Object>([](Math_Object* o) {
                           return shows(o, "measure/cube_") && !shows(o, "cube_marker");
                       })) == cubes;
            },
            2))
            << "a cube stands apart from the row";
        if (!quick) {
            // The laid row moves on to the question of the number.
            EXPECT_TRUE(
                app.waitUntil([&] { return quiz->questionIndex() == 1 && !shown<Math_Answer>().empty(); }, turnSeconds))
                << describe();
            awaitTurn();
        }
        // With the buttons on the screen, the row still lies along the thing.
        ASSERT_FALSE(shown<Math_Answer>().empty());
        expectRowAlong(thing);
        answer(std::to_string(cubes));
    });
}

// The row lies on one side of the thing and the cube apart on the other; a copy counts from the thing's middle on.
TEST_F(Lengths, ACubeFromTheCubeApartCountsWhereverItIsDroppedBeyondTheNextPlace) {
    forEach({"measure-lay-cubes-first", "measure-lay-cubes-up"}, [&](const std::string& name) {
        const Math_Object* thing = things().front();
        const bool upright = name == "measure-lay-cubes-up";
        const auto across = [&](Vec2 p) { return upright ? p.x : p.y; };
        // The row above a lying thing and right of a standing one, the cube apart below it or left of it.
        ASSERT_NE(markerOf(thing), nullptr);
        EXPECT_GT(across(markerOf(thing)->getWorldPosition()), across(thing->getWorldPosition()));
        EXPECT_LT(across(sourceCube()->getWorldPosition()), across(thing->getWorldPosition()));
        // A drop at `along` units from the next place, and `past` points beyond the thing's middle toward the row.
        const auto dropAt = [&](float along, float past) {
            Math_Object* marker = markerOf(thing);
            ASSERT_NE(marker, nullptr);
            const Vec2 place = marker->getWorldPosition() +
                               (upright ? Vec2{0, along} : Vec2{along, 0}) * marker->getContentSize().width;
            const float middle = across(thing->getWorldPosition()) + past;
            app.drag(sourceCube()->getWorldPosition(), upright ? Vec2{middle, place.y} : Vec2{place.x, middle});
            awaitTurn();
            app.waitUntil([&] { return moving().empty(); }, 2);
        };
        const struct {
            float along, past;
            bool counts;
        } drops[] = {
            {2.5f, 10, true},    // far beyond the place along the row, just past the thing's middle
            {0, -10, false},     // at the place, but on the side of the cube apart
            {-0.3f, 10, false},  // a little short of the place
            {0.2f, 150, true},   // beyond the row, away from the cube apart
        };
        std::size_t laid = 0;
        for (const auto& drop : drops) {
            dropAt(drop.along, drop.past);
            laid += drop.counts;
            EXPECT_EQ(cubesOf(thing).size(), laid) << drop.along << " along, " << drop.past << " past the middle";
        }
        const int cubes = layRow(thing);
        ASSERT_TRUE(app.waitUntil([&] { return !shown<Math_Answer>().empty(); }, turnSeconds));
        awaitTurn();
        answer(std::to_string(cubes));
    });
}

/// The ruler's cell and the step between its numbers, read off its cells and the numbers or the unit written on them.
std::pair<float, int> readRuler(Math_Object* ruler) {
    std::vector<std::string> texts;
    ruler->forEachInTree([&](Node& node) {
        if (!node.getShownText().empty()) texts.push_back(node.getShownText());
    });
    if (texts.size() < 2) return {0, 0};
    // Numbered ticks from 0 stand at the ends of the cells; a named unit stands in each cell.
    const bool numbered = texts.front() == "0";
    const int cells = numbered ? static_cast<int>(texts.size()) - 1 : static_cast<int>(texts.size());
    return {std::max(ruler->getWidth(), ruler->getHeight()) / static_cast<float>(cells),
            numbered ? std::stoi(texts[1]) : 1};
}

// A ruler that counts in twos once wanted the thing's length in cells, which the ruler does not show at its end.
TEST_F(Lengths, TheLengthOfAThingIsReadOffTheRulerBesideIt) {
    const auto readAndAnswer = [&] {
        const Objects rulers =
            shown<Math_Object>([](Math_Object* o) { return !o->getImage()->isVisible() && o->getValueText().empty(); });
        ASSERT_EQ(rulers.size(), 1u);
        const auto [cell, step] = readRuler(rulers.front());
        ASSERT_GT(cell, 0);
        const auto lengthOf = [&](const Math_Object* thing) {
            const float units = std::max(thing->getWidth(), thing->getHeight()) / cell;
            EXPECT_NEAR(units, std::round(units), 0.01) << "the thing ends between two ticks";
            return static_cast<int>(std::round(units)) * step;
        };
        const Objects shownThings = things();
        const std::vector<Math_Slot*> slots = shown<Math_Slot>();
        if (slots.empty()) {
            ASSERT_EQ(shownThings.size(), 1u);
            return answer(std::to_string(lengthOf(shownThings.front())));
        }
        for (const Math_Object* thing : shownThings) {
            const bool standing = thing->getHeight() > thing->getWidth();
            const Vec2 at = thing->getWorldPosition();
            const auto slot = std::ranges::find_if(slots, [&](const Math_Slot* each) {
                const Vec2 p = each->getWorldPosition();
                return standing ? std::abs(p.x - at.x) < 1 : std::abs(p.y - at.y) < 1;
            });
            ASSERT_NE(slot, slots.end()) << "a thing has no slot beside it";
            place(*slot, lengthOf(thing));
        }
        expectAccepted();
    };
    forEach({"length-how-long-centimeters", "length-how-long-meters", "length-how-long-decimeters",
             "length-how-long-feet", "measure-place-ruler", "measure-place-ruler-lying"},
            [&](const std::string&) { readAndAnswer(); });
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(fmt::format("counting in twos, seed {}", seed));
        seedRandom(seed);
        ASSERT_TRUE(startWith("FindLengthObjectQuiz",
                              R"("game": {"game_style": ["choose_length"], "rule_style": {"unit": "centimet", )"
                              R"("vertical": true, "rule_length": 10, "base_unit": 2}}, "icon": {"same": "pair"})",
                              "length-how-long-centimeters", R"({"image": false})"));
        readAndAnswer();
    }
}

// The first and the last number stood centred on the ruler's ends, half past the wood, and where two rulers lay end to
// end the one's last number ran into the other's first.
TEST_F(Lengths, ARulersNumbersLieOnTheRuler) {
    forEach({"length-how-long-centimeters", "length-longer-centimeters", "measure-place-ruler",
             "measure-place-ruler-lying"},
            [&](const std::string&) {
                app.wait(1);
                const Objects rulers = shown<Math_Object>([](Math_Object* o) {
                    return !o->getImage()->isVisible() && o->getValueText().empty() && readRuler(o).first > 0;
                });
                ASSERT_FALSE(rulers.empty());
                for (Math_Object* ruler : rulers) {
                    const Rect wood = ruler->getWorldBox();
                    const bool lying = wood.size.width > wood.size.height;
                    ruler->forEachInTree([&](Node& node) {
                        if (node.getShownText().empty()) return;
                        const Rect box = node.getWorldBox();
                        EXPECT_TRUE(lying ? box.minX() >= wood.minX() - 0.5f && box.maxX() <= wood.maxX() + 0.5f
                                          : box.minY() >= wood.minY() - 0.5f && box.maxY() <= wood.maxY() + 0.5f)
                            << '"' << node.getShownText() << "\" lies past the ruler's end";
                    });
                }
            });
}
// A unit's name across a lying ruler's cell is written at a third of the cell, and upright at a quarter, unless it
// would then run into the next cell's.
TEST_F(Lengths, AUnitsNameOnTheRulerIsAsLargeAsItsCellAllows) {
    forEach({"length-how-long-meters"}, [&](const std::string&) {
        app.wait(1);
        const Objects rulers = shown<Math_Object>([](Math_Object* o) {
            return !o->getImage()->isVisible() && o->getValueText().empty() && readRuler(o).first > 0;
        });
        ASSERT_FALSE(rulers.empty());
        int names = 0;
        for (Math_Object* ruler : rulers) {
            const auto [cell, step] = readRuler(ruler);
            const bool lying = ruler->getWorldBox().size.width > ruler->getWorldBox().size.height;
            ruler->forEachInTree([&](Node& node) {
                const auto* label = dynamic_cast<const engine::Label*>(&node);
                // A name has letters ("1 m"); a number has none.
                if (!label || std::ranges::none_of(label->getText(), [](char c) { return std::isalpha(c); })) return;
                ++names;
                // As large as that, or smaller where it would run into the next cell's name.
                const float figure = std::max((lying ? 0.32f : 0.23f) * cell, 21.f);
                const float width = label->getContentSize().width;
                EXPECT_TRUE(width <= 0.9f * cell + 1 || label->getFontSize() <= 21.f)
                    << label->getText() << " runs out of its cell";
                if (label->getFontSize() < figure - 1) {
                    EXPECT_GE(width, 0.9f * cell - 2)
                        << label->getText() << " is written at " << label->getFontSize() << " for " << figure;
                }
            });
        }
        EXPECT_GT(names, 0);
        answer(std::to_string(things().front()->getComparisonValue().number));
    });
}
/// How far apart two colours are in lightness, as the contrast of two colours on a screen is measured: 1 is none.
double contrastOf(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto linear = [](int channel) {
            const double value = channel / 255.0;
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b) + 0.05;
    };
    return std::max(luminance(a), luminance(b)) / std::min(luminance(a), luminance(b));
}

// The blue strip was sky blue on the sea, which showed only its outline: a strip that the question names by its colour
// is filled with that colour, clearly apart from the sea.
TEST_F(Lengths, AStripThatTheQuestionNamesByItsColourIsThatColourClearlyOnTheSea) {
    // The sea behind the strips.
    constexpr Color sea{192, 237, 249};
    forEach({"length-sentence-missing", "length-inches-longer-by"}, [&](const std::string&) {
        int strips = 0;
        for (const math::ImageRef& item : quiz->getImageList()) {
            const std::string name = item->getText("name_1");
            if (!name.ends_with(" strip")) continue;
            ASSERT_EQ(shown<ImageView>([&](ImageView* view) { return view->getPicture() == item->path; }).size(), 1u);
            const TextureRef picture = textures::get(item->path);
            ASSERT_TRUE(picture);
            const auto bitmap = picture->getBitmap();
            const Color fill = bitmap->getPixel(bitmap->getWidth() / 2, bitmap->getHeight() / 2);
            SCOPED_TRACE(name);
            ++strips;
            EXPECT_GE(contrastOf(fill, sea), 2) << "it hardly shows on the sea";
            const bool blue = fill.b > fill.r + 80 && fill.b > fill.g;
            const bool red = fill.r > fill.g + 80 && fill.r > fill.b + 80;
            EXPECT_TRUE(name == "blue strip" ? blue : red) << "it is not the colour that it is named by";
        }
        EXPECT_EQ(strips, 2);
        app.wait(1);
    });
}

/// Reads the sentence under the ruler, works out its missing number, and gives it; the ruler is long enough for all.
TEST_F(Lengths, TheMissingLengthOfTheSentenceIsWorkedOutFromItsOtherNumbers) {
    forEach({"length-sentence-join", "length-sentence-missing", "length-sentence-cut", "length-sentence-taken"},
            [&](const std::string&) {
                const Objects pieces = shown<Math_Object>([](Math_Object* o) {
                    return o->getTouch() == Math_Quiz::TouchPermission::none && !o->getValueText().empty() &&
                           o->getImage() && !o->getImage()->isVisible() && o->isVisible();
                });
                std::vector<std::string> words;
                for (Math_Object* piece : pieces) words.push_back(piece->getValueText());
                ASSERT_FALSE(pieces.empty());
                const float row = pieces.front()->getWorldPosition().y;
                const std::vector<Math_Slot*> slots =
                    shown<Math_Slot>([&](Math_Slot* slot) { return std::abs(slot->getWorldPosition().y - row) < 30; });
                // A blank is a slot in place of its number, or a "?".
                if (!slots.empty()) {
                    ASSERT_EQ(slots.size(), 1u);
                    const auto after = std::ranges::find_if(pieces, [&](Math_Object* piece) {
                        return piece->getWorldPosition().x > slots.front()->getWorldPosition().x;
                    });
                    words.insert(words.begin() + (after - pieces.begin()), "?");
                }
                ASSERT_EQ(words.size(), 5u) << fmt::format("{}", fmt::join(words, " "));
                const bool adds = words[1] == "+";
                const auto number = [&](int i) { return words[i] == "?" ? -1 : std::stoi(words[i]); };
                const int a = number(0), b = number(2), c = number(4);
                const int missing = words[2] == "?" ? (adds ? c - a : a - c) : (adds ? a + b : a - b);
                // The ruler, and not the number that the slot hides.
                const Objects rulers = shown<Math_Object>([](Math_Object* o) {
                    return !o->getImage()->isVisible() && o->getValueText().empty() && readRuler(o).first > 0;
                });
                ASSERT_EQ(rulers.size(), 1u);
                const auto [cell, step] = readRuler(rulers.front());
                const int cells = static_cast<int>(std::round(rulers.front()->getWidth() / cell)) * step;
                EXPECT_GE(cells, std::max({a, b, c, missing})) << "the ruler is shorter than a strip";
                if (slots.empty()) return answer(std::to_string(missing));
                place(slots.front(), missing);
                expectAccepted();
            });
}

TEST_F(Lengths, TheCubesOrRulersComeInAsTheQuizBegins) {
    for (const char* name : {"length-how-long-cubes", "length-longer-centimeters", "length-how-long-feet"}) {
        SCOPED_TRACE(name);
        seedRandom(1);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(name)));
        ASSERT_TRUE(quiz);
        // The cubes and the rulers, which are dragged.
        const auto settled = [&] {
            const Objects tools = shown<Math_Object>([&](Math_Object* o) { return isCard(o); });
            return !tools.empty() &&
                   std::ranges::all_of(tools, [](Math_Object* o) { return o->getActionCount() == 0; });
        };
        // They wait for nothing: they have come in once their entrance of about a second is over.
        EXPECT_LT(secondsUntil(settled), 1.2f);
    }
}

TEST_F(Lengths, ARulerSlidesAlongTheThingsAndComesBackIntoItsBand) {
    forEach({"length-how-long-centimeters"}, [&](const std::string&) {
        const Objects rulers = shown<Math_Object>([](Math_Object* o) { return isCard(o); });
        ASSERT_EQ(rulers.size(), 1u);
        Math_Object* ruler = rulers.front();
        const Vec2 start = ruler->getWorldPosition();
        // Towards the thing it goes where it is dropped, and only across.
        app.drag(start, start + Vec2{200, 80});
        awaitTurn();
        EXPECT_NEAR(ruler->getWorldPosition().x, start.x + 200, 2);
        EXPECT_NEAR(ruler->getWorldPosition().y, start.y, 1);
        // Off the edge of the screen it slides back to where it began, at the start of its band.
        app.drag(ruler->getWorldPosition(), {ruler->getWorldPosition().x - 400, start.y});
        awaitTurn();
        EXPECT_TRUE(app.waitUntil([&] { return std::abs(ruler->getWorldPosition().x - start.x) < 2; }, 2))
            << "the ruler stays off its band";
    });
}

// A ruler dropped on a thing lay over it, and the child read a length with the thing out of sight.
TEST_F(Lengths, ARulerDroppedOnAThingLiesBesideItAndLeavesItInSight) {
    forEach({"measure-inches-ruler-up", "measure-place-ruler-lying", "length-how-long-centimeters",
             "length-longer-centimeters"},
            [&](const std::string&) {
                app.wait(1);
                Math_Object* ruler = shown<Math_Object>([](Math_Object* o) {
                                         return isCard(o) && !o->getImage()->isVisible() && readRuler(o).first > 0;
                                     }).front();
                const Rect wood = ruler->getWorldBox();
                const bool standing = wood.size.height > wood.size.width;
                for (const Math_Object* thing : things()) {
                    const Rect box = thing->getWorldBox();
                    const Vec2 from = ruler->getWorldPosition();
                    app.drag(from, standing ? Vec2{box.center().x, from.y} : Vec2{from.x, box.center().y});
                    awaitTurn();
                    app.waitUntil([&] { return ruler->getActionCount() == 0; }, 2);
                    const Rect now = ruler->getWorldBox();
                    EXPECT_FALSE(now.intersects(box.inset(1))) << "the ruler lies over the thing";
                    // Beside it, a small gap off it, along it as far as before.
                    const float gap = standing ? std::max(box.minX() - now.maxX(), now.minX() - box.maxX())
                                               : std::max(box.minY() - now.maxY(), now.minY() - box.maxY());
                    EXPECT_NEAR(gap, kit::MeasuringTools::rulerGap, 1) << "the ruler does not lie beside the thing";
                    EXPECT_NEAR(standing ? now.center().y : now.center().x,
                                standing ? wood.center().y : wood.center().x, 1);
                }
            });
}

// Beside the bar of cards, a ruler dropped beyond the things comes back to 0.9 of the width less the bar's share.
TEST_F(Lengths, ARulerDroppedBeyondTheThingsStopsShortOfTheBarOfCards) {
    const float width = engine::visibleSize().width;
    const float bar = std::max(0.2f, 250 / width);
    expectFigures({{"measure-place-ruler",
                    [&] {
                        Math_Object* ruler = shown<Math_Object>([](Math_Object* o) {
                                                 return isCard(o) && o->getHeight() > o->getWidth();
                                             }).front();
                        const Vec2 start = ruler->getWorldPosition();
                        app.drag(start, {width - 20, start.y});
                        awaitTurn();
                        app.waitUntil([&] { return ruler->getActionCount() == 0; }, 2);
                        return ruler->getWorldPosition().x;
                    },
                    (0.9f - bar) * width, 2}});
}

// Five pencils stand so close that the ruler, coming from afar to the first one's left, once stood partly off the
// screen; six ribbons lie so close that it once lay partly below the window's foot beside the lowest.
TEST_F(Lengths, TheRulerThatComesToAThingStaysOnTheScreen) {
    const struct {
        const char* activity;
        int things;
        bool standing;
    } cases[]{{"measure-place-ruler", 5, true}, {"measure-place-ruler-lying", 6, false}};
    for (const auto& each : cases) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(fmt::format("{} seed {}", each.activity, seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("Kiro_MeasurementWithMediator",
                                  fmt::format(R"("game": {{"option": "{0}", "number": {{"minimum": {1}, )"
                                              R"("maximum": {1}}}, "ruler_type": "ruler"}})",
                                              each.standing ? "height" : "width", each.things),
                                  each.activity, "{}"));
            // Along the things is across the ruler: x for standing ones, y for lying ones.
            const auto along = [&](Vec2 at) { return each.standing ? at.x : at.y; };
            Math_Object* ruler = shown<Math_Object>([&](Math_Object* o) {
                                     return isCard(o) && (each.standing ? o->getHeight() > o->getWidth()
                                                                        : o->getWidth() > o->getHeight());
                                 }).front();
            const Vec2 start = ruler->getWorldPosition();
            const engine::Size window = engine::visibleSize();
            app.drag(start, each.standing ? Vec2{0.6f * window.width, start.y} : Vec2{start.x, 0.6f * window.height});
            awaitTurn();
            const Objects shownThings = things();
            const Math_Object* first = *std::ranges::min_element(
                shownThings, {}, [&](const Math_Object* thing) { return along(thing->getWorldPosition()); });
            const std::vector<Math_Slot*> slots = shown<Math_Slot>();
            const Math_Slot* beside = *std::ranges::min_element(
                slots, {}, [&](const Math_Slot* slot) { return along(slot->getWorldPosition()); });
            const Objects cards = shown<Math_Object>([&](Math_Object* o) {
                return isCard(o) && o->getValueText() == std::to_string(first->getComparisonValue().number);
            });
            ASSERT_FALSE(cards.empty());
            app.drag(cards.front()->getWorldPosition(), beside->getWorldPosition());
            awaitTurn();
            app.waitUntil([&] { return ruler->getActionCount() == 0; }, 2);
            EXPECT_LT(along(ruler->getWorldPosition()), along(first->getWorldPosition()))
                << "the ruler does not come to the thing";
            EXPECT_GE(ruler->getWorldBox().minX(), 0);
            EXPECT_GE(ruler->getWorldBox().minY(), 0);
        }
    }
}

TEST_F(Lengths, AThingOfOneUnitIsMeasuredByItsStartingCubeAlone) {
    int seen = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(startWith("Kiro_MeasurementWithMediator",
                              R"("game": {"number": {"minimum": 4, "maximum": 4}, "ruler_type": "cube"})",
                              "measure-place-ruler", R"({"image": false})"));
        for (const Math_Object* thing : things()) {
            const Objects cubes = cubesOf(thing);
            ASSERT_FALSE(cubes.empty());
            if (std::max(thing->getWidth(), thing->getHeight()) > 1.5f * cubes.front()->getWidth()) continue;
            ++seen;
            EXPECT_EQ(cubes.size(), 1u);
            EXPECT_FALSE(isCard(cubes.front())) << "a second cube can be stacked on a thing of one unit";
            EXPECT_EQ(markerOf(thing), nullptr);
        }
    }
    EXPECT_GT(seen, 0);
}

// Things, their towers and the rulers laid end to end grow from the base line: long ones once ran up under the
// question bar and off the window. They are drawn with a smaller unit, and where even the smallest cubes would not
// fit, refused.
TEST_F(Lengths, TheLongestThingAndTheRulersFitBelowTheQuestionBarOrAreRefused) {
    // Pairs of things that stand beside a ruler of decimetres, to be chosen by the game's style.
    const auto standingInDecimetres = [](std::string_view style) {
        return fmt::format(
            R"({{"game": {{"game_style": ["{}"], "rule_style": {{"unit": "decimeter", "vertical": true, )"
            R"("base_size": {{"width": 80, "height": 80}}}}}}, "icon": {{"same": "pair"}}}})",
            style);
    };
    // Things that lie beside rulers of so many centimetres, their lengths to be chosen from the bar at the right.
    const auto lyingInCentimetres = [](int cells) {
        return fmt::format(
            R"({{"game": {{"game_style": ["choose_length"], "rule_style": {{"unit": "centimet", "vertical": false, )"
            R"("rule_length": {}}}}}, "icon": {{"same": "pair"}}}})",
            cells);
    };
    constexpr const char* mediatorType = "Kiro_MeasurementWithMediator";
    const auto mediator = [](std::string_view option, int things, std::string_view tool) {
        return fmt::format(R"({{"game": {{"option": "{}", "number": {{"minimum": {}, "maximum": {}}}, )"
                           R"("ruler_type": "{}"}}}})",
                           option, things, things, tool);
    };
    const auto measuring = [](std::string_view mode) {
        return fmt::format(R"({{"game": {{"mode_game": "{}", "quick_answer": true}}}})", mode);
    };
    const struct {
        const char* type;
        const char* activity;
        std::string options;
        /// The lengths that the activity's things take in turn; none leaves them as they are.
        std::vector<int> lengths;
        bool plays;
        /// Where given, every picture is filled to its edges at this size.
        engine::Size picture = {};
    } cases[]{
        {"Kiro_MeasurementWithMediator",
         "measure-place-cubes",
         R"({"game": {"option": "height", "number": {"minimum": 3, "maximum": 3}, "ruler_type": "cube"}})",
         {3, 5, 8},
         true},
        {"FindLengthObjectQuiz",
         "length-how-long-centimeters",
         R"({"game": {"game_style": ["choose_length"], "rule_style": {"unit": "centimet", "vertical": true, )"
         R"("rule_length": 10, "base_unit": 2}}, "icon": {"same": "pair"}})",
         {},
         true},
        {"FindLengthObjectQuiz",
         "length-how-long-centimeters",
         R"({"game": {"game_style": ["choose_length"], "rule_style": {"unit": "centimet", "vertical": true, )"
         R"("rule_length": 10}}, "icon": {"same": "pair"}})",
         {15, 15, 15, 15},
         true},
        {"FindLengthObjectQuiz",
         "length-how-long-cubes",
         R"({"game": {"game_style": ["choose_length"], "rule_style": {"unit": "cube", "vertical": true}}, )"
         R"("icon": {"same": "pair"}})",
         {25, 25, 25, 25},
         false},
        {"Kiro_MeasurementWithMediator",
         "measure-place-cubes-lying",
         R"({"game": {"option": "width", "number": {"minimum": 3, "maximum": 3}, "ruler_type": "cube"}})",
         {20, 26, 30, 30, 30, 30},
         false},
        // Things twice as long as they are thick lie in rows 192 apart, and the longest over its tower.
        {"FindLengthObjectQuiz",
         "length-longer-cubes",
         R"({"game": {"game_style": ["shorter"], "rule_style": {"unit": "cube", "vertical": false}}, )"
         R"("icon": {"same": "pair"}})",
         {3, 3, 3, 3, 5, 5, 5, 5, 8, 8, 8, 8},
         true,
         {400, 200}},
        // Pictures drawn lying, stood up as tall as their lengths, once reached far past both edges of the window.
        // Three four times as wide as tall, of three and two units, stand at a smaller unit; ten times, refused.
        {"FindLengthObjectQuiz", "length-longer-feet", standingInDecimetres("choose_length"), {3, 2}, true, {400, 100}},
        {"FindLengthObjectQuiz", "length-longer-feet", standingInDecimetres("longer"), {3, 5}, false, {1000, 100}},
        // A picture drawn standing, laid flat alone in its row, once ran far past the window's foot. Four times as
        // tall as wide, a pencil of five units lies at a smaller unit; ten times, refused.
        {"FindLengthObjectQuiz", "length-how-long-inches", lyingInCentimetres(5), {5}, true, {100, 400}},
        {"FindLengthObjectQuiz", "length-how-long-inches", lyingInCentimetres(5), {5}, false, {100, 1000}},
        // A ruler of ten cells for a short thing reached under the wavy edge of the bar of answers.
        {"FindLengthObjectQuiz", "length-how-long-decimeters", lyingInCentimetres(10), {4}, true},
        // Pictures drawn lying, stood up beside a ruler or cubes, and drawn standing, laid flat, once reached far past
        // the window's edges, over their neighbours and their towers. Two or three times as wide as tall (or as tall
        // as wide), they stand (or lie) at a smaller unit; ten times, refused.
        {mediatorType, "measure-inches-ruler", mediator("height", 3, "ruler"), {2}, true, {300, 100}},
        {mediatorType, "measure-inches-ruler", mediator("height", 3, "ruler"), {2, 1}, false, {1000, 100}},
        {mediatorType, "measure-place-ruler-lying", mediator("height", 2, "cube"), {2, 1}, true, {200, 100}},
        {mediatorType, "measure-place-ruler-lying", mediator("height", 2, "cube"), {2, 1}, false, {1000, 100}},
        {mediatorType, "measure-place-cubes", mediator("width", 2, "cube"), {2, 1}, true, {100, 200}},
        {mediatorType, "measure-place-cubes", mediator("width", 3, "ruler"), {2, 1}, true, {100, 200}},
        {mediatorType, "measure-place-cubes", mediator("width", 2, "cube"), {2, 1}, false, {100, 1000}},
        // A thing of four cubes twice as tall as it is long, to measure along, and three times as wide as it is tall,
        // to measure up, once ran off the window over its cubes; the unit shrinks until it stands clear of them, and a
        // thing ten times so is refused.
        {"Vesk_DragObjectToMeasure", "measure-lay-cubes", measuring("width"), {4}, true, {100, 200}},
        {"Vesk_DragObjectToMeasure", "measure-lay-cubes", measuring("width"), {4}, false, {100, 1000}},
        {"Vesk_DragObjectToMeasure", "measure-lay-cubes", measuring("height"), {4}, true, {300, 100}},
        {"Vesk_DragObjectToMeasure", "measure-lay-cubes", measuring("height"), {4}, false, {1000, 100}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.activity) + " " + each.options);
        const TemporaryFolder folder;
        ASSERT_TRUE(copyOfActivity(each.activity, folder));
        std::ofstream(folder.path() + "config.json") << R"({"data": )" << each.options << "}";
        for (const char* pictures : {"images", "hdr/images"}) {
            if (each.picture.width == 0 || !std::filesystem::exists(folder.path() + pictures)) continue;
            for (const auto& file : std::filesystem::directory_iterator(folder.path() + pictures)) {
                const Bitmap filled(static_cast<int>(each.picture.width), static_cast<int>(each.picture.height),
                                    Color{200, 90, 60});
                ASSERT_TRUE(filled.savePng(file.path().string()));
            }
        }
        if (!each.lengths.empty()) {
            changeIcons(folder, [&](rapidjson::Document& icons) {
                for (auto& language : icons.GetArray()) {
                    std::size_t i = 0;
                    for (auto& icon : language["icons"].GetArray()) {
                        for (auto& comparison : icon["comparision"].GetArray()) {
                            if (comparison["key"] == "number")
                                comparison["value"].SetInt(each.lengths[i % each.lengths.size()]);
                        }
                        ++i;
                    }
                }
            });
        }
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), each.type)));
        EXPECT_EQ(quiz != nullptr, each.plays);
        if (!quiz || !each.plays) continue;
        awaitTurn();
        play::WindowCheck check;
        EXPECT_THAT(playtest::lookTwice(check, *quiz, app), testing::IsEmpty());
        const engine::Size window = engine::visibleSize();
        const Objects shownObjects = shown<Math_Object>();
        for (const Math_Object* shownObject : shownObjects) {
            const engine::Rect box = shownObject->getWorldBox();
            EXPECT_LE(box.maxY(), quiztest::barFoot(*quiz)) << "a thing or a tool runs under the question bar";
            EXPECT_GE(box.minY(), 0);
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), window.width);
        }
        // Nothing stands over a thing: neither another thing nor a tower.
        for (const Math_Object* thing : things()) {
            const engine::Rect box = thing->getWorldBox();
            for (Math_Object* other : shownObjects) {
                const engine::Rect over = other->getWorldBox();
                if (other == thing || (isCard(other) && !shows(other, "measure/"))) continue;
                const bool overlaps = std::min(box.maxX(), over.maxX()) - std::max(box.minX(), over.minX()) > 1 &&
                                      std::min(box.maxY(), over.maxY()) - std::max(box.minY(), over.minY()) > 1;
                EXPECT_FALSE(overlaps) << "a thing at " << box.minY() << " to " << box.maxY() << " lies under another";
            }
        }
    }
}

TEST_F(Lengths, ContentThatCannotBePlayedIsRefusedAtSetUp) {
    struct Case {
        const char* type;
        const char* filesOf;
        std::string options;
        bool plays;
    };
    const auto sentence = [](const std::string& seconds, const std::string& second = "blue-strip") {
        return R"("math": {"math_type": "+", "result": {"minimum": 6, "maximum": 12}, "numbers": [)"
               R"({"minimum": 2, "maximum": 8}, )" +
               seconds + R"(], "object_1": "red-strip", "object_2": ")" + second +
               R"("}, "game": {"play_style": ["drag"], "game_style": ["find_length_by_add"]})";
    };
    const std::vector<Case> cases{
        {"Kiro_MeasurementWithMediator", "measure-place-cubes", R"("game": {"number": {"minimum": 2, "maximum": 2}})",
         true},
        // No things, so the cards have nowhere to go.
        {"Kiro_MeasurementWithMediator", "measure-place-cubes", R"("game": {"ruler_type": "cube"})", false},
        {"Kiro_MeasurementWithMediator", "measure-place-cubes", R"("game": {"number": {"minimum": 0, "maximum": 0}})",
         false},
        {"FindLengthObjectQuiz", "length-how-long-meters",
         R"("game": {"game_style": ["choose_length"], "rule_style": {"unit": "meter", "base_size": {"width": 80, "height": 80}}})"
         R"(, "icon": {"same": "pair"})",
         true},
        // Cells of no size.
        {"FindLengthObjectQuiz", "length-how-long-meters",
         R"("game": {"game_style": ["choose_length"], "rule_style": {"unit": "feet"}})", false},
        {"FindLengthObjectQuiz", "length-how-long-meters",
         R"("game": {"game_style": [], "rule_style": {"unit": "cube"}})", false},
        // Things all of one length: none is the longest or the shortest, though each has a length to tell.
        {"FindLengthObjectQuiz", "length-longer-cubes",
         R"("game": {"game_style": ["longer"], "rule_style": {"unit": "cube"}}, "icon": {"same": "number"})", false},
        {"FindLengthObjectQuiz", "length-longer-cubes",
         R"("game": {"game_style": ["shorter"], "rule_style": {"unit": "cube"}}, "icon": {"same": "number"})", false},
        {"FindLengthObjectQuiz", "length-longer-cubes",
         R"("game": {"game_style": ["choose_length"], "rule_style": {"unit": "cube"}}, "icon": {"same": "number"})",
         true},
        {"FindLengthObjectQuiz", "length-longer-cubes",
         R"("game": {"game_style": ["longer"], "rule_style": {"unit": "cube"}}, "icon": {"same": "pair"})", true},
        {"Vesk_DragObjectToMeasure", "measure-lay-cubes-first", R"("game": {"quick_answer": false})", true},
        // The row first, and then the number: one question is not enough.
        {"Vesk_DragObjectToMeasure", "measure-lay-cubes", R"("game": {"quick_answer": false})", false},
        // A unit too large for the screen shrinks until the thing fits.
        {"Vesk_DragObjectToMeasure", "measure-lay-cubes-first",
         R"("game": {"quick_answer": false, "unit_item": {"width": 400, "height": 400}})", true},
        {"CompleteSentenceWithLengthQuiz", "length-sentence-join", sentence(R"({"minimum": 2, "maximum": 8})"), true},
        // No first number gives a second one in its range: a draw until one did would never end.
        {"CompleteSentenceWithLengthQuiz", "length-sentence-join", sentence(R"({"minimum": 40, "maximum": 50})"),
         false},
        // An id that names no item.
        {"CompleteSentenceWithLengthQuiz", "length-sentence-join",
         sentence(R"({"minimum": 2, "maximum": 8})", "green-strip"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.options);
        EXPECT_EQ(startWith(c.type, c.options, c.filesOf, R"({"image": false})"), c.plays);
    }
}

}  // namespace
