#pragma once

#include <memory>
#include <vector>

namespace math::resource {

class Image;

/// A content item lives for as long as any block, data set or quiz holds it.
using ImageRef = std::shared_ptr<Image>;
using Images = std::vector<ImageRef>;

}  // namespace math::resource

namespace math {
using resource::ImageRef;
using resource::Images;
}  // namespace math
