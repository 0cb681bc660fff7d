/*
 * Splits a number into tower pictures, makes an object of each, and lines them up with a gap
 * between tens and ones. The steps feed one another: the map of pictures by count serves
 * towersFor, whose order, tens first, is what layOutTowers relies on to find where the ones begin.
 */
#include "quiz/kit/BaseTenBlocks.h"

#include <algorithm>
#include <string>

#include "quiz/content/model/ActivityData.h"

using namespace engine;

namespace kit {

std::map<int, math::ImageRef> blocksOfOneColor(kqdata::ActivityData& data) {
    std::map<int, math::ImageRef> byCount;
    // When several pictures show the same count, emplace keeps the first.
    for (const math::ImageRef& picture : data.getImages(0, "color"))
        byCount.emplace(picture->getComparisonValue("number"), picture);
    return byCount;
}

namespace {

math::ImageRef towerOf(int count, const std::map<int, math::ImageRef>& blocks) {
    const auto found = blocks.find(count);
    math::requireSetup(found != blocks.end(), "its blocks lack a tower of " + std::to_string(count));
    return found->second;
}

}  // namespace

math::Images towersFor(int number, const std::map<int, math::ImageRef>& blocks) {
    math::Images towers;
    for (int ten = 0; ten < number / 10; ++ten) towers.push_back(towerOf(10, blocks));
    if (number % 10 >= 5) towers.push_back(towerOf(5, blocks));
    // Ten is a multiple of five, so this is what the tower of five leaves: 2 for 47, and nothing
    // for 45.
    if (number % 5 > 0) towers.push_back(towerOf(number % 5, blocks));
    return towers;
}

Quiz::Objects createTowers(const math::Images& towers, float height) {
    Quiz::Objects objects;
    for (std::size_t i = 0; i < towers.size(); ++i) {
        Math_Object* tower =
            Quiz::createObject(static_cast<int>(i), Quiz::TouchPermission::none, towers[i], nullptr, {height, height});
        tower->fixWidthObject();
        objects.push_back(tower);
    }
    return objects;
}

void layOutTowers(const Nodes& towers, Rect area) {
    float tallest = 0;
    for (const Node* tower : towers) tallest = std::max(tallest, tower->getHeight());
    if (tallest > area.size.height) {
        for (Node* tower : towers) tower->setContentSize(tower->getContentSize() * (area.size.height / tallest));
        refit(towers);
    }
    constexpr float apart = 14;
    // The ones stand apart from the tens by a tower's room more, so that a child who counts the tens does not count
    // the tower of five and the one of the rest among them.
    const auto isTen = [](const Node* tower) {
        const auto* block = dynamic_cast<const Math_Object*>(tower);
        return block && block->getImageSource() && block->getImageSource()->getComparisonValue("number") == 10;
    };
    // Everything from the first tower that is not a ten counts as ones. With only tens or only
    // ones there is nothing to set apart, and the gap stays 0.
    const auto ones = std::ranges::find_if_not(towers, isTen);
    const bool setApart = ones != towers.begin() && ones != towers.end();
    const float gap = setApart ? towers.front()->getWidth() + apart : 0;
    float width = 30 + gap;
    for (const Node* tower : towers) width += tower->getWidth() + apart;
    const Rect row = Rect::around(area.center(), {std::min(width, area.size.width), area.size.height});
    // The line is laid out narrower by the gap, which the shift of the ones then fills. For 47
    // with towers 40 wide, the gap is 54 and the row 408: six towers share 354, and the last two
    // move 54 to the right.
    layOutInLine(towers, {row.origin, {row.size.width - gap, row.size.height}});
    for (auto tower = ones; tower != towers.end(); ++tower)
        (*tower)->setPosition((*tower)->getPosition() + Vec2{gap, 0});
}

}  // namespace kit
