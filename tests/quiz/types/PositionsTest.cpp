// Each test reads where every picture stands on the screen, works out what the question asks as a child does, and sees
// a wrong answer refused and the right one accepted. It never asks for a hint.
#include <map>

#include "CountingFixture.h"
#include "DrawnBar.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "engine/draw/Bitmap.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Slot.h"
#include "quiz/kit/PlaceGrid.h"
#include "quiz/kit/Quiz.h"
#include "quiz/kit/Staging.h"
#include "quiz/types/position/PictureDescribesQuiz.h"

namespace {

using kqhelper::string::toLower;

/// A thing as it stands on the screen.
struct Standing {
    std::string name;
    Vec2 at;
};
using Scene = std::vector<Standing>;

bool near(float a, float b) {
    return std::abs(a - b) < 5;
}
bool inRow(const Scene& scene) {
    return std::ranges::all_of(scene, [&](const Standing& each) { return near(each.at.y, scene.front().at.y); });
}
bool inColumn(const Scene& scene) {
    return std::ranges::all_of(scene, [&](const Standing& each) { return near(each.at.x, scene.front().at.x); });
}

/// Whether the words hold of the thing in its scene, as the child sees them: "on the left", "in the middle", "above
/// the pear", "on the right of the cat", "next to the dog".
bool holds(const std::string& words, const Standing& thing, const Scene& scene) {
    const auto along = [&](const Standing& each) { return inRow(scene) ? each.at.x : -each.at.y; };
    std::vector<float> places;
    for (const Standing& each : scene) places.push_back(along(each));
    std::ranges::sort(places);
    const auto indexOf = [&](const Standing& each) { return std::ranges::find(places, along(each)) - places.begin(); };
    const bool line = inRow(scene) || inColumn(scene);
    if (words == "on the left") return inRow(scene) && indexOf(thing) == 0;
    if (words == "on the right") return inRow(scene) && indexOf(thing) == std::ssize(places) - 1;
    if (words == "on the top") return inColumn(scene) && indexOf(thing) == 0;
    if (words == "on the bottom") return inColumn(scene) && indexOf(thing) == std::ssize(places) - 1;
    if (words == "in the middle") return line && indexOf(thing) > 0 && indexOf(thing) < std::ssize(places) - 1;
    for (const std::string relation : {"on the left of", "on the right of", "above", "below", "next to"}) {
        const std::string prefix = relation + " the ";
        if (!words.starts_with(prefix)) continue;
        const std::string otherName = words.substr(prefix.size());
        const auto other = std::ranges::find_if(
            scene, [&](const Standing& each) { return each.name == otherName && each.at.distanceTo(thing.at) > 1; });
        EXPECT_GT(std::ranges::count(scene, otherName, &Standing::name), 0)
            << "nothing on the screen is a " << otherName;
        // Nothing stands beside itself.
        if (other == scene.end()) return false;
        const Vec2 a = thing.at;
        const Vec2 b = other->at;
        if (relation == "on the left of") return near(a.y, b.y) && a.x < b.x;
        if (relation == "on the right of") return near(a.y, b.y) && a.x > b.x;
        if (relation == "above") return near(a.x, b.x) && a.y > b.y;
        if (relation == "below") return near(a.x, b.x) && a.y < b.y;
        return line && std::abs(indexOf(thing) - indexOf(*other)) == 1;
    }
    ADD_FAILURE() << "no place is named by \"" << words << "\"";
    return false;
}

class Positions : public Counting {
protected:
    static std::string nameOf(const Math_Object* picture) { return picture->getImageSource()->getText("name_1"); }
    /// The pens of the pad, if it is shown.
    Objects pens() const { return dynamic_cast<kit::Quiz&>(*quiz).colorPens(); }
    /// The pictures that stand on the screen, or within a block.
    Scene sceneOf(const Objects& pictures) {
        Scene scene;
        for (Math_Object* picture : pictures) scene.push_back({nameOf(picture), picture->getWorldPosition()});
        return scene;
    }
    /// The pictures, without the pens of a pad.
    Objects standing(Node* within = nullptr) {
        const Objects pads = pens();
        return shown<Math_Object>([&](Math_Object* o) {
            return !isCard(o) && o->getImage()->isVisible() && (!within || o->isDescendantOf(within)) &&
                   std::ranges::count(pads, o) == 0;
        });
    }
    Math_Object* pen(const std::string& color) const {
        for (Math_Object* each : pens()) {
            if (each->getComparisonValue().color == color) return each;
        }
        return nullptr;
    }
    /// Paints the one of the pictures that fits: with no pen, another pen or on another picture it is refused; then
    /// the picture shows the colour.
    void paint(const Objects& pictures, const std::function<bool(Math_Object*)>& fits, const std::string& color,
               bool praised = true) {
        ASSERT_EQ(std::ranges::count_if(pictures, fits), 1);
        Math_Object* right = *std::ranges::find_if(pictures, fits);
        if (!pens().empty()) {
            expectRefused([&] { app.tap(right); }, [&] { return showsWrong(right); });
            Math_Object* other = nullptr;
            for (Math_Object* each : pens()) {
                if (each->getComparisonValue().color != color) other = each;
            }
            ASSERT_TRUE(other && pen(color));
            // A pen of the bar at the bottom stands partly below the screen's edge.
            app.tap(other->getGuidePoint());
            awaitTurn();
            expectRefused([&] { app.tap(right); }, [&] { return showsWrong(right); });
            app.tap(pen(color)->getGuidePoint());
            awaitTurn();
        }
        // A picture painted before keeps its colour, and takes no more taps.
        const auto wrong = std::ranges::find_if(pictures, [&](Math_Object* o) {
            return !fits(o) && !o->isLocked() && o->getTouch() == Math_Quiz::TouchPermission::tap;
        });
        if (wrong != pictures.end()) expectRefused([&] { app.tap(*wrong); }, [&] { return showsWrong(*wrong); });
        app.tap(right);
        EXPECT_TRUE(app.waitUntil(
            [&] {
                return toLower(right->getImageSource()->getText("color")) == color ||
                       right->getImage()->getColor() == Math_Quiz::getColor4B(color);
            },
            1))
            << "the picture does not take the colour";
        expectAccepted(praised);
    }
    /// The question's text between the two, as it stands.
    std::string between(const std::string& before, const std::string& after) const {
        const std::string text = question();
        EXPECT_TRUE(text.starts_with(before) && text.ends_with(after)) << text;
        if (!text.starts_with(before) || !text.ends_with(after)) return {};
        return text.substr(before.size(), text.size() - before.size() - after.size());
    }
};

TEST_F(Positions, WhereAPictureStandsIsReadOffTheRowOrTheColumnAndOnlyOneButtonSaysIt) {
    forEach({"where-left-right", "where-in-the-middle", "where-left-right-middle", "where-top-bottom",
             "where-top-bottom-middle", "where-above-below", "where-next-to"},
            [&](const std::string&) {
                const std::string asked = between("Where is the ", "?");
                const Scene scene = sceneOf(standing());
                ASSERT_GE(scene.size(), 2u);
                ASSERT_EQ(std::ranges::count(scene, asked, &Standing::name), 1) << asked;
                const Standing& thing = *std::ranges::find(scene, asked, &Standing::name);
                // Exactly one button is true of it: from the middle of three every other picture is next to it, so a
                // wrong "next to" button would be true as well.
                choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
                    return holds(toLower(button->getTextString()), thing, scene);
                });
            });
}

