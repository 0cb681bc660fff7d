// What the kilogram and litre quizzes share: an amount drawn as a multiple from a range, and four number buttons in the
// bottom bar, of which one gives it.
#pragma once

#include <functional>

#include "quiz/content/Options.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Draws.h"

namespace kit {

/// The amounts of an option such as {"minimum": 1, "maximum": 5, "multiple_of": 1}.
struct Amounts {
    Range range;
    /// Every amount is a multiple of it; 1 when the option does not say.
    int step = 1;

    /// A missing option is the fallback range.
    static Amounts read(const Json& options, const Path& path, Range fallback = {0, 0});
    /// One that fits, at random. Fails the set-up, naming the reason, when none does.
    int draw(const std::function<bool(int)>& fits, std::string_view reason) const;
};

/// How much of the screen's height the bar of amount buttons takes.
constexpr float amountBarShare = 0.25f;

/// Four buttons: the right amount, and three others of the candidates. Where the candidates have too few, the numbers
/// nearest to the right one make up for them, so that the four always differ.
void buildAmountAnswers(AnswerRow& row, int right, Range candidates);

/// The content item of that id, or null. Spaces do not count, and what follows a tab is not part of the id.
math::ImageRef itemWithId(const math::Images& items, std::string_view id);

}  // namespace kit
