/*
 * Speaks praise and encouragement, one clip at a time, through the voice that say keeps. Both
 * requests turn hints off and wait on the same timer, so a newer one replaces the one that is
 * waiting. _isWinning guards a win from its request until its clip has ended: meanwhile
 * showEncouragement and stopZumboTalk do nothing.
 */
#include "quiz/framework/QuizCelebration.h"

#include <fmt/format.h>

#include "core/media/GAFAnimation.h"
#include "core/media/SequenceAudio.h"
#include "engine/Engine.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/framework/QuizGuideCenter.h"

using namespace engine;

namespace {

constexpr int complimentCount = 20;

}  // namespace

QuizCelebration* QuizCelebration::getInstance() {
    return &shared<QuizCelebration>();
}

QuizCelebration::QuizCelebration() : _mascot(GAFAnimationPool::getInstance()->getGAFO("zumbotalk")) {
    setContentSize(visibleSize());
    if (!_mascot) return;
    _mascot->setPosition({0, -20});
    addChild(_mascot, 100);
}

void QuizCelebration::showCelebration(const Owner& owner, Callback done, float delay, bool withMascot, int compliment) {
    QuizGuideCenter::getGuideCenter()->setGuideDisabled();
    _isWinning = true;
    const auto report = [this, done, alive = owner.lifetime()] {
        // Runs when the compliment ends. If another win is already waiting for its delay, the flag
        // must stay set, or an encouragement could take that win's timer.
        _isWinning = _coming.pending();
        if (done && !alive.expired()) done();
    };
    _coming.after(delay, [=, this] {
        if (withMascot && _mascot) {
            _mascot->stopAnimation(false);
            _mascot->playSequence("upwin", false, [this](auto&&...) { _mascot->stopAnimation(false); });
        }
        const int number = compliment == anyCompliment ? randomInt(1, complimentCount) : compliment;
        say(fmt::format("did_ezeri/celeb/Compliment_{}.mp3", number), report);
    });
}

void QuizCelebration::showEncouragement(int wrongAnswers, float delay) {
    if (_isWinning) return;
    QuizGuideCenter::getGuideCenter()->setGuideDisabled();
    _coming.after(delay, [this, wrongAnswers] {
        // Two wrong answers draw clip 5 or 6; three or more draw one of 1 to 4.
        say(fmt::format("did_ezeri/celeb/Encouraging_{}.mp3", wrongAnswers > 2 ? randomInt(1, 4) : randomInt(5, 6)),
            {});
    });
}

void QuizCelebration::say(const std::string& file, Callback done) {
    if (_voice) _voice->stop();
    _voice = libs::SequenceAudio::speak({file}, *this, std::move(done));
}

void QuizCelebration::stopZumboTalk() {
    if (_isWinning) return;
    _clock.cancelAllTimers();
    if (_voice) _voice->stop();
}

void QuizCelebration::onCleanup() {
    // Cleared first, because stopZumboTalk returns early during a win and would leave its timer
    // and voice running.
    _isWinning = false;
    stopZumboTalk();
    if (_mascot) _mascot->stopAnimation(false);
}
