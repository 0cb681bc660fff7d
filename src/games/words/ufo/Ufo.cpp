/*
 * Plays a missing-letters game as chains of timed steps over the stages that the constructor
 * reads. For each stage onBeginStage builds the letters, lights, markers and sheep, and a tap goes
 * through onClickSheep to onRight or onWrong. A wrong tap opens the same sheep again; a right one
 * clears the scene and leads through onNextStage to the next stage or the end. The stage's
 * positions index _letters and _letterLights alike, so both lists must keep the order of the
 * stage's letters. Steps follow each other by delay, so a changed duration means checking the
 * delays after it.
 */
#include "games/words/ufo/Ufo.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/words/ufo/Ufo_Sheep.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"ufo"};
// Tags the sway of the alien; its drift takes the next number, so 31 and 32 are both in use.
constexpr int hoverTag = 31;
// Above the black layer at 500, so that the finished word and its stars stay in sight when that
// layer covers the scene.
constexpr int letterZ = 1000;
constexpr float letterSize = 120;
// The least distance a sheep walks in; a wide window makes the walk longer.
constexpr float sheepWalk = 700;
/// How far beyond the window's edge a sheep starts, its letter included.
constexpr float sheepOutside = 200;
constexpr Color revealed{255, 45, 50, 255};

std::string sound(std::string_view name) {
    return fmt::format("sounds/ufo/sfx/{}.mp3", name);
}

/// Where the sheep stand, as shares of the window, for two, three or four.
std::vector<Vec2> sheepPlaces(std::size_t count) {
    // Any count but two or three takes the four places, so there are enough of them for at most
    // four sheep; readStage refuses more answers than that.
    switch (count) {
        case 2: return {{0.35f, 0.2f}, {0.65f, 0.2f}};
        case 3: return {{0.25f, 0.25f}, {0.5f, 0.2f}, {0.75f, 0.25f}};
        default: return {{0.2f, 0.25f}, {0.4f, 0.2f}, {0.6f, 0.25f}, {0.8f, 0.2f}};
    }
}

}  // namespace

