/*
 * Picks the units that the test screens work through, and makes a single activity ready to play.
 * Units are found by going down the category tree from the grades, two levels by parent id.
 * Fetching is a chain of asynchronous steps: download the activity's archive, unzip it, describe
 * the run, and see to the archive of its game. The steps share a reference to the owner, which
 * therefore has to be alive whenever one of them runs.
 */
#include "devtools/TestRuns.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "data/Records.h"
#include "devtools/ZipUtils.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Tasks.h"
#include "games/factory/GameFactory.h"
#include "services/Exchange.h"

using namespace tw::network::api;
using tw::ZipUtils;

namespace devtools {
namespace {

bool isTestedGrade(const Category& grade) {
    constexpr std::array<std::string_view, 3> prefixes{"L1", "L2", "L3"};
    return std::ranges::any_of(prefixes, [&](std::string_view prefix) { return grade.name.starts_with(prefix); });
}

/// The ids of the categories whose parent is one of the given ids.
std::set<int> childrenOf(const std::set<int>& parents, const std::vector<Category>& categories) {
    std::set<int> children;
    for (const Category& category : categories) {
        if (parents.contains(category.parent_id)) children.insert(category.id);
    }
    return children;
}

/// A mini-game plays from the archive of its game, which the lessons fetch once for all its activities and unpack on a
/// worker. Without it the lesson player passes the activity over.
void fetchGameArchive(const engine::Owner& owner, const kq::db::RunActivity& run, const engine::Callback& done) {
    const kq::db::Game game = kq::Curriculum::getInstance()->getGameOfActivity(run.getActivity());
    const std::string path = kq::paths::gameArchive(game.game_id);
    // An activity that is no mini-game, or whose game names no resource, needs nothing more and
    // goes on at once.
    if (!commongames::isGame(run) || game.resource.empty()) return done();
    // All but the owner is captured by value, because after a download this runs when the function
    // has long returned.
    const auto unpack = [&owner, id = game.game_id, path, folder = commongames::gameFolder(game.game_id), done] {
        engine::runOnWorker(
            owner, [=] { return commongames::unpackGame(id, path, folder); }, [done](bool) { done(); });
    };
    // An archive already on disk is not downloaded again, but it still goes through the unpacking.
    if (engine::files::exists(path)) return unpack();
    engine::files::createFolders(ZipUtils::getBasenameFromURL(path) + "/");
    engine::http::download(owner, {.url = services::resolveUrl(game.resource)}, path, {},
                           [unpack](const engine::http::Response&) { unpack(); });
}

}  // namespace

std::vector<Category> unitsToTest(const std::vector<Category>& categories) {
    std::set<int> grades;
    for (const Category& grade : Helper::getGrades(categories)) {
        if (isTestedGrade(grade)) grades.insert(grade.id);
    }
    // With a grade 1 named "L1", a skill 5 whose parent is 1 and a unit 9 whose parent is 5, this
    // set holds 5, and the copying below picks 9. The units come out in the order of the category
    // list.
    const std::set<int> skills = childrenOf(grades, categories);
    std::vector<Category> units;
    std::ranges::copy_if(categories, std::back_inserter(units),
                         [&](const Category& category) { return skills.contains(category.parent_id); });
    return units;
}

std::string gameName(const std::vector<Game>& games, int gameId) {
    const auto found = std::ranges::find(games, gameId, &Game::id);
    return found == games.end() ? "null" : found->name;
}

void fetchActivity(const engine::Owner& owner, const Activity& activity, std::function<void(kq::db::RunActivity)> ready,
                   std::function<void()> failed) {
    const auto unpack = [&owner, activity, ready = std::move(ready)](const DownloadTask& task) {
        const std::string folder =
            ZipUtils::getConfigPath(kNoActivity) + ZipUtils::getFilenameFromURL(task.storagePath, false) + "/";
        ZipUtils::unzipAsync(owner, task.storagePath, folder, [&owner, activity, ready](bool) {
            kq::db::Activity row;
            row.activity_id = activity.id;
            row.name = activity.name;
            row.game_id = activity.game_id;
            kq::db::RunActivity run(row);
            run.setGamePath(ZipUtils::getConfigPath(activity));
            // The run is handed over last, since a mini-game needs its game unpacked before the
            // player opens.
            fetchGameArchive(owner, run, [run, ready] { ready(run); });
        });
    };
    // Only the activity's own download can lead to the failure callback; the results of the later
    // unpacking are not looked at.
    Helper::downloadActivityZip(owner, activity, unpack,
                                [failed = std::move(failed)](const DownloadTask&, int) { failed(); });
}

}  // namespace devtools
