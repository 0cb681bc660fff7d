#pragma once

#include "engine/Object.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Chooser.h"

namespace math {
class ClockBase;
}

namespace matching_time {

/// The minute of every clock: a quarter past, half past or a quarter to when the step is 15, 30 or 45; else o'clock
/// for whole hours, or `step` times the drawn number.
int minuteOf(int step, bool wholeHours, int drawn);

/// The clock that does not show the picture's time, beside the one that does: on a dial, whose morning and evening
/// look alike, another hour; in digits, twelve hours later.
math::time::TimeOfDay otherTime(math::time::TimeOfDay right, bool analog, int otherDialHour);

}  // namespace matching_time

/// Cards in a row, each with a clock or a picture and an empty place under it, into which the child drags the time,
/// the clock of the other kind, the name or the partner picture that fits; or a picture of something done at a time
/// of day, and two clocks of which the child taps the one that shows it.
class MatchingTimeQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// In the order of the question's keyword.
    enum class Game { namePicture, timeClock, clockClock, pictures, clockPicture };
    enum class Caption { words, shortText, digits };

    struct Options {
        Game game;
        Caption caption;
        kit::Range pairs;
        int minuteStep;
        bool wholeHours;
        std::vector<bool> analogRows;

        static Options read(const Json& game);
    };

    engine::Ref<math::ClockBase> makeClock(bool analog, int style, math::time::TimeOfDay time) const;
    Math_Object* holdClock(const engine::Ref<math::ClockBase>& clock, TouchPermission touch,
                           const math::ImageRef& record);
    Math_Object* createCaption(int id, const math::ImageRef& record) const;
    void buildClockPairs(const Options& options, int pairs);
    void buildPicturePairs(const Options& options, int pairs);
    void buildClockChoice(const Options& options);
    void showCards();
    void addFrame(std::string_view picture, engine::Size size, engine::Vec2 position, float delay);

    Game _game = Game::timeClock;
    bool _analog = true;
    /// What each card shows above its empty place.
    std::vector<engine::Node*> _shownInCards;
    /// The clocks among them.
    kit::Nodes _clocksInCards;
    std::vector<engine::Ref<math::ClockBase>> _clocks;
    Objects _pictures;
    Objects _choices;
    kit::CardsAndSlots _cards{*this};
    kit::ObjectChooser _chooser{*this, _choices};
    // At the end the places under the cards go a tenth of a second apart, and what the cards show above them.
    kit::Blocks _shown{*this, _pictures, {.gap = kit::stagger}};
    kit::Blocks _cardClocks{*this, _clocksInCards, {.gap = kit::stagger}};
    // The two clocks to tap stay as they stand, and go with the quiz.
};
