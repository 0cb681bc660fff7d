#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace kq::db {
struct Activity;
}

/// The developer test screens' own client of the content server: it lists the server's tree of grades, skills and
/// units, the lessons, the activities of a unit and the games, as plain records.
namespace tw::network::api {

/// A grade has parent id 0, a skill the id of its grade, a unit the id of its skill.
struct Category {
    std::int32_t id = 0;
    std::string name;
    std::int32_t parent_id = 0;
};

struct Lession {
    std::int32_t id = 0;
    std::string title;
    std::int32_t order_by = 0;
};

struct Activity {
    std::int32_t id = 0;
    std::string name;
    /// Where its archive is.
    std::string url;
    std::int32_t game_id = 0;
    std::string game_name;

    /// A curriculum row with the id, name, game and address; its other numbers are 0.
    kq::db::Activity convert() const;
};

struct Game {
    std::int32_t id = 0;
    std::string name;
    std::string path_config;
};

// What stands for no choice. A record is unset when its id is -1 and its name, or title, is empty.
inline const Category kNoCategory{-1, "", -1};
inline const Lession kNoLession{-1, "", -1};
inline const Activity kNoActivity{-1, "", "", 0, ""};
inline const Game kNoGame{-1, "", ""};

bool isUnset(const Category& category);
bool isUnset(const Lession& lesson);
bool isUnset(const Activity& activity);

/// What a finished download leaves: its id, its address and where the file is.
struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
};

template <class Record>
using ListCallback = std::function<void(std::vector<Record>)>;

/// Each list request calls back at most once, on the UI thread, and not when the owner is gone by then. A request that
/// fails on the way calls nothing; a reply that is not a successful list gives an empty one.
class Helper {
public:
    static void getCategoriesFromServer(const engine::Owner& owner, ListCallback<Category> done);
    /// Lists every lesson; the category is not sent.
    static void getLessionsFromServer(const engine::Owner& owner, ListCallback<Lession> done, const Category& category);
    /// The activities of the lesson, or of the category when the lesson is unset.
    static void getActivitiesFromServer(const engine::Owner& owner, ListCallback<Activity> done,
                                        const Category& category, const Lession& lesson);
    static void getGamesFromServer(const engine::Owner& owner, ListCallback<Game> done);

    /// Fetches the activity's archive into the archive folder as "ac_00042.zip", replacing any file of that name.
    static void downloadActivityZip(const engine::Owner& owner, const Activity& activity,
                                    std::function<void(const DownloadTask&)> succeeded,
                                    std::function<void(const DownloadTask&, int errorCode)> failed);

    /// The development environment's API root, which ends in "/api/v1/mobile/", followed by the path.
    static std::string buildUrl(std::string_view path);

    /// The categories whose parent id is 0, in their order.
    static std::vector<Category> getGrades(const std::vector<Category>& categories);
    /// The categories one level below the parent, in their order.
    static std::vector<Category> getSubCategories(const Category& parent, const std::vector<Category>& categories);

    static std::vector<Category> getCategoryList(std::string_view body);
    static std::vector<Lession> getLessionList(std::string_view body);
    static std::vector<Activity> getActivityList(std::string_view body);
    static std::vector<Game> getGameList(std::string_view body);
};

}  // namespace tw::network::api
