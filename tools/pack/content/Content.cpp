#include "tools/pack/content/Content.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <regex>
#include <set>
#include <vector>

#include "tools/pack/content/Activity.h"
#include "tools/pack/content/Folder.h"
#include "tools/pack/content/Sentence.h"
#include "tools/pack/content/Worksheets.h"

namespace pack {

namespace {

using namespace content;

constexpr std::string_view lessonVoiceFolder = "sounds/did_ezeri/lesson_name/";
constexpr std::string_view skillVoiceFolder = "sounds/did_ezeri/skill_name/";
/// The app plays a voice's version in a folder "vi/" beside it when the screens are in Vietnamese.
constexpr std::string_view vietnameseFolder = "vi/";

/// An activity that lessons can name.
struct Packed {
    Json definition;
    int typeId = 0;
    Product archive;
};

/// Builds the catalogue, and with it every file that the catalogue names.
class CoursePacker {
public:
    CoursePacker(Packer& packer, const std::filesystem::path& folder, Bundle& served, Bundle& packaged)
        : _packer(packer), _sources(folder), _served(served), _packaged(packaged) {}

    void pack() {
        for (const Json& source : _sources.templates) _packer.addSource(source, _packaged);
        addTables();
        Json catalogue = Json::object({{"common_resource", addCommonResources()}, {"games", addTypes()}});

        // Those that no lesson names are checked all the same. One without a type is only there to be extended.
        for (const auto& [name, definition] : _sources.activities.all()) {
            const Json activity = resolveActivity(definition, _sources.activities);
            if (!activity.has("type")) continue;
            const Bundle files = activityFiles(activity, _packer, _sources, name);
            _activities.emplace(name, Packed{activity, typeIdOf(activity["type"]), files.zip(activity.origin())});
        }

        catalogue.set("grades", addGrades());
        _served.add("worksheets.json", Product::of(addBooks().dump()));
        _served.add("without-lessons.json", Product::of(addActivitiesOfUnplayedTypes().dump()));
        // Every archive's name holds its hash, so the catalogue changes whenever one of them does.
        _served.add("catalogue.json", Product::of(catalogue.dump()));
        _packaged.add(fmt::format("{}lesson_names.json", lessonVoiceFolder), Product::of(_lessonVoices.dump()));
        _packaged.add("localizable/course-en-US.json", Product::of(_names[0].dump()));
        _packaged.add("localizable/course-vi.json", Product::of(_names[1].dump()));
    }

    std::string untranslated() const {
        std::string lines;
        for (const auto& [text, origin] : _sources.vietnamese.untranslated())
            lines += fmt::format("{}\t{}\n", origin.text(), text);
        return lines;
    }

private:
    /// An id that depends on nothing but a name, so that no list of ids is kept and progress outlives other changes.
    /// It has nine digits, which keeps it clear of the fixed ids of games, grades and skills.
    int idOf(std::string_view kind, const std::string& name, const Json& where) {
        const std::string key = fmt::format("{} {}", kind, name);
        const int id =
            100'000'000 + static_cast<int>(std::stoull(hashOf(key).substr(0, 12), nullptr, 16) % 900'000'000);
        const std::string& holder = _keysById.emplace(id, key).first->second;
        if (holder != key) where.fail(fmt::format("{} would have the id of {}: rename the newer one", key, holder));
        return id;
    }

    std::string addArchive(const std::string& name, const Product& archive) {
        static const std::regex safe("[A-Za-z0-9_-]+");
        if (!std::regex_match(name, safe)) {
            throw SourceError(archive.origin(), fmt::format("\"{}\" may have only letters, digits, - and _", name));
        }
        const std::string file = fmt::format("{}_{}.zip", name, archive.hash().substr(0, 10));
        _served.add("archives/" + file, archive);
        return file;
    }

    void addTables() {
        for (const auto& [name, table] : _sources.tables) {
            // The app reads some tables with "storage/" before their paths and some without; the voices lie together.
            const std::string prefix = table["folder"].string("");
            Folder folder(_packer, _sources, prefix.empty() ? "storage/words/" : "words/", name);
            const Json icons = folder.addItems(table["items"]);
            _packaged.add(fmt::format("storaged_data/constants/{}.json", name),
                          Product::of(icons.dump(), table.origin()));
            _packaged.add(prefix, folder.in("hd"));
        }
    }

