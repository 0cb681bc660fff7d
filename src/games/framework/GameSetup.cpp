/*
 * Loads a game's configuration and images, and looks up items by id. Functions that need something
 * build their result first, then check its length, and fail the set-up when it is too short. Ids
 * are matched in two ways: findImage compares them through normalized, while findExactly takes
 * them as they stand.
 */
#include "games/framework/GameSetup.h"

#include <fmt/format.h>

#include <algorithm>

#include "quiz/content/model/ResHelper.h"

namespace commongames {

namespace {

std::string normalized(std::string_view id) {
    // Without a tab, find gives npos and the whole id is kept; with one, "ice cream\tnoun" ends up
    // as "icecream".
    std::string result(id.substr(0, id.find('\t')));
    std::erase(result, ' ');
    return result;
}

// The count is signed, as std::ssize gives it, so that it compares with `atLeast` without a
// conversion.
void requireCount(std::ptrdiff_t count, int atLeast, std::string_view what) {
    if (count < atLeast) math::failSetup(fmt::format("{} has {} entries, and needs {}", what, count, atLeast));
}

}  // namespace

GameSetup GameSetup::fromFolder(const std::string& folder) {
    // Only the configuration is looked up by content language; the icons come from the folder
    // itself.
    return {Json::fromFile(math::resource::ResHelper::inContentLanguage(folder, "config.json")),
            math::resource::ResHelper::getImages(folder + "icons.json", {}, folder)};
}

DataAdapter GameSetup::needItem(std::string_view id) const {
    const math::ImageRef image = findImage(images, id);
    // This must stand before the dereference below, which relies on failSetup not returning.
    if (!image) math::failSetup(fmt::format("there is no item \"{}\"", id));
    return DataAdapter(*image);
}

Items GameSetup::needItems(const Json& ids, int atLeast) const {
    Items items;
    for (const Json& id : ids.getArray()) items.push_back(needItem(id.getRawString("")));
    // An unknown id has already failed in needItem, so this catches only lists that were too short
    // from the start.
    requireCount(std::ssize(items), atLeast, "a list of item ids");
    return items;
}

Items GameSetup::needKnownItems(const Json& ids, int atLeast) const {
    Items items;
    for (const Json& id : ids.getArray()) {
        if (const math::ImageRef image = findExactly(id.getRawString(""))) items.emplace_back(*image);
    }
    // Counted after the unknown ids are dropped: three ids of which two are known pass for
    // `atLeast` 2 and fail for 3.
    requireCount(std::ssize(items), atLeast, "a list of item ids");
    return items;
}

math::ImageRef GameSetup::findExactly(std::string_view id) const {
    const auto found = std::ranges::find(images, id, &math::resource::Image::id);
    return found == images.end() ? nullptr : *found;
}

std::vector<Json> needArray(const Json& parent, std::string_view key, int atLeast) {
    std::vector<Json> elements = parent.getArray(key);
    requireCount(std::ssize(elements), atLeast, fmt::format("\"{}\"", key));
    return elements;
}

void requirePictures(const Items& items) {
    for (const DataAdapter& item : items) {
        math::requireSetup(!item.path.empty() && !item.text.empty(),
                           fmt::format("the item \"{}\" lacks a picture or a name", item.id));
    }
}

math::ImageRef findImage(const math::Images& images, std::string_view id) {
    const auto found =
        std::ranges::find(images, normalized(id), [](const auto& image) { return normalized(image->id); });
    return found == images.end() ? nullptr : *found;
}

}  // namespace commongames
