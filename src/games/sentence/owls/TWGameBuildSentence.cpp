/*
 * Plays sentences of owls as a cycle driven by landings. loadQuestion builds the owls, doAppear
 * flies them in, and onOwlFliedToStand counts them down onto the stand; the first full count leads
 * to shuffle, which sends the jumpers to their slots. Right drops send owls back up and raise the
 * same count, and when it is full again the words and then the sentence are read. doDisappear then
 * moves the plan on and starts over with loadQuestion, or closes the game. loadQuestion has to
 * come before doAppear, which works on the owls it made.
 */
#include "games/sentence/owls/TWGameBuildSentence.h"

#include <algorithm>

#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/sentence/owls/TWOwl.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"build_sentence"};
constexpr float countGuideAfter = 20;
constexpr float owlGap = 20;
constexpr std::size_t fullSizeOwls = 5;
constexpr Size picture{270, 180};

}  // namespace

TWGameBuildSentence::TWGameBuildSentence(const GameSetup& setup)
    : _plan(owls::readPlan(setup)), _answers(assets.sound("correct"), assets.sound("wrong")) {
    needLayout("csb/game/build_sentence/game_build_sentence.csb");
    _dayBackground = need("background_day");
    _nightBackground = need("background_night");
    _stand = need("top_stand");
    _answerZone = need("answer_zone");
    need("land");
    need("board");
    need("image");
    // Starting as done when no guide is due lets shuffle test a single flag, both for that case
    // and for a guide already used in this game.
    _guideDone = !_guideCounter.isGuideDue();
    countPlayAfter(_guideCounter, countGuideAfter);
}

void TWGameBuildSentence::onEnter() {
    TWGameBase::onEnter();
    for (Node* background : {_dayBackground, _nightBackground}) {
        // A background narrower than the screen is enlarged until it spans it: 1000 points on a
        // screen of 1200 gives a scale of 1.2. A wider one keeps its size.
        if (background->getWidth() < visibleSize().width)
            background->setScale(visibleSize().width / background->getWidth());
    }
    // Zero seconds, so that the intro already plays before the backdrop of the first sentence.
    setScene(sentence().isNight, 0);
    _speaker = make<SpeakerButton>();
    addChild(_speaker, overlayZ - 1);
    poseTimeline(*this, "intro");
    after(1.5f, [this] {
        playTimeline(*this, "intro", [this] {
            playMusic(assets.sound("background"));
            loadQuestion();
            doAppear();
        });
    });
}

// Fades one background in as the other goes out. The answer zone shows at night alone, since by
// day isRightDrop tests the owl's own place instead.
void TWGameBuildSentence::setScene(bool night, float seconds) {
    _dayBackground->run(night ? fadeOut(seconds) : fadeIn(seconds));
    _nightBackground->run(night ? fadeIn(seconds) : fadeOut(seconds));
    need<ImageView>("land")->setPicture(assets.picture(night ? "land_night" : "land"));
    _answerZone->setVisible(night);
}

void TWGameBuildSentence::loadQuestion() {
    // The list is emptied as the owls are taken out, so _owls holds no pointer to a removed owl
    // while the new ones are made.
    for (TWOwl* owl : std::exchange(_owls, {})) owl->removeFromParent();
    _shuffled = false;
    _standCount = 0;
    _nightAnswerIndex = 0;

    auto* image = need<ImageView>("image");
    image->setPicture(sentence().imagePath);
    fitInto(*image, picture);
    // Off until a second after shuffle begins, so that a tap cannot start the sentence while the
    // owls are still coming in.
    image->setTouchEnabled(false);
    // It is heard as soon as it is touched.
    image->onTouch([this, image](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Began) return;
        image->setTouchEnabled(false);
        // Touch stays off until the voice has ended, so that quick taps do not start the reading
        // over itself.
        speak({sentence().audioPath}, *this, [image] { image->setTouchEnabled(true); });
    });

    _stand->setVisible(false);
    const std::size_t count = sentence().words.size();
    // Up to five owls stand at full size; beyond that they shrink so that their widths together
    // equal those of five. Eight owls get 5 / 8 = 0.625.
    const float scale = count <= fullSizeOwls ? 1 : static_cast<float>(fullSizeOwls) / static_cast<float>(count);
    float x = 0;
    for (const DataAdapter& word : sentence().words) {
        auto* owl =
            make<TWOwl>(word, sentence().isNight,
                        TWOwl::Delegate{[this](TWOwl& owl) { onOwlFliedToStand(owl); },
                                        [this](TWOwl& owl, Vec2 world) { onOwlDroppedOnPosition(owl, world); }});
        owl->setVisible(false);
        owl->setAnchorPoint(anchor::center);
        // The size has to be set before the position, because the owl's place and the step to the
        // next one are both taken from its scaled width.
        owl->setOwlSize(scale);
        owl->setPosition({x + owl->getWidth() / 2, owl->getHeight() / 2});
        _stand->addChild(owl);
        _owls.push_back(owl);
        x += owl->getWidth() + owlGap;
    }
    std::vector<Label*> words;
    // Done once the whole row exists, as the shared letter size depends on all the words together.
    for (TWOwl* owl : _owls) words.push_back(owl->find<Label>("text"));
    shareOneSize(words);
    // The loop leaves one gap too many after the last owl: three owls 100 wide end with x at 360,
    // and the stand is 340 wide.
    _stand->setContentSize({x - owlGap, _stand->getHeight()});
    _stand->setX((visibleSize().width - _stand->getWidth()) / 2);
}

