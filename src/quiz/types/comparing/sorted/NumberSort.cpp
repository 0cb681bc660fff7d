// The numbers that SortedToGroupQuiz sorts by odd and even, by tens, or by the place of a digit, and the names of
// their groups.
#include <fmt/format.h>

#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/types/comparing/sorted/SortedToGroupQuiz.h"

using namespace engine;
using kit::bigLevel;
using math::resource::ResHelper;

namespace {

/// Two-digit numbers hold the digit in each place only so many times.
constexpr int numbersWithDigit = 8;

}  // namespace

void SortedToGroupQuiz::drawNumbers() {
    const kit::Range range = _options.numbers;
    // A second set that is not there, with one group and no leftovers, is empty.
    const int first = _setSizes.front();
    const int second = _setSizes.size() > 1 ? _setSizes[1] : 0;
    kit::Numbers numbers;
    const auto add = [&numbers](const kit::Numbers& more, int count) {
        numbers.insert(numbers.end(), more.begin(), more.begin() + count);
    };
    switch (_options.mode) {
        case Mode::oddEven: {
            _data->setRangeOfData(range.minimum / 2, range.maximum / 2);
            _data->setRangeOfData2nd(range.minimum / 2, range.maximum / 2);
            _oddGroup = _options.groups != 1 || range.minimum % 2 == 1;
            const int odds = _oddGroup ? first : second;
            kit::Numbers odd = _data->getNumbers(odds);
            kit::Numbers even = _data->getNumbers2nd(_oddGroup ? second : first);
            for (int& x : odd) x = 2 * x + 1;
            for (int& y : even) y = 2 * y;
            add(_oddGroup ? odd : even, _oddGroup ? odds : first);
            add(_oddGroup ? even : odd, second);
            break;
        }
        case Mode::tens: {
            _data->setRangeOfData(range.minimum / 10, range.maximum / 10);
            kit::Numbers tens = _data->getNumbers(first);
            for (int& t : tens) t *= 10;
            add(tens, first);
            add(kit::drawNonTens(range, second), second);
            break;
        }
        default: {
            _data->setRangeOfData2nd(0, static_cast<int>(_options.places.size()) - 1);
            _place = _options.places[_data->getNumber2nd()];
            _data->setRangeOfData(1, 9);
            _digit = _data->getNumber();
            math::requireSetup(first <= numbersWithDigit && second <= numbersWithDigit,
                               "a digit stands in one place of only eight two-digit numbers");
            kit::Numbers chosen = kit::withDigitIn(_digit, _place == 1);
            kit::Numbers other = kit::withDigitIn(_digit, _place == 0);
            shuffleList(chosen);
            shuffleList(other);
            add(chosen, first);
            add(other, second);
            // Only two places, so sets beyond the second are empty.
            for (std::size_t set = 2; set < _setSizes.size(); ++set) _setSizes[set] = 0;
            break;
        }
    }
    _numberSort = _options.mode == Mode::oddEven ? kit::NumberSort::oddEven
                  : _options.mode == Mode::tens  ? kit::NumberSort::tens
                                                 : kit::NumberSort::placeValue;
    for (const int number : numbers) _pictures.push_back(math::number::getNumber(number));
    _levels.assign(_pictures.size(), bigLevel);
}

math::ImageRef SortedToGroupQuiz::numbersName(int group) const {
    const auto word = [](std::string_view group) { return ResHelper::getTextByTextGroup(group); };
    if (_options.mode == Mode::oddEven) {
        const bool odd = _options.groups == 2 ? group == 0 : _oddGroup;
        return word(odd ? "odd" : "even");
    }
    const bool ones = _options.groups < 2 ? _place == 0 : _samples[group]->getComparisonValue("number") % 10 == _digit;
    const std::string place = _digit == 1 ? (ones ? "one" : "ten") : (ones ? "ones" : "tens");
    Images parts{word(fmt::format("Place value of {} is", _digit)), math::number::getNumber(_digit), word(place)};
    // With one group the place is said without the sentence around it, but for the digit 1.
    if (_options.groups < 2 && _digit != 1) parts.erase(parts.begin());
    return ResHelper::mergeImages(parts);
}
