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

void Blocks::showScattered(engine::Rect area, Motion entrance, int z) {
    math::func::setPositionsRandom(_blocks(), area);
    // The scatter is spaced by the first block: a wider one is kept whole inside the area by its own size.
    for (engine::Node* block : _blocks()) {
        const engine::Size half = block->getContentSize() * 0.5f;
        const engine::Vec2 at = block->getPosition();
        block->setPosition({engine::keptWithin(at.x, area.minX() + half.width, area.maxX() - half.width),
                            engine::keptWithin(at.y, area.minY() + half.height, area.maxY() - half.height)});
    }
    showWhereTheyAre(entrance, z);
}

void Blocks::showWhereTheyAre(Motion entrance, int z) {
    _quiz.addAll(_blocks(), z);
    enter(_blocks(), entrance);
}

void Blocks::hide() {
    leave(_blocks(), exit);
}

}  // namespace kit
