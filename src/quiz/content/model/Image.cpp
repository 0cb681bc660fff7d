/*
 * Looks up the texts, recordings and numbers of a content item. Text getters go through textOf,
 * where findText picks the language set and then the property, and an empty text stands in for
 * whatever is not found. Recordings take one more step, in which voiceOf picks the speaker.
 * Numbers are kept apart from the texts and depend on no language. The getters return copies, so
 * changing a result leaves the item as it was.
 */
#include "quiz/content/model/Image.h"

#include <algorithm>

#include "core/kqhelper/String.h"

namespace math::resource {

namespace {

// Null means only that the text has no voices at all: with voices 1 and 4, a request for 10 gives
// voice 1. The pointer leads into the text's own list and lasts only as long as that list is
// unchanged.
const Voice* voiceOf(const Text& text, int voiceId) {
    if (text.voices.empty()) return nullptr;
    const auto voice = std::ranges::find(text.voices, voiceId, &Voice::id);
    return voice == text.voices.end() ? &text.voices.front() : &*voice;
}

/// The text of the key's first property in the language, if that is of the wanted kind. It is as constant as the sets
/// are.
auto* findText(auto& sets, std::string_view key, MathLanguage language, Property::Kind kind) {
    // The pointer type follows the sets passed in: const sets give textOf a read-only text, and
    // others give setTextValue a writable one. The operand of decltype is not evaluated, so empty
    // lists do not matter here.
    decltype(&sets.front().properties.front().text) found = nullptr;
    // An item with no texts at all in the language reads those that it has.
    auto set = std::ranges::find(sets, language, &PropertiesSet::language);
    if (set == sets.end()) set = sets.begin();
    if (set != sets.end()) {
        // The fallback to another language is for the whole item, not for one key. If the
        // Vietnamese set exists but lacks "color", the result is null even when the English set
        // has it.
        const auto property = std::ranges::find(set->properties, key, &Property::key);
        // The kind is tested after the search, so a first property of the wrong kind hides a later
        // one with the same key.
        if (property != set->properties.end() && property->kind == kind) found = &property->text;
    }
    return found;
}

const Text& textOf(const Image& image, std::string_view key, MathLanguage language,
                   Property::Kind kind = Property::Kind::Text) {
    // Static because the function returns a reference, which must outlive the call.
    static const Text none;
    const Text* text = key == "none" ? nullptr : findText(image.propertySets, key, language, kind);
    return text ? *text : none;
}

}  // namespace

Text Text::spoken(std::string text, std::vector<std::string> paths) {
    // The voice keeps the id builtInVoiceId, so a request for defaultVoiceId finds it through the
    // fallback in voiceOf.
    return {.text = std::move(text), .voices = {Voice{.paths = std::move(paths)}}};
}

std::vector<std::string> Text::getVoices(int voiceId) const {
    const Voice* voice = voiceOf(*this, voiceId);
    return voice ? voice->paths : std::vector<std::string>{};
}

std::vector<Sync_Text> Text::getSyncText(int voiceId) const {
    const Voice* voice = voiceOf(*this, voiceId);
    return voice ? voice->syncData : std::vector<Sync_Text>{};
}

Text Image::getTextValue(std::string_view key, MathLanguage language) const {
    return textOf(*this, key, language);
}

Video Image::getVideo(std::string_view key, MathLanguage language) const {
    return textOf(*this, key, language).video;
}

std::string Image::getText(std::string_view key, MathLanguage language) const {
    return kqhelper::string::normalizeSpaces(textOf(*this, key, language).text);
}

std::vector<std::string> Image::getAudios(std::string_view key, MathLanguage language, int voiceId) const {
    return textOf(*this, key, language).getVoices(voiceId);
}

std::vector<Sync_Text> Image::getSyncText(std::string_view key, MathLanguage language, int voiceId) const {
    return textOf(*this, key, language).getSyncText(voiceId);
}

std::vector<std::string> Image::getTextsPhonic(std::string_view key, MathLanguage language) const {
    std::vector<std::string> parts;
    for (const Voice& voice : textOf(*this, key, language, Property::Kind::Phonic).voices) parts.push_back(voice.text);
    return parts;
}

std::vector<std::string> Image::getAudiosPhonic(std::string_view key, MathLanguage language) const {
    std::vector<std::string> files;
    for (const Voice& voice : textOf(*this, key, language, Property::Kind::Phonic).voices) {
        // A part without a recording still gets an entry, an empty one, so that index i here and
        // in getTextsPhonic means the same part.
        files.push_back(voice.paths.empty() ? "" : voice.paths.front());
    }
    return files;
}

std::string Image::getTextPhonic(std::string_view, std::string_view, MathLanguage) const {
    return {};
}

std::string Image::getAudioPhonic(std::string_view, std::string_view, MathLanguage) const {
    return {};
}

int Image::getComparisonValue(std::string_view key) const {
    const auto value = std::ranges::find(comparisons, key, &Property::key);
    // Only -1 stands for a missing number; a stored 0 comes back as 0. An entry of another kind
    // under this key also reads as -1.
    return value != comparisons.end() && value->kind == Property::Kind::Number ? value->number : -1;
}

void Image::setTextValue(std::string_view key, std::string text, MathLanguage language) {
    // The language fallback holds for writing too: on an item with a Vietnamese set alone, the
    // default English call changes the Vietnamese text. A key that is not found changes nothing.
    if (Text* found = findText(propertySets, key, language, Property::Kind::Text)) found->text = std::move(text);
}

void Image::addProperty(std::string key, std::string text, std::vector<std::string> audioPaths) {
    // An item that code makes has one set of texts, which serves every language.
    if (propertySets.empty()) propertySets.emplace_back();
    // A lone set takes the property whatever its language. Among several, only the set of the
    // current content language gets it, or the first set if there is none for that language.
    auto set = propertySets.begin();
    if (propertySets.size() > 1) set = std::ranges::find(propertySets, contentLanguage(), &PropertiesSet::language);
    if (set == propertySets.end()) set = propertySets.begin();
    set->properties.push_back({.key = std::move(key), .text = Text::spoken(std::move(text), std::move(audioPaths))});
}

void Image::addComparison(std::string key, int value) {
    comparisons.push_back({.kind = Property::Kind::Number, .key = std::move(key), .number = value});
}

ImageRef Image::clone() const {
    // The lists are copied by value, so later changes to the copy's texts or numbers do not reach
    // the source.
    auto copy = std::make_shared<Image>(*this);
    copy->mediaType = MediaType::None;
    copy->used = copy->staticUsed = false;
    return copy;
}

std::string colorOf(const ImageRef& picture) {
    return picture->getText("color", MathLanguage::English);
}

bool isWhite(const ImageRef& picture) {
    return colorOf(picture) == "white";
}

}  // namespace math::resource
