#pragma once

#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/phonics/sheep/SheepVsWolves_Board.h"
#include "games/phonics/sheep/SheepVsWolves_Item.h"

class GAFWrapper;

namespace engine {
class Label;
}

namespace sheepvswolves {

/// A part of a word as it is read out, with the letters of the written word that it fills.
struct SYNC_TEXT_INFO {
    std::string text;
    std::string audio;
    std::vector<int> positions;
};

/// A word: one turn of the game.
struct GAME_INFO {
    /// The parts joined, underscores kept: "ca_ek" for c, a_e and k.
    std::string text;
    std::string audio;
    std::vector<PHONIC_INFO> phonics;
    BOARD_INFO board;
    /// The answers on offer that are not parts of the word.
    std::vector<PHONIC_INFO> answers;
    std::vector<SYNC_TEXT_INFO> sync_texts;
};

/// A sheep of the word's line: its part, and the letters of the written word that it stands for.
struct LINE_PART {
    PHONIC_INFO info;
    std::vector<int> positions;
};

}  // namespace sheepvswolves

/// On a farm a word stands as a line of sheep, one for each part, with some parts missing. Animals parade in from
/// either side carrying parts; the child taps those that carry a missing part, and they run into its place, while the
/// others turn out to be wolves that a sheep kicks back. When the word is whole, its letters fly together and it is
/// read part by part.
class SheepVsWolves final : public TWGameBase {
public:
    explicit SheepVsWolves(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The title card, which hands over to the intro. The game's own start goes to the intro at once.
    void showGameName() override;
    /// A tap on an animal of the side in play that carries a part still missing and not yet run for.
    std::optional<commongames::Move> nextMove() const override;

    /// A word from its parts and the answers on offer: each right answer that is one of the parts marks it missing and
    /// leaves the answers, and each part fills the letters of the written word that it stands for.
    static sheepvswolves::GAME_INFO makeWord(sheepvswolves::BOARD_INFO board,
                                             std::vector<sheepvswolves::PHONIC_INFO> parts,
                                             std::vector<sheepvswolves::PHONIC_INFO> answers);
    /// The sheep of a word's line: a part split round the next one, unless it is missing, stands as two sheep, the
    /// second after the part that it is split round.
    static std::vector<sheepvswolves::LINE_PART> lineParts(const sheepvswolves::GAME_INFO& word);
    /// The pieces of the text between the delimiters: a delimiter at the front or two together give an empty piece,
    /// one at the end none.
    static std::vector<std::string> splitString(const std::string& text, char delimiter);

    /// Fades the fences and the warehouse in, or out, over so many seconds, and then calls back. The game's own flow
    /// shows the farm in its intro and never hides it.
    void showFarm(float seconds, engine::Callback done = {});
    void hideFarm(float seconds, engine::Callback done = {});

private:
    enum State {
        STATE_NONE,
        STATE_GAME_NAME,
        STATE_INTRO,
        STATE_START,
        STATE_LEFT_SIDE = 5,
        STATE_RIGHT_SIDE,
        STATE_MERGE,
        STATE_END
    };

    void loadFrames();
    void initSheepItems();
    std::vector<engine::Vec2> lineSlots() const;
    float boardScale() const;
    float parkedLeft() const;
    float parkedRight() const;
    void showIntroGame();
    void walkOut();
    void startGame();
    void showParade(bool left, engine::Callback done);
    void onChangeSide(bool left);
    void setFencesSide(bool right, bool animate);
    void onNextSide();
    void onNextGame();
    void onTransition();
    void showGuideGame(float delay);
    void hideGuideGame();
    void randomSheepSound();
    void autoPlay(float delay);

    static sheepvswolves::GAME_INFO readWord(const commongames::GameSetup& setup, const Json& entry);
    void onClickSheep(SheepVsWolves_Item& item);
    void runRight(SheepVsWolves_Item& runner, SheepVsWolves_Item& place);
    void runWrong(SheepVsWolves_Item& runner);
    void onClickedBoard();

    void onTransitionSyncText();
    void readSyncText();

    bool isOnLeft(const SheepVsWolves_Item& place) const;
    std::vector<SheepVsWolves_Item*>& activeGroup();
    const std::vector<SheepVsWolves_Item*>& activeGroup() const;

    commongames::Rounds<sheepvswolves::GAME_INFO> _words;
    commongames::Answers _answers;
    State _state = STATE_NONE;
    int _missingLeft = 0;
    int _missingRight = 0;
    /// Runs under way: a side is done only when its runners have arrived.
    int _running = 0;
    bool _fencesRight = false;
    bool _selfPlay;

    engine::Node* _rootLayer = nullptr;
    engine::Node* _topLayer = nullptr;
    SheepVsWolves_Board* _board = nullptr;
    GAFWrapper* _fences = nullptr;
    std::vector<GAFWrapper*> _warehouse;
    GAFWrapper* _door = nullptr;
    std::vector<SheepVsWolves_Item*> _lineSheep;
    /// Places of the line that a runner is already on its way to.
    std::vector<SheepVsWolves_Item*> _reserved;
    std::vector<SheepVsWolves_Item*> _leftSheep;
    std::vector<SheepVsWolves_Item*> _rightSheep;
    std::vector<engine::Label*> _cells;
    engine::Node* _walkSound = nullptr;
    engine::Timer _intro{*this};
    /// The sheep walk out of the farm once it is seen, whichever way the intro came.
    std::vector<engine::Node*> farm() const;
    engine::Timer _farm{*this};
    engine::Timer _guide{*this};
    /// A sheep bleats now and then while the child plays.
    engine::Timer _bleat{*this};
    engine::Timer _autoPlay{*this};
};