TEST_F(Positions, WhatStandsLowestKeepsItsFeetApartFromTheWhiteFoamOfTheShore) {
    // The lowest rows of a picture come down to the foam: much of them must be unlike white, or its feet vanish there,
    // as the poodle's white feet once did.
    const auto unlikeFoam = [](engine::Color pixel) { return 255 - std::min({pixel.r, pixel.g, pixel.b}) > 60; };
    std::map<std::string, float> shares;
    forEach({"where-top-bottom", "where-top-bottom-two", "where-left-right", "where-next-to"}, [&](const std::string&) {
        for (const Math_Object* picture : standing()) {
            const std::string& path = picture->getImageSource()->path;
            if (shares.contains(path)) continue;
            const std::unique_ptr<engine::Bitmap> bitmap = engine::Bitmap::load(path);
            ASSERT_TRUE(bitmap) << path;
            int lowest = -1;
            for (int y = 0; y < bitmap->getHeight(); ++y) {
                for (int x = 0; x < bitmap->getWidth(); ++x) {
                    if (bitmap->getPixel(x, y).a > 128) lowest = y;
                }
            }
            int opaque = 0;
            int unlike = 0;
            for (int y = std::max(0, lowest - bitmap->getHeight() / 12); y <= lowest; ++y) {
                for (int x = 0; x < bitmap->getWidth(); ++x) {
                    const engine::Color pixel = bitmap->getPixel(x, y);
                    if (pixel.a <= 128) continue;
                    ++opaque;
                    unlike += unlikeFoam(pixel) ? 1 : 0;
                }
            }
            shares[path] = opaque == 0 ? 0 : static_cast<float>(unlike) / static_cast<float>(opaque);
        }
    });
    EXPECT_GT(shares.size(), 6u);
    // The cow's black hooves are half of its lowest rows; the poodle's white feet were under a quarter.
    for (const auto& [path, share] : shares) EXPECT_GE(share, 0.4f) << path;
}

TEST_F(Positions, AFoodIsNamedByItsKindAndNotByItsFamily) {
    forEach({"what-kind-of-food"}, [&](const std::string&) {
        const Objects pictures = standing();
        ASSERT_EQ(pictures.size(), 1u);
        const math::ImageRef item = pictures.front()->getImageSource();
        EXPECT_NE(question().find(item->getText("family")), std::string::npos);
        answer(math::text::capitalized(item->getText("kind")));
    });
}

