/*
 * Plays a word-sound game as a chain of timed steps, most of them started by the end of the one
 * before. The constructor reads and draws the words, and the first onEnter builds the scene and
 * flies the ship in. From then on createMeteorite brings three meteorites, a tap goes through
 * onItemClicked to chooseRight or chooseWrong, and onNextCharacter moves to the next part, the
 * next word or the end. The shield is the shared lock: it goes up before a step starts and comes
 * down when taps count again, and the hint, the self-play and nextMove depend on it.
 */
#include "games/words/spaceship/SpaceShip.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/media/BackgroundNode.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/words/spaceship/SpaceShip_Item.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using spaceship::Part;
using spaceship::Word;

namespace {

constexpr AssetFolder assets{"spaceship"};
constexpr float shipSpeed = 1024;
// runHyperspace ends the jump on tile 12, so there must be at least 13.
constexpr int hyperspaceTiles = 15;
constexpr float guideDelay = 10;
/// Above the game, below the skip button.
constexpr int speakerZ = 10000;

}  // namespace

namespace spaceship {

// Takes candidates by growing difference in length and finishes each pass it begins, so more than
// two can come back. For "sh" with "ch", "a" and "igh", distance 0 gives "ch" and distance 1 adds
// both others: three are returned. Fewer than two come back when the candidates run out, which
// readWord rejects.
Items pickDistractors(const std::string& part, const Items& candidates) {
    Items taken;
    const auto length = static_cast<long>(part.size());
    long longest = 0;
    for (const DataAdapter& candidate : candidates) {
        longest = std::max(longest, std::abs(static_cast<long>(candidate.text.size()) - length));
    }
    // The bound on distance ends the search when there are not two usable candidates; without it
    // the loop would not stop.
    for (long distance = 0; taken.size() < 2 && distance <= longest; ++distance) {
        for (const DataAdapter& candidate : candidates) {
            if (candidate.text != part && std::abs(static_cast<long>(candidate.text.size()) - length) == distance) {
                taken.push_back(candidate);
            }
        }
    }
    shuffleList(taken);
    return taken;
}

// Each pass takes one underscore out of the first pair: "a___b" becomes "a__b", then "a_b". The
// text shrinks every time, so the loop ends.
std::string trimUnderline(std::string text) {
    for (auto at = text.find("__"); at != std::string::npos; at = text.find("__")) text.erase(at, 1);
    return text;
}

}  // namespace spaceship

namespace {

Json needMode(const GameSetup& setup) {
    math::requireSetup(setup.config.has("game_mode"), "\"game_mode\" is missing");
    return setup.config["game_mode"];
}

// An empty result means that there is no intro; showIntroGame and createMeteorite test for it and
// use other audio.
std::string readIntro(const GameSetup& setup) {
    const Json mode = needMode(setup);
    return mode.has("intro") ? setup.needItem(mode.getRawString("", "intro")).audio : std::string();
}

// Turns one entry of "data" into a word with its parts in order. createMeteorite relies on what is
// checked here: at least one part, and at least two distractors for each part.
Word readWord(const GameSetup& setup, const Json& entry) {
    const std::string id = entry.getRawString("", "text_full");
    const math::ImageRef item = findImage(setup.images, id);
    math::requireSetup(item != nullptr, fmt::format("there is no item \"{}\"", id));
    Items candidates;
    for (const Json& distractor : entry["list_distracting"].getArray()) {
        candidates.push_back(setup.needItem(distractor.getRawString("", "text")));
    }
    const std::vector<std::string> texts = item->getTextsPhonic("name_p");
    const std::vector<std::string> audios = item->getAudiosPhonic("name_p");
    math::requireSetup(!texts.empty(), fmt::format("the word \"{}\" has no phonic parts", id));
    Word word{.isImage = readTrueOnlyMode(entry, "is_image")};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Part part;
        part.part.text = texts[i];
        // Texts and audios are matched by index; a part beyond the end of the audios gets an empty
        // one.
        part.part.audio = i < audios.size() ? audios[i] : "";
        part.part.path = item->path;
        part.distractors = spaceship::pickDistractors(texts[i], candidates);
        math::requireSetup(part.distractors.size() >= 2,
                           fmt::format("\"{}\" of \"{}\" needs two other parts to stand beside it", texts[i], id));
        if (word.isImage) requirePictures(part.distractors);
        // Trimmed after the distractors are chosen, so lengths are compared on the text as stored:
        // "a__e" counts as four characters there and is shown as "a_e".
        part.part.text = spaceship::trimUnderline(part.part.text);
        word.parts.push_back(std::move(part));
    }
    return word;
}

