// Finding a content item by the id that an activity's options name.
#pragma once

#include <string>
#include <string_view>

#include "quiz/content/model/Image.h"

namespace kit {

/// An id as it is compared: without its spaces, and cut at its first tab.
std::string normalizedId(std::string_view id);

/// The first item of the list whose id matches, both read as normalizedId says; null when none does. Case counts.
math::ImageRef itemById(const math::Images& items, std::string_view id);

}  // namespace kit
