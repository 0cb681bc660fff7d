/*
 * Finds a piece of a word and makes letters of a label transparent, reporting the space they took.
 * The character index from characterIndexOf is the kind of position that hideLetters takes.
 */
#include "games/framework/HiddenLetters.h"

#include <cmath>

#include "core/NativeBridge.h"
#include "engine/draw/Label.h"

using namespace engine;

namespace commongames {

std::optional<int> characterIndexOf(std::string_view text, std::string_view piece) {
    const std::size_t at = text.find(piece);
    // An empty piece would be found at 0, so it needs its own test.
    if (piece.empty() || at == std::string_view::npos) return std::nullopt;
    // In "été" the "t" starts at byte 2, but only one character stands before it, so the result is
    // 1.
    return NativeBridge::utf8LengthOfString(text.substr(0, at));
}

std::optional<Rect> hideLetters(Label& label, int from, int to) {
    std::optional<Rect> box;
    for (int index = from; index < to; ++index) {
        Letter* letter = label.getLetter(index);
        if (!letter) continue;
        letter->setOpacity(0);
        const Rect own = letter->getBoundingBox();
        box = box ? box->unitedWith(own) : own;
    }
    if (!box) return std::nullopt;
    const Vec2 low{std::trunc(box->minX()), std::trunc(box->minY())};
    // Both corners are cut before the size is taken: 10.7 to 20.2 becomes 10 to 20, a width of 10.
    const Vec2 high{std::trunc(box->maxX()), std::trunc(box->maxY())};
    return Rect{low, Size{high.x - low.x, high.y - low.y}};
}

}  // namespace commongames
