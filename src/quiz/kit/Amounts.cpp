/*
 * Draws an amount by filtering the numbers of a range, fills an answer row around the right
 * amount, and finds content items by ids compared in a normal form.
 */
#include "quiz/kit/Amounts.h"

#include <algorithm>

namespace kit {

namespace {

constexpr int buttonCount = 4;

std::string normalId(std::string_view id) {
    std::string normal;
    for (const char c : id) {
        if (c != ' ') normal.push_back(c);
    }
    if (const std::size_t tab = normal.find('\t'); tab != std::string::npos) normal.resize(tab);
    return normal;
}

}  // namespace

Amounts Amounts::read(const Json& options, const Path& path, Range fallback) {
    return {.range = readRange(options, fallback, path),
            .step = readInt(options.getChild(path), 1, "multiple_of", {1, anyNumber.maximum})};
}

int Amounts::draw(const std::function<bool(int)>& fits, std::string_view reason) const {
    Numbers valid = numbersIn(range);
    // Zero is a multiple of every step, so a range from 0 keeps it unless fits refuses it.
    std::erase_if(valid, [&](int amount) { return amount % step != 0 || !fits(amount); });
    math::requireSetup(!valid.empty(), reason);
    return engine::pickOne(valid);
}

void buildAmountAnswers(AnswerRow& row, int right, Range candidates) {
    // The right amount is passed in first, because buildNumbers takes the first number as the
    // right one.
    row.buildNumbers(withEnoughWrongAnswers({right}, numbersIn(candidates), buttonCount));
}

math::ImageRef itemWithId(const math::Images& items, std::string_view id) {
    const std::string asked = normalId(id);
    const auto found =
        std::ranges::find_if(items, [&](const math::ImageRef& item) { return normalId(item->id) == asked; });
    return found == items.end() ? nullptr : *found;
}

}  // namespace kit