namespace ufo {

// The lead byte of a UTF-8 character tells its length: below 0x80 one byte, below 0xE0 two, below
// 0xF0 three, otherwise four. "né" is the bytes 6E, C3 and A9, which gives "n" and then "é". The
// hidden positions count these characters, not bytes.
std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // substr stops at the end of the text, so a character cut short there gives the bytes that
        // are left and no exception.
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

namespace {

/// Whether some word of the text, a run of characters between spaces, would have every character hidden.
bool hidesAWord(const std::vector<std::string>& characters, const std::vector<int>& hidden) {
    bool allHidden = false;
    // Runs one step past the last character, so that the end closes the last word as a space
    // closes the others. With "a cat" and {0} hidden, step 0 sets the flag and the space at step 1
    // returns true.
    for (int i = 0; i <= std::ssize(characters); ++i) {
        if (i == std::ssize(characters) || characters[i] == " ") {
            if (allHidden) return true;
            allHidden = false;
        } else if (i == 0 || characters[i - 1] == " ") {
            // The first character of a word sets the flag afresh; the later ones can only clear
            // it.
            allHidden = std::ranges::find(hidden, i) != hidden.end();
        } else {
            allHidden = allHidden && std::ranges::find(hidden, i) != hidden.end();
        }
    }
    return false;
}

}  // namespace

// Works out two candidates, the span and the matches, and then chooses. For "banana" with "a" the
// span is {1} and the matches are {1, 3, 5}, which are returned. For "cat at" with "at" the
// matches {1, 2, 4, 5} would blank out the second word while the span {1, 2} hides no whole word,
// so the span is returned. The positions come back rising, which onRight needs to find the middle
// one.
std::vector<int> hiddenPositions(const std::string& word, const std::string& search, const std::string& answer) {
    const std::size_t at = search.empty() ? 0 : word.find(search);
    if (at == std::string::npos || answer.empty()) return {};
    const std::vector<std::string> characters = splitCharacters(word);
    const std::vector<std::string> answered = splitCharacters(answer);
    // find gives a byte offset, so the text before it is split to get a character index: in "née"
    // the last "e" starts at byte 3 but is character 2.
    const auto before = static_cast<int>(splitCharacters(word.substr(0, at)).size());
    const auto count = static_cast<int>(answered.size());
    // The search text may be shorter than the answer, so finding it does not prove that the
    // answer's characters fit before the end of the word.
    if (before + count > std::ssize(characters)) return {};
    std::vector<int> span;
    for (int i = 0; i < count; ++i) span.push_back(before + i);
    std::vector<int> matches;
    for (int i = before; i < std::ssize(characters); ++i) {
        if (std::ranges::find(answered, characters[i]) != answered.end()) matches.push_back(i);
    }
    // The matches can be empty because the search text need not share a character with the answer.
    // Where both candidates hide a whole word, the matches are still taken.
    if (matches.empty() || (hidesAWord(characters, matches) && !hidesAWord(characters, span))) return span;
    return matches;
}

// A letter takes 0.7, 1 or 1.3 times the spacing. For "cat" at 90 the "t" takes 63, so the row is
// 243 wide, starts at -121.5 and has its centres at -76.5, 13.5 and 90.
std::vector<float> letterOffsets(const std::vector<std::string>& letters, float spacing) {
    const auto isNarrow = [](const std::string& letter) {
        return letter.find_first_of("fijltr.,'") != std::string::npos;
    };
    const auto isWide = [](const std::string& letter) {
        return letter.find_first_of("HWwMmGKQO") != std::string::npos;
    };
    const float a = 0.3f * spacing;
    const auto narrow = static_cast<float>(std::ranges::count_if(letters, isNarrow));
    const auto wide = static_cast<float>(std::ranges::count_if(letters, isWide));
    // A narrow letter shortens the row by a and a wide one lengthens it by a; half of the change
    // goes to the left edge, which keeps the row centred.
    float left = -static_cast<float>(letters.size()) * spacing / 2 + (a * narrow - a * wide) / 2;
    std::vector<float> offsets;
    for (const std::string& letter : letters) {
        const float width = isNarrow(letter) ? spacing - a : isWide(letter) ? spacing + a : spacing;
        offsets.push_back(left + width / 2);
        left += width;
    }
    return offsets;
}

}  // namespace ufo

namespace {

// Builds one stage from an entry and refuses it at the first part that is missing or does not
// agree. The word is joined from its phonic parts, and its characters become the letters of the
// row. The right answer goes in first, which is how onBeginStage knows the right sheep.
ufo::Stage readStage(const GameSetup& setup, const Json& entry) {
    const std::string id = entry.getRawString("", {"text", "text"});
    const math::ImageRef item = findImage(setup.images, id);
    math::requireSetup(item != nullptr, fmt::format("there is no item \"{}\"", id));
    std::string word;
    for (const std::string& part : item->getTextsPhonic("name_p")) word += part;
    math::requireSetup(!word.empty(), fmt::format("the word \"{}\" has no phonic parts", id));

    ufo::Stage stage;
    stage.letters = ufo::splitCharacters(word);
    const DataAdapter right = setup.needItem(entry.getRawString("", {"answers", "right_answer"}));
    stage.answers.push_back(right);
    for (const DataAdapter& wrong : setup.needItems(entry["answers"]["wrong_answers"])) {
        // The sheep show just their text, so a wrong answer with the right one's letters would
        // look right and be judged wrong.
        math::requireSetup(wrong.text != right.text,
                           fmt::format("\"{}\" is both a right and a wrong answer", wrong.text));
        stage.answers.push_back(wrong);
    }
    math::requireSetup(stage.answers.size() <= 4, "a word has at most three wrong answers");
    // A plural text, when there is one, finds the place in the word, while the characters to hide
    // are still those of the plain text.
    const std::string search = right.pluralText.empty() ? right.text : right.pluralText;
    stage.positions = ufo::hiddenPositions(word, search, right.text);
    // onRight uses the first and the middle hidden position without a check, so an empty list has
    // to be stopped here.
    math::requireSetup(!stage.positions.empty(), fmt::format("the word \"{}\" does not hold \"{}\"", word, search));
    return stage;
}

/// The voice of the "instruction" item, heard as the alien comes in; none when the key is left out. An id that names no
/// item is refused like every other id of the game: an instruction has no meaning without its item, and a silent one
/// would hide the author's typo.
std::string readInstruction(const GameSetup& setup) {
    if (!setup.config.has("instruction")) return {};
    return setup.needItem(setup.config.getRawString("", "instruction")).audio;
}

}  // namespace

