/*
 * Runs a spelling game in which the child taps, part by part, the fish that carries the missing
 * letters of a word. For each word startGame lays out dashes and hidden letters, and showCharacter
 * sends in three fish for the part at _partIndex. A right tap sends the letter up to the word and
 * the fish after the other two, and its exit calls onNextCharacter, which brings the next part or
 * joins up the word. The finished word is read aloud, and onNextWord starts another or ends the
 * game. The gate, the shield and each fish's own touch setting together decide when a tap counts.
 */
#include "games/phonics/seapearl/Seapearl.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/SplitParts.h"
#include "platform/Unicode.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using seapearl::assets;

namespace {

constexpr float dashStep = 86;
constexpr float fishWidth = 250;
constexpr int wordOffsetFromTop = 120;
/// A word is read in no less time than this, whatever its voice.
constexpr float shortestReading = 0.8f;

}  // namespace

// Gives the letters that may stand beside a part, nearest in length first in line. For the part
// "a" and the letters "b", "c", "sh" and "igh" the distances are 0, 0, 1 and 2, so only "b" and
// "c" stay. With "b", "sh" and "ch" the second is at distance 1, and all three stay. The result
// holds at least two whenever two letters differ from the part.
std::vector<Seapearl_Item::CHARACTER_INFO> Seapearl::getDistracting(
    const std::string& part, const std::vector<Seapearl_Item::CHARACTER_INFO>& distractors) {
    std::vector<Seapearl_Item::CHARACTER_INFO> others;
    std::ranges::copy_if(distractors, std::back_inserter(others),
                         [&](const auto& other) { return other.text != part; });
    const auto distance = [&](const auto& other) {
        return std::abs(std::ssize(platform::unicode::characters(other.text)) -
                        std::ssize(platform::unicode::characters(part)));
    };
    std::ranges::stable_sort(others, {}, distance);
    // Every letter as near in length as the second one.
    if (others.size() > 2) {
        // Taken before the removal starts, as others[1] may be a different letter once the list is
        // being closed up.
        const long reach = distance(others[1]);
        std::erase_if(others, [&](const auto& other) { return distance(other) > reach; });
    }
    // Callers take from the front, so the shuffle is what makes the choice vary among letters
    // equally suitable.
    shuffleList(others);
    return others;
}

Seapearl::SEAPEARL_INFO Seapearl::readListItem(const GameSetup& setup, const Json& entry) {
    const std::string id = entry.getRawString("", "text");
    const math::ImageRef image = findImage(setup.images, id);
    math::requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", id));
    const DataAdapter item(*image);
    SEAPEARL_INFO word{item.text, item.audio, item.path, {}, item.pluralAudio};
    const std::vector<std::string> parts = image->getTextsPhonic("name_p");
    const std::vector<std::string> voices = image->getAudiosPhonic("name_p");
    // Parts and voices are matched by index below, so a list of another length would give a part
    // the wrong voice or none.
    math::requireSetup(!parts.empty() && voices.size() == parts.size(),
                       fmt::format("\"{}\" needs its parts, each with a voice", id));
    const std::vector<std::vector<int>> positions = partPositionsWithin(parts, word.text);
    std::vector<Seapearl_Item::CHARACTER_INFO> distractors;
    for (const DataAdapter& letter : setup.needItems(entry["list_distracting"], 0)) {
        distractors.push_back({letter.text, letter.audio});
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Each part is offered beside two other letters; a list without them could not be played.
        std::vector<Seapearl_Item::CHARACTER_INFO> others = getDistracting(parts[i], distractors);
        math::requireSetup(others.size() >= 2,
                           fmt::format("the part \"{}\" of \"{}\" needs two other letters", parts[i], id));
        word.letters.push_back({parts[i], voices[i], positions[i], distractors});
    }
    return word;
}

