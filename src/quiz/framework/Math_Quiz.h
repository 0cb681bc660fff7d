#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "data/RunActivity.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/framework/Math_Answer.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Object.h"
#include "quiz/framework/Math_Pool.h"
#include "quiz/framework/Math_Question.h"
#include "quiz/framework/Math_Slot.h"
#include "quiz/framework/Placement.h"
#include "quiz/framework/QuizContent.h"
#include "quiz/framework/QuizGuideCenter.h"
#include "quiz/framework/QuizNumbers.h"

/// The base of every quiz type; docs/quiz-types.md shows how to write one.
///
/// A quiz is built detached, while the one before it still plays: initQuiz makes blocks, and must not play a sound or
/// touch the hint layer. It may fail at any depth with math::failSetup.
class Math_Quiz : public engine::Layout, public QuizContent, public QuizNumbers {
public:
    using ShowType = math::animation::ObjectShowType;
    using TouchPermission = math::common::TouchPermission;
    using AnswerType = math::common::AnswerType;
    using AnswerGAF = math::common::AnswerGAF;
    using Key = math::comparison::Key;
    using Nodes = math::func::Nodes;
    using AnswerCallback = Math_Answer::AnswerCallback;
    using Layout::getColor;
    using QuizContent::getColor;

    /// The question is spoken, stopped and repeated only while `playing`. A quiz type sets `answered`.
    enum class State { created, playing, answered, ended };

    // For the lesson player, which calls createQuiz, setCompleteCallback, onStart and at last onHide.

    /// A quiz of that type, set up for the activity. When the set-up fails, the reason is logged and there is none.
    template <std::derived_from<Math_Quiz> Type>
    static Type* createQuiz(const kq::db::RunActivity& activity) {
        Type* quiz = engine::make<Type>();
        return quiz->trySetUp(activity) ? quiz : nullptr;
    }
    Math_Quiz();

    /// Called once, with true, when the quiz is over.
    void setCompleteCallback(std::function<void(bool)> complete) { _completeCallback = std::move(complete); }
    /// How to explain the speaker button, which is due once, after the first question that a child hears. The
    /// function gets what to call when the explanation has been dismissed.
    void setSpeakerOnboarding(std::function<void(engine::Callback)> show) { _showSpeakerOnboarding = std::move(show); }
    /// Shows the activity's type and name at the bottom.
    void setDebugText();
    const kq::db::RunActivity& getGame() const { return _runActivity; }
    /// The voice that speaks the questions; initQuiz chooses the usual one.
    void setVoiceId(int voiceId) { _voiceId = voiceId; }
    /// Whether a done button judges, rather than every move; initQuiz clears it.
    void useDone(bool use) { _useDone = use; }
    bool isUseDone() const { return _useDone; }
    State getState() const { return _state; }
    bool isSpeaking() const { return _speaking; }
    /// Whether touches reach the blocks.
    bool isControlEnabled() const;
    void pauseQuiz();
    /// From pauseQuiz until resumeQuiz, as while the lesson's menu or an intro is over the quiz.
    bool isQuizPaused() const { return _quizPaused; }
    /// Asks a question that is in play again.
    void resumeQuiz();
    /// Slides the bar out and removes the quiz. Returns the seconds until it is gone.
    virtual float onHide(bool cleanup = true);

    // What a quiz type overrides

    /// Reads the options and builds the blocks. An override calls this first, and parseQuestion last.
    virtual void initQuiz(kq::db::RunActivity activity);
    /// Lays the blocks out, shows them and calls quizBegan.
    virtual void onStart() {}
    /// Arms the question; an override ends with enableControlQuiz.
    virtual void onStartQuestion() {}
    /// The quiz type's reaction to an answer, which it calls itself.
    virtual void onExplanation(bool /*correct*/) {}
    /// No question is left: hides the blocks and calls quizEnded.
    virtual void onComplete() {}
    /// Shows the next right move through guide().
    virtual void onGuideStarted() {}
    /// Blocks touches, celebrates after the delay, and then calls `done`.
    virtual void onEndingDisplay(engine::Callback done, float delay);
    virtual void onSpeakQuestionBegin() {}
    virtual void onSpeakQuestionDone();
    /// Makes the quiz play itself. By default it completes two seconds after its question.
    virtual void onAutoTesting() { _autoTesting = true; }

    // Set-up

    /// The activity's "config.json". The set-up fails when it is missing or broken.
    Json readConfig() const;
    /// Its member "data", after setupDataManager has been called with it.
    Json readOptions();
    /// Prepares `_data` as the options' "random" block says.
    kqdata::ActivityData* setupDataManager(const Json& options);
    /// The items of the activity's own "icons.json".
    Images getImageList() const;
    /// Builds the question bar from "question.json": every sentence, or with `repeat` the first one `count` times.
    /// The set-up fails when there is no question.
    void parseQuestion(bool repeat = false, int count = 1);
    /// Without `showPicture` the object shows the item's name.
    static Math_Object* createObject(int id, TouchPermission touch, ImageRef picture, ImageRef plate, engine::Size size,
                                     bool showPicture = true);
    static Math_Object* createNumberObject(int id, TouchPermission touch, int number, ImageRef plate,
                                           engine::Size size);
    static Math_Slot* createSlot(int id, engine::Size size, math::comparison::Value wanted = {},
                                 ImageRef frame = slotBG());
    static Math_Group* createGroup(int id, const Math_Group::Objects& objects, int capacity, engine::Size objectSize);
    static Math_Answer* createAnswer(ImageRef item, AnswerType type, AnswerCallback tapped,
                                     engine::Size size = {200, 100});

