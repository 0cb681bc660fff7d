#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

namespace placevalue {

/// How the number to read is drawn, and so what a wrong answer is.
enum class ReadingKind {
    /// Any number of the range; the wrong ones are others of the range.
    plain,
    /// Any number, shown in blocks; the wrong ones are its neighbours in its ten, and the tens next to it.
    blocks,
    /// Whole tens, shown in blocks; the wrong ones are other tens of the range.
    tens,
};

/// The wrong answers that go with the number.
kit::Numbers readingMistakes(int number, ReadingKind kind, kit::Range range, int answerCount);

}  // namespace placevalue

/// A number is written in words or by its places, perhaps over so many pictures or base-ten blocks, and the child
/// taps it in digits. Tapping the written number reads it out.
class Bexo_ReadingNumber final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onSpeakQuestionBegin() override;
    /// A wrong number is counted, and the buttons stay to be tapped again at once.
    void onExplanation(bool correct) override;

private:
    struct Options {
        placevalue::ReadingKind kind;
        bool inPlaces;
        bool showPictures;
        kit::Range numbers;
        /// How many buttons, drawn as the quiz begins.
        kit::Range answerCounts;

        static Options read(const Json& game);
    };

    Options _options{};
    Math_Object* _written = nullptr;
    Objects _pictures;
    kit::AnswerRow _row{*this};
    kit::Blocks _pictureBlocks{*this, _pictures};
    Nodes _writtenBlock;
    kit::Blocks _writtenBlocks{*this, _writtenBlock, {.type = kit::ObjectShowType::bottom, .gap = 0}};
};
