#pragma once

#include <string_view>

namespace engine {
class ImageView;
}

namespace math::func {

/// Shows a picture nine-sliced, keeping these shares of its width and height unstretched at each edge.
/// With shares of 0 the whole picture is stretched. Either way the view keeps the size that it is given.
void setSlicedPicture(engine::ImageView* view, std::string_view file, float keepX, float keepY);

}  // namespace math::func
