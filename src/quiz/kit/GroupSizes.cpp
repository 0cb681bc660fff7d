/*
 * Draws group sizes that lie close together and works out which answer is right for them. A base
 * size is drawn first, the other sizes come from its neighbours, and rightFor then reads the
 * answer off the finished list, so the answer holds for the order in which the sizes finally
 * stand.
 */
#include "quiz/kit/GroupSizes.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {
namespace {

constexpr int yes = 0;
constexpr int no = 1;

/// The sizes that may stand beside `base`: a little smaller, or up to one more for each group, but never the same.
Numbers neighbours(int base, int groups, Range range) {
    // For base 5 and 3 groups, in a range that holds them all, these are 3, 4, 6, 7 and 8.
    Numbers near;
    for (int step = -2; step <= groups; ++step) {
        if (step != 0 && range.contains(base + step)) near.push_back(base + step);
    }
    return near;
}

}  // namespace

Sizes drawSizes(SizeRule rule, int groups, Range range) {
    const bool pair = rule == SizeRule::equal || rule == SizeRule::asMany;
    if (pair) groups = 2;
    math::requireSetup(groups >= 2, "it takes two groups to compare");
    // Takes only a base with enough neighbours, so that the copy of `groups - 1` sizes and
    // `near.front()` below never reach past the end of `near`.
    const int base = drawWhere(range, [&](int n) { return std::ssize(neighbours(n, groups, range)) >= groups - 1; });
    Numbers near = neighbours(base, groups, range);
    engine::shuffleList(near);
    Numbers sizes{base};
    if (!pair) {
        sizes.insert(sizes.end(), near.begin(), near.begin() + groups - 1);
        engine::shuffleList(sizes);
    } else {
        sizes.push_back(engine::randomInt(0, 1) == 0 ? base : near.front());
        // With the smaller first, 4 and 6 give no, and 4 and 4 give yes.
        if (rule == SizeRule::asMany) std::ranges::sort(sizes);
    }
    return {sizes, rightFor(rule, sizes)};
}

int rightFor(SizeRule rule, const Numbers& sizes) {
    switch (rule) {
        case SizeRule::equal: return sizes[0] == sizes[1] ? yes : no;
        case SizeRule::asMany: return sizes[0] >= sizes[1] ? yes : no;
        // Of equal sizes the first counts, here and for the fewest.
        case SizeRule::more: return static_cast<int>(std::ranges::max_element(sizes) - sizes.begin());
        case SizeRule::less: return static_cast<int>(std::ranges::min_element(sizes) - sizes.begin());
    }
    return 0;
}

int asYesOrNo(SizeRule rule, int right) {
    // These two already answer yes or no; for the others the answer is a group's index, so 2
    // becomes no.
    if (rule == SizeRule::equal || rule == SizeRule::asMany) return right;
    return right == 0 ? yes : no;
}

}  // namespace kit
