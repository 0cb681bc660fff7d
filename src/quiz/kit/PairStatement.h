// A statement about two pictures ("the first is heavier than the second"), drawn so that it holds or fails.
#pragma once

#include <string_view>

#include "quiz/content/model/Comparison.h"
#include "quiz/content/model/ImageRef.h"
#include "quiz/kit/Draws.h"

namespace kit {

enum class Relation { equal, different, less, more };

/// Two pictures, in the statement's order, and the size level at which each is drawn.
struct Pair {
    math::Images pictures;
    Numbers levels;
};

/// Whether "the first is <relation> the second" holds for the pair as it is drawn.
bool holds(Relation relation, const Pair& pair, math::comparison::Key key);

/// A pair from the candidates, which share what the activity keeps alike, for which the statement holds or fails.
/// Two that are alike are two pictures that agree in the key, or one picture twice, as `alike` says; two that differ
/// differ in the key. Under `size` the levels make the
/// difference, and one picture may stand twice; under `weight` and `hold` the
/// heavier is drawn larger. Two different pictures also differ in `differIn`, a key of the pictures ("id", a property;
/// empty or "none" for no more than that). Fails the set-up when no two candidates can make it.
enum class Alike { twoThatAgree, onePictureTwice };
Pair drawPair(const math::Images& candidates, Relation relation, math::comparison::Key key, bool holding,
              Alike alike = Alike::twoThatAgree, std::string_view differIn = {});

}  // namespace kit
