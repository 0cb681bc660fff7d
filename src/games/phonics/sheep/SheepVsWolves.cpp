/*
 * Runs a spelling game in which a word stands as a line of sheep with gaps, and the child taps
 * animals at either side to fill them. Each word is split into a left and a right half with its
 * own count of open places; showParade and onChangeSide bring one half's animals into play, and
 * onClickSheep sends a tapped one to runRight or runWrong. When both counts reach zero, onNextSide
 * hands over to the merging and reading of the word, and onNextGame moves to the next word or the
 * end. _state decides which taps, timers and hints still count, so a step that changes sides or
 * ends a word sets it as well as the counters. Animals live under _rootLayer, which pans, while
 * the merged letters live under _topLayer, which stays still.
 */
#include "games/phonics/sheep/SheepVsWolves.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/FrameGrid.h"
#include "games/framework/GameOptions.h"
#include "games/framework/PartLighting.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/SplitParts.h"
#include "platform/Unicode.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using namespace sheepvswolves;

namespace {

// The place of one sheep in the word's line; its height is also the distance between the rows of a
// waiting group.
constexpr Size cell{125, 125};
/// How far the farm pans while one side or the other is in play.
constexpr float leftPan = 150;
// The pans are offsets of _rootLayer, so a positive one brings the left side of the farm into view
// and a negative one the right.
constexpr float rightPan = -200;
/// What the word's line keeps clear of the window's edges, panned either way, beyond the half of a cell that a sheep
/// and its letters reach out from its place.
constexpr float lineMargin = 12;
// Seconds, used both as the wait before the first hint and as the time between hints.
constexpr float guideDelay = 15;
/// The letters of the whole word, as they land and are read.
constexpr float readingFont = 120;
/// The word's letters are black, and light up in pink as they are read.
constexpr Color lit{250, 54, 208};
// Plain ASCII, so that its size in bytes is also the number of letters that showGameName animates.
constexpr std::string_view title = "SheepVsWolves";

/// A column of `count` animals about the centre, each row 125 higher and `shift` further across.
std::vector<Vec2> columnOf(std::size_t count, Vec2 centre, float shift) {
    std::vector<Vec2> places;
    // Rows are counted from the middle: three animals get rows -1, 0 and 1, four get -1.5 to 1.5.
    // The first animal is the lowest, and a count of zero gives no places.
    const float middle = (static_cast<float>(count) - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const float row = static_cast<float>(i) - middle;
        places.push_back(centre + Vec2{shift * row, cell.height * row});
    }
    return places;
}

}  // namespace

// An empty piece between or before delimiters is kept, but nothing is added after a delimiter at
// the very end: "a_e" gives "a" and "e", "_e" gives "" and "e", "a_" gives just "a", and an empty
// text gives no pieces at all.
std::vector<std::string> SheepVsWolves::splitString(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = text.find(delimiter, from);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(from));
            break;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return pieces;
}

// Marks which parts the child has to find by pairing them with the right answers, and leaves in
// the word's answers the ones that paired with nothing, from which initSheepItems takes the wrong
// animals.
GAME_INFO SheepVsWolves::makeWord(BOARD_INFO board, std::vector<PHONIC_INFO> parts, std::vector<PHONIC_INFO> answers) {
    // The voice is read from the board before the board is moved from; a braced list is evaluated
    // from left to right, which makes this order sound.
    GAME_INFO word{"", board.audio, {}, std::move(board), std::move(answers), {}};
    std::vector<std::string> texts;
    for (PHONIC_INFO& part : parts) {
        part.is_correct = false;
        // A right answer is used up by the first part with its text. With parts "b", "a", "b" and
        // a single right "b", the first "b" becomes a gap and the last one stays a plain sheep.
        const auto answer = std::ranges::find_if(
            word.answers, [&](const PHONIC_INFO& each) { return each.is_correct && each.text == part.text; });
        if (answer != word.answers.end()) {
            part.is_correct = true;
            word.answers.erase(answer);
        }
        word.text += part.text;
        texts.push_back(part.text);
    }
    // The letters are those of the word as written, which its board shows. A word without parts has none to read.
    const std::vector<std::vector<int>> positions =
        parts.empty() ? std::vector<std::vector<int>>{} : partPositionsWithin(texts, word.board.text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        word.sync_texts.push_back({parts[i].text, parts[i].audio, positions[i]});
    }
    // Moved last, since the loops above still read the parts.
    word.phonics = std::move(parts);
    return word;
}

// Gives one entry for each sheep in the line. A part with an underscore that is not to be found
// becomes two sheep, one on each side of the part it encloses; a part to be found stays whole, so
// that one animal can fill it. The result depends on the word alone, so a later call gives the
// same order as the sheep made from it.
std::vector<LINE_PART> SheepVsWolves::lineParts(const GAME_INFO& word) {
    std::vector<LINE_PART> line;
    for (std::size_t i = 0; i < word.phonics.size(); ++i)
        line.push_back({word.phonics[i], word.sync_texts[i].positions});
    for (std::size_t i = 0; i < line.size(); ++i) {
        // For "c", "a_e", "k" the middle entry becomes "a", and "e" goes in after "k", giving c,
        // a, k, e. The loop also reaches the inserted entry, which has no underscore left and is
        // passed over.
        if (line[i].info.is_correct || line[i].info.text.find('_') == std::string::npos) continue;
        const std::vector<std::string> pieces = splitString(line[i].info.text, '_');
        const std::size_t firstLetters = pieces.empty() ? 0 : pieces[0].size();
        // The second half has no voice of its own; the first keeps the voice of the whole part. A
        // third piece, if there were one, is not used.
        LINE_PART second{{pieces.size() > 1 ? pieces[1] : "", "", false}, {}};
        std::vector<int>& positions = line[i].positions;
        // The tail of the positions is copied out before they are cut short below. In "cake", the
        // part "a_e" with positions 1 and 3 leaves 1 to the "a" and gives 3 to the "e". The
        // minimum keeps the split inside a list shorter than the text.
        second.positions.assign(positions.begin() + static_cast<long>(std::min(firstLetters, positions.size())),
                                positions.end());
        positions.resize(std::min(firstLetters, positions.size()));
        line[i].info.text = pieces.empty() ? "" : pieces[0];
        // After the part that it is split round; at the end of the word, last.
        line.insert(line.begin() + static_cast<long>(std::min(i + 2, line.size())), std::move(second));
    }
    return line;
}

