#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/TapCounter.h"

/// The child counts the pictures and taps the number. It may instead be asked for the number that one picture lacks,
/// for how many more make a total, or whether the count is odd or even.
class CountAndAnswerQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onEndingDisplay(engine::Callback done, float delay) override;

private:
    void showNumbers(int gap);
    /// The number of a picture's place, or "?" where it is asked.
    void writeNumber(Math_Object* object, bool asked) const;
    /// The pictures that a frame lacks come into its free cells, so that the child sees the total that the answer made.
    void fillFrame(Math_Group* frame, const ImageRef& picture, engine::Size size, int missing);
    /// `wanted` answers, of which one is right.
    void buildAnswers(bool oddOrEven, int wanted, bool digits, int right, int highestCount);

    kit::TapCounter _counter{*this};
    kit::AnswerRow _row{*this};
    /// The pictures, or the ten-frames that hold them.
    Nodes _shown;
    kit::Blocks _blocks{*this, _shown};
};
