// Each test measures the things as a child does: it stacks cubes beside a thing until the tower reaches its end, and
// counts them.
#include <map>
#include <ranges>

#include "CountingFixture.h"

namespace {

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
    Objects besides(const Math_Object* thing, std::string_view picture) {
        const Vec2 at = thing->getWorldPosition();
        const bool standing = thing->getHeight() > thing->getWidth();
        return shown<Math_Object>([&](Math_Object* o) {
            const Vec2 p = o->getWorldPosition();
            return shows(o, picture) &&
                   (standing ? std::abs(p.x - (at.x - 100)) < 2 : std::abs(p.y - (at.y - 100)) < 2);
        });
    }
    Objects cubesOf(const Math_Object* thing) { return besides(thing, "measure/cube_"); }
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

TEST_F(Lengths, TheLengthOfAThingIsTheNumberOfCubesInItsTower) {
    forEach({"length-how-long-cubes"}, [&](const std::string&) {
        const Objects shownThings = things();
        ASSERT_EQ(shownThings.size(), 1u);
        const int cubes = measure(shownThings.front());
        expectAsLong(shownThings.front(), cubes, cubesOf(shownThings.front()).front()->getWidth());
        answer(std::to_string(cubes));
    });
}

/// Reads the length off the ruler: its cells, and the numbers or the unit written on them.
TEST_F(Lengths, TheLengthOfAThingIsReadOffTheRulerBesideIt) {
    forEach(
        {"length-how-long-centimeters", "length-how-long-meters", "length-how-long-decimeters", "length-how-long-feet"},
        [&](const std::string&) {
            const Objects rulers = shown<Math_Object>([](Math_Object* o) { return !o->getImage()->isVisible(); });
            ASSERT_EQ(rulers.size(), 1u);
            std::vector<std::string> texts;
            rulers.front()->forEachInTree([&](Node& node) {
                if (!node.getShownText().empty()) texts.push_back(node.getShownText());
            });
            ASSERT_FALSE(texts.empty());
            // Numbered ticks from 0 stand at the ends of the cells; a named unit stands in each cell.
            const bool numbered = texts.front() == "0";
            const int cells = numbered ? static_cast<int>(texts.size()) - 1 : static_cast<int>(texts.size());
            const int step = numbered ? std::stoi(texts[1]) : 1;
            const Math_Object* ruler = rulers.front();
            const float cell = std::max(ruler->getWidth(), ruler->getHeight()) / static_cast<float>(cells);
            const Objects thing = things();
            ASSERT_EQ(thing.size(), 1u);
            const float length = std::max(thing.front()->getWidth(), thing.front()->getHeight());
            const float units = length / cell;
            EXPECT_NEAR(units, std::round(units), 0.01) << "the thing ends between two ticks";
            answer(std::to_string(static_cast<int>(std::round(units)) * step));
        });
}

}  // namespace
