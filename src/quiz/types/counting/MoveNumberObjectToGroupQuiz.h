#pragma once

#include "quiz/kit/GroupFiller.h"

/// The child builds groups of given sizes by dragging objects into them, all in one question or one in each.
class MoveNumberObjectToGroupQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;

private:
    kit::Numbers drawTargets(const Json& game, int groupCount, int total);
    Images drawPictures(const Json& options, int kinds);
    Images drawNames(const Json& name) const;
    void createGroups(const Json& options, engine::Size objectSize);
    void ask();

    /// These three are indexed by a group's id. There may be more pictures, which fit no group, and no names.
    kit::Numbers _targets;
    Images _pictures;
    Images _names;
    kit::GroupFiller _filler{*this};
};
