#pragma once

#include "quiz/kit/Quiz.h"

/// Ten-frames that a plus button fills and a minus button empties, so many pictures a tap. The child makes the number
/// that the question asks for and taps done.
class Vesk_TouchToAddOrRemove final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// The buttons as a part: the hint taps the one that brings the count nearer, and then done.
    class Buttons final : public kit::Part {
    public:
        explicit Buttons(Vesk_TouchToAddOrRemove& quiz) : Part(quiz), _owner(quiz) {}
        void hide() override;
        bool isDone() const override { return _owner._solved; }
        void hint() const override;
        void playMove() override;

    private:
        Vesk_TouchToAddOrRemove& _owner;
    };

    Math_Object* createStepButton(const ImageRef& picture, bool adds);
    /// How many cells show a picture: the first so many.
    int filled() const;
    void change(bool adds);
    void judge(Math_Answer* done);

    int _step = 0;
    int _target = 0;
    int _filled = 0;
    bool _solved = false;
    Math_Group* _frames = nullptr;
    Objects _cells;
    Math_Object* _plus = nullptr;
    Math_Object* _minus = nullptr;
    Buttons _buttons{*this};
};
