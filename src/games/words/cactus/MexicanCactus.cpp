/*
 * Runs the game in which the child drags cactuses into the order that spells a word. After the
 * title, showWord builds a row in a wrong order; a drop on another cactus changes _slots, slides
 * the row and leads to checkOrder, which either hands the row back to the child or starts the
 * stars, the celebration and the next word. _slots is the truth about the order and the positions
 * on screen follow from it. The touch shield covers the time when the voice speaks, cactuses slide
 * or a word is celebrated.
 */
#include "games/words/cactus/MexicanCactus.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/kqhelper/Language.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/words/cactus/MexicanCactus_Item.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int cactusZ = 10;
constexpr float moveSeconds = 0.25f;

constexpr AssetFolder assets{"mexicancactus"};
/// A cactus that the child holds grows so much.
constexpr float liftedScale = 1.25f;
/// The least gap beside each cactus of a row, which keeps the row inside the window.
constexpr float smallestGap = 20;

}  // namespace

MexicanCactus::MexicanCactus(const GameSetup& setup)
    : _words(cactus::readWords(setup)), _answers(AnswerSound::numbered(assets.sound("mc_correct{}"), 1, 2), {}) {
    setContentSize(visibleSize());
    addScenery();
}

void MexicanCactus::addScenery() {
    const Size window = visibleSize();
    _root = add<Layout>(window);
    static_cast<Layout*>(_root)->setBackgroundColor(colors::white);
    _blocker = TouchShield::addTo(*this, colors::clear, 1000);
    if (randomInt(0, 1) == 1) {
        ImageView* back = addPicture(*_root, "games/mexicancactus/bg1.png", {window.width / 2, 0}, 1);
        back->setAnchorPoint(anchor::bottom);
    } else {
        addPicture(*_root, "games/mexicancactus/bg.png", {window.width / 2, 450}, 1);
    }
    addPicture(*_root, "games/mexicancactus/rocks.png", {window.width / 2, 175}, 2)->setName("rocks");
    _speaker = _root->add<SpeakerButton>();
    _speaker->setZ(100);
    _reminder = add<IdleReminder>(12.f, 15.f, [this] { _speaker->speak(); });
    _confetti = addAnimation(*_root, "gaf/mexicancactus/confetti/confetti.gaf",
                             {window.width / 2 - 50, window.height / 2 + 150}, 1002);
}

void MexicanCactus::onEnter() {
    TWGameBase::onEnter();
    playMusic("sounds/mexicancactuses/sfx/cactus_bgm.mp3");
    Label* title = addInkLabel(*_root, kqhelper::language::getDisplayTextForKey("games.mexican.cactus"), 100,
                               visibleSize().center(), 1000, colors::white, colors::black, 3);
    title->setName("title");
    title->setOpacity(0);
    // The first word and the countdown to the drag demonstration wait until the title has faded,
    // 1.5 seconds in.
    title->run(sequence(fadeIn(0.5f), delayFor(0.5f), fadeOut(0.5f), call([this] {
                            showWord();
                            showGuide(8);
                        }),
                        removeSelf()));
}

void MexicanCactus::showWord() {
    for (Cactus* each : std::exchange(_cactuses, {})) each->removeFromParent();
    const cactus::Word& word = _words.current();
    // Each cactus has its share of the window's width, and a gap beside it.
    const float share = visibleSize().width / static_cast<float>(word.parts.size());
    // Shrinks the cactuses until each fits its share with the gap, but never enlarges them. With a
    // share of 200, a cactus 240 wide is scaled by (200 - 20) / 240 = 0.75.
    _cactusScale = std::min(1.f, (share - smallestGap) / Cactus::size.width);
    for (std::size_t i = 0; i < word.parts.size(); ++i) {
        auto* piece = make<Cactus>(word.parts[i], word.showAsImage, static_cast<int>(i) + 1);
        piece->onPickUp = [this, piece] { onPickUp(*piece); };
        piece->onDrop = [this, piece] { onDrop(*piece); };
        piece->setScale(_cactusScale);
        _root->addChild(piece, cactusZ);
        _cactuses.push_back(piece);
    }
    std::vector<Label*> words;
    for (Cactus* each : _cactuses) {
        // A cactus without a label of that name is left out of the common text size.
        if (auto* word = each->getChildByName<Label>("word")) words.push_back(word);
    }
    shareOneSize(words);
    // The order has to be dealt before the row is placed, since placeCactuses reads _slots; with
    // zero seconds the cactuses are put there at once, without a slide.
    _slots = cactus::dealWrong(word);
    placeCactuses(0);

    _speaker->setVoices({word.question.audio});
    _reminder->restart();
    // Blocked before the voice starts, so that the release in its callback comes last.
    setBlocked(true);
    speak({word.question.audio}, *this, [this] { setBlocked(false); });
    for (Cactus* each : _cactuses) each->show(0.25f);
}

