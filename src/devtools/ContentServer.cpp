/*
 * Asks the content server for its lists over HTTP and turns the JSON replies into plain records. A
 * list call builds a path, requestList adds the common parameters and sends it, and the body of
 * the reply goes through listOf, which applies one of the read functions to each object in the
 * list. Missing or mistyped fields become 0 or empty text and do not fail the list. The grade and
 * subcategory filters work on categories already fetched and send nothing. Archives take a
 * separate way, straight to a file.
 */
#include "devtools/ContentServer.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "data/Records.h"
#include "devtools/ZipUtils.h"
#include "engine/Http.h"
#include "platform/Config.h"
#include "services/Exchange.h"
#include "services/content/Base.h"

using namespace engine;

namespace tw::network::api {
namespace {

using rapidjson::Value;

// Gives 0 for a member that is missing or no 32-bit integer, so an "id" sent as the text "12"
// reads as 0. The element must be a JSON object, as FindMember requires; listOf checks that before
// it calls a reader.
std::int32_t integerOf(const Value& element, const char* name) {
    const auto found = element.FindMember(name);
    return found != element.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

std::string textOf(const Value& element, const char* name) {
    const auto found = element.FindMember(name);
    // The length is passed along so that text with a zero character inside is not cut short there.
    return found != element.MemberEnd() && found->value.IsString()
               ? std::string(found->value.GetString(), found->value.GetStringLength())
               : std::string();
}

/// The elements of "data" of a reply whose status is "success", each read into a record by `read`.
template <class Record>
std::vector<Record> listOf(std::string_view body, Record (*read)(const Value&)) {
    rapidjson::Document reply;
    // The flag ends parsing after the first complete JSON value, so bytes that trail it do not
    // spoil the reply. The size is needed because a string_view need not end in a zero.
    reply.Parse<rapidjson::kParseStopWhenDoneFlag>(body.data(), body.size());
    if (reply.HasParseError() || !reply.IsObject() || textOf(reply, "status") != "success") return {};
    const auto data = reply.FindMember("data");
    if (data == reply.MemberEnd() || !data->value.IsArray()) return {};

    std::vector<Record> records;
    for (const Value& element : data->value.GetArray()) {
        // An element that is no object is skipped, so there may be fewer records than elements.
        if (element.IsObject()) records.push_back(read(element));
    }
    return records;
}

// The braces fill the record by position, so the order must follow the struct's fields. A category
// without a "parent_id" gets 0 and so counts as a grade in getGrades.
Category readCategory(const Value& element) {
    return {integerOf(element, "id"), textOf(element, "name"), integerOf(element, "parent_id")};
}

Lession readLesson(const Value& element) {
    return {integerOf(element, "id"), textOf(element, "title"), integerOf(element, "order_by")};
}

Activity readActivity(const Value& element) {
    return {integerOf(element, "activity_id"), textOf(element, "name"), textOf(element, "url_download"),
            integerOf(element, "game_id"), textOf(element, "game_name")};
}

Game readGame(const Value& element) {
    return {integerOf(element, "id"), textOf(element, "name"), textOf(element, "path_config")};
}

/// Sends a GET for the path and the common parameters, and hands the parsed list on when an answer comes.
template <class Record>
void requestList(const Owner& owner, const std::string& path, std::vector<Record> (*parse)(std::string_view),
                 ListCallback<Record> done) {
    // The path has to end in '?' or '&', because the common parameters are appended to it
    // directly.
    http::send(owner, {.url = Helper::buildUrl(path + kq::api::Base::buildBaseParams())},
               [parse, done = std::move(done)](const http::Response& response) {
                   if (response.isSuccess() && done) done(parse(response.body));
               });
}

}  // namespace

kq::db::Activity Activity::convert() const {
    kq::db::Activity row;
    row.activity_id = id;
    row.name = name;
    row.game_id = game_id;
    row.url = url;
    return row;
}

// Both parts have to match: a default-made Category has id 0 and so counts as set.
bool isUnset(const Category& category) {
    return category.id == -1 && category.name.empty();
}

bool isUnset(const Lession& lesson) {
    return lesson.id == -1 && lesson.title.empty();
}

bool isUnset(const Activity& activity) {
    return activity.id == -1 && activity.name.empty();
}

void Helper::getCategoriesFromServer(const Owner& owner, ListCallback<Category> done) {
    requestList(owner, "categories/list?", getCategoryList, std::move(done));
}

void Helper::getLessionsFromServer(const Owner& owner, ListCallback<Lession> done, const Category&) {
    requestList(owner, "lessson/list?", getLessionList, std::move(done));
}

void Helper::getActivitiesFromServer(const Owner& owner, ListCallback<Activity> done, const Category& category,
                                     const Lession& lesson) {
    // With category 12 and an unset lesson the path is "activities/list?categories_id=12&"; a set
    // lesson wins and the category is then not sent.
    const std::string path = isUnset(lesson) ? fmt::format("activities/list?categories_id={}&", category.id)
                                             : fmt::format("activities/list?lesson_id={}&", lesson.id);
    requestList(owner, path, getActivityList, std::move(done));
}

void Helper::getGamesFromServer(const Owner& owner, ListCallback<Game> done) {
    requestList(owner, "game/list?", getGameList, std::move(done));
}

void Helper::downloadActivityZip(const Owner& owner, const Activity& activity,
                                 std::function<void(const DownloadTask&)> succeeded,
                                 std::function<void(const DownloadTask&, int errorCode)> failed) {
    ZipUtils::getZipPath();
    // The task keeps the address as the activity gave it, while the download uses the resolved
    // one.
    DownloadTask task{.requestURL = activity.url, .storagePath = ZipUtils::getArchivePath(activity.id)};
    const std::string url = services::resolveUrl(activity.url, platform::config().developmentHosts.files);
    http::download(owner, {.url = url}, task.storagePath, {},
                   [task, succeeded = std::move(succeeded), failed = std::move(failed)](const http::Response& reply) {
                       if (reply.isSuccess()) {
                           if (succeeded) succeeded(task);
                       } else if (failed) {
                           failed(task, reply.status);
                       }
                   });
}

std::string Helper::buildUrl(std::string_view path) {
    return fmt::format("{}/api/v1/mobile/{}", platform::config().developmentHosts.developer, path);
}

std::vector<Category> Helper::getGrades(const std::vector<Category>& categories) {
    return getSubCategories({.id = 0}, categories);
}

// Compares only the parent's id, so a caller may pass a record with just that filled in, as
// getGrades does with 0.
std::vector<Category> Helper::getSubCategories(const Category& parent, const std::vector<Category>& categories) {
    std::vector<Category> children;
    std::ranges::copy_if(categories, std::back_inserter(children),
                         [&](const Category& category) { return category.parent_id == parent.id; });
    return children;
}

std::vector<Category> Helper::getCategoryList(std::string_view body) {
    return listOf(body, readCategory);
}

std::vector<Lession> Helper::getLessionList(std::string_view body) {
    return listOf(body, readLesson);
}

std::vector<Activity> Helper::getActivityList(std::string_view body) {
    return listOf(body, readActivity);
}

std::vector<Game> Helper::getGameList(std::string_view body) {
    return listOf(body, readGame);
}

}  // namespace tw::network::api
