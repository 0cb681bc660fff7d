/*
 * Turns the ids and words of a configuration into items or voices, on top of GameSetup's lookups.
 * The functions differ in how an id is matched, through findImage or findExactly, and in what an
 * unknown one leads to: a failed set-up, a logged warning with the entry left out, or an item made
 * from the word itself and files named after it.
 */
#include "games/framework/ItemSets.h"

#include <fmt/format.h>

#include "engine/Files.h"
#include "engine/Log.h"

namespace commongames {

namespace {

// Both voice readers end here and differ only in the lookup they do first. A null image gives an
// empty string.
std::string voiceOf(const math::ImageRef& image, std::string_view id) {
    if (image) return DataAdapter(*image).audio;
    engine::logWarning("there is no item \"{}\": its voice is left out", id);
    return {};
}

}  // namespace

std::vector<Items> needItemSets(const GameSetup& setup, std::string_view listKey, std::string_view idKey) {
    std::vector<Items> sets;
    for (const Json& set : needArray(setup.config, "data")) {
        // The reference stays valid through the inner loop, because `sets` grows only at the next
        // turn of the outer one.
        Items& items = sets.emplace_back();
        for (const Json& entry : needArray(set, listKey)) {
            // With listKey "words" and idKey "word", the id is read from "item", then "word", in
            // each element of "words".
            items.push_back(setup.needItem(entry.getRawString("", {"item", idKey})));
        }
    }
    return sets;
}

DataAdapter needExactItem(const GameSetup& setup, std::string_view id) {
    const math::ImageRef image = setup.findExactly(id);
    if (!image) math::failSetup(fmt::format("there is no item \"{}\"", id));
    return DataAdapter(*image);
}

Items needExactItems(const GameSetup& setup, const Json& ids, int atLeast) {
    Items items;
    for (const Json& id : ids.getArray()) items.push_back(needExactItem(setup, id.getRawString("")));
    // Unknown ids have failed before this point, so only a list that is too short by itself fails
    // here.
    math::requireSetup(std::ssize(items) >= atLeast, fmt::format("a list of item ids needs {} at least", atLeast));
    return items;
}

std::optional<DataAdapter> exactItemOrSkip(const GameSetup& setup, std::string_view id) {
    if (const math::ImageRef image = setup.findExactly(id)) return DataAdapter(*image);
    engine::logWarning("there is no item \"{}\": it is skipped", id);
    return std::nullopt;
}

Items exactItemsSkippingUnknown(const GameSetup& setup, const Json& ids, int atLeast) {
    Items items;
    for (const Json& each : ids.getArray()) {
        if (std::optional<DataAdapter> item = exactItemOrSkip(setup, each.getRawString(""))) {
            items.push_back(std::move(*item));
        }
    }
    // Skipped ids do not count: three ids with one unknown leave 2, which fails when `atLeast` is
    // 3.
    math::requireSetup(std::ssize(items) >= atLeast, fmt::format("a list of item ids needs {} at least", atLeast));
    return items;
}

std::string voiceOrNone(const GameSetup& setup, const Json& id) {
    // A value of the wrong type is a mistake in the configuration and stops the set-up, whereas a
    // text that names no item merely loses its voice.
    math::requireSetup(id.isString(), fmt::format("an item id is {}, and not a text", id.toText()));
    const std::string text = id.getRawString("");
    return voiceOf(findImage(setup.images, text), text);
}

std::string exactVoiceOrNone(const GameSetup& setup, const Json& id) {
    math::requireSetup(id.isString(), fmt::format("an item id is {}, and not a text", id.toText()));
    const std::string text = id.getRawString("");
    return voiceOf(setup.findExactly(text), text);
}

DataAdapter needItemOrWord(const GameSetup& setup, std::string_view word, std::string_view voiceFolder,
                           std::string_view pictureFolder) {
    // An item wins over files of the same name, so the folders are looked at only for a word that
    // names none.
    if (const math::ImageRef image = findImage(setup.images, word)) return DataAdapter(*image);
    math::requireSetup(!word.empty(), "a word is empty");
    const auto need = [word](std::string_view folder, std::string_view extension) {
        // The parts are joined as they are: "voices/" and "cat" give "voices/cat.mp3", so the
        // folder must bring its own slash.
        std::string file = fmt::format("{}{}{}", folder, word, extension);
        math::requireSetup(engine::files::exists(file),
                           fmt::format("\"{}\" names no item, and there is no {}", word, file));
        return file;
    };
    DataAdapter literal;
    // A bare word has no plural of its own, so the plural text and voice repeat the singular ones.
    literal.id = literal.text = literal.pluralText = std::string(word);
    literal.audio = literal.pluralAudio = need(voiceFolder, ".mp3");
    if (!pictureFolder.empty()) literal.path = need(pictureFolder, ".png");
    return literal;
}

DataAdapter itemOrWord(const GameSetup& setup, std::string_view word, std::string_view voiceFolder,
                       std::string_view pictureFolder) {
    if (const math::ImageRef image = findImage(setup.images, word)) return DataAdapter(*image);
    math::requireSetup(!word.empty(), "a word is empty");
    // Both returns must have the same type for the lambda's to be deduced, hence the spelled-out
    // std::string() for no file.
    const auto fileOrNone = [word](std::string_view folder, std::string_view extension, std::string_view what) {
        std::string file = fmt::format("{}{}{}", folder, word, extension);
        if (engine::files::exists(file)) return file;
        engine::logWarning("\"{}\" names no item, and there is no {}: it goes without its {}", word, file, what);
        return std::string();
    };
    DataAdapter literal;
    literal.id = literal.text = literal.pluralText = std::string(word);
    literal.audio = literal.pluralAudio = fileOrNone(voiceFolder, ".mp3", "voice");
    // A picture that is not there leaves the path empty, and requirePictures refuses such an item.
    if (!pictureFolder.empty()) literal.path = fileOrNone(pictureFolder, ".png", "picture");
    return literal;
}

}  // namespace commongames
