#pragma once

#include "quiz/kit/Blocks.h"

/// A scene with items on it. Each question names one, and the child taps it.
class QD_TouchObjectInPicture final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;
    void onGuideStarted() override;

private:
    void placeItems(const Images& items, const std::string& tracing, engine::Size itemSize);
    void onTouchedObject(Math_Object* item);

    Math_Object* _scene = nullptr;
    /// The item that each question asks for.
    Objects _targets;
    kit::Blocks _items{*this, _objects, {.delay = 0.25f}};
};