Seapearl::Seapearl(const GameSetup& setup)
    : _words(Rounds<SEAPEARL_INFO>::read(setup.config, "list_item",
                                         [&setup](const Json& entry) { return readListItem(setup, entry); })),
      _showImage(readTrueOnlyMode(setup.config, {"game_config", "show_image"})),
      _gate(assets.sound("sp_fishcorrect"), assets.sound("sp_fishwrong")) {
    math::requireSetup(setup.config["game_config"].isObject(), "\"game_config\" is missing");
    const Json intro = setup.config.getChild({"game_config", "intro"});
    if (!intro.isNull()) _introAudio = setup.needItem(intro.getRawString("")).audio;
    setContentSize(visibleSize());
    buildScene();
}

namespace {

/// A stream of bubbles rises, and then none for 4 s.
void rise(GAFWrapper& bubbles) {
    // The wait belongs to the bubbles and ends in another call of this function, so the stream
    // repeats for as long as they are there.
    bubbles.play(false, [&bubbles] { bubbles.after(4, [&bubbles] { rise(bubbles); }); });
}

}  // namespace

void Seapearl::buildScene() {
    const Size window = visibleSize();
    coverScreen(*addPicture(*this, assets.picture("sp_bg"), window.center()));
    addPicture(*this, assets.picture("sp_l2_filter"), window.center(), 2)->setName("l2_filter");
    _decor = add<Node>();
    _decor->setZ(4);
    // The seabed's pictures stand on the window's foot, far to near.
    int z = 4;
    for (const std::string_view name : {"l4_ship", "l5_mountain", "l6_silhouette"}) {
        ImageView* picture = addPicture(*_decor, assets.picture(fmt::format("sp_{}", name)), {}, z++);
        picture->setAnchorPoint(anchor::bottom);
        picture->setPosition({window.width / 2, 0});
        picture->setName(std::string(name));
    }
    for (int i = 1; i <= 5; ++i) {
        GAFWrapper* bubbles = addAnimation(*_decor, assets.animation("sp_bubble"), {i * window.width / 6, -150}, 9);
        bubbles->setName("gaf_sp_bubble");
        // A random start of up to 4 s keeps the five streams from rising in step.
        bubbles->run(sequence(delayFor(randomFloat(0, 4)), call([bubbles] { rise(*bubbles); })));
    }
    GAFWrapper* sand = addAnimation(*_decor, assets.animation("sp_l1_sand"), {window.width / 2, 120}, 10);
    sand->setName("gaf_l1_sand");
    sand->play(true);
    GAFWrapper* seaweed = addAnimation(*_decor, assets.animation("sp_l2_seaweed"), {window.width / 2, 300}, 11);
    seaweed->setName("gaf_l2_seaweed");
    seaweed->play(true);
    _clam = addAnimation(*_decor, assets.animation("sp_clam"), {window.width / 2, 200}, 20);
    _clam->playSequence("close");
    _winBackground = addPicture(*_decor, assets.picture("sp_bgwin"), window.center(), 20);
    coverScreen(*_winBackground);
    _winBackground->setVisible(false);
    _win = addAnimation(*_decor, assets.animation("sp_bgwin"), window.center(), 21);
    _win->setVisible(false);
    _picture = addPicture(*_decor, "", {}, 26);
    _picture->setVisible(false);

    _fishLayer = add<Node>();
    _fishLayer->setZ(5);
    _wordHolder = add<Node>();
    _wordHolder->setZ(6);
    _speaker = add<SpeakerButton>();
    _speaker->setZ(6);
    _speaker->setVisible(false);
    // At 7 the shield lies above the fish at 5 and the word and speaker at 6, so while it is up it
    // holds back taps on the speaker too.
    _blocker = TouchShield::addTo(*this, colors::clear, 7);
    _blocker->setVisible(false);
}

void Seapearl::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("sp_bgm"));
    // The scenery starts one window height too low and has risen into place at 2.5 s, half a
    // second before the game starts.
    _decor->setY(-getHeight());
    _decor->run(sequence(delayFor(0.5f), moveTo(2, {})));
    after(3, [this] { startGame(); });
}

