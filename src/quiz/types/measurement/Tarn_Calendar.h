#pragma once

#include "engine/Object.h"
#include "quiz/content/widgets/Calendar.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

/// A page of a month, and a question about it: on which day of the week a date falls, or which date is the second
/// Monday. The child taps one of three answers.
class Tarn_Calendar final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Ask { weekday, date };
    enum class Day { random, last, first };

    struct Options {
        /// One is asked, at random.
        std::vector<Ask> asks;
        Day day;
        bool highlight;
        bool mondayStart;
        /// None is this year.
        std::optional<kit::Range> years;
        /// The box that the page fills, as large as its shape lets it; none, or one with no room, fills the room
        /// above the answers.
        engine::Size size;

        static Options read(const Json& game);
    };

    Ask _ask = Ask::weekday;
    engine::Size _size;
    engine::Ref<math::calendar::Calendar> _page;
    kit::AnswerRow _row{*this};
    /// At the end the page shrinks away at once, as the answers begin to go.
    kit::Blocks _shownPage{*this, _page};
};