TEST_F(Positions, ThePictureIsDraggedToThePlaceThatTheQuestionNamesAndNotToTheOther) {
    forEach({"put-left-right", "put-above-below", "put-next-to"}, [&](const std::string&) {
        const Objects cards = freeCards();
        ASSERT_EQ(cards.size(), 1u);
        const Objects pictures = standing();
        ASSERT_EQ(pictures.size(), 1u);
        const std::string place =
            between("Put the " + nameOf(cards.front()) + " ", " the " + nameOf(pictures.front()) + ".");
        const std::vector<Math_Slot*> slots = shown<Math_Slot>();
        ASSERT_EQ(slots.size(), 2u);
        Scene scene = sceneOf(pictures);
        for (Math_Slot* slot : slots) scene.push_back({"place", slot->getWorldPosition()});
        const auto fits = [&](Math_Slot* slot) {
            return holds(place + " the " + nameOf(pictures.front()), {"place", slot->getWorldPosition()}, scene);
        };
        ASSERT_EQ(std::ranges::count_if(slots, fits), 1) << place;
        Math_Slot* right = *std::ranges::find_if(slots, fits);
        Math_Slot* wrong = *std::ranges::find_if(slots, std::not_fn(fits));

        // A drop on the other place counts as wrong, and a copy waits where the picture stood.
        const Vec2 from = cards.front()->getWorldPosition();
        const WeakRef<Math_Object> card = cards.front();
        expectRefused([&] { app.drag(from, wrong->getWorldPosition()); },
                      [&] { return isBack(card, from, wrong->getWorldPosition()); });
        // A drop on open water is no answer at all.
        const int wrongBefore = wrongAnswers();
        app.drag(from, {from.x + 10, pictures.front()->getWorldPosition().y - 300});
        awaitTurn();
        EXPECT_EQ(wrongAnswers(), wrongBefore);
        ASSERT_EQ(freeCards().size(), 1u);
        const WeakRef<Math_Object> placed = freeCards().front();
        app.drag(from, right->getWorldPosition());
        EXPECT_TRUE(app.waitUntil([&] { return isAt(placed, right->getWorldPosition()); }, 1));
        expectAccepted();
    });
}

TEST_F(Positions, TheGroupThatTheSentenceDescribesIsTheOnlyOneOfWhichItHolds) {
    forEach({"which-shows-left-right", "which-shows-top-bottom", "which-shows-above-below", "which-shows-middle-fixed"},
            [&](const std::string&) {
                const std::string described = between("Which picture shows the ", "?");
                const std::vector<Math_Group*> groups = shown<Math_Group>();
                ASSERT_EQ(groups.size(), 2u);
                // "pear in the middle": the thing named first, and where it stands among those of its group. With
                // the same things twice, another group could show it there too.
                choose<Math_Group>(groups, [&](Math_Group* group) {
                    const Scene scene = sceneOf(standing(group));
                    return std::ranges::any_of(scene, [&](const Standing& thing) {
                        return described.starts_with(thing.name + " ") &&
                               holds(described.substr(thing.name.size() + 1), thing, scene);
                    });
                });
            });
    forEach({"which-shows-scene"}, [&](const std::string&) {
        const std::string described = between("Which picture shows ", "?");
        choose<Math_Object>(standing(), [&](Math_Object* picture) { return nameOf(picture) == described; });
    });
}

TEST(OtherOrder, NeverShowsWhatTheSentenceSaysAndIsNoneWhereEveryOrderWould) {
    using math::resource::ResHelper;
    const math::ImageRef x = ResHelper::createImage("x.png");
    const math::ImageRef y = ResHelper::createImage("y.png");
    const auto inMiddle = [](const math::ImageRef& thing) {
        return [thing](const math::Images& order) { return order[1]->path == thing->path; };
    };
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        seedRandom(seed);
        // "The Y is in the middle", of X, Y, Y: only X in the middle is wrong.
        const auto other = PictureDescribesQuiz::otherOrder({x, y, y}, inMiddle(y));
        ASSERT_TRUE(other);
        EXPECT_EQ((*other)[1], x);
    }
    EXPECT_FALSE(PictureDescribesQuiz::otherOrder({y, y, y}, inMiddle(y)));
    const auto xFirst = [&](const math::Images& order) { return order[0]->path == "x.png"; };
    EXPECT_EQ(PictureDescribesQuiz::otherOrder({x, y}, xFirst), (math::Images{y, x}));
}

TEST_F(Positions, TheThingThatStandsWhereTheQuestionSaysIsChosenByItsName) {
    forEach({"which-one-is-on-the-left", "which-one-is-on-the-right", "which-one-is-there", "what-is-on-the-top-shelf"},
            [&](const std::string&) {
                // The scene is one picture: where each thing stands in it is written with the thing.
                const std::string text = question();
                const std::string place = text.substr(text.find(" is ") + 4, text.size() - text.find(" is ") - 5);
                const math::Images items = quiz->getImageList();
                choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* button) {
                    const auto item = std::ranges::find_if(items, [&](const math::ImageRef& each) {
                        return math::text::capitalized(each->getText("name_1")) == button->getTextString() &&
                               each->getComparisonValue("role") > 0;
                    });
                    return item != items.end() && (*item)->getText("position") == place;
                });
            });
    // A scene size with a side of nothing is the usual one.
    const auto sceneWith = [&](const std::string& size) {
        const std::string options = R"("game": {"choose_position": 1, "object_size": )" + size + "}";
        if (!startWith("WhoStandRightPlaceQuiz", options, "which-one-is-on-the-left", R"({"image": false})"))
            return engine::Size{};
        const Objects scene = shown<Math_Object>();
        return scene.empty() ? engine::Size{} : scene.front()->getContentSize();
    };
    const engine::Size usual = sceneWith(R"({"width": 400, "height": 400})");
    EXPECT_GT(usual.height, 0);
    EXPECT_EQ(sceneWith(R"({"width": 0, "height": 300})"), usual);
    EXPECT_EQ(sceneWith(R"({"width": 300, "height": 0})"), usual);
}

