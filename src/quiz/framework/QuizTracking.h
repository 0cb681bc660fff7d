#pragma once

#include <string>
#include <vector>

#include "data/RunActivity.h"
#include "engine/Node.h"

class Math_Question;

/// Measures a lesson's play time and wrong answers, activity by activity, and notices when the child has gone away.
class QuizTracking final : public engine::Node {
public:
    struct QuizStatistic {
        kq::db::RunActivity activity;
        float time = 0;
        int wrongAnswers = 0;
    };

    static QuizTracking* getInstance();
    QuizTracking();

    /// Joins the running scene. After two idle minutes the tracker pauses, blocks touches and calls `inactive`.
    void startTracking(const kq::db::RunActivity& first, const engine::Owner& owner, engine::Callback inactive);
    /// Closes the current statistic, and opens one for the activity unless its id is 0.
    void goNext(const kq::db::RunActivity& activity);
    /// The figures stay until the next start.
    void stopTracking();
    /// These also disable and enable hints.
    void pauseTracking();
    void resumeTracking();
    /// Enters the inactive state now, unless paused.
    void showInactivePopup();
    void hideInactivePopup();
    void answerInCorrect() { ++_wrongAnswers; }
    /// Of the activity in play.
    int getWrongAnswers() const { return _wrongAnswers; }

    float getPlayTime() const { return _playTime; }
    /// The play time, pauses between activities included, and the wrong answers, shared over the activities; 0 for
    /// none.
    float getTimePerQuiz() const;
    float getWrongPerQuiz() const;
    /// The first of the activities that took least time, and of those that took most; an empty one for none.
    QuizStatistic getBestQuiz() const;
    QuizStatistic getWorstQuiz() const;
    QuizStatistic getMostWrongQuiz() const;

    /// Remembers a quiz's questions, so that the next quiz can tell whether it repeats them.
    void updateQuestion(const Math_Question* bar);
    const std::vector<std::string>& getQuestions() const { return _questions; }

private:
    void startClocks();
    void countIdleTime();

    engine::Callback _inactive;
    std::vector<QuizStatistic> _statistics;
    std::vector<std::string> _questions;
    float _playTime = 0;
    float _activityStart = 0;
    int _idleSecondsLeft = 0;
    int _wrongAnswers = 0;
    bool _trackingPaused = false;
    bool _blocksTouches = false;
    engine::Timer _playClock{*this};
    engine::Timer _idleClock{*this};
};
