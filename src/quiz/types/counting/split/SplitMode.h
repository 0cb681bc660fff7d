// What the modes of SplitNumberQuiz share.
#pragma once

#include <memory>

#include "quiz/kit/NumberSentence.h"

namespace split {

constexpr engine::Size pieceSize{140, 140};

/// first + second, of which `step` is added first because that is easy.
struct Addition {
    int first;
    int second;
    int step;

    /// Two single digits with that sum, whose step makes ten. Fails the set-up when there are none.
    static Addition throughTen(int sum);
    /// The same, with a first number of five or more.
    static Addition fromNearTen(int sum);

    int sum() const { return first + second; }
    int rest() const { return second - step; }
    /// "8 + 5"
    kit::Sentence plain() const { return kit::Sentence::sumOf({first, second}); }
    /// "8 + 2 + 3"
    kit::Sentence split() const { return kit::Sentence::sumOf({first, step, rest()}); }
    /// "8 + 5 = ?"
    math::ImageRef question() const { return plain().sign("=").sign("?").item(); }
};

struct Options {
    enum class Way { chooseTheSplit, oneMoreThanTheDouble, matchTheTotals, numberBond, makeTenInFrames };
    Way way;
    /// Otherwise the additions are a double and one more.
    bool throughTen;
    /// Buttons, or rows of sentences.
    int answers;
    /// Of the sums.
    kit::Range range;
    /// Whether a number bond and its sum are one question.
    bool bondAtOnce;

    /// Read once, with its defaults, and checked.
    static Options read(const Json& game);

    /// What is drawn: sums, or the numbers that are doubled.
    kit::Range pool() const;
    Addition additionFor(int drawn) const;
};

/// One way to play. Making it builds its blocks and the quiz's question bar. It is a part of the quiz, which takes
/// away what the mode shows of its own; its members that are parts take care of themselves.
class Mode : public kit::Part {
public:
    using Part::Part;

    /// How many questions it has.
    virtual int steps() const { return 1; }
    virtual void show() = 0;
    virtual void showSecondStep() {}
};

std::unique_ptr<Mode> chooseTheSplit(kit::Quiz& quiz, const Options& options);
std::unique_ptr<Mode> oneMoreThanTheDouble(kit::Quiz& quiz, const Options& options);
std::unique_ptr<Mode> matchTheTotals(kit::Quiz& quiz, const Options& options);
std::unique_ptr<Mode> numberBond(kit::Quiz& quiz, const Options& options);
std::unique_ptr<Mode> makeTenInFrames(kit::Quiz& quiz, const Options& options, const math::Images& pictures);

}  // namespace split