    std::string addCommonResources() {
        Bundle common;
        for (const auto& [name, items] : _sources.sets.all()) {
            Folder folder(_packer, _sources);
            folder.addDocument("icons.json", folder.addItems(items));
            for (const char* quality : {"hd", "hdr"})
                common.add(fmt::format("{}/{}/", quality, name), folder.in(quality));
        }
        return addArchive("common_resource", common.zip());
    }

    Json addTypes() {
        Json types = Json::array();
        for (const Json& name : _sources.quizTypes) {
            types.push(Json::object({{"id", idOf("type", name.string(), name)}, {"name", name}}));
        }
        auto folders = _sources.gameFolders;
        for (const auto& [id, name] : _sources.gameTypes) {
            Json type = Json::object({{"id", std::stoi(id)}, {"name", name}});
            if (const auto folder = folders.extract(id)) {
                Bundle files;
                _packer.addFolder(folder.mapped(), files);
                type.set("archive", addArchive("game_" + id, files.zip(Origin::of(folder.mapped()))));
            }
            types.push(type);
        }
        for (const auto& [id, folder] : folders) {
            throw SourceError(Origin::of(folder), "the name of a game's folder must begin with the id of a game");
        }
        return types;
    }

    int typeIdOf(const Json& type) {
        if (std::ranges::count(_sources.quizTypes, type) > 0) return idOf("type", type.string(), type);

        std::vector<std::string> ids;
        for (const auto& [id, name] : _sources.gameTypes) {
            if (name == type || id == type.text()) ids.push_back(id);
        }
        if (ids.empty()) type.fail(fmt::format("there is no quiz or game \"{}\"", type.text()));
        if (ids.size() > 1)
            type.fail(fmt::format("this game has the ids {}: give one of them", fmt::join(ids, " and ")));
        if (!_sources.gameFolders.contains(ids.front())) {
            type.fail(fmt::format("this game has no folder games/{}-<name>/ for its archive", ids.front()));
        }
        return std::stoi(ids.front());
    }

    Json addGrades() {
        Json::Object lessons = _sources.lessons.all();
        std::ranges::stable_sort(lessons, {},
                                 [](const Json::Member& lesson) { return lesson.second["order"].number(0); });

        std::set<std::string> skillKeys;
        Json grades = Json::array();
        for (const Json& grade : _sources.grades) {
            grade.allowOnly({"id", "key", "name", "skills"});
            Json skills = Json::array();
            for (const auto& [name, skill] : grade["skills"].members()) {
                const std::string key = grade.at("key").string() + "/" + name;
                skillKeys.insert(key);
                if (const Json entry = addSkill(key, skill, lessons); !entry.isNull()) skills.push(entry);
            }
            const std::string name = addName(fmt::format("course.grade.{}", grade.at("id").text()), grade.at("name"));
            grades.push(Json::object({{"id", grade.at("id")}, {"name", name}, {"skills", skills}}));
        }
        for (const auto& [name, lesson] : lessons) {
            const Json& skill = lesson["skill"];
            if (!skillKeys.contains(skill.string()))
                skill.fail(fmt::format("there is no skill \"{}\"", skill.string()));
        }
        return grades;
    }

    /// Null for a skill without lessons, which the app is not told of.
    Json addSkill(const std::string& key, const Json& skill, const Json::Object& lessons) {
        skill.allowOnly({"id", "name"});
        Json list;
        std::vector<const Json*> ofSkill;
        for (const auto& [name, lesson] : lessons) {
            if (lesson["skill"].string() != key) continue;
            list.push(addLesson(name, lesson));
            ofSkill.push_back(&lesson);
        }
        if (list.isNull()) return {};
        checkLessonsDiffer(ofSkill);
        const std::string name = addSpoken(fmt::format("course.skill.{}", skill.at("id").text()),
                                           fmt::format("{}{}.mp3", skillVoiceFolder, key), skill.at("name"));
        return Json::object({{"id", skill.at("id")}, {"name", name}, {"lessons", list}});
    }