// Moves the clam to a state: 1 is closed, 2 ajar and 3 wide open. The sequence depends on where it
// comes from, so going to 3 plays "open_fromsight" from 2 but "open" from 1. If the clam is
// already in the state asked for, nothing plays and `done` is not called, so a caller must not
// count on it.
void Seapearl::playClam(int state, Callback done) {
    if (state == _clamState) return;
    // The new state holds from the start of the animation, not its end. A call made while the clam
    // is still moving therefore compares with where it is going.
    const int from = std::exchange(_clamState, state);
    std::string sequence;
    if (state == 3) sequence = from == 2 ? "open_fromsight" : "open";
    if (state == 2) sequence = "sight_open";
    if (state == 1) sequence = from == 2 ? "sight_close" : "close";
    playSound(assets.sound(state == 1 ? "sp_shellclose" : "sp_shellopen"));
    _clam->playSequence(sequence, false, [done] {
        if (done) done();
    });
}

int Seapearl::playClam() {
    return randomInt(1, 3);
}

void Seapearl::enableTouch() {
    _blocker->setVisible(false);
}

void Seapearl::disableTouch() {
    _blocker->setVisible(true);
}

void Seapearl::startGame() {
    const SEAPEARL_INFO& word = _words.current();
    _speaker->setVisible(true);
    _speaker->setVoices({word.audio});
    playClam(2, [this] { playClam(1); });
    // This has to come before showCharacter, which colours the dashes made here and reads the part
    // index that is set back to the first.
    showText();
    showCharacter();
    _gate.ask({_introAudio.empty() ? assets.sound("instruction") : _introAudio, word.audio}, *this);
}

void Seapearl::showText() {
    playSound(assets.sound("sp_textshow"));
    _wordHolder->removeAllChildren();
    // Reading the word before left the holder enlarged and below the window, so its scale and
    // position are both set anew.
    _wordHolder->setScale(1);
    _dashes.clear();
    _letters.clear();
    _partIndex = 0;
    // Characters and not bytes, because the positions of the parts index these lists. The views
    // point into the current word's text, which outlives this loop.
    const std::vector<std::string_view> text = platform::unicode::characters(_words.current().text);
    const float width = dashStep * static_cast<float>(text.size()) - 5;
    _wordHolder->setPosition({getWidth() / 2, getHeight() - wordOffsetFromTop});
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Three letters give a width of 253, so the dashes stand at -86, 0 and 86, centred on the
        // holder.
        const Vec2 at{dashStep * static_cast<float>(i) - width / 2 + 40.5f, 0};
        ImageView* dash = addPicture(*_wordHolder, assets.picture("gachchan"), at);
        dash->setScale(0);
        dash->run(scaleTo(0.25f, 1));
        _dashes.push_back(dash);
        Label* letter = addInkLabel(*_wordHolder, std::string(text[i]), Seapearl_Item::letterSize, at + Vec2{0, 60}, 1,
                                    Seapearl_Item::ink, colors::white, 5);
        // The word's letters are in place from the start but unseen; mergeLetter uncovers those of
        // a part when the flying copy arrives.
        letter->setOpacity(0);
        _letters.push_back(letter);
    }
}