/// The words are played in a random order, as many as "number_turnplay" asks for and one at least.
std::size_t wordCount(const GameSetup& setup) {
    // The floor of 1 is applied before the cast, which would turn a negative number into a huge
    // count.
    return static_cast<std::size_t>(std::max(1, kit::readInt(needMode(setup), 0, "number_turnplay")));
}

}  // namespace

SpaceShip::SpaceShip(const GameSetup& setup)
    : _introAudio(readIntro(setup)),
      _words(Rounds<Word>::draw(
          setup.config, "data", [&setup](const Json& entry) { return readWord(setup, entry); }, wordCount(setup))),
      _answers(assets.sound("shot"), assets.sound("wrong")),
      _selfPlay(setup.selfPlay) {}

void SpaceShip::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("spaceship_bg"));
    // The ship doubles as the mark that the scene is built, so entering again adds nothing twice.
    if (!_ship) {
        loadFrames();
        showIntroGame();
    }
}

void SpaceShip::loadFrames() {
    const Size window = visibleSize();
    _shield = TouchShield::addTo(*this);
    coverScreen(*addPicture(*this, assets.picture("spaceship_bg"), window.center()));
    auto* planets = BackgroundNode::createBackground(assets.picture("spaceship_planet"), 102.4f, 1, 1.5f);
    planets->setZ(2);
    addChild(planets);
    auto* stars = BackgroundNode::createBackground(assets.picture("spaceship_blur_star"), 1024, 1);
    stars->setZ(3);
    addChild(stars);
    _hyperspace = add<Node>();
    _hyperspace->setZ(4);
    // The fades run on this parent alone, and the tiles must follow its opacity.
    _hyperspace->setCascadeOpacity(true);
    _hyperspace->setOpacity(0);
    _hyperspace->setVisible(false);
    for (int i = 0; i < hyperspaceTiles; ++i) {
        ImageView* tile = addPicture(*_hyperspace, assets.picture("spaceship_hyperspace"), {});
        tile->setAnchorPoint({0, 0});
        tile->setPosition({window.width, 0});
        // The floor of 1 avoids a division by zero for a picture without height.
        tile->setScale(window.height / std::max(1.f, tile->getHeight()));
        tile->setName(fmt::format("img_blur{}", i));
    }
    _ship = SpaceShip_Item::createShip();
    _ship->setZ(8);
    _ship->setPosition({-500, window.height / 2});
    addChild(_ship);
    _ship->playSequence("fly", true);
    _speaker = add<SpeakerButton>();
    _speaker->setZ(speakerZ);
    if (_selfPlay) playItself();
}

void SpaceShip::playItself() {
    // The child's taps reach nothing, for the whole game.
    shieldFromChild();
    // The timer keeps running and skips a beat while the game is locked, has no meteorites or has
    // one still beyond the right edge. The test for an empty list must come before the remainder,
    // which would divide by zero.
    every({.interval = 1.5f, .firstAfter = 2}, [this] {
        const bool flyingIn = std::ranges::any_of(
            _meteorites, [this](const SpaceShip_Item* meteorite) { return meteorite->getX() > getWidth(); });
        if (_shield->isVisible() || _meteorites.empty() || flyingIn) return;
        // The meteorites in turn, right and wrong alike.
        _selfPlayPick = (_selfPlayPick + 1) % _meteorites.size();
        onItemClicked(*_meteorites[_selfPlayPick]);
    });
}

// Locking also cancels the hint, so it cannot appear in the middle of a step. Opening starts the
// wait for the hint, also after a wrong tap, and marks the game as waiting for the child only if
// there are meteorites to tap.
void SpaceShip::setShielded(bool shielded) {
    _shield->setVisible(shielded);
    setWaitingForChild(!shielded && !_meteorites.empty());
    if (shielded) return _guide.cancel();
    // A child who does not tap is shown the meteorite with the sound.
    _guide.after(guideDelay, [this] {
        if (const std::optional<Move> move = nextMove()) showTapGuideGame(move->from, 0);
    });
}

