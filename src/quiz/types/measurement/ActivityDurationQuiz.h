#pragma once

#include "engine/Object.h"
#include "quiz/content/widgets/clocks/TimeReading.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"

namespace math {
class ClockBase;
}

/// Pictures of things that children do, each with a clock at its start and at its end. The child taps the one that
/// takes longer or shorter, or taps the start or the end that a clock hides, or how many hours it takes.
class ActivityDurationQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Ask { longer, shorter, start, end, duration };
    using Writing = math::TimeReading::Form;

    struct Options {
        Ask ask;
        Writing writing;
        bool analog;
        int minute;

        static Options read(const Json& game);
    };

    /// Two things, one of which takes longer.
    bool isComparing() const { return _ask == Ask::longer || _ask == Ask::shorter; }
    /// Puts the two clocks, their words and the number of hours about a picture.
    void dressUp(Math_Object* picture, const Options& options);
    void buildTimeAnswers(const Options& options);
    void buildHourAnswers();

    Ask _ask = Ask::longer;
    /// The first picture's start and length, in hours.
    int _start = 0;
    int _hours = 0;
    std::vector<engine::Ref<math::ClockBase>> _clocks;
    /// The clock whose time is asked for, among them.
    math::ClockBase* _hidden = nullptr;
    kit::ObjectChooser _chooser{*this, _objects};
    kit::AnswerRow _row{*this};
    kit::Blocks _pictures{*this, _objects};
};
