// A number shown as base-ten blocks: a tower of ten for each ten, and the ones as a tower of five and a tower of the
// rest.
#pragma once

#include <map>

#include "quiz/kit/Quiz.h"

namespace kit {

/// One colour's block pictures of the activity, by the number of blocks that each shows.
std::map<int, math::ImageRef> blocksOfOneColor(kqdata::ActivityData& data);
/// The towers that show the number: a tower of ten for each ten, then a tower of five when there are five ones or
/// more, then a tower of the ones left (47 is four tens, a five and a two). Fails the set-up when a tower that it
/// needs is missing.
math::Images towersFor(int number, const std::map<int, math::ImageRef>& blocks);
/// An object for each tower, as high as it is. Each tower's picture is as high as a ten, so that all have blocks of
/// one size.
Quiz::Objects createTowers(const math::Images& towers, float height);
/// Stands them side by side, close together, in the middle of the area, the ones set apart from the tens. Towers
/// taller than the area shrink alike to its height.
void layOutTowers(const Nodes& towers, engine::Rect area);

}  // namespace kit
