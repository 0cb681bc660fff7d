/*
 * Plays the digging game: an axe breaks the intro's stone, and then each level shows a question
 * above two stones, of which the child taps the one that belongs to it. `onStartGame` fills the
 * same two stone nodes for every level, `showQuestion` opens the game to taps once the question
 * has been said, and `onTapStone` closes it and sends the axe. A wrong stone reopens the same
 * level after the swing; a right one goes through `digTrueItem` to the next level or to the end.
 * One axe node serves the intro and all answers.
 */
#include "games/level/diamond/GameDiamondDig.h"

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/diamond/GameDiamondDig_Item.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"diamond_dig"};
constexpr float countGuideAfter = 30;
// Stones stand one above the other: the first at a height of 30, the second at 180.
constexpr float stoneStep = 150;
constexpr float lowestStone = 30;
/// The question's picture is fitted into this box, keeping its shape; its word is lettered in the other.
constexpr Size questionPicture{500, 400};
constexpr Size questionText{882, 400};
constexpr float questionFont = 80;
constexpr float smallestQuestionFont = 40;
/// The game's name, below the middle of the intro's stone, at 2.5 times its size where the window holds it.
constexpr Vec2 namePlace{0, -37};
constexpr float nameScale = 2.5f;
/// Between the name and the window's edges.
constexpr float nameMargin = 20;

}  // namespace

GameDiamondDig::GameDiamondDig(const GameSetup& setup)
    : _plan(diamond::readPlan(setup)),
      _answers(assets.sound("smash_correct"), assets.sound("smash_wrong"), Channel::effect) {
    needLayout("csb/game/diamond_dig/GameDiamondDig.csb");
    _objects = need("objectLayout");
    need("bg");
    countPlayAfter(_guideCounter, countGuideAfter);
}

void GameDiamondDig::onEnter() {
    TWGameBase::onEnter();
    // Shuffling has to come before `onStartGame` reads the current level. The order of a level's
    // stones decides which of them stands lower, so the right one is not always in the same place.
    shuffleList(_plan.levels.all());
    for (diamond::Level& level : _plan.levels.all()) shuffleList(level.stones);

    const Size window = visibleSize();
    Node* bg = need("bg");
    // The background is only ever enlarged: one 1000 wide in a window of 1200 gets a scale of 1.2,
    // and a wider one stays as it is.
    if (bg->getWidth() < window.width) bg->setScale(window.width / bg->getWidth());

    _introNode = make<Node>();
    _objects->addChild(_introNode, 50);
    _introStone = addAnimation(*_introNode, assets.animation("dig_stone/dig_stone"), {}, 50);
    // The intro waits above the window's top edge until `onPreGame` moves it down to the middle.
    _introNode->setPosition({window.width / 2, window.height + 300});

    _axe = addAnimation(*_objects, assets.animation("dig_axe/dig_axe"), window.center(), 100);
    _axe->setVisible(false);
    // The two stones wait out of sight and are used again in each level, so their click handlers
    // are set just once, here.
    for (int i = 0; i < 2; ++i) {
        auto* stone = make<GameDiamondDig_Item>();
        stone->setPosition({-1000, -1000});
        stone->onClick([this, stone] { onTapStone(*stone); });
        _objects->addChild(stone);
        _stones.push_back(stone);
    }
    playMusic(assets.sound("music_bg"));
}

void GameDiamondDig::onStartedGame() {
    onPreGame();
}

void GameDiamondDig::onPreGame() {
    const Size window = visibleSize();
    Node* name = addPicture(*_introNode, assets.picture("diamond_dig_game_name"), namePlace, 100);
    // Where 2.5 times its size would reach past the window, it is as large as the window holds, at its own shape.
    const Size room{window.width - 2 * nameMargin, window.height + 2 * namePlace.y - 2 * nameMargin};
    name->setScale(std::min(nameScale, name->getContentSize().scaleToFit(room)));
    GAFWrapper* stone = _introStone;
    // The intro has to arrive before the name is said, and the name has to end before the rest
    // begins. From there the blow, a second later, and the spoken introduction run side by side,
    // and it is the end of the speech that leads on to the first level.
    _introNode->run(sequence(moveTo(0.8f, window.center()), call([this, name, stone] {
                                 speak({assets.sound("gameName")}, *this, [this, name, stone] {
                                     after(0.3f, [] { playEffect(assets.sound("slide1")); });
                                     after(1, [this, name, stone] {
                                         playEffect(assets.sound("smash_begin"));
                                         _axe->setPosition(_introNode->getPosition());
                                         _axe->setVisible(true);
                                         _axe->playSequence("correct", false, [this](auto*, const std::string&) {
                                             _axe->setVisible(false);
                                         });
                                         name->run(fadeOut(1));
                                         stone->playSequence("correct");
                                     });
                                     speak({assets.sound("diamon_dig_pregame")}, *this, [this] {
                                         // Opacity has to cascade for the fade to take the stone's
                                         // animation along with the node.
                                         _introNode->setCascadeOpacity(true);
                                         _introNode->run(sequence(fadeOut(0.15f), removeSelf()));
                                         // Slightly longer than the fade of 0.15 seconds, so that
                                         // the intro is gone when the first stones rise.
                                         after(0.2f, [this] { onStartGame(); });
                                     });
                                 });
                             })));
}