// The layout's "ufo" and "text" nodes serve as reference points for the animations and letters,
// which are added later, on entering.
Ufo::Ufo(const GameSetup& setup)
    : _instructionAudio(readInstruction(setup)),
      _answers(sound("ufo_correct"), sound("ufo_wrong")),
      _stages(Rounds<ufo::Stage>::draw(
          setup.config, "data", [&setup](const Json& entry) { return readStage(setup, entry); },
          Rounds<ufo::Stage>::everyRound)) {
    needLayout("csb/game/UFO/ufo.csb");
    _root = need("root_layout");
    _ufoPlace = need("ufo")->getPosition();
    _textY = need("text")->getY();
    need("panel")->setVisible(false);
}

// On a second entry the music starts again, but the scene is built and the first stage begun only
// while _alien is still null.
void Ufo::onEnter() {
    TWGameBase::onEnter();
    playMusic(sound("ufo_bgm"));
    if (!_alien) {
        loadFrame();
        onBeginStage();
    }
}

void Ufo::loadFrame() {
    _visible = visibleSize();
    _blackHole = addAnimation(*_root, assets.animationInFolder("UFO_blackhole"), _ufoPlace);
    _blackHole->play(true);
    _blackHole->setScale(0);
    _alien = addAnimation(*_root, assets.animationInFolder("UFO_alien"), _ufoPlace - Vec2{80, 150}, 10000);
    _alienLight = addAnimation(*_root, assets.animationInFolder("UFO_alienlight"), {}, 100);
    _alienLight->setVisible(false);
    _textHolder =
        addAnimation(*_root, assets.animationInFolder("UFO_textholder"), {_visible.width * 0.5f, _textY - 50});
    _textHolder->setVisible(false);
    auto* black = _root->add<Layout>(_visible);
    // Between the sheep at 200 and the letters at 1000. onRight lowers the alien to 100, so that
    // this layer covers it too.
    black->setZ(500);
    black->setBackgroundColor(colors::black);
    black->setTouchEnabled(true);
    black->setOpacity(150);
    black->setVisible(false);
    _blackLayer = black;
}

