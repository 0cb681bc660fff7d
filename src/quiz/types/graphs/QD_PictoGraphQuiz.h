#pragma once

#include "quiz/kit/GraphMaking.h"

/// The making of a graph, with a picture graph only: the child taps pictures into each row until it has as many as
/// there are pictures of its kind above.
class QD_PictoGraphQuiz final : public kit::GraphMakingQuiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;

private:
    static Options read(const Json& options);
};