GAME_INFO SheepVsWolves::readWord(const GameSetup& setup, const Json& entry) {
    const std::string id = entry.getRawString("", "text");
    const math::ImageRef image = findImage(setup.images, id);
    // Must come before the picture is dereferenced for its text, voice and path.
    math::requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", id));
    const DataAdapter item(*image);
    const std::vector<std::string> texts = image->getTextsPhonic("name_p");
    const std::vector<std::string> voices = image->getAudiosPhonic("name_p");
    // Texts and voices are paired by index below, so the two lists have to be equally long.
    math::requireSetup(voices.size() == texts.size(), fmt::format("\"{}\" needs a voice for each part", id));
    std::vector<PHONIC_INFO> parts;
    for (std::size_t i = 0; i < texts.size(); ++i) parts.push_back({texts[i], voices[i], false});
    std::vector<PHONIC_INFO> answers;
    // Answers name other items by id and take their text and voice from there; the right ones are
    // matched to the parts by that text in makeWord.
    for (const Json& answer : needArray(entry, "answer")) {
        const Json& option = answer["item"];
        const DataAdapter picked = setup.needItem(option.getRawString("", "text"));
        answers.push_back({picked.text, picked.audio, readTrueOnly(option, {"is_correct"})});
    }
    // A word with nothing to find is passed over when its turn comes.
    return makeWord({item.text, item.audio, item.path}, std::move(parts), std::move(answers));
}

SheepVsWolves::SheepVsWolves(const GameSetup& setup)
    : _words(Rounds<GAME_INFO>::read(setup.config, "data",
                                     [&setup](const Json& entry) { return readWord(setup, entry); })),
      _answers(assets.sound("sheep_correct"), assets.sound("sheep_wrong")),
      _selfPlay(setup.selfPlay) {
    // Single words without a gap are allowed, as startGame skips them, but a list made only of
    // such words would run to the end without a question.
    const auto hasPartToFind = [](const GAME_INFO& word) {
        return std::ranges::any_of(word.phonics, &PHONIC_INFO::is_correct);
    };
    math::requireSetup(std::ranges::any_of(_words.all(), hasPartToFind),
                       "no word has a right answer that is one of its parts");
    shuffleList(_words.all());
    // The layout below measures itself by this node's width and height, so they are set before
    // anything is placed.
    setContentSize(visibleSize());
}

// Builds what stays for the whole game; the animals are added for each word by initSheepItems. The
// farm starts out hidden and transparent, ready for showFarm to fade it in.
void SheepVsWolves::loadFrames() {
    const Size window = visibleSize();
    const float w = window.width;
    const float h = window.height;
    _rootLayer = add<Node>();
    _rootLayer->setContentSize(window);
    _topLayer = add<Node>();
    _topLayer->setContentSize(window);
    _topLayer->setZ(100);
    ImageView* centre = addPicture(*_rootLayer, "games/sheepvswolves/bg.jpg", window.center());
    coverScreen(*centre);
    // Read after the picture has been scaled to cover the window, so that the copies stand edge to
    // edge with it. They are mirrored, so the touching edges show the same strip, and they fill
    // the view while the farm pans or sweeps aside in a parade.
    const float across = centre->getWidth() * centre->getScale();
    for (const float side : {-1.f, 1.f}) {
        ImageView* more =
            addPicture(*_rootLayer, "games/sheepvswolves/bg.jpg", window.center() + Vec2{side * across, 0});
        more->setScale(centre->getScale());
        more->setFlippedX(true);
    }
    _board = _rootLayer->add<SheepVsWolves_Board>(_words.current().board);
    // Above the upper edge, out of sight, until walkOut lets it drop. Taps on it stay off until
    // startGame.
    _board->setPosition({0.55f * w, h + 300});
    _board->setVisible(false);
    _board->setScale(boardScale());
    _board->setZ(36);
    _board->onTap([this] { onClickedBoard(); });
    _board->setClickedBoardEnabled(false);
    _fences = addAnimation(*_rootLayer, assets.animation("sheep_fences/sheep_fences"), {0.5f * w + 40, 155}, 35);
    _fences->playSequence("idle");
    const Vec2 barn{0.5f * w + 180, 0.85f * h};
    // The heights in the drawing order let sheep come out of the barn: a sheep starts at 20 less
    // its index, in front of the back wall at 10 and behind the front at 33 and the door at 34.
    const std::pair<std::string, int> barnParts[] = {{"back", 10}, {"front", 33}, {"close", 34}};
    for (const auto& [sequence, z] : barnParts) {
        GAFWrapper* part = addAnimation(*_rootLayer, assets.animation("sheep_warehouse/sheep_warehouse"), barn, z);
        part->playSequence(sequence);
        _warehouse.push_back(part);
    }
    // The door is the last of the three parts, so "close" has to stay at the end of the list.
    _door = _warehouse.back();
    for (Node* hidden : farm()) {
        hidden->setName("farm");
        hidden->setVisible(false);
        hidden->setOpacity(0);
    }
}

// The group out of play waits beyond the edge of the window, however wide it is.
float SheepVsWolves::parkedLeft() const {
    // With the farm panned by -200, the left edge of the window shows x = 200, so -50 is 250
    // points outside it. In a window 1024 wide the first term is smaller and gives -238; in one
    // 2000 wide the second gives -50.
    return std::min(0.5f * getWidth() - 750, -rightPan - 250);
}

// The mirror case: panned by 150, the window ends at its width less 150, and the group waits at
// least 250 beyond that. A width of 1024 gives 1237, a width of 2000 gives 2100.
float SheepVsWolves::parkedRight() const {
    return std::max(0.5f * getWidth() + 725, getWidth() - leftPan + 250);
}

// Full size is 1.1 from a height of 900 up; a height of 720 gives 0.88. onTransition sets it
// again, since the merge enlarges the board.
float SheepVsWolves::boardScale() const {
    // Hung smaller in a low window, so that it leaves the barn and the animals their room.
    return 1.1f * std::min(1.f, getHeight() / 900);
}

