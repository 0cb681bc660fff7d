/*
 * Plays a spelling game in which the child drags the stone with a word's missing part into a
 * cauldron. The constructor builds the lasting scene, and startGame empties the word layer and
 * leads through the spoken guide to setUpWord, which brings in the stones, the word frame and the
 * thought bubble. A release either counts as wrong or sinks the stone, after which onRightDrop
 * fills the frame and playEndingScript reads the word and moves on. A touch shield and the waiting
 * flag decide when the child may act; startPlay opens both. The pointers to stones and other word
 * nodes are valid only until the word layer is emptied.
 */
#include "games/words/wizard/WizardCauldronGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "core/Palette.h"
#include "core/media/BackgroundNode.h"
#include "core/media/GAFWrapper.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/draw/Texture.h"
#include "engine/media/AnimationAsset.h"
#include "engine/widgets/Button.h"
#include "games/framework/Overlays.h"
#include "games/framework/PartLighting.h"
#include "games/framework/Props.h"
#include "games/framework/Shake.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/words/wizard/WizardCauldron_TextNode.h"
#include "quiz/content/model/Image.h"
#include "quiz/framework/QuizGuideCenter.h"

using namespace engine;
using namespace commongames;
using WizardCauldron::TextNode;
using WizardCauldron::Word;
using WizardCauldron::WordFrame;

namespace {

constexpr AssetFolder assets{"wizardcauldron"};
/// The cauldron stands so far from the window's middle, the wizard so far from the cauldron, and the cauldron's
/// mouth so far above its middle.
constexpr Vec2 cauldronOffset{-160, -40};
constexpr Vec2 wizardOffset{300, 105};
constexpr Vec2 mouthOffset{0, 130};
/// The thought bubble's lower left corner, from the wizard, and the box of the picture in it.
constexpr Vec2 bubbleOffset{80, 50};
constexpr Vec2 thoughtCentre{105, 100};
constexpr Size thoughtBox{136, 100};
constexpr float frameFromTop = 80;
// In units a second: a window 1200 wide is crossed in 3 s.
constexpr float slideSpeed = 400;
constexpr float stoneScale = 0.7f;
/// The cauldron's picture reaches so far below its middle, and a stone so far below and above its own.
constexpr float cauldronHalfHeight = 150;
constexpr float stoneHalfHeight = 45;
constexpr float highestStone = 200;
constexpr float stoneRowGap = 80;
constexpr float riseSpeed = 300;
constexpr float sinkSpeed = 800;
constexpr float shownLetterSize = 200;
/// The fourth wrong drop in a row makes the right stone glow.
constexpr int wrongDropsBeforeGlow = 4;
// Seconds that a part stays lit in the ending at the least, however short its voice.
constexpr float shortestReading = 0.7f;
constexpr float endingPause = 1.85f;
// Depths within the word layer: the big letter lies under the ending's veil, the letters being
// read lie over it, and the guiding hand goes above them all.
constexpr int bigLetterZ = 10;
constexpr int overlayLayerZ = 11;
constexpr int holderZ = 12;
constexpr int handZ = 99;

// For the text "cat" this gives sounds/wizardcauldron/letters/cat/n_cat.mp3.
std::string defaultWordVoice(const std::string& text) {
    return fmt::format("sounds/wizardcauldron/letters/{0}/n_{0}.mp3", text);
}

/// How long a part's voice lasts, with a little air after it.
float voiceSeconds(const std::string& audio) {
    return audio::lengthOf(audio) + 0.1f;
}

}  // namespace

