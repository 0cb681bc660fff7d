/*
 * Maps game ids to constructors through one constant table and prepares the files that a game
 * needs. An archive is unpacked into a folder named after the id; createGame then looks for that
 * folder, reads the activity's set-up and hands both to the second createGame, which finds the row
 * and builds the game. The folder's presence is what tells that a game was unpacked, so unpackGame
 * must run first and leave no folder behind when it fails. A set-up that cannot be used is
 * reported by an exception, which the activity's createGame turns into a log entry and a null
 * result.
 */
#include "games/factory/GameFactory.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/kqhelper/Zip.h"
#include "data/DataPaths.h"
#include "engine/Log.h"
#include "games/catching/caterpillar/CaterpillaRacing.h"
#include "games/catching/clouds/CloudCatcher.h"
#include "games/catching/dinosaur/DinosaurChasingGame.h"
#include "games/catching/firefly/Firefly.h"
#include "games/catching/fishing/FishingShip.h"
#include "games/catching/highway/CarOnHighwayGame.h"
#include "games/catching/penguin/PenguinGame.h"
#include "games/catching/piggy/GamePiggy.h"
#include "games/catching/shark/TWGameShark2.h"
#include "games/catching/thief/CatchingThiefGame.h"
#include "games/choice/birdie/TWGameBirdie.h"
#include "games/choice/bubbles/WdBubbleBoom.h"
#include "games/choice/eggs/HatchingEggs.h"
#include "games/choice/frog/TWGameJumpingFrog.h"
#include "games/choice/matching/TWGameMatching.h"
#include "games/choice/memory/TWGameMakeAMatch.h"
#include "games/choice/plane/TWGameLandThePlane.h"
#include "games/framework/GameFolder.h"
#include "games/level/bulldozer/GameBulldozer.h"
#include "games/level/diamond/GameDiamondDig.h"
#include "games/level/loadtrain/GameLoadTheTrain.h"
#include "games/level/plugbulbs/TWGameLazer.h"
#include "games/level/plugs/GamePlugInBulb2.h"
#include "games/level/rabbit/GameRabbitClassify.h"
#include "games/level/train/TWGameWordTrain.h"
#include "games/level/typing/TWGameTyping.h"
#include "games/level/wall/TWGameBuildWall.h"
#include "games/phonics/rythmmatching/RythmMatching.h"
#include "games/phonics/seapearl/Seapearl.h"
#include "games/phonics/sheep/SheepVsWolves.h"
#include "games/scene/foodrestaurant/FoodRestaurant.h"
#include "games/scene/footballkick/FootballKick.h"
#include "games/scene/gym/GymGame.h"
#include "games/scene/rest_in_nest/GameRestInNest.h"
#include "games/scene/shook_book/GameShookBook.h"
#include "games/scene/skiingracing/SkiingRacing.h"
#include "games/sentence/chickens/TWGameChickensToCoop.h"
#include "games/sentence/machine/TWGameWordMachine.h"
#include "games/sentence/owls/TWGameBuildSentence.h"
#include "games/sentence/waterpipe/WaterPipe.h"
#include "games/words/cactus/MexicanCactus.h"
#include "games/words/frog/FrogSentenceGame.h"
#include "games/words/gears/GearsForCar.h"
#include "games/words/robot/Robot.h"
#include "games/words/spaceship/SpaceShip.h"
#include "games/words/spacestation/SpaceStationGame.h"
#include "games/words/ufo/Ufo.h"
#include "games/words/waterballoon/WaterBalloon.h"
#include "games/words/whackamole/WhackAMoleGame.h"
#include "games/words/wizard/WizardCauldronGame.h"
#include "games/words/wordwheel/WordWheel.h"

using namespace engine;

