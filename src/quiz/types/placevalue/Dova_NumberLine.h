#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"

namespace placevalue {

/// Jumps of one size along a number line, from the smaller number to the larger one.
struct Jumps {
    int start = 0;
    int step = 1;
    int count = 1;

    int total() const { return step * count; }
    int end() const { return start + total(); }
};

/// Whether adding the two needs a carry: some place, counted from the ones while both have digits, sums to more than 9.
bool needsCarry(int first, int second);

/// Every start of the range with every count of jumps in `counts`. Without carrying, no sum from 11 up needs a carry.
std::vector<Jumps> possibleJumps(kit::Range starts, kit::Range counts, int step, bool carrying);

/// The sentence that the jumps show: start + total = end, or end - total = start.
kit::Sentence sentenceOf(int start, int total, bool addition);
/// Sentences that the jumps do not show, most of them true: one more jump, another start, or one jump less.
std::vector<kit::Sentence> wrongSentencesFor(const Jumps& jumps, bool addition);

/// The numbers to drag into the blanks: those wanted, and up to four in all that are near them. None is 0 or below,
/// and none is what one number wanted and another offered add up to, so that no sentence is half right.
kit::Numbers numbersForBlanks(kit::Numbers wanted);
/// The size of each number of a line whose largest number is that.
engine::Size lineNumberSize(int largest);
/// Whether a line of so many numbers, up to the largest, can be read across the screen.
bool lineIsReadable(int length, int largest);

}  // namespace placevalue

/// Jumps along a number line show an addition or a subtraction. The child picks the sentence that they show, or drags
/// numbers into the blanks of the sentence.
class Dova_NumberLine final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        bool choosing;
        bool carrying;
        /// Of which one is drawn: an addition, or a subtraction.
        std::vector<bool> additions;
        int step;
        /// How far apart the line's numbers are: one, or the jump where a line of every number would be too long
        /// to read, so that each jump is one place.
        int tick = 1;
        kit::Range starts;
        kit::Range steps;
        /// The terms that may be blank, as places in the sentence: 0, 1 or 2; and how many are.
        kit::Numbers blanks;
        int blankCount = 1;

        static Options read(const Json& game);
    };

    /// What is drawn from the options as the quiz begins.
    struct Plan {
        bool choosing;
        bool addition;
        int tick;
        placevalue::Jumps jumps;
        /// The terms that are blank, as places in the sentence: 0, 1 or 2.
        kit::Numbers blanks;

        static Plan draw(Quiz& quiz, const Options& options);
    };

    void buildSentence();

    Plan _plan{};
    Objects _line;
    /// The first number of the line.
    int _lineStart = 0;
    kit::AnswerRow _choices{*this};
    kit::CardsAndSlots _cards{*this};
    kit::SentenceRow _sentence{*this};
    // At the end the numbers of the line shrink away all at once.
    kit::Blocks _lineBlocks{*this, _line, {.type = kit::ObjectShowType::scale, .gap = 0}};
};