namespace WizardCauldron {

// Builds a word from its item: first one stone for each phonic part, then the extra stones from
// "answers". The parts, the spelling groups and the first stones all follow the order of the
// phonic texts, and playEndingScript relies on that when it pairs parts with groups.
Word readWord(const GameSetup& setup, const Json& entry) {
    const std::string id = entry.getRawString("", "correctWord");
    math::requireSetup(!id.empty(), "a word needs its \"correctWord\"");
    const math::ImageRef image = findImage(setup.images, id);
    math::requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", id));
    Word word{.item = DataAdapter(*image)};
    math::requireSetup(!word.item.path.empty(), fmt::format("the word \"{}\" has no picture", id));
    if (word.item.audio.find(".mp3") == std::string::npos) word.item.audio = defaultWordVoice(word.item.text);

    const std::vector<std::string> texts = image->getTextsPhonic("name_p");
    const std::vector<std::string> audios = image->getAudiosPhonic("name_p");
    // The two lists are read side by side below, so a missing voice would shift or overrun the
    // pairs.
    math::requireSetup(!texts.empty() && audios.size() == texts.size(),
                       fmt::format("the word \"{}\" needs its phonic parts, each with a voice", id));
    word.spelling = spell(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        word.parts.push_back({texts[i], audios[i]});
        DataAdapter stone;
        stone.id = stone.text = texts[i];
        stone.audio = audios[i];
        word.stones.push_back(std::move(stone));
    }

    // The list may be left out, but if it is there it must be an array.
    math::requireSetup(!entry.has("answers") || entry["answers"].isArray(), "\"answers\" must be a list");
    for (const Json& answer : entry["answers"].getArray()) {
        const std::string text = answer.isString() ? answer.getRawString("") : "";
        math::requireSetup(!text.empty(), fmt::format("an extra stone of \"{}\" shows no text", id));
        // An answer that names a known item takes over its record. Any other text becomes a stone
        // with paths made from it: "b" for the word "cat" gets its voice from letters/cat/b.mp3.
        if (const math::ImageRef extra = findImage(setup.images, text)) {
            word.stones.emplace_back(*extra);
            math::requireSetup(!word.stones.back().text.empty(), fmt::format("the item \"{}\" has no word", text));
            continue;
        }
        DataAdapter stone;
        stone.id = stone.text = text;
        stone.path = fmt::format("games/wizardcauldron/words/{}.png", text);
        stone.audio = fmt::format("sounds/wizardcauldron/letters/{}/{}.mp3", word.item.text, text);
        word.stones.push_back(std::move(stone));
    }
    return word;
}

// Five stones in a window of 1200 by 800 stand at x 200, 400, 600, 800 and 1000. The fire is at
// 400 - 40 - 150 = 210, so the upper row comes down from 200 to 165 and the lower one stands at
// 85. The first stone is in the lower row and the rows alternate from there. From a height of 870
// the upper row keeps its full 200.
std::vector<Vec2> stonePlaces(int count, Size window) {
    std::vector<Vec2> places;
    // In a low window the upper row comes down, so that no stone stands in the fire.
    const float fire = window.height / 2 + cauldronOffset.y - cauldronHalfHeight;
    const float upper = std::min(highestStone, fire - stoneHalfHeight);
    const float step = window.width / static_cast<float>(count + 1);
    float x = 0;
    for (int i = 0; i < count; ++i) {
        // Each place is cut to a whole number before the next step is added: steps of 142.86 give
        // 142, 284, 426.
        x = std::trunc(x + step);
        places.push_back({x, i % 2 == 0 ? upper - stoneRowGap : upper});
    }
    return places;
}

}  // namespace WizardCauldron

WizardCauldronGame::WizardCauldronGame(const GameSetup& setup)
    : _words(Rounds<Word>::read(setup.config, "games",
                                [&setup](const Json& entry) { return WizardCauldron::readWord(setup, entry); })),
      _answers(assets.sound("correct_2"), assets.sound("wrong"), Channel::effect) {
    cacheTexture();
    const Size window = visibleSize();
    _rootNode = add<Node>();
    _background = BackgroundNode::createBackground(assets.picture("bg_1"), assets.picture("bg_2"), -slideSpeed);
    _background->setSpeedScale(0);
    _rootNode->addChild(_background);
    _sceneNode = make<Node>();
    _rootNode->addChild(_sceneNode, 1);
    _cauldron = addAnimation(*_sceneNode, assets.animation("cauldron"), window.center() + cauldronOffset);
    _cauldron->playSequence("idle", true);
    _wizard = addAnimation(*_sceneNode, assets.animation("wizard"), _cauldron->getPosition() + wizardOffset);
    _wizard->playSequence("idle", true);
    // Added after the cauldron and the wizard at the same depth, so stones and bubble are drawn
    // over them.
    _wordLayer = _sceneNode->add<Node>();
}

