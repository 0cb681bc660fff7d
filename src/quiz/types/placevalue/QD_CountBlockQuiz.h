#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

namespace placevalue {

/// How the answers write a number.
enum class BlockAnswer { tensAndOnes, tens, ones, digits };

/// The number as an answer says it: "4 tens and 7 ones", "4 tens", "7 ones" or "47".
math::ImageRef answerItem(int number, BlockAnswer form);

/// The numbers that a child who miscounts may take for the target: the digits swapped, a ten more or less, and a unit
/// or two more or less within its group of five. In tens only, other tens of the range.
kit::Numbers blockMistakes(int target, bool tensOnly, kit::Range range);

/// The target first, and then wrong ones of the candidates, at random, until there are `count`. No two have one
/// caption, so that no caption is both right and wrong.
kit::Numbers pickAnswers(int target, kit::Numbers candidates, int count, BlockAnswer form);

}  // namespace placevalue

/// A number is shown as base-ten blocks, counters in ten-frames, groups of five, or written; the child taps the
/// answer that gives it in another way.
class QD_CountBlockQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Display { blocks, frames, written, fives };

    struct Options {
        kit::Range numbers;
        bool tensOnly;
        Display display;
        placevalue::BlockAnswer answers;
        int answerCount;

        static Options read(const Json& object);
    };

    void showBlocks(int target);
    void showFrames(int target);
    void showWritten(int target);
    void showFives(int target);
    /// The ten-frames stand in the middle, fitted between the answers and the question bar.
    void placeFrames();

    Options _options{};
    /// The pictures that the question names.
    Images _asked;
    kit::AnswerRow _row{*this};
    Nodes _shown;
    kit::Blocks _blocks{*this, _shown, {.type = kit::ObjectShowType::top, .gap = 0}};
};