// Builds the props of the current stage at once and then lets timers bring them to life. The sheep
// set off after 1 second and walk for 2, the letters show at 2.55, and taps open at 2.8. Later
// stages come here from onNextStage, when onRight has already removed the props of the one before.
void Ufo::onBeginStage() {
    const ufo::Stage& current = stage();
    // The alien was put below the black layer at the end of the stage before.
    _alien->setZ(10000);
    _letters.clear();
    for (const std::string& letter : current.letters) {
        Label* label = addLabel(*_root, letter, letterSize, {}, letterZ);
        label->setVisible(false);
        _letters.push_back(label);
    }
    // The lights, stars and markers copy the letters' positions, so the letters must be placed
    // first.
    placeLetters({_visible.width * 0.5f, _textY}, 90, 0);
    _letterLights.clear();
    _stars.clear();
    for (Label* letter : _letters) {
        _letterLights.push_back(addAnimation(*_root, assets.animationInFolder("UFO_light1"), letter->getPosition()));
        GAFWrapper* star =
            addAnimation(*_root, assets.animationInFolder("DtD_stars"), letter->getPosition(), letterZ + 1);
        star->setVisible(false);
        _stars.push_back(star);
    }
    _markers.clear();
    for (const int at : current.positions) {
        GAFWrapper* marker =
            addAnimation(*_root, assets.animationInFolder("UFO_light2"), _letters[at]->getPosition() - Vec2{0, 60});
        marker->setScale(0.3f, 1);
        _markers.push_back(marker);
    }

    _sheep.clear();
    for (const DataAdapter& answer : current.answers) {
        auto* sheep = make<Ufo_Sheep>(answer.text, answer.audio, [this](Ufo_Sheep& tapped) { onClickSheep(tapped); });
        // The right answer comes first, so the first sheep made is the right one; it has to be
        // noted before the shuffle loses that order.
        if (_sheep.empty()) _rightSheep = sheep;
        _sheep.push_back(sheep);
    }
    shuffleList(_sheep);
    std::vector<Label*> words;
    for (Ufo_Sheep* sheep : _sheep) words.push_back(sheep->getText());
    shareOneSize(words);
    const std::vector<Vec2> places = sheepPlaces(_sheep.size());
    // With three sheep, one comes from the left and two from the right.
    const std::size_t leftCount = _sheep.size() / 2;
    std::vector<float> walks;
    for (std::size_t i = 0; i < _sheep.size(); ++i) {
        Ufo_Sheep* sheep = _sheep[i];
        _root->addChild(sheep, 200);
        const Vec2 place{places[i].x * _visible.width, places[i].y * _visible.height};
        const bool fromLeft = i < leftCount;
        // From wholly beyond the edge, however wide the window: a sheep waiting there must not peek in.
        const float fromEdge = (fromLeft ? place.x : _visible.width - place.x) + sheepOutside;
        // The sign gives the direction. In a window 2400 wide the middle one of three stands at
        // 1200 and comes from the right, so its walk is -1400 and it starts at 2600. In one 1280
        // wide the first of three stands at 320 and takes the minimum of 700, starting at -380.
        const float walk = std::max(sheepWalk, fromEdge) * (fromLeft ? 1.0f : -1.0f);
        walks.push_back(walk);
        sheep->setPosition(place - Vec2{walk, 0});
        if (!fromLeft) sheep->faceLeft();
    }

    // The list of walks is local, so the timer takes a copy. Moving by the same walk undoes the
    // shift given above, and each sheep ends on its place.
    after(1, [this, walks] {
        for (std::size_t i = 0; i < _sheep.size(); ++i) {
            _sheep[i]->run(moveBy(2, {walks[i], 0}));
            _sheep[i]->getSheep()->playSequence("walk", true);
        }
        _blackHole->run(scaleTo(0.5f, 1));
    });
    after(1.5f, [this] {
        _alien->playSequence("fade_in");
        playSound(_instructionAudio);
    });
    after(2.3f, [this] {
        _textHolder->setVisible(true);
        _textHolder->playSequence("fade_in");
    });
    after(2.55f, [this] { revealLetters(); });
    after(2.8f, [this] {
        for (GAFWrapper* marker : _markers) marker->playSequence("light_red", true);
        for (Ufo_Sheep* sheep : _sheep) sheep->getSheep()->playSequence("look_start");
        _textHolder->playSequence("light_red");
        _alien->playSequence("idle", true);
        setCanTap(true);
        hover();
    });
    after(3.05f, [this] {
        for (Ufo_Sheep* sheep : _sheep) sheep->getSheep()->playSequence("look_end");
    });
    after(3.3f, [this] {
        for (Ufo_Sheep* sheep : _sheep) sheep->getSheep()->playSequence("idle", true);
    });
}

void Ufo::revealLetters() {
    const std::vector<int>& hidden = stage().positions;
    for (int i = 0; i < std::ssize(_letters); ++i) {
        const bool isHidden = std::ranges::find(hidden, i) != hidden.end();
        _letters[i]->setVisible(!isHidden);
        GAFWrapper* light = _letterLights[i];
        light->after(0.1f * i, [light, isHidden] {
            if (isHidden) return light->playSequence("light_red", true);
            light->playSequence("light");
        });
    }
    for (GAFWrapper* marker : _markers) marker->playSequence("light");
    _textHolder->playSequence("light_fade_in");
}

