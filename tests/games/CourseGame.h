// Games of the course, played in a test: an activity as a lesson would start it, or a game with items of the test's
// own.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataPaths.h"
#include "engine/Engine.h"
#include "games/factory/GameFactory.h"
#include "games/framework/DataAdapter.h"
#include "quiz/content/model/ResHelper.h"
#include "tools/play/Course.h"
#include "tools/play/Session.h"

namespace gametest {

/// A level of the plugs game with so many pairs, their pictures going round the names "a" to "f".
inline std::string plugLevel(int pairs, int type) {
    std::vector<std::string> items;
    for (int i = 0; i < pairs; ++i)
        items.push_back(fmt::format(R"({{"id_answer": {}, "data1": "{}"}})", i + 1, "abcdef"[i % 6]));
    return fmt::format(R"({{"type": {}, "items": [{}]}})", type, fmt::join(items, ", "));
}

/// A set-up with a configuration of the test's own and an item for each of these letters, named by it, with a picture
/// and no voice.
inline commongames::GameSetup setupOf(std::string_view config, std::string_view letters) {
    commongames::GameSetup setup{Json::fromText(config), {}};
    for (const char letter : letters) {
        const std::string name(1, letter);
        setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
        setup.images.back()->id = name;
        setup.images.back()->addProperty("name_1", name);
    }
    return setup;
}

/// Whether the child sees the first node drawn over the second: both are shown, and the first comes later in the order
/// in which the screen is drawn.
inline bool isDrawnOver(engine::Node& screen, const engine::Node* front, const engine::Node* back) {
    int at = 0, frontAt = -1, backAt = -1;
    screen.forEachShownInTree([&](engine::Node& node) {
        if (&node == front) frontAt = at;
        if (&node == back) backAt = at;
        ++at;
    });
    return frontAt >= 0 && backAt >= 0 && frontAt > backAt;
}

/// The texts of the items, in their order.
inline std::vector<std::string> textsOf(const commongames::Items& items) {
    std::vector<std::string> texts;
    for (const commongames::DataAdapter& item : items) texts.push_back(item.text);
    return texts;
}

/// The app, with what the game that it shows says and reports.
class GameSession {
public:
    GameSession() {
        app.skipFirstRun();
        engine::events::on(_ear, engine::audio::startedEvent,
                           [this](const engine::Value& file) { sounds.push_back(file.asString()); });
    }

    /// Shows the course's activity of this name, its files installed. Null when the course has none.
    TWGameBase* showActivity(std::string_view name) {
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            if (entry.name() == name) {
                play::installFiles(entry);
                return listen(app.show(commongames::createGame(entry.activity)));
            }
        }
        return nullptr;
    }

    /// Shows the game with a configuration of the test's own, over its archive from the course. Its items, one for
    /// each name, have a picture and no voice. Null when the game refuses the configuration.
    TWGameBase* showGame(int id, const std::string& config, const std::vector<std::string>& names) {
        for (const play::CourseEntry& entry : play::readCourse(app)) {
            if (entry.isGame() && entry.activity.getActivity().game_id == id) {
                play::installFiles(entry);
                // Creating the course's activity unpacks the archive.
                commongames::createGame(entry.activity)->onClosedGame(false);
                break;
            }
        }
        commongames::GameSetup setup{Json::fromText(config), {}};
        for (const std::string& name : names) {
            setup.images.push_back(math::resource::ResHelper::createImage("games/common/speaker.png"));
            setup.images.back()->id = name;
            setup.images.back()->addProperty("name_1", name);
            setup.images.back()->addProperty("id", name);
        }
        app.clearStage();
        TWGameBase* game = commongames::createGame(id, fmt::format("{}game_{}/", kq::paths::extracted(), id), setup);
        return game ? listen(app.show(game)) : nullptr;
    }

    long heard(std::string_view file) const { return std::ranges::count(sounds, file); }

    play::Session app;
    std::vector<std::string> sounds;
    std::vector<bool> reports;

private:
    TWGameBase* listen(TWGameBase* game) {
        if (game) game->setCompleteCallback([this](bool finished) { reports.push_back(finished); });
        return game;
    }

    const engine::Owner _ear;
};

}  // namespace gametest
