/*
 * Names the file of a bitmap font, replacing a number outside 1 to `bitmapFontCount` by a random
 * one.
 */
#include "quiz/content/generators/BitmapFonts.h"

#include <fmt/format.h>

#include "engine/Random.h"

std::string math::func::getBMfont(int number) {
    if (number < 1 || number > bitmapFontCount) number = engine::randomInt(1, bitmapFontCount);
    return fmt::format("bmfonts/font_{}/bmfont.fnt", number);
}
