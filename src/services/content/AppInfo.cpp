#include "services/content/AppInfo.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Zip.h"
#include "data/Connector.h"
#include "engine/Log.h"
#include "services/Hooks.h"
#include "services/content/Base.h"
#include "services/content/Categories.h"
#include "services/content/Country.h"
#include "services/content/LoadCommon.h"

using namespace services;

namespace kq::api {
namespace {

constexpr const char* defaultCommonResource = "/platform/uploads/common-resource/COMMON_RESOURCE_50.zip";

Reply parseDocument(const std::string& body) {
    if (body.empty()) return {.code = Unreadable};
    const Json document = Json::fromStartOf(kqhelper::utils::unzipJson(body).value_or(""));
    // Neither an archive nor what it holds is read in part: what is no object of JSON is no app information.
    if (!document.isObject()) return {.code = Unreadable};
    return {.ok = true, .data = document};
}

std::vector<db::Game> extractGames(const Json& gameList) {
    std::vector<db::Game> games;
    for (const Json& game : gameList.getArray("list")) {
        if (!game.isObject()) continue;
        games.push_back({.game_id = game.getInt(0, "id"),
                         .name = game.getRawString("", "name"),
                         .resource = game.getRawString("", "path_config"),
                         .thumb = game.getRawString("", "path_images")});
    }
    return games;
}

std::vector<db::Lesson> extractLessons(const Json& lessonList) {
    std::vector<db::Lesson> lessons;
    for (const Json& lesson : lessonList.getArray("list")) {
        if (lesson.getInt(0, "id") == 0) continue;
        lessons.push_back({.lesson_id = lesson.getInt(0, "id"),
                           .skill_id = lesson.getInt(0, "game_category_id"),
                           .weight = lesson.getInt(0, "order_by"),
                           .name = lesson.getRawString("", "title")});
    }
    return lessons;
}

/// A list that the reply holds, with the version that it comes with.
struct VersionedList {
    Json list;
    const char* versionMember;
    const char* storedKey;

    bool isThere() const { return list.isObject(); }
    /// A version that is missing or no whole number of 32 bits reads as 0; any other is taken as it is, and the list
    /// with it.
    int version() const { return list.getInt(0, versionMember); }
    /// Whether the app already holds this version, whose downloads are then still good.
    bool isStored() const { return isThere() && version() == TWDefault::getInstance()->getIntegerForKey(storedKey); }
};

/// The rows are stored in one write, and the versions only after them, or a failed write would never be sent again.
bool storeCurriculum(const Json& categoryList, const VersionedList& games, const VersionedList& lessons) {
    db::Connector::Catalogue catalogue;
    if (categoryList.isArray()) {
        Categories categories = extractCategories(categoryList);
        catalogue.grades = std::move(categories.grades);
        catalogue.skills = std::move(categories.skills);
    }
    catalogue.games = extractGames(games.list);
    catalogue.keepGameArchives = games.isStored();
    catalogue.lessons = extractLessons(lessons.list);
    catalogue.removedLessons = lessons.list.getInts("list_remove");
    // A lesson listed again at the version that the app holds keeps its activities and its downloads.
    if (!lessons.isStored()) {
        for (const db::Lesson& lesson : catalogue.lessons) catalogue.removedLessons.push_back(lesson.lesson_id);
    }
    if (!db::Connector::getInstance()->updateCatalogue(catalogue)) return false;

    TWDefault& settings = *TWDefault::getInstance();
    for (const VersionedList* list : {&games, &lessons}) {
        if (list->isThere()) settings.setIntegerForKey(list->storedKey, list->version());
    }
    return true;
}

void storeSettings(const Json& document) {
    TWDefault& settings = *TWDefault::getInstance();
    if (document["country_code"].isString()) country::store(document.getRawString("", "country_code"));
    if (document["is_skip"].isBool()) settings.setBoolForKey("is_skip", document.getBool(false, "is_skip"));

    if (const Json common = document["common_resource"]; common.isObject()) {
        settings.setIntegerForKey(LoadCommon::offeredVersionKey, common.getInt(0, "version_common"));
        settings.setStringForKey(LoadCommon::urlKey, common.getRawString(defaultCommonResource, "path_common"));
    }
    if (const Json location = document["location"]; location.isObject()) {
        for (const std::string name : {"country_name", "region_name", "city_name"}) {
            settings.setStringForKey("key_" + name, location.getRawString("", name));
        }
        for (const std::string name : {"latitude", "longitude"}) {
            settings.setFloatForKey("key_" + name + "_name", static_cast<float>(location.getNumber(0, name)));
        }
    }
}

bool store(const Json& document) {
    const VersionedList games{document["game_list"], "version_game_number", AppInfo::gameVersionKey};
    const VersionedList lessons{document["lesson_list"], "version_lesson_number", AppInfo::lessonVersionKey};

    if (hooks().onAppInfo) hooks().onAppInfo(document.toText());
    storeSettings(document);
    if (!storeCurriculum(document["categories_list"], games, lessons)) return false;
    if (AppInfo::hasCurriculum()) return true;
    engine::logWarning("refused the app information: it holds no course, and the app holds none");
    return false;
}

}  // namespace

void AppInfo::call(const engine::Owner& owner, StepCompletion done) {
    // A database that was emptied or set aside must be filled again, whatever versions the settings remember.
    const bool isFilled = hasCurriculum();
    const auto version = [&](const char* key) {
        return std::to_string(isFilled ? TWDefault::getInstance()->getIntegerForKey(key) : 0);
    };
    const Base request{.path = "utils/appinfov2",
                       .params = {{"version_lesson_number", version(lessonVersionKey)},
                                  {"version_game_number", version(gameVersionKey)}},
                       .parseRaw = parseDocument};
    request.send([done = bound(owner, std::move(done))](const Reply& reply) {
        const bool ok = reply.ok && store(reply.data);
        done(ok, !ok && reply.isAnswered());
    });
}

bool AppInfo::hasCurriculum() {
    const db::Connector& database = *db::Connector::getInstance();
    return !database.getGrades().empty() && !database.getLessons().empty();
}

}  // namespace kq::api
