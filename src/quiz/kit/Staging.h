// Puts blocks on the screen and takes them off again.
#pragma once

#include <optional>
#include <string_view>

#include "quiz/content/widgets/BlockTypes.h"
#include "quiz/framework/Placement.h"

namespace kit {

using math::animation::ObjectShowType;
using math::func::Nodes;

/// The seconds between blocks that enter or leave in turn.
constexpr float stagger = 0.1f;

/// A strip across the screen, from its shares of the screen's height, with a margin in points at both sides.
engine::Rect band(float bottom, float height, float margin = 0);
/// The strip from that share of the height up to a little below the question bar, as tall as its tallest question, and
/// the buttons beside it.
engine::Rect belowQuestion(float bottom, float margin = 0);
/// The room between the question and a bottom bar up to that share of the screen, less what the foam of the bar's
/// wavy shore covers.
engine::Rect aboveShore(float barShare);
/// The highest that anything below the question bar may reach: a little below the bar, as tall as its tallest question.
float questionFoot();
/// The height of a piece's middle: the one that its layout gives it, or lower, only as far as keeps the piece, so far
/// above and below its middle, clear of the question bar. This is the question-bar rule of every type.
float belowQuestionAt(float height, float halfHeight);
/// Where a piece of that size, let go at that point, comes to rest: as near to it as keeps the piece whole in the
/// window and clear of the question bar.
engine::Vec2 wholeBelowQuestion(engine::Size piece, engine::Vec2 at);
/// Whether so many pieces of that width, laid in one row across the narrowest window (4:3) as `layOutInLine` lays
/// them, keep a text of that size, shrunk with them, no smaller than the smallest caption.
bool readableInLine(int count, float width, float textSize);

/// Makes blocks whose content size has been changed draw at that size.
void refit(const Nodes& blocks);
/// Balanced rows in the area, so far apart, their blocks lined up as asked. Blocks that had to shrink are refitted.
void layOut(const Nodes& blocks, engine::Rect area, float gap = 20,
            math::func::ListVAlign vertical = math::func::ListVAlign::middle,
            math::func::ListHAlign horizontal = math::func::ListHAlign::center);
/// One evenly spread row, whatever the number of blocks: they shrink until they fit.
void layOutInLine(const Nodes& blocks, engine::Rect area);
/// Where to lay out one row of blocks as high as the band, so that it reaches the band's edges: layOut keeps a gap
/// above and below every row.
engine::Rect reachingEdges(engine::Rect band);
/// Blocks of one size, one under another.
void layOutInColumn(const Nodes& blocks, engine::Rect area);
/// Spreads the blocks at random over the area, each whole inside it and none over another, so that a child tells and
/// touches each: loosely around the middle as `math::func::setPositionsRandom` scatters them, or, where that lays one
/// over another (it spaces them by the first one's width, so that taller or wider ones may cross), each at a free
/// place of its own, a gap from the others. Where the area has no such places, they shrink together, down to a third
/// of their size, and then stand in rows. Returns the scale at which they are drawn.
float scatterApart(const Nodes& blocks, engine::Rect area);

/// Objects, slots, groups, answers, clocks and calendars that have a parent enter, or leave for good, one after
/// another.
void showInTurn(const Nodes& blocks, float delay = 0, ObjectShowType type = ObjectShowType::scale, float gap = stagger);
void hideInTurn(const Nodes& blocks, float delay = 0, ObjectShowType type = ObjectShowType::scale, float gap = stagger);

/// How blocks enter or leave.
struct Motion {
    ObjectShowType type = ObjectShowType::scale;
    float delay = 0;
    /// One after another so many seconds apart; without it, objects and slots go in up to five waves at random, and
    /// groups and answers all at once.
    std::optional<float> gap;
    /// One after another, every second block moves this way instead.
    std::optional<ObjectShowType> alternate;
};
/// Lets the blocks enter, or leave for good.
void enter(const Nodes& blocks, Motion motion);
void leave(const Nodes& blocks, Motion motion);

/// For what is not a block: lines, boards, commas. Fading out ends by removing the node.
void fadeInAfter(engine::Node* node, float delay, float seconds = 0.25f);
void fadeOutAfter(engine::Node* node, float delay, float seconds = 0.25f);

/// Glides by the offset, to make room for something new.
void shift(const Nodes& nodes, engine::Vec2 offset, float seconds = 0.5f);
/// Swells twice, to say "this one first".
void nudge(engine::Node* node);

}  // namespace kit
