#pragma once

#include <array>
#include <optional>

#include "engine/Object.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"

namespace fill_time {

/// The places of a written time: hour tens, hour ones, minute tens, minute ones.
constexpr int placeCount = 4;
using Digits = std::array<int, placeCount>;
/// What each place holds so far: a digit written under the clock or placed there, or nothing.
using Row = std::array<std::optional<int>, placeCount>;

Digits digitsOf(math::time::TimeOfDay time);

/// The times that a dial showing this time may be written as: itself on a 12-hour clock, and on a 24-hour clock the
/// morning and the afternoon time, so that a dial at twelve is 00 or 12.
std::vector<math::time::TimeOfDay> readingsOf(math::time::TimeOfDay time, bool hours24);

/// The part of the day that a 24-hour question names, in the order of its words.
enum class PartOfDay { afternoon, evening, night, noon };
/// As the day's table divides it (math::time::partOfDay): the hour from noon is noon, then the afternoon to 18:59, the
/// evening to 21:59, and the night from 22:00 to 0:59.
PartOfDay partOfDay(math::time::TimeOfDay time);

/// Whether the digit may go into the empty place: some reading of the dial agrees with every digit of the row and
/// with it, and the places still empty after it can be filled from the pieces that are left (which, when they never
/// run out, may each fill any number of places).
bool fits(const std::vector<math::time::TimeOfDay>& readings, const Row& row, int place, int digit,
          const std::vector<int>& piecesLeft, bool endless);

}  // namespace fill_time

/// A dial, and under it its time written in four digits with some of them missing, which the child drags into place.
/// Then the whole time is written under the dial.
class Tarn_FillTimeShowAtClockQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;

private:
    /// Which digits may be left empty.
    enum class Fill { hour, minute, any };

    struct Options {
        Fill fill;
        int count;
        bool hours24;
        int minuteStep;

        static Options read(const Json& data);
    };

    static std::vector<int> emptyPlaces(const Options& options, math::time::TimeOfDay time);
    std::vector<int> piecesLeft(const Math_Object* without) const;
    void writeWholeTime();

    bool _hours24 = false;
    std::vector<math::time::TimeOfDay> _readings;
    fill_time::Row _row;
    /// The place of each slot, by the slot's id.
    std::vector<int> _placeOfSlot;
    engine::Ref<math::AnalogClock> _clock;
    /// The written time, with the colon, from the left.
    Nodes _timeRow;
    Objects _labels;
    Math_Object* _wholeTime = nullptr;
    kit::CardsAndSlots _cards{*this};
    /// The clock goes half a second after the pieces that are left begin to.
    kit::Blocks _shownClock{*this, _clock, {.delay = 0.5f}};
    /// The whole time shrinks away at once.
    kit::Blocks _shownTime{*this, _wholeTime};
};
