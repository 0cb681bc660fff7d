#include "tools/pack/content/Folder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "tools/pack/Expand.h"
#include "tools/pack/content/ItemList.h"
#include "tools/pack/content/Sentence.h"
#include "tools/pack/content/Trace.h"

namespace pack::content {

namespace {

/// The side of the picture of an item that names only its art, in points.
constexpr int itemSize = 160;
constexpr int animationMedia = 3;

/// The members of an item that are neither one of its texts nor one of its numbers.
constexpr std::array<std::string_view, 11> mediaKeys{
    "id", "art", "picture", "path", "animation", "skeleton", "regions", "narration", "trace", "phonics", "tags"};

Json pictureOf(const Json& item) {
    if (!item.has("art")) return item["picture"];
    return Json::object({{"art", item["art"]}, {"size", itemSize}}).from(item["art"].origin());
}

/// A text of numbers and signs alone is the same in both languages.
bool hasLetters(const std::string& text) {
    return std::ranges::any_of(text, [](unsigned char c) { return std::isalpha(c); });
}

/// Whether the item's phonic parts are the words of its name, as in a sentence that a game reads word by word.
bool readsWordByWord(const Json& item) {
    if (!item.has("phonics") || !item["name"].isString()) return false;
    std::string words = item["phonics"].string();
    std::ranges::replace(words, '-', ' ');
    return words == item["name"].string() && words.find(' ') != std::string::npos;
}

/// The word that phonic parts write: "s~sờ-á-u" writes "sáu".
std::string writtenBy(const std::string& phonics) {
    std::string word;
    for (const std::string& part : split(phonics, '-')) word += part.substr(0, part.find('~'));
    return word;
}

/// The id in letters that are safe in a path. Where it has others, a hash keeps it apart from ids that are like it.
std::string fileNameOf(const std::string& id) {
    std::string name = id;
    std::ranges::replace_if(
        name, [](unsigned char c) { return !std::isalnum(c) && c != '-'; }, '_');
    return name == id ? name : name.substr(0, 32) + hashOf(id).substr(0, 6);
}

/// The files, with those under the quality's folder moved up in its place, and those of the other quality left out.
Bundle withQuality(const Bundle& files, const std::string& quality) {
    Bundle chosen;
    for (const auto& [path, product] : files.files()) {
        if (path.starts_with(quality + "/")) {
            chosen.add(path.substr(quality.size() + 1), product);
        } else if (!path.starts_with("hd/") && !path.starts_with("hdr/")) {
            chosen.add(path, product);
        }
    }
    return chosen;
}

}  // namespace

Folder::Folder(Packer& packer, const Sources& sources, std::string voiceFolder, std::string context)
    : _packer(packer), _sources(sources), _voiceFolder(std::move(voiceFolder)), _context(std::move(context)) {}

Json Folder::addItems(const Json& list) {
    const Json::Array items = resolveItems(list, _sources.items);
    Json lists = Json::array();
    for (const Language language : {Language::english, Language::vietnamese}) {
        Json icons = Json::array();
        for (const Json& item : items) icons.push(addItem(item, language));
        lists.push(Json::object({{"language", codeOf(language)}, {"icons", icons}}));
    }
    return lists;
}

Json Folder::addQuestions(const Json& lines) {
    Json languages = Json::array();
    for (const Language language : {Language::english, Language::vietnamese}) {
        Json sentences = Json::array();
        for (const Json& source : lines.list()) {
            // A line with no Vietnamese yet is asked in English.
            const Json vietnamese = language == Language::vietnamese ? vietnameseOf(source) : Json();
            const Language spoken = vietnamese.isNull() ? Language::english : language;
            const Json& line = vietnamese.isNull() ? source : vietnamese;
            const auto recorder = [&](const std::string& words) { return record(words, line.origin(), spoken); };
            sentences.push(compileSentence(line, recorder, spoken));
        }
        languages.push(Json::object({{"lang", codeOf(language)}, {"value", sentences}}));
    }
    return Json::object({{"question", languages}});
}

Json Folder::vietnameseConfig(const Json& config, const Json& textKeys, const Json& over) const {
    std::set<std::string> keys;
    for (const Json& key : textKeys.isNull() ? Json::Array{} : textKeys.items()) keys.insert(key.string());
    return withTextsTranslated(over.isNull() ? config : merge(config, over), keys, false);
}

Json Folder::withTextsTranslated(const Json& value, const std::set<std::string>& textKeys, bool isText) const {
    if (value.isString()) {
        const Json vietnamese = isText ? vietnameseOf(value) : Json();
        return vietnamese.isNull() ? value : vietnamese;
    }
    if (value.isArray()) {
        Json list = Json::array().from(value.origin());
        for (const Json& element : value.items()) list.push(withTextsTranslated(element, textKeys, isText));
        return list;
    }
    if (!value.isObject()) return value;
    Json object = Json::object().from(value.origin());
    for (const auto& [key, member] : value.members())
        object.set(key, withTextsTranslated(member, textKeys, textKeys.contains(key)));
    return object;
}

void Folder::addDocument(const std::string& path, const Json& document) {
    _files.add(path, Product::of(document.dump(), document.origin()));
}

Bundle Folder::in(const std::string& quality) const {
    return withQuality(_files, quality);
}

Bundle Folder::inBothQualities() const {
    Bundle both = in("hd");
    for (const auto& [path, product] : _files.files()) {
        if (path.starts_with("hdr/")) both.add(path, product);
    }
    return both;
}

Json Folder::addItem(const Json& item, Language language) {
    const std::string& id = item["id"].string();
    // The media are the same in both languages, and added once.
    Json icon = Json::object({{"icon_id", id}, {"path", addMedia(item, fileNameOf(id))}});
    if (item.has("animation") || item.has("skeleton")) icon.set("type_media", animationMedia);
    if (item.has("trace")) {
        const Json picture = pictureOf(item);
        const Json trace = withCentresOfArt(withPathsOfArt(item["trace"], picture), picture);
        icon.set("tracing",
                 (trace.has("file") ? compilePartsTrace(trace)
                                    : compileTrace(trace, picture.isNull() ? Json() : _packer.pictureSize(picture)))
                     .dump());
    }

    // A sentence that a game reads word by word is read so in Vietnamese too; a word that it spells has a Vietnamese
    // spelling of its own, by its English parts ("s-i-x": "s~sờ-á-u"), and is shown as those parts write it.
    const bool byWords = readsWordByWord(item);
    const Json readVietnamese = language == Language::vietnamese && byWords ? vietnameseOf(item["name"]) : Json();
    const auto spellingOf = [this](const Json& phonics) -> Json {
        if (!hasLetters(phonics.string())) return phonics;
        const auto vietnamese = _sources.vietnamese.of(phonics, _context);
        return vietnamese ? Json(*vietnamese).from(phonics.origin()) : Json();
    };
    const Json spelling =
        language == Language::vietnamese && item.has("phonics") && !byWords ? spellingOf(item["phonics"]) : Json();
    // Parts of numbers and signs, as a sum's ("3-+-1") beside its answer ("4"), spell no word: the name is its own, and
    // said in either language.
    const bool spellsName = item.has("phonics") && hasLetters(writtenBy(item["phonics"].string()));
    const bool spelt = spellsName && (language == Language::english || readVietnamese.isNull());

    Json texts = Json::array();
    Json numbers = Json::array();
    for (const auto& [key, value] : item.members()) {
        if (std::ranges::count(mediaKeys, key) > 0) continue;
        const bool isName = key == "name" || key == "plural";
        if (value.isNumber() && !isName) {
            numbers.push(Json::object({{"key", key}, {"value", value.integer()}}));
            continue;
        }
        if (isName && spellsName && !spelling.isNull()) {
            texts.push(textProperty(key == "name" ? "name_1" : "name_n",
                                    Json(writtenBy(spelling.string())).from(spelling.origin()), language));
            continue;
        }
        // Vietnamese has no plural: a plural with no Vietnamese of its own is the name's. A text with no Vietnamese yet
        // is shown and said in English.
        const Json vietnamese = language == Language::english || (isName && spelt) ? Json()
                                : isName && !readVietnamese.isNull()               ? readVietnamese
                                : isName ? nameInVietnamese(value, key == "plural" ? item["name"] : Json())
                                         : vietnameseOf(value);
        texts.push(textProperty(isName ? (key == "name" ? "name_1" : "name_n") : key,
                                vietnamese.isNull() ? value : vietnamese,
                                vietnamese.isNull() ? Language::english : language));
    }
    if (!readVietnamese.isNull()) {
        std::string words = readVietnamese.string();
        std::ranges::replace(words, ' ', '-');
        texts.push(phonicProperty(Json(words).from(readVietnamese.origin()), Language::vietnamese));
    } else if (!spelling.isNull()) {
        texts.push(phonicProperty(spelling, Language::vietnamese));
    } else if (item.has("phonics")) {
        texts.push(phonicProperty(item["phonics"], Language::english));
    }
    return icon.set("props", texts).set("comparision", numbers);
}

std::string Folder::addMedia(const Json& item, const std::string& fileName) {
    if (item.has("narration") || item.has("skeleton")) {
        Bundle intro = item.has("skeleton") ? skeletonFiles(item) : animationFiles("intro.gaf", item.at("animation"));
        const Json& narration = item.at("narration");
        const auto narrate = [&](const Json& voice) {
            return voice.has("layers") ? _packer.sound(voice) : _packer.voice(voice);
        };
        intro.add("intro.mp3", narrate(narration));
        // Words drawn into the film's pictures make a Vietnamese film of their own in "vi/", which the app plays in
        // its place while the screens are in Vietnamese.
        const char* pictures = item.has("skeleton") ? "regions" : "animation";
        Json vietnamese = item;
        vietnamese.set(pictures, withTextsTranslated(item.at(pictures), {"label"}, false));
        if (vietnamese != item) {
            intro.add("vi/", item.has("skeleton") ? skeletonFiles(vietnamese)
                                                  : animationFiles("intro.gaf", vietnamese["animation"]));
        }
        // The app plays the one beside it while the screens are in Vietnamese.
        if (const Json vietnamese = vietnameseNarration(narration); !vietnamese.isNull())
            intro.add("vi/intro.mp3", narrate(vietnamese));
        const std::string path = fmt::format("gafs/{}.zip", fileName);
        _files.add(path, intro.zip(item.origin()));
        return path;
    }
    if (item.has("animation")) {
        const std::string path = fmt::format("gafs/{0}/{0}.gaf", fileName);
        _files.add("", animationFiles(path, item["animation"]));
        return path;
    }
    if (const Json picture = pictureOf(item); !picture.isNull()) {
        const std::string path = fmt::format("images/{}.png", fileName);
        _packer.addPicture(path, picture, _files);
        return path;
    }
    return item["path"].string("");
}

/// An animation draws at its own size from pictures of any resolution, so the sharp ones serve every screen.
Bundle Folder::animationFiles(const std::string& path, const Json& source) {
    Bundle files;
    _packer.addAnimation(path, source, files);
    return withQuality(files, "hdr");
}

/// Each region is a page of the atlas by itself.
Bundle Folder::skeletonFiles(const Json& item) {
    Bundle files;
    std::string atlas;
    for (const auto& [name, picture] : item.at("regions").members()) {
        const Json size = _packer.pictureSize(picture);
        const auto pixels = [&](int side) { return std::lround(2 * size.items()[side].number()); };
        files.add(fileNameOf(name) + ".png", _packer.picture(picture, 2));
        atlas += fmt::format("\n{0}.png\nsize: {2},{3}\n{1}\n  xy: 0, 0\n  size: {2}, {3}\n", fileNameOf(name), name,
                             pixels(0), pixels(1));
    }
    files.add("intro.atlas", Product::of(atlas, item.origin()));
    files.add("intro.json", Product::of(item["skeleton"].dump(), item.origin()));
    return files;
}

Json Folder::textProperty(const std::string& key, const Json& text, Language language) {
    if (text.isObject()) text.allowOnly({"text", "say"});
    const Wording wording(text.isObject()   ? text.at("text").string()
                          : text.isNumber() ? text.text()
                                            : text.string(),
                          language);
    const Json voice = text.has("say") ? text["say"] : Json(wording.spoken);

    Json property = Json::object({{"key", key}, {"text", wording.shown}});
    if (voice == Json("")) return property;
    return property.set("audio", Json::array({Json::object({{"path", record(voice, text.origin(), language)}})}));
}

Json Folder::nameInVietnamese(const Json& name, const Json& fallback) const {
    // A table's own word goes before the thing of that name: the colour "orange" of the colours is no fruit.
    const bool tablesOwn = !_context.empty() && name.isString() &&
                           _sources.vietnamese.find(fmt::format("{} [{}]", name.string(), _context));
    if (name.isString() && !tablesOwn) {
        if (const auto thing = _sources.vietnamese.find(name.string() + " [thing]"))
            return Json(*thing).from(name.origin());
    }
    if (!fallback.isNull() && name.isString() && !_sources.vietnamese.find(name.string()))
        return nameInVietnamese(fallback);
    return vietnameseOf(name);
}

Json Folder::vietnameseOf(const Json& text, const Json& fallback) const {
    if (!fallback.isNull() && text.isString() && !_sources.vietnamese.find(text.string()))
        return vietnameseOf(fallback);
    const auto translated = [this](const Json& english) -> Json {
        if (!english.isString() || !hasLetters(Wording(english.string()).shown)) return english;
        const auto vietnamese = _sources.vietnamese.of(english, _context);
        return vietnamese ? Json(*vietnamese).from(english.origin()) : Json();
    };
    if (!text.isObject()) return translated(text);
    Json both = Json::object().from(text.origin());
    for (const auto& [member, value] : text.members()) {
        // Phones are English sounds: the Vietnamese says what it shows.
        if (member == "say" && value.has("phones")) continue;
        const Json vietnamese = translated(value);
        if (vietnamese.isNull()) return {};
        both.set(member, vietnamese);
    }
    return both;
}

Json Folder::phonicProperty(const Json& phonics, Language language) {
    std::string word;
    Json voices = Json::array();
    for (const std::string& part : split(phonics.string(), '-')) {
        const std::size_t mark = part.find('~');
        const std::string spelling = part.substr(0, mark);
        const std::string sound = mark == std::string::npos ? part : part.substr(mark + 1);
        const Json& phones = language == Language::english ? _sources.phonics[sound] : Json();
        const Json voice = phones.isNull() ? Json(sound) : Json::object({{"phones", phones}});
        word += spelling;
        voices.push(Json::object({{"text", spelling}, {"path", record(voice, phonics.origin(), language)}}));
    }
    return Json::object({{"key", "name_p"}, {"phonic", true}, {"text", word}, {"audio", voices}});
}

Json Folder::vietnameseNarration(const Json& narration) const {
    const auto spoken = [this](const Json& line) -> Json {
        const Json words = vietnameseOf(line.isObject() ? line.at("say") : line);
        if (words.isNull()) return {};
        Json voice = line.isObject() ? line : Json::object().from(line.origin());
        return voice.set("say", words).set("language", "vi");
    };
    if (!narration.has("layers")) return spoken(narration);
    // Every line is looked up, so that the list of those with none is whole.
    Json layers = Json::array().from(narration["layers"].origin());
    bool whole = true;
    for (const Json& layer : narration["layers"].items()) {
        const Json vietnamese = layer.has("say") ? spoken(layer) : layer;
        whole = whole && !vietnamese.isNull();
        layers.push(vietnamese);
    }
    if (!whole) return {};
    Json vietnamese = narration;
    return vietnamese.set("layers", layers);
}

/// The same words make the same file, so that a folder holds them once. The Vietnamese lie in a folder "vi/" of their
/// own, so that they never take the place of an English file of the same name.
std::string Folder::record(Json voice, const Origin& origin, Language language) {
    // Phones are English sounds, and say the same in any language.
    if (language == Language::english || voice.has("phones")) {
        const std::string path = fmt::format("{}{}.mp3", _voiceFolder, fileNameOf(voice.text()));
        if (!_files.has(path)) _files.add(path, _packer.voice(std::move(voice).from(origin)));
        return path;
    }
    const std::string path = fmt::format("{}vi/{}.mp3", _voiceFolder, fileNameOf(voice.text()));
    const Json line =
        voice.isObject() ? voice.set("language", "vi") : Json::object({{"say", voice}, {"language", "vi"}});
    if (!_files.has(path)) _files.add(path, _packer.voice(Json(line).from(origin)));
    return path;
}

}  // namespace pack::content
