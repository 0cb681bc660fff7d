/*
 * Makes the items that show and speak numbers, ordinals, letters and signs. `getNumber` and
 * `getOrdinal` gather a short form, words and recordings and hand them to `numberItem`. Recordings
 * are lists of files in spoken order: a small number has a file of its own, and a larger one is
 * put together recursively from its parts. The content language is looked up anew on each call, so
 * it must be set before an item is made.
 */
#include "quiz/content/generators/Numbers.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>

#include "engine/NumberWords.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/model/Theme.h"

namespace math {

using resource::ResHelper;

namespace {

using Recordings = std::vector<std::string>;

// Up to these limits a number or an ordinal has one file of its own; above them it is composed.
constexpr int highestRecordedNumber = 120;
constexpr int highestRecordedOrdinal = 31;

std::string numberFile(const auto& name) {
    return fmt::format("storage/numbers/{}.mp3", name);
}

std::string ordinalFile(int number) {
    return fmt::format("storage/ordinals/{}.mp3", number);
}

// `first` is a copy of the caller's list, or the temporary itself in a chain of sums, so it can be
// extended in place.
Recordings operator+(Recordings first, const Recordings& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

bool inVietnamese() {
    return contentLanguage() == MathLanguage::Vietnamese;
}

/// Vietnamese reads a lone one after the hundreds as "lẻ một", and the zero hundreds after thousands as "không trăm".
/// Those words have no English twin, so they are named in their own folder.
Recordings vietnameseRecordingsOf(unsigned number, bool readZeros) {
    // `readZeros` is set for what follows the thousands, where even a small rest must be read with
    // its hundreds. So 105 alone is one file, while the 105 of 1105 is read in parts.
    if (number <= highestRecordedNumber && !readZeros) return {numberFile(number)};
    if (number >= 1000) {
        const Recordings whole = vietnameseRecordingsOf(number / 1000, false) + Recordings{numberFile("thoudsand")};
        return number % 1000 ? whole + vietnameseRecordingsOf(number % 1000, true) : whole;
    }
    const unsigned rest = number % 100;
    Recordings words{numberFile(number / 100), numberFile("hundred")};
    // For 1005 the rest is 5 and gives 0, "hundred", "vi/le", 5 after the thousands.
    if (rest > 0 && rest < 10) words.push_back(numberFile("vi/le"));
    return rest ? words + Recordings{numberFile(rest)} : words;
}

Recordings recordingsOf(unsigned number) {
    if (inVietnamese()) return vietnameseRecordingsOf(number, false);
    if (number <= highestRecordedNumber) return {numberFile(number)};
    // Splits at the largest unit that fits: 12345 becomes 12, the thousand and 345, which in turn
    // becomes 3, the hundred and 45.
    const unsigned unit = number < 1000 ? 100 : 1000;
    const Recordings whole =
        recordingsOf(number / unit) + Recordings{numberFile(unit == 100 ? "hundred" : "thoudsand")};
    return number % unit ? whole + recordingsOf(number % unit) : whole;
}

unsigned magnitudeOf(int number) {
    // Widened before the sign is dropped, as the lowest `int` has no positive twin of its own
    // type.
    return static_cast<unsigned>(std::llabs(number));
}

ImageRef numberItem(int number, std::string shortForm, std::string words, const Recordings& recordings) {
    ImageRef item = ResHelper::createImage(themed(fmt::format("gameui/number/{}.png", number)));
    // A number without a picture keeps its texts and recordings but has an empty path.
    if (number < 0 || number > number::highestPictured) item->path.clear();
    // Both forms share the recordings, so "3" and "three" sound alike.
    item->addProperty("name_1", std::move(shortForm), recordings);
    item->addProperty("name_n", std::move(words), recordings);
    item->addComparison("number", number);
    return item;
}

/// Appends "3" and "tens". Place 0 is the ones.
void readPlace(Images& reading, int count, int place) {
    // `place` is the index here and must lie between 0 and 4.
    constexpr std::array<std::string_view, 5> placeWords{"one", "ten", "hundred", "thousand", "ten thousand"};
    reading.push_back(number::getNumber(count));
    reading.push_back(ResHelper::getTextByTextGroup(std::string(placeWords[place]) + (count == 1 ? "" : "s")));
}

Images readAllPlaces(int number, bool withZeros) {
    constexpr int highestPlace = 4;
    std::vector<std::pair<int, int>> places;
    for (int place = 0, rest = number; rest > 0; ++place, rest /= 10) {
        // The highest place takes all that remains, and the emptied `rest` ends the loop: 123456
        // has 12 ten thousands.
        const int count = place == highestPlace ? std::exchange(rest, 0) : rest % 10;
        // Each place goes in front of the smaller ones. For 305 the tens are left out, or read as
        // "0 tens" with `withZeros`.
        if (count > 0 || withZeros) places.emplace(places.begin(), count, place);
    }
    // The loop finds nothing in 0 or a negative number, which is then read as a count of ones: "0
    // ones".
    if (places.empty()) places.emplace_back(number, 0);

    Images reading;
    for (const auto& [count, place] : places) {
        // "and" comes before the last place only when another precedes it: "3 hundreds and 5
        // ones", but just "3 hundreds".
        if (!reading.empty() && place == places.back().second) reading.push_back(ResHelper::getTextByTextGroup("and"));
        readPlace(reading, count, place);
    }
    return reading;
}

}  // namespace

namespace number {

std::string getNumberText(int number) {
    return inVietnamese() ? engine::words::vietnamese(number) : engine::words::english(number);
}

std::vector<std::string> getNumberAudio(int number) {
    return (number < 0 ? Recordings{numberFile("minus")} : Recordings{}) + recordingsOf(magnitudeOf(number));
}

ImageRef getNumber(int number, std::string_view suffix) {
    // The suffix is shown in the short form only; it is neither in the words nor spoken.
    return numberItem(number, fmt::format("{}{}", number, suffix), getNumberText(number), getNumberAudio(number));
}

ImageRef getNumberAsTensOnes(int number, TensOnesFixed reading) {
    Images words;
    switch (reading) {
        case TensOnesFixed::NON_ZERO_PLACES: words = readAllPlaces(number, false); break;
        case TensOnesFixed::ALL_PLACES: words = readAllPlaces(number, true); break;
        case TensOnesFixed::AS_ONES: readPlace(words, number, 0); break;
        // Whole tens only: 37 reads "3 tens".
        case TensOnesFixed::AS_TENS: readPlace(words, number / 10, 1); break;
        default: readPlace(words, number / 100, 2); break;
    }
    ImageRef item = ResHelper::mergeImages(words);
    // The item compares by the full number, whatever its reading leaves out: 37 read as "3 tens"
    // still counts as 37.
    item->addComparison("number", number);
    return item;
}

}  // namespace number

namespace ordinal {

std::string getOrdinalNumber(int number) {
    // Vietnamese writes "thứ 2", and names the first and the fourth in words.
    if (inVietnamese()) return number == 1 || number == 4 ? getOrdinalText(number) : fmt::format("thứ {}", number);
    constexpr std::array<std::string_view, 4> suffixes{"th", "st", "nd", "rd"};
    const unsigned lastDigit = magnitudeOf(number) % 10;
    // The tens digit decides before the last digit does: 12 and 112 end in "th", but 22 in "nd".
    const bool isTeen = magnitudeOf(number) / 10 % 10 == 1;
    return fmt::format("{}{}", number, suffixes[isTeen || lastDigit > 3 ? 0 : lastDigit]);
}

std::string getOrdinalText(int number) {
    return inVietnamese() ? engine::words::vietnameseOrdinal(number) : engine::words::englishOrdinal(number);
}

/// Only the last word is an ordinal: "thirty", "second".
std::vector<std::string> getOrdinalAudio(int number) {
    // A negative number takes the file of 0.
    if (number <= highestRecordedOrdinal) return {ordinalFile(std::max(number, 0))};
    // The tens from 40 to 90 have files of their own too.
    if (number < 100 && number % 10 == 0) return {ordinalFile(number)};

    // Below 100 the ones are split off, above it the last two digits: 245 is read as the number
    // 200, then as the ordinal 45, which is 40 and the ordinal 5.
    const int rest = number % (number < 100 ? 10 : 100);
    if (rest > 0) return recordingsOf(number - rest) + getOrdinalAudio(rest);
    // Whole thousands end in the ordinal 1000: 2000 gives 2 and that file.
    if (number % 1000 == 0) return recordingsOf(number / 1000) + Recordings{ordinalFile(1000)};
    // Whole hundreds remain: 2300 gives the number 2000, then 3 and the ordinal 100.
    const Recordings thousands = number > 1000 ? recordingsOf(number - number % 1000) : Recordings{};
    return thousands + Recordings{numberFile(number % 1000 / 100), ordinalFile(100)};
}

ImageRef getOrdinal(int number) {
    return numberItem(number, getOrdinalNumber(number), getOrdinalText(number), getOrdinalAudio(number));
}

}  // namespace ordinal

ImageRef character::getCharacter(int index, bool lowerCase) {
    constexpr int letterCount = 26;
    // A negative index gives "a", and one past "z" starts over: 27 gives "b".
    index = std::max(index, 0) % letterCount;
    const std::string letter(1, static_cast<char>('a' + index));

    ImageRef item =
        ResHelper::createImage(themed(fmt::format("gameui/character/{}_{}.png", letter, lowerCase ? 0 : 1)));
    item->addProperty("name_1", letter, {fmt::format("storage/characters/{}.mp3", letter)});
    item->addComparison("number", index);
    return item;
}

Images mathsign::getOperators() {
    Images signs = ResHelper::getImages("storaged_data/constants/operators.json", {}, "storage/");
    // The loaded paths are replaced by themed ones here, as `getImages` takes the list from a
    // constants file.
    for (const ImageRef& sign : signs) sign->path = themed(sign->path);
    return signs;
}

ImageRef mathsign::getOperator(std::string_view sign) {
    for (const ImageRef& item : getOperators()) {
        // Compared with the English text, whatever the content language. Without a match the
        // result is null, which callers must expect.
        if (item->getText("name_1", MathLanguage::English) == sign) return item;
    }
    return nullptr;
}

}  // namespace math
