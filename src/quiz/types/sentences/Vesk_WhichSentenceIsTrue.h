#pragma once

#include <optional>
#include <string>

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Facts.h"
#include "quiz/kit/TapEveryRight.h"

namespace true_sentences {

/// What the sentences are made of: any sums, sums with 0, doubles, or tens.
enum class Mode { free, zero, doubles, tens };
/// Which sentences are shown.
enum class Kinds { additions, subtractions, both };

struct Rules {
    /// How many sentences; half of them, rounded down, are true.
    int count = 4;
    Kinds kinds = Kinds::additions;
    Mode mode = Mode::free;
    /// One number is the sum or the difference of every sentence.
    std::optional<int> madeNumber;
    /// The largest total of a subtraction.
    int limit = 10;
    bool carry = false;
    /// The numbers that the sentences are about: each sentence's sum, or difference.
    kit::Range numbers{3, 3};
};

/// The true ones first. Each is shown once, and each false one differs from a true one in one number. Fails the set-up
/// when too few can be made.
std::vector<kit::Fact> draw(const Rules& rules);

}  // namespace true_sentences

/// Number sentences on plates, of which half are true. The child taps every true one.
class Vesk_WhichSentenceIsTrue final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        /// How many sentences, drawn as the quiz begins; four when not given.
        std::optional<kit::Range> counts;
        /// Every sentence is about one number, drawn as the quiz begins.
        bool madeNumber;
        true_sentences::Rules rules;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& game);
    };

    kit::Blocks _sentences{*this, _objects};
    /// The true ones, whose plates light up.
    kit::TapEveryRight _tapper{*this, _objects};
};
