#pragma once

#include "quiz/kit/Amounts.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

namespace engine {
class ImageView;
}

/// The child reads a mass in kilograms and taps its number: off the dial of a kitchen scale on which a thing lands, off
/// the weights that balance a thing on a pan balance, or in a word problem, as the sum of what a scale shows of one
/// character and how much more the other weighs.
class KiloGame final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Style { dial, wordProblem, balance };

    struct Options {
        Style style;
        kit::Amounts masses;
        /// The least and the most that a wrong answer may be.
        kit::Range wrong;
        std::string firstCharacter;
        std::string secondCharacter;

        static Options read(const Json& options);
    };

    void showDial();
    void showBalance();
    void showWordProblem();
    /// A dial and its needle, which turns about the same point; its pan carries what stands `panAbove` over it.
    engine::ImageView* placeDial(engine::Vec2 pivot, float scale);

    Style _style = Style::dial;
    int _mass = 0;
    /// The word problem: what the scale shows, and how much more the second character weighs.
    int _firstPart = 0;
    int _secondPart = 0;
    engine::ImageView* _needle = nullptr;

    kit::AnswerRow _row{*this};
    kit::Blocks _things{*this, _objects};
};
