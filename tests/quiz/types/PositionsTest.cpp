// Each test reads where every picture stands on the screen, works out what the question asks as a child does, and sees
// a wrong answer refused and the right one accepted. It never asks for a hint.
#include "CountingFixture.h"
#include "core/kqhelper/String.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/framework/BlockText.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Slot.h"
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
        EXPECT_NE(other, scene.end()) << "nothing on the screen is a " << otherName;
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
    /// The pictures that stand on the screen, or within a block.
    Scene sceneOf(const Objects& pictures) {
        Scene scene;
        for (Math_Object* picture : pictures) scene.push_back({nameOf(picture), picture->getWorldPosition()});
        return scene;
    }
    Objects standing(Node* within = nullptr) {
        return shown<Math_Object>([within](Math_Object* o) {
            return !isCard(o) && o->getImage()->isVisible() && (!within || o->isDescendantOf(within));
        });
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
                               each->getComparisionValue("role") > 0;
                    });
                    return item != items.end() && (*item)->getText("position") == place;
                });
            });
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
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(startWith(each.type, each.options, each.filesOf, "{}")) << each.type << " with " << each.options;
    }
}

}  // namespace
