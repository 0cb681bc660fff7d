/*
 * Turns JSON icon lists into content items and builds new items out of existing ones. getImages
 * makes the items from the first list of a file and then adds the texts of further languages to
 * those same items, matched by position and id. Both mergeImages overloads first settle which
 * languages the result has and then let join collect texts and voice paths in the order of the
 * parts. The table of special words is itself loaded through getImages and kept as a shared
 * object, so lookups in it hand out copies.
 */
#include "quiz/content/model/ResHelper.h"

#include <algorithm>
#include <ranges>

#include "core/Json.h"
#include "core/kqhelper/String.h"
#include "engine/Files.h"
#include "engine/Shared.h"
#include "engine/draw/Texture.h"
#include "quiz/content/ContentPath.h"
#include "quiz/content/model/Language.h"

namespace math::resource {

namespace {

/// The voice of an "audio" that is given as a bare path.
constexpr int unnamedVoiceId = 0;

// The sync data is JSON text held inside a JSON string, so it needs a parse of its own. A field
// that a word lacks becomes an empty text or 0, and the word keeps its place.
std::vector<Sync_Text> readSyncData(const std::string& text) {
    std::vector<Sync_Text> words;
    for (const Json& word : Json::fromText(text).getArray()) {
        words.push_back({word.getString("", "w"), word.getDouble(0, "s"), word.getDouble(0, "e"), word.getInt(0, "ts"),
                         word.getInt(0, "te")});
    }
    return words;
}

// An "audio" is either a bare path, which gives one voice without text or sync data, or a list of
// voices. A listed voice without a "voice_id" gets defaultVoiceId, not unnamedVoiceId.
std::vector<Voice> readVoices(const Json& audio, bool phonic, const std::string& folder) {
    if (audio.isString())
        return {Voice{.id = unnamedVoiceId, .paths = {math::contentPath(folder, audio.getString(""))}}};

    std::vector<Voice> voices;
    for (const Json& voice : audio.getArray()) {
        // The voice's own text is kept for phonic sources alone; other voices have an empty one.
        voices.push_back({.id = voice.getInt(defaultVoiceId, "voice_id"),
                          .text = phonic ? voice.getString("", "text") : "",
                          .syncData = readSyncData(voice.getString("", "sync_data")),
                          .paths = {math::contentPath(folder, voice.getString("", "path"))}});
    }
    return voices;
}

PropertiesSet readProperties(const Json& icon, const std::string& id, MathLanguage language,
                             const std::string& folder) {
    // The set opens with an "id" property, ahead of the props from the file, so the id can be
    // asked for like a text.
    PropertiesSet set{language, {Property{.key = "id", .text = {id}}}};
    for (const Json& source : icon.getArray("props")) {
        const bool phonic = source.getBool(false, "phonic");
        // A source without a "key" counts as "name_1", and so gets the "name" twin below as well.
        Property property{.kind = phonic ? Property::Kind::Phonic : Property::Kind::Text,
                          .key = source.getString("name_1", "key"),
                          .text = {source.getString("", "text"), readVoices(source["audio"], phonic, folder)}};
        // "name_1" is stored twice, first as "name" with the voices' texts cleared. Props "name_1"
        // and "name_n" thus give "id", "name", "name_1", "name_n". The clearing works on the copy
        // in the set, so "name_1" keeps its voice texts.
        if (property.key == "name_1") {
            set.properties.push_back({.key = "name", .text = property.text});
            for (Voice& voice : set.properties.back().text.voices) voice.text.clear();
        }
        // The move comes last because the lines above still read the key and copy the text.
        set.properties.push_back(std::move(property));
    }
    return set;
}

/// An activity's folder holds the sharper twin of a picture under "hdr/".
std::string pictureIn(const std::string& folder, const std::string& path) {
    const std::string sharper = folder + "hdr/" + path;
    // The file lookup stands last, so it is skipped when there is no folder or the content scale
    // is 1 or less. Folder "a/" and path "b.png" give "a/hdr/b.png" if that exists, else
    // "a/b.png".
    const bool useSharper =
        !folder.empty() && engine::textures::getContentScale() > 1 && engine::files::exists(sharper);
    return useSharper ? sharper : folder + path;
}

// The position counts from 1 and serves as the id of an icon that has no "icon_id".
ImageRef readIcon(const Json& icon, int position, MathLanguage language, const std::string& folder) {
    auto image = std::make_shared<Image>();
    image->id = icon.getString(std::to_string(position), "icon_id");
    image->mediaType = icon.getEnum(MediaType::Picture, "type_media");
    image->tracing = icon.getString("", "tracing");

    constexpr std::string_view pictureFolder = "images";
    std::string path = icon.getString("", "path");
    // Animations listed under "images" are looked for under "gafs"; the rest of the path stays, so
    // "images/x" becomes "gafs/x".
    if (image->mediaType == MediaType::Animation && path.starts_with(pictureFolder)) {
        path.replace(0, pictureFolder.size(), "gafs");
    }
    // An empty path is left alone, as the folder in front would make it look like a picture.
    // contentPath gets no folder here because pictureIn adds it, with "hdr/" in between where
    // needed.
    if (!path.empty()) image->path = pictureIn(folder, math::contentPath({}, path));

    image->propertySets.push_back(readProperties(icon, image->id, language, folder));
    for (const Json& value : icon.getArray("comparision")) {
        image->addComparison(value.getString("number", "key"), value.getInt(0, "value"));
    }
    image->addComparison("none", 0);
    return image;
}

/// Joins the texts of the chosen keys, and their voices.
Text join(const std::vector<std::pair<ImageRef, std::string>>& parts, std::string_view separator, bool tidyEachStep,
          MathLanguage language) {
    std::string text;
    std::vector<std::string> paths;
    for (const auto& [item, key] : parts) {
        const auto spoken = item->getAudios(key, language, unnamedVoiceId);
        paths.insert(paths.end(), spoken.begin(), spoken.end());
        // The separator goes in front of the first text too: with " ", the texts "3" and "cats"
        // grow to " 3 cats" unless each step is tidied.
        text.append(separator).append(item->getText(key, language));
        if (tidyEachStep) text = kqhelper::string::normalizeSpaces(text);
    }
    return Text::spoken(std::move(text), std::move(paths));
}

/// The table of special words, which a quiz may consult dozens of times while it sets itself up.
struct SpecialWords {
    // Filled when the object is made, so a lookup does not parse the file again.
    Images items = ResHelper::getImages("storaged_data/constants/special.json", {}, "storage/");
};

}  // namespace

Images ResHelper::getImages(const std::string& file, std::string_view name, const std::string& folder) {
    const std::vector<Json> lists = Json::fromStartOf(engine::files::read(file).value_or("")).getArray();
    // An unreadable file was turned into an empty text above, and leaves here like a file without
    // lists. Past this point front() has a list to return.
    if (lists.empty()) return {};
    const MathLanguage language = Language::getInstance()->getLanguage(lists.front().getString("en", "language"));

    Images images;
    int position = 0;
    for (const Json& icon : lists.front().getArray("icons")) {
        images.push_back(readIcon(icon, ++position, language, folder));
    }
    // The lists of further languages give the same items, in the same order, their texts in those languages.
    for (const Json& translated : lists | std::views::drop(1)) {
        const MathLanguage other = Language::getInstance()->getLanguage(translated.getString("", "language"));
        const std::vector<Json> icons = translated.getArray("icons");
        // A translation counts when it has the same place and the same "icon_id" as the item.
        // Others are passed over, and so is one without an "icon_id", even if the item took its
        // position as its id. Path and comparisons stay those of the first list.
        for (std::size_t i = 0; i < std::min(icons.size(), images.size()); ++i) {
            if (icons[i].getString("", "icon_id") != images[i]->id) continue;
            images[i]->propertySets.push_back(readProperties(icons[i], images[i]->id, other, folder));
        }
    }
    // A name asked for is one of the code's own words, which are English.
    if (!name.empty()) {
        // The filter has to run after the translations: they are matched by position in the full
        // list, and the English text may come from one of them.
        std::erase_if(
            images, [name](const ImageRef& image) { return image->getText("name_1", MathLanguage::English) != name; });
    }
    return images;
}

// The item has no property sets; texts have to be added afterwards, as getTextByTextGroup does.
ImageRef ResHelper::createImage(const std::string& path) {
    auto image = std::make_shared<Image>();
    image->id = image->path = path;
    return image;
}

ImageRef ResHelper::mergeImages(const Images& items, std::string_view separator) {
    auto merged = std::make_shared<Image>();
    if (items.empty()) return merged;

    merged->path = items.front()->path;
    // Every language that one of the items has; an item without it lends the texts that it has.
    for (const ImageRef& item : items) {
        for (const PropertiesSet& set : item->propertySets) {
            // A language is entered once, at the first item that has it.
            if (std::ranges::count(merged->propertySets, set.language, &PropertiesSet::language) > 0) continue;
            const Image& first = *items.front();
            // The keys come from the first item's set in this language, else from its first set,
            // else there are none. The texts copied along are placeholders, which the loop below
            // replaces with joined ones.
            auto keys = std::ranges::find(first.propertySets, set.language, &PropertiesSet::language);
            if (keys == first.propertySets.end()) keys = first.propertySets.begin();
            merged->propertySets.push_back(
                {set.language, keys == first.propertySets.end() ? std::vector<Property>{} : keys->properties});
        }
    }
    for (PropertiesSet& set : merged->propertySets) {
        for (Property& property : set.properties) {
            std::vector<std::pair<ImageRef, std::string>> parts;
            for (const ImageRef& item : items) parts.emplace_back(item, property.key);
            property.text = join(parts, separator, true, set.language);
        }
    }
    return merged;
}

ImageRef ResHelper::mergeImages(const std::vector<std::pair<ImageRef, std::string>>& parts, std::string_view separator,
                                int pictureIndex) {
    auto merged = std::make_shared<Image>();
    // This also catches an empty list of parts, for which no index is in range. The result then
    // has neither picture nor texts.
    if (pictureIndex < 0 || pictureIndex >= std::ssize(parts)) return merged;

    merged->path = parts[pictureIndex].first->path;
    // Every language that one of the parts has: a number made in code has English alone, and its name in another
    // language is found when the text is joined.
    for (const auto& [part, key] : parts) {
        for (const PropertiesSet& set : part->propertySets) {
            if (std::ranges::count(merged->propertySets, set.language, &PropertiesSet::language) > 0) continue;
            merged->propertySets.push_back(
                {set.language, {Property{.key = "name_1", .text = join(parts, separator, false, set.language)}}});
        }
    }
    return merged;
}

ImageRef ResHelper::getTextByTextGroup(std::string_view group) {
    for (const ImageRef& word : engine::shared<SpecialWords>().items) {
        // The shared table must stay as it is, so the caller gets a copy that it may change.
        if (word->getText("name_1", MathLanguage::English) == group) return std::make_shared<Image>(*word);
    }
    ImageRef silent = createImage("");
    silent->addProperty("name_1", std::string(group));
    return silent;
}

std::string ResHelper::inContentLanguage(const std::string& folder, std::string_view name) {
    // The disc is asked for a twin only when the content is Vietnamese. Folder "a/" and
    // "config.json" give "a/vi/config.json", or "a/config.json" if there is no such file. The
    // folder has to end in "/".
    if (contentLanguage() == MathLanguage::Vietnamese) {
        if (std::string twin = folder + "vi/" + std::string(name); engine::files::exists(twin)) return twin;
    }
    return folder + std::string(name);
}

}  // namespace math::resource
