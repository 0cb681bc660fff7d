#pragma once

#include <functional>
#include <vector>

#include "engine/Stage.h"
#include "engine/widgets/Layout.h"
#include "lesson/Delegates.h"
#include "lesson/PlayList.h"

class IntroQuizBase;
class KQDraftBoard;
class KQLessonMenu;
class KQLessonProgress;
class Math_Quiz;
class QuizBackground;
class TWGameBase;

/// The lesson player: plays the entries of a play list one after another, saves the progress, and pops its scene.
/// The activities must have been unpacked. An entry that cannot be played is passed over.
class KQGameScene final : public engine::Layout, kq::delegate::LessonMenu, kq::delegate::LessonProgress {
public:
    using Activities = std::vector<kq::db::RunActivity>;
    enum class Outcome { Finished, Skipped, Refused };
    using EntryObserver = std::function<void(const kq::db::RunActivity&, Outcome)>;

    struct Options {
        /// Without it nothing is saved and no intro plays.
        bool recordsProgress = true;
        bool autoTesting = false;
        /// Leaves the unpacked activities in place at the end.
        bool keepsFiles = false;
    };

    /// A lesson of the curriculum, from its last checkpoint.
    static engine::Scene* createScene(Activities activities, kq::db::Lesson lesson, bool recordProgress);
    /// For testing content: each activity so many times. With `autoTesting` the quizzes play themselves.
    static engine::Scene* createScene(const Activities& activities, int repetitions, bool autoTesting);
    /// These entries as they are, once each. No progress is saved, and their files stay.
    static engine::Scene* createScene(Activities entries);
    /// The player in a scene that createScene made; null for any other.
    static KQGameScene* of(const engine::Scene* scene);

    KQGameScene(lesson::PlayList list, kq::db::Lesson lesson, Options options);

    const kq::db::Lesson& getLesson() const { return _lesson; }
    /// The intro on screen, or else the current entry's quiz, which may not have started yet. Null during a game.
    Math_Quiz* getRunningQuiz() const;
    /// Null until the game is on screen, and again from its end.
    TWGameBase* getRunningGame() const;
    /// Hears how each entry ended, as it ends.
    void setEntryObserver(EntryObserver observer) { _entryObserver = std::move(observer); }

    void onEnterTransitionDidFinish() override;
    void onCleanup() override;
};