// The results are dropped; the calls serve to load the pictures and the effect before play needs
// them.
void WizardCauldronGame::cacheTexture() {
    for (int picture = 3; picture <= 10; ++picture) textures::get(assets.picture(std::to_string(picture)));
    AnimationAsset::create(assets.animation("effect"));
}

void WizardCauldronGame::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music_low"));
    // The music starts again on every entry, but the slide belongs to the first one only.
    if (std::exchange(_entered, true)) return;
    // The scene slides in from the left over the scrolling sky.
    const float width = visibleSize().width;
    const float seconds = width / slideSpeed;
    // The shield raised here stays up through the intro and the guide until startPlay takes it
    // down.
    raiseClickBlockLayer();
    _sceneNode->setPosition({-width, 0});
    _sceneNode->run(moveTo(seconds, {}));
    _background->setSpeedScale(0.9f);
    _rootNode->run(sequence(delayFor(seconds), call([this] { _background->setSpeedScale(0); })));
}

void WizardCauldronGame::onStartedGame() {
    speak({assets.sound("intro")}, *this, [this] { startGame(); });
}

void WizardCauldronGame::startGame() {
    // This destroys the last word's nodes, so each pointer to one of them is cleared before
    // anything can use it.
    _wordLayer->removeAllChildren();
    _stones.clear();
    _frame = nullptr;
    _thinkingNode = nullptr;
    _ambience = nullptr;
    _dragSound = nullptr;
    _complete = false;
    raiseClickBlockLayer();
    _cauldron->playSequence("idle", true);
    speak({assets.sound("guide")}, *this, [this] { setUpWord(); });
}

void WizardCauldronGame::setUpWord() {
    const Size window = visibleSize();
    initStones();
    _frame = _wordLayer->add<WordFrame>(word().spelling);
    _frame->setPosition({window.width / 2, window.height - frameFromTop});
    initThinkingNode();
    _ambience = _wordLayer->add<Node>();
    for (const char* loop : {"night_ambient", "fire_ambient", "boiling_water"}) {
        _ambience->add<LoopedSound>(assets.sound(loop));
    }
    speak({word().item.audio}, *this, [this] {
        // The stones may still be on their way up.
        after(static_cast<float>(std::max(0.0, _stonesRestAt - stage::time())), [this] {
            if (!_freePlay && QuizGuideCenter::getGuideCenter()->isShowGuide()) return playGuideScript();
            startPlay();
        });
    });
}

// Shuffles twice: once to decide which stone gets which place, and once for the order in which
// they rise, so that they do not come up from left to right.
void WizardCauldronGame::initStones() {
    Items records = word().stones;
    shuffleList(records);
    const std::vector<Vec2> places = WizardCauldron::stonePlaces(static_cast<int>(records.size()), visibleSize());
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto* stone = make<TextNode>(records[i]);
        stone->setScale(stoneScale);
        stone->setBasePosition(places[i]);
        stone->setPosition({places[i].x, -200});
        stone->onPickUp = [this, stone] { onTouchTextNode(*stone); };
        stone->onDrop = [this, stone] { onReleaseTextNode(*stone); };
        _wordLayer->addChild(stone);
        _stones.push_back(stone);
    }
    std::vector<TextNode*> order = _stones;
    shuffleList(order);
    float last = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const float delay = 0.15f * static_cast<float>(k);
        // The stones start at y -200, so one bound for 85 travels 285 units in 0.95 s. As third in
        // the order it also waits 0.3 s and rests after 1.25 s.
        const float seconds = (order[k]->getBasePosition().y + 200) / riseSpeed;
        order[k]->run(sequence(delayFor(delay), easeBackOut(moveTo(seconds, order[k]->getBasePosition()))));
        last = std::max(last, delay + seconds);
    }
    // The latest arrival, not the last start, is what counts: a stone that starts earlier may have
    // further to go. setUpWord waits for this moment.
    _stonesRestAt = stage::time() + last;
    _wizard->playSequence("drop", false, [this] { playThenLoop(*_wizard, "finish_spell", "idle"); });
    playEffect(assets.sound("spell_saram"));
    playEffect(assets.sound("diamond_show_up"));
}

