#pragma once

#include <vector>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/TapEveryRight.h"

namespace placevalue {

/// What is asked about a run of numbers. The values are those of the question's keywords.
enum class LineAsk { comeNext = 0, comeBefore = 1, between = 2, odd = 3, even = 4 };

/// The fewest numbers on the line that the question needs: a number on each side of the one asked for, or some of
/// either parity.
int fewestNumbersFor(LineAsk ask);

/// A question about the numbers from `start`, `count` of them, answered with a button.
struct LineQuestion {
    /// The number asked for, which stands on the line.
    int answer = 0;
    /// The numbers that the question names: the one before, the one after, or both.
    kit::Numbers named;
    /// The answer first, then up to three others that are near it and not below 0.
    kit::Numbers offered;
};
/// Draws the number asked for among those that have what the question names on the line.
LineQuestion askAboutLine(LineAsk ask, int start, int count);

/// The size of each number on the line, and of its text, for numbers of so many digits.
engine::Size numberSize(LineAsk ask, int digits);
float numberTextSize(LineAsk ask, engine::Size size);
/// The most numbers of so many digits that stand in one row at 1024x768 with their text no smaller than the app's
/// smallest caption.
int longestReadableLine(LineAsk ask, int digits);

/// Whether tapping the number answers an odd or an even question.
bool isAskedParity(LineAsk ask, int number);

}  // namespace placevalue

/// A run of numbers on a number line, or written as a list. The child says which number comes after or before one,
/// or between two, with a button; or taps every odd or every even number on the line.
class Bexo_AnswerNumberLine final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        /// Of which one is drawn as the quiz begins.
        std::vector<placevalue::LineAsk> asks;
        bool showLine;
        kit::Range counts;
        kit::Range starts;

        static Options read(const Json& game);
    };

    bool asksParity() const;

    Options _options{};
    placevalue::LineAsk _ask = placevalue::LineAsk::comeNext;
    Objects _line;
    kit::AnswerRow _choices{*this};
    /// The numbers of the asked parity, which the child taps when asked for one; the others are refused.
    kit::TapEveryRight _taps{*this, _line};
    // At the end the numbers of the line shrink away in random waves.
    kit::Blocks _lineBlocks{*this, _line, {.type = kit::ObjectShowType::scale}};
};
