/*
 * Looks up SVG art by name in Iconify JSON packages, each parsed once and then kept. find() picks
 * the package from the name's prefix, has load() read it or take it from _sets, and copies the
 * body out. Inside a set, names and bodies are views into the file's text, so the text and the
 * table have to live together.
 */
#include "tools/pack/picture/ArtSets.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <span>

#include "tools/pack/Expand.h"
#include "tools/pack/Files.h"

namespace pack {

struct ArtSets::Set {
    struct Icon {
        std::string_view body;
        Pair size;
    };

    /// The names that share most words with `name`, the shortest first.
    std::vector<std::string_view> namesLike(std::string_view name) const {
        constexpr std::size_t most = 8;
        const auto words = split(name, '-');
        std::vector<std::tuple<long, std::size_t, std::string_view>> ranked;
        for (const auto& [known, icon] : icons) {
            // Counts the words that occur anywhere in the known name, even inside another word:
            // "apple" also matches "pineapple".
            const long shared =
                std::ranges::count_if(words, [&known = known](auto& word) { return known.find(word) != known.npos; });
            if (shared > 0) ranked.emplace_back(-shared, known.size(), known);
        }
        // The count is stored negated, so ascending order puts the most shared words first, then
        // shorter names, then the alphabet. For "red-apple", a name with both words (-2) comes
        // before one with only "apple" (-1).
        std::ranges::sort(ranked);
        std::vector<std::string_view> names;
        for (const auto& entry : std::span(ranked).first(std::min(most, ranked.size())))
            names.push_back(std::get<2>(entry));
        return names;
    }

    // ParseInsitu decodes strings inside this buffer, so the views outlast the parsed document,
    // but not a change to the text.
    std::string text;  ///< What the views point into.
    std::unordered_map<std::string_view, Icon> icons;
};

ArtSets::ArtSets(std::filesystem::path folder) : _folder(std::move(folder)) {}
// Defined here because destroying the unique_ptrs in _sets needs the complete Set.
ArtSets::~ArtSets() = default;

ArtSets::Art ArtSets::find(const Json& name) {
    constexpr std::string_view glyphPrefix = "glyph:";
    std::string_view key = name.string();
    const bool isGlyph = key.starts_with(glyphPrefix);
    if (isGlyph) key.remove_prefix(glyphPrefix.size());
    const Set& set = load(isGlyph ? "ph" : "fluent-emoji-flat");
    const auto found = set.icons.find(key);
    if (found == set.icons.end()) {
        const auto like = set.namesLike(key);
        name.fail(fmt::format("there is no art \"{}\"{}{}", name.string(), like.empty() ? "" : "; there are ",
                              fmt::join(like, ", ")));
    }
    return {std::string(found->second.body), found->second.size};
}

const ArtSets::Set& ArtSets::load(const std::string& package) {
    // The reference stays valid when other packages are loaded later, as the map owns each set
    // through a pointer and no entry is removed.
    if (const auto loaded = _sets.find(package); loaded != _sets.end()) return *loaded->second;
    const auto file = _folder / "@iconify-json" / package / "icons.json";
    auto set = std::make_unique<Set>();
    set->text = readFile(file);
    rapidjson::Document parsed;
    if (parsed.ParseInsitu(set->text.data()).HasParseError()) throw SourceError(Origin::of(file), "this is no art set");

    // Read through a const view, whose member iterators compare without the ambiguity that C++20 sees in the others.
    const rapidjson::Value& document = parsed;
    for (const auto& icon : document["icons"].GetObject()) {
        const auto side = [&](const char* key) {
            // An icon that leaves out a side takes the set's own: one with only "width" gets its
            // height from the top level of the file.
            return (icon.value.HasMember(key) ? icon.value : document)[key].GetDouble();
        };
        set->icons[icon.name.GetString()] = {icon.value["body"].GetString(), {side("width"), side("height")}};
    }
    if (document.HasMember("aliases")) {
        // Comes after the icons, because an alias copies the body and size already stored under
        // its parent's name.
        for (const auto& alias : document["aliases"].GetObject()) {
            set->icons[alias.name.GetString()] = set->icons[alias.value["parent"].GetString()];
        }
    }
    return *(_sets[package] = std::move(set));
}

}  // namespace pack