void Seapearl::showCharacter() {
    const CHARACTER_INFO& part = currentPart();
    for (const int at : part.positions) {
        // This blink has no end of its own; onNextCharacter stops it once the part is done.
        _dashes[at]->run(forever(
            sequence(tintTo(0.01f, palette::coral), delayFor(0.5f), tintTo(0.01f, colors::white), delayFor(0.5f))));
    }
    std::vector<Seapearl_Item::CHARACTER_INFO> choices = getDistracting(part.text, part.distractors);
    // Only cuts the list down, since the set-up has made sure of two letters. The right one is
    // added after it and then shuffled in, which makes the three fish that chase relies on.
    choices.resize(2);
    choices.push_back({part.text, part.audio});
    shuffleList(choices);
    _fish.clear();
    playSound(assets.sound("sp_fishfadein"));
    const Size window = visibleSize();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* fish = _fishLayer->add<Seapearl_Item>(choices[i], Callback{});
        // The handler is attached after the fish is made because it needs the fish itself.
        fish->getTouchArea()->onClick([this, fish] { onItemClicked(*fish); });
        fish->setName(fmt::format("fish_{}", i));
        fish->setZ(1005);
        fish->setFlipped(randomInt(0, 1) != 0);
        // The middles are 300 apart with up to 20 of drift on either side, so two neighbours stay
        // at least 260 apart, more than the width of a fish.
        const Vec2 at{window.width / 2 + (fishWidth + 50) * (static_cast<float>(i) - 1) + randomFloat(-20, 20),
                      window.height * (0.5f + randomFloat(0, 0.1f))};
        fish->setPosition({at.x, window.height});
        fish->getGAFFish()->playSequence("swim_slow", true);
        fish->getLblInfo()->setOpacity(0);
        // A fish falls from the window's top edge and can be touched only after it lands at 0.75
        // s. Its swimming area is set then too, around the spot where it landed.
        fish->run(sequence(easeBackOut(moveTo(0.75f, at)), call([this, fish, at] {
                               fish->getLblInfo()->run(fadeIn(0.25f));
                               fish->swim(Rect::around(at, {100, 100}));
                               fish->setTouchable(true);
                               // If the shield is already up again, a choice has been made and the
                               // child is not to be prompted.
                               if (!_blocker->isVisible()) setWaitingForChild(true);
                           })));
        fish->after(0.15f, [fish] {
            playSound(assets.sound("sp_fishenlarge"));
            fish->getGAFFish()->playSequence("enlarge", false,
                                             [fish] { fish->getGAFFish()->playSequence("swim_slow", true); });
        });
        _fish.push_back(fish);
    }
    // The three letters share the size of the one that had to be lettered smallest to fit its fish.
    std::vector<Label*> letters;
    for (const Seapearl_Item* fish : _fish) letters.push_back(fish->getLblInfo());
    shareOneSize(letters);
    // Taps may pass from here on, although the fish themselves still refuse them until they have
    // landed.
    _blocker->setVisible(false);
    _gate.open();
}

void Seapearl::onItemClicked(Seapearl_Item& fish) {
    // The text is compared and not the fish, against the part that is being asked for now.
    const bool right = fish.getLetter().text == currentPart().text;
    const QuestionGate::Verdict verdict = _gate.judge(right);
    // A tap that the gate does not take changes nothing, neither the clam nor the fish.
    if (verdict == QuestionGate::Verdict::ignored) return;
    // Any answer that counts makes the clam peek, and it closes a second after it has opened. If
    // it is already ajar, the closing that is under way is left as it is.
    if (_clamState != 2) playClam(2, [this] { _closeClam.after(1, [this] { playClam(1); }); });
    if (right) return chooseRight(fish);
    chooseWrong(fish);
}

void Seapearl::chooseWrong(Seapearl_Item& fish) {
    // Only this fish refuses touches, for the 0.4 s that its letter blinks; the others can still
    // be chosen.
    fish.setTouchable(false);
    fish.getGAFFish()->playSequence("wrong", false, [&fish] { fish.getGAFFish()->playSequence("swim_slow", true); });
    Label* label = fish.getLblInfo();
    const Action blink = sequence(delayFor(0.1f), call([label] { label->setTextColor(Seapearl_Item::lit); }),
                                  delayFor(0.1f), call([label] { label->setTextColor(Seapearl_Item::ink); }));
    label->run(sequence(repeat(blink, 2), call([&fish] { fish.setTouchable(true); })));
}

void Seapearl::chooseRight(Seapearl_Item& fish) {
    setWaitingForChild(false);
    // The shield stays up until the next part's fish are made, or, after the last part, until the
    // next word's are.
    _blocker->setVisible(true);
    _speaker->silence();
    for (Seapearl_Item* each : _fish) each->setTouchable(false);
    // Comes before the chase, as the flying copy starts from where the letter is on the fish at
    // this moment.
    mergeLetter(fish);
    std::vector<Seapearl_Item*> targets;
    for (Seapearl_Item* each : _fish) {
        if (each != &fish) targets.push_back(each);
    }
    // The nearer first; on equal distances, the earlier.
    const Vec2 from = fish.getPosition();
    std::ranges::stable_sort(targets, {},
                             [from](const Seapearl_Item* each) { return each->getPosition().distanceTo(from); });
    fish.getGAFFish()->playSequence("shrink_slow");
    const audio::SoundId blow = playSound(assets.sound("sp_fishblow"));
    chase(fish, targets, blow);
}

