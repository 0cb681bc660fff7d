#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Layout.h"
#include "quiz/framework/QuestionStore.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine

/// The bar at the top of a quiz, which shows its questions one after another. Quiz types use it as the QuestionStore
/// that it is; Math_Quiz drives the rest.
class Math_Question final : public engine::Layout, public math::question::QuestionStore {
public:
    Math_Question();
    ~Math_Question() override;

    /// Empties the bar. The function is called whenever a question starts.
    void setEnable(engine::Callback questionStarted);
    /// How far below the top of the screen a bar of one or two lines is drawn, with its shadow.
    static constexpr float barReach = 152;
    /// The height of the bar for the tallest of its questions: that of one or two lines, or more for more lines.
    float getQuestionHeight() const;
    /// The height in the window down to which the bar is drawn with the tallest of its questions: its foot. Without a
    /// bar, that of one of one or two lines, which is barReach below the top of the screen.
    static float footOf(const Math_Question* bar);
    /// This bar's foot.
    float getFoot() const { return footOf(this); }
    /// The foot of the bar that was last given to a quiz, which lays out below it.
    static float footOfLatest();
    /// What stands below the bar keeps this far off its foot, so that it never touches the bar; the player's check
    /// names only what is drawn under the foot itself.
    static constexpr float clearance = 10;
    /// The highest that anything below the bar may reach: its foot, less the clearance. Without a bar, below one of one
    /// or two lines.
    static float roomTopBelow(const Math_Question* bar);
    /// The same below the bar that was last given to a quiz, which lays out below it.
    static float roomTopBelowLatest();

    bool isEnable() const { return _enabled; }
    /// Called when the child taps the bar.
    void setStopCallback(engine::Callback tapped) { _tapped = std::move(tapped); }
    void enableTouchQuestion(bool on) { setTouchEnabled(on); }
    void setQuestionWidth(float width);
    /// Tells the bar the last quiz's questions. When they are its own, it slides in only on request.
    void setAutoShow(const std::vector<std::string>& previous) { _isRepeat = previous == getQuestionTextValuesCmp(); }
    /// Whether the last quiz asked these questions too, so that a quiz may begin without waiting to be heard.
    bool isAutoShow() const { return _isRepeat; }

    /// Starts with that question. Without `showBar` the plate is never seen.
    void onStart(bool showBar = true, int index = 0);
    /// False when as many questions have been asked as there are.
    bool goNext() { return goToQuestionAtIndex(_currentIndex + 1); }
    bool goToQuestionAtIndex(int index);

    /// These return the seconds until the plate is at rest.
    float showQuestion(bool fromNext = false);
    float hideQuestion(float delay = 0);
    /// Hides the plate and removes the bar.
    void onHide(float delay = 0);
    void setDisable();

    /// Shows the current question, and fits the bar to it.
    engine::Size adjustQuestionSize();

private:
    void doHighlight(const std::vector<math::question::Highlight>& marks);
    void onSpeak();
    void startQuestionAfter(float seconds);
    engine::Vec2 platePlace(bool shown) const;

    engine::ImageView* _plate;
    engine::Label* _label;
    std::vector<engine::Ref<engine::Node>> _pictures;
    engine::Callback _questionStarted;
    engine::Callback _tapped;
    float _width = 0;
    int _moves = 0;
    bool _enabled = false;
    bool _showBar = false;
    bool _shown = false;
    bool _isRepeat = false;
    bool _firstShow = true;
    engine::Timer _starting{*this};
    engine::Timer _leaving{*this};
    /// Gives the speaker back its touch.
    engine::Timer _speakerBack{*this};
};
