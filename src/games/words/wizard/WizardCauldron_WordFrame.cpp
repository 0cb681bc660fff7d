/*
 * Lays a word's letters out in one centred row, each above a line, with a stretched frame behind
 * them. The letters of the last group are shrunk to nothing but keep their places, until reveal
 * pops them in. Letters and hidden positions share one numbering, the reading order that spell
 * sets up.
 */
#include "games/words/wizard/WizardCauldron_WordFrame.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/draw/Label.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "games/framework/Props.h"
#include "games/framework/SplitParts.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float letterSize = 75;
constexpr float letterGap = 10;
constexpr float narrowestCell = 44;
constexpr Vec2 framePadding{30, 14};
constexpr Size frameSize{420, 94};
constexpr float lineHeight = 3;

}  // namespace

namespace WizardCauldron {

Spelling spell(const std::vector<std::string>& parts) {
    Spelling spelling{spellParts(parts), {}};
    spelling.groups = splitPartPositions(parts, spelling.letters.size());
    return spelling;
}

WordFrame::WordFrame(const Spelling& spelling)
    : _hidden(spelling.groups.empty() ? std::vector<int>{} : spelling.groups.back()) {
    auto* row = add<Node>();
    // One cell width serves the whole row: that of the widest letter, hidden ones included, but at
    // least 44.
    float cell = narrowestCell;
    float tallest = 0;
    for (const std::string& letter : spelling.letters) {
        Label* label = addLabel(*row, letter, letterSize, {});
        cell = std::max(cell, label->getWidth());
        tallest = std::max(tallest, label->getHeight());
        _letters.push_back(label);
    }
    // Three cells of 50 give 3 * 60 - 10 = 170, with middles at -60, 0 and 60.
    const float width = static_cast<float>(_letters.size()) * (cell + letterGap) - letterGap;
    for (std::size_t i = 0; i < _letters.size(); ++i) {
        const float x = -width / 2 + cell / 2 + static_cast<float>(i) * (cell + letterGap);
        _letters[i]->setPosition({x, 6});
        auto* line = row->add<Sprite>("games/wizardcauldron/10.png");
        line->setScale(cell / std::max(1.f, line->getWidth()), lineHeight / std::max(1.f, line->getHeight()));
        line->setPosition({x, 6 - tallest / 2 + 4});
    }
    // Shrunk only after the row is measured and placed, so the gap and its line show where the
    // missing part belongs.
    for (const int at : _hidden) _letters[at]->setScale(0);
    auto* frame = NineSlice::create("games/wizardcauldron/3.png", Rect{23, 23, 1, 1});
    if (frame) {
        // 420 x 94, as drawn, and wider or taller only for a word whose letters would not fit in it.
        frame->setContentSize({std::max(frameSize.width, width + 2 * framePadding.x),
                               std::max(frameSize.height, tallest + 2 * framePadding.y)});
        frame->setName("frame");
        frame->setAnchorPoint(anchor::center);
        addChild(frame, -1);
    }
}

void WordFrame::reveal() {
    if (std::exchange(_revealed, true)) return;
    for (const int at : _hidden) {
        // Once takeLetterNodes has given the letters away the list is empty, and this check turns
        // the pop into nothing.
        if (at < std::ssize(_letters)) _letters[at]->run(easeBackOut(scaleTo(0.5f, 1)));
    }
}

bool WordFrame::isShown(int letter) const {
    return _revealed || std::ranges::find(_hidden, letter) == _hidden.end();
}

}  // namespace WizardCauldron
