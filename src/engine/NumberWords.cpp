/*
 * Spells whole numbers as English and Vietnamese words, both cardinal and ordinal. The cardinal
 * functions put the sign word in front and pass the magnitude to a speller that works on unsigned
 * values. Each speller splits off the thousands, spells them by calling itself, then appends the
 * remainder. Ordinals build on the cardinal text: English rewrites its ending, while Vietnamese
 * puts a word before it, apart from two fixed forms.
 */
#include "engine/NumberWords.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace engine::words {

namespace {

// A zero remainder adds nothing, so "zero" comes out only for 0 itself. 12345 joins englishOf(12),
// " thousand" and englishOf(345) into "twelve thousand three hundred forty-five".
std::string englishOf(unsigned number) {
    constexpr std::array<std::string_view, 20> small{
        "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
        "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    // The first two entries are never read, since numbers under 20 return before a tens index is
    // taken.
    constexpr std::array<std::string_view, 10> tens{"",      "",      "twenty",  "thirty", "forty",
                                                    "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (number < 20) return std::string(small[number]);
    if (number < 100) return std::string(tens[number / 10]) + (number % 10 ? "-" + englishOf(number % 10) : "");
    const unsigned unit = number < 1000 ? 100 : 1000;
    return englishOf(number / unit) + (unit == 100 ? " hundred" : " thousand") +
           (number % unit ? " " + englishOf(number % unit) : "");
}

constexpr std::array<std::string_view, 10> vietnameseDigits{"không", "một", "hai", "ba",  "bốn",
                                                            "năm",   "sáu", "bảy", "tám", "chín"};

/// Below a hundred. After "mươi" a one is "mốt", a four "tư" and a five "lăm"; after "mười" a five is "lăm".
std::string vietnameseBelowHundred(unsigned number) {
    if (number < 10) return std::string(vietnameseDigits[number]);
    const unsigned ones = number % 10;
    const std::string tens = number < 20 ? "mười" : std::string(vietnameseDigits[number / 10]) + " mươi";
    if (ones == 0) return tens;
    if (ones == 5) return tens + " lăm";
    // Without the test for more than 20, 11 and 14 would lose their plain "mười một" and "mười
    // bốn".
    if (number > 20 && ones == 1) return tens + " mốt";
    if (number > 20 && ones == 4) return tens + " tư";
    return tens + " " + std::string(vietnameseDigits[ones]);
}

/// A group of three places after a larger one reads its zeros: "không trăm", and "lẻ" before lone ones.
std::string vietnameseGroup(unsigned number, bool readZeros) {
    const unsigned hundreds = number / 100, rest = number % 100;
    std::string words;
    if (hundreds > 0 || readZeros) words = std::string(vietnameseDigits[hundreds]) + " trăm";
    if (rest == 0) return words;
    // Reached only with no hundreds and readZeros false, so a leading 15 is just "mười lăm". With
    // readZeros, 5 becomes "không trăm lẻ năm".
    if (words.empty()) return vietnameseBelowHundred(rest);
    return words + (rest < 10 ? " lẻ " : " ") + vietnameseBelowHundred(rest);
}

std::string vietnameseOf(unsigned number) {
    // Zero must be answered here, because vietnameseGroup(0, false) returns an empty string.
    if (number < 10) return std::string(vietnameseDigits[number]);
    if (number < 1000) return vietnameseGroup(number, false);
    const std::string thousands = vietnameseOf(number / 1000) + " nghìn";
    // Round thousands skip the group, or 2000 would end in "không trăm".
    return number % 1000 ? thousands + " " + vietnameseGroup(number % 1000, true) : thousands;
}

unsigned magnitudeOf(int number) {
    // Widening to long long first lets the lowest int give 2147483648, which fits unsigned but not
    // int.
    return static_cast<unsigned>(std::llabs(number));
}

}  // namespace

std::string english(int number) {
    return (number < 0 ? "minus " : "") + englishOf(magnitudeOf(number));
}

std::string englishOrdinal(int number) {
    // No ending here is the tail of another, so their order does not matter. 21 goes from
    // "twenty-one" to "twenty-first" and 80 from "eighty" to "eightieth"; 100 matches nothing and
    // takes "th".
    constexpr std::array<std::pair<std::string_view, std::string_view>, 8> irregularEndings{{{"one", "first"},
                                                                                             {"two", "second"},
                                                                                             {"three", "third"},
                                                                                             {"five", "fifth"},
                                                                                             {"eight", "eighth"},
                                                                                             {"nine", "ninth"},
                                                                                             {"twelve", "twelfth"},
                                                                                             {"ty", "tieth"}}};
    std::string words = english(number);
    for (const auto& [ending, ordinal] : irregularEndings) {
        if (words.ends_with(ending)) return words.replace(words.size() - ending.size(), ending.size(), ordinal);
    }
    return words + "th";
}

std::string vietnamese(int number) {
    return (number < 0 ? "âm " : "") + vietnameseOf(magnitudeOf(number));
}

std::string vietnameseOrdinal(int number) {
    if (number == 1) return "thứ nhất";
    if (number == 4) return "thứ tư";
    return "thứ " + vietnamese(number);
}

}  // namespace engine::words
