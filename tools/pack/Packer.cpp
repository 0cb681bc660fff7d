#include "tools/pack/Packer.h"

#include <fmt/format.h>

#include "tools/pack/Expand.h"
#include "tools/pack/Files.h"
#include "tools/pack/picture/Sheets.h"
#include "tools/pack/scene/AnimationCompiler.h"
#include "tools/pack/scene/LayoutCompiler.h"
#include "tools/pack/sound/Speech.h"
#include "tools/pack/sound/Synth.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

struct Language {
    const char* code;
    const char* dictionary;
};
constexpr Language languages[] = {{"en", "localizable/en-US.json"}, {"vi", "localizable/vi.json"}};

/// The folders that the app searches for a file, beside the root.
constexpr const char* searchFolders[] = {"", "hd/", "res/", "fonts/", "csb/", "sounds/"};

/// One line of a section, with its ranges unrolled.
struct Line {
    std::string section, name;
    Json source;
};

/// What lies below a folder "files" is copied to the path that it has there.
std::optional<std::string> copiedPath(const fs::path& relative) {
    const std::string path = "/" + relative.string();
    const std::string_view mark = "/files/";
    const auto at = path.find(mark);
    return at == std::string::npos ? std::nullopt : std::optional(path.substr(at + mark.size()));
}

/// As {"en": ..., "vi": ...}.
Json translationsOf(const std::string& key, const Json& source) {
    Json texts = Json::object().from(source.origin());
    for (std::size_t i = 0; i < std::size(languages); ++i) {
        const Json& text =
            source.isArray() && i < source.items().size() ? source.items()[i] : source[languages[i].code];
        if (text.isNull()) source.fail(fmt::format("\"{}\" has no text in \"{}\"", key, languages[i].code));
        texts.set(languages[i].code, text.string());
    }
    return texts;
}

}  // namespace

struct Packer::State {
    explicit State(const fs::path& artFolder) : painter(library, artFolder) {}

    /// All is defined before anything is made, so that a source may use what another file holds.
    void add(const std::vector<Json>& sources, Bundle& out) {
        std::vector<Line> lines;
        for (const Json& source : sources) define(source, lines);
        for (const Line& line : lines) makeOrBlame(line, out);
        for (const auto& [path, sheet] : std::exchange(sheets, {})) addSheet(path, sheet.frames, sheet.origin, out);
        if (std::ranges::count(lines, "texts", &Line::section) > 0) addDictionaries(out);
        checkNeeds(out);
    }

    void define(const Json& source, std::vector<Line>& lines) {
        source.allowOnly({"texts", "data", "pictures", "sheets", "layouts", "animations", "motions", "voices", "sounds",
                          "fonts", "bitmapFonts"});
        for (const auto& [section, table] : source.members()) {
            const bool isLiteral = section == "texts" || section == "data";
            for (const auto& [key, value] : table.members()) {
                const bool hasVariables = key.find('{') != std::string::npos;
                if (isLiteral && !hasVariables) {
                    lines.push_back({section, key, value});
                } else if (!hasVariables && !fs::path(key).has_extension()) {
                    library.define(section, key, value);
                } else {
                    for (auto& [name, unrolled] : unroll(key, value)) {
                        if (!isLiteral) library.define(section, name, unrolled);
                        if (isLiteral || fs::path(name).has_extension())
                            lines.push_back({section, name, std::move(unrolled)});
                    }
                }
            }
        }
    }

    /// A fault that shows in another file's template is most likely the fault of the line that uses it.
    void makeOrBlame(const Line& line, Bundle& out) {
        try {
            make(line, out);
        } catch (const SourceError& error) {
            const Origin& origin = line.source.origin();
            if (!origin.file || std::string_view(error.what()).starts_with(origin.file->native())) throw;
            throw SourceError(origin, fmt::format("for \"{}\", {}", line.name, error.what()));
        }
    }