// With zero seconds the row is set at once, as at the start of a stage; with a duration the
// letters move and also grow to 1.5, as for the finished word. The offsets come from the current
// stage, so this must run before onNextStage advances, while _letters still match them.
void Ufo::placeLetters(Vec2 centre, float spacing, float seconds) {
    const std::vector<float> offsets = ufo::letterOffsets(stage().letters, spacing);
    for (std::size_t i = 0; i < _letters.size(); ++i) {
        const Vec2 place{centre.x + offsets[i], centre.y};
        if (seconds <= 0) {
            _letters[i]->setPosition(place);
        } else {
            _letters[i]->run(spawn(moveTo(seconds, place), scaleTo(seconds, 1.5f)));
        }
    }
}

// Runs two endless actions side by side, a sway of 4.1 seconds and a drift of 6 about the middle
// of the window. They must not be started twice: after the first call of a stage, it is called
// again only when onClickSheep has stopped the alien's actions.
void Ufo::hover() {
    const Vec2 middle = _visible.center();
    _alien->run(forever(sequence(delayFor(0.1f), rotateTo(1, 10), rotateTo(1, 0), rotateTo(1, -10), rotateTo(1, 0))),
                hoverTag);
    _alien->run(forever(sequence(moveTo(1.5f, middle + Vec2{150, 0}), moveTo(1.5f, middle),
                                 moveTo(1.5f, middle - Vec2{150, 0}), moveTo(1.5f, middle))),
                hoverTag + 1);
}

// Keeps _canTap, which guards onClickSheep, in step with the waiting flag, which nextMove reads.
void Ufo::setCanTap(bool canTap) {
    _canTap = canTap;
    setWaitingForChild(canTap);
}

// Brings the alien over the tapped sheep, lifts the sheep, and judges it 1.3 seconds after the
// tap. Taps are shut at once, so a second one cannot start another chain; onWrong opens them
// again, and after a right answer the next stage does.
void Ufo::onClickSheep(Ufo_Sheep& sheep) {
    if (!_canTap) return;
    // Ends the hover, whose endless moves would otherwise pull against the flight to the sheep.
    _alien->stopAllActions();
    _alienLight->setVisible(true);
    setCanTap(false);
    playSound(sheep.getAudio());
    const Vec2 above = sheep.getPosition() + Vec2{0, 150};
    after(0.1f, [this, above] {
        _alien->run(spawn(moveTo(0.5f, above), rotateTo(0.5f, 0)));
        // The light starts where the alien is and makes the same move in the same time, so the two
        // travel as one. They arrive at 0.6 seconds, when the next step begins.
        _alienLight->setPosition(_alien->getPosition());
        _alienLight->run(moveTo(0.5f, above));
    });
    after(0.6f, [this] {
        playSound(sound("ufo_action"));
        _alienLight->playSequence("action");
        for (Ufo_Sheep* each : _sheep) each->getSheep()->playSequence("look_start");
    });
    after(0.8f, whileAlive(sheep, [](Ufo_Sheep& tapped) {
              tapped.getSheep()->playSequence("fly");
              tapped.run(moveBy(0.4f, {0, 50}));
          }));
    after(1.3f, whileAlive(sheep, [this](Ufo_Sheep& tapped) {
              for (Ufo_Sheep* each : _sheep) each->getSheep()->playSequence("look_end");
              if (&tapped == _rightSheep) return onRight(tapped);
              onWrong(tapped);
          }));
}

