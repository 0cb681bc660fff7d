#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/MeasuringTools.h"
#include "quiz/kit/NumberSentence.h"

/// Two strips above a ruler, as long as a first number and a result, with lines that mark lengths on them, and a
/// number sentence of the two numbers and their difference below. The child drags, or picks, the missing number: the
/// length that is added or taken away, or the whole length that is left or made.
class CompleteSentenceWithLength final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Style { addWithLength, subWithLength, findByAdd, findBySub };

    struct Options {
        bool addition;
        kit::Range results;
        kit::Range firsts;
        kit::Range seconds;
        std::string firstItem;
        std::string secondItem;
        std::vector<bool> selects;
        std::vector<Style> styles;

        static Options read(const Json& options);
    };

    void drawLength(const engine::Node* strip, int from, int to);
    engine::Node* addStrip(const math::ImageRef& item, int length, float y);

    Style _style = Style::addWithLength;
    bool _select = false;
    int _first = 0;
    int _second = 0;
    int _result = 0;
    math::ImageRef _firstItem;
    math::ImageRef _secondItem;
    Quiz::Objects _none;
    kit::MeasuringTools _ruler{*this, _none};
    kit::SentenceRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _choices{*this};
};
