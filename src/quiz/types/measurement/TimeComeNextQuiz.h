#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"

/// "___ comes just after Tuesday": the child drags the name of the day, the month or the season that comes just
/// before or just after the one named into the empty place.
class TimeComeNextQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Names { seasons, weekdays, months };

    struct Options {
        Names names;
        /// One is asked, at random: whether the place comes after the named one.
        std::vector<bool> comesAfter;
        bool shortNames;
        kit::Range choices;

        static Options read(const Json& game);
    };

    bool _after = true;
    Math_Object* _named = nullptr;
    kit::CardsAndSlots _cards{*this};
    Math_Object* _placed = nullptr;
    /// The card of the named day, month or season.
    kit::Blocks _namedCard{*this, _objects, {.type = kit::ObjectShowType::scale}};
};
