#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Comparing.h"

/// Pictures of a few kinds, each worth a number (a coin its cents, a card its dots), in a row, in rows or loose. The
/// child answers one question after another about them: what one of them is worth, what all are worth together, or
/// the smallest or the largest worth.
class CountObjectValueQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    enum class Arrangement { line, queue, loose };
    enum class Order { ascending, descending, shuffled };
    /// The value of the first to the sixth picture, in the order in which they are read.
    enum class Ask { total, value1, value2, value3, value4, value5, value6, smallest, largest };

    struct Options {
        Arrangement arrangement;
        std::string key;
        Order order;
        kit::Range kinds;
        kit::Range count;
        engine::Size size;
        kit::Fit fit;
        int perLine;
        std::string same;
        std::vector<Ask> questions;

        static Options read(const Json& options);
    };

    /// The place of the picture that the question asks about, from 1; 0 for the others.
    static int placeOf(Ask ask);
    int answerOf(Ask ask) const;
    void ask(const Images& pictures);

    Arrangement _arrangement = Arrangement::loose;
    kit::Fit _fit = kit::Fit::none;
    kit::Numbers _values;
    /// The buttons of each question, the right one first.
    std::vector<kit::Numbers> _choices;

    kit::AnswerRow _row{*this};
    kit::Blocks _pictures{*this, _objects};
    /// It comes in from the left and leaves to the left, its pictures growing in and shrinking out.
    kit::Blocks _group{*this, _groups, {.type = kit::ObjectShowType::left}};
};