void Seapearl::knockAway(Seapearl_Item& target, Vec2 from, Vec2 hitter) {
    // Points from the target towards the fish that hit it, and the target then goes the opposite
    // way by half the window's width. A target at 800 struck from 700 thus flies to the right. If
    // both stand on the same spot there is no direction, and {-1, 0} also sends it right.
    Vec2 away = (hitter - from).normalized();
    if (away == Vec2{}) away = {-1, 0};
    target.run(sequence(moveTo(0.5f, from - away * (0.5f * getWidth())), removeSelf()));
}

void Seapearl::chase(Seapearl_Item& fish, std::vector<Seapearl_Item*> targets, audio::SoundId blow) {
    // Copied now because the targets keep swimming while the fish is on its way to them.
    std::vector<Vec2> places;
    for (const Seapearl_Item* target : targets) places.push_back(target->getPosition());
    // Each of the others is knocked away from where it stood when the fish was chosen.
    const auto hit = std::make_shared<audio::SoundId>(audio::noSound);
    const auto strike = [this, &fish, hit](Seapearl_Item& target, Vec2 from) {
        audio::stop(*hit);
        *hit = playSound(assets.sound("sp_fishhit"));
        knockAway(target, from, fish.getPosition());
    };
    // Must run straight after the second strike: it reads the last target's position, and that
    // target removes itself half a second later.
    const auto leave = [this, &fish, last = targets.back(), blow] {
        // The fish first backs 150 away from the last target, in the opposite direction to it, and
        // then darts out on the side that it faces.
        const Vec2 back = (last->getPosition() - fish.getPosition()).normalized() * -150;
        fish.run(sequence(spawn(rotateTo(0.5f, 0), easeSineIn(moveBy(0.5f, back))), call([&fish, blow] {
                              audio::stop(blow);
                              fish.getGAFFish()->playSequence("swim_fast");
                          }),
                          moveTo(0.25f, {fish.isFlipped() ? getWidth() + 300 : -300.f, getHeight() / 2}), call([this] {
                              // The index moves on before onNextCharacter, which looks back by one
                              // to find the part just finished.
                              ++_partIndex;
                              onNextCharacter();
                          }),
                          removeSelf()));
    };
    // The second attack starts inside the end of the first, so the two run one after the other.
    // The lists are captured by value, since chase has long returned when these callbacks run.
    fish.act(*targets[0], [&fish, targets, places, strike, leave] {
        strike(*targets[0], places[0]);
        fish.act(*targets[1], [targets, places, strike, leave] {
            strike(*targets[1], places[1]);
            leave();
        });
    });
}

