/*
 * Reads catalogue.json and turns its tree of grades, skills, lessons, parts and activities into
 * the ready-made JSON lists of Catalogue::Course. course() parses the file on its first call and
 * hands the tree to a Reader, which walks it once and fills the lists for the app and for the
 * developer screens side by side. The small helpers above the Reader replace absent or mistyped
 * fields with defaults, so a gap in the catalogue gives an empty or default value and not an
 * error. Sizes and dates come from the archive files on disk.
 */
#include "server/content/Catalogue.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <span>
#include <sstream>

namespace server {
namespace {

using rapidjson::Value;

constexpr std::uintmax_t kKilobyte = 1000;

// Gives a shared null value when the object lacks the name or is no object at all, so callers can
// test the type without checking for presence first. The reference otherwise points into the
// parsed document and lives no longer than that.
const Value& member(const Value& object, const char* name) {
    static const Value missing;
    if (!object.IsObject()) return missing;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? missing : found->value;
}

// The fallback also replaces values of another kind: "3" in quotes, 3.0, and 3000000000, which
// does not fit an int.
int number(const Value& object, const char* name, int fallback = 0) {
    const Value& value = member(object, name);
    return value.IsInt() ? value.GetInt() : fallback;
}

std::string text(const Value& object, const char* name) {
    const Value& value = member(object, name);
    return value.IsString() ? value.GetString() : "";
}

// The span borrows the document's own elements. Anything but an array counts as an empty list, so
// loops over it simply do not run.
std::span<const Value> list(const Value& object, const char* name) {
    const Value& value = member(object, name);
    return value.IsArray() ? std::span(value.Begin(), value.End()) : std::span<const Value>();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

/// Positive, and never the 0 that a new device sends.
int checksumOf(const std::string& bytes) {
    const uLong checksum = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    // Dropping two bits leaves at most 1073741823, so the result lies between 1 and 1073741824 and
    // fits an int. The price is that four neighbouring CRCs share one result: 0 to 3 all give 1.
    return static_cast<int>(checksum >> 2) + 1;
}

std::string urlOf(const std::string& archive) {
    if (archive.empty()) return "";
    return std::string(Catalogue::kArchivePath) + archive;
}

/// The app cuts the name at each "-", so the ones inside it become a hyphen that only looks the same.
std::string categoryName(char letter, int position, const std::string& name) {
    std::string result = fmt::format("{}{}-", letter, position);
    // With 'S', 2 and "Add-on" the only real "-" left is the one after "S2". The replacement takes
    // several bytes in UTF-8, hence a string; going byte by byte is sound because no multi-byte
    // character contains the byte of "-".
    for (char c : name) result += c == '-' ? std::string("\u2010") : std::string(1, c);
    return result;
}

/// Walks the catalogue once, and gathers the flat lists of the protocol.
class Reader {
public:
    explicit Reader(std::filesystem::path archives) : _archives(std::move(archives)) {}

    // Call this once for each Reader, as it moves the course out at the end. The games must come
    // before the grades, because readLesson() looks up their names.
    Catalogue::Course read(const Value& root) {
        std::vector<Json> games;
        for (const Value& game : list(root, "games")) {
            _gameNames[number(game, "id")] = text(game, "name");
            games.push_back(Json::object({{"id", number(game, "id")},
                                          {"name", text(game, "name")},
                                          {"path_config", urlOf(text(game, "archive"))},
                                          {"path_images", text(game, "thumb")}}));
        }
        int position = 0;
        for (const Value& grade : list(root, "grades")) readGrade(grade, ++position);

        _course.games = Json::array(games);
        _course.categories = Json::array(_categories);
        _course.developerCategories = Json::array(_developerCategories);
        _course.lessons = Json::array(_lessons);
        // Without this field commonResource stays unset. With it the archive must exist, since
        // modifiedAt() throws for a missing file and the whole reading then fails.
        if (const std::string archive = text(root, "common_resource"); !archive.empty()) {
            _course.commonResource =
                Json::object({{"version_common", modifiedAt(archive)}, {"path_common", urlOf(archive)}});
        }
        return std::move(_course);
    }

private:
    void addCategory(const Value& category, char letter, int position, int parentId, int language) {
        _categories.push_back(Json::object({{"id", number(category, "id")},
                                            {"parent_id", parentId},
                                            {"name", categoryName(letter, position, text(category, "name"))},
                                            {"order_by", position},
                                            {"language_id", language}}));
    }

    void addDeveloperCategory(int id, std::string name, int parentId) {
        _developerCategories.push_back(Json::object({{"id", id}, {"name", std::move(name)}, {"parent_id", parentId}}));
    }

    // Adds the grade and its skills to both trees, parents before children; a parent id of 0 marks
    // a grade as a root. The letters differ between the trees: a grade is "U" for the app but "L"
    // for the developer screens, where "U" stands before a lesson. Positions count from 1 and
    // restart under each parent.
    void readGrade(const Value& grade, int position) {
        // The skills take this language from their grade; a language_id of their own is not read.
        const int language = number(grade, "language_id", 1);
        addCategory(grade, 'U', position, 0, language);
        addDeveloperCategory(number(grade, "id"), fmt::format("L{} {}", position, text(grade, "name")), 0);
        int skillPosition = 0;
        for (const Value& skill : list(grade, "skills")) {
            addCategory(skill, 'S', ++skillPosition, number(grade, "id"), language);
            addDeveloperCategory(number(skill, "id"), fmt::format("S{}-{}", skillPosition, text(skill, "name")),
                                 number(grade, "id"));
            int lessonPosition = 0;
            for (const Value& lesson : list(skill, "lessons")) {
                readLesson(lesson, ++lessonPosition, number(skill, "id"));
                addDeveloperCategory(number(lesson, "id"), fmt::format("U{}-{}", lessonPosition, text(lesson, "title")),
                                     number(skill, "id"));
            }
        }
    }

    void readLesson(const Value& lesson, int position, int skillId) {
        const int id = number(lesson, "id");
        _lessons.push_back(Json::object(
            {{"id", id}, {"title", text(lesson, "title")}, {"game_category_id", skillId}, {"order_by", position}}));

        std::vector<Json> parts, unitActivities;
        for (const Value& part : list(lesson, "parts")) {
            std::vector<Json> activities;
            for (const Value& activity : list(part, "activities")) {
                // The size is read before the new element goes in, so the first activity of each
                // part gets position 1.
                activities.push_back(readActivity(activity, static_cast<int>(activities.size()) + 1));
                // The same activity also goes into one flat list, which runs on across the parts
                // of the lesson.
                unitActivities.push_back(Json::object({{"activity_id", number(activity, "id")},
                                                       {"name", text(activity, "name")},
                                                       {"url_download", urlOf(text(activity, "archive"))},
                                                       {"game_id", number(activity, "game_id")},
                                                       {"game_name", _gameNames[number(activity, "game_id")]}}));
            }
            parts.push_back(Json::object({{"part", static_cast<int>(parts.size()) + 1},
                                          {"is_random", member(part, "is_random").IsTrue()},
                                          {"list_ac", Json::array(activities)}}));
        }
        // A lesson without parts still gets an entry, "[]", so its id can be found. If two lessons
        // share an id, the later one replaces the earlier here, while _lessons keeps both.
        _course.partsByLesson[id] = Json::array(parts);
        _course.activitiesByUnit[id] = Json::array(unitActivities);
    }

    Json readActivity(const Value& activity, int position) const {
        Json result = download(activity, "activity_id");
        result.add("name", text(activity, "name"));
        result.add("quantity", number(activity, "quantity", 1));
        result.add("order_by", position);
        // Without a tutorial object the member is left out altogether, not written as null.
        if (const Value& tutorial = member(activity, "tutorial"); tutorial.IsObject()) {
            Json intro = download(tutorial, "ac_id");
            intro.add("status", member(tutorial, "status").IsTrue());
            result.add("tutorial", intro);
        }
        return result;
    }

    // Builds the fields that an activity and its tutorial have in common; only the name of the id
    // differs between them.
    Json download(const Value& activity, const char* idName) const {
        const std::string archive = text(activity, "archive");
        std::error_code missing;
        const auto size = std::filesystem::file_size(_archives / archive, missing);
        // Sizes are in units of 1000 bytes, rounded up: 1500 bytes give 2.0. The cast matters, as
        // whole-number division would cut 1.5 to 1 before the rounding. A file whose size cannot
        // be read counts as 0.0.
        return Json::object({{idName, number(activity, "id")},
                             {"game_id", number(activity, "game_id")},
                             {"url_download", urlOf(archive)},
                             {"file_size", missing ? 0.0 : std::ceil(static_cast<double>(size) / kKilobyte)}});
    }

    /// The app fetches the common resources only for a higher version, so a checksum would not do for them.
    int modifiedAt(const std::string& archive) const {
        using namespace std::chrono;
        const auto written = file_clock::to_sys(std::filesystem::last_write_time(_archives / archive));
        // Counts seconds from the start of 2020, so midnight UTC a day later gives 86400, and the
        // int lasts until 2088. A file dated earlier would give a negative number and is raised to
        // 1.
        return std::max(1, static_cast<int>(duration_cast<seconds>(written - sys_days(2020y / January / 1)).count()));
    }

    std::filesystem::path _archives;
    Catalogue::Course _course;
    std::vector<Json> _categories;
    std::vector<Json> _lessons;
    std::vector<Json> _developerCategories;
    // Filled by read() from the games. Looking up an unknown id with [] adds an empty name, so
    // such an activity gets "" as its game_name.
    std::map<int, std::string> _gameNames;
};

}  // namespace

// Later calls return the stored course, so a change to the file on disk is not seen by this
// object. If reading throws, nothing is stored and the next call tries again.
const Catalogue::Course& Catalogue::course() {
    if (_course) return *_course;

    const std::filesystem::path path = _folder / "catalogue.json";
    const std::string bytes = readFile(path);
    rapidjson::Document root;
    // Valid JSON that is no object, such as "[]", is refused as well; the helpers would otherwise
    // read it as a course with nothing in it.
    if (root.Parse(bytes).HasParseError() || !root.IsObject()) throw std::runtime_error(path.string() + " is damaged");
    _course = Reader(archiveFolder()).read(root);
    // Parsing left bytes untouched, so this covers the file exactly as stored: even a changed
    // space gives new text to sum.
    _course->checksum = checksumOf(bytes);
    return *_course;
}

}  // namespace server
