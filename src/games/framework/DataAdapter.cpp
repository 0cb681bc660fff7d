/*
 * Copies a content item's id, picture path, names and voices into plain fields, in the content
 * language for the voices.
 */
#include "games/framework/DataAdapter.h"

#include "quiz/content/model/Image.h"

namespace commongames {

namespace {

std::string firstAudio(const math::resource::Image& image, std::string_view key) {
    const std::vector<std::string> paths = image.getAudios(key, math::contentLanguage(), 0);
    // Further recordings are ignored; without one the result is an empty string.
    return paths.empty() ? std::string() : paths.front();
}

}  // namespace

DataAdapter::DataAdapter(const math::resource::Image& image)
    : id(image.id),
      path(image.path),
      text(image.getText("name_1")),
      audio(firstAudio(image, "name_1")),
      pluralText(image.getText("name_n")),
      pluralAudio(firstAudio(image, "name_n")) {}

}  // namespace commongames