// Places for the sheep in _lineSheep, by the same index, so that list must be filled first.
std::vector<Vec2> SheepVsWolves::lineSlots() const {
    const int count = static_cast<int>(_lineSheep.size());
    const Vec2 centre{0.525f * getWidth(), 0.35f * getHeight()};
    float spacing = count <= 5 ? 10 : 0;
    // The line stays whole in the window while the farm pans to either side, its sheep closer where it must.
    if (count > 1) {
        // The room from the centre to the nearer edge under the worse of the two pans, less the
        // margin and half a sheep. In a window 1024 wide it is 336.4 - 12 - 62.5 = 261.9.
        const float reach =
            std::min(centre.x + rightPan, getWidth() - centre.x - leftPan) - lineMargin - cell.width / 2;
        // The outermost sheep stands (count - 1) / 2 steps from the centre. With 261.9 to spare,
        // five sheep get a gap of about 6 instead of 10, and six get about -20, so they overlap. A
        // single sheep would make this a division by zero, hence the test above.
        spacing = std::min(spacing, reach / (static_cast<float>(count - 1) / 2) - cell.width);
    }
    // At least one column is asked for, even when the line is empty.
    return frameLocations(count, std::max(count, 1), centre, cell, {spacing, 0});
}

// Makes the animals of the current word and counts its gaps. It forgets the old animals without
// taking them off the layer, so onTransition removes them before it calls this.
void SheepVsWolves::initSheepItems() {
    _missingLeft = 0;
    _missingRight = 0;
    _running = 0;
    _lineSheep.clear();
    _reserved.clear();
    _leftSheep.clear();
    _rightSheep.clear();
    GAME_INFO& word = _words.current();
    const std::vector<LINE_PART> line = lineParts(word);
    // The split between the sides, which isOnLeft repeats and must match. An odd line gives the
    // extra sheep to the right: of three, one is left and two are right.
    const std::size_t half = line.size() / 2;
    const Vec2 door{0.5f * getWidth() + 125, 0.75f * getHeight()};
    for (std::size_t j = 0; j < line.size(); ++j) {
        auto* sheep = _rootLayer->add<SheepVsWolves_Item>(line[j].info, SheepVsWolvesType::WORD_SHEEP);
        sheep->setPosition(door);
        sheep->setVisible(false);
        // Earlier sheep are drawn over later ones while they are still in the barn.
        sheep->setZ(20 - static_cast<int>(j));
        sheep->setName(fmt::format("line_{}", j));
        sheep->onTap([this, sheep] { onClickSheep(*sheep); });
        if (j >= half) sheep->setSheepFlipped(true);
        // These counts are what ends a side; runRight takes one off for each place as it is
        // claimed.
        if (line[j].info.is_correct) ++(j >= half ? _missingRight : _missingLeft);
        _lineSheep.push_back(sheep);
    }
    const auto group = [&](std::size_t from, std::size_t to, bool right) {
        std::vector<SheepVsWolves_Item*> animals;
        const auto addAnimal = [&](const PHONIC_INFO& info, SheepVsWolvesType type) {
            // The flag is dropped on purpose of the rules: an animal at the side is judged by its
            // text against the free places in onClickSheep, and the flag marks a gap in the line
            // alone.
            auto* animal = _rootLayer->add<SheepVsWolves_Item>(PHONIC_INFO{info.text, info.audio, false}, type);
            animal->setVisible(false);
            animal->setZ(101);
            animal->onTap([this, animal] { onClickSheep(*animal); });
            // Enabled by onChangeSide once the animal's side is in play.
            animal->setEnableClick(false);
            if (right) animal->setSheepFlipped(true);
            animals.push_back(animal);
        };
        // One animal for each gap in this half, so the side can be completed from its own group.
        for (std::size_t j = from; j < to; ++j) {
            if (line[j].info.is_correct) addAnimal(line[j].info, SheepVsWolvesType::MISSING_SHEEP);
        }
        shuffleList(word.answers);
        // One wrong animal joins however many right ones there are, and more follow until the
        // group has four. Two gaps get two wrong animals, five gaps get one, and without leftover
        // answers there are none. Both sides draw from the same pool, so a wrong letter can appear
        // on both.
        for (std::size_t i = 0; i < word.answers.size() && (i == 0 || animals.size() < 4); ++i) {
            addAnimal(word.answers[i], SheepVsWolvesType::ANSWER_SHEEP);
        }
        shuffleList(animals);
        return animals;
    };
    _leftSheep = group(0, half, false);
    _rightSheep = group(half, line.size(), true);
}

// The layers must exist before the animals are added to them. The intro waits on its own timer,
// which showGameName can cancel.
void SheepVsWolves::onEnter() {
    TWGameBase::onEnter();
    loadFrames();
    initSheepItems();
    playMusic(assets.sound("sheep_bgm"));
    _intro.after(0.5f, [this] { showIntroGame(); });
}

void SheepVsWolves::showIntroGame() {
    _state = STATE_INTRO;
    playSound(assets.sound("sheep_intro"));
    showFarm(0.75f, [this] { walkOut(); });
}

// Valid only after loadFrames has filled the barn's parts.
std::vector<Node*> SheepVsWolves::farm() const {
    return {_fences, _warehouse[0], _warehouse[1], _door};
}

void SheepVsWolves::showFarm(float seconds, Callback done) {
    for (Node* part : farm()) {
        part->setVisible(true);
        part->run(fadeIn(seconds));
    }
    _farm.after(seconds, [done] {
        if (done) done();
    });
}

void SheepVsWolves::hideFarm(float seconds, Callback done) {
    for (Node* part : farm()) part->run(fadeOut(seconds));
    _farm.after(seconds, [done] {
        if (done) done();
    });
}