TEST_F(Positions, ALongNameStaysOnItsButton) {
    // "Con rô-bốt" once ran past the plate's end.
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("what-is-on-the-top-shelf")));
        for (Math_Answer* button : shown<Math_Answer>()) {
            const engine::Rect plate = button->getWorldBox();
            const engine::Rect caption = button->getValueText()->getWorldBox();
            EXPECT_TRUE(caption.minX() >= plate.minX() && caption.maxX() <= plate.maxX()) << button->getTextString();
        }
    }
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
}

TEST_F(Positions, ThePictureAtTheNamedPlaceIsTappedOrColoured) {
    forEach({"tap-left-right", "tap-top-bottom-fixed", "tap-above-below", "tap-next-to", "tap-next-to-fixed"},
            [&](const std::string&) {
                const std::string place = between("Tap the one ", ".");
                const Objects pictures = standing();
                const Scene scene = sceneOf(pictures);
                // Two pictures may be alike: what counts is where each stands.
                choose<Math_Object>(pictures, [&](Math_Object* picture) {
                    return holds(place, {nameOf(picture), picture->getWorldPosition()}, scene);
                });
            });
    forEach({"color-left-right", "color-pick-top-bottom", "color-pick-above-below", "color-pick-next-to"},
            [&](const std::string&) {
                const std::string text = question();
                const std::string color = toLower(text.substr(text.rfind(' ') + 1, text.size() - text.rfind(' ') - 2));
                const Objects pictures = standing();
                const Scene scene = sceneOf(pictures);
                const auto white = std::ranges::find_if(
                    pictures, [](Math_Object* o) { return o->getImageSource()->getText("color") == "white"; });
                ASSERT_NE(white, pictures.end());
                const std::string thing = nameOf(*white);
                const std::string place = between("Color the " + thing + " ", " " + text.substr(text.rfind(' ') + 1));
                paint(
                    pictures,
                    [&](Math_Object* picture) {
                        return nameOf(picture) == thing && picture->getImageSource()->getText("color") == "white" &&
                               holds(place, {thing, picture->getWorldPosition()}, scene);
                    },
                    color);
            });
}

/// The nine places of the grid, as a child names them, row by row from the top left.
const std::string places[]{"top left corner", "top middle",         "top right corner", "middle left",        "center",
                           "middle right",    "bottom left corner", "bottom middle",    "bottom right corner"};