void WizardCauldronGame::initThinkingNode() {
    ImageView* bubble = addPicture(*_wordLayer, assets.picture("9"), {});
    bubble->setName("thought");
    // With the anchor in the lower left corner, the bubble grows out from the wizard's side
    // instead of from its own middle.
    bubble->setAnchorPoint({0, 0});
    bubble->setPosition(_wizard->getPosition() + bubbleOffset);
    bubble->setScale(0);
    bubble->run(sequence(scaleTo(0.8f, 1),
                         call([bubble] { bubble->run(forever(sequence(scaleTo(1, 1.05f), scaleTo(1, 1)))); })));
    playEffect(assets.sound("huzz_pop"));
    auto* picture = make<Button>(word().item.path);
    picture->setName("thought_picture");
    picture->setSinksWhenPressed(false);
    fitInto(*picture, thoughtBox);
    picture->setPosition(thoughtCentre);
    picture->onClick([this] { playGuide(); });
    bubble->addChild(picture);
    _thinkingNode = bubble;
}

void WizardCauldronGame::playGuide() {
    // A tap while the voices still play is ignored, so the word and its parts are not spoken over
    // themselves.
    if (_guideSounds && _guideSounds->isEnable()) return;
    std::vector<std::string> voices{word().item.audio};
    for (const WizardCauldron::Part& part : word().parts) voices.push_back(part.audio);
    _guideSounds = libs::SequenceAudio::speak(std::move(voices), *this);
}

// Shows the child the move: the hand and the right stone travel to the mouth together, and the
// stone then goes home. The shield stays up until the stone is back, when its own action calls
// startPlay.
void WizardCauldronGame::playGuideScript() {
    // Once set, this keeps the script from playing for later words and opens the shield for a
    // while after a right drop. A word with a single part leaves it off.
    _freePlay = word().parts.size() > 1;
    TextNode* target = findRightStone(true);
    // With no stone to show, play must still open here, or the shield would stay up.
    if (!target) return startPlay();
    const Vec2 mouth = cauldronMouth();
    auto* hand = addAnimation(*_wordLayer, "gaf/guidegame/hand_tap/hand_tap.gaf", target->getPosition(), handZ);
    hand->setName("guide_hand");
    hand->playSequence("tap", false, [hand] { hand->playSequence("drag", true); });
    const auto backHome = whileAlive(*target, [this](TextNode& stone) {
        // A stone 500 units from home takes 0.2 s.
        const float seconds = stone.getPosition().distanceTo(stone.getBasePosition()) / 2500;
        stone.run(sequence(easeBackOut(moveTo(seconds, stone.getBasePosition())), call([this] { startPlay(); })));
    });
    // The stone's move is started by a call that takes no time, and both moves last 1 s, so hand
    // and stone stay together. After another 0.5 s the stone is sent back and the hand removes
    // itself.
    hand->run(sequence(delayFor(1),
                       call(whileAlive(*target, [mouth](TextNode& stone) { stone.run(moveTo(1, mouth)); })),
                       moveTo(1, mouth), call([hand] { hand->playSequence("swipe", true); }), delayFor(0.5f),
                       call(backHome), removeSelf()));
}

void WizardCauldronGame::startPlay() {
    destroyClickBlockLayer();
    setWaitingForChild(true);
}

void WizardCauldronGame::onTouchTextNode(TextNode& stone) {
    stone.setEffectEnabled(true);
    _wizard->playSequence("drag", true);
    playEffect(assets.sound(randomBool() ? "ahaa" : "scream_huzzzee"));
    playEffect(assets.sound("choose_drag"));
    // There is one pointer for the loop, so an older one is removed before the pointer is
    // replaced; otherwise nothing could stop it.
    if (_dragSound) _dragSound->removeFromParent();
    _dragSound = stone.add<LoopedSound>(assets.sound("drag_on_air"));
}