// Shows a title card and then starts the intro itself.
void SheepVsWolves::showGameName() {
    const Size window = visibleSize();
    _state = STATE_GAME_NAME;
    // The card hands over to the intro, which does not come before it.
    _intro.cancel();
    auto* card = add<Layout>(window);
    card->setZ(1000);
    card->setCascadeOpacity(true);
    GAFWrapper* show = addAnimation(*card, assets.animation("sheep_fadein/sheep_fadein"),
                                    {0.5f * window.width - 35, 0.65f * window.height}, 100);
    show->play(false);
    Label* name = addInkLabel(*card, std::string(title), 100, {0.5f * window.width, 0.3f * window.height}, 100,
                              colors::white, {81, 60, 51}, 4);
    // The letters appear a tenth of a second apart; one that the label does not provide is left
    // out.
    for (int k = 0; k < static_cast<int>(title.size()); ++k) {
        if (Letter* letter = name->getLetter(k)) {
            letter->setOpacity(0);
            letter->run(sequence(delayFor(0.1f * static_cast<float>(k)), easeQuadIn(fadeIn(0.1f))));
        }
    }
    ImageView* still =
        addPicture(*card, assets.picture("sheep_fadein"), {0.5f * window.width, 0.624f * window.height}, 111);
    still->setVisible(false);
    // Thirteen letters at a tenth of a second, and one second more, make 2.3 seconds. The intro
    // starts under the card, which then fades away with a still picture in place of the finished
    // animation.
    after(0.1f * static_cast<float>(title.size()) + 1, [this, card, show, still] {
        showIntroGame();
        show->setVisible(false);
        still->setVisible(true);
        card->run(sequence(fadeOut(0.75f), removeSelf()));
    });
}

// Brings the first word's sheep out of the barn and lets the board down, whose last step starts
// the game. Later words come in through onTransition, without the walk.
void SheepVsWolves::walkOut() {
    const std::vector<Vec2> slots = lineSlots();
    const float w = getWidth();
    const float h = getHeight();
    playSound(assets.sound("sheep_door_open"));
    _walkSound = _rootLayer->add<LoopedSound>(assets.sound("sheep_walk"));
    _door->playSequence("open");
    float wait = 0;
    int walkers = 0;
    const std::size_t half = _lineSheep.size() / 2;
    for (std::size_t k = 0; k < _lineSheep.size(); ++k) {
        SheepVsWolves_Item* sheep = _lineSheep[k];
        sheep->setVisible(true);
        // A gap has nobody to walk: its place fades in where it stands, and takes no turn in the
        // queue of walkers.
        if (sheep->getInfo().is_correct) {
            sheep->setPosition(slots[k]);
            sheep->setOpacity(0);
            sheep->run(sequence(delayFor(1.5f), fadeIn(0.5f)));
            continue;
        }
        ++walkers;
        sheep->getCharacter()->setFlippedX(true);
        sheep->setScale(0.75f);
        sheep->playSheepSequence("walk", true);
        const bool keepsLeft = k < half;
        // The sheep turns round on its way, at the foot of the first stretch, to face as its half
        // of the line does.
        sheep->run(sequence(delayFor(wait), spawn(moveTo(0.6f, {0.5f * w + 125, 0.65f * h}), scaleTo(0.6f, 0.85f)),
                            call([sheep, keepsLeft] { sheep->getCharacter()->setFlippedX(!keepsLeft); }),
                            spawn(moveTo(1.6667f, slots[k]), scaleTo(1, 1)), call([this, sheep] {
                                // The walking is heard until the first sheep stands in its place.
                                if (_walkSound) _walkSound->removeFromParent();
                                _walkSound = nullptr;
                                sheep->playSheepSequence("stand_idle", true);
                                // Once in place it is drawn in front of the barn, the fences and
                                // the board.
                                sheep->setZ(50);
                            })));
        wait += 0.5f;
    }
    playSound(assets.sound("sheep_board_in"));
    _board->setVisible(true);
    // The last of n walkers sets out at 0.5(n - 1) and walks 2.27 seconds, while the board's final
    // call comes at 0.5n + 2. With four walkers that is 3.77 against 4 seconds, so the game starts
    // after everyone has arrived.
    const float drop = std::max(1.5f, 0.5f * static_cast<float>(walkers) + 1);
    _board->run(
        sequence(delayFor(drop), easeBackOut(moveTo(0.5f, {0.55f * w, 0.73f * h})), delayFor(0.5f), call([this] {
                     // Still needed when every sheep is a gap, as no walker is there to end the
                     // sound.
                     if (_walkSound) _walkSound->removeFromParent();
                     _walkSound = nullptr;
                     playSound(assets.sound("sheep_door_close"));
                     _door->playSequence("close");
                     startGame();
                 })));
}

// Begins the current word with the left side if it has a gap, otherwise with the right. A word
// with no gap goes straight on to the next, before the board is opened to taps or anything is
// said.
void SheepVsWolves::startGame() {
    _state = STATE_START;
    if (_missingLeft >= 1) {
        after(0, [this] { showParade(true, {}); });
    } else if (_missingRight >= 1) {
        after(0, [this] { showParade(false, {}); });
    } else {
        return onNextGame();
    }
    _board->setClickedBoardEnabled(true);
    speak({assets.sound("complete_the_word"), _words.current().audio}, *this);
    // The length of the parade, 0.5 and 2.4 seconds. The parade gets no callback here, so this
    // step puts the side in play and starts the bleating, the hints and the self-play.
    after(2.9f, [this] {
        randomSheepSound();
        onChangeSide(_missingLeft > 0);
        showGuideGame(guideDelay);
        if (_selfPlay) autoPlay(1.5f);
    });
}

// Sweeps the farm to one side and back while that side's group runs in, and parks the other group
// outside the window. It does not open the animals to taps; its caller does that through
// onChangeSide.
void SheepVsWolves::showParade(bool left, Callback done) {
    const float w = getWidth();
    const float h = getHeight();
    setFencesSide(!left, true);
    const std::vector<SheepVsWolves_Item*>& parked = left ? _rightSheep : _leftSheep;
    const std::vector<Vec2> parking =
        columnOf(parked.size(), {left ? parkedRight() : parkedLeft(), 0.4f * h}, left ? -125.f : 125.f);
    for (std::size_t i = 0; i < parked.size(); ++i) parked[i]->setPosition(parking[i]);
    const audio::SoundId run = playSound(assets.sound("sheep_run"));
    after(2.4f, [run] { audio::stop(run); });
    // A pan still under way would pull the layer against the new one.
    _rootLayer->stopAllActions();
    const float pan = left ? leftPan : rightPan;
    // The way back takes 2.4 seconds, as long as the animals' run, so view and animals come to
    // rest by the same step.
    _rootLayer->run(sequence(moveTo(0.5f, {left ? 800.f : -800.f, 0}), moveTo(2.4f, {pan, 0})));
    const std::vector<SheepVsWolves_Item*>& parading = left ? _leftSheep : _rightSheep;
    const std::vector<Vec2> places =
        columnOf(parading.size(), {left ? w / 2 - 500 : w / 2 + 575, 0.375f * h}, left ? 40.f : -40.f);
    for (std::size_t i = 0; i < parading.size(); ++i) {
        SheepVsWolves_Item* animal = parading[i];
        // The first animal is the lowest of the column, so it is drawn in front of those behind
        // it.
        animal->setZ(50 - static_cast<int>(i));
        animal->setVisible(true);
        animal->playSheepSequence("run", true);
        animal->setPosition(places[i] + Vec2{left ? -600.f : 600.f, 0});
        animal->run(
            sequence(moveTo(2.4f, places[i]), call([animal] { animal->playSheepSequence("stand_idle", true); })));
    }
    after(2.9f, [done = std::move(done)] {
        if (done) done();
    });
}

