#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quiz/content/model/Image.h"

// Content items for what no activity lists: numbers, ordinals, letters and signs. Each call makes a new item.

namespace math::number {

/// The theme has pictures of the numbers from 0 to this one. The item of any other number has an empty path.
constexpr int highestPictured = 120;

enum class TensOnesFixed {
    /// "3 hundreds and 5 ones"
    NON_ZERO_PLACES = 0,
    /// "3 hundreds 0 tens and 5 ones"
    ALL_PLACES = 1,
    /// "305 ones"
    AS_ONES = 2,
    /// "30 tens"
    AS_TENS = 3,
    /// "3 hundreds"
    AS_HUNDREDS = 4
};

/// "three hundred forty-five"
std::string getNumberText(int number);
/// The recordings that say the number, in speaking order.
std::vector<std::string> getNumberAudio(int number);
/// "name_1" is the digits and the suffix, "name_n" the words, and "number" the number.
ImageRef getNumber(int number, std::string_view suffix = {});
/// The number read in places.
ImageRef getNumberAsTensOnes(int number, TensOnesFixed reading);

}  // namespace math::number

namespace math::ordinal {

/// "21st"
std::string getOrdinalNumber(int number);
/// "twenty-first"
std::string getOrdinalText(int number);
std::vector<std::string> getOrdinalAudio(int number);
/// "name_1" is the short form and "name_n" the words; the picture is the number's.
ImageRef getOrdinal(int number);

}  // namespace math::ordinal

namespace math::character {

/// 0 is "a"; after "z" the alphabet starts again. "name_1" is in lower case whichever picture is shown.
ImageRef getCharacter(int index, bool lowerCase);

}  // namespace math::character

namespace math::mathsign {

Images getOperators();
/// "+", "-", "=", ">" or "<"; null for any other sign.
ImageRef getOperator(std::string_view sign);

}  // namespace math::mathsign
