#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Facts.h"
#include "quiz/kit/GroupFiller.h"
#include "quiz/kit/GroupLook.h"

/// a + b = s, or s - b = a, with a group of pictures for each number. The child taps the result, drags the numbers
/// under the groups, or fills the groups to their numbers, and may then see them put together and tap the sum.
class QD_SumAndSubQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    struct Options;
    enum class Mode { answer, dragDrop, fill, merge };

    /// The numbers in the order in which they are written: a + b = s, or s = a + b.
    kit::Numbers written() const;
    Math_Group* createGroup(int id, int count);
    Math_Object* createSign(std::string_view sign) const;
    /// In one row in the area; with `reachEdges`, as high as the area, without the gaps above and below a row.
    void showGroups(engine::Rect area, bool reachEdges = false);
    /// Places a sign halfway between two groups.
    void placeBetween(Math_Object* sign, const Math_Group* left, const Math_Group* right) const;
    void mergeGroups();

    Mode _mode = Mode::answer;
    kit::Fact _fact;
    bool _resultLast = true;
    kit::GroupLook _look;
    int _capacity = 0;
    engine::Size _objectSize;
    math::ImageRef _picture;

    kit::GroupFiller _filler{*this};
    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _row{*this};
    /// The groups that are shown filled, and the signs between them.
    std::vector<Math_Group*> _filled;
    kit::Blocks _shownGroups{*this, _filled};
    Objects _signs;
    kit::Blocks _shownSigns{*this, _signs};
    /// The numbers under the groups that are filled by the child.
    Objects _labels;
};