// Puts one side in play. The places are the same as those showParade ran to, so the animals in
// play do not jump.
void SheepVsWolves::onChangeSide(bool left) {
    const float w = getWidth();
    const float h = getHeight();
    _state = left ? STATE_LEFT_SIDE : STATE_RIGHT_SIDE;
    // An animal that has filled its place is hidden but still in the list; the visibility test
    // keeps it from being tapped again.
    for (SheepVsWolves_Item* animal : _leftSheep) animal->setEnableClick(left && animal->isVisible());
    for (SheepVsWolves_Item* animal : _rightSheep) animal->setEnableClick(!left && animal->isVisible());
    _rootLayer->stopAllActions();
    _rootLayer->run(moveTo(0.5f, {left ? leftPan : rightPan, 0}));
    setFencesSide(!left, true);
    const std::vector<Vec2> lefts = left ? columnOf(_leftSheep.size(), {0.5f * w - 500, 0.375f * h}, 40)
                                         : columnOf(_leftSheep.size(), {parkedLeft(), 0.4f * h}, 125);
    const std::vector<Vec2> rights = left ? columnOf(_rightSheep.size(), {parkedRight(), 0.4f * h}, -125)
                                          : columnOf(_rightSheep.size(), {0.5f * w + 575, 0.375f * h}, -40);
    for (std::size_t i = 0; i < _leftSheep.size(); ++i) _leftSheep[i]->setPosition(lefts[i]);
    for (std::size_t i = 0; i < _rightSheep.size(); ++i) _rightSheep[i]->setPosition(rights[i]);
    setWaitingForChild(true);
}

void SheepVsWolves::setFencesSide(bool right, bool animate) {
    // Without this, asking for the side that the fences already show would play their turning once
    // more.
    if (_fencesRight == right) return;
    _fencesRight = right;
    const std::string rest = right ? "idle2" : "idle";
    if (!animate) return _fences->playSequence(rest);
    _fences->playSequence(right ? "action" : "action2", false, [this, rest] { _fences->playSequence(rest); });
}

// The place must be a sheep of the line; one that is not found would count as right. Of three
// sheep, only the first is on the left.
bool SheepVsWolves::isOnLeft(const SheepVsWolves_Item& place) const {
    const auto at = std::ranges::find(_lineSheep, &place);
    return static_cast<std::size_t>(at - _lineSheep.begin()) < _lineSheep.size() / 2;
}

// Any state but the right side's gives the left group, so callers check the state first and change
// it only after they have used the group.
std::vector<SheepVsWolves_Item*>& SheepVsWolves::activeGroup() {
    return _state == STATE_RIGHT_SIDE ? _rightSheep : _leftSheep;
}

const std::vector<SheepVsWolves_Item*>& SheepVsWolves::activeGroup() const {
    return _state == STATE_RIGHT_SIDE ? _rightSheep : _leftSheep;
}

// Handles taps on the line as well as at the sides, and self-play comes through here too.
void SheepVsWolves::onClickSheep(SheepVsWolves_Item& item) {
    if (item.getSheepType() == SheepVsWolvesType::WORD_SHEEP) {
        // A gap keeps silent, as its voice would tell the answer.
        if (!item.getInfo().is_correct) playSound(item.getInfo().audio);
        return;
    }
    if (_state != STATE_LEFT_SIDE && _state != STATE_RIGHT_SIDE) return;
    // The first tap ends the guide and its "complete the word"; only the next word's start brings them back.
    hideGuideGame();
    // One tap makes one run; runWrong lets the animal be tapped again after it has been kicked
    // back.
    item.setEnableClick(false);
    playSound(assets.sound("sheep_select"));
    playSound(item.getInfo().audio);
    // The place is taken at the tap, so that a second runner with the same part aims at the next one.
    const auto target = std::ranges::find_if(_lineSheep, [&](const SheepVsWolves_Item* place) {
        return place->getInfo().is_correct && place->getInfo().text == item.getInfo().text &&
               std::ranges::find(_reserved, place) == _reserved.end();
    });
    // A right letter whose places have all been claimed counts as wrong as well.
    if (target == _lineSheep.end()) return runWrong(item);
    runRight(item, **target);
}

void SheepVsWolves::runRight(SheepVsWolves_Item& runner, SheepVsWolves_Item& place) {
    _reserved.push_back(&place);
    // Counted until half a second after the arrival, so that onNextSide waits for everyone who is
    // still on the way.
    ++_running;
    const Vec2 from = runner.getPosition();
    // The line stands at 50: a runner from above passes behind it, one from below in front.
    runner.setZ(from.y > 0.375f * getHeight() ? 49 : 51);
    // The half of the line that the place is in counts it, whichever side is in play.
    --(isOnLeft(place) ? _missingLeft : _missingRight);
    runner.playSheepSequence("jump", true);
    const Vec2 to = place.getPosition();
    const float distance = from.distanceTo(to);
    // About 200 points a second, but never shorter than the jump: 500 points take 2.5 seconds,
    // unless the jump alone is longer.
    const float seconds = std::max(SheepVsWolves_Item::jumpSeconds, distance / 200);
    // The jump covers the first 75 points and the run the rest. A place nearer than that is
    // reached by the jump itself, which also avoids dividing by a distance of zero.
    const Vec2 start = distance > 75 ? from + (to - from) * (75 / distance) : to;
    // Each run has its own running sound, which ends with it.
    auto* sound = runner.add<LoopedSound>(assets.sound("sheep_run_correct"));
    runner.run(sequence(moveTo(SheepVsWolves_Item::jumpSeconds, start),
                        moveTo(seconds - SheepVsWolves_Item::jumpSeconds, to), call([this, &runner, &place, sound] {
                            sound->removeFromParent();
                            _answers.answer(true);
                            playOnce(*_rootLayer, assets.animation("stars_yellow/stars_yellow"), place.getPosition(),
                                     1000);
                            // The place shows its letter as the runner disappears, so the two look
                            // like one sheep.
                            place.setSheepMissing(false);
                            runner.setVisible(false);
                            runner.setEnableClick(false);
                        })));
    after(seconds + 0.5f, [this] {
        --_running;
        onNextSide();
    });
}