    // The course of the quiz

    /// Blocks touches, and after the delay starts that question. With `autoHideQuestion` the text leaves with the
    /// voice.
    void quizBegan(float delay = 0.5f, bool autoHideQuestion = true, int firstQuestion = 0);
    /// Blocks touches for so many seconds, or for 0 until enableControlQuiz.
    void disableControlQuiz(float seconds = 0);
    void enableControlQuiz();
    /// The question has been answered: stops its voice, sets the state and blocks touches.
    void acceptAnswer();
    /// A wrong move: blocks touches for a moment and counts it, with a kind word unless the question is being spoken.
    void countWrongAnswer();
    /// The same, but the next touch is taken at once.
    void countWrongAnswerAtOnce();
    /// onEndingDisplay, and then the next question.
    void celebrateAndGoOn(float delay = 0.5f);
    /// Both call onComplete when no question is left.
    void nextQuestion(float delay = 0);
    void goToQuestionAtIndex(int index, float delay = 0);
    /// Stops hints, takes the bars away and reports completion.
    void quizEnded(float delay = 0.5f);
    void hideQuestionBox(float delay);

    Math_Question* getQuestion() const { return _question; }
    /// The height of the question bar for the tallest of its questions, by which what stands below it is laid out.
    float questionHeight() const { return _question->getQuestionHeight(); }
    int questionIndex() const { return _question->getData().index; }
    /// Without `restart` a voice that is speaking goes on.
    void speakQuestion(bool restart = true, bool fromNext = false);
    void stopSpeakQuestion(bool stopMascot = true);
    /// Stops the question that is being spoken, and reports its end as if it had been spoken to the end.
    void cutQuestionShort();
    /// The sound of an object that flies back.
    void onMovebackAudio(float delay = 0);
    static QuizGuideCenter* guide() { return QuizGuideCenter::getGuideCenter(); }

    // Placing. An object or a group that is added by these is carried above everything while it is dragged.

    void addChildNode(engine::Node* node, int z = 2) { addTo(_contentLayer, node, z); }
    void addChildNodeToRightPanel(engine::Node* node, int z = 2) { addTo(_rightPanel, node, z); }
    void addChildNodeToBottomPanel(engine::Node* node, int z = 2) { addTo(_bottomPanel, node, z); }
    /// Onto the mini bar that is shown; nothing without one.
    void addChildNodeToMiniBar(engine::Node* node, int z = 2);
    /// Whether the node is, or lies in, one of the bars, which are drawn over what is added to the content layer.
    bool isOnBar(const engine::Node& node) const;
    /// Shows, or disables, the objects and slots among the nodes in up to five waves.
    static void randomShow(const Nodes& blocks, float delay = 0, ShowType type = ShowType::scale);
    static void randomHide(const Nodes& blocks, float delay = 0, ShowType type = ShowType::scale);
    /// The nearest free one of `_slots` that a drop at this world point is meant for, or null.
    Math_Slot* getSlotAtPoint(engine::Vec2 point) const;
    /// The same among these slots.
    static Math_Slot* getSlotAtPoint(const std::vector<Math_Slot*>& slots, engine::Vec2 point);
    /// Every free one of these slots that a drop at this world point may be meant for, in their order.
    static std::vector<Math_Slot*> getSlotsAtPoint(const std::vector<Math_Slot*>& slots, engine::Vec2 point);
    void popObjectFromDragers(const Math_Object* object);
    void addNumberLine(int count, float spacing, engine::Vec2 center);
    /// Puts a picture of the theme behind the quiz, in place of the one before; a narrow one is stretched to the
    /// screen.
    void setBackGroundQuiz(const std::string& picture);

    // Bars, one at a time. A callback adds its button. Hiding returns the seconds until the bar is gone.

    /// A side bar's picture reaches this far past the bar's share of the screen, over the content, for its wavy edge.
    static constexpr float barOverhang = 50;

    /// The ratio is the bar's share of the screen's width, or height.
    void onShowRightBar(float delay, float ratio, AnswerCallback onDone = {});
    void onShowBottomBar(float delay, float ratio, AnswerCallback onDone = {}, AnswerCallback onSecond = {},
                         bool doneCentred = false);
    float onHideRightBar(float delay = 0);
    float onHideBottomBar(float delay = 0);
    /// A strip at the top with one place, or two, the last of which is the done button's when there is a callback.
    /// Returns the places that are left for objects, in the strip's space, for addChildNodeToMiniBar.
    std::vector<engine::Vec2> showMiniBar(int places, AnswerCallback onDone = {});
    float hideMiniBar();
    /// A pen for each known colour name, in `_colorPens`, on the right or the bottom bar. A pen's colour is in its
    /// comparison record. Returns the pad's thickness; 0, and no pad, without a pen.
    float showColorsPad(const std::vector<std::string>& colors, Math_Object::ObjectCallback onPick,
                        AnswerCallback onDone = {}, float delay = 0, bool right = false);
    float hideColorsPad(float delay = 0);