void TWGameBuildSentence::doAppear() {
    playSound(assets.sound("end_set"));
    setScene(sentence().isNight, 0.5f);
    playTimeline(*this, "appear");
    _stand->setVisible(true);
    for (std::size_t i = 0; i < _owls.size(); ++i) {
        _owls[i]->flyIn(i, _owls.size());
        _owls[i]->setVisible(true);
        // Lets the fade of the widget reach the body and the word inside it.
        _owls[i]->setCascadeOpacity(true);
        _owls[i]->setOpacity(0);
        _owls[i]->run(fadeIn(0.5f));
    }
}

// Called as an owl settles on the stand, both on the first flight in and after a right drop. With
// five owls and two jumpers the count reaches 5, shuffle takes it to 3, and two right drops bring
// it to 5 again. _shuffled tells the two full counts apart.
void TWGameBuildSentence::onOwlFliedToStand(TWOwl&) {
    if (++_standCount < _owls.size()) return;
    if (!std::exchange(_shuffled, true)) return after(0.5f, [this] { shuffle(); });
    setWaitingForChild(false);
    // Each owl lights up as its word is heard, and then the sentence is said whole.
    std::vector<std::string> voices;
    for (std::size_t i = 0; i < _owls.size(); ++i) {
        voices.push_back(sentence().words[i].audio);
        // The delays and the voices start together, so each owl's timing, counted from the start
        // of the first clip, matches its word.
        _owls[i]->readAfterDelay(sentence().timings[i].first, sentence().timings[i].second);
    }
    speak(voices, *this, [this] { readSentence(); });
}

void TWGameBuildSentence::shuffle() {
    playEffect(assets.sound("owl_down"));
    after(1, [this] { need<ImageView>("image")->setTouchEnabled(true); });
    // The jumpers are distinct owls of a full row, so this cannot go below zero. What is left is
    // the number of owls still on the stand.
    _standCount -= sentence().jumpers.size();
    // Slots are dealt for the whole row, and a jumper takes the one at its own index; those of the
    // owls that stay are left empty.
    sendDown(owls::dealSlots(_owls.size()), 0);
    const std::string& instruction = sentence().isNight ? _plan.nightInstruction : _plan.dayInstruction;
    _speaker->setVoices({instruction});
    after(2, [this] { _speaker->speak(); });
    setWaitingForChild(true);
    if (std::exchange(_guideDone, true)) return;
    // Asks for the move only when the time is up, so that it shows an owl that is in its slot by
    // then. The first right drop cancels it.
    _guide.after(5, [this] {
        if (const std::optional<Move> move = nextMove()) showDragGuideGame(move->from, move->to, 1, tapGuideInterval);
    });
}

void TWGameBuildSentence::sendDown(std::vector<std::size_t> slots, std::size_t next) {
    // One after another, so that no owl flies across another.
    if (next == sentence().jumpers.size()) return;
    const std::size_t owl = sentence().jumpers[next];
    // The next owl sets off from the landing callback of this one. The slots are captured by value
    // because that callback runs after this call has returned.
    _owls[owl]->moveOwlToSlot(slots[owl], [this, slots, next] { sendDown(slots, next + 1); });
}

// By day an owl belongs on its own widget, which stays at its place on the branch while the body
// is dragged, and the order is free. At night the nest takes the next jumper's word, compared by
// text, so that owls with equal words can stand in for one another.
bool TWGameBuildSentence::isRightDrop(const TWOwl& owl, Vec2 world) const {
    if (!sentence().isNight) return owl.getWorldBox().contains(world);
    const std::size_t next = sentence().jumpers[_nightAnswerIndex];
    return _answerZone->getWorldBox().contains(world) && owl.getWord().text == sentence().words[next].text;
}

void TWGameBuildSentence::onOwlDroppedOnPosition(TWOwl& owl, Vec2 world) {
    // A wrong owl goes back to its slot, where it can be dragged again, and neither the night
    // order nor the guide changes.
    if (!_answers.answer(isRightDrop(owl, world))) return owl.flyBack();
    if (sentence().isNight) ++_nightAnswerIndex;
    hideTapGuideGame();
    _guide.cancel();
    owl.stopTouches();
    // Asks to be told of the landing, which is what raises the stand count and in the end starts
    // the reading.
    owl.flyBackToStand(true);
}

void TWGameBuildSentence::readSentence() {
    speak({sentence().audioPath}, *this, [this] { after(1, [this] { doDisappear(); }); });
}

void TWGameBuildSentence::doDisappear() {
    // The picture and the owls go, and the next sentence comes.
    if (_plan.sentences.isLast()) hideSpeakers();
    playTimeline(*this, "disappear", [this] {
        // When there is no further sentence the effect is stopped and the game closes.
        if (!_plan.sentences.advance()) {
            stopEffect();
            return onClosedGame(true);
        }
        loadQuestion();
        doAppear();
    });
}

std::optional<Move> TWGameBuildSentence::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    if (sentence().isNight) {
        // After the last right drop the index equals the number of jumpers while the owl is still
        // flying: with three jumpers it is 3, and is held at 2. The search below then finds no owl
        // in a slot and gives no move.
        const TWOwl* owl = _owls[sentence().jumpers[std::min(_nightAnswerIndex, sentence().jumpers.size() - 1)]];
        // A word of the sentence twice over: any owl in a slot with the next word may go.
        const auto waiting = std::ranges::find_if(_owls, [&](const TWOwl* each) {
            return each->isWaitingInSlot() && each->getWord().text == owl->getWord().text;
        });
        if (waiting == _owls.end()) return std::nullopt;
        return Move::dragFrom((*waiting)->getOwlPosition(), _answerZone->getWorldBox().center());
    }
    for (const TWOwl* owl : _owls) {
        // By day any waiting owl would do, so the first in the sentence is taken, and it goes to
        // its own place.
        if (owl->isWaitingInSlot()) return Move::dragFrom(owl->getOwlPosition(), owl->getOriginalPosition());
    }
    return std::nullopt;
}
