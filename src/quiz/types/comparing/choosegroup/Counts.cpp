// The counts of ChooseCorrectGroupQuiz's groups in every mode, as plain numbers: one group answers, and no other.
#include "engine/Random.h"
#include "quiz/types/comparing/choosegroup/ChooseCorrectGroupQuiz.h"

using namespace engine;
using kit::Numbers;
using Game = ChooseCorrectGroupQuiz::Game;
using Show = ChooseCorrectGroupQuiz::Show;
using Near = ChooseCorrectGroupQuiz::Near;

namespace {

/// Of the numbers given, those that are not yet taken, in random order.
Numbers othersThan(Numbers candidates, const Numbers& taken) {
    std::erase_if(candidates, [&](int n) { return std::ranges::count(taken, n) > 0; });
    shuffleList(candidates);
    return candidates;
}

/// Appends from the back of the candidates until there are enough.
void takeUntil(Numbers& numbers, Numbers candidates, int count) {
    // Numbers already in the list count towards the total and a repeated candidate is dropped, so
    // candidates that run out leave the list short. The callers check its size afterwards.
    while (std::ssize(numbers) < count && !candidates.empty()) {
        if (std::ranges::count(numbers, candidates.back()) == 0) numbers.push_back(candidates.back());
        candidates.pop_back();
    }
}

/// The numbers beside n that a child mistakes for it: one or two ones away within its ten, or a ten away.
Numbers nearNumbers(int n, kit::Range range) {
    const int ones = n % 10;
    const int tens = n / 10;
    Numbers near;
    // These four stay within the ten of n: 30 gives 31 and 32 but not 29, and 34 gives 32, 33, 35
    // and 36.
    if (ones > 0) near.push_back(n - 1);
    if (ones <= 8) near.push_back(n + 1);
    if (ones >= 2) near.push_back(n - 2);
    if (ones <= 7) near.push_back(n + 2);
    // The margin of a ten at either end keeps n - 10 and n + 10 inside the range. In 10 to 60, 34
    // gives 24 and 44, while 24 gives only 34.
    if (tens > range.minimum / 10 + 1) near.push_back(n - 10);
    if (tens < range.maximum / 10 - 1) near.push_back(n + 10);
    shuffleList(near);
    return near;
}

Numbers wholeTens(kit::Range range) {
    Numbers tens;
    // Both ends are divided as in askedRange, so the asked ten is among these: 10 to 40 gives 10,
    // 20, 30 and 40.
    for (int ten = range.minimum / 10; ten <= range.maximum / 10; ++ten) tens.push_back(ten * 10);
    return tens;
}

/// The numbers that tally marks or blocks show: the asked one first.
Numbers markedNumbers(const ChooseCorrectGroupQuiz::Draw& draw, int asked) {
    Numbers numbers{asked};
    switch (draw.near) {
        case Near::near: takeUntil(numbers, nearNumbers(asked, draw.quantity), draw.groups); break;
        case Near::ones: {
            Numbers sameTens;
            // For 34 these are 30 to 39, from which othersThan then takes 34 itself.
            for (int ones = 0; ones <= 9; ++ones) sameTens.push_back(asked / 10 * 10 + ones);
            takeUntil(numbers, othersThan(sameTens, numbers), draw.groups);
            break;
        }
        case Near::tens: break;
    }
    // Tops up what the cases above left short, and is the only source for whole tens. A list that
    // is already full stays as it is.
    takeUntil(numbers,
              othersThan(draw.near == Near::tens ? wholeTens(draw.quantity) : kit::numbersIn(draw.quantity), numbers),
              draw.groups);
    math::requireSetup(std::ssize(numbers) == draw.groups, "its quantity range has too few numbers for its groups");
    return numbers;
}

}  // namespace

kit::Range ChooseCorrectGroupQuiz::askedRange(const Draw& draw) {
    // The draw is of tens, not of the number itself: 10 to 50 gives 1 to 5, and drawCounts turns a
    // drawn 3 back into 30.
    if (draw.show != Show::pictures && draw.near == Near::tens)
        return {draw.quantity.minimum / 10, draw.quantity.maximum / 10};
    return draw.quantity;
}

ChooseCorrectGroupQuiz::Counts ChooseCorrectGroupQuiz::drawCounts(const Draw& draw, int drawn) {
    const kit::Range range = draw.quantity;
    Counts counts;
    // Marks and blocks depend on the near mode alone; the game and the kinds play no part here.
    if (draw.show != Show::pictures) {
        counts.asked = draw.near == Near::tens ? drawn * 10 : drawn;
        for (const int n : markedNumbers(draw, counts.asked)) counts.groups.push_back({n});
        return counts;
    }
    switch (draw.game) {
        case Game::total: {
            counts.asked = drawn;
            // The drawn number goes in first and only the candidates are shuffled, so it stays at
            // group 0. Different totals keep the other groups wrong however splitEvenly shares
            // them out.
            Numbers totals{drawn};
            takeUntil(totals, othersThan(kit::numbersIn(range), totals), draw.groups);
            math::requireSetup(std::ssize(totals) == draw.groups,
                               "its quantity range has too few numbers for its groups");
            for (const int total : totals) counts.groups.push_back(kit::splitEvenly(total, draw.kinds));
            break;
        }
        case Game::enough: {
            counts.asked = drawn;
            // The other groups never have as many of the one as of the other.
            const Numbers others = othersThan(kit::numbersIn(range), {drawn});
            math::requireSetup(!others.empty(), "its quantity range has one number, so every group would be even");
            counts.groups.push_back({drawn, drawn});
            for (int g = 1; g < draw.groups; ++g) {
                // The others are used again when there are more groups than numbers: with 2 and 4
                // left beside a drawn 3, groups 1 to 3 take the first, the second and the first
                // again. Such groups may match each other, as each only has to be uneven.
                Numbers pair{drawn, others[(g - 1) % others.size()]};
                shuffleList(pair);
                counts.groups.push_back(pair);
            }
            break;
        }
        case Game::none: {
            // Zero is left out because a wrong group must hold at least one of the first kind,
            // even when the range starts at 0.
            const Numbers some = othersThan(kit::numbersIn(range), {0});
            math::requireSetup(!some.empty(), "its quantity range has no number above 0 for the other groups");
            for (int g = 0; g < draw.groups; ++g) {
                Numbers kinds{g == 0 ? 0 : some[randomInt(0, static_cast<int>(some.size()) - 1)]};
                // The kinds after the first may have any count in the range, as only the first
                // decides the answer.
                for (int k = 1; k < draw.kinds; ++k) kinds.push_back(randomInt(range.minimum, range.maximum));
                counts.groups.push_back(kinds);
            }
            break;
        }
        case Game::alike:
            counts.asked = 1;
            // The counts are equal in every group; createPictureGroups makes the difference by
            // repeating one picture in group 0 and giving each kind its own in the others.
            counts.groups.assign(draw.groups, Numbers(draw.kinds, 1));
            break;
    }
    return counts;
}
