#include "quiz/kit/Staging.h"

#include "core/Palette.h"
#include "engine/Engine.h"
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
    // The narrowest window that the app plays in, so that no window refuses what another plays.
    const float across = visibleSize().height * 4 / 3 - 2 * lineMargin;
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
