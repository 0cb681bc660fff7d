/*
 * Gathers activities over the network, groups them by game and plays a chosen set. Loading asks
 * for one unit at a time, each reply sending the next request, and ends in finishLoading, which
 * fills the game list. Rows report to onSelected by position, so the rows of a list must stay in
 * step with the vector behind it: _gameNames for the games, _activities for the activities. A run
 * works through its own copy of the selection, downloads one activity after another, and opens the
 * player once with all of them.
 */
#include "devtools/KQTestingCode.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/KQAutoTestManager.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "devtools/KQTestingCell.h"
#include "devtools/TestRuns.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "lesson/KQGameScene.h"

using namespace engine;
using namespace tw::network::api;
using kqhelper::language::formatDisplayText;

namespace {

constexpr float codeRowHeight = 70;
constexpr int gameRow = 0;

}  // namespace

KQTestingCode::Groups KQTestingCode::groupByGame(const std::vector<Activity>& activities,
                                                 const std::vector<Game>& games) {
    Groups groups;
    // The first activity of a game creates its group. The key is the name and not the id, so games
    // that share a name share a group, as do all games that the list does not know.
    for (const Activity& activity : activities) groups[devtools::gameName(games, activity.game_id)].push_back(activity);
    return groups;
}

KQTestingCode::KQTestingCode() {
    load("csb/test/testing_code.csb", "testing_code_view",
         {{"onStart", [this] { onStart(); }}, {"onBack", [this] { onBack(); }}});
}

void KQTestingCode::onEnter() {
    TestScreen::onEnter();
    // The screen is entered again when the player returns. The lists, the chosen game and the
    // ticks then stay as they were, and nothing is loaded twice.
    if (_entered) return;
    _entered = true;

    if (auto* panel = find<Node>("panel")) {
        _games = panel->find<ListView>("games");
        _activitiesList = panel->find<ListView>("activities");
        _gameLabel = panel->find<Text>("game_select");
        _repeatField = panel->find<TextField>("dup_num");
        _status = panel->find<Text>("status");
    }
    if (_repeatField) _repeatField->setText(std::to_string(_repeatCount));

    Helper::getGamesFromServer(*this, [this](std::vector<Game> games) { _gameList = std::move(games); });
    _loadingDone = false;
    requestCategories();
}

void KQTestingCode::requestCategories() {
    _categories.clear();
    _units.clear();
    _activities.clear();
    _selection.clear();
    if (_games) _games->removeAllItems();
    if (_activitiesList) _activitiesList->removeAllItems();
    Helper::getCategoriesFromServer(
        *this, [this](std::vector<Category> categories) { onRequestCategoriesCompleted(std::move(categories)); });
}

void KQTestingCode::onRequestCategoriesCompleted(std::vector<Category> categories) {
    _categories = std::move(categories);
    _units = devtools::unitsToTest(_categories);
    // With no unit there is nothing to ask for, and the lists stay empty.
    if (_units.empty()) return finishLoading();
    requestActivitiesIds(0);
}

void KQTestingCode::requestActivitiesIds(int unit) {
    _unitIndex = unit;
    const Category& category = _units[unit];
    showStatus(formatDisplayText("devtools.code.reading", {category.name, unit + 1, _units.size()}));
    Helper::getActivitiesFromServer(
        *this, [this](std::vector<Activity> activities) { onRequestActivitiesCompleted(std::move(activities)); },
        category, kNoLession);
}

void KQTestingCode::onRequestActivitiesCompleted(std::vector<Activity> activities) {
    std::ranges::move(activities, std::back_inserter(_activities));
    // With three units, the replies for indexes 0 and 1 ask for the next unit, and the reply for 2
    // ends the loading. A stop request ends it early, and the activities read so far are still
    // listed.
    if (!_stopRequested && _unitIndex < std::ssize(_units) - 1) return requestActivitiesIds(_unitIndex + 1);
    finishLoading();
}

