#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/NumberSentence.h"
#include "quiz/kit/ThreeAddends.h"

namespace threeNumbers {

/// How the child gives the sum.
enum class Answer { number, card, sentence };

/// What "game_option" says: how the child answers, which sums the wrong numbers are, and whether the sum's place
/// shows "?" while it is asked.
struct Game {
    Answer answer;
    /// The kind whose sums the wrong numbers are like: doubles, doubles and one, or any sum of the range.
    kit::AddendKind wrongSums;
    bool marked;

    static Game named(const Json& game);
};

/// The sum and two other numbers: of the same parity as doubles or doubles plus one, or near it.
kit::Numbers sumChoices(int sum, kit::AddendKind kind, kit::Range range);
/// "a + b + c = sum" as it is written, with its sum.
struct Written {
    kit::Numbers addends;
    int sum;

    bool isTrue() const;
    kit::Sentence sentence() const;
};
/// The true sentence of the addends first, and two that are not it: other addends, or another sum.
std::vector<Written> sentenceChoices(const kit::Numbers& addends, kit::AddendKind kind);
/// Whether counters laid in rows of so many, one addend's after another's, keep each addend's in one row.
bool keepsAddendsWhole(const kit::Numbers& addends, int columns);

}  // namespace threeNumbers

/// Three numbers added by a strategy (making ten, doubles, places): the child taps the sum, drags it into the
/// sentence, or picks the sentence of the numbers. The sentence stands on one line or as a column.
class AdditionThreeNumbersQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        threeNumbers::Game game;
        kit::AddendKind kind;
        kit::Range range;
        bool carry;
        bool column;
        bool questionStays;
        /// Counters for each addend, and whether the sentence stands under them.
        bool counters;
        bool sentenceUnderCounters;
        bool oneThing;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& game);
    };

    void showColumn();
    void buildCounters();

    Options _options{};
    kit::Numbers _addends;
    /// A column's numbers, the sum last.
    Objects _column;
    kit::SentenceRow _line{*this};
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _shownColumn{*this, _column, kit::Motion{.type = kit::ObjectShowType::scale, .gap = 0}};
    std::vector<Math_Group*> _counters;
    /// They leave to the left at the end, with their pictures.
    kit::Blocks _shownCounters{*this, _counters, kit::Motion{.type = kit::ObjectShowType::left, .gap = 0}};
};
