#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"

/// A scene with items on it. Each question names one, and the child taps it.
class QD_TouchObjectInPicture final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    /// Offers the item that the question asks for.
    void onStartQuestion() override;
    void onComplete() override;

private:
    void placeItems(const Images& items, const std::string& tracing, engine::Size itemSize);

    Math_Object* _scene = nullptr;
    /// The item that each question asks for.
    Objects _targets;
    kit::Blocks _items{*this, _objects, {.delay = 0.25f}};
    kit::ObjectChooser _chooser{*this, _objects};
};
