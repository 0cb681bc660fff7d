#pragma once

#include <string>
#include <utility>

#include "data/Records.h"

namespace kq::db {

/// An activity in play: its row, its intro, what plays it and where its files are. A plain value.
class RunActivity {
public:
    RunActivity() = default;
    /// Looks up the game and the intro in the curriculum; what is not there stays empty.
    explicit RunActivity(Activity activity);

    const Activity& getActivity() const { return _activity; }
    void setActivity(Activity activity) { _activity = std::move(activity); }

    /// The intro that explains the activity; all zero when it has none.
    const Activity& getTutorial() const { return _tutorial; }
    void setTutorial(Activity tutorial) { _tutorial = std::move(tutorial); }

    /// The name of the quiz type or mini-game.
    const std::string& getClassName() const { return _className; }
    void setClassName(std::string name) { _className = std::move(name); }

    /// The folder that the activity's archive is unpacked into, ending in "/".
    const std::string& getGamePath() const { return _gamePath; }
    void setGamePath(std::string path) { _gamePath = std::move(path); }

    /// Whether a celebration follows this entry of the play list.
    bool getShowCeleb() const { return _showCeleb; }
    void setShowCeleb(bool show) { _showCeleb = show; }

    /// 1 when the intro plays before this entry of the play list.
    int getPlayIntro() const { return _playIntro; }
    void setPlayIntro(int play) { _playIntro = play; }

    /// The resource of the game that plays it.
    const std::string& getGameResource() const { return _gameResource; }
    void setGameResource(std::string resource) { _gameResource = std::move(resource); }

private:
    Activity _activity;
    Activity _tutorial;
    std::string _className;
    std::string _gamePath;
    bool _showCeleb = false;
    int _playIntro = 0;
    std::string _gameResource;
};

}  // namespace kq::db
