/*
 * Works out number bonds, wrong answers to them, places for pictures and subtractions through ten
 * as plain values, without touching a quiz or a node. Requests that cannot be met fail in
 * requireSetup before anything is drawn at random. placesInRound and pictureSideInRound belong
 * together: above ten pictures both use the same column count and the same 0.68 square, so a
 * change to one needs the same change in the other.
 */
#include "quiz/kit/Bonds.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/framework/QuizNumbers.h"

using engine::Vec2;

namespace kit {
Fact Bond::sentence(bool addition) const {
    // Subtraction swaps the parts: the bond 3, 4, 7 gives {4, 3, 7}, which stands for 7 - 3 = 4.
    return addition ? Fact{first, second, whole, true} : Fact{second, first, whole, false};
}

Bond drawBond(int whole, bool carry) {
    math::requireSetup(whole >= 2, "a whole below 2 has no two parts");
    // A whole of 10 or less takes the plain split below even when no carry is wanted.
    if (whole >= 11 && !carry) {
        const QuizNumbers::Addition split = QuizNumbers::genAdditionNumber(whole, false);
        return {split.first, split.second, whole};
    }
    const int first = engine::randomInt(1, whole - 1);
    return {first, whole - first, whole};
}

Numbers bondChoices(int wanted) {
    // For 3 the near numbers are 2, 1, 4 and 5. For 1 or 2, wanted - 2 would fall below 1, so 1 to
    // 5 stand in.
    const Numbers near = wanted > 2 ? Numbers{wanted - 1, wanted - 2, wanted + 1, wanted + 2} : numbersIn({1, 5});
    return withWrongAnswers({wanted}, near, 4);
}

std::vector<Fact> wrongBondSentences(const Bond& bond, bool addition) {
    const auto [a, b, w] = bond;
    // For 2 + 3 = 5 these are 2 + 4 = 6, 3 + 3 = 6 and 3 + 4 = 7, true but of other parts, and the
    // false 2 + 4 = 5 and 3 + 3 = 5.
    std::vector<Bond> wrong{{a, b + 1, w + 1}, {a + 1, b, w + 1}, {a, b + 1, w}, {a + 1, b, w}, {a + 1, b + 1, w + 2}};
    // Moving one from part to part keeps the sum true. It is skipped where it would only swap the
    // parts, as 3 + 2 turns into 2 + 3, since that still tells the bond.
    if (a >= 2 && a - 1 != b) wrong.push_back({a - 1, b + 1, w});
    if (b >= 2 && b - 1 != a) wrong.push_back({a + 1, b - 1, w});
    std::vector<Fact> sentences;
    for (const Bond& each : wrong) sentences.push_back(each.sentence(addition));
    engine::shuffleList(sentences);
    return sentences;
}

Bond wrongBond(const Bond& bond, int which) {
    if (which == 0) return {bond.first + 1, bond.second, bond.whole};
    if (which == 1) return {bond.first, bond.second + 1, bond.whole};
    return {bond.first, bond.second, bond.whole == 10 ? 9 : bond.whole + 1};
}

std::vector<Vec2> placesInRound(int count) {
    // The middle pair stands further out, at 0.25 and 0.75, which leaves the height of 0.5 free
    // for the extra places of 7, 8 and 10.
    const std::vector<Vec2> six{{0.3f, 0.3f}, {0.5f, 0.75f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.5f, 0.25f}, {0.7f, 0.7f}};
    const auto sixAnd = [&](std::initializer_list<Vec2> more) {
        std::vector<Vec2> places = six;
        places.insert(places.end(), more);
        return places;
    };
    switch (count) {
        case 0: return {};
        case 1: return {{0.5f, 0.5f}};
        case 2: return {{0.3f, 0.5f}, {0.7f, 0.5f}};
        case 3: return {{0.5f, 0.65f}, {0.35f, 0.35f}, {0.65f, 0.35f}};
        case 4: return {{0.3f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.3f}, {0.7f, 0.7f}};
        case 5: return {{0.3f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.3f}, {0.7f, 0.7f}, {0.5f, 0.5f}};
        case 6: return six;
        case 7: return sixAnd({{0.5f, 0.5f}});
        case 8: return sixAnd({{0.4f, 0.5f}, {0.6f, 0.5f}});
        case 9:
            return {{0.3f, 0.3f}, {0.5f, 0.75f}, {0.7f, 0.3f},  {0.3f, 0.5f}, {0.5f, 0.5f},
                    {0.7f, 0.5f}, {0.3f, 0.7f},  {0.5f, 0.25f}, {0.7f, 0.7f}};
        case 10: return sixAnd({{0.2f, 0.5f}, {0.4f, 0.5f}, {0.6f, 0.5f}, {0.8f, 0.5f}});
        default: break;
    }
    // More than ten stand in rows inside the square that the round holds.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // Rounds up so that a part row counts: 11 pictures get 4 columns and 3 rows, the last with 3
    // pictures.
    const int rows = (count + columns - 1) / columns;
    constexpr float inner = 0.68f;
    const float step = inner / static_cast<float>(columns);
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int inRow = std::min(columns, count - row * columns);
        // Each row is centred on its own count, so the last 3 of 11 stand at 0.33, 0.5 and 0.67.
        const float x = 0.5f + (static_cast<float>(i % columns) - 0.5f * static_cast<float>(inRow - 1)) * step;
        const float y = 0.5f + (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * step;
        places.push_back({x, y});
    }
    return places;
}

float pictureSideInRound(int count, float roundSide) {
    // The table's places stand at least 0.3 of the round apart up to five, and 0.2 up to ten.
    if (count <= 5) return 0.26f * roundSide;
    if (count <= 10) return 0.2f * roundSide;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    return 0.9f * 0.68f * roundSide / static_cast<float>(columns);
}

ThroughTen drawThroughTen(Range difference, Range minuend, Range subtrahend) {
    std::vector<ThroughTen> all;
    // A difference of 1 to 9 and a minuend from 11 keep toTen and pastTen at 1 or more: 13 - 5 = 8
    // splits 5 into 3 and 2.
    for (int r = std::max(difference.minimum, 1); r <= std::min(difference.maximum, 9); ++r) {
        for (int h = std::max(minuend.minimum, 11); h <= minuend.maximum; ++h) {
            if (subtrahend.contains(h - r)) all.push_back({h, h - r, r});
        }
    }
    math::requireSetup(!all.empty(), "no subtraction through ten has its numbers in its ranges");
    return engine::pickOne(all);
}

}  // namespace kit
