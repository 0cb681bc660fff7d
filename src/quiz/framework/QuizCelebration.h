#pragma once

#include <string>

#include "engine/Node.h"

class GAFAnimation;
namespace libs {
class SequenceAudio;
}

/// Zumbo's compliments and words of encouragement. The lesson player adds this layer to its view.
/// Both kinds disable hints at once.
class QuizCelebration final : public engine::Node {
public:
    static constexpr int anyCompliment = 0;

    static QuizCelebration* getInstance();
    QuizCelebration();

    /// A win: after the delay a compliment is spoken, and then `done` is called. With `withMascot` Zumbo pops up.
    /// It takes the place of anything that is pending or being said.
    void showCelebration(const engine::Owner& owner, engine::Callback done, float delay = 0, bool withMascot = false,
                         int compliment = anyCompliment);
    /// A kind word that suits so many wrong answers. It never interrupts a win.
    void showEncouragement(int wrongAnswers, float delay = 0);
    /// Silences an encouragement. A compliment goes on, because its quiz waits for its end.
    void stopZumboTalk();

    void onCleanup() override;

private:
    void say(const std::string& file, engine::Callback done);

    engine::Ref<GAFAnimation> _mascot;
    engine::Ref<libs::SequenceAudio> _voice;
    /// Owns the delay, which must run whether or not the layer is on stage.
    engine::Owner _clock;
    /// The praise or the encouragement that is coming.
    engine::Timer _coming{_clock};
    bool _isWinning = false;
};
