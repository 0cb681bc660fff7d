#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"

/// Numbers are read out in a row and then scatter. The child drags them, one by one, into rising or falling order.
class Dova_DragInOrder final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onSpeakQuestionDone() override;
    void onComplete() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        bool ascending;
        engine::Size size;
        /// How many numbers are put in order.
        kit::Range counts;
        /// Between one number and the next; 0 for numbers drawn apart.
        int distance;
        /// Of the first number.
        kit::Range starts;

        static Options read(const Json& options);
    };

    kit::Numbers chooseNumbers(const Options& options);
    void readNumber(std::size_t index);
    void scatter();
    void demonstrate();
    /// The marker goes on to the next place, or away after the last.
    void onPlaced();
    /// The first free place; none when all are filled.
    Math_Slot* nextPlace() const;

    /// The one slot that is seen, on the place for the next number.
    Math_Slot* _marker = nullptr;
    bool _demonstrated = false;
    /// The numbers, in rising order, which are read out in turn.
    Objects _numbers;
    /// Only the next number goes into the next place.
    kit::CardsAndSlots _places{*this};
    engine::Timer _reading{*this};
    engine::Timer _example{*this};
    /// The sign of the order between each two places.
    Objects _signs;
    /// The places and the signs.
    Nodes _track;
    kit::Blocks _trackBlocks{*this, _track};
};