void KQTestingCode::finishLoading() {
    showStatus("");
    _loadingDone = true;
    // The game list comes beside the categories; whatever of it has come names the groups.
    _groups = groupByGame(_activities, _gameList);
    _gameNames.clear();
    // A map has no positions, so its names are copied to a vector in the same order, and row i
    // stands for _gameNames[i].
    for (const auto& [name, group] : _groups) _gameNames.push_back(name);
    for (int i = 0; i < std::ssize(_gameNames); ++i) addRow(_games, _gameNames[i], i, gameRow);
}

void KQTestingCode::onSelected(int position, int kind, bool selected) {
    if (kind == gameRow) return pickGame(position);
    toggleActivity(position, selected);
}

void KQTestingCode::pickGame(int position) {
    if (_activitiesList) _activitiesList->removeAllItems();
    // The new rows start out unticked, so the old selection has to go along with the old rows.
    _selection.clear();
    const std::string& name = _gameNames.at(position);
    // From here on the vector holds this game's activities alone, so that a row's position is its
    // index. The groups keep their own copies and can refill it when another game is picked.
    _activities = _groups.at(name);
    if (_gameLabel) _gameLabel->setText(fmt::format("{} - {}", name, _activities.size()));
    for (int i = 0; i < std::ssize(_activities); ++i) {
        addRow(_activitiesList, _activities[i].name, i, KQTestingCell::kSelectable);
    }
}

void KQTestingCode::toggleActivity(int position, bool selected) {
    const Activity activity = _activities.at(position);
    if (selected) {
        _selection.push_back(activity);
        return showStatus(formatDisplayText("devtools.code.selected", {activity.name, _selection.size()}));
    }
    // The selection is in the order of ticking, so a row's position is no index into it, and the
    // activity is looked up by id. After rows 4, 0 and 2 are ticked, letting go of row 0 leaves 4
    // and 2.
    const auto found = std::ranges::find(_selection, activity.id, &Activity::id);
    if (found == _selection.end()) return;
    _selection.erase(found);
    showStatus(formatDisplayText("devtools.code.deselected", {activity.name, _selection.size()}));
}

void KQTestingCode::onStart() {
    kqhelper::ui::playTap();
    // One run at a time, so that no two runs share the download index.
    if (!_loadingDone || _running) return;
    // A run that failed midway leaves its finished downloads here, and without the clearing they
    // would play ahead of the new ones.
    _runList.clear();
    if (_selection.empty()) return;
    _running = true;
    _runSelection = _selection;
    _downloadIndex = 0;
    downloadActivity(_runSelection[0]);
}

void KQTestingCode::downloadActivity(const Activity& activity) {
    // A failed download ends the run where it is; the next Start begins again from the first.
    devtools::fetchActivity(
        *this, activity, [this](kq::db::RunActivity run) { onActivityReady(std::move(run)); },
        [this] { _running = false; });
}

void KQTestingCode::onActivityReady(kq::db::RunActivity run) {
    _runList.push_back(std::move(run));
    // With three activities the index becomes 1, 2 and then 3: the first two values start another
    // download, and 3 ends the fetching.
    if (++_downloadIndex < std::ssize(_runSelection)) return downloadActivity(_runSelection[_downloadIndex]);
    _running = false;
    KQAutoTestManager::getInstance()->start(AutotestMode::PLAY_CODE);
    stage::push(KQGameScene::createScene(_runList, _repeatCount, false));
}

void KQTestingCode::onBack() {
    kqhelper::ui::playTap();
    // During the loading a tap only asks it to stop, which happens at the next reply. Leaving then
    // takes another tap.
    if (_loadingDone) return stage::pop();
    _stopRequested = true;
}

void KQTestingCode::addRow(ListView* list, const std::string& text, int position, int kind) {
    if (!list) return;
    KQTestingCell* row = KQTestingCell::createCell(text, position, kind);
    if (!row) return;
    row->setCellSize({list->getContentSize().width, codeRowHeight});
    row->selectCallback = [this](int index, int rowKind, bool selected) { onSelected(index, rowKind, selected); };
    list->addItem(row);
}

void KQTestingCode::showStatus(const std::string& text) {
    if (_status) _status->setText(text);
}