// The animal runs towards the line, is kicked, and flies back to where it stood.
void SheepVsWolves::runWrong(SheepVsWolves_Item& runner) {
    const float w = getWidth();
    const float line = 0.375f * getHeight();
    const Vec2 from = runner.getPosition();
    const bool onLeft = from.x < w / 2;
    // 250 points inwards and up to 100 towards the height of the line, but not past it: with the
    // line at 300, a start at 112.5 goes to 212.5, and one at 237.5 stops at 300.
    const Vec2 bump{onLeft ? from.x + 250 : from.x - 250,
                    from.y < line ? std::min(line, from.y + 100) : std::max(line, from.y - 100)};
    // Gaps are counted off at the tap, so a side can be complete while its last runner is still
    // under way. A wrong tap in that time gets a bark and no answer is recorded.
    if ((onLeft && _missingLeft <= 0) || (from.x > w / 2 && _missingRight <= 0)) {
        runner.playSheepSequence("bark", false, [&runner] { runner.playSheepSequence("stand_idle", true); });
        return;
    }
    runner.playSheepSequence("wjump", true);
    GAFWrapper* leg = addAnimation(*_rootLayer, assets.animation("sheep_leg/sheep_leg"), bump + Vec2{-300, 150}, 1000);
    leg->setVisible(false);
    if (!onLeft) {
        leg->setFlippedX(true);
        leg->setPosition(leg->getPosition() + Vec2{350, 0});
    }
    // Shows a mark after a wait, once, and removes it. The actions below keep their own copy of
    // this helper, since they call it after this method has returned.
    const auto hitMark = [this](Vec2 at, float wait, std::string name) {
        GAFWrapper* mark = addAnimation(*_rootLayer, assets.animation("sheep_effect/sheep_effect"), at, 1000);
        mark->setVisible(false);
        mark->run(sequence(delayFor(wait), call([mark, name] {
                               mark->setVisible(true);
                               mark->playSequence(name, false, [mark] { mark->removeFromParent(); });
                           })));
    };
    // The mark comes 0.84 + 0.47 = 1.31 seconds in, shortly before the runner reaches the bump at
    // 1.5.
    leg->run(sequence(delayFor(0.84375f), call([leg, hitMark, bump] {
                          leg->setVisible(true);
                          hitMark(bump, 0.46875f, "kicked");
                          leg->play(false, [leg] { leg->removeFromParent(); });
                      }),
                      easeQuadInOut(moveBy(0.78125f, {150, 0}))));
    playSound(assets.sound("sheep_run_wrong"));
    runner.run(sequence(easeQuadIn(moveTo(1.5f, bump)), call([this, &runner, from, hitMark] {
                            runner.getLableInfo()->setOpacity(0);
                            _answers.answer(false);
                            // The wait equals the flight back, so the mark appears as the animal
                            // lands.
                            hitMark(from + Vec2{-16, 0}, 0.6875f, "hit");
                            runner.playSheepSequence("kicked", false, [&runner] {
                                runner.playSheepSequence("hit", false, [&runner] {
                                    runner.getLableInfo()->setOpacity(255);
                                    // Only after both animations have played out, so that no
                                    // second run starts from a point in mid-flight.
                                    runner.setEnableClick(true);
                                    runner.playSheepSequence(
                                        "bark", false, [&runner] { runner.playSheepSequence("stand_idle", true); });
                                });
                            });
                        }),
                        easeQuadOut(moveTo(0.6875f, from))));
}

// Says the word again. Taps are off while it speaks, and stay off if the word has been merged or
// the game has ended meanwhile.
void SheepVsWolves::onClickedBoard() {
    _board->setClickedBoardEnabled(false);
    speak({_board->getInfo().audio}, *this, [this] {
        if (_state != STATE_MERGE && _state != STATE_END) _board->setClickedBoardEnabled(true);
    });
}

// Decides what follows a right run. With two runners on the way, the first to finish returns at
// once and the last one goes on to the other side or the merge.
void SheepVsWolves::onNextSide() {
    if (_running > 0) return;
    const bool left = _state == STATE_LEFT_SIDE;
    if (!left && _state != STATE_RIGHT_SIDE) return;
    if ((left ? _missingLeft : _missingRight) > 0) return;
    if ((left ? _missingRight : _missingLeft) >= 1) {
        setWaitingForChild(false);
        for (SheepVsWolves_Item* animal : activeGroup()) {
            animal->setEnableClick(false);
            if (animal->isVisible() && animal->getSheepType() == SheepVsWolvesType::ANSWER_SHEEP) {
                animal->playSheepSequence("bark", false, [animal] { animal->playSheepSequence("stand_idle", true); });
            }
        }
        // Set after the loop, because activeGroup reads the state; until onChangeSide runs, taps,
        // self-play and hints find no side in play.
        _state = STATE_START;
        return showParade(!left, [this, left] { onChangeSide(!left); });
    }
    onTransitionSyncText();
}

// The single way on from a finished or skipped word.
void SheepVsWolves::onNextGame() {
    if (_words.advance()) return onTransition();
    onFinishGame();
}

