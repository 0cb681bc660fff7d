/*
 * Finds a content item by id, comparing both ids in a reduced form so that stray spaces or text
 * after a tab do not matter.
 */
#include "quiz/kit/ItemById.h"

#include <algorithm>

namespace kit {

// "ab 12\tx" becomes "ab12".
std::string normalizedId(std::string_view id) {
    std::string text;
    text.reserve(id.size());
    std::ranges::copy_if(id, std::back_inserter(text), [](char c) { return c != ' '; });
    if (const auto tab = text.find('\t'); tab != std::string::npos) text.resize(tab);
    return text;
}

math::ImageRef itemById(const math::Images& items, std::string_view id) {
    const std::string wanted = normalizedId(id);
    // Null entries in the list are passed over.
    const auto found = std::ranges::find_if(
        items, [&](const math::ImageRef& item) { return item && normalizedId(item->id) == wanted; });
    return found == items.end() ? nullptr : *found;
}

}  // namespace kit
