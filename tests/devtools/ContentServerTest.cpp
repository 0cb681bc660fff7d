/*
 * Exercises the developer content helpers against the session's own server: reading replies,
 * filtering the category tree, requesting lists, unpacking archives, naming paths and showing a
 * list row. Requests answer through callbacks, so a test starts one and then runs the app until an
 * optional is filled; fetch does this for lists, and categories and activitiesOf build on it. The
 * recording test swaps the configured developer host for a scripted server and puts the old one
 * back before its last checks.
 */
#include "devtools/ContentServer.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <mutex>

#include "data/Records.h"
#include "devtools/KQTestingCell.h"
#include "devtools/ZipUtils.h"
#include "engine/Files.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"
#include "tests/devtools/DevtoolsFixture.h"
#include "tests/scripted/ScriptedServer.h"

using namespace engine;
using namespace tw::network::api;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

class ContentServer : public DevtoolsFixture {
protected:
    /// Sends the request, and gives the list once it has come.
    template <class Record>
    std::vector<Record> fetch(const std::function<void(const Owner&, ListCallback<Record>)>& request) {
        // Empty until the callback runs, which keeps an answer with no records apart from no
        // answer at all.
        std::optional<std::vector<Record>> list;
        request(owner, [&](std::vector<Record> records) { list = std::move(records); });
        EXPECT_TRUE(app.waitUntil([&] { return list.has_value(); })) << "no answer came";
        // After a timeout the expectation has already failed, and an empty list lets the test go
        // on instead of reading an optional without a value.
        return list.value_or(std::vector<Record>{});
    }

    std::vector<Category> categories() {
        return fetch<Category>([](const Owner& owner, auto done) { Helper::getCategoriesFromServer(owner, done); });
    }
    std::vector<Activity> activitiesOf(const Category& category, const Lession& lesson) {
        return fetch<Activity>(
            [&](const Owner& owner, auto done) { Helper::getActivitiesFromServer(owner, done, category, lesson); });
    }

    Owner owner;
};

TEST_F(ContentServer, RepliesAreReadAsListsOrAsNothing) {
    // Each body is paired with the ids it should yield. Text after the closing brace is tolerated,
    // but the status is compared with its case, so "Success" gives nothing. A bare array, text
    // that isn't JSON and an empty body also give an empty list.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {R"({"status": "success", "data": [{"id": 1, "name": "L1", "parent_id": null}, {"id": 2, "parent_id": 1}]})",
         {1, 2}},
        {R"({"status": "success", "data": [{"id": 3}]} and then some text)", {3}},
        {R"({"status": "Success", "data": [{"id": 1}]})", {}},
        {R"({"status": "success", "data": []})", {}},
        {R"([{"id": 1}])", {}},
        {"not json", {}},
        {"", {}},
    };
    for (const auto& [body, ids] : cases) {
        std::vector<int> read;
        for (const Category& category : Helper::getCategoryList(body)) read.push_back(category.id);
        EXPECT_EQ(read, ids) << body;
    }
    EXPECT_EQ(Helper::getCategoryList(cases[0].first)[0].parent_id, 0);

    // The second record leaves out name, game_id and game_name, to show that missing fields become
    // an empty string or 0.
    const auto activities = Helper::getActivityList(R"({"status": "success", "data": [
        {"activity_id": 7, "name": "count", "url_download": "/a.zip", "game_id": 9, "game_name": "Count"},
        {"activity_id": 8, "url_download": "/b.zip"}]})");
    ASSERT_EQ(activities.size(), 2u);
    EXPECT_EQ(activities[0].game_name, "Count");
    EXPECT_EQ(activities[1].name, "");
    EXPECT_EQ(activities[1].game_id, 0);
    EXPECT_EQ(activities[1].game_name, "");

    const kq::db::Activity row = activities[0].convert();
    EXPECT_EQ(row.activity_id, 7);
    EXPECT_EQ(row.game_id, 9);
    EXPECT_EQ(row.url, "/a.zip");
    EXPECT_EQ(row.lesson_id + row.quantity + row.order_by + row.part + row.tutorial_id + row.status, 0);
}

