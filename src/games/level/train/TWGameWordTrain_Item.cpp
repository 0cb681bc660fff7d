/*
 * Builds one wagon with its word and two boxes, and carries the turn from the fade-in to the
 * reading of the word. The boxes are made without touch; onShow cuts the gap, fades everything in
 * and only then opens them. A drop goes to onDrop, which sends the box back or locks it into the
 * gap, and complete then lifts and reads the word. The game hears of the answer first and of the
 * end of the turn later, through the two delegate callbacks.
 */
#include "games/level/train/TWGameWordTrain_Item.h"

#include <fmt/format.h>

#include <array>

#include "core/Palette.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/HiddenLetters.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using train::assets;

namespace {

constexpr Size boxSize{150, 104};
constexpr float wordFontSize = 130;
constexpr float smallestWordFont = 48;
constexpr float captionFontSize = 130;
constexpr float smallestCaptionFont = 36;
constexpr float underlineHeight = 8;
constexpr Color completedColor = palette::coral;

}  // namespace

TWGameWordTrain_Item::TWGameWordTrain_Item(train::Word word, const DataAdapter& piece, const DataAdapter& distractor,
                                           Answers& answers, Delegate delegate)
    : _word(std::move(word)), _answers(answers), _delegate(std::move(delegate)) {
    loadLayout(*this, "csb/game/word_train/GameWordTrain_Item.csb");
    setName("wordtrain_item");
    _wordArea = need<Layout>("layout_text");
    _wordArea->setCascadeOpacity(true);
    _label = addLabel(*_wordArea, "", wordFontSize, _wordArea->getContentSize().center());
    _label->setName("text");
    setTextToFit(*_label, _word.item.text, wordFontSize, _wordArea->getContentSize(), smallestWordFont);
    // The word stays unseen until onShow has hidden the piece, or the child would see the answer.
    _label->setOpacity(0);

    // The right box is on either side by chance; its index is also what onDrop and the guide go
    // by.
    _rightIndex = randomInt(0, 1);
    std::array<Label*, 2> captions{};
    for (int i = 0; i < 2; ++i) {
        Node* holder = need(fmt::format("layout_character{}", i + 1));
        auto* box = make<DraggablePiece>(boxSize);
        box->setPosition(holder->getPosition());
        box->setCascadeOpacity(true);
        addPicture(*box, assets.picture("box"), boxSize.center());
        const std::string& caption = i == _rightIndex ? piece.text : distractor.text;
        Label* label = addLabel(*box, "", captionFontSize, boxSize.center(), 1);
        // The caption is held to 85 percent of the box, 127.5 by 88.4 points, which leaves a rim
        // around it.
        setTextToFit(*label, caption, captionFontSize, boxSize * 0.85f, smallestCaptionFont);
        captions[i] = label;
        box->setName("option_" + caption);
        box->setOpacity(0);
        box->setTouchEnabled(false);
        // Only the wrong box gets a voice of its own on being picked up.
        box->onPickUp = [caption, voice = i == _rightIndex ? std::string() : distractor.audio] {
            playSound(voice);
            playSound(assets.sound("wordtrain_drag"));
        };
        box->onDrop = [this, i] { onDrop(i); };
        box->returnMotion = [](Vec2 home) { return easeBackOut(moveTo(0.5f, home)); };
        // The box takes the holder's position, so it has to hang on the holder's parent, where
        // that position is measured.
        holder->getParent()->addChild(box, 5);
        _options[i] = box;
    }
    shareOneSize(captions);
}

void TWGameWordTrain_Item::onShow(Callback ready) {
    playSound(assets.sound("wordtrain_showup"));
    const std::optional<Rect> gap = hideLetters(*_label, _word.from, _word.to);
    // Without a gap the middle of the whole word serves as the place to land.
    _gapMiddle = gap ? gap->center().x : _label->getContentSize().width / 2;
    if (gap) {
        auto* underline = make<Layout>(Size{gap->size.width, underlineHeight});
        underline->setBackgroundColor(palette::ink);
        // The line lies just under the gap: with the gap's lower edge at 20 it is placed at 12.
        underline->setPosition({gap->minX(), gap->minY() - underlineHeight});
        underline->setName("gach_ngang");
        _label->addChild(underline);
        _underline = underline;
    }
    for (DraggablePiece* box : _options) box->run(fadeIn(0.25f));
    // The boxes fade in during the first quarter second and the word during the second, so
    // dragging opens after half a second. _ready is set before the callback, which lets the game
    // ask for a move at once.
    _label->run(sequence(delayFor(0.25f), fadeIn(0.25f), call([this, ready = std::move(ready)] {
                             for (DraggablePiece* box : _options) box->setTouchEnabled(true);
                             _ready = true;
                             if (ready) ready();
                         })));
}

Vec2 TWGameWordTrain_Item::getGuideStartingPoint() const {
    return _options[_rightIndex]->getWorldBox().center();
}

// The hand stops 30 points above the middle of the underline, in the gap itself, or at the middle
// of the word if there is no underline.
Vec2 TWGameWordTrain_Item::getGuideStoppingPoint() const {
    return _underline ? _underline->getWorldBox().center() + Vec2{0, 30} : _label->getWorldBox().center();
}

void TWGameWordTrain_Item::onDrop(int index) {
    DraggablePiece& box = *_options[index];
    // The right box dropped off the word springs back without a word; touching the word anywhere is enough.
    if (index == _rightIndex && !box.getWorldBox().intersects(_wordArea->getWorldBox())) return box.springBack();
    if (index != _rightIndex) {
        // The wrong piece is heard wrong once it is back in its place.
        return box.springBack([sound = _answers.soundOf(false)] { playSound(sound); });
    }
    // From here the answer counts. Both boxes are closed and _ready is cleared before the box
    // glides, so no second drop or move can come in while it does.
    _answers.answer(true);
    _ready = false;
    for (DraggablePiece* each : _options) each->setTouchEnabled(false);
    // With two boxes, 1 - index is the other one: 0 gives 1 and 1 gives 0.
    _options[1 - index]->run(fadeOut(0.25f));
    if (_delegate.onAnswerTrue) _delegate.onAnswerTrue();
    // The box stands in the gap, as high as the word, and stays there as the piece of it.
    const Vec2 inGap{_label->toWorld({_gapMiddle, 0}).x, _wordArea->toWorld(_label->getPosition()).y};
    // The reading waits until the box has settled, since complete hangs it on the word area.
    box.lockAt(inGap, [this] { complete(); });
}

void TWGameWordTrain_Item::complete() {
    // The box with the piece stays in the gap and goes with the word, which is then read whole.
    _options[_rightIndex]->reparent(_wordArea, 1);
    if (_underline) _underline->run(fadeOut(0.5f));
    // A second later the word rises, red, and is read.
    _wordArea->run(sequence(delayFor(1), call([this] {
                                _label->setColor(completedColor);
                                // The area moves rather than the label, so the box in the gap
                                // rises and sinks with the word.
                                _wordArea->run(moveBy(0.2f, {0, 20}));
                                speak({_word.item.audio}, *this, [this] {
                                    _wordArea->run(sequence(moveBy(0.2f, {0, -20}),
                                                            call([this] { _label->setColor(colors::white); }),
                                                            delayFor(0.5f), call([this] {
                                                                // The turn ends before the last fade: the game waits
                                                                // half a second of its own before the train leaves,
                                                                // which is as long as this fade takes.
                                                                if (_delegate.onFinishTurn) _delegate.onFinishTurn();
                                                            }),
                                                            fadeOut(0.5f)));
                                });
                            })));
}
