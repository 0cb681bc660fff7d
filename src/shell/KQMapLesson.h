#pragma once

#include <vector>

#include "data/Records.h"
#include "engine/widgets/Layout.h"

class KQLessonItem;

/// The lessons of one skill as stops along a path. It lies over the main screen, and removes itself.
class KQMapLesson final : public engine::Layout {
public:
    static KQMapLesson* createView(kq::db::Skill skill) { return engine::make<KQMapLesson>(std::move(skill)); }

    explicit KQMapLesson(kq::db::Skill skill);

    void onEnter() override;
    void onExit() override;

private:
    void showName();
    void speakName();
    void buildPath(const std::vector<kq::db::Lesson>& lessons);
    /// Gives the clip that ends the line at `endX`.
    engine::Layout* addLine(const std::vector<engine::Vec2>& stops, std::string_view texture, float endX);
    void addStop(const kq::db::Lesson& lesson, engine::Vec2 place);
    void scrollTo(float x);

    void doAppear();
    void doDisappear();

    /// Shows what the child has just achieved in that lesson.
    void moveToNextLesson(int lessonId);
    void advanceTo(KQLessonItem* next);
    int countPartsDone() const;

    kq::db::Skill _skill;
    std::vector<KQLessonItem*> _items;
    /// The clip of the solid line. It reaches to the current stop.
    engine::Layout* _walkedPath = nullptr;
    int _partsAtOpen = 0;
    /// A child who has opened a lesson needs no invitation to.
    bool _hasChosen = false;
    bool _hasAppeared = false;
    engine::Timer _invitation{*this};
};