    void make(const Line& line, Bundle& out) {
        const auto& [section, name, source] = line;
        if (section == "texts") addText(name, translationsOf(name, source));
        if (section == "data") out.add(name, Product::of(source.text(), source.origin()));
        if (section == "pictures") addPicture(name, source, out);
        if (section == "sheets") addFrames(name, source);
        if (section == "layouts") addLayout(name, source, out);
        if (section == "animations") addAnimation(name, source, out);
        if (section == "voices") addVoice(name, source, out);
        if (section == "sounds") out.add(name, synthesize(source, library));
        if (section == "fonts") out.add(name, Product::of(readFile(painter.faces().fileOf(source)), source.origin()));
        if (section == "bitmapFonts") addBitmapFont(name, source, painter.faces(), out);
    }

    /// A picture with "vi", the Vietnamese of its texts ({"Hungry Shark": "Cá mập đói"}), has its Vietnamese in a
    /// folder "vi/" beside it, which the app shows when the screens are in Vietnamese.
    void addPicture(const std::string& path, const Json& source, Bundle& out) {
        Json picture = source;
        const Json vietnamese = picture.isObject() ? picture.take("vi") : Json();
        painter.draw(picture).addTo(out, path);
        if (vietnamese.isNull()) return;
        const auto file = path.rfind('/') + 1;
        painter.draw(retexted(picture, vietnamese)).addTo(out, path.substr(0, file) + "vi/" + path.substr(file));
    }

    /// The picture with each text that `texts` has put into its other language.
    static Json retexted(const Json& picture, const Json& texts) {
        if (picture.isArray()) {
            Json copy = Json::array();
            for (const Json& item : picture.items()) copy.push(retexted(item, texts));
            return std::move(copy).from(picture.origin());
        }
        if (!picture.isObject()) return picture;
        Json copy = Json::object();
        for (const auto& [key, value] : picture.members()) {
            const bool isText = key == "text" && value.isString() && !texts[value.string()].isNull();
            copy.set(key, isText ? texts[value.string()] : retexted(value, texts));
        }
        return std::move(copy).from(picture.origin());
    }

    /// An animation with "vi", the Vietnamese of its texts, has its atlas drawn again with them in a folder "vi/"
    /// beside the atlas, which the app shows while the screens are in Vietnamese. The one animation file cuts its
    /// pictures from either atlas, so the Vietnamese may not change how the atlas is laid out.
    void addAnimation(const std::string& path, const Json& source, Bundle& out) {
        Json animation = source;
        const Json vietnamese = animation.isObject() ? animation.take("vi") : Json();
        compileAnimation(path, animation, library, rigger, out);
        if (vietnamese.isNull()) return;
        Bundle twin;
        compileAnimation(path, retexted(animation, vietnamese), library, rigger, twin);
        if (twin.files().at(path).hash() != out.files().at(path).hash())
            vietnamese.fail("these texts change how the animation's pictures are laid out in its atlas");
        const std::string atlas = path + ".png";
        const auto file = atlas.rfind('/') + 1;
        out.add(atlas.substr(0, file) + "vi/" + atlas.substr(file), twin.files().at(atlas));
    }

    /// A line with "vi" has its Vietnamese in a folder "vi/" beside it, which the app plays when the screens are in
    /// Vietnamese. It is said at the same pitch and speed.
    void addVoice(const std::string& path, const Json& source, Bundle& out) {
        Json line = source.isObject() ? library.resolve("voices", source) : source;
        const Json vietnamese = line.isObject() ? line.take("vi") : Json();
        out.add(path, voice(line));
        if (vietnamese.isNull()) return;
        line.take("phones");
        line.set("say", vietnamese).set("language", Json("vi").from(vietnamese.origin()));
        const auto file = path.rfind('/') + 1;
        out.add(path.substr(0, file) + "vi/" + path.substr(file), voice(std::move(line).from(vietnamese.origin())));
    }

    Product voice(const Json& source) {
        const Json line = source.isObject() ? library.resolve("voices", source) : source;
        if (line.isObject()) line.allowOnly({"say", "phones", "language", "pitch", "speed"});
        const Speech speech(line);
        Product mp3 = speech.mp3();
        spoken.try_emplace(mp3.hash(), Spoken{speech, mp3});
        return mp3;
    }

    void addLayout(const std::string& path, const Json& source, Bundle& out) {
        out.add(path,
                Product::of(LayoutCompiler(library, painter, out, needs).compile(source).dump(), source.origin()));
    }

