#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Tap to count: each picture that is tapped shows and says the next number of its set. The pictures are the quiz's.
class TapCounter final : public Part {
public:
    struct Rules {
        /// Whether the first question is answered by counting every picture.
        bool required = false;
        /// Whether a set is counted in its order, and finished before another is begun.
        bool inOrder = false;
        int first = 1;
        int step = 1;
        Numerals numerals = Numerals::digits;
        bool spoken = true;
        /// The label's share of a picture's height, and its place as Math_Object names it.
        float labelShare = 0.35f;
        std::string labelPlace = "middle";
        /// From the last required tap to the quiz's onExplanation.
        float solveDelay = 0;
        /// How long touches rest after each counting tap; none when 0.
        float restAfterTap = 0;
    };

    explicit TapCounter(Quiz& quiz) : Part(quiz) {}

    Rules rules;

    /// Reads "game.count", and how the labels look from "object.value"; the rest are the defaults, for a type's
    /// Options to hold.
    [[nodiscard]] static Rules readRules(const Json& options, Numerals usual = Numerals::digits);
    /// Fails the set-up of a quiz whose pictures are counted, where its rules ask for that, before its other step,
    /// unless it has one question for each step.
    static void requireQuestionsFor(const Rules& rules, int questions);
    /// Pictures that are counted together, made to be tapped. The rules must be set by now.
    void addSet(const Quiz::Objects& pictures);

    /// Whether the question in play is the one that counting answers.
    bool isAsked() const { return rules.required && _quiz.questionIndex() == 0; }
    /// The picture to count next; null when all have their numbers.
    Math_Object* next() const;
    /// Done unless counting is asked for, and something is left to count.
    bool isDone() const override { return !isAsked() || !next(); }
    void hint() const override;
    /// For self-play: counts one picture.
    void playMove() override;
    /// The pictures leave with the quiz's blocks.
    void hide() override {}
    /// Numbers the pictures that the child left out, so many seconds apart. Returns the seconds that this takes.
    float countTheRest(float pace);

private:
    struct Set {
        /// In their order.
        Quiz::Objects uncounted;
        int counted = 0;
    };

    void onTap(Set& set, Math_Object* picture);
    int giveNumber(Set& set, Math_Object* picture) const;
    const Set* begunSet() const;

    std::vector<Set> _sets;
};

}  // namespace kit
