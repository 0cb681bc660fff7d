#pragma once

#include "quiz/kit/Amounts.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

/// The child answers a question in litres and taps its number: how much two containers hold together, how much is
/// left in a jug when some is poured out, or how much one container holds. Each container shows its litres on a scale.
class LitterGame final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Style { add, subtract, howMany };

    struct Options {
        Style style;
        kit::Amounts first;
        kit::Amounts second;
        /// What may be poured out of the jug; it is always less than the jug holds.
        kit::Range pouredOut;

        static Options read(const Json& options);
    };

    /// The container of the activity's items that shows so many litres, or null.
    static math::ImageRef containerOf(const math::Images& items, int litres);
    Math_Object* createLabel(int litres);

    Style _style = Style::add;
    int _first = 0;
    int _second = 0;

    kit::AnswerRow _row{*this};
    kit::Blocks _things{*this, _objects};
};