class Grid : public Positions {
protected:
    /// The cells, row by row from the top left, as they stand.
    Objects cells() {
        Objects found = shown<Math_Object>(
            [](Math_Object* o) { return !isCard(o) && o->getParent() && !o->isDescendantOf(nullptr); });
        std::erase_if(found, [&](Math_Object* o) {
            return std::ranges::count(pens(), o) > 0 || o->getTouch() == Math_Quiz::TouchPermission::drag;
        });
        EXPECT_EQ(found.size(), 9u);
        return found;
    }
    static int placeIn(const std::string& text) {
        int found = -1;
        for (int cell = 0; cell < 9; ++cell) {
            // The longest name that the text holds.
            if (text.find(places[cell]) != std::string::npos &&
                (found < 0 || places[cell].size() > places[found].size()))
                found = cell;
        }
        EXPECT_GE(found, 0) << text;
        return found;
    }
    /// Taps the button with the text; only the last question's answer is praised, and the others move straight on.
    void say(const std::string& text) {
        // Those of the question before leave as the new ones come.
        const std::vector<Math_Answer*>& current = dynamic_cast<kit::Quiz&>(*quiz).answers();
        choose<Math_Answer>(
            shown<Math_Answer>([&](Math_Answer* each) { return std::ranges::count(current, each) > 0; }),
            [&](Math_Answer* each) { return each->getTextString() == text; }, isLastQuestion());
    }
    /// Plays every question of the activity with the move.
    void eachQuestion(const std::function<void()>& move) {
        for (int question = 0; question < 9 && quiz->getState() != State::ended; ++question) {
            SCOPED_TRACE("question " + std::to_string(question));
            move();
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(quiz->getState(), State::ended);
    }
};

TEST_F(Grid, ThePlacesOfTheNineCellsAreReadOffTheGrid) {
    forEach({"grid-tap"}, [&](const std::string&) {
        eachQuestion([&] {
            const Objects grid = cells();
            const int asked = placeIn(question());
            // A cell found before stays found, and takes no more taps.
            Objects open = grid;
            std::erase_if(open, &Math_Object::isLocked);
            choose<Math_Object>(
                open, [&](Math_Object* cell) { return cell == grid[asked]; }, isLastQuestion());
        });
    });
    forEach({"grid-where-is"}, [&](const std::string&) {
        eachQuestion([&] {
            const Objects grid = cells();
            const std::string thing = between("Where is the ", "?");
            const auto cell = std::ranges::find(grid, thing, nameOf);
            ASSERT_NE(cell, grid.end());
            say("in the " + places[cell - grid.begin()]);
        });
    });
    forEach({"grid-what-is-there"}, [&](const std::string&) {
        eachQuestion([&] {
            // A long name beside its picture, such as "Watermelon", once ran off its plate onto the next one.
            for (Math_Answer* answer : shown<Math_Answer>()) {
                const engine::Rect caption = answer->getValueText()->getWorldBox();
                const engine::Rect plate = answer->getWorldBox();
                EXPECT_TRUE(caption.minX() >= plate.minX() - 1 && caption.maxX() <= plate.maxX() + 1)
                    << answer->getTextString() << " runs off its plate";
            }
            say(math::text::capitalized(nameOf(cells()[placeIn(question())])));
        });
    });
    forEach({"grid-color"}, [&](const std::string&) {
        eachQuestion([&] {
            const Objects grid = cells();
            const std::string text = question();
            const std::string color = toLower(text.substr(text.rfind(' ') + 1, text.size() - text.rfind(' ') - 2));
            const int asked = placeIn(text);
            paint(
                grid, [&](Math_Object* cell) { return cell == grid[asked]; }, color, isLastQuestion());
        });
    });
}

// A cell found stays dimmed, its picture black; a cell touched with a colour that is not the one asked is counted, and
// the next touch is taken at once.
// Over a bar the board's foot once stood in the foam of the bar's shore, which hid its rim.
TEST_F(Grid, TheBoardOverABarStandsClearOfItsShore) {
    forEach({"grid-where-is", "grid-what-is-there", "grid-put-in-place"}, [&](const std::string&) {
        const std::vector<ImageView*> boards = shown<ImageView>(
            [](ImageView* view) { return view->getPicture().find("common/frame/square1") != std::string::npos; });
        ASSERT_EQ(boards.size(), 1U);
        EXPECT_GE(boards.front()->getWorldBox().minY(), kit::aboveShore(0.275f).minY() - 1);
        EXPECT_LE(boards.front()->getWorldBox().maxY(), quiztest::roomTop(*quiz) + 1);
    });
}

// The answers of a question leave one after another from the left, a tenth of a second apart, as the next ones come.
// (The animals that carry the places dive all at once: an animal leaves when it is told.)
TEST_F(Grid, TheAnswersOfAQuestionLeaveATenthOfASecondApart) {
    forEach({"grid-what-is-there"}, [&](const std::string&) {
        std::vector<Math_Answer*> shownAnswers = shown<Math_Answer>();
        ASSERT_EQ(shownAnswers.size(), 3u);
        std::ranges::sort(shownAnswers, {}, [](const Math_Answer* each) { return each->getWorldPosition().x; });
        const std::vector<WeakRef<Math_Answer>> old(shownAnswers.begin(), shownAnswers.end());
        const int question = quiz->questionIndex();
        makeHintedMove();
        ASSERT_TRUE(
            app.waitUntil([&] { return quiz->questionIndex() != question || quiz->getState() == State::ended; }, 10));
        if (quiz->getState() == State::ended) return;
        const auto poseOf = [](const Math_Answer* each) {
            return std::tuple(each->getPosition(), each->getOpacity(), each->getValueText()->getOpacity());
        };
        std::vector<std::tuple<Vec2, int, int>> rest;
        for (const auto& each : old) rest.push_back(poseOf(each.get()));
        std::vector<float> leaves(old.size(), -1);
        for (float time = 0; time < 1; time += stepSeconds) {
            for (std::size_t i = 0; i < old.size(); ++i) {
                const bool moved = !old[i] || poseOf(old[i].get()) != rest[i];
                if (leaves[i] < 0 && moved) leaves[i] = time;
            }
            app.step();
        }
        for (std::size_t i = 0; i < old.size(); ++i) {
            ASSERT_GE(leaves[i], 0) << "answer " << i << " stays";
            EXPECT_NEAR(leaves[i] - leaves[0], 0.1f * static_cast<float>(i), 0.03f) << "answer " << i;
        }
    });
}

// Each cell stands bare in a frame of its own, the frames touching one another inside the board's rim.
TEST_F(Grid, EachCellStandsBareInItsFrameAndTheFramesTouchInsideTheBoard) {
    forEach({"grid-tap", "grid-color", "grid-what-is-there"}, [&](const std::string&) {
        const auto framesOf = [&](std::string_view picture) {
            return shown<ImageView>(
                [&](ImageView* view) { return view->getPicture().find(picture) != std::string::npos; });
        };
        const std::vector<ImageView*> boards = framesOf("common/frame/square1");
        const std::vector<ImageView*> frames = framesOf("common/frame/square2");
        ASSERT_EQ(boards.size(), 1U);
        ASSERT_EQ(frames.size(), 9U);
        const Objects grid = cells();
        const Rect board = boards.front()->getWorldBox();
        for (std::size_t i = 0; i < grid.size(); ++i) {
            EXPECT_FALSE(grid[i]->getBackground()->isVisible()) << "cell " << i << " lies on a plate";
            const Rect frame = frames[i]->getWorldBox();
            EXPECT_LT(frame.center().distanceTo(grid[i]->getWorldPosition()), 1) << "cell " << i;
            EXPECT_TRUE(board.inset(5).contains(frame)) << "cell " << i;
            if (i % 3 < 2) {
                EXPECT_NEAR(frame.maxX(), frames[i + 1]->getWorldBox().minX(), 1) << "cell " << i;
            }
            if (i < 6) {
                EXPECT_NEAR(frame.minY(), frames[i + 3]->getWorldBox().maxY(), 1) << "cell " << i;
            }
        }
    });
}

TEST_F(Grid, AFoundCellStaysBlackAndAWrongColourHoldsNothingBack) {
    forEach({"grid-tap"}, [&](const std::string&) {
        const Objects grid = cells();
        Math_Object* asked = grid[placeIn(question())];
        app.tap(asked);
        awaitTurn();
        EXPECT_EQ(asked->getImage()->getColor(), (Color{0, 0, 0})) << "the found cell's picture is not black";
    });
    forEach({"grid-color"}, [&](const std::string&) {
        const std::string text = question();
        const std::string color = toLower(text.substr(text.rfind(' ') + 1, text.size() - text.rfind(' ') - 2));
        // A cell touched before any pen is picked is wrong, and holds nothing back either.
        const int first = wrongAnswers();
        app.tap(cells()[placeIn(text)]);
        EXPECT_EQ(wrongAnswers(), first + 1);
        EXPECT_TRUE(quiz->isControlEnabled()) << "a touch without a pen holds the touches back";
        app.wait(0.3f);
        const Objects all = shown<Math_Object>([](Math_Object* o) { return o->getName() == Math_Object::penName; });
        const auto other =
            std::ranges::find_if(all, [&](Math_Object* p) { return p->getComparisonValue().color != color; });
        ASSERT_NE(other, all.end());
        app.tap((*other)->getGuidePoint());
        awaitTurn();
        const int before = wrongAnswers();
        app.tap(cells()[placeIn(text)]);
        EXPECT_EQ(wrongAnswers(), before + 1);
        EXPECT_TRUE(quiz->isControlEnabled()) << "a wrong colour holds the touches back";
    });
}

// The places' buttons ("in the middle") share one width, from a fifth to a quarter of the screen's, and wider only as
// far as keeps a long place no smaller than the smallest caption.
TEST_F(Grid, ThePlacesButtonsAreAFifthToAQuarterOfTheScreenWideUnlessTheirCaptionsWouldBeTooSmall) {
    const float width = engine::visibleSize().width;
    forEach({"grid-where-is"}, [&](const std::string&) {
        const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
        ASSERT_EQ(buttons.size(), 3u);
        float smallest = 100;
        for (const Math_Answer* button : buttons) {
            EXPECT_NEAR(button->getContentSize().width, buttons.front()->getContentSize().width, 0.5f);
            EXPECT_GE(button->getContentSize().width, 0.2f * width - 0.5f);
            smallest = std::min(smallest, button->getTextFontSize());
        }
        EXPECT_GE(smallest, 21 - 0.01f);
        if (buttons.front()->getContentSize().width > 0.25f * width + 0.5f) {
            EXPECT_LT(smallest, 22) << "the buttons are wider than their captions need";
        }
    });
}

/// A long name of the grid's pictures, in its language: every picture of the activity bears it.
struct LongName {
    kqhelper::language::LangId language;
    std::string name;
    friend void PrintTo(const LongName& each, std::ostream* out) { *out << each.name; }
};

class LongNamesInAGrid : public Counting, public testing::WithParamInterface<LongName> {
protected:
    LongNamesInAGrid() : Counting({1024, 768}, GetParam().language) {}
};

// The things to choose ("what is there") stand on buttons of 100 points high and of one width, from a fifth to a
// quarter of the screen's as the places do, or wider only as far as a name needs. The name stands whole beside its
// picture, inside its plate, no smaller than the smallest caption, and on two lines only between its words.
TEST_P(LongNamesInAGrid, StandBesideTheirPicturesOnButtonsOfAFifthToAQuarterOfTheScreen) {
    const TemporaryFolder folder;
    ASSERT_TRUE(copyOfActivity("grid-what-is-there", folder));
    changeIcons(folder, [](rapidjson::Document& icons) {
        for (auto& language : icons.GetArray()) {
            for (auto& icon : language["icons"].GetArray()) {
                for (auto& prop : icon["props"].GetArray()) {
                    if (prop["key"] == "name_1") prop["text"].SetString(GetParam().name.c_str(), icons.GetAllocator());
                }
            }
        }
    });
    quiz =
        dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), "Kiro_LocationInGrid")));
    ASSERT_NE(quiz, nullptr);
    awaitTurn();
    const float screen = engine::visibleSize().width;
    const std::vector<Math_Answer*> buttons = shown<Math_Answer>();
    ASSERT_EQ(buttons.size(), 3u);
    for (const Math_Answer* button : buttons) {
        const Size size = button->getContentSize();
        EXPECT_NEAR(size.width, buttons.front()->getContentSize().width, 0.5f);
        EXPECT_NEAR(size.height, 100, 0.5f);
        EXPECT_GE(size.width, 0.2f * screen - 0.5f);
        const float font = button->getTextFontSize();
        EXPECT_GE(font, 21 - 0.01f);
        if (size.width > 0.25f * screen + 0.5f) {
            EXPECT_LT(font, 23) << "the buttons are wider than the name needs";
        }
        const engine::Label* caption = button->getValueText();
        const Rect written = caption->getWorldBox();
        EXPECT_TRUE(button->getWorldBox().contains(written)) << caption->getText() << " runs off its plate";
        EXPECT_GE(written.minX(), button->getPicture()->getWorldBox().maxX()) << "the name covers its picture";
        std::string joined = caption->getText();
        std::ranges::replace(joined, '\n', ' ');
        EXPECT_EQ(joined, math::text::capitalized(GetParam().name)) << "the name is broken inside a word";
        EXPECT_EQ(caption->getLineCount(), 1 + std::ranges::count(caption->getText(), '\n'))
            << caption->getText() << " wraps inside a word";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LongNamesInAGrid,
                         testing::Values(LongName{kqhelper::language::English, "watermelon slice"},
                                         LongName{kqhelper::language::Vietnamese, "miếng dưa hấu"},
                                         LongName{kqhelper::language::Vietnamese, "con lạc đà không bướu"},
                                         LongName{kqhelper::language::Vietnamese, "chiếc xe trượt tuyết"}));