void WizardCauldronGame::onReleaseTextNode(TextNode& stone) {
    if (_dragSound) _dragSound->removeFromParent();
    _dragSound = nullptr;
    // Put out before the count below, which may light this very stone again when it was the right
    // one dropped short of the mouth.
    stone.setEffectEnabled(false);
    const float distance = stone.getPosition().distanceTo(cauldronMouth());
    // Stones are matched by text, so any stone that shows the missing part will do. All other
    // releases count as wrong, including the right stone let go too far from the mouth and any
    // stone dropped after the word is complete.
    if (!_complete && stone.getRecord().text == word().missing().text && distance < WizardCauldron::mouthReach) {
        _wrongCount = 0;
        _complete = true;
        _answers.answer(true);
        raiseClickBlockLayer();
        stone.stopBreathing();
        // A stone let go 80 units from the mouth sinks in 0.1 s, and one at scale 0.7 shrinks to
        // 0.28 on the way.
        const float seconds = distance / sinkSpeed;
        stone.lockMotion = [seconds, scale = 0.4f * stone.getScale()](Vec2 to) {
            return spawn(moveTo(seconds, to), scaleTo(seconds, scale));
        };
        stone.lockAt(_wordLayer->toWorld(cauldronMouth()), [this, &stone] { onRightDrop(stone); });
        _wizard->playSequence("drop", false, [this] { _wizard->playSequence("drop", true); });
        return;
    }
    // Three wrong drops only count; the fourth lights the stone and sets the count back to 0, so
    // the next glow needs four more. A right drop also clears the count.
    if (++_wrongCount >= wrongDropsBeforeGlow && !_complete) {
        if (TextNode* right = findRightStone(false)) right->setEffectEnabled(true);
        _wrongCount = 0;
    }
    _answers.answer(false);
    playThenLoop(*_wizard, "finish_spell", "idle");
}

// Fills the gap and sets off two chains: the big letter, whose end starts the win sound and
// shrinks the bubble, and the shake, which leads to the ending 2.5 s from now.
void WizardCauldronGame::onRightDrop(TextNode& stone) {
    _frame->reveal();
    const float seconds = voiceSeconds(word().missing().audio) + 0.2f;
    playShowTextScript(stone, [this, seconds] {
        playEffect(assets.sound("end_win"));
        if (_thinkingNode) {
            // The bubble's endless breathing also changes its scale and would work against the
            // shrinking.
            _thinkingNode->stopAllActions();
            _thinkingNode->run(scaleTo(1, 0));
        }
        // With a voice of 1 s, seconds is 1.3 and the wait is held at 1.3 s; with one of 2 s,
        // seconds is 2.3 and the wait is 1.6 s.
        _cauldron->run(sequence(delayFor(std::max(seconds - 0.7f, 1.3f)),
                                call([this] { playThenLoop(*_cauldron, "drop", "win"); })));
        // The child may then play with the remaining stones until the ending raises the shield
        // again. The waiting flag stays off, so nextMove offers nothing meanwhile.
        if (_freePlay) destroyClickBlockLayer();
    });
    _rootNode->run(sequence(Shake::create(1, 5, 5), delayFor(1.5f), call([this] { playEndingScript(); })));
    playThenLoop(*_cauldron, "drop", "idle");
    // The stone leaves the list before it leaves the layer, so that findRightStone cannot meet a
    // dead pointer. The removal comes last because the reference must not be used after it.
    std::erase(_stones, &stone);
    stone.removeFromParent();
}

// Text and colour are read from the stone at once, since the caller removes it right after. The
// letter grows for 1.1 s and fades for 0.2 s, and done runs after that.
void WizardCauldronGame::playShowTextScript(const TextNode& stone, Callback done) {
    Label* letter = addLabel(*_wordLayer, stone.getRecord().text, shownLetterSize, visibleSize().center(), bigLetterZ);
    letter->setTextColor(stone.getColor());
    letter->setScale(0);
    letter->run(sequence(easeOut(scaleTo(1.1f, 2.5f), 3), fadeOut(0.2f), removeSelf(), call(std::move(done))));
    // The part that was missing is heard, whichever stone showed it.
    _missingVoice.after(0.5f, [this] { playSound(word().missing().audio); });
}

