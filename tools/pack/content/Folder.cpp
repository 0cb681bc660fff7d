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

Folder::Folder(Packer& packer, const Sources& sources, std::string voiceFolder)
    : _packer(packer), _sources(sources), _voiceFolder(std::move(voiceFolder)) {}

Json Folder::addItems(const Json& list) {
    Json icons = Json::array();
    for (const Json& item : resolveItems(list, _sources.items)) icons.push(addItem(item));
    return Json::array({Json::object({{"language", "en"}, {"icons", icons}})});
}

Json Folder::addQuestions(const Json& lines) {
    Json sentences = Json::array();
    for (const Json& line : lines.list()) {
        sentences.push(compileSentence(line, [&](const std::string& words) { return record(words, line.origin()); }));
    }
    return Json::object({{"question", Json::array({Json::object({{"lang", "en"}, {"value", sentences}})})}});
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

Json Folder::addItem(const Json& item) {
    const std::string& id = item["id"].string();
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

    Json texts = Json::array();
    Json numbers = Json::array();
    for (const auto& [key, value] : item.members()) {
        if (std::ranges::count(mediaKeys, key) > 0) continue;
        if (key == "name" || key == "plural") {
            texts.push(textProperty(key == "name" ? "name_1" : "name_n", value));
        } else if (value.isNumber()) {
            numbers.push(Json::object({{"key", key}, {"value", value.integer()}}));
        } else {
            texts.push(textProperty(key, value));
        }
    }
    if (item.has("phonics")) texts.push(phonicProperty(item));
    return icon.set("props", texts).set("comparision", numbers);
}

std::string Folder::addMedia(const Json& item, const std::string& fileName) {
    if (item.has("narration") || item.has("skeleton")) {
        Bundle intro = item.has("skeleton") ? skeletonFiles(item) : animationFiles("intro.gaf", item.at("animation"));
        const Json& narration = item.at("narration");
        intro.add("intro.mp3", narration.has("layers") ? _packer.sound(narration) : _packer.voice(narration));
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

Json Folder::textProperty(const std::string& key, const Json& text) {
    if (text.isObject()) text.allowOnly({"text", "say"});
    const Wording wording(text.isObject() ? text.at("text").string() : text.isNumber() ? text.text() : text.string());
    const Json voice = text.has("say") ? text["say"] : Json(wording.spoken);

    Json property = Json::object({{"key", key}, {"text", wording.shown}});
    if (voice == Json("")) return property;
    return property.set("audio", Json::array({Json::object({{"path", record(voice, text.origin())}})}));
}

Json Folder::phonicProperty(const Json& item) {
    const Json& phonics = item["phonics"];
    std::string word;
    Json voices = Json::array();
    for (const std::string& part : split(phonics.string(), '-')) {
        const std::size_t mark = part.find('~');
        const std::string spelling = part.substr(0, mark);
        const std::string sound = mark == std::string::npos ? part : part.substr(mark + 1);
        const Json& phones = _sources.phonics[sound];
        const Json voice = phones.isNull() ? Json(sound) : Json::object({{"phones", phones}});
        word += spelling;
        voices.push(Json::object({{"text", spelling}, {"path", record(voice, phonics.origin())}}));
    }
    return Json::object({{"key", "name_p"}, {"phonic", true}, {"text", word}, {"audio", voices}});
}

/// The same words make the same file, so that a folder holds them once.
std::string Folder::record(Json voice, const Origin& origin) {
    const std::string path = fmt::format("{}{}.mp3", _voiceFolder, fileNameOf(voice.text()));
    if (!_files.has(path)) _files.add(path, _packer.voice(std::move(voice).from(origin)));
    return path;
}

}  // namespace pack::content
