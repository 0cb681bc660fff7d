/*
 * Turns the game's configuration into a `Plan`: the houses as they stand, the order in which their
 * words are called, and the two spoken prompts. `readPlan` does its checks through `requireSetup`,
 * so a bad configuration stops the set-up and not a running game.
 */
#include "games/level/bulldozer/BulldozerHouses.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Files.h"
#include "engine/Random.h"
#include "games/framework/GameOptions.h"
#include "quiz/content/Options.h"

using namespace commongames;
using math::requireSetup;

namespace bulldozer {

namespace {

// A key that is left out gives an empty path, while an id that is written has to name an item.
std::string audioOf(const GameSetup& setup, std::string_view key) {
    const std::string id = setup.config.getRawString("", key);
    return id.empty() ? std::string() : setup.needItem(id).audio;
}

std::string packagedSound(std::string_view kind, int number) {
    std::string file = fmt::format("sounds/bulldozer/{}{}.mp3", kind, number);
    requireSetup(engine::files::exists(file), fmt::format("\"type_game\" {} has no sound {}", number, file));
    return file;
}

}  // namespace

Plan readPlan(const GameSetup& setup) {
    std::string introAudioPath;
    std::string findAudioPath;
    // A type other than 0 takes the packaged prompts, and the two audio keys are then not read:
    // type 2 needs "intro2.mp3" and "find2.mp3".
    if (const int type = kit::readInt(setup.config, 0, "type_game"); type != 0) {
        introAudioPath = packagedSound("intro", type);
        findAudioPath = packagedSound("find", type);
    } else {
        introAudioPath = audioOf(setup, "audio_intro");
        findAudioPath = audioOf(setup, "audio_type");
    }

    const auto readHouse = [&setup](const Json& entry) {
        const DataAdapter item = setup.needItem(entry.getRawString("", "text_info"));
        requireSetup(!item.text.empty(), fmt::format("the house \"{}\" has no word", item.id));
        return House{item.text, item.audio, item.path};
    };
    const std::vector<House> written = Rounds<House>::read(setup.config, "data", readHouse).all();
    const int count = kit::readInt(setup.config, 0, "type_play");
    requireSetup(std::ranges::find(blockSizes, count) != std::end(blockSizes),
                 fmt::format("\"type_play\" is {}, and a block has 4, 6 or 9 houses", count));
    std::vector<House> houses;
    // With three houses written and a count of 4, the block gets houses 0, 1, 2 and 0 again; with
    // ten written and a count of 6, the last four are left out.
    for (int i = 0; i < count; ++i) houses.push_back(written[i % written.size()]);
    // The calls are copied after the houses are repeated or cut, so a word is called exactly as
    // often as it stands on the plot, whatever the two shuffles do.
    std::vector<House> calls = houses;

    // True keeps the written order; anything else shuffles.
    if (!readModeFlag(setup.config, false, {"random", "image"})) engine::shuffleList(houses);
    if (!readModeFlag(setup.config, false, {"random", "text"})) engine::shuffleList(calls);
    return {std::move(houses), Rounds<House>(std::move(calls)), std::move(introAudioPath), std::move(findAudioPath)};
}

}  // namespace bulldozer
