#pragma once

#include <string>

namespace math::func {

constexpr int bitmapFontCount = 4;

/// The file of a bitmap font, counted from 1. Any other number gives one at random.
std::string getBMfont(int number);

}  // namespace math::func