void MexicanCactus::placeCactuses(float seconds) {
    const Size window = visibleSize();
    const float count = static_cast<float>(_cactuses.size());
    const Size cactus = Cactus::size * _cactusScale;
    // Spare width is shared out evenly, up to 100 a gap. Three cactuses 200 wide in a window of
    // 1000 would get 133 each, so 100 is used, and the places 0, 1 and 2 lie at -300, 0 and 300
    // from the middle.
    const float gap = std::clamp((window.width - count * cactus.width) / count, 0.f, 100.f);
    const Vec2 middle{window.width / 2, _root->need("rocks")->getY() + cactus.height / 2};
    for (std::size_t i = 0; i < _cactuses.size(); ++i) {
        const Vec2 place = middle + Vec2{(cactus.width + gap) * (_slots[i] - (count - 1) / 2), 0};
        if (seconds > 0) {
            _cactuses[i]->settleAt(place, seconds);
        } else {
            _cactuses[i]->setPosition(place);
        }
    }
}

void MexicanCactus::showGuide(float delay) {
    _guide.after(delay, [this] {
        if (_cactuses.size() < 2) return;
        // The child must not take hold of a cactus while the demonstration moves it. The first
        // cactus travels to the second and back, _slots stays as it is, and the last step undoes
        // the shield, the height and the scale before it plans the next showing.
        setBlocked(true);
        Cactus& first = *_cactuses[0];
        const Vec2 from = first.getPosition();
        const Vec2 to = _cactuses[1]->getPosition();
        showDragGuideGame(_root->toWorld(from), _root->toWorld(to), 0.1f, 10, tapHandAnimation);
        first.setZ(cactusZ + 5);
        first.run(sequence(delayFor(0.125f), scaleTo(0.2916667f, liftedScale * _cactusScale), delayFor(0.2083333f),
                           moveTo(0.6f, to), delayFor(0.25f), moveTo(0.15f, from), call([this, &first] {
                               setBlocked(false);
                               first.setZ(cactusZ);
                               first.setScale(_cactusScale);
                               hideTapGuideGame();
                               showGuide(4.5f);
                           })));
    });
}

// Works from what is on screen: the visible cactuses sorted from left to right, so that an index
// in the row is a place. It gives no move while the game is not waiting for the child or while a
// cactus still has an action running, because positions read then would not match the places.
std::optional<Move> MexicanCactus::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    std::vector<const Cactus*> row;
    for (const Cactus* each : _cactuses) {
        if (each->isVisibleInTree()) row.push_back(each);
    }
    if (row.size() < 2 || std::ranges::any_of(row, [](const Cactus* each) { return each->getActionCount() > 0; })) {
        return std::nullopt;
    }
    std::ranges::sort(row, {}, [](const Cactus* each) { return each->getWorldPosition().x; });
    for (std::size_t place = 0; place < row.size(); ++place) {
        if (row[place]->fitsIn(static_cast<int>(place))) continue;
        // Looks only to the right, so the cactus dragged always moves to a lower place.
        for (std::size_t other = place + 1; other < row.size(); ++other) {
            if (!row[other]->fitsIn(static_cast<int>(place))) continue;
            // Aims left of the middle, because a drop that also touches the right-hand neighbour
            // would go to that one, being nearer to where the cactus came from.
            return Move::dragFrom(row[other]->getWorldPosition(), row[place]->getWorldPosition() - Vec2{60, 0});
        }
    }
    return std::nullopt;
}