TEST_F(ContentServer, TheTreeGoesFromGradesToSkillsToUnitsAndTheirActivities) {
    // One reply holds the whole tree. The grades, skills and units below are filtered from it
    // without another request.
    const std::vector<Category> all = categories();
    const std::vector<Category> grades = Helper::getGrades(all);
    EXPECT_THAT(grades, ElementsAre(Field(&Category::name, "L1 Pre-K"), Field(&Category::name, "L2 Kindergarten"),
                                    Field(&Category::name, "L3 Grade 1"), Field(&Category::name, "L4 Grade 2")));
    const std::vector<Category> skills = Helper::getSubCategories(grades[1], all);
    ASSERT_FALSE(skills.empty());
    EXPECT_THAT(skills[0].name, StartsWith("S1-"));
    const std::vector<Category> units = Helper::getSubCategories(skills[0], all);
    ASSERT_FALSE(units.empty());
    EXPECT_THAT(units[0].name, StartsWith("U1-"));
    EXPECT_THAT(Helper::getSubCategories(units[0], all), IsEmpty());
    // kNoCategory has no children: it doesn't stand for a root above the grades.
    EXPECT_THAT(Helper::getSubCategories(kNoCategory, all), IsEmpty());

    // A unit is a lesson, so both ways of asking give its activities.
    const std::vector<Activity> activities = activitiesOf(units[0], kNoLession);
    ASSERT_FALSE(activities.empty());
    EXPECT_FALSE(activities[0].name.empty());
    EXPECT_FALSE(activities[0].game_name.empty());
    EXPECT_THAT(activities[0].url, StartsWith("/archives/"));
    // The unit's id works as a lesson id. The title and the last value are made up, and the answer
    // still has as many activities.
    EXPECT_EQ(activitiesOf(kNoCategory, {units[0].id, "a lesson", 1}).size(), activities.size());
    EXPECT_THAT(activitiesOf({.id = 123}, kNoLession), IsEmpty());

    const auto games = fetch<Game>([](const Owner& owner, auto done) { Helper::getGamesFromServer(owner, done); });
    EXPECT_TRUE(std::ranges::any_of(games, [&](const Game& game) {
        return game.id == activities[0].game_id && game.name == activities[0].game_name;
    }));
    const auto lessons =
        fetch<Lession>([](const Owner& owner, auto done) { Helper::getLessionsFromServer(owner, done, kNoCategory); });
    EXPECT_TRUE(std::ranges::any_of(lessons, [&](const Lession& lesson) { return lesson.id == units[0].id; }));
}

/// The requests as a server that records them sees them, and what a failure calls back.
TEST_F(ContentServer, RequestsAskByLessonOrByCategoryAndAFailureCallsNothing) {
    // The handler runs on the server's threads while the test reads the list on its own, so both
    // sides take this lock.
    std::mutex mutex;
    std::vector<std::string> seen;
    ScriptedServer server([&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        std::string query = request.path;
        for (const char* key : {"categories_id", "lesson_id", "app_id"}) {
            if (request.has_param(key)) query += fmt::format(" {}={}", key, request.get_param_value(key));
        }
        seen.push_back(query);
        if (request.path.ends_with("game/list")) {
            response.status = 500;
        } else {
            response.set_content(R"({"status": "success", "data": []})", "application/json");
        }
    });
    const std::string developer = std::exchange(platform::config().developmentHosts.developer, server.url());

    // With kNoLession the category is asked for. A lesson takes precedence, so the next call sends
    // lesson_id=5 and leaves 12 out. An id of -1 with a title still counts as a lesson.
    activitiesOf({.id = 12}, kNoLession);
    activitiesOf({.id = 12}, {5, "", 0});
    activitiesOf({.id = 12}, {-1, "titled", 0});
    // The ids 3 and 4 aren't sent as categories_id, and the second call reaches the server again
    // instead of reusing the first reply.
    fetch<Lession>([](const Owner& owner, auto done) { Helper::getLessionsFromServer(owner, done, {.id = 3}); });
    fetch<Lession>([](const Owner& owner, auto done) { Helper::getLessionsFromServer(owner, done, {.id = 4}); });

    bool answered = false;
    Helper::getGamesFromServer(owner, [&](auto) { answered = true; });
    {
        // The owner dies at the end of this block, before the app has run to take the reply. The
        // request still goes out, but its callback must not run.
        Owner gone;
        Helper::getCategoriesFromServer(gone, [&](auto) { answered = true; });
    }
    // Three activity lists, two lesson lists, the games and the categories make seven.
    app.waitUntil([&] {
        const std::lock_guard lock(mutex);
        return seen.size() == 7;
    });
    // Arrival at the server says nothing about the callbacks, so two more seconds give a wrong one
    // time to show up.
    app.wait(2);
    EXPECT_FALSE(answered);
    platform::config().developmentHosts.developer = developer;

    const std::lock_guard lock(mutex);
    // The last two go out together, and may come in either order.
    EXPECT_THAT(seen, ElementsAre("/api/v1/mobile/activities/list categories_id=12 app_id=50",
                                  "/api/v1/mobile/activities/list lesson_id=5 app_id=50",
                                  "/api/v1/mobile/activities/list lesson_id=-1 app_id=50",
                                  "/api/v1/mobile/lessson/list app_id=50", "/api/v1/mobile/lessson/list app_id=50",
                                  testing::_, testing::_));
    EXPECT_THAT(std::vector(seen.end() - 2, seen.end()),
                testing::UnorderedElementsAre("/api/v1/mobile/game/list app_id=50",
                                              "/api/v1/mobile/categories/list app_id=50"));
}

