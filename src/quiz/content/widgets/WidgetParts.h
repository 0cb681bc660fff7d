#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "quiz/content/widgets/BlockTypes.h"

namespace engine {
class ImageView;
class Label;
class Node;
class Text;
}  // namespace engine

// What the math widgets are put together from. Files are named within the theme, and boxes are in the parent's space.
namespace math::widget {

engine::ImageView* addPicture(engine::Node& parent, std::string_view file, engine::Rect box, int z);
/// A picture whose corners keep their shape.
engine::ImageView* addPlate(engine::Node& parent, std::string_view file, engine::Rect box, int z);
/// In ink, centred on the place.
engine::Text* addText(engine::Node& parent, std::string text, float fontSize, engine::Vec2 place, int z);
/// The width of the label's widest word, which no line that it breaks into can be narrower than.
float widestWord(const engine::Label& label);

/// The entrance and the exit of clocks and calendars, which spin for the type `fade` too. The exit removes the widget.
void playEntrance(engine::Node& widget, float delay, animation::ObjectShowType type);
void playExit(engine::Node& widget, float delay, animation::ObjectShowType type);

}  // namespace math::widget
