#include "quiz/kit/Staging.h"

#include <algorithm>
#include <functional>

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/widgets/Calendar.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/content/widgets/clocks/ClockBase.h"
#include "quiz/framework/Math_Answer.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Object.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/Math_Slot.h"

using namespace engine;

namespace kit {
namespace {

void asBlock(Node* node, auto function) {
    if (auto* object = dynamic_cast<Math_Object*>(node)) function(object);
    if (auto* slot = dynamic_cast<Math_Slot*>(node)) function(slot);
    if (auto* group = dynamic_cast<Math_Group*>(node)) function(group);
    if (auto* answer = dynamic_cast<Math_Answer*>(node)) function(answer);
}

/// Clocks and calendars with a parent, which are no blocks and enter and leave as widgets do.
bool isWidget(const Node* node) {
    return node->getParent() &&
           (dynamic_cast<const math::ClockBase*>(node) || dynamic_cast<const math::calendar::Calendar*>(node));
}

void refit(Node* node) {
    if (auto* object = dynamic_cast<Math_Object*>(node)) object->fitObjectSize();
    if (auto* slot = dynamic_cast<Math_Slot*>(node)) slot->fitSlotSize();
    if (auto* group = dynamic_cast<Math_Group*>(node)) group->fitGroupSize();
    if (auto* answer = dynamic_cast<Math_Answer*>(node)) answer->fitAnswerSize();
}

/// setPositions starts a new row unless there is a little more than its gap of 20 around every block.
constexpr float rowGap = 21;
/// The margin at either side of a row that reaches across the screen.
constexpr float lineMargin = 20;

/// The scale at which blocks so wide together lie in one row across that width, with a gap beside each: 1 where they
/// fit as they are, none where not even the gaps fit.
std::optional<float> inLineShrink(std::size_t count, float width, float across) {
    const float room = across - rowGap * static_cast<float>(count + 1);
    if (room <= 0) return std::nullopt;
    return std::min(1.f, room / width);
}

}  // namespace

void refit(const Nodes& blocks) {
    for (Node* block : blocks) refit(block);
}

Rect band(float bottom, float height, float margin) {
    const Size screen = visibleSize();
    return {margin, bottom * screen.height, screen.width - 2 * margin, height * screen.height};
}

Rect belowQuestion(float bottom, float margin) {
    return band(bottom, questionFoot() / visibleSize().height - bottom, margin);
}

Rect aboveShore(float barShare) {
    constexpr float foam = 30;
    Rect room = belowQuestion(barShare, 20);
    room.origin.y += foam;
    room.size.height -= foam;
    return room;
}

float questionFoot() {
    return Math_Question::roomTopBelowLatest();
}

float belowQuestionAt(float height, float halfHeight) {
    return std::min(height, questionFoot() - halfHeight);
}

Vec2 wholeBelowQuestion(Size piece, Vec2 at) {
    return {keptWithin(at.x, piece.width / 2, visibleSize().width - piece.width / 2),
            keptWithin(at.y, piece.height / 2, questionFoot() - piece.height / 2)};
}

bool readableInLine(int count, float width, float textSize) {
    const float across = narrowestStage.width - 2 * lineMargin;
    const std::optional<float> shrink =
        inLineShrink(static_cast<std::size_t>(std::max(count, 0)), width * static_cast<float>(count), across);
    // A text is fitted into its shrunk box with a little room to spare, about a tenth smaller.
    return shrink && 0.9f * textSize * *shrink >= palette::smallestTextSize;
}

void layOut(const Nodes& blocks, Rect area, float gap, math::func::ListVAlign vertical,
            math::func::ListHAlign horizontal) {
    std::vector<Size> sizes;
    for (const Node* block : blocks) sizes.push_back(block->getContentSize());
    math::func::setPositions(blocks, area, gap, vertical, horizontal);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i]->getContentSize() != sizes[i]) refit(blocks[i]);
    }
}

void layOutInLine(const Nodes& blocks, Rect area) {
    float width = 0;
    for (const Node* block : blocks) width += block->getWidth();
    if (const std::optional<float> shrink = inLineShrink(blocks.size(), width, area.size.width);
        shrink && *shrink < 1) {
        for (Node* block : blocks) {
            block->setContentSize(block->getContentSize() * *shrink);
            refit(block);
        }
    }
    layOut(blocks, area);
}

Rect reachingEdges(Rect band) {
    return {band.origin - Vec2{0, rowGap}, band.size + Size{0, 2 * rowGap}};
}

namespace {

/// Two blocks of the loose scatter may cross by so much of the smaller, across and up, as the corners of two round
/// things' boxes do where the things touch: what they show does not meet.
constexpr float crossingShare = 0.1f;

bool anyLiesOver(const Nodes& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            const Rect a = blocks[i]->getBoundingBox();
            const Rect b = blocks[j]->getBoundingBox();
            const Rect shared = a.intersectedWith(b);
            if (shared.size.width > crossingShare * std::min(a.size.width, b.size.width) &&
                shared.size.height > crossingShare * std::min(a.size.height, b.size.height))
                return true;
        }
    }
    return false;
}

/// Draws a block smaller as it looks: a picture that fills its object shrinks with it, where refitting the object
/// would draw the picture at the object's share of its box.
void shrink(Node* block, float factor) {
    auto* object = dynamic_cast<Math_Object*>(block);
    const Size picture = object ? object->getImage()->getContentSize() : Size{};
    block->setContentSize(block->getContentSize() * factor);
    refit(block);
    if (object) object->getImage()->setFixedSize(picture * factor);
}