// Turns the line of sheep into the written word: the side animals fade, the board grows in the
// middle, and the letters fly from the sheep into a row at the bottom, which readSyncText then
// reads.
void SheepVsWolves::onTransitionSyncText() {
    const float w = getWidth();
    const float h = getHeight();
    _state = STATE_MERGE;
    setWaitingForChild(false);
    hideGuideGame();
    _bleat.cancel();
    for (auto* group : {&_leftSheep, &_rightSheep}) {
        for (SheepVsWolves_Item* animal : *group) {
            animal->setEnableClick(false);
            animal->run(sequence(delayFor(0.75f), fadeOut(0.5f)));
        }
    }
    playSound(assets.sound("sheep_board_in"));
    _board->setZ(10000);
    _board->setClickedBoardEnabled(false);
    // As large as the window leaves room for above the word's letters.
    const float grown = std::min(2.f, 0.42f * h / 250);
    // The target is a point of the window, but the board hangs in the layer that is still panned,
    // so the point is converted.
    _board->run(sequence(delayFor(0.75f), spawn(scaleTo(0.5f, grown),
                                                easeQuadIn(moveTo(0.5f, _rootLayer->toLocal(Vec2{w / 2, 0.6f * h}))))));

    const GAME_INFO& word = _words.current();
    const Vec2 centre{w / 2, 0.12f * h};
    // Split by characters and not by bytes, since the parts' positions index this row.
    const std::vector<std::string_view> written = platform::unicode::characters(word.board.text);
    // Each letter's cell is as wide as the letter, so that the row reads as the word, and the row is centred.
    _cells.clear();
    float width = 0;
    for (const std::string_view character : written) {
        Label* letter = addInkLabel(*_topLayer, std::string(character), readingFont, centre, 10001, colors::black);
        letter->setOpacity(0);
        width += letter->getContentSize().width;
        _cells.push_back(letter);
    }
    // Widths of 60 and 30 make a row of 90 from -45 to 45 about the centre, with the letters at
    // -15 and 30.
    std::vector<Vec2> cells;
    float x = centre.x - width / 2;
    for (Label* letter : _cells) {
        const float letterWidth = letter->getContentSize().width;
        cells.push_back({x + letterWidth / 2, centre.y});
        letter->setPosition(cells.back());
        x += letterWidth;
    }
    // Built the same way as the sheep were, so entry k holds the positions of sheep k.
    const std::vector<LINE_PART> line = lineParts(word);
    const float total = 0.25f * static_cast<float>(_lineSheep.size());
    for (std::size_t k = 0; k < _lineSheep.size(); ++k) {
        SheepVsWolves_Item* sheep = _lineSheep[k];
        sheep->setZ(20 + static_cast<int>(k));
        playSound(assets.sound("sheep_twinkle_end"));
        std::vector<std::pair<std::string, Vec2>> letters;
        const std::vector<std::string_view> text = platform::unicode::characters(sheep->getInfo().text);
        const float m = static_cast<float>(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The underscore of a filled part such as "a_e" has no position in the word; skipping
            // it keeps letters and positions in step. It still takes up room below, so the "a"
            // leaves from 50 points left of the sheep and the "e" from 50 right.
            if (text[i] == "_") continue;
            const Vec2 local = sheep->getPosition() + Vec2{-25 * (m - 1) + 50 * static_cast<float>(i), 0};
            letters.emplace_back(std::string(text[i]), local);
        }
        const float start = 0.25f * static_cast<float>(k);
        const std::vector<int> targets = line[k].positions;
        sheep->run(sequence(
            delayFor(start), call([this, sheep, letters, targets, total, start, cells] {
                playOnce(*_rootLayer, assets.animation("stars_yellow/stars_yellow"), sheep->getPosition(), 10002);
                sheep->getLableInfo()->setVisible(false);
                // Stops at the shorter list, so a letter without a position does not fly.
                for (std::size_t j = 0; j < letters.size() && j < targets.size(); ++j) {
                    const Vec2 at = _topLayer->toLocal(_rootLayer->toWorld(letters[j].second));
                    Label* flying = addInkLabel(*_topLayer, letters[j].first, 100, at, 10001, colors::black);
                    Label* landing = _cells[targets[j]];
                    // Sheep change to letters a quarter of a second apart, but the letters leave
                    // together. With four sheep the total is 1: the third changes at 0.5 and its
                    // letters wait 0.5 more. The hidden letter of the row takes over where the
                    // flying one lands.
                    flying->run(sequence(delayFor(total - start), moveTo(0.5f, cells[targets[j]]),
                                         call([landing] { landing->setOpacity(255); }), removeSelf()));
                }
            })));
    }
    after(total + 0.25f, [] { playSound(assets.sound("sheep_text_merge")); });
    after(total + 0.5f, [this] { readSyncText(); });
}

// Reads the word part by part, then whole. It uses the parts before they were split for the line,
// so "a_e" is one part with one voice and both its letters.
void SheepVsWolves::readSyncText() {
    const GAME_INFO& word = _words.current();
    std::vector<LitPart> parts;
    for (const SYNC_TEXT_INFO& part : word.sync_texts) parts.push_back({part.audio, part.positions});
    const float whole = lightPartByPart(*this, _cells, parts, lit);
    after(whole, [this] {
        playSound(_words.current().audio);
        for (Label* letter : _cells) {
            pulseLetter(*letter, lit);
            // The fade ends 1.4 seconds after the whole word starts, and each letter then removes
            // itself.
            letter->run(
                sequence(delayFor(0.6f), scaleTo(0.3f, 1, 1.2f), scaleTo(0.3f, 1, 1), fadeOut(0.2f), removeSelf()));
        }
    });
    // The next word comes on while the whole word still pulses, which then fades by itself.
    after(whole + 0.8f, [this] {
        // The labels are still fading at this point but belong to the layer; dropping the pointers
        // now leaves none behind once they are gone.
        _cells.clear();
        onNextGame();
    });
}

