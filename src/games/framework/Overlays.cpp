/*
 * Lays screen-sized shields over a game, one of them as a title card that goes away when its
 * voices end, and provides a button that speaks a prompt again. The button shows only while both
 * _shown and _awaited hold, and changes to either pass through showIfWanted.
 */
#include "games/framework/Overlays.h"

#include "engine/Stage.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/TWGameBase.h"

using namespace engine;

namespace commongames {

TouchShield::TouchShield(Color color) : Layout(visibleSize()) {
    setBackgroundColor(color);
    setTouchEnabled(true);
}

TouchShield* TouchShield::addTo(Node& game, Color color, int z) {
    auto* shield = make<TouchShield>(color);
    game.addChild(shield, z);
    return shield;
}

void showTitleCard(Node& game, std::string_view picture, std::vector<std::string> voices, Callback done) {
    TouchShield* card = TouchShield::addTo(game, dimmed);
    ImageView* title = addPicture(*card, picture, visibleSize().center());
    // Starts from nothing, so that the title pops up within 0.3 seconds.
    title->setScale(0);
    title->run(easeBackOut(scaleTo(0.3f, 1)));
    speak(std::move(voices), *card, [card, done = std::move(done)] {
        card->removeFromParent();
        if (done) done();
    });
}

SpeakerButton::SpeakerButton(Replay replay) : Button("games/common/speaker.png"), _replay(replay) {
    setName(std::string(speakerButtonName));
    setAnchorPoint(anchor::topRight);
    setPosition(visibleSize().at(anchor::topRight) - cornerInset);
    onClick([this] { speak(); });
}

void SpeakerButton::setVoices(std::vector<std::string> voices) {
    silence();
    _voices = std::move(voices);
}

void SpeakerButton::speak(Callback done) {
    // A new start cuts off the button's running speech, so that two never overlap.
    silence();
    _speech = libs::SequenceAudio::speak(_voices, *this, std::move(done));
}

void SpeakerButton::onEnter() {
    Button::onEnter();
    // The button may sit several layers deep, so the nearest TWGameBase above it decides; without
    // one, _awaited stays as it is.
    for (const Node* each = getParent(); each; each = each->getParent()) {
        if (const auto* game = dynamic_cast<const TWGameBase*>(each)) return setAwaited(game->isWaitingForChild());
    }
}

bool SpeakerButton::hitTest(Vec2 world) const {
    // With Replay::heardOut a touch misses the button while it speaks, so tapping cannot start the
    // speech over.
    return !(_replay == Replay::heardOut && isSpeaking()) && Button::hitTest(world);
}

void SpeakerButton::silence() {
    if (_speech) _speech->stop();
}

void SpeakerButton::setShown(bool shown) {
    if (!shown) silence();
    setVisible(shown);
}

void SpeakerButton::setVisible(bool visible) {
    // Only the wish is stored here: a button made visible while the child is not awaited appears
    // once setAwaited(true) comes.
    _shown = visible;
    showIfWanted();
}

void SpeakerButton::setAwaited(bool awaited) {
    _awaited = awaited;
    showIfWanted();
}

void SpeakerButton::showIfWanted() {
    const bool shown = _shown && _awaited;
    // Hiding through setVisible(false) while the child is awaited lets the speech run on;
    // setShown(false) is the call that also ends it.
    if (!shown && !_awaited) silence();
    // The base version is called because the button's own setVisible would lead straight back
    // here.
    Button::setVisible(shown);
}

}  // namespace commongames
