#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/RunActivity.h"
#include "devtools/ContentServer.h"
#include "devtools/TestScreen.h"
#include "engine/Stage.h"

namespace engine {
class ListView;
class Text;
class TextField;
}  // namespace engine

/// The developer screen that plays the activities of one game. On entry it loads the activities of every unit below
/// the first three grades and lists their games; the developer picks a game, ticks activities and starts them, and
/// the screen fetches them one after another and plays each five times in a row.
class KQTestingCode final : public TestScreen {
public:
    using Groups = std::map<std::string, std::vector<tw::network::api::Activity>>;

    /// Null when the layout cannot be loaded.
    static engine::Scene* createScene() { return sceneOf<KQTestingCode>(); }
    static KQTestingCode* createView() { return makeLoaded<KQTestingCode>(); }

    /// The activities under the names of their games, in byte order of the names; each group in the list's order.
    /// An unknown game is "null".
    static Groups groupByGame(const std::vector<tw::network::api::Activity>& activities,
                              const std::vector<tw::network::api::Game>& games);

    KQTestingCode();

    void onEnter() override;

private:
    void requestCategories();
    void onRequestCategoriesCompleted(std::vector<tw::network::api::Category> categories);
    void requestActivitiesIds(int unit);
    void onRequestActivitiesCompleted(std::vector<tw::network::api::Activity> activities);
    void finishLoading();
    void onSelected(int position, int kind, bool selected);
    void pickGame(int position);
    void toggleActivity(int position, bool selected);
    void onStart();
    void downloadActivity(const tw::network::api::Activity& activity);
    void onActivityReady(kq::db::RunActivity run);
    void onBack();

    void addRow(engine::ListView* list, const std::string& text, int position, int kind);
    void showStatus(const std::string& text);

    engine::ListView* _games = nullptr;
    engine::ListView* _activitiesList = nullptr;
    engine::Text* _gameLabel = nullptr;
    /// Shows the count; every activity plays it whatever the field holds.
    engine::TextField* _repeatField = nullptr;
    engine::Text* _status = nullptr;

    int _repeatCount = 5;
    int _unitIndex = 0;
    std::vector<tw::network::api::Game> _gameList;
    std::vector<tw::network::api::Category> _categories;
    std::vector<tw::network::api::Category> _units;
    std::vector<tw::network::api::Activity> _activities;
    Groups _groups;
    std::vector<std::string> _gameNames;
    std::vector<tw::network::api::Activity> _selection;
    /// What the run in progress fetches: the selection as it was at Start, which later ticks leave alone.
    std::vector<tw::network::api::Activity> _runSelection;
    std::vector<kq::db::RunActivity> _runList;
    bool _entered = false;
    bool _loadingDone = false;
    bool _stopRequested = false;
    bool _running = false;
    int _downloadIndex = 0;
};
