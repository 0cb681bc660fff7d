#pragma once

#include <string>
#include <vector>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/PairStatement.h"
#include "quiz/kit/Things.h"

/// Two pictures and a statement about them: the child says whether it is true, names the one that is less or more,
/// or drags that one into the box.
class CompareTwoObjectsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Play { yesNo, yesNoClause, names, dragDrop };

    /// Read once, with its defaults, and checked. One of the comparisons is drawn here.
    struct Options {
        Play play = Play::yesNo;
        /// Of which one is drawn as the quiz begins.
        std::vector<kit::Relation> relations;
        math::comparison::Key key = math::comparison::Key::size;
        /// Whether the key names a text, which cannot be less or more.
        bool keyIsProperty = false;
        /// The key whose value the two pictures share; "id" is one picture drawn twice.
        std::string same;
        /// The two are one picture, drawn at two sizes.
        bool onePicture = false;
        /// Written between the pictures, one for each comparison.
        std::vector<std::string> clauses;
        kit::ThingLook look;

        static Options read(const Json& options);
    };

    /// Draws the comparison of this run, and checks that the quiz can ask it.
    void drawRelation();

    void createPair(const kit::Pair& pair);
    /// The pictures' middle: at its share of the height, or lower where the pictures would reach under the question.
    float pairMiddle() const;
    /// Draws the two smaller where they would not fit as they are laid out.
    void fitPair();
    void layOutPair(float clauseWidth);
    float showClause();
    void showBox();

    Options _options;
    kit::Relation _relation = kit::Relation::equal;
    std::string _clause;
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _box{*this};
    kit::Blocks _pair{*this, _objects};
};
