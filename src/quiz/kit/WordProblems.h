// The words of a short word problem, which fill the open parts of its question.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Who and what a word problem is about, and its numbers, in the order in which it tells them; the last number is
/// the one that is asked for.
struct WordProblem {
    Numbers numbers;
    /// One for each number.
    math::Images things;
    /// The people, one for each of the first numbers.
    math::Images people;
    /// What the problem counts in, such as boxes; none when the activity names none.
    math::ImageRef unit;
    /// The first numbers as hours, for a problem of times.
    math::Images clocks;

    /// Fills the question's open parts: "number" and "number_text" with the numbers, "name_n" and "use" with the
    /// things and the unit in the form for their number, "tobe" with "is" or "are", "time_24" and "time_12" with the
    /// clocks, "person_name", "people_name" and "the" with the people's names, kinds and pronouns, and any other key
    /// with the things' texts. Fails the set-up when a part asks for a unit that the activity does not name.
    void fill(Math_Question& question) const;
};

/// The key of an item's name for so many: "name_1" for one, "name_n" for any other number and for the one asked
/// for, whose number is not known yet.
std::string_view nameKeyFor(int count, bool asked);

/// The items that the activity names as the unit of its problems: those of its own pictures whose "role" is 2.
/// The data set then keeps them out of its other draws.
math::Images takeUnits(kqdata::ActivityData& data, const math::Images& ownPictures);

}  // namespace kit
