/*
 * Lays the blocks out first, then adds them to the content layer and starts their entrance. Each
 * step calls _blocks() afresh, so hide takes away what the list holds by then.
 */
#include "quiz/kit/Blocks.h"

namespace kit {

void Blocks::show(engine::Rect area, Motion entrance, int z) {
    layOut(_blocks(), area);
    showWhereTheyAre(entrance, z);
}

void Blocks::showInLine(engine::Rect area, Motion entrance, int z) {
    layOutInLine(_blocks(), area);
    showWhereTheyAre(entrance, z);
}

float Blocks::showScattered(engine::Rect area, Motion entrance, int z) {
    const float scale = scatterApart(_blocks(), area);
    showWhereTheyAre(entrance, z);
    return scale;
}

void Blocks::showWhereTheyAre(Motion entrance, int z) {
    _quiz.addAll(_blocks(), z);
    enter(_blocks(), entrance);
}

void Blocks::hide() {
    leave(_blocks(), exit);
}

}  // namespace kit
