// How a quiz asks its questions, one after another.
#include "core/TWDefault.h"
#include "core/media/SequenceAudio.h"
#include "engine/Engine.h"
#include "quiz/framework/Feedback.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/QuizCelebration.h"
#include "quiz/framework/QuizTracking.h"

using namespace engine;
using math::question::Parse;

namespace {

/// An intro has no speaker button to explain.
constexpr int introGameId = 171;

// Passes the list through once requireSetup() has been given the check, so an empty one is
// reported by its likely cause.
std::vector<math::question::Question> required(std::vector<math::question::Question> questions) {
    math::requireSetup(!questions.empty(), "its question.json is missing or holds no question");
    return questions;
}

}  // namespace

void Math_Quiz::parseQuestion(bool repeat, int count) {
    createQuestionBar(required(Parse::parseQuestion(_gamePath, _gamePath, repeat, count)));
}

void Math_Quiz::createQuestionBar(std::vector<math::question::Question> questions) {
    // The former bar leaves the quiz before another is taken from the pool, so the two never stand
    // there together.
    if (_question) _question->removeFromParent();
    _question = Math_Pool::getInstance()->getQuestion();
    _question->setEnable([this] { startQuestion(); });
    _question->setStopCallback([this] { cutQuestionShort(); });
    _question->setPosition({getWidth() / 2, getHeight() - 20});
    addChild(_question, topZ - 5);
    for (auto& question : questions) _question->pushData(std::move(question));
}

void Math_Quiz::startQuestion() {
    // Must come before speakQuestion(), which does nothing in any other state. During a pause the
    // question stays unspoken here, and resumeQuiz() speaks it.
    _state = State::playing;
    if (!_quizPaused) speakQuestion(true, true);
    onStartQuestion();
}

// Without restart, a question being spoken is left to finish; with it, the voice is cut and begins
// again.
void Math_Quiz::speakQuestion(bool restart, bool fromNext) {
    if (_state != State::playing || (_speaking && !restart)) return;
    if (_speaking) stopSpeakQuestion();
    onSpeakQuestionBegin();
    guide()->setGuideDisabled();
    // The voice waits for the time showQuestion() returns. _speaking stays false meanwhile, so
    // pauseQuiz() has to cancel this timer separately.
    _speakingSoon.after(_question->showQuestion(fromNext), [this] { playQuestionVoice(); });
}

void Math_Quiz::playQuestionVoice() {
    // Checked again because the state may have changed while the timer ran.
    if (_state != State::playing) return;
    if (_question->hasOpenPart()) missing::report("question part", _question->getQuestionTextValue());
    if (_questionAudio) _questionAudio->stop();
    // Set first: without a file to play, the end is reported inside play().
    _speaking = true;
    _questionAudio = libs::SequenceAudio::create(_question->getQuestionVoices(_voiceId), "k_SEQAUDIO_QUESTION_SPEAK",
                                                 *this, [this](const std::string&) { onQuestionVoiceEnded(); });
    // The sequence has to be stored before it plays, as an end reported inside play() leads to
    // silenceQuestion(), which uses _questionAudio.
    _questionAudio->play();
}

void Math_Quiz::stopSpeakQuestion(bool stopMascot) {
    // Outside play the voice is left running and _speaking keeps its value, which is why
    // cutQuestionShort() looks at it again afterwards.
    if (_state != State::playing) return;
    if (stopMascot) QuizCelebration::getInstance()->stopZumboTalk();
    if (_speaking) silenceQuestion();
}

void Math_Quiz::silenceQuestion() {
    _speaking = false;
    _questionAudio->stop();
    if (_autoHideQuestion) _question->hideQuestion();
}

void Math_Quiz::cutQuestionShort() {
    // Remembered first, since stopping clears the flag. Without it, a stop with nothing being
    // spoken would also count as an end.
    const bool wasSpeaking = _speaking;
    stopSpeakQuestion();
    if (!wasSpeaking) return;
    // The voice will never report its end now, so the quiz hears it here: hints, and whatever waits for the end.
    // Wrong moves made while it spoke still count towards a hint.
    if (!_speaking) finishSpeaking(false);
}

void Math_Quiz::onQuestionVoiceEnded() {
    silenceQuestion();
    const bool onboardingIsDue = _showSpeakerOnboarding && _runActivity.getActivity().game_id != introGameId &&
                                 TWDefault::getInstance()->getBoolForKey("key.ingame.onboard.speaker", true);
    if (!onboardingIsDue) return finishSpeaking();
    pauseQuiz();
    // Ends with liftPause() and not resumeQuiz(), which would speak the question again and lead
    // back here when it ended. finishSpeaking() is held back until the onboarding is over.
    _showSpeakerOnboarding(guarded([this] {
        liftPause();
        finishSpeaking();
    }));
}

void Math_Quiz::finishSpeaking(bool resetIncorrect) {
    _questionButton.after(0.75f, [this] { _question->enableTouchQuestion(true); });
    guide()->setGuideEnabled(resetIncorrect);
    onSpeakQuestionDone();
}

void Math_Quiz::onSpeakQuestionDone() {
    // Outside automatic testing nothing happens here; in it, the quiz completes two seconds after
    // the question ends.
    if (_autoTesting) _forcedEnd.after(2, [this] { onComplete(); });
}

void Math_Quiz::pauseQuiz() {
    _speakingSoon.cancel();
    if (_speaking) {
        stopSpeakQuestion();
        // Hides the question even where _autoHideQuestion is off and silenceQuestion() leaves it
        // showing.
        _question->hideQuestion();
    }
    _quizPaused = true;
    updateBlocker();
    QuizTracking::getInstance()->pauseTracking();
    guide()->setGuideDisabled();
}

void Math_Quiz::resumeQuiz() {
    // Pausing cut the voice, so the question is spoken from its start. This switches the guide
    // off, hence enabling it comes last.
    speakQuestion();
    liftPause();
    guide()->setGuideEnabled();
}

void Math_Quiz::liftPause() {
    _quizPaused = false;
    // An answer that is being celebrated keeps its block, or it could be given twice.
    if (_state == State::playing) enableControlQuiz();
    updateBlocker();
    QuizTracking::getInstance()->resumeTracking();
}

void Math_Quiz::nextQuestion(float delay) {
    moveOn(delay, [this] { return _question->goNext(); });
}

void Math_Quiz::goToQuestionAtIndex(int index, float delay) {
    moveOn(delay, [this, index] { return _question->goToQuestionAtIndex(index); });
}

void Math_Quiz::moveOn(float delay, std::function<bool()> move) {
    _movingOn.after(delay, [this, move] {
        // Tested when the delay is over, so a quiz that ended in the meantime neither moves on nor
        // completes again. A move that returns false completes the quiz.
        if (_state == State::ended) return;
        guide()->setGuideDisabled();
        if (!move()) onComplete();
    });
}

void Math_Quiz::onMovebackAudio(float delay) {
    // A delay of zero or less plays the sound at once, without the timer.
    if (delay <= 0) return math::feedback::playMoveBackSound();
    _moveBackSound.after(delay, math::feedback::playMoveBackSound);
}
