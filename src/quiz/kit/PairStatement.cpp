/*
 * Draws two pictures for which a comparison holds or fails as asked, and tests such a statement on
 * a pair. drawPair sends alike pairs to drawAlike or repeats one picture, makes a size pair from
 * levels, and otherwise picks from the ordered pairs that differ in the key. Each choice goes
 * through pairOf, which settles the levels. Size is judged by those levels, so holds needs the
 * pair with the levels it was drawn with.
 */
#include "quiz/kit/PairStatement.h"

#include <utility>

#include "engine/Random.h"
#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Comparing.h"

namespace kit {

using math::comparison::Key;
namespace {

/// The level of a picture drawn small, beside one at level 0.
constexpr int smallLevel = 2;

math::comparison::Value valueAt(const math::ImageRef& picture, int level) {
    math::comparison::Value value = math::comparison::valueOf(*picture);
    // The level replaces the picture's own size, so two pictures at the same level carry the same
    // size value.
    value.size = level;
    return value;
}

bool wantsOrder(Relation relation) {
    return relation == Relation::less || relation == Relation::more;
}

/// Whether two of the candidates may stand as two different pictures.
bool differ(const math::Images& candidates, int first, int second, std::string_view differIn) {
    if (first == second) return false;
    return differIn.empty() || differIn == "none" || !alikeIn(*candidates[first], *candidates[second], differIn);
}

Pair pairOf(const math::ImageRef& first, const math::ImageRef& second, Key key, Numbers levels = {0, 0}) {
    Pair pair{{first, second}, std::move(levels)};
    // Under these two keys the levels passed in are replaced by ones worked out from the pictures.
    if (key == Key::weight || key == Key::hold) {
        pair.levels = sizeLevelsBy(pair.pictures, key == Key::weight ? "weight" : "hold");
    }
    return pair;
}

/// Two pictures that agree in the key, and one picture twice when no two do. Under `size` it is always one picture.
Pair drawAlike(const math::Images& candidates, Key key, std::string_view differIn) {
    const int count = static_cast<int>(candidates.size());
    std::vector<std::pair<int, int>> alike;
    // Under size the loop never runs, so the list stays empty and one picture is drawn twice at
    // level 0.
    for (int first = 0; first < count && key != Key::size; ++first) {
        for (int second = 0; second < count; ++second) {
            if (differ(candidates, first, second, differIn) &&
                math::comparison::compare(valueAt(candidates[first], 0), valueAt(candidates[second], 0), key) == 0) {
                alike.emplace_back(first, second);
            }
        }
    }
    if (alike.empty()) {
        const math::ImageRef& picture = candidates[engine::randomInt(0, count - 1)];
        return pairOf(picture, picture, key);
    }
    const auto [first, second] = alike[engine::randomInt(0, static_cast<int>(alike.size()) - 1)];
    return pairOf(candidates[first], candidates[second], key);
}

}  // namespace

bool holds(Relation relation, const Pair& pair, Key key) {
    // The sign carries the answer: negative when the first is less than the second, zero when they
    // agree.
    const int order = math::comparison::compare(valueAt(pair.pictures[0], pair.levels[0]),
                                                valueAt(pair.pictures[1], pair.levels[1]), key);
    switch (relation) {
        case Relation::equal: return order == 0;
        case Relation::different: return order != 0;
        case Relation::less: return order < 0;
        case Relation::more: return order > 0;
    }
    return false;
}

Pair drawPair(const math::Images& candidates, Relation relation, Key key, bool holding, Alike alike,
              std::string_view differIn) {
    // Must come before the draws below, which pick an index from 0 to count - 1.
    math::requireSetup(!candidates.empty(), "there are no pictures to compare");
    const int count = static_cast<int>(candidates.size());
    // Less and more always compare two that differ, so that the other answer names the smaller or the larger.
    if ((relation == Relation::equal && holding) || (relation == Relation::different && !holding)) {
        if (alike == Alike::onePictureTwice) {
            const math::ImageRef& picture = candidates[engine::randomInt(0, count - 1)];
            return pairOf(picture, picture, key);
        }
        return drawAlike(candidates, key, differIn);
    }
    // The first is to be smaller when "less" holds or "more" fails.
    const bool firstSmaller = (relation == Relation::less) == holding;
    if (key == Key::size) {
        const int first = engine::randomInt(0, count - 1);
        // The offset is at least 1 and below count, so it never lands on the first again: of 4
        // candidates, first 3 and offset 2 give 1. A single candidate has no such offset and
        // stands twice.
        const int second = count == 1 ? first : (first + engine::randomInt(1, count - 1)) % count;
        // When "equal" is to fail or "different" is to hold, either picture may be the small one,
        // so a coin decides.
        const bool small = wantsOrder(relation) ? firstSmaller : engine::randomInt(0, 1) == 0;
        return pairOf(candidates[first], candidates[second], key,
                      small ? Numbers{smallLevel, 0} : Numbers{0, smallLevel});
    }
    std::vector<std::pair<int, int>> valid;
    for (int first = 0; first < count; ++first) {
        for (int second = 0; second < count; ++second) {
            const int order =
                math::comparison::compare(valueAt(candidates[first], 0), valueAt(candidates[second], 0), key);
            // Both orders of each two pictures are tried. For "more" that holds, firstSmaller is
            // false and only pairs with a positive order stay; "different" keeps both orders, so
            // either picture may come first.
            if (differ(candidates, first, second, differIn) && order != 0 &&
                (!wantsOrder(relation) || (order < 0) == firstSmaller)) {
                valid.emplace_back(first, second);
            }
        }
    }
    math::requireSetup(!valid.empty(), "no two of the pictures differ in the property that is compared");
    const auto [first, second] = valid[engine::randomInt(0, static_cast<int>(valid.size()) - 1)];
    return pairOf(candidates[first], candidates[second], key);
}

}  // namespace kit
