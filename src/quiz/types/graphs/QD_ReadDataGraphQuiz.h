#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Graph.h"

/// A data graph of a few kinds and their counts, and questions about it one after another: how many in all, how many of
/// a kind, how many more, two kinds together, the smallest or largest count, the kind with the fewest or most, and
/// which two kinds make a number. The child taps the answer.
class QD_ReadDataGraphQuiz final : public kit::Quiz {
public:
    /// What a question asks, in the order in which the questions of the activity are written.
    enum class Ask {
        total,
        number1,
        number2,
        number3,
        number4,
        compare,
        sum2,
        minValue,
        maxValue,
        minItem,
        maxItem,
        makeNumber,
        number5
    };

    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;
    /// From the second question on, the buttons of the question before give way to its own.
    void onStartQuestion() override;

private:
    struct Options {
        kit::GraphLook look;
        /// The line plot counts the items by a value of theirs, and has a column for each value.
        bool countsByValue;
        std::string countedKey;
        kit::Range kinds;
        kit::Range values;
        std::string sameKey;
        std::vector<Ask> asked;

        static Options read(const Json& options);
    };
    /// One question to ask, with its answers, the right one first.
    struct Question {
        int number;
        math::Images answers;
        bool names;
    };

    void prepare(Ask ask, bool asked, const kit::Numbers& values, const math::Images& items);
    void showAnswers(float delay);

    std::vector<Question> _questions;
    math::Images _questionPictures;
    math::Images _numberPictures;
    std::vector<int> _keywords;
    int _current = 0;
    kit::Graph _graph{*this};
    kit::AnswerRow _row{*this};
};
