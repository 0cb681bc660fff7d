#include "games/sentence/machine/TWGameWordMachinePipe.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/Palette.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float fullFont = 56;
constexpr float smallestFont = 30;
constexpr float screenMargin = 25;
constexpr float sentenceFromMiddle = 193;
constexpr float underlineHeight = 5;
constexpr float segmentLength = 100;
constexpr float segmentStep = 0.2f;
constexpr Color readColor = palette::coral;

Label* addPiece(Node& holder, const std::string& text, float fontSize, float x) {
    Label* label = addLabel(holder, text, fontSize, {});
    label->setAnchorPoint({0, 0});
    label->setPosition({x, 0});
    return label;
}

bool startsWithPunctuation(std::string_view text) {
    return !text.empty() && std::string_view{".,!?;:"}.find(text.front()) != std::string_view::npos;
}

}  // namespace

TWGameWordMachinePipe::TWGameWordMachinePipe() {
    loadLayout(*this, "csb/game/word_machine/pipe.csb");
    _spout = need("sprout");
    _tank = need("tank");
    _pipes = need("pipes");
    _holder = need("sentence_holder");
}

void TWGameWordMachinePipe::loadSentence(const machine::Question& question) {
    _question = question;
    _holder->removeAllChildren();
    _pieces.clear();
    _answer = nullptr;

    // The sentence starts right of the pipe's start, and ends inside the screen: its font shrinks to fit, for this
    // sentence alone.
    const float left = _pipes->getX() + 60;
    const float room = visibleSize().width - screenMargin - left;
    // The gap's line is as wide as "____" at 40, whatever the word, and the sentence closes up to it, so that its room
    // gives no answer away; it opens out to the word's own room as the word lands.
    const float lineWidth = addLabel(*_holder, "____", 40, {})->getWidth();
    const auto layOut = [this, lineWidth](float fontSize) {
        _holder->removeAllChildren();
        _pieces.clear();
        const float space = addPiece(*_holder, " ", fontSize, 0)->getWidth();
        _holder->removeAllChildren();
        float x = 0;
        const std::size_t gap = machine::gapOf(_question.pieces).value_or(0);
        for (std::size_t i = 0; i < _question.pieces.size(); ++i) {
            const bool isGap = i == gap && i > 0;
            // A stop or a comma sits right after the word before it, as in print.
            if (i > 0 && !isGap && startsWithPunctuation(_question.pieces[i])) x -= space;
            Label* label = addPiece(*_holder, isGap ? _question.rightAnswer : _question.pieces[i], fontSize, x);
            _pieces.push_back(label);
            if (isGap) {
                // The word's room, unseen.
                label->setOpacity(0);
                label->setName("answer");
                _answer = label;
                _gapShift = (label->getWidth() - lineWidth) / 2;
            }
            x += label->getWidth() + space;
        }
        // As wide as the sentence is, closed up to the line or opened out to the word.
        return x - space + std::max(0.f, -2 * _gapShift);
    };
    _fontSize = fullFont;
    if (const float width = layOut(_fontSize); width > room) {
        _fontSize = std::max(smallestFont, std::floor(_fontSize * room / width));
        layOut(_fontSize);
    }
    // The sentence is kept whole as it stands opened out to the word, laid out so, and as it stands closed up to the
    // line, until the word lands.
    float lo = 0;
    float hi = 0;
    for (const Label* piece : _pieces) {
        lo = std::min(lo, piece->getBoundingBox().minX());
        hi = std::max(hi, piece->getBoundingBox().maxX());
    }
    const auto answerAt = std::ranges::find(_pieces, _answer);
    for (auto piece = _pieces.begin(); piece != _pieces.end(); ++piece) {
        if (piece == answerAt) continue;
        (*piece)->setX((*piece)->getX() + (piece < answerAt ? _gapShift : -_gapShift));
        lo = std::min(lo, (*piece)->getBoundingBox().minX());
        hi = std::max(hi, (*piece)->getBoundingBox().maxX());
    }
    const float lineMiddle = _answer ? _answer->getBoundingBox().center().x : 0;
    lo = std::min(lo, lineMiddle - lineWidth / 2);
    hi = std::max(hi, lineMiddle + lineWidth / 2);
    // Centred right of the middle, where the picture stands above it, and inside the screen.
    const float centred = visibleSize().width / 2 + sentenceFromMiddle - (lo + hi) / 2;
    _holder->setX(keptWithin(centred, left - lo, visibleSize().width - screenMargin - hi));

    auto* underline = make<Layout>(Size{lineWidth, underlineHeight});
    underline->setBackgroundColor(palette::ink);
    underline->setName("underline");
    underline->setAnchorPoint({0.5f, 0});
    underline->setPosition(_holder->getPosition() + Vec2{lineMiddle, -3});
    addChild(underline, 1);
    // The spout stands over the middle of the line, so that the word drops out of it into the gap.
    _spout->setPosition({underline->getX(), _spout->getY()});
    buildPipe();
}