    void addText(const std::string& key, const Json& translations) {
        const Json& present = texts.try_emplace(key, translations).first->second;
        if (present == translations) return;
        translations.fail(fmt::format("\"{}\" is already defined, differently, by {}", key, present.origin().text()));
    }

    void addDictionaries(Bundle& out) const {
        for (const Language& language : languages) {
            Json::Object dictionary;
            for (const auto& [key, translations] : texts) dictionary.emplace_back(key, translations[language.code]);
            out.add(language.dictionary, Product::of(Json::object(std::move(dictionary)).dump()));
        }
    }

    void addFrames(const std::string& path, const Json& frames) {
        Sheet& sheet = sheets.try_emplace(path, Sheet{frames.origin()}).first->second;
        for (const auto& [name, source] : frames.members()) {
            const Drawing frame = painter.draw(source);
            const Drawing& present = sheet.frames.try_emplace(name, frame).first->second;
            if (present.placed({}) != frame.placed({})) {
                source.fail(fmt::format("\"{}\" is already drawn, differently, by {}", name, present.origin.text()));
            }
            knownFiles.insert(name);
        }
    }

    void checkNeeds(const Bundle& out) {
        const auto [files, textKeys] = std::exchange(needs, {});
        for (const Json& file : files) {
            const auto liesIn = [&](const char* folder) {
                return out.has(folder + file.string()) || knownFiles.contains(folder + file.string());
            };
            if (!std::ranges::any_of(searchFolders, liesIn))
                file.fail(fmt::format("nothing makes \"{}\"", file.string()));
        }
        for (const Json& key : textKeys) {
            if (!texts.contains(key.string())) key.fail(fmt::format("there is no text \"{}\"", key.string()));
        }
    }

    struct Sheet {
        Origin origin;
        std::map<std::string, Drawing> frames;
    };

    Library library;
    Painter painter;
    Rigger rigger{library, painter};
    std::map<std::string, Json> texts;
    std::map<std::string, Sheet> sheets;
    LayoutCompiler::Needs needs;
    /// The files of whole folders, and all frames.
    std::set<std::string> knownFiles;
    /// Every voice made, by the hash of its clip.
    std::map<std::string, Spoken> spoken;
};

Packer::Packer(const fs::path& artFolder) : _state(std::make_unique<State>(artFolder)) {}
Packer::~Packer() = default;

void Packer::addFolder(const fs::path& folder, Bundle& out) {
    std::vector<fs::path> files = filesBelow(folder);
    // Of templates that are equally near, the first defined wins.
    std::stable_partition(files.begin(), files.end(),
                          [&](const fs::path& file) { return *file.lexically_relative(folder).begin() == "kit"; });
    std::vector<Json> sources;
    for (const fs::path& file : files) {
        if (const auto path = copiedPath(file.lexically_relative(folder))) {
            out.add(*path, Product::copyOf(file));
        } else if (file.extension() == ".json") {
            sources.push_back(Json::load(file));
        }
    }
    _state->add(sources, out);
    for (const auto& [path, product] : out.files()) _state->knownFiles.insert(path);
}

void Packer::addSource(const Json& source, Bundle& out) {
    _state->add({source}, out);
}

void Packer::addPicture(const std::string& path, const Json& source, Bundle& out) {
    _state->painter.draw(source).addTo(out, path);
}

void Packer::addAnimation(const std::string& path, const Json& source, Bundle& out) {
    compileAnimation(path, source, _state->library, _state->rigger, out);
}

Product Packer::picture(const Json& source, int scale) {
    return _state->painter.draw(source).raster(scale);
}

Json Packer::pictureSize(const Json& source) {
    return _state->painter.draw(source).box.size.json();
}

Product Packer::voice(const Json& source) {
    return _state->voice(source);
}

std::vector<Packer::Spoken> Packer::voices() const {
    std::vector<Spoken> all;
    for (const auto& [hash, voice] : _state->spoken) all.push_back(voice);
    return all;
}

Product Packer::sound(const Json& source) {
    return synthesize(source, _state->library);
}

}  // namespace pack