TEST_F(Grid, APictureIsDraggedIntoTheEmptyCellThatTheQuestionNames) {
    forEach({"grid-put-in-place"}, [&](const std::string&) {
        eachQuestion([&] {
            const Objects grid = cells();
            const std::string text = question();
            const int asked = placeIn(text);
            const std::vector<Math_Slot*> empty = shown<Math_Slot>([](Math_Slot* slot) { return !slot->isUsed(); });
            const auto near = [&](Math_Slot* slot) {
                return slot->getWorldPosition().distanceTo(grid[asked]->getWorldPosition()) < 5;
            };
            ASSERT_EQ(std::ranges::count_if(empty, near), 1) << "the named cell is empty";
            // Each empty cell is as large as the cells around it; larger, two empty ones side by side overlapped.
            for (const Math_Slot* slot : empty) {
                EXPECT_NEAR(slot->getWorldBox().size.width, grid[asked]->getWorldBox().size.width, 1);
                EXPECT_NEAR(slot->getWorldBox().size.height, grid[asked]->getWorldBox().size.height, 1);
            }
            const Objects cards = freeCards();
            const auto card = std::ranges::find_if(
                cards, [&](Math_Object* c) { return text.starts_with("Put the " + nameOf(c) + " "); });
            ASSERT_NE(card, cards.end());
            const Vec2 from = (*card)->getWorldPosition();
            if (const auto other = std::ranges::find_if(empty, std::not_fn(near)); other != empty.end()) {
                const WeakRef<Math_Object> dragged = *card;
                expectRefused([&] { app.drag(from, (*other)->getWorldPosition()); },
                              [&] { return isBack(dragged, from, (*other)->getWorldPosition()); });
            }
            app.drag(from, (*std::ranges::find_if(empty, near))->getWorldPosition());
            expectAccepted(isLastQuestion());
        });
    });
}

