#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

/// Pictures of a few kinds, in rows or scattered. For each kind in turn the child taps how many of it there are, and
/// the pictures of that kind light up. A tapped picture says its name.
class QD_HowManyKindQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onExplanation(bool correct) override;

private:
    struct Options {
        kit::Range kinds;
        /// Each kind has a question of its own; otherwise the first is asked of every kind.
        bool questionEach;
        /// The first kind is made around the first item of the activity's own.
        bool pickedIcon;
        engine::Size size;
        kit::Range values;
        bool inRows;
        std::string differentKey;
        std::string sameKey;

        static Options read(const Json& options);
    };

    math::Images answersFor(int kind) const;
    void buildAnswers(int kind);

    kit::Numbers _values;
    /// The pictures of each kind.
    std::vector<Objects> _kinds;
    int _asked = 0;
    bool _inRows = true;
    kit::Range _range;
    kit::Blocks _pictures{*this, _objects};
    kit::AnswerRow _row{*this};
};