void Seapearl::mergeLetter(Seapearl_Item& fish) {
    playSound(fish.getLetter().audio);
    const CHARACTER_INFO& part = currentPart();
    // Over its letters; a part that fills none of the word's letters goes to the middle of the word.
    Vec2 target;
    // The sum is divided below into the mean place of the dashes. For the first two of three
    // letters, at -86 and 0, that is -43, and the 60 added to the height is where the word's
    // letters stand above their dashes.
    for (const int at : part.positions) target += _dashes[at]->getPosition();
    if (part.positions.empty()) {
        for (const Node* dash : _dashes) target += dash->getPosition();
        // The divisor is at least 1, so a word without dashes does not divide by zero.
        target = target * (1.f / static_cast<float>(std::max<std::size_t>(_dashes.size(), 1))) + Vec2{0, 60};
    } else {
        target = target * (1.f / static_cast<float>(part.positions.size())) + Vec2{0, 60};
    }
    // A copy of the fish's letter, at its size, pops out and lands at the size of the word's letters.
    const Label& onFish = *fish.getLblInfo();
    Label* flying =
        addInkLabel(*_wordHolder, part.text, onFish.getFontSize(), _wordHolder->toLocal(onFish.getWorldPosition()), 3,
                    Seapearl_Item::ink, colors::white, onFish.getOutlineWidth());
    flying->setName("flying_letter");
    // The copy takes over from the fish's own letter, which would otherwise be seen twice.
    fish.getLblInfo()->setOpacity(0);
    const std::vector<int> positions = part.positions;
    // The copy keeps its font size and is only scaled: if the fish's letter is half the size of
    // the word's, it lands at scale 2.
    const float landing = Seapearl_Item::letterSize / onFish.getFontSize();
    // The flight takes 0.6 s. At its end the real letters appear and the copy goes in the same
    // sequence, so the word shows no gap.
    flying->run(sequence(scaleTo(0.15f, 1.5f), delayFor(0.15f), spawn(moveTo(0.3f, target), scaleTo(0.3f, landing)),
                         call([this, positions] {
                             for (const int at : positions) _letters[at]->setOpacity(255);
                             playSound(assets.sound("sp_textshow"));
                         }),
                         removeSelf()));
}

void Seapearl::onNextCharacter() {
    for (const int at : _words.current().letters[_partIndex - 1].positions) {
        // Stopping comes first, because a blink still running would tint the dash again after it
        // has been made white.
        _dashes[at]->stopAllActions();
        _dashes[at]->setColor(colors::white);
    }
    if (_partIndex == _words.current().letters.size()) return mergeWord();
    // The gate is shut before the new fish are made and opened at the end of showCharacter, so no
    // answer is judged in between.
    _gate.shut();
    showCharacter();
}

void Seapearl::mergeWord() {
    // Stays up through the whole reading of the word, until showCharacter lowers it for the next
    // one.
    _blocker->setVisible(true);
    run(sequence(
        delayFor(0.65f), call([this] {
            // The list is emptied as the dashes fade, so it keeps no pointers to dashes that have
            // removed themselves.
            for (ImageView* dash : std::exchange(_dashes, {})) dash->run(sequence(fadeOut(0.5f), removeSelf()));
            // The letters close up into the word as it is written, and the word rises.
            float width = 0;
            // The letters are set edge to edge around the middle. Widths of 60, 40 and 50 make
            // 150, so x starts at -75 and the middles come to -45, 5 and 50.
            for (const Label* letter : _letters) width += letter->getWidth();
            float x = -width / 2;
            for (Label* letter : _letters) {
                letter->run(sequence(delayFor(0.5f), moveTo(0.5f, {x + letter->getWidth() / 2, 60})));
                x += letter->getWidth();
            }
            _wordHolder->run(sequence(
                delayFor(0.5f),
                spawn(easeIn(moveTo(0.5f, {getWidth() / 2, 0.65f * getHeight() - 60}), 2), scaleTo(0.5f, 1.7f)),
                call([this] { showWord(); })));
            // A closing left over from the last answer would otherwise shut the clam again after
            // it has opened for the word.
            _closeClam.cancel();
            playClam(3, [this] {
                // Without pictures the clam still opens but nothing comes out of it.
                if (!_showImage) return;
                _picture->setPicture(_words.current().imagePath);
                _picture->setPosition(_clam->getPosition());
                // The picture starts 200 wide at the clam and grows to 400 on its way up. Taking
                // at least 1 for the width avoids dividing by zero.
                const float scale = 200 / std::max(_picture->getWidth(), 1.f);
                _picture->setScale(scale);
                _picture->setVisible(true);
                _picture->run(sequence(
                    delayFor(0.5f),
                    spawn(easeIn(moveTo(0.5f, {getWidth() / 2, 0.45f * getHeight()}), 2), scaleTo(0.5f, 2 * scale))));
            });
        })));
}

