#pragma once

#include <string>
#include <vector>

#include "games/framework/GameSetup.h"
#include "games/framework/Rounds.h"

namespace rabbit {

/// The most boxes of a level.
constexpr std::size_t mostBoxes = 3;

/// A thing on the belt, and the kinds of box that it belongs in.
struct Item {
    commongames::DataAdapter item;
    std::vector<int> types;
};

struct Box {
    int id = 0;
    std::string text;
    float duration = 0;
};

struct Level {
    std::vector<Box> boxes;
    std::string question;
};

struct Plan {
    std::vector<Item> items;
    commongames::Rounds<Level> levels;
    std::string introAudio;
};

/// Whether the item belongs in the box.
bool belongs(const Item& item, const Box& box);
/// Whether the item belongs in a box of the level.
bool belongs(const Item& item, const Level& level);
/// The lamps of a level: one for each item that belongs in one of its boxes, or in two, since it goes into one.
std::size_t lampsOf(const std::vector<Item>& items, const Level& level);

/// Reads "item", "box" and "instruction". Fails the set-up for an unknown id, a level of no box or more than three, a
/// box without a name, a "type" that is no list of whole numbers, a "duration" that is no number of seconds, or a
/// level in which no item belongs in any box.
Plan readPlan(const commongames::GameSetup& setup);

/// The items in an order in which no two of one name stand side by side, where that can be done.
void keepNamesApart(std::vector<Item>& items);

}  // namespace rabbit