TEST(PlaceGrid, SaysWhereOneCellStandsBesideAnother) {
    const kit::PlaceGrid grid(3, 3);
    const struct {
        int cell;
        kit::Beside side;
        int other;
        bool holds;
    } cases[]{
        {0, kit::Beside::leftOf, 2, true},   {2, kit::Beside::leftOf, 0, false}, {5, kit::Beside::rightOf, 3, true},
        {3, kit::Beside::rightOf, 1, false}, {1, kit::Beside::above, 7, true},   {7, kit::Beside::below, 1, true},
        {0, kit::Beside::above, 4, false},   {4, kit::Beside::nextTo, 1, true},  {4, kit::Beside::nextTo, 0, false},
        {2, kit::Beside::nextTo, 3, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(grid.holds(each.cell, each.side, each.other), each.holds) << each.cell << " and " << each.other;
    }
    EXPECT_TRUE(grid.isBetween(4, 1, 7));
    EXPECT_TRUE(grid.isBetween(1, 0, 2));
    EXPECT_FALSE(grid.isBetween(4, 0, 8)) << "not along a row or a column";
    EXPECT_FALSE(grid.isBetween(2, 0, 1));
    const kit::PlaceGrid column = kit::PlaceGrid::column(3);
    EXPECT_EQ(column.placeWords(0), "on the top");
    EXPECT_EQ(column.placeWords(1), "in the middle");
    EXPECT_EQ(kit::PlaceGrid::row(2).placeWords(1), "on the right");
}

/// Where the pieces of a position stand and how they come: a column of two pictures to tap stands 100 apart; places in
/// a row stand on a line at 0.625 of the height with the picture to move at a fifth of it, and places in a column
/// about 0.35 of the width with the picture to move at 0.7; the two pictures of a sentence rise in a tenth of a second
/// apart, and so do the two buttons under a scene, which stand on no bar.
TEST_F(Positions, ThePiecesOfAPlaceStandAndComeAsTheirRulesSay) {
    const Size screen = visibleSize();
    const auto starting = [&](const std::string& activity) {
        seedRandom(1);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(activity)));
        ASSERT_TRUE(quiz);
    };
    // From the first step on which they stand, when each begins to move, in the order of the list.
    const auto moves = [&](const std::vector<Node*>& nodes) {
        std::vector<Vec2> first;
        for (const Node* node : nodes) first.push_back(node->getPosition());
        std::vector<float> seconds(nodes.size(), -1);
        for (float time = 0; time < 2; time += stepSeconds) {
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (seconds[i] < 0 && nodes[i]->getPosition() != first[i]) seconds[i] = time;
            }
            app.step();
        }
        awaitTurn();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_LT(first[i].y, nodes[i]->getPosition().y) << "it does not rise from below: " << i;
            if (i > 0) {
                EXPECT_NEAR(seconds[i] - seconds[i - 1], 0.1f, 0.03f) << i;
            }
        }
        return seconds;
    };

    {
        SCOPED_TRACE("a column of two to tap");
        seedRandom(1);
        ASSERT_TRUE(startWith("ChooseObjectAtPositionQuiz",
                              R"("game": {"position": "top_bottom", "number_object": {"minimum": 2, "maximum": 2}})",
                              "tap-left-right", R"({"image": false})"));
        const Objects pictures = standing();
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_NEAR(pictures[0]->getPosition().y - pictures[1]->getPosition().y, pictures[0]->getHeight() + 100, 1);
    }
    for (const std::string activity : {"put-left-right", "put-above-below"}) {
        SCOPED_TRACE(activity);
        starting(activity);
        awaitTurn();
        const Objects cards = supply();
        const std::vector<Math_Slot*> places = shown<Math_Slot>();
        ASSERT_EQ(cards.size(), 1u);
        ASSERT_FALSE(places.empty());
        if (activity == "put-left-right") {
            EXPECT_NEAR(places.front()->getWorldPosition().y, 0.625f * screen.height, 1);
            EXPECT_NEAR(cards.front()->getWorldPosition().x, 0.5f * screen.width, 1);
            EXPECT_NEAR(cards.front()->getWorldPosition().y, 0.2f * screen.height, 1);
        } else {
            EXPECT_NEAR(places.front()->getWorldPosition().x, 0.35f * screen.width, 1);
            EXPECT_NEAR(cards.front()->getWorldPosition().x, 0.7f * screen.width, 1);
            EXPECT_NEAR(cards.front()->getWorldPosition().y, 0.5f * screen.height, 1);
        }
    }
    {
        SCOPED_TRACE("which-shows-top-bottom");
        starting("which-shows-top-bottom");
        ASSERT_TRUE(app.waitUntil([&] { return shown<Math_Group>().size() == 2; }));
        std::vector<Node*> groups;
        for (Math_Group* group : shown<Math_Group>()) groups.push_back(group);
        // In the order in which they were laid out, from the left.
        std::ranges::sort(groups, {}, [](const Node* node) { return node->getPosition().x; });
        moves(groups);
    }
    {
        SCOPED_TRACE("what-is-on-the-top-shelf");
        starting("what-is-on-the-top-shelf");
        ASSERT_TRUE(app.waitUntil([&] { return shown<Math_Answer>().size() == 2; }));
        std::vector<Node*> buttons;
        for (Math_Answer* button : shown<Math_Answer>()) buttons.push_back(button);
        std::ranges::sort(buttons, {}, [](const Node* node) { return node->getPosition().x; });
        const std::vector<float> seconds = moves(buttons);
        EXPECT_NEAR(seconds.front(), 0.5f, 0.05f);
        EXPECT_THAT(
            shown<ImageView>([](ImageView* view) { return view->getPicture().find("botbg") != std::string::npos; }),
            testing::IsEmpty())
            << "the buttons stand on a bar";
        for (const Node* button : buttons) {
            EXPECT_GE(button->getContentSize().width, 0.2f * screen.width - 1);
            EXPECT_LE(button->getContentSize().width, 0.3f * screen.width + 1);
        }
    }
}

