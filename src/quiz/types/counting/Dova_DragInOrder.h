#pragma once

#include "quiz/kit/Blocks.h"

/// Numbers are read out in a row and then scatter. The child drags them, one by one, into rising or falling order.
class Dova_DragInOrder final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onSpeakQuestionDone() override;
    void onComplete() override;
    void onGuideStarted() override;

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
    void onDrop(Math_Object* number, engine::Vec2 point);
    void placeNext();
    Math_Object* nextNumber() const;

    /// The one slot that is seen, on the place for the next number.
    Math_Slot* _marker = nullptr;
    /// How many of `_slots` are filled.
    std::size_t _placed = 0;
    bool _ascending = true;
    bool _demonstrated = false;
    kit::Blocks _numbers{*this, _objects};
    /// The sign of the order between each two places.
    Objects _signs;
    /// The places and the signs.
    Nodes _track;
    kit::Blocks _trackBlocks{*this, _track};
};