// Plays out a right answer on one set of delays: the missing letters show at 2 seconds, the word
// stands on black at 4, its nodes go at 7, and the next stage is asked for at 8. Keep that order,
// since later steps use lists that must not be emptied before them.
void Ufo::onRight(Ufo_Sheep& sheep) {
    const std::vector<int>& hidden = stage().positions;
    _alienLight->playSequence("correct");
    sheep.run(spawn(moveTo(0.5f, _alien->getPosition()), scaleTo(0.5f, 0)));
    after(1, [this, hidden] {
        // The alien lines up with the middle missing letter, or halfway between the two middle
        // ones: with three positions that is index 1, with four the mean of indices 1 and 2.
        const std::size_t m = hidden.size();
        const float x = m % 2 == 1 ? _letters[hidden[(m - 1) / 2]]->getX()
                                   : (_letters[hidden[m / 2 - 1]]->getX() + _letters[hidden[m / 2]]->getX()) / 2;
        _alien->run(moveTo(0.5f, {x, _letters[hidden[0]]->getY() - 250}));
        _alienLight->setVisible(false);
    });
    after(2, [this, hidden] {
        for (const int at : hidden) {
            _letters[at]->setVisible(true);
            _letters[at]->setTextColor(revealed);
            _letterLights[at]->stopAllActions();
            _letterLights[at]->playSequence("light");
        }
        _answers.answer(true);
    });
    after(3, [this] {
        for (std::size_t i = 0; i < _stars.size(); ++i) {
            GAFWrapper* star = _stars[i];
            star->after(0.1f * static_cast<float>(i), [star] {
                star->setVisible(true);
                star->play();
            });
        }
    });
    after(4, [this] {
        // std::exchange empties the member before the nodes are removed, so the list keeps no
        // pointer to a removed node.
        for (GAFWrapper* marker : std::exchange(_markers, {})) marker->removeFromParent();
        _alien->setZ(100);
        _textHolder->setVisible(false);
        placeLetters(_visible.center(), 110, 0.5f);
        _blackLayer->setOpacity(255);
        _blackLayer->setVisible(true);
        for (Ufo_Sheep* each : std::exchange(_sheep, {})) each->removeFromParent();
        // nextMove tests this pointer, and the sheep it named has just been removed.
        _rightSheep = nullptr;
    });
    after(7, [this] {
        for (Label* letter : std::exchange(_letters, {})) letter->removeFromParent();
        for (GAFWrapper* light : std::exchange(_letterLights, {})) light->removeFromParent();
        for (GAFWrapper* star : std::exchange(_stars, {})) star->removeFromParent();
    });
    after(8, [this] {
        _blackLayer->setVisible(false);
        _alien->run(moveTo(0.5f, _ufoPlace - Vec2{200, 200}));
        _alien->playSequence("fade_out");
        onNextStage();
    });
}

// The sheep was lifted by 50 before the verdict and sinks by 50 here, so repeated tries do not
// make it climb. It stays in its place and can be tapped again.
void Ufo::onWrong(Ufo_Sheep& sheep) {
    _answers.answer(false);
    _alienLight->playSequence("wrong");
    sheep.getSheep()->playSequence("fall");
    sheep.run(moveBy(0.25f, {0, -50}));
    after(0.5f, [this] {
        setCanTap(true);
        for (Ufo_Sheep* each : _sheep) each->getSheep()->playSequence("idle", true);
        hover();
    });
}

// advance both moves on and tells whether a stage is left, so its result is kept for the timer and
// not asked for twice. The black hole closes from 4.5 seconds on; the next stage opens it again
// one second after it begins.
void Ufo::onNextStage() {
    const bool last = !_stages.advance();
    if (last) playSound(sound("ufo_fadeout"));
    after(4.5f, [this] { _blackHole->run(scaleTo(0.5f, 0)); });
    after(6.5f, [this, last] {
        if (last) return onFinishGame();
        onBeginStage();
    });
}

void Ufo::onFinishGame() {
    stopMusic();
    TWGameBase::onFinishGame();
}

// The pointer is null before the first stage and from the clearing of one stage to the start of
// the next, so it is tested along with the waiting flag.
std::optional<Move> Ufo::nextMove() const {
    if (!isWaitingForChild() || !_rightSheep) return std::nullopt;
    return Move::tapAt(_rightSheep->getLayout()->getWorldBox().center());
}
