#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RunActivity.h"
#include "devtools/ContentServer.h"
#include "devtools/KQTestingCell.h"
#include "devtools/TestScreen.h"
#include "engine/Stage.h"
#include "lesson/LessonPreparer.h"

namespace engine {
class ListView;
class Slider;
class Text;
}  // namespace engine

/// The orders of the activity browser's lists, all ascending. Names compare byte by byte.
namespace tw::order {

/// The number that a name carries after the first `letter`, up to the first `endMark` or the end: 12 for "S12-Add"
/// with 'S' and '-'. It is 0 when the letter is missing, when the end mark comes at or before it, when three or more
/// characters lie between them, when they hold no number, and, with `needsEndMark`, when there is no end mark.
int numberKey(std::string_view name, char letter, char endMark, bool needsEndMark = false);

/// By name alone.
bool gradeBefore(const network::api::Category& a, const network::api::Category& b);
/// By the number after "S" and then by name.
bool skillBefore(const network::api::Category& a, const network::api::Category& b);
/// By the number after "U" and then by name.
bool unitBefore(const network::api::Category& a, const network::api::Category& b);
/// By the number between "A" and "_" and then by name.
bool activityBefore(const network::api::Activity& a, const network::api::Activity& b);

}  // namespace tw::order

/// A developer screen: walks the content server's grades, skills and units, and plays any of a unit's activities in
/// the lesson player, each so many times, with the recorder logging the run.
class KQTestingActivity final : public TestScreen, kq::utils::LessonPrepareObserver {
public:
    /// A scene that holds the view, named "testing_activity_view".
    static engine::Scene* createScene() { return sceneOf<KQTestingActivity>(); }
    static KQTestingActivity* createView() { return makeLoaded<KQTestingActivity>(); }

    KQTestingActivity();
    ~KQTestingActivity() override;

    /// The status line of a step of the browsing.
    static std::string getStatus(int code);
    /// What the repeat slider at this percent asks for: 1 to 10.
    static int repeatCountFor(int percent);

    /// Downloads, unpacks and plays the chosen activities. Ignored while it is at work.
    void onStart();
    /// What a row reports: a grade, skill or unit is chosen, or an activity is chosen or let go.
    void onSelected(int index, int kind, bool selected);

    /// The activities to play, in the order in which they were first chosen.
    const std::vector<tw::network::api::Activity>& getPlaySelection() const { return _playSelection; }
    int getRepeatCount() const { return _repeatCount; }
    bool isBusy() const { return _busy; }

    void onEnter() override;
    void onExit() override;

private:
    /// The kinds of rows; activity rows toggle a selection.
    enum Kind { Grade = 0, Skill = 1, Unit = 2, ActivityRow = KQTestingCell::kSelectable };
    using Category = tw::network::api::Category;
    using Activity = tw::network::api::Activity;

    struct Panel {
        engine::ListView* list = nullptr;
        engine::Text* label = nullptr;
    };

    void findNodes();
    void onBack();
    void onReload();
    void requestCategories();
    void onRequestCategoriesCompleted(std::vector<Category> categories);
    /// Chooses the first skill of the chosen grade, and the first unit of that.
    void selectFirstSkill();
    void selectFirstUnit();
    /// Shows the choices, fills the lists of the levels below anew, and asks for the chosen unit's activities.
    void showChoice(std::initializer_list<Kind> levelsBelow);
    void updateSelected();
    void requestActivitiesIds();
    void onRequestActivitiesCompleted(std::vector<Activity> activities);
    /// Appends a row for each entry to the list of that kind.
    template <class Entry>
    void fillList(Kind kind, const std::vector<Entry>& entries);
    void setStatus(const std::string& text);

    void onGotActivitiesOfLessons(const kq::db::Lesson& lesson) override;
    void onLessonDownloadProgress(const kq::db::Lesson& lesson, float percent) override;
    void onLessonPrepared(const kq::db::Lesson& lesson) override;
    void onLessonPrepareFailed(const kq::db::Lesson& lesson, const std::string& message) override;
    void onLessonExtracted(const kq::db::Lesson& lesson) override;
    void onLessonExtractFailed(const kq::db::Lesson& lesson) override;

    bool _busy = false;
    std::unique_ptr<kq::utils::LessonPreparer> _preparer;
    Panel _panels[4];
    engine::Text* _status = nullptr;
    engine::Text* _repeatLabel = nullptr;
    engine::Slider* _slider = nullptr;
    int _repeatCount = 5;

    Category _grade, _skill, _unit;
    Activity _lastActivity;
    std::vector<Activity> _playSelection;
    std::vector<kq::db::RunActivity> _runList;
    std::vector<kq::db::Activity> _converted;

    std::vector<Category> _categories, _grades, _skills, _units;
    std::vector<Activity> _unitActivities;
    std::vector<tw::network::api::Game> _games;
    /// Only the reply to the latest request of each kind is taken; an earlier one would fill the lists twice over,
    /// or with another unit's activities.
    int _categoriesRequest = 0;
    int _activitiesRequest = 0;
    bool _initialised = false;
};