void TWGameWordMachinePipe::buildPipe() {
    _pipes->removeAllChildren();
    _segments.clear();
    const float length = _spout->getX() - _pipes->getX();
    const int count = static_cast<int>(length / segmentLength) + 1;
    for (int i = 0; i < count; ++i) {
        auto* segment = make<ImageView>("games/word_machine/pipe.png");
        segment->setSliced(true);
        segment->setContentSize({length / count + 2, segment->getHeight()});
        segment->setAnchorPoint({0, 0.5f});
        segment->setPosition({length / count * i, 0});
        segment->setScale(0);
        _pipes->addChild(segment);
        _segments.push_back(segment);
    }
}

float TWGameWordMachinePipe::runAnimationEnter() {
    const auto pop = [](Node& node, float delay) {
        node.setScale(0);
        node.run(sequence(delayFor(delay), scaleTo(0.2f, 1.5f), scaleTo(0.05f, 1)));
    };
    for (std::size_t i = 0; i < _segments.size(); ++i) pop(*_segments[i], segmentStep * i);
    pop(*_spout, segmentStep * _segments.size());
    const float half = visibleSize().width / 2;
    for (Label* piece : _pieces) {
        piece->setPosition(piece->getPosition() + Vec2{half, 0});
        // The gap keeps the word's room, unseen.
        piece->run(spawn(easeIn(moveBy(0.5f, {-half, 0}), 4), piece == _answer ? delayFor(0.5f) : fadeIn(0.5f)));
    }
    if (Node* underline = getChildByName("underline")) underline->run(fadeIn(0.5f));
    return segmentStep * _segments.size();
}

Vec2 TWGameWordMachinePipe::getGapCenter() const {
    return _answer->getWorldBox().center();
}

void TWGameWordMachinePipe::runAnimation(Callback landing, Callback read) {
    _tank->run(sequence(scaleTo(0.2f, 1, 1.3f), easeElasticOut(scaleTo(1, 1), 0.2f)));
    for (std::size_t i = 0; i < _segments.size(); ++i) {
        _segments[i]->run(
            sequence(delayFor(segmentStep * (i + 1)), scaleTo(0.3f, 1, 1.7f), easeBackOut(scaleTo(0.7f, 1))));
    }
    const float d = segmentStep * (_segments.size() + 1);
    _spout->run(sequence(delayFor(d), scaleTo(0.3f, 1, 1.3f), easeElasticOut(scaleTo(1, 1), 0.3f)));

    // Out of the spout's mouth, just below it.
    const Vec2 mouth{_spout->getX(), _spout->getBoundingBox().minY() - 5};
    Label* word = addLabel(*this, _question.rightAnswer, _fontSize, mouth, 0);
    word->setName("final_answer");
    word->setScale(50 / std::max(word->getWidth(), 1.f));
    _spout->setZ(1);
    const Vec2 target = toLocal(getGapCenter());
    word->run(sequence(delayFor(d + 0.1f), call(std::move(landing)),
                       spawn(easeBackOut(easeOut(moveTo(1, target), 3)), easeBackOut(scaleTo(1, 1)))));
    if (Node* underline = getChildByName("underline")) underline->run(sequence(delayFor(d + 0.3f), fadeOut(0.5f)));
    // The sentence opens out from the line to the word's own room as it lands.
    const auto answerAt = std::ranges::find(_pieces, _answer);
    for (auto piece = _pieces.begin(); piece != _pieces.end(); ++piece) {
        if (piece == answerAt) continue;
        const float by = piece < answerAt ? -_gapShift : _gapShift;
        (*piece)->run(sequence(delayFor(d + 0.1f), easeBackOut(moveBy(0.3f, {by, 0}))));
    }
    run(sequence(delayFor(d + 0.5f), call([this, word, read = std::move(read)] {
                     for (Node* piece : _pieces) piece->run(sequence(delayFor(0.5f), tintTo(1, readColor)));
                     word->run(sequence(delayFor(0.5f), tintTo(1, readColor)));
                     speak({_question.audioPath}, *this, read);
                 })));
}

float TWGameWordMachinePipe::runAnimationReload() {
    _spout->run(sequence(scaleTo(0.05f, 1.5f), scaleTo(0.2f, 0)));
    for (std::size_t k = 0; k < _segments.size(); ++k) {
        ImageView* segment = _segments[_segments.size() - 1 - k];
        segment->run(sequence(delayFor(segmentStep * (k + 1)), scaleTo(0.05f, 1.5f), scaleTo(0.2f, 0)));
    }
    const float r = _segments.empty() ? segmentStep : segmentStep * (_segments.size() + 1);
    const float half = visibleSize().width / 2;
    std::vector<Node*> leaving(_pieces.begin(), _pieces.end());
    if (Node* word = getChildByName("final_answer")) leaving.push_back(word);
    for (Node* node : leaving) node->run(spawn(easeIn(moveBy(0.5f, {-half, 0}), 4), fadeOut(0.5f)));
    after(std::max(r, 0.5f), [this] {
        _holder->removeAllChildren();
        _pieces.clear();
        _segments.clear();
        removeChildByName("final_answer");
        removeChildByName("underline");
    });
    return std::max(r, 0.5f);
}