void MexicanCactus::onPickUp(Cactus& cactus) {
    // Only the end of the title and the demonstration itself plan a showing, so after the first
    // pick-up none is planned again, not even for later words.
    _guide.cancel();
    hideTapGuideGame();
    _reminder->stop();
    cactus.setScale(liftedScale * _cactusScale);
    playSound(assets.sound("mc_interact"));
}

void MexicanCactus::onDrop(Cactus& cactus) {
    playSound(assets.sound("mc_release"));
    // Back to its resting scale before the overlap test, so that the lifted size does not widen
    // its reach.
    cactus.setScale(_cactusScale);
    _reminder->restart();
    const auto dragged = static_cast<std::size_t>(std::ranges::find(_cactuses, &cactus) - _cactuses.begin());
    const int from = _slots[dragged];
    std::size_t target = dragged;
    for (std::size_t i = 0; i < _cactuses.size(); ++i) {
        if (i == dragged || !_cactuses[i]->getWorldBox().intersects(cactus.getWorldBox())) continue;
        // Of the cactuses it touches, the one fewest places from the start wins: dragged from
        // place 3 over those in 1 and 2, it takes place 2. On a tie the earlier in the list stays.
        if (target == dragged || std::abs(_slots[i] - from) < std::abs(_slots[target] - from)) target = i;
    }
    // It touched no other cactus, so the order is unchanged and needs no check.
    if (target == dragged) return cactus.settleAt(cactus.getHome(), moveSeconds);

    setBlocked(true);
    _slots = cactus::insert(_slots, from, _slots[target]);
    placeCactuses(moveSeconds);
    // Waits as long as the slide lasts; the shield stays up until checkOrder has decided.
    _check.after(moveSeconds, [this] { checkOrder(); });
}

void MexicanCactus::checkOrder() {
    // Only a wrong order lifts the shield. After a right one it stays up through the celebration,
    // until the next word's voice has ended.
    if (!cactus::isRight(_words.current(), _slots)) return setBlocked(false);
    _reminder->stop();
    _speaker->silence();
    lightUp(0);
}

// Lights one place and then calls itself for the next after 0.15 seconds, so the stars run from
// left to right. The index is a place, not a position in _cactuses, hence the search in _slots,
// which finds a match because each place occurs there once.
void MexicanCactus::lightUp(std::size_t index) {
    if (index == _cactuses.size()) return after(0.75f, [this] { celebrateWord(); });
    const auto inPlace = std::ranges::find(_slots, static_cast<int>(index)) - _slots.begin();
    Node& label = _cactuses[inPlace]->getLabel();
    // The sound number wraps round: places 0 to 4 play 1, 2, 3, 0 and 1.
    playSound(assets.sound(fmt::format("mc_star_correct{}", (index + 1) % 4)));
    playOnce(*this, "gaf/mexicancactus/stars colors/stars colors.gaf", toLocal(label.getWorldPosition()), 5);
    after(0.15f, [this, index] { lightUp(index + 1); });
}

void MexicanCactus::celebrateWord() {
    for (Cactus* each : _cactuses) each->celebrate(0.1f);
    _confetti->play(false, [this] { _confetti->reset(); });
    _answers.answerWith(true, _words.getIndex() % 2);
    // The long wait lets the celebration finish before showWord removes the cactuses or the game
    // ends.
    after(12.1f, [this] {
        setBlocked(true);
        if (_words.advance()) return showWord();
        after(0.15f, [this] { onFinishGame(); });
    });
}

// The shield and the waiting flag change together, so that nextMove offers no drag while touches
// are held off.
void MexicanCactus::setBlocked(bool blocked) {
    _blocker->setVisible(blocked);
    setWaitingForChild(!blocked);
}