/// Each block, the largest first, at a random point where it is whole inside the area and a gap from those placed
/// before it; false where one finds no such point.
bool placeApart(Nodes blocks, Rect area) {
    constexpr float gap = 20;
    constexpr int triesPerBlock = 200;
    std::ranges::sort(blocks, std::greater{}, [](const Node* block) {
        const Size size = block->getContentSize();
        return size.width * size.height;
    });
    for (auto placed = blocks.begin(); placed != blocks.end(); ++placed) {
        const Size half = (*placed)->getContentSize() * 0.5f;
        if (2 * half.width > area.size.width || 2 * half.height > area.size.height) return false;
        const auto isFree = [&] {
            const Rect box = (*placed)->getBoundingBox().inset(-gap);
            return std::none_of(blocks.begin(), placed,
                                [&](const Node* other) { return box.intersects(other->getBoundingBox()); });
        };
        bool found = false;
        for (int tries = 0; tries < triesPerBlock && !found; ++tries) {
            (*placed)->setPosition({randomFloat(area.minX() + half.width, area.maxX() - half.width),
                                    randomFloat(area.minY() + half.height, area.maxY() - half.height)});
            found = isFree();
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

float scatterApart(const Nodes& blocks, Rect area) {
    if (blocks.empty()) return 1;
    math::func::setPositionsRandom(blocks, area);
    // The scatter is spaced by the first block: a wider one is kept whole inside the area by its own size.
    for (Node* block : blocks) {
        const Size half = block->getContentSize() * 0.5f;
        const Vec2 at = block->getPosition();
        block->setPosition({keptWithin(at.x, area.minX() + half.width, area.maxX() - half.width),
                            keptWithin(at.y, area.minY() + half.height, area.maxY() - half.height)});
    }
    if (!anyLiesOver(blocks)) return 1;
    constexpr int drawsPerSize = 5;
    constexpr float shrinkStep = 0.95f;
    constexpr float smallest = 1.f / 3;
    const float width = blocks.front()->getContentSize().width;
    for (float scale = 1; scale >= smallest; scale *= shrinkStep) {
        for (int draw = 0; draw < drawsPerSize; ++draw) {
            if (placeApart(blocks, area)) return scale;
        }
        for (Node* block : blocks) shrink(block, shrinkStep);
    }
    layOut(blocks, area);
    return blocks.front()->getContentSize().width / width;
}

void layOutInColumn(const Nodes& blocks, Rect area) {
    constexpr float gap = 20;
    const float pitch = (area.size.height - gap) / std::max<std::size_t>(blocks.size(), 1);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Node* block = blocks[i];
        const float fit = std::min(area.size.width / block->getWidth(), (pitch - gap) / block->getHeight());
        if (fit > 0 && fit < 1) {
            block->setContentSize(block->getContentSize() * fit);
            refit(block);
        }
        const float apart = std::min(pitch, block->getHeight() + 2 * gap);
        block->setPosition(area.center() + Vec2{0, ((blocks.size() - 1) / 2.f - i) * apart});
    }
}

void showInTurn(const Nodes& blocks, float delay, ObjectShowType type, float gap) {
    for (Node* node : blocks) {
        asBlock(node, [&](auto* block) { block->onShow(delay, type); });
        if (isWidget(node)) math::widget::playEntrance(*node, delay, type);
        delay += gap;
    }
}

void hideInTurn(const Nodes& blocks, float delay, ObjectShowType type, float gap) {
    for (Node* node : blocks) {
        asBlock(node, [&](auto* block) { block->setDisable(delay, type); });
        if (isWidget(node)) math::widget::playExit(*node, delay, type);
        delay += gap;
    }
}

namespace {

/// Waves move objects and slots only: the groups and answers among the blocks go all at once.
Nodes withoutWaves(const Nodes& blocks) {
    Nodes rest;
    for (Node* node : blocks) {
        if (!dynamic_cast<Math_Object*>(node) && !dynamic_cast<Math_Slot*>(node)) rest.push_back(node);
    }
    return rest;
}

}  // namespace

namespace {

/// One after another, each its own way when every second one moves another.
void inTurn(const Nodes& blocks, const Motion& motion,
            const std::function<void(const Nodes&, float delay, ObjectShowType type, float gap)>& move) {
    if (!motion.alternate) return move(blocks, motion.delay, motion.type, *motion.gap);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        move({blocks[i]}, motion.delay + *motion.gap * static_cast<float>(i),
             i % 2 == 0 ? motion.type : *motion.alternate, 0);
    }
}

}  // namespace

void enter(const Nodes& blocks, Motion motion) {
    if (motion.gap) return inTurn(blocks, motion, showInTurn);
    Math_Quiz::randomShow(blocks, motion.delay, motion.type);
    showInTurn(withoutWaves(blocks), motion.delay, motion.type, 0);
}

void leave(const Nodes& blocks, Motion motion) {
    if (motion.gap) return inTurn(blocks, motion, hideInTurn);
    Math_Quiz::randomHide(blocks, motion.delay, motion.type);
    hideInTurn(withoutWaves(blocks), motion.delay, motion.type, 0);
}

void fadeInAfter(Node* node, float delay, float seconds) {
    node->setOpacity(0);
    node->run(sequence(delayFor(delay), fadeIn(seconds)));
}

void fadeOutAfter(Node* node, float delay, float seconds) {
    node->run(sequence(delayFor(delay), fadeOut(seconds), removeSelf()));
}

void shift(const Nodes& nodes, Vec2 offset, float seconds) {
    for (Node* node : nodes) node->run(easeBackOut(moveBy(seconds, offset)));
}

void nudge(Node* node) {
    node->run(repeat(sequence(scaleTo(0.1f, 1.1f), scaleTo(0.1f, 1)), 2));
}

}  // namespace kit