// Replaces the animals and swaps the board for the next word, then starts it after the board's two
// moves of half a second.
void SheepVsWolves::onTransition() {
    for (auto* group : {&_lineSheep, &_leftSheep, &_rightSheep}) {
        // Before initSheepItems, which empties these lists and would leave the old animals on the
        // layer.
        for (SheepVsWolves_Item* animal : *group) animal->removeFromParent();
    }
    initSheepItems();
    const std::vector<Vec2> slots = lineSlots();
    for (std::size_t k = 0; k < _lineSheep.size(); ++k) {
        _lineSheep[k]->setPosition(slots[k]);
        _lineSheep[k]->setZ(50);
        _lineSheep[k]->setVisible(true);
    }
    playSound(assets.sound("sheep_board_out"));
    _board->setZ(36);
    const Vec2 hanging{0.55f * getWidth(), 0.73f * getHeight()};
    const BOARD_INFO next = _words.current().board;
    // Size, word and position change while the board is above the window, so the child sees one
    // board leave and another come.
    _board->run(sequence(easeQuadOut(moveBy(0.5f, {0, getHeight()})), call([this, next] {
                             _board->setScale(boardScale());
                             playSound(assets.sound("sheep_board_in"));
                             _board->setInfo(next);
                             _board->setPosition({_board->getPosition().x, getHeight() + 300});
                         }),
                         easeBackOut(moveTo(0.5f, hanging)), call([this] { startGame(); })));
}

// Sends the sheep back into the barn, then lets the base class finish. The state guards against a
// second call and also stops self-play and hints.
void SheepVsWolves::onFinishGame() {
    if (_state == STATE_END) return;
    _state = STATE_END;
    setWaitingForChild(false);
    hideGuideGame();
    _bleat.cancel();
    const float w = getWidth();
    const float h = getHeight();
    playSound(assets.sound("sheep_board_out"));
    _board->setClickedBoardEnabled(false);
    _board->run(easeBackIn(moveBy(0.5f, {0, h})));
    _rootLayer->stopAllActions();
    _rootLayer->run(easeQuadOut(moveTo(0.45f, {})));
    for (std::size_t k = 0; k < _lineSheep.size(); ++k) {
        SheepVsWolves_Item* sheep = _lineSheep[k];
        sheep->playSheepSequence("walk", true);
        sheep->run(sequence(delayFor(0.5f * static_cast<float>(k + 1)), moveTo(1.6667f, {0.5f * w + 125, 0.6f * h}),
                            moveTo(1, {0.5f * w + 125, 0.75f * h}), hideSelf()));
    }
    // The last of n sheep sets out at 0.5n and is hidden 2.67 seconds later; the door closes half
    // a second after that. With four sheep, the last is gone at 4.67 and the end is at 5.17.
    const float end = 0.5f * static_cast<float>(_lineSheep.size() + 1) + 2.6667f;
    _door->run(sequence(delayFor(0.5f), call([this] {
                            playSound(assets.sound("sheep_door_open"));
                            _door->playSequence("open");
                        }),
                        delayFor(end - 0.5f), call([this] {
                            playSound(assets.sound("sheep_door_close"));
                            _door->playSequence("close");
                        })));
    after(0.5f, [this] { _walkSound = _rootLayer->add<LoopedSound>(assets.sound("sheep_walk")); });
    after(end, [this] {
        if (_walkSound) _walkSound->removeFromParent();
        _walkSound = nullptr;
    });
    // The base class is told only when the walk home is over and the door closes.
    after(end, [this] { TWGameBase::onFinishGame(); });
    for (SheepVsWolves_Item* animal : _leftSheep) {
        animal->setSheepFlipped(true);
        animal->playSheepSequence("wrun", true);
        animal->run(sequence(delayFor(0.5f), spawn(moveBy(2, {-500, 0}), fadeOut(2))));
    }
    for (SheepVsWolves_Item* animal : _rightSheep) {
        animal->setSheepFlipped(false);
        animal->playSheepSequence("wrun", true);
        animal->run(spawn(moveBy(2, {500, 0}), fadeOut(2)));
    }
}

void SheepVsWolves::showGuideGame(float delay) {
    // Ends a hint that is still running, so that a new word starts the wait afresh.
    hideGuideGame();
    _guide.every(Repeat{guideDelay, 1000, delay}, [this] {
        playSound(assets.sound("complete_the_word"));
        // The spoken prompt comes even when no tap is possible just now; the pointing hand needs a
        // move.
        if (const auto move = nextMove()) showTapGuideGame(move->from, 0);
    });
}

void SheepVsWolves::hideGuideGame() {
    _guide.cancel();
    hideTapGuideGame();
}

// Calls itself again after 2 to 6 seconds, until _bleat is cancelled by the merge or the end of
// the game.
void SheepVsWolves::randomSheepSound() {
    playSound(assets.sound(fmt::format("sheep_sheep{}", randomInt(1, 4))));
    _bleat.after(2 + 4 * randomFloat(0, 1), [this] { randomSheepSound(); });
}

void SheepVsWolves::autoPlay(float delay) {
    // startGame asks for this with each word; the timer from the first one keeps running across
    // words.
    if (_autoPlay.pending()) return;
    _autoPlay.every(Repeat{3, Repeat::forever, delay}, [this] {
        if (_state != STATE_LEFT_SIDE && _state != STATE_RIGHT_SIDE) return;
        std::vector<SheepVsWolves_Item*> tappable;
        std::ranges::copy_if(activeGroup(), std::back_inserter(tappable),
                             [](const SheepVsWolves_Item* animal) { return animal->isClickEnabled(); });
        // Picks among right and wrong animals alike, so self-play goes through the kicks as well.
        if (!tappable.empty()) onClickSheep(*pickOne(tappable));
    });
}

// A tap that would fill a free place, by the same test as in onClickSheep; the two have to change
// together.
std::optional<Move> SheepVsWolves::nextMove() const {
    if (!isWaitingForChild() || (_state != STATE_LEFT_SIDE && _state != STATE_RIGHT_SIDE)) return std::nullopt;
    // While the farm pans, a position read now would be out of date by the time of the tap. The
    // same goes for an animal that is moving, which is skipped below.
    if (_rootLayer->getActionCount() > 0) return std::nullopt;
    for (const SheepVsWolves_Item* animal : activeGroup()) {
        if (!animal->isClickEnabled() || animal->getActionCount() > 0) continue;
        const bool wanted = std::ranges::any_of(_lineSheep, [&](const SheepVsWolves_Item* place) {
            return place->getInfo().is_correct && place->getInfo().text == animal->getInfo().text &&
                   std::ranges::find(_reserved, place) == _reserved.end();
        });
        if (wanted) return Move::tapAt(animal->getWorldPosition());
    }
    return std::nullopt;
}