TEST_F(ContentServer, AnArchiveIsFetchedUnderItsIdAndUnpackedInItsFolder) {
    const std::vector<Category> all = categories();
    const Category unit = Helper::getSubCategories(Helper::getSubCategories(Helper::getGrades(all)[0], all)[0], all)[0];
    Activity activity = activitiesOf(unit, kNoLession).at(0);

    std::optional<std::string> archive;
    // A failure stores an empty path, so the wait ends at once and the comparison below reports
    // it.
    Helper::downloadActivityZip(
        owner, activity, [&](const DownloadTask& task) { archive = task.storagePath; },
        [&](const DownloadTask&, int) { archive = ""; });
    ASSERT_TRUE(app.waitUntil([&] { return archive.has_value(); }));
    EXPECT_EQ(*archive, fmt::format("{}zips/ac_{:05}.zip", files::writableFolder(), activity.id));

    // The archive's name without its extension is also the folder's name: for the id 42,
    // ac_00042.zip belongs in games/ac_00042/, the path that getConfigPath builds from the
    // activity.
    const std::string folder =
        tw::ZipUtils::getConfigPath(kNoActivity) + tw::ZipUtils::getFilenameFromURL(*archive, false) + "/";
    EXPECT_EQ(folder, tw::ZipUtils::getConfigPath(activity));
    std::optional<bool> unpacked;
    tw::ZipUtils::unzipAsync(owner, *archive, folder, [&](bool ok) { unpacked = ok; });
    ASSERT_TRUE(app.waitUntil([&] { return unpacked.has_value(); }));
    EXPECT_TRUE(*unpacked);
    EXPECT_TRUE(files::exists(folder + "config.json"));

    files::write(*archive, "no archive");
    // Without the reset the wait would end at once on the earlier result.
    unpacked.reset();
    tw::ZipUtils::unzipAsync(owner, *archive, folder, [&](bool ok) { unpacked = ok; });
    ASSERT_TRUE(app.waitUntil([&] { return unpacked.has_value(); }));
    EXPECT_FALSE(*unpacked);

    activity.url = "/archives/none.zip";
    std::optional<int> error;
    Helper::downloadActivityZip(
        owner, activity, [&](const DownloadTask&) { error = 0; }, [&](const DownloadTask&, int code) { error = code; });
    ASSERT_TRUE(app.waitUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, 404);
}

