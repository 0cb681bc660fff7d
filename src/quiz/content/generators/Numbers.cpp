#include "quiz/content/generators/Numbers.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>

#include "quiz/content/model/ResHelper.h"
#include "quiz/content/model/Theme.h"

namespace math {

using resource::ResHelper;

namespace {

using Recordings = std::vector<std::string>;

constexpr int highestRecordedNumber = 120;
constexpr int highestRecordedOrdinal = 31;

constexpr std::array<std::string_view, 20> smallWords{
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> tensWords{"",      "",      "twenty",  "thirty", "forty",
                                                     "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string numberFile(const auto& name) {
    return fmt::format("storage/numbers/{}.mp3", name);
}

std::string ordinalFile(int number) {
    return fmt::format("storage/ordinals/{}.mp3", number);
}

Recordings operator+(Recordings first, const Recordings& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::string wordsOf(unsigned number) {
    if (number < 20) return std::string(smallWords[number]);
    if (number < 100) return std::string(tensWords[number / 10]) + (number % 10 ? "-" + wordsOf(number % 10) : "");
    const unsigned unit = number < 1000 ? 100 : 1000;
    return wordsOf(number / unit) + (unit == 100 ? " hundred" : " thousand") +
           (number % unit ? " " + wordsOf(number % unit) : "");
}

Recordings recordingsOf(unsigned number) {
    if (number <= highestRecordedNumber) return {numberFile(number)};
    const unsigned unit = number < 1000 ? 100 : 1000;
    const Recordings whole =
        recordingsOf(number / unit) + Recordings{numberFile(unit == 100 ? "hundred" : "thoudsand")};
    return number % unit ? whole + recordingsOf(number % unit) : whole;
}

unsigned magnitudeOf(int number) {
    return static_cast<unsigned>(std::llabs(number));
}

ImageRef numberItem(int number, std::string shortForm, std::string words, const Recordings& recordings) {
    ImageRef item = ResHelper::createImage(themed(fmt::format("gameui/number/{}.png", number)));
    if (number < 0 || number > number::highestPictured) item->path.clear();
    item->addProperty("name_1", std::move(shortForm), recordings);
    item->addProperty("name_n", std::move(words), recordings);
    item->addComparision("number", number);
    return item;
}

/// Appends "3" and "tens". Place 0 is the ones.
void readPlace(Images& reading, int count, int place) {
    constexpr std::array<std::string_view, 5> placeWords{"one", "ten", "hundred", "thousand", "ten thousand"};
    reading.push_back(number::getNumber(count));
    reading.push_back(ResHelper::getTextByTextGroup(std::string(placeWords[place]) + (count == 1 ? "" : "s")));
}

Images readAllPlaces(int number, bool withZeros) {
    constexpr int highestPlace = 4;
    std::vector<std::pair<int, int>> places;
    for (int place = 0, rest = number; rest > 0; ++place, rest /= 10) {
        const int count = place == highestPlace ? std::exchange(rest, 0) : rest % 10;
        if (count > 0 || withZeros) places.emplace(places.begin(), count, place);
    }
    if (places.empty()) places.emplace_back(number, 0);

    Images reading;
    for (const auto& [count, place] : places) {
        if (!reading.empty() && place == places.back().second) reading.push_back(ResHelper::getTextByTextGroup("and"));
        readPlace(reading, count, place);
    }
    return reading;
}

}  // namespace

namespace number {

std::string getNumberText(int number) {
    return (number < 0 ? "minus " : "") + wordsOf(magnitudeOf(number));
}

std::vector<std::string> getNumberAudio(int number) {
    return (number < 0 ? Recordings{numberFile("minus")} : Recordings{}) + recordingsOf(magnitudeOf(number));
}

ImageRef getNumber(int number, std::string_view suffix) {
    return numberItem(number, fmt::format("{}{}", number, suffix), getNumberText(number), getNumberAudio(number));
}

ImageRef getNumberAsTensOnes(int number, TensOnesFixed reading) {
    Images words;
    switch (reading) {
        case TensOnesFixed::NON_ZERO_PLACES: words = readAllPlaces(number, false); break;
        case TensOnesFixed::ALL_PLACES: words = readAllPlaces(number, true); break;
        case TensOnesFixed::AS_ONES: readPlace(words, number, 0); break;
        case TensOnesFixed::AS_TENS: readPlace(words, number / 10, 1); break;
        default: readPlace(words, number / 100, 2); break;
    }
    ImageRef item = ResHelper::mergeImages(words);
    item->addComparision("number", number);
    return item;
}

}  // namespace number

namespace ordinal {

std::string getOrdinalNumber(int number) {
    constexpr std::array<std::string_view, 4> suffixes{"th", "st", "nd", "rd"};
    const unsigned lastDigit = magnitudeOf(number) % 10;
    const bool isTeen = magnitudeOf(number) / 10 % 10 == 1;
    return fmt::format("{}{}", number, suffixes[isTeen || lastDigit > 3 ? 0 : lastDigit]);
}

std::string getOrdinalText(int number) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 8> irregularEndings{{{"one", "first"},
                                                                                             {"two", "second"},
                                                                                             {"three", "third"},
                                                                                             {"five", "fifth"},
                                                                                             {"eight", "eighth"},
                                                                                             {"nine", "ninth"},
                                                                                             {"twelve", "twelfth"},
                                                                                             {"ty", "tieth"}}};
    std::string words = number::getNumberText(number);
    for (const auto& [ending, ordinal] : irregularEndings) {
        if (words.ends_with(ending)) return words.replace(words.size() - ending.size(), ending.size(), ordinal);
    }
    return words + "th";
}

/// Only the last word is an ordinal: "thirty", "second".
std::vector<std::string> getOrdinalAudio(int number) {
    if (number <= highestRecordedOrdinal) return {ordinalFile(std::max(number, 0))};
    if (number < 100 && number % 10 == 0) return {ordinalFile(number)};

    const int rest = number % (number < 100 ? 10 : 100);
    if (rest > 0) return recordingsOf(number - rest) + getOrdinalAudio(rest);
    if (number % 1000 == 0) return recordingsOf(number / 1000) + Recordings{ordinalFile(1000)};
    const Recordings thousands = number > 1000 ? recordingsOf(number - number % 1000) : Recordings{};
    return thousands + Recordings{numberFile(number % 1000 / 100), ordinalFile(100)};
}

ImageRef getOrdinal(int number) {
    return numberItem(number, getOrdinalNumber(number), getOrdinalText(number), getOrdinalAudio(number));
}

}  // namespace ordinal

ImageRef character::getCharacter(int index, bool lowerCase) {
    constexpr int letterCount = 26;
    index = std::max(index, 0) % letterCount;
    const std::string letter(1, static_cast<char>('a' + index));

    ImageRef item =
        ResHelper::createImage(themed(fmt::format("gameui/character/{}_{}.png", letter, lowerCase ? 0 : 1)));
    item->addProperty("name_1", letter, {fmt::format("storage/characters/{}.mp3", letter)});
    item->addComparision("number", index);
    return item;
}

Images mathsign::getOperators() {
    Images signs = ResHelper::getImages("storaged_data/constants/operators.json", {}, "storage/");
    for (const ImageRef& sign : signs) sign->path = themed(sign->path);
    return signs;
}

ImageRef mathsign::getOperator(std::string_view sign) {
    for (const ImageRef& item : getOperators()) {
        if (item->getText("name_1") == sign) return item;
    }
    return nullptr;
}

}  // namespace math
