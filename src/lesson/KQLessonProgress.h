#pragma once

#include "engine/widgets/Layout.h"
#include "lesson/Delegates.h"
#include "lesson/PlayList.h"

namespace engine {
class LoadingBar;
class Particles;
}  // namespace engine

/// The bar that drops in after each activity: it fills, awards a coin for each part and a diamond for the lesson, and
/// then reports. While it is in view it takes every touch.
class KQLessonProgress final : public engine::Layout {
public:
    /// The delegate may be null, and must otherwise outlive the bar.
    KQLessonProgress(lesson::PartSizes parts, int step, kq::delegate::LessonProgress* delegate);

    /// Where the bar stands after so many entries. The gaps between the parts hold the coins.
    static float percentAt(const lesson::PartSizes& parts, int step);

    /// The number of entries done.
    int getStep() const { return _step; }
    /// Shows the way to that step. When it completes several parts, the coin of the last is flown in.
    void setStep(int step);

private:
    using Type = kq::delegate::LessonProgress::Type;

    void showMarks(int parts);
    engine::Action fill(float from, float to);
    void onCheckpoint(int part);
    void landCoin(int part);
    void onFinal();
    void withdraw(Type type, int value);
    void release(Type type, int value);

    lesson::PartSizes _parts;
    int _step;
    kq::delegate::LessonProgress* _delegate;
    Node* _panel;
    Node* _diamond;
    engine::LoadingBar* _bar;
    engine::Particles* _sparks;
    engine::Timer _final{*this};
};
