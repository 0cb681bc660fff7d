/*
 * Turns the set-up into the plan of a sorting game and decides which thing goes into which box. A
 * thing matches a box when the box's id stands in the thing's list of types. readPlan reads the
 * things first and then the levels, and holds each level against the full list of things through
 * lampsOf. keepNamesApart needs no plan: it reorders a list of things in place.
 */
#include "games/level/rabbit/RabbitLevels.h"

#include <fmt/format.h>

#include <algorithm>

#include "games/framework/GameOptions.h"
#include "quiz/content/Options.h"

using namespace commongames;
using math::requireSetup;

namespace rabbit {

bool belongs(const Item& item, const Box& box) {
    return std::ranges::find(item.types, box.id) != item.types.end();
}

bool belongs(const Item& item, const Level& level) {
    return std::ranges::any_of(level.boxes, [&item](const Box& box) { return belongs(item, box); });
}

std::size_t lampsOf(const std::vector<Item>& items, const Level& level) {
    return static_cast<std::size_t>(
        std::ranges::count_if(items, [&level](const Item& item) { return belongs(item, level); }));
}

Plan readPlan(const GameSetup& setup) {
    std::vector<Item> items;
    for (const Json& entry : needArray(setup.config, "item")) {
        Item& item = items.emplace_back(Item{setup.needItem(entry.getRawString("", "item_data")), {}});
        requireSetup(!item.item.path.empty(), fmt::format("the item \"{}\" has no picture", item.item.id));
        item.types = readNumbers(entry, "type");
    }
    // The items must be complete by now, because the lampsOf check below counts over all of them
    // for each level.
    Rounds<Level> levels = Rounds<Level>::read(setup.config, "box", [&](const Json& entry) {
        Level level;
        level.question = setup.needItem(entry.getRawString("", "audio_mc_path")).audio;
        for (const Json& box : needArray(entry, "data")) {
            level.boxes.push_back({box.getInt(0, "id"), box.getRawString("", "text"), readSeconds(box, 0, "duration")});
            requireSetup(!level.boxes.back().text.empty(), "a box has no name");
        }
        requireSetup(level.boxes.size() <= mostBoxes, fmt::format("a level has room for {} boxes", mostBoxes));
        // With no lamp to light, a level would never end.
        requireSetup(lampsOf(items, level) > 0, "no item belongs in a box of a level");
        return level;
    });
    const std::string intro =
        fmt::format("sounds/rabbit_classify/intro{}.mp3", kit::readInt(setup.config, 0, "instruction"));
    return Plan{std::move(items), std::move(levels), intro};
}

void keepNamesApart(std::vector<Item>& items) {
    std::vector<Item> apart;
    // After a removal i stays, since the next item has moved into its place: A A A B leaves A B
    // and sets two A apart.
    for (std::size_t i = 1; i < items.size();) {
        if (items[i].item.text == items[i - 1].item.text) {
            apart.push_back(std::move(items[i]));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // The list is searched as a ring, so the last item's neighbour is the first. With A B C left
    // and an A set apart, the gap between B and C is the first with no A on either side, which
    // gives A B A C. Without such a gap the item goes to the end.
    for (Item& item : apart) {
        const std::size_t count = items.size();
        std::size_t place = count;
        for (std::size_t k = 0; k < count; ++k) {
            const std::string& next = items[(k + 1) % count].item.text;
            if (items[k].item.text != item.item.text && next != item.item.text) {
                place = k + 1;
                break;
            }
        }
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(place), std::move(item));
    }
}

}  // namespace rabbit