namespace commongames {

namespace {

/// Whether the pieces of a game move while the child chooses: the fish to catch swim, the chickens to drag run, the
/// plates ride the belt. Such a game is followed: it is drawn at every frame while the child thinks, where what moves
/// in a game of still pieces (a rabbit's blink, a star's twinkle) is drawn at a calm pace after a few seconds.
enum class Pieces { Still, Moving };

// A row holds a plain function pointer, so the whole table can be a constant and no game is built
// until its row is called.
struct GameRow {
    int id;
    TWGameBase* (*create)(const GameSetup&);
    Pieces pieces;
};

/// Further arguments go to the game's constructor, after the set-up.
template <class Game, auto... arguments>
constexpr GameRow row(int id, Pieces pieces = Pieces::Still) {
    // The extra arguments are template parameters, so the lambda captures nothing and can become a
    // function pointer. That lets one class fill several rows: TWGameMatching is built with
    // Theme::Fish for 233 and with Theme::Lamps for 237.
    return {id, [](const GameSetup& setup) -> TWGameBase* { return TWGameBase::createGame<Game>(setup, arguments...); },
            pieces};
}

// clang-format off
constexpr GameRow games[] = {
    row<TWGameLandThePlane>(228, Pieces::Moving),
    row<TWGameJumpingFrog>(230),
    row<TWGameShark2>(232, Pieces::Moving),
    row<TWGameMatching, matching::Theme::Fish>(233),
    row<HatchingEggs>(234),
    row<Firefly>(235, Pieces::Moving),
    row<TWGameBirdie>(236),
    row<FishingShip>(242, Pieces::Moving),
    row<TWGameMatching, matching::Theme::Lamps>(237),
    row<TWGameMakeAMatch>(239),
    row<CloudCatcher>(308, Pieces::Moving),
    row<CarOnHighwayGame>(299, Pieces::Moving),
    row<CatchingThiefGame>(303, Pieces::Moving),
    row<PenguinGame>(307, Pieces::Moving),
    row<CaterpillaRacing>(319, Pieces::Moving),
    row<DinosaurChasingGame>(318, Pieces::Moving),
    row<GearsForCar>(296),
    row<WdBubbleBoom>(309, Pieces::Moving),
    row<MexicanCactus>(313),
    row<FrogSentenceGame>(321),
    row<WhackAMoleGame>(227, Pieces::Moving),
    row<GamePiggy>(300, Pieces::Moving),
    row<SpaceShip>(297, Pieces::Moving),
    row<SpaceStationGame>(305),
    row<Ufo>(295, Pieces::Moving),
    row<Robot>(229),
    row<WaterBalloon>(293, Pieces::Moving),
    row<WaterPipe>(316),
    row<WordWheel>(317),
    row<WizardCauldronGame>(304),
    // The scene games with question gates.
    row<FootballKick>(294, Pieces::Moving),
    row<GymGame>(306),
    row<GameRestInNest>(231),
    row<SkiingRacing>(298, Pieces::Moving),
    row<GameShookBook>(241),
    row<FoodRestaurant>(301, Pieces::Moving),
    // The phonics games.
    row<RythmMatching>(310),
    row<Seapearl>(311, Pieces::Moving),
    row<SheepVsWolves>(315, Pieces::Moving),
    row<TWGameTyping>(327),
    row<TWGameWordTrain>(240),
    row<GameDiamondDig>(322),
    row<GameBulldozer>(325),
    row<TWGameWordMachine>(324),
    row<TWGameChickensToCoop>(312, Pieces::Moving),
    row<TWGameBuildSentence>(326),
    row<TWGameBuildWall>(320),
    row<GamePlugInBulb2>(314),
    row<GameLoadTheTrain>(323),
    row<GameRabbitClassify>(302, Pieces::Moving),
    // Played by no lesson.
    row<TWGameLazer>(328),
};
// clang-format on

}  // namespace

bool isGameId(int id) {
    // A linear search by id, as in createGame. Ids must differ between rows: with a repeated id,
    // createGame would take the first row and never reach the second.
    return std::ranges::find(games, id, &GameRow::id) != std::end(games);
}

std::vector<int> gameIds() {
    std::vector<int> ids;
    for (const GameRow& row : games) ids.push_back(row.id);
    return ids;
}

bool isGame(const kq::db::Activity& activity) {
    // The id alone decides; whether the game has been unpacked plays no part.
    return isGameId(activity.game_id);
}

bool isGame(const kq::db::RunActivity& activity) {
    return isGame(activity.getActivity());
}

std::string gameFolder(int gameId) {
    // The path ends in a slash, so file names can be appended directly: game 228 gives "game_228/"
    // below the extraction path.
    return fmt::format("{}game_{}/", kq::paths::extracted(), gameId);
}

bool unpackGame(int gameId, const std::string& archive, const std::string& folder) {
    // After a success the archive is left where it is; the clean-up below belongs to a failure.
    if (kqhelper::utils::unzipReplacing(archive, folder)) return true;
    logError("The archive of game {} cannot be unpacked", gameId);
    files::remove(archive);
    // This also keeps createGame honest: it takes an existing folder as proof of unpacking, so a
    // half-filled one would let a game start without some of its files.
    files::remove(folder);
    return false;
}

bool unpackGame(int gameId) {
    // Uses the same gameFolder as createGame, so what is unpacked here is found there.
    return unpackGame(gameId, kq::paths::gameArchive(gameId), gameFolder(gameId));
}

TWGameBase* createGame(const kq::db::RunActivity& activity) {
    const int id = activity.getActivity().game_id;
    const std::string folder = gameFolder(id);
    // Checked before the set-up is read, so a game that was not unpacked is logged as such and not
    // as a bad activity.
    if (!files::isFolder(folder)) {
        logError("The archive of game {} has not been unpacked", id);
        return nullptr;
    }
    try {
        // Two places are involved: the folder has the game's own files, while getGamePath leads to
        // the activity's data. The try covers reading that data as well as the game's constructor,
        // which runs inside this call and may refuse the set-up too.
        return createGame(id, folder, GameSetup::fromFolder(activity.getGamePath()));
    } catch (const math::SetupError& error) {
        logError("The activity \"{}\" of game {} cannot be played: {}", activity.getActivity().name, id, error.what());
        return nullptr;
    }
}

// An unknown id gives null, but a SetupError thrown while the game is built passes through to the
// caller; the overload for an activity catches it, and a direct caller has to do so itself.
TWGameBase* createGame(int gameId, const std::string& gameFolder, const GameSetup& setup) {
    const auto found = std::ranges::find(games, gameId, &GameRow::id);
    if (found == std::end(games)) {
        logError("There is no game {}", gameId);
        return nullptr;
    }
    // The folder must exist before the game does, since constructors already load files:
    // TWGameLandThePlane, for one, loads its layout there. Until the game takes it over, the
    // unique_ptr owns it, so it is released if the constructor throws or no game comes back.
    auto folder = std::make_unique<GameFolder>(gameFolder);
    TWGameBase* game = found->create(setup);
    if (game) {
        // From here the game owns the folder, which has to last as long as the game still loads
        // files from it.
        game->keepFolder(std::move(folder));
        // Game 228 is marked Moving and is followed; game 239 keeps the default, Still, and is
        // not.
        game->setFollowed(found->pieces == Pieces::Moving);
    }
    return game;
}

}  // namespace commongames
