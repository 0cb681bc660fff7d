#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"

class GAFAnimation;

/// What the hint hand shows. The points are in the world.
struct HintGesture {
    enum class Kind {
        /// A tap on the one point.
        tap,
        /// Pick up at the first point, and drop at the second.
        drag,
        /// One finger through all the points.
        swipe,
        /// A tap on each point in turn: the pen, then what it colours.
        color,
    };

    Kind kind;
    std::vector<engine::Vec2> points;
};

/// The layer with the hint hand. When the child has been idle for a while, or has erred several times, it asks the
/// quiz for a hint, and the quiz answers with one of the guideBy functions or with guideNone.
class QuizGuideCenter final : public engine::Node {
public:
    static QuizGuideCenter* getGuideCenter();
    QuizGuideCenter();

    /// Joins the running scene and enables hints. The request is dropped when its owner is gone.
    void startGuide(const engine::Owner& owner, engine::Callback hintRequest);
    void stopGuide();
    void setGuideEnabled(bool resetIncorrect = false);
    void setGuideDisabled();
    bool isGuideEnable() const { return _enabled; }
    /// The parent's switch, which is kept in the settings.
    void setShowGuide(bool show);
    bool isShowGuide() const { return _switchedOn; }
    /// How long the child may be idle before a hint, from the next start of the countdown on.
    void setInactiveTime(float seconds) { _idleSeconds = seconds; }
    /// How many wrong answers in a row bring a hint.
    void setIncorrectTime(int wrongAnswers) { _wrongAnswersForHint = wrongAnswers; }
    /// Every quiz type's hints follow the same rules, so its name and kind change nothing.
    void setQuizGuide(const std::string& /*quizName*/, int /*kind*/) {}
    /// Starts the idle countdown from the top.
    void startCount();
    void stopCount();

    /// Counts a wrong answer. With `encourage`, the second and every later one gets a kind word.
    void increamentIncorrect(bool encourage);
    void resetIncorrectCount() { _wrongAnswers = 0; }
    /// The hints asked for, by the countdown, by wrong answers or by onGuideStarted, since the last reset.
    void resetGuideCount() { _hintCount = 0; }
    int guideCount() const { return _hintCount; }

    // The hints. Points are in the world.

    void guideByTouch(engine::Vec2 point);
    void guideByDragDrop(engine::Vec2 from, engine::Vec2 to);
    /// One finger down on the first point, through the others, and up on the last.
    void guideBySwipe(const std::vector<engine::Vec2>& points);
    /// Goes on from a sequence that the quiz has prepared on the hand, which ends at the hand point: a swipe from
    /// there to the point.
    void guideBySwipe(engine::Action prepared, engine::Vec2 to);
    /// A tap and a swipe on each point in turn.
    void guideByColor(const std::vector<engine::Vec2>& points);
    /// The last step of a colour hint: after the prepared sequence, from the hand point to a tap on the point.
    void guideByColor(engine::Action prepared, engine::Vec2 target);
    /// Picks the colour at the pen, after the prepared sequence or from a fade-in there, and taps the target.
    void guideByColor(std::optional<engine::Action> prepared, engine::Vec2 pen, engine::Vec2 target);
    void guideNone() { onGuideDone(); }
    /// Ends the hint, and starts the countdown again.
    void onGuideDone();
    /// Ends the hint that shows, if one does.
    void skippedGuide() {
        if (isGuiding()) onGuideDone();
    }

    // For a quiz that prepares the hand's first steps itself.

    GAFAnimation* getHand() const { return _hand.get(); }
    /// Where the hand stands when a prepared sequence ends.
    void setHandPoint(engine::Vec2 point) { _handPoint = point; }
    engine::Vec2 getHandPoint() const { return _handPoint; }

    // Watching

    /// Asks the quiz for a hint now, as the countdown does, unless the parent has switched hints off.
    void onGuideStarted();
    /// The same, and returns what the hand shows for it: none when no quiz runs or it has nothing to show. It is the
    /// automatic player's question, so it is answered even by a quiz that shows the child no hint of its own.
    std::optional<HintGesture> requestHint();
    /// Whether the hint being asked for is requestHint's, not the child's.
    bool isRequestedByPlayer() const { return _requestedByPlayer; }
    bool isGuiding() const { return _gesture.has_value(); }
    /// Hears of each hint as the hand starts on it.
    void setGestureObserver(const engine::Owner& owner, std::function<void(const HintGesture&)> observer);

    void onCleanup() override;

private:
    /// Runs the steps on the hand, and ends the hint after them. The film's sequence, if any, starts at once.
    void show(HintGesture gesture, std::vector<engine::Action> steps, const char* playsAtOnce = nullptr);
    engine::Action handPlays(const char* sequence);
    void putHandAway();

    engine::Ref<GAFAnimation> _hand;
    engine::Callback _hintRequest;
    std::function<void(const HintGesture&)> _observer;
    std::optional<HintGesture> _gesture;
    engine::Vec2 _handPoint;
    bool _switchedOn;
    bool _enabled = false;
    float _idleSeconds = 15;
    int _wrongAnswersForHint = 5;
    int _wrongAnswers = 0;
    int _hintCount = 0;
    bool _requestedByPlayer = false;
    /// Hints after the child has been idle, or has given too many wrong answers.
    engine::Timer _idle{*this};
    engine::Timer _wrongAnswersHint{*this};
};
