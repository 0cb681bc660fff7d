#pragma once

#include "engine/Geometry.h"

/// The app's colours, and its smallest text, for whatever is drawn in code.
namespace palette {

/// The smallest text that a child reads, in points: every text that shrinks to fit stops at it. A widget that scales
/// itself to fit lays itself out so that none of its texts is drawn smaller.
constexpr float smallestTextSize = 21;

constexpr auto ink = engine::Color::hex(0x23395B);
constexpr auto sky = engine::Color::hex(0xBFEAFF);
constexpr auto sea = engine::Color::hex(0x3FB4E8);
constexpr auto sand = engine::Color::hex(0xFFE8B0);
constexpr auto leaf = engine::Color::hex(0x51CF66);
constexpr auto sun = engine::Color::hex(0xFFD43B);
constexpr auto orange = engine::Color::hex(0xFF9F43);
constexpr auto coral = engine::Color::hex(0xFF6B6B);
constexpr auto violet = engine::Color::hex(0x7C66F0);
constexpr auto panel = engine::colors::white;
/// Behind every popup, whether its layout or its code dims the screen: the layouts' "ink/55".
constexpr auto backdrop = ink.withAlpha(140);

}  // namespace palette
