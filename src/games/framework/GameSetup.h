#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "games/framework/DataAdapter.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ImageRef.h"

namespace commongames {

/// What an activity hands its game: the configuration and the content items. Whatever is called `need...` fails the
/// set-up (math::SetupError) when the activity lacks it, so a game that reads all it uses in its constructor never
/// starts with a configuration that it cannot finish.
struct GameSetup {
    Json config;
    math::Images images;
    /// A game that can play itself does so. No lesson asks for it.
    bool selfPlay = false;

    /// Reads "config.json" and "icons.json" of the folder, whose name ends in "/".
    static GameSetup fromFolder(const std::string& folder);

    /// The item with the id, as findImage compares ids.
    DataAdapter needItem(std::string_view id) const;
    /// The items that an array of ids names, in its order.
    Items needItems(const Json& ids, int atLeast = 1) const;
    /// The same, but ids are compared byte for byte, and one that names no item is left out.
    Items needKnownItems(const Json& ids, int atLeast = 1) const;
    /// The item with this very id, or null.
    math::ImageRef findExactly(std::string_view id) const;
};

/// The elements of the array under the key.
std::vector<Json> needArray(const Json& parent, std::string_view key, int atLeast = 1);

/// Fails the set-up unless each item has a picture, and a name by which to tell it from the others.
void requirePictures(const Items& items);

/// The first item with the id, or null. On both sides spaces are ignored, and so is whatever follows a tab.
math::ImageRef findImage(const math::Images& images, std::string_view id);

}  // namespace commongames
