#pragma once

#include "lesson/intro/IntroQuizBase.h"

/// An intro whose film is an animation. The film vanishes when its narration ends.
class IntroQuiz final : public IntroQuizBase {
private:
    std::string filmFolder() const override { return "gafs/"; }
    Node* createFilm() override;
    void playFilm(Node* film, float narrationSeconds) override;
};

/// An intro whose film is a skeleton, which plays its "all-animation" to the end.
class IntroQuizSpine final : public IntroQuizBase {
private:
    std::string filmFolder() const override { return "spine/"; }
    Node* createFilm() override;
    void playFilm(Node* film, float narrationSeconds) override;
};