void Seapearl::showWord() {
    _speaker->setVisible(false);
    _winBackground->setVisible(true);
    _win->setVisible(true);
    _win->play(true);
    // The word is read only after this sound, and playNormalText then leads on to the next word.
    speak({assets.sound("sp_wordshow")}, *this, [this] { playNormalText(); });
}

void Seapearl::setColorForText(Color color) {
    for (Label* letter : _letters) letter->setTextColor(color);
}

void Seapearl::playSyncText() {
    const std::vector<CHARACTER_INFO>& parts = _words.current().letters;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        run(sequence(delayFor(0.75f * k), call([this, part = parts[k]] {
                         playSound(part.audio);
                         for (const int at : part.positions) {
                             Label* letter = _letters[at];
                             letter->setTextColor(Seapearl_Item::lit);
                             letter->run(sequence(scaleTo(0.3f, 1, 1.2f), scaleTo(0.3f, 1, 1),
                                                  call([letter] { letter->setTextColor(Seapearl_Item::ink); })));
                         }
                     })));
    }
    _syncTextDone.after(0.75f * parts.size(), [this] { playSlowText(); });
}

// Builds the bounce that goes with a reading. The voice and the colour start while the action is
// being built and not when it runs, so the caller has to run it at once. The shares of `bounce`
// divide up the voice's length, and the lift is taken back at the end, so the word returns to its
// height and scale.
engine::Action Seapearl::readWord(const std::string& voice, const Bounce& bounce) {
    playSound(voice);
    setColorForText(Seapearl_Item::lit);
    // A voice that is missing, or silent, still leaves the word its time to be read.
    const float seconds = std::max(shortestReading, audio::lengthOf(voice));
    // The scale before the reading is the base for all the steps. At 1.7, a voice of 1 s with
    // shares of 0.4, 0.42 and 0.18 shrinks the word to 1.6, swells it to 1.9 and settles it at 1.7
    // again.
    const float scale = _wordHolder->getScale();
    return sequence(
        scaleTo(bounce.shrink * seconds, scale - 0.1f),
        spawn(scaleTo(bounce.swell * seconds, scale + 0.2f), moveBy(bounce.swell * seconds, {0, bounce.lift})),
        spawn(scaleTo(bounce.settle * seconds, scale), moveBy(bounce.settle * seconds, {0, -bounce.lift})),
        call([this] { setColorForText(Seapearl_Item::ink); }));
}

void Seapearl::playSlowText() {
    _wordHolder->run(sequence(readWord(_words.current().slowAudio, {0.3f, 0.49f, 0.21f, 20}), delayFor(0.5f),
                              call([this] { playNormalText(); })));
}

void Seapearl::playNormalText() {
    // After the reading and a pause of a second the word drops by a window height, and only then
    // does onNextWord replace it.
    _wordHolder->run(sequence(readWord(_words.current().audio, {0.4f, 0.42f, 0.18f, 10}), delayFor(1),
                              easeBackIn(moveBy(0.5f, {0, -getHeight()})), delayFor(0.25f),
                              call([this] { onNextWord(); })));
}

void Seapearl::onNextWord() {
    // After the last word the winning scene stays on view, since it is put away only when another
    // word follows.
    if (!_words.advance()) return onFinishGame();
    _winBackground->setVisible(false);
    _win->setVisible(false);
    _picture->setVisible(false);
    // The clam, open, peeks as the next word starts.
    startGame();
}

std::optional<Move> Seapearl::nextMove() const {
    // These tests also guard the part index: after the last part it is one past the end, and the
    // shield that has been up since the right tap returns here before currentPart is called.
    if (!isWaitingForChild() || !_gate.isOpen() || _blocker->isVisible()) return std::nullopt;
    for (const Seapearl_Item* fish : _fish) {
        // A fish that has not landed yet, or is still blinking after a wrong tap, is not touchable
        // and so is not suggested.
        if (fish->getLetter().text == currentPart().text && fish->getTouchArea()->isTouchEnabled()) {
            return Move::tapAt(fish->getWorldPosition());
        }
    }
    return std::nullopt;
}