TEST_F(ContentServer, ArchivesAndFoldersAreNamedFromIdsAndAddresses) {
    // Each row gives an address, whether to keep the extension, and the expected name. The query
    // is dropped, and the extension starts at the last dot, so plain.name.zip becomes plain.name.
    const std::tuple<std::string, bool, std::string> names[] = {
        {"https://h.example/dir/ac_00012.zip?v=3", true, "ac_00012.zip"},
        {"https://h.example/dir/ac_00012.zip?v=3", false, "ac_00012"},
        {"https://h.example/dir/", true, ""},
        {"plain.name.zip", false, "plain.name"},
        {"a.b.zip", true, "a.b.zip"},
        {"noext", false, "noext"},
    };
    for (const auto& [url, withExtension, name] : names) {
        EXPECT_EQ(tw::ZipUtils::getFilenameFromURL(url, withExtension), name) << url;
    }
    // The cut is made at the last separator, whichever of the two slashes it is, and the separator
    // goes too. A name without one comes back whole.
    EXPECT_EQ(tw::ZipUtils::getBasenameFromURL("a/b\\c/d"), "a/b\\c");
    EXPECT_EQ(tw::ZipUtils::getBasenameFromURL("a\\b/c\\d"), "a\\b/c");
    EXPECT_EQ(tw::ZipUtils::getBasenameFromURL("a/b/"), "a/b");
    EXPECT_EQ(tw::ZipUtils::getBasenameFromURL("name"), "name");

    const std::string games = files::writableFolder() + "games/";
    EXPECT_EQ(tw::ZipUtils::getConfigPath(kNoActivity), games);
    EXPECT_TRUE(files::isFolder(games));
    EXPECT_EQ(tw::ZipUtils::getConfigPath({.id = 7, .name = "seven"}), games + "ac_00007/");
    // Five is the least width, not a limit, so 123456 keeps its six digits. The sign takes one of
    // the places, so -1 becomes -0001.
    EXPECT_EQ(tw::ZipUtils::getArchivePath(123456), files::writableFolder() + "zips/ac_123456.zip");
    EXPECT_EQ(tw::ZipUtils::getArchivePath(-1), files::writableFolder() + "zips/ac_-0001.zip");
    EXPECT_EQ(tw::ZipUtils::getIconsPath(), files::writableFolder() + "images/");
    EXPECT_FALSE(tw::ZipUtils::unzip("ac_00007.zip", games));
}

TEST_F(ContentServer, ARowNumbersItsCaptionAndOnlyASelectableRowToggles) {
    struct Touch {
        int index, kind;
        bool selected;
    };
    std::vector<Touch> touches;
    // The second argument is the index counted from 0, while the caption counts from 1: index 4 is
    // shown as 5. The third is the kind, which comes back in the callback.
    KQTestingCell* plain = KQTestingCell::createCell("", 0, 1);
    KQTestingCell* selectable = KQTestingCell::createCell("count", 4, KQTestingCell::kSelectable);
    ASSERT_TRUE(plain && selectable);
    for (KQTestingCell* cell : {plain, selectable}) {
        cell->selectCallback = [&](int index, int kind, bool selected) { touches.push_back({index, kind, selected}); };
    }
    EXPECT_EQ(plain->getLabel()->getText(), " 1-");
    EXPECT_EQ(selectable->getLabel()->getText(), " 5-count");
    const Color before = plain->getLabel()->getTextColor();

    plain->setCellSize({400, 50});
    selectable->setPosition({0, 300});
    app.show(plain);
    app.show(selectable);
    // Two taps on the plain row and one on the selectable row give touches 0 to 2. The tap after
    // the colour check adds touch 3, which turns the selection off again.
    for (KQTestingCell* cell : {plain, plain, selectable}) ASSERT_TRUE(app.tap(cell));
    EXPECT_EQ(selectable->getLabel()->getTextColor(), Color(255, 0, 0, 255));
    ASSERT_TRUE(app.tap(selectable));
    EXPECT_EQ(selectable->getLabel()->getTextColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(plain->getLabel()->getTextColor(), before);

    ASSERT_EQ(touches.size(), 4u);
    // The second tap on the plain row still reports false, so that row doesn't toggle.
    EXPECT_EQ(std::tie(touches[1].index, touches[1].kind, touches[1].selected), std::tuple(0, 1, false));
    EXPECT_EQ(std::tie(touches[2].index, touches[2].kind, touches[2].selected), std::tuple(4, 3, true));
    EXPECT_FALSE(touches[3].selected);
    EXPECT_EQ(plain->getContentSize(), Size(400, 50));
    EXPECT_EQ(plain->getLabel()->getContentSize(), Size(400, 50));
    EXPECT_EQ(plain->getLabel()->getTextAreaSize(), Size(400, 50));
    // The button and the caption stay centred in the resized row.
    for (const char* part : {"button", "text"}) EXPECT_EQ(plain->find(part)->getPosition(), Vec2(200, 25)) << part;
}

}  // namespace