// Runs for the first word and, after the hyperspace jump, for each later one. The ship comes from
// beyond the left edge the first time and from the centre after that. Taps open only when speak
// calls back.
void SpaceShip::showIntroGame() {
    const Size window = visibleSize();
    setShielded(true);
    playSound(assets.sound("ship_showup"));
    _ship->run(sequence(ease(moveTo(1, {180, window.height / 2}), {Curve::Sine, Ends::In}), call([this] {
                            createMeteorite();
                            speak({_introAudio.empty() ? assets.sound("voice") : _introAudio, currentPart().audio},
                                  *this, [this] { setShielded(false); });
                        })));
}

void SpaceShip::createMeteorite() {
    const Size window = visibleSize();
    _meteorites.clear();
    const Part& part = currentWord().parts[_partIndex];
    _speaker->setVoices({_introAudio.empty() ? part.part.audio : _introAudio});
    Items pool = part.distractors;
    shuffleList(pool);
    // The two indexes hold because readWord refuses a part with fewer than two distractors.
    Items contents{part.part, pool[0], pool[1]};
    shuffleList(contents);
    playSound(assets.sound("thien_thach_bay_ra"));
    for (int i = 0; i < 3; ++i) {
        SpaceShip_Item* meteorite = SpaceShip_Item::createMeteorite(contents[i]);
        meteorite->setZ(9);
        // The heights are 130, 330 and 530. After the move by 500 the outer two stand 250 inside
        // the right edge and the middle one 330, nearer to the ship.
        meteorite->setPosition({window.width + (i == 1 ? 170.f : 250.f), 130.f + 200.f * i});
        addChild(meteorite);
        meteorite->run(sequence(delayFor(i == 1 ? 0.2f : 0), ease(moveBy(1, {-500, 0}), {Curve::Cubic, Ends::Out})));
        meteorite->playSequence("idle", true);
        meteorite->setOnTapped([this](SpaceShip_Item& tapped) { onItemClicked(tapped); });
        if (currentWord().isImage) meteorite->showItemImage();
        _meteorites.push_back(meteorite);
    }
    std::vector<Label*> words;
    for (SpaceShip_Item* meteorite : _meteorites) {
        // The name is the one that SpaceShip_Item::createMeteorite gives its label; the two must
        // stay the same, or no label is found here.
        if (auto* word = meteorite->find<Label>("lbl_info"); word && !word->getText().empty()) words.push_back(word);
    }
    shareOneSize(words);
}

void SpaceShip::onItemClicked(SpaceShip_Item& meteorite) {
    // playItself calls this method directly, so the lock has to be tested here as well.
    if (_shield->isVisible()) return;
    hideTapGuideGame();
    setShielded(true);
    if (meteorite.getContent().text == currentPart().text) return chooseRight(meteorite);
    chooseWrong(meteorite);
}

// The ship keeps its x and slides to the meteorite's height, a quarter of a second for 256, then
// shoots. When the bullet arrives the meteorites go, and a second later the next part is due.
void SpaceShip::chooseRight(SpaceShip_Item& meteorite) {
    const Vec2 goal{_ship->getX(), meteorite.getY()};
    const float seconds = goal.distanceTo(_ship->getPosition()) / shipSpeed;
    _ship->run(sequence(moveTo(seconds, goal), call(whileAlive(meteorite, [this](SpaceShip_Item& hit) {
                            _answers.answer(true, currentPart().audio);
                            // The bullet flies in the ship's own space, so the meteorite's place
                            // is converted to it once the ship has stopped.
                            _ship->shoot(_ship->toLocal(hit.getWorldPosition()),
                                         whileAlive(hit, [this](SpaceShip_Item& hit) {
                                             playSound(assets.sound("shot_down"));
                                             // Must run before onNextCharacter, because it
                                             // compares with the current part, which that call
                                             // moves on.
                                             onDestroyMeteorite();
                                             after(1, [this] { onNextCharacter(); });
                                             hit.explosive([&hit] { hit.setVisible(false); });
                                         }));
                        }))));
}