void GameDiamondDig::onStartGame() {
    const diamond::Level& level = _plan.levels.current();
    const float width = visibleSize().width;
    for (std::size_t i = 0; i < _stones.size(); ++i) {
        GameDiamondDig_Item& stone = *_stones[i];
        stone.setNewData(level.stones[i]);
        // The right stone of the level before may still be sinking: its move lasts 0.3 seconds,
        // and the next level starts 0.2 seconds into it. Left running, that move would pull
        // against the new one.
        stone.stopAllActions();
        // Undoes the raised order that `digTrueItem` gave to the right stone.
        stone.setZ(0);
        const Vec2 place{(width - stone.getWidth()) / 2, lowestStone + stoneStep * static_cast<float>(i)};
        // Each stone starts 480 below its place and rises to it.
        stone.setPosition(place - Vec2{0, 480});
        stone.run(moveTo(0.3f, place));
    }
    std::vector<Label*> words;
    for (GameDiamondDig_Item* stone : _stones) words.push_back(stone->getLabel());
    // This needs the words of both stones, so it comes after the loop that sets them.
    shareOneSize(words);
    showQuestion(level);
    after(0.3f, [] { playEffect(assets.sound("slide2")); });
}

void GameDiamondDig::showQuestion(const diamond::Level& level) {
    // The question of the level before has only been faded, so it is removed here. At most one of
    // the two names is there, as a level shows either a picture or words.
    _objects->removeChildByName("img");
    _objects->removeChildByName("lbl_question");
    const Size window = visibleSize();
    Node* question = nullptr;
    if (level.showText) {
        Label* label = addLabel(*_objects, "", questionFont, {}, 1);
        setTextToFit(*label, level.text, questionFont, questionText, smallestQuestionFont);
        label->setName("lbl_question");
        question = label;
    } else {
        auto* picture = make<ImageView>(level.imagePath);
        fitInto(*picture, questionPicture);
        picture->setTouchEnabled(true);
        picture->onClick([this, audios = level.audios] {
            // A tap on the picture says the question again without counting as an answer, and does
            // nothing while the game is closed to taps.
            if (isWaitingForChild()) speak(audios, *this);
        });
        picture->setName("img");
        _objects->addChild(picture, 1);
        question = picture;
    }
    // The question starts just above the window: with a height of 640 and a picture 400 high, its
    // middle is at 840 and its lower edge at 640.
    question->setPosition({window.width / 2, window.height + question->getBoundingBox().size.height / 2});
    question->run(sequence(moveTo(0.3f, window.at(0.5f, 0.7f)), call([this, audios = level.audios] {
                               // Stones answer only after the whole question has been said, and
                               // this is where a new level becomes playable.
                               speak(audios, *this, [this] { setWaitingForChild(true); });
                           })));
}

void GameDiamondDig::onTapStone(GameDiamondDig_Item& stone) {
    if (!isWaitingForChild()) return;
    // Closed before anything is played, so that a second tap during the swing is neither counted
    // nor able to restart the axe.
    setWaitingForChild(false);
    if (_answers.answer(stone.getStone().isTrue)) return digTrueItem(stone);
    // The level and its stones stay as they are, and the child may try again as soon as the axe is
    // gone; the question is not repeated.
    swingAxe(stone, "wrong", [this] { setWaitingForChild(true); });
}

void GameDiamondDig::swingAxe(const GameDiamondDig_Item& stone, const std::string& sequence, Callback done) {
    // The axe swings about the middle of the stone's foot.
    _axe->setPosition(stone.getPosition() + Vec2{stone.getWidth() / 2, 0});
    _axe->setVisible(true);
    _axe->playSequence(sequence, false, [this, done = std::move(done)](auto*, const std::string&) {
        // The axe is hidden before `done` runs, since `done` may move the game on.
        _axe->setVisible(false);
        done();
    });
}

void GameDiamondDig::digTrueItem(GameDiamondDig_Item& stone) {
    const float height = visibleSize().height;
    // Raised above the other stone, which it may pass on its way to its new height.
    stone.setZ(10);
    for (GameDiamondDig_Item* other : _stones) {
        // The other stone drops by a whole window height, which takes it out of sight from either
        // place.
        if (other != &stone) other->run(moveBy(0.5f, {0, -height}));
    }
    // Digging happens at a fifth of the window's height, 128 of 640, whichever place the stone
    // had. The axe is sent only after this move, because `swingAxe` reads the stone's position
    // once, at the start.
    stone.run(sequence(moveTo(0.3f, {stone.getX(), 0.2f * height}), call([this, &stone, height] {
                           // Both names are tried, because only the kind of question that this
                           // level shows will be found.
                           for (const char* name : {"img", "lbl_question"}) {
                               if (Node* question = _objects->getChildByName(name)) question->run(fadeOut(0.3f));
                           }
                           stone.onDig();
                           swingAxe(stone, "correct", [this, &stone, height] {
                               stone.run(moveBy(0.3f, {0, -height}));
                               after(0.2f, [this] {
                                   // `onStartGame` reads the current level afresh, so advancing
                                   // has to come first; when there is no further level, the game
                                   // ends.
                                   if (_plan.levels.advance()) return onStartGame();
                                   onFinishGame();
                               });
                           });
                       })));
}

std::optional<Move> GameDiamondDig::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    // The stones on the screen are asked, not the plan, so the shuffled order does not matter.
    const auto right = std::ranges::find_if(_stones, [](auto* stone) { return stone->getStone().isTrue; });
    if (right == _stones.end()) return std::nullopt;
    return Move::tapAt((*right)->getWorldBox().center());
}

void GameDiamondDig::onFinishGame() {
    // No tap or move is accepted during the half second before the game closes.
    setWaitingForChild(false);
    closeAfter(0.5f);
}