    // Rows of answers

    /// Gives all `_answers` one width within the limits, shrinking and then wrapping their captions as needed.
    /// A maximum of 0 sets no limit.
    void fixAnswerSize(float maximumWidth, float minimumWidth = 0);
    /// The usual size of an answer button in a row of so many.
    static engine::Size getAnswerSize(int answers);
    /// Dims the wrong answers, restores them, or does both with the delay between.
    static void answerAnimationBegan(const std::vector<Math_Answer*>& answers);
    static void answerAnimationEnded(const std::vector<Math_Answer*>& answers);
    void answerAnimation(const std::vector<Math_Answer*>& answers, float delay);

    void onCleanup() override;

protected:
    /// A question bar with these questions, for a quiz that has no "question.json".
    void createQuestionBar(std::vector<math::question::Question> questions = {});
    /// Calls the completion callback, unless that has been done.
    void reportCompletion();

    kq::db::RunActivity _runActivity;
    /// The activity's folder, ending in "/".
    std::string _gamePath;
    /// The activity's pictures and numbers.
    std::shared_ptr<kqdata::ActivityData> _data;
    State _state = State::created;
    /// The bitmap font of this quiz's numbers, for Math_Object::useBMFont.
    int _fontIndex = 0;
    bool _autoTesting = false;

    std::vector<Math_Object*> _objects;
    std::vector<Math_Object*> _dragers;
    std::vector<Math_Object*> _colorPens;
    std::vector<Math_Group*> _groups;
    std::vector<Math_Slot*> _slots;
    std::vector<Math_Answer*> _answers;
    Math_Question* _question = nullptr;
    Math_Answer* _doneButton = nullptr;
    Math_Answer* _secondButton = nullptr;
    /// They fade out with the colour pad.
    std::vector<engine::Ref<engine::Node>> _extraWidgets;

    /// Both fill the screen, so their space is the world's.
    engine::Layout* _contentLayer;
    engine::Layout* _dragLayer;
    engine::Layout* _rightPanel;
    engine::Layout* _bottomPanel;
    engine::Ref<engine::Node> _miniBar;
    /// A bar's area, in its panel's space.
    engine::Rect _rightBarRect;
    engine::Rect _bottomBarRect;

private:
    enum class Bar { none, right, bottom, rightPad, bottomPad, mini };

    bool trySetUp(const kq::db::RunActivity& activity);
    engine::Layout* addLayer(engine::Vec2 anchor, engine::Vec2 position, int z);
    void addTo(engine::Node* parent, engine::Node* node, int z);
    void updateBlocker();
    float hideBar(float delay);

    void startQuestion();
    void playQuestionVoice();
    void silenceQuestion();
    void onQuestionVoiceEnded();
    void finishSpeaking(bool resetIncorrect = true);
    void liftPause();
    void moveOn(float delay, std::function<bool()> move);

    void setBarPicture(engine::Node* panel, engine::Node* picture);
    Math_Answer* addBarButton(engine::Node* bar, ImageRef word, AnswerCallback tapped, engine::Vec2 position,
                              float delay, ShowType type = ShowType::bottom);
    float hidePanel(bool right, float delay, float buttonDelay = 0);
    void placePens(bool right, bool besideDone, float delay);
    void pickPen(Math_Object* pen, const Math_Object::ObjectCallback& onPick);
    engine::Vec2 penPlace(const Math_Object* pen, bool picked) const;

    std::shared_ptr<const Math_Pool::Blocks> _pooledBlocks;
    std::function<void(bool)> _completeCallback;
    std::function<void(engine::Callback)> _showSpeakerOnboarding;
    engine::Ref<libs::SequenceAudio> _questionAudio;
    engine::Layout* _touchBlocker;
    engine::Ref<engine::Node> _background;
    engine::Ref<engine::Node> _barPicture;
    engine::Ref<engine::Node> _penFrame;
    Math_Object* _pickedPen = nullptr;
    Bar _bar = Bar::none;
    int _voiceId = math::resource::defaultVoiceId;
    bool _speaking = false;
    bool _autoHideQuestion = false;
    bool _useDone = false;
    bool _blocked = false;
    bool _quizPaused = false;
    bool _reported = false;

    engine::Timer _beginning{*this};
    /// Lifts the block on touches.
    engine::Timer _unblocking{*this};
    engine::Timer _ending{*this};
    engine::Timer _completing{*this};
    engine::Timer _hiding{*this};
    engine::Timer _speakingSoon{*this};
    engine::Timer _questionButton{*this};
    engine::Timer _forcedEnd{*this};
    engine::Timer _movingOn{*this};
    engine::Timer _moveBackSound{*this};
    engine::Timer _rightBarHiding{*this};
    engine::Timer _bottomBarHiding{*this};
    engine::Timer _answersUndimming{*this};
};