    /// The activities that a part of a lesson plays, without their repeats: "count-fruit x2" is "count-fruit".
    static std::set<std::string> activitiesOf(const Json& part) {
        std::set<std::string> names;
        for (const Json& play : (part.isObject() ? part.at("shuffle") : part).list()) {
            const std::string& text = play.string();
            names.insert(text.substr(0, text.find(' ')));
        }
        return names;
    }

    /// Each lesson of a skill teaches something of its own: its title is its own, it plays no part twice, and it
    /// shares at most one part with any other lesson of the skill.
    static void checkLessonsDiffer(const std::vector<const Json*>& lessons) {
        std::vector<std::vector<std::set<std::string>>> parts;
        for (const Json* lesson : lessons) {
            auto& own = parts.emplace_back();
            for (const Json& part : (*lesson)["parts"].items()) {
                if (std::ranges::find(own, activitiesOf(part)) != own.end())
                    part.fail("a lesson plays each of its parts once");
                own.push_back(activitiesOf(part));
            }
        }
        for (std::size_t a = 0; a < lessons.size(); ++a) {
            for (std::size_t b = 0; b < a; ++b) {
                const Json& title = (*lessons[a]).at("title");
                if (title.items()[0].string() == (*lessons[b]).at("title").items()[0].string())
                    title.fail("another lesson of this skill has this title");
                const auto shared = std::ranges::count_if(
                    parts[a], [&](const auto& part) { return std::ranges::find(parts[b], part) != parts[b].end(); });
                if (shared > 1)
                    (*lessons[a])["parts"].fail(
                        fmt::format("another lesson of this skill plays {} of these parts: give each its own", shared));
            }
        }
    }

    Json addLesson(const std::string& name, const Json& lesson) {
        lesson.allowOnly({"skill", "title", "order", "intro", "parts"});
        if (lesson.at("parts").items().size() != 3) lesson["parts"].fail("a lesson has three parts");

        Json parts = Json::array();
        Json opening = lesson["intro"];
        for (const Json& part : lesson["parts"].items()) {
            if (part.isObject()) part.allowOnly({"shuffle"});
            Json plays;
            for (const Json& play : (part.isObject() ? part.at("shuffle") : part).list()) {
                plays.push(addPlay(play, std::exchange(opening, {})));
            }
            if (plays.isNull()) part.fail("a part needs an activity");
            parts.push(Json::object({{"is_random", part.isObject()}, {"activities", plays}}));
        }

        const int id = idOf("lesson", name, lesson);
        const std::string voice = fmt::format("{}.mp3", id);
        _lessonVoices.set(std::to_string(id), voice);
        const std::string title = addSpoken(fmt::format("course.lesson.{}", id),
                                            fmt::format("{}{}", lessonVoiceFolder, voice), lesson.at("title"));
        return Json::object({{"id", id}, {"title", title}, {"parts", parts}});
    }

    /// "count-fruit x2" plays the activity twice. An opening takes the place of the activity's own intro.
    Json addPlay(const Json& play, const Json& opening) {
        static const std::regex repeated(R"((\S+) x([1-9]\d?))");
        std::smatch match;
        const bool repeats = std::regex_match(play.string(), match, repeated);
        const Json name = repeats ? Json(match.str(1)).from(play.origin()) : play;

        Json row = addActivity(name).set("quantity", repeats ? std::stoi(match[2]) : 1);
        const Json intro = opening.isNull() ? _activities.at(name.string()).definition["intro"] : opening;
        if (intro.isObject()) intro.allowOnly({"menu"});
        if (!intro.isNull()) {
            row.set("tutorial",
                    addActivity(intro.isObject() ? intro.at("menu") : intro).set("status", intro.isString()));
        }
        return row;
    }

    Json addActivity(const Json& name) {
        const Json& definition = _sources.activities.find(name);
        const auto found = _activities.find(name.string());
        if (found == _activities.end()) definition.fail("a lesson plays this activity, so it needs a \"type\"");
        _played.insert(name.string());
        return Json::object({{"id", idOf("activity", name.string(), definition)},
                             {"name", name},
                             {"game_id", found->second.typeId},
                             {"archive", addArchive(name.string(), found->second.archive)}});
    }

