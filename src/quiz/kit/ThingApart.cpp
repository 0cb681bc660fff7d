/*
 * Centres an object near the top of an area and returns that area shortened from the top.
 */
#include "quiz/kit/ThingApart.h"

namespace kit {

engine::Rect standApart(Quiz& quiz, Math_Object* thing, engine::Rect area, float height, float above, float delay) {
    constexpr float below = 20;
    thing->setPosition({area.center().x, area.maxY() - height * 0.5f - above});
    quiz.addChildNode(thing, 1);
    thing->onShow(delay);
    // The origin stays, so the top comes down: of 500, a height of 100 and 30 above leave 350.
    area.size.height -= height + above + below;
    return area;
}

}  // namespace kit