TEST_F(Positions, OptionsThatCannotBePlayedAreRefused) {
    const struct {
        std::string type, filesOf, options;
    } refused[]{
        {"AnswerPositionOfObjectQuiz", "where-left-right",
         R"("game": {"number_object": {"minimum": 1, "maximum": 3}})"},
        {"AnswerPositionOfObjectQuiz", "where-left-right", R"("game": {"fix_ask_pos": -1})"},
        // A row of one picture over and over has no picture to ask about.
        {"AnswerPositionOfObjectQuiz", "where-left-right", R"("game": {}, "icon": {"different": "none"})"},
        {"MoveObjectToRightPlaceQuiz", "put-left-right", R"("game": {"fix_ask_pos": -2})"},
        {"PictureDescribesQuiz", "which-shows-left-right",
         R"("game": {"position": "left_right", "number_object": {"minimum": 4, "maximum": 4}})"},
        // Copies of one picture look the same in every order.
        {"PictureDescribesQuiz", "which-shows-left-right",
         R"("game": {"position": "left_right"}, "icon": {"same": "id"})"},
        // Things of no pair and no role are no two scenes.
        {"PictureDescribesQuiz", "which-shows-left-right", R"("game": {"position": "use_picture"})"},
        {"WhoStandRightPlaceQuiz", "which-one-is-on-the-left", R"("game": {"choose_position": 7})"},
        {"ChooseObjectAtPositionQuiz", "tap-left-right", R"("game": {"number_object": {"minimum": 2, "maximum": 4}})"},
        // Colouring wants a white picture of a thing.
        {"ChooseObjectAtPositionQuiz", "tap-left-right", R"("game": {"color": true})"},
        {"Kiro_LocationInGrid", "grid-color",
         R"("game": {"mode": ["touch_location"], "question": {"minimum": 0, "maximum": 2}})"},
        // Nine cells want nine pictures that differ in colour.
        {"Kiro_LocationInGrid", "grid-color", R"("game": {"mode": ["touch_location"], "icon": "color"})"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith(each.type, each.options, each.filesOf, "{}")) << each.type << " with " << each.options;
    }
}

}  // namespace
