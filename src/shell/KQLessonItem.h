#pragma once

#include "data/Records.h"
#include "engine/widgets/Layout.h"

/// One stop of the lesson map: a numbered cube, or a diamond while its lesson is the next to play.
class KQLessonItem final : public engine::Layout {
public:
    static KQLessonItem* createView(kq::db::Lesson lesson) { return engine::make<KQLessonItem>(std::move(lesson)); }

    explicit KQLessonItem(kq::db::Lesson lesson);

    const kq::db::Lesson& getLesson() const { return _lesson; }
    /// Redraws the stop, whatever it showed before.
    void setState(kq::db::Lesson::State state);
    /// Shows the cube again in place of the diamond, and keeps the state.
    void showCube();

    /// Reads the progress again, for the next drawing.
    void onEnter() override;

private:
    void showDiamond();
    void onTap();

    kq::db::Lesson _lesson;
};