void WizardCauldronGame::playEndingScript() {
    if (_ambience) _ambience->removeFromParent();
    _ambience = nullptr;
    _cauldron->playSequence("win", true);
    _wizard->playSequence("win", true);
    // Free play may have taken the shield down since the right drop.
    raiseClickBlockLayer();
    const Size window = visibleSize();
    auto* overlay = _wordLayer->add<Node>();
    overlay->setZ(overlayLayerZ);
    overlay->setPosition(window.center());
    auto* veil = overlay->add<Layout>(window);
    veil->setBackgroundColor(dimmed);
    // The overlay's origin is the middle of the window, so the veil moves back by half a window to
    // cover all of it.
    veil->setPosition(-window.center());
    veil->setOpacity(0);
    veil->run(fadeIn(0.8f));
    auto* holder = _wordLayer->add<Node>();
    holder->setZ(holderZ);
    holder->setPosition(window.center());

    // The letters leave the frame for the middle of the screen, where the word is read part by part.
    const std::vector<Label*> letters = _frame->takeLetterNodes();
    float total = 0;
    for (Label* letter : letters) {
        letter->reparent(holder, 0);
        // Widths of 40, 60 and 50 give a total of 150, and the letters' centres come to -55, -5
        // and 50, a row centred on the holder.
        total = std::trunc(total + letter->getWidth());
    }
    holder->setScale(10);
    float before = 0;
    for (Label* letter : letters) {
        letter->run(moveTo(0.8f, {-std::trunc(total / 2) + before + letter->getWidth() / 2, 0}));
        before = std::trunc(before + letter->getWidth());
    }
    holder->run(scaleTo(0.8f, 1.8f));
    playEffect(assets.sound("picture_show_up"));

    // The letters reach their places after 0.8 s, so they stand still for about a second before
    // the reading. The captured nodes live in the word layer, which is not emptied until nextGame.
    after(endingPause, [this, letters, overlay, holder] {
        std::vector<LitPart> parts;
        for (std::size_t i = 0; i < word().parts.size(); ++i) {
            const std::string& audio = word().parts[i].audio;
            // A voice of 0.4 s gives 0.5 s with its air and is raised to 0.7 s; one of 0.9 s gives
            // 1 s.
            parts.push_back({audio, word().spelling.groups[i], std::max(voiceSeconds(audio), shortestReading)});
        }
        const float end = lightPartByPart(*this, letters, parts, palette::coral, 0);
        // The reading's length comes back from lightPartByPart, so the next word starts 0.7 s
        // after the last part.
        after(end + 0.7f, [this, overlay, holder] {
            overlay->removeFromParent();
            holder->removeFromParent();
            nextGame();
        });
    });
}

void WizardCauldronGame::nextGame() {
    if (_words.advance()) return startGame();
    stopMusic();
    onFinishGame();
}

// Can be called again while the shield is up: the waiting flag is cleared each time, but a second
// shield is not added, so one destroyClickBlockLayer is enough.
void WizardCauldronGame::raiseClickBlockLayer() {
    setWaitingForChild(false);
    if (!_clickBlockLayer) _clickBlockLayer = TouchShield::addTo(*this);
}

void WizardCauldronGame::destroyClickBlockLayer() {
    if (_clickBlockLayer) _clickBlockLayer->removeFromParent();
    // Cleared so that the next raise adds a new shield.
    _clickBlockLayer = nullptr;
}

// In the scene node's space. The word layer is never moved within that node, so stone positions
// can be compared with this point directly.
Vec2 WizardCauldronGame::cauldronMouth() const {
    return _cauldron->getPosition() + mouthOffset;
}

// Several stones may show the same text. The guide and nextMove take the last one added, and the
// glow takes the first. The result is null when none is left, as after a right drop of the only
// one.
TextNode* WizardCauldronGame::findRightStone(bool last) const {
    const auto right = [this](const TextNode* stone) { return stone->getRecord().text == word().missing().text; };
    if (last) {
        const auto found = std::ranges::find_if(_stones | std::views::reverse, right);
        return found == (_stones | std::views::reverse).end() ? nullptr : *found;
    }
    const auto found = std::ranges::find_if(_stones, right);
    return found == _stones.end() ? nullptr : *found;
}

std::optional<Move> WizardCauldronGame::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    const TextNode* stone = findRightStone(true);
    // A stone still moving is not offered, because the point to drag from would be out of date.
    if (!stone || !stone->isResting()) return std::nullopt;
    return Move::dragFrom(stone->getWorldBox().center(), _wordLayer->toWorld(cauldronMouth()));
}
