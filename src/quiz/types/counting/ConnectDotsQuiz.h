#pragma once

#include "quiz/kit/HiddenPicture.h"

/// The child joins numbered or lettered dots in order, by tapping or by drawing, and a hidden picture appears.
class ConnectDotsQuiz final : public kit::DotsQuiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;

private:
    /// Where the touch in progress came down.
    enum class CameDown { beside, onNextDot, onWrongDot };

    /// Read once, with its defaults, and checked.
    struct Options {
        /// Numbers, or letters.
        bool numbered;
        /// 1 from the lowest label on, -1 from the highest down.
        int direction;
        /// Between one number and the next.
        int step;
        /// Of the first number, or of the first letter's place in the alphabet from 1.
        kit::Range starts;
        /// Numbers that skip count start on a multiple of the step.
        bool onSteps;
        bool lowerCase;

        static Options read(const Json& game);
    };

    kit::Numbers drawLabels(const Options& options, int count);
    Images drawLetters(const Options& options, int count);
    void reachNextDot();
    void closeOutline();

    /// The first dot lights up by itself, and touches wait for it.
    void beginTurn() override;
    /// A tap on the next dot.
    std::optional<HintGesture> nextMove() const override;
    bool onFingerDown(engine::Vec2 point) override;
    void onFingerMove(const engine::Touch& touch) override;
    void onFingerUp(engine::Vec2 point) override;
    bool isOnNextDot(engine::Vec2 point) const;
    bool isOnWrongDot(engine::Vec2 point) const;

    /// How many of the dots, which are `_objects`, have been reached.
    std::size_t _reached = 0;
    CameDown _cameDown = CameDown::beside;
    engine::Timer _firstDot{*this};
};