    /// The activities of the types that neither a lesson nor a worksheet plays, such as a game that no lesson needs,
    /// listed as a lesson lists its own so that the players of the course can play them too. (Other activities that
    /// nothing plays are bases that played ones extend.) The app never reads the list.
    Json addActivitiesOfUnplayedTypes() {
        std::set<int> playedTypes;
        for (const std::string& name : _played) playedTypes.insert(_activities.at(name).typeId);
        Json list = Json::array();
        for (const auto& [name, packed] : _activities) {
            if (!playedTypes.contains(packed.typeId))
                list.push(addActivity(Json(name).from(packed.definition.origin())));
        }
        return list;
    }

    Json addBooks() {
        const CourseLinks course{
            .lessonId = [this](const Json& name) { return idOf("lesson", name.string(), _sources.lessons.find(name)); },
            .skillName = [this](const Json& name) { return skillNameOf(_sources.lessons.find(name)["skill"]); },
            .pageId = [this](const std::string& name, const Json& where) { return idOf("worksheet", name, where); },
            .activity = [this](const Json& name) { return addActivity(name); },
            .archive = [this](const std::string& name, const Product& archive) { return addArchive(name, archive); },
        };
        return addWorksheets(_sources.worksheets, _packer, _sources, _served, course);
    }

    /// The name of the skill of that key ("k/up_to_20"), in English and in Vietnamese, as the app shows it.
    std::array<std::string, 2> skillNameOf(const Json& key) const {
        for (const Json& grade : _sources.grades) {
            for (const auto& [name, skill] : grade["skills"].members()) {
                if (grade.at("key").string() + "/" + name != key.string()) continue;
                const auto translations = translationsOf(skill.at("name"));
                return {translations[0].string(), translations[1].string()};
            }
        }
        key.fail(fmt::format("there is no skill \"{}\"", key.string()));
    }

    /// The English and the Vietnamese of a name of the course: ["Count to 3", "Đếm đến 3"].
    static std::array<Json, 2> translationsOf(const Json& name) {
        if (!name.isArray() || name.items().size() != 2 || !name.items()[0].isString() || !name.items()[1].isString())
            name.fail("a name of the course is written in English and in Vietnamese: [\"Count to 3\", \"Đếm đến 3\"]");
        return {name.items()[0], name.items()[1]};
    }

    /// Adds the name's texts in both languages under `key`, and gives the English as it is shown.
    std::string addName(const std::string& key, const Json& name) {
        const auto translations = translationsOf(name);
        for (std::size_t i = 0; i < translations.size(); ++i)
            _names[i].set(key, Wording(translations[i].string()).shown);
        return Wording(translations[0].string()).shown;
    }

    /// The same, and packages the name's recording in both languages.
    std::string addSpoken(const std::string& key, const std::string& path, const Json& name) {
        const auto [english, vietnamese] = translationsOf(name);
        _packaged.add(path, _packer.voice(Json(Wording(english.string()).spoken).from(english.origin())));
        const auto file = path.rfind('/') + 1;
        const Json line = Json::object({{"say", Wording(vietnamese.string()).spoken}, {"language", "vi"}});
        _packaged.add(path.substr(0, file) + std::string(vietnameseFolder) + path.substr(file),
                      _packer.voice(Json(line).from(vietnamese.origin())));
        return addName(key, name);
    }

    Packer& _packer;
    const Sources _sources;
    Bundle& _served;
    Bundle& _packaged;
    std::map<std::string, Packed> _activities;
    /// The names of the activities that a lesson or a worksheet plays.
    std::set<std::string> _played;
    std::map<int, std::string> _keysById;
    Json _lessonVoices = Json::object();
    /// The names of the course, by key, in English and in Vietnamese.
    std::array<Json, 2> _names{Json::object(), Json::object()};
};

}  // namespace

std::string addContent(Packer& packer, const std::filesystem::path& contentFolder, Bundle& served, Bundle& packaged) {
    CoursePacker course(packer, contentFolder, served, packaged);
    course.pack();
    return course.untranslated();
}

}  // namespace pack
