// The sounds and effects by which every block answers the child.
#pragma once

#include <string>

#include "engine/Action.h"
#include "engine/Object.h"

namespace math::feedback {

constexpr engine::Color rightTint{191, 227, 149};
constexpr engine::Color wrongTint{253, 192, 193};
/// For what is brightly coloured all over, an animal say, on which the light tint would not show.
constexpr engine::Color strongWrongTint{200, 120, 120};

/// The chime of that number, from 1 to 3; any other number gives one at random.
void playRightSound(int number = 0);
void playTouchSound();
void playDropSound();
void playMoveBackSound();

/// The wrong sound, while the block shakes and the given part of it is tinted; the block's timer takes the tint away.
void showWrong(engine::Node* block, engine::Node* tinted, engine::Timer& untint, engine::Color tint = wrongTint);
/// The right sound, while the block swells and the given part of it, if any, is tinted. A tint darkens what is
/// coloured already, so a bright button is better left as it is. The block swells for so many seconds, and settles
/// in a quarter of a second.
void showRight(engine::Node* block, engine::Timer& untint, engine::Node* tinted = nullptr, float swellSeconds = 0.25f);

/// Plays an animation of the theme once, in the block's parent, centred on a point of the world.
void playEffect(const std::string& animation, const engine::Node* block, engine::Vec2 worldPoint, int z,
                float scale = 1);
/// One of the four bursts, sized to the block.
void playBurst(const engine::Node* block, engine::Vec2 worldPoint, int z);
/// A tick over the block, a moment from now, by the block's timer.
void playTick(engine::Node* block, engine::Timer& tick);
/// The same, centred on that point, such as beside a caption that it would cover, and drawn at that scale.
void playTick(engine::Node* block, engine::Timer& tick, engine::Vec2 worldPoint, float scale = 1);
/// Half the width of the tick as it is played.
constexpr float tickRadius = 66;

/// Grows by the factor and settles at the given scale.
engine::Action pop(float scale, float factor = 1.2f);

}  // namespace math::feedback
