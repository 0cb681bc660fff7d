/*
 * Lays out a sentence as a centred row and reads it by a chain of callbacks. A reading first makes
 * sure that the row stands, then keeps a copy of the words and handles one word at a time: it
 * finds the word's place, pulses it and speaks, and the end of the speech starts the next. The set
 * of places already lit lasts between readings, so that one which goes on from a later word also
 * goes on along the row.
 */
#include "games/framework/SentenceGroup.h"

#include <algorithm>

#include "core/Palette.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float gap = 20;
constexpr float rowY = -10;
constexpr float fullFontSize = 60;
constexpr float smallestFontSize = 30;
constexpr float pictureWidth = 100;
constexpr Color litInk = palette::sun;

void letter(Label& label, const SentenceGroup::Lettering& lettering) {
    label.setTextColor(lettering.ink);
    label.setOutline(lettering.edge, lettering.edgeWidth);
}

// The gaps lie only between the words, one fewer than there are words. A width of 0 gives the gaps
// alone: 60 for four words.
float rowWidth(std::size_t count, float eachWidth) {
    return static_cast<float>(count) * (eachWidth + gap) - gap;
}

}  // namespace

void SentenceGroup::setLettering(Lettering resting, Lettering lit) {
    _lettering.emplace(resting, lit);
}

void SentenceGroup::fitFontSize(const std::vector<WordSync>& words) {
    // The words are measured as one text, so that all of them get the same font size.
    std::string text;
    for (const WordSync& word : words) text += word.text + " ";
    Label* measure = addLabel(*this, "", fullFontSize, {});
    // The gaps do not shrink with the font, so they are taken off first: a group 800 wide with
    // four words leaves 740 for the text. A row of very many words still keeps a room of 30, never
    // zero or less.
    const float room = std::max(_width - rowWidth(words.size(), 0), smallestFontSize);
    setTextToFit(*measure, text, fullFontSize, {room, 10 * fullFontSize}, smallestFontSize);
    _fontSize = measure->getFontSize();
    // The measuring label was added only to find the size, and must not stay in the row.
    measure->removeFromParent();
}

void SentenceGroup::initLabels(const std::vector<WordSync>& words) {
    // Both kinds of row share this flag, so whichever is asked for first is the one built. Later
    // calls leave it standing, even when they bring other words.
    if (!std::exchange(_needsBuild, false)) return;
    removeAllChildren();
    fitFontSize(words);
    float sum = 0;
    for (const WordSync& word : words) {
        Label* label = addLabel(*this, word.text, _fontSize, {});
        if (_lettering) letter(*label, _lettering->first);
        sum += label->getContentSize().width;
        _labels.push_back(label);
    }
    // Starts at the left end of a row centred on 0. Widths of 100 and 60 make 180 with the gap, so
    // x begins at -90 and the centres lie at -40 and 60.
    float x = -(sum + rowWidth(words.size(), 0)) / 2;
    for (Label* label : _labels) {
        const float width = label->getContentSize().width;
        label->setPosition({x + width / 2, rowY});
        x += width + gap;
    }
}

void SentenceGroup::initImages(const std::vector<WordSync>& words) {
    if (!std::exchange(_needsBuild, false)) return;
    removeAllChildren();
    const float x0 = -rowWidth(words.size(), pictureWidth) / 2;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Three pictures take 340, so their centres lie at -120, 0 and 120.
        ImageView* picture =
            addPicture(*this, words[i].imagePath, {x0 + pictureWidth / 2 + (pictureWidth + gap) * i, rowY});
        fitInto(*picture, {pictureWidth, pictureWidth});
        // A picture shows no text, so its name carries the word by which readNext finds it.
        picture->setName(words[i].text);
        _pictures.push_back(picture);
    }
}

void SentenceGroup::repeatSentence(const std::vector<WordSync>& words, std::size_t from, Callback done) {
    initLabels(words);
    read(words, from, std::move(done));
}

void SentenceGroup::repeatSentenceImage(const std::vector<WordSync>& words, std::size_t from, Callback done) {
    initImages(words);
    read(words, from, std::move(done));
}

void SentenceGroup::read(const std::vector<WordSync>& words, std::size_t from, Callback done) {
    // The reading goes on through callbacks after this call has returned, so it needs words of its
    // own.
    _reading = words;
    // A reading from the start may light every place again. One that goes on from a later word
    // keeps the marks: in "the cat the", going on from 2 after the first two were read lights the
    // second "the".
    if (from == 0) _flashed.clear();
    readNext(from, std::move(done));
}

void SentenceGroup::readNext(std::size_t from, Callback done) {
    if (from >= _reading.size()) {
        if (done) done();
        return;
    }
    const WordSync& word = _reading[from];
    // A word that the sentence holds twice lights its own place each time.
    Node* shown = nullptr;
    for (Label* label : _labels) {
        if (!_flashed.contains(label) && label->getText() == word.text) {
            shown = label;
            break;
        }
    }
    for (ImageView* picture : _pictures) {
        if (!shown && !_flashed.contains(picture) && picture->getName() == word.text) shown = picture;
    }
    // A word without a free place in the row is still spoken; only the lighting is left out.
    if (shown) {
        _flashed.insert(shown);
        // The pulse is relative to the node's own scale, since fitInto may have given a picture
        // another one than 1.
        const float scale = shown->getScale();
        if (auto* label = dynamic_cast<Label*>(shown)) {
            const Lettering resting{label->getTextColor(), label->getOutlineColor(), label->getOutlineWidth()};
            const Lettering lit = _lettering ? _lettering->second : Lettering{litInk, resting.edge, resting.edgeWidth};
            letter(*label, lit);
            label->run(sequence(scaleTo(0.2f, 1.2f * scale), scaleTo(0.2f, scale),
                                call([label, resting] { letter(*label, resting); })));
        } else {
            shown->run(sequence(scaleTo(0.2f, 1.2f * scale), scaleTo(0.2f, scale)));
        }
    }
    speak({word.audioPath}, *this,
          [this, from, done = std::move(done)]() mutable { readNext(from + 1, std::move(done)); });
}
