#pragma once

#include <functional>
#include <vector>

#include "engine/Stage.h"
#include "engine/widgets/Layout.h"
#include "lesson/Delegates.h"
#include "lesson/PlayList.h"
#include "quiz/content/widgets/KQDraftBoard.h"

class IntroQuizBase;
class KQLessonMenu;
class KQLessonProgress;
class Math_Quiz;
class QuizBackground;
class TWGameBase;

/// The lesson player: plays the entries of a play list one after another, saves the progress, and pops its scene.
/// The activities must have been unpacked. An entry that cannot be played is passed over.
class KQGameScene final : public engine::Layout,
                          kq::delegate::LessonMenu,
                          kq::delegate::DraftBoard,
                          kq::delegate::LessonProgress {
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
        /// The developers' form, whose view is nine tenths of the screen.
        bool isTestForm = false;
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
    /// Only while an activity runs.
    const kq::db::RunActivity& currentEntry() const { return _list.entries[_index]; }
    /// The intro on screen, or else the current entry's quiz, which may not have started yet. Null during a game.
    Math_Quiz* getRunningQuiz() const;
    /// Null until the game is on screen, and again from its end.
    TWGameBase* getRunningGame() const;
    /// The animation of a game's coming while no game is on, and else of its end, alone.
    void onTransitionGame();
    /// Hears how each entry ended, as it ends.
    void setEntryObserver(EntryObserver observer) { _entryObserver = std::move(observer); }

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onCleanup() override;

private:
    // The course of the lesson

    void startLesson();
    void createCurrent();
    void createQuiz(float delay);
    void preloadNextQuiz();
    void loadCurrent();
    void startQuiz();
    void onGameStart();
    void onGameCompleted(bool finished);
    void completedQuiz();
    void passOver();
    void onProgressAnimated(Type type, int value) override;
    /// Returns the seconds until the quiz is gone.
    float removeQuiz();

    // Its end

    void onQuizScene(float delay);
    void giveUp();
    void leaveAfter(float delay);
    engine::Transition* wayBack() const;
    void tidyUp();
    void saveProgress() const;
    void logLesson() const;
    void logEntryStart(const char* event) const;
    void tellObserver(Outcome outcome) const;

    // Side paths

    void menuClicked();
    void speakerClicked();
    void hideMenu();
    void onMenuHide() override { hideMenu(); }
    void onMenuGuide() override { hideMenu(); }
    void onDraftClose() override { hideMenu(); }
    void onMenuClose() override;
    void onMenuBoard() override;
    void onMenuTutorial() override;
    /// False when the entry has no intro that can be played.
    bool startTutorial(float delay);
    void onTutorialCompleted();
    void onShowInactivePopup();
    void watchForLinks();
    void showPopupQRReceived();
    void setPlayPaused(bool paused);

    lesson::PlayList _list;
    kq::db::Lesson _lesson;
    Options _options;
    EntryObserver _entryObserver;

    Node* _gamePanel;
    Node* _quizPanel;
    Node* _tutorialPanel;
    Node* _menuPanel;
    Node* _coverPanel;
    /// A child of the scene, it stays behind the last quiz through the transition out and leaves with the scene.
    engine::Ref<QuizBackground> _background;
    KQLessonMenu* _menu;
    KQDraftBoard* _draftBoard;
    KQLessonProgress* _progress;

    engine::Ref<Math_Quiz> _quiz;
    /// The next entry's quiz, made ahead so that the child never waits for it.
    engine::Ref<Math_Quiz> _preloadedQuiz;
    engine::Ref<IntroQuizBase> _tutorial;
    engine::Ref<TWGameBase> _game;

    /// The entry in play.
    int _index = 0;
    double _startTime = 0;
    bool _started = false;
    /// Entries that were passed over count as done only in the company of one that was played.
    bool _playedAny = false;
    bool _trackingStarted = false;
    /// Whether the entry before the one in play was a game.
    bool _gameBefore = false;
    bool _menuOpen = false;
    bool _leaving = false;
    bool _tidied = false;
    /// A touch that closed the menu opens it again only a moment later.
    engine::Timer _menuReopens{*this};
    engine::Timer _tutorialStarts{*this};
    engine::Timer _tutorialEnds{*this};
    engine::Timer _linkWatch{*this};
};