void SpaceShip::chooseWrong(SpaceShip_Item& meteorite) {
    _answers.answer(false);
    // Twice 20 to the left and back, half a second in all, so the meteorite ends where it began.
    meteorite.run(repeat(sequence(moveBy(0.125f, {-20, 0}), moveBy(0.125f, {20, 0})), 2));
    meteorite.playSequence("lose", false, [this, &meteorite] {
        meteorite.playSequence("idle", true);
        setShielded(false);
    });
}

void SpaceShip::onDestroyMeteorite() {
    playSound(assets.sound("all_meteoroid_destroy"));
    // The list is emptied first, so nextMove and playItself find no meteorite while the last
    // sequences play.
    for (SpaceShip_Item* meteorite : std::exchange(_meteorites, {})) {
        // The right one is left out because chooseRight bursts it through explosive.
        if (meteorite->getContent().text == currentPart().text) continue;
        meteorite->fadeLabel();
        meteorite->playSequence("no", false, [meteorite] { meteorite->removeFromParent(); });
    }
}

void SpaceShip::onNextCharacter() {
    setShielded(true);
    // After the last part the index is out of range for currentPart() until onNextWord resets it,
    // so nothing may ask for the part in between.
    if (++_partIndex < std::ssize(currentWord().parts)) {
        createMeteorite();
        // One second covers the flight of the outer two; the middle one, which starts 0.2 s late,
        // is still settling.
        return after(1, [this] {
            playSound(currentPart().audio);
            setShielded(false);
        });
    }
    if (_words.advance()) return onNextWord();
    onFinishGame();
}

void SpaceShip::onNextWord() {
    const Size window = visibleSize();
    _partIndex = 0;
    const float distance = _ship->getPosition().distanceTo(window.center());
    _ship->run(sequence(ease(moveTo(0.5f, {_ship->getX(), window.height / 2}), {Curve::Sine, Ends::Out}),
                        call([this, distance, window] {
                            _hyperspace->setVisible(true);
                            runHyperspace([this] { _ship->playSequence("fly", true); });
                            _ship->playSequence("fly_fast", true);
                            // Counted from here, the intro starts at 3.25 s, the tiles fade from
                            // 3.5 s to 4 s, and the next meteorites come at 4.25 s, when the view
                            // is clear again.
                            _hyperspace->run(
                                sequence(fadeIn(0.5f), delayFor(2.75f), call([this] { showIntroGame(); })));
                            _ship->run(ease(moveTo(distance / shipSpeed, window.center()), {Curve::Back, Ends::In}));
                        })));
}

void SpaceShip::runHyperspace(Callback done) {
    const float width = visibleSize().width;
    for (int i = 0; i < hyperspaceTiles; ++i) {
        Node* tile = _hyperspace->need(fmt::format("img_blur{}", i));
        const float tileWidth = tile->getScaledSize().width;
        Action back = call([tile, width] { tile->setX(width); });
        // Tile 12 starts at 3 s and is across at 3.5 s. The callback and the fade hang on it,
        // while tiles 13 and 14 still cross until the fade ends at 4 s.
        if (i == 12) {
            back = sequence(
                back, call([this, done] {
                    if (done) done();
                    _hyperspace->run(sequence(fadeOut(0.5f), call([this] { _hyperspace->setVisible(false); })));
                }));
        }
        tile->run(sequence(delayFor(0.25f * i), moveTo(0.5f, {-tileWidth, 0}), back));
    }
}

// Gives nothing while a meteorite runs an action, such as its flight or its shake, since the point
// to tap would still be moving.
std::optional<Move> SpaceShip::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    for (const SpaceShip_Item* meteorite : _meteorites) {
        if (meteorite->getActionCount() > 0) return std::nullopt;
    }
    const auto right = std::ranges::find(_meteorites, currentPart().text,
                                         [](const SpaceShip_Item* each) { return each->getContent().text; });
    if (right == _meteorites.end()) return std::nullopt;
    return Move::tapAt((*right)->getTouchPoint());
}
