/*
 * Plays a memory game with up to four pairs, each dealt as a word card and a picture card. After
 * the name is spoken, the cards are shown for a moment and turned down. The first tapped card is
 * kept in _openCard, and the second sets _busy, which shuts out further taps until the two are
 * turned back or their merged card has landed in its slot. The number of landed pairs decides when
 * the game is won.
 */
#include "games/choice/memory/TWGameMakeAMatch.h"

#include "engine/Random.h"
#include "games/choice/memory/TWGameMakeAMatch_Item.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

// Four pairs make eight cards, which just fill the table of four columns and two rows.
constexpr std::size_t mostPairs = 4;
constexpr int columns = 4;
constexpr int rows = 2;
constexpr int cellHeight = 190;
constexpr int slotSpacing = 165;
constexpr float previewSeconds = 2;
/// In points a second.
constexpr float flightSpeed = 768;

constexpr AssetFolder assets{"makeamatch"};

/// The cards spread out in a wide window.
int cellWidthFor(float windowWidth) {
    // Four fifths of the width beyond 1024 are shared among the columns: a window of 1424 gives
    // 210 + 80 = 290, and one of 1024 or less gives 210.
    return 210 + static_cast<int>(std::max(0.f, windowWidth - 1024) * 0.8f / columns);
}

/// Rows fill from the top, and the two cards of a short row are centred.
Vec2 placeOfCard(int index, int count, int cellWidth) {
    // Rows count from the bottom, so index 0 lies in row 1, the upper one.
    const int row = rows - 1 - index / columns;
    const int column = index % columns;
    Vec2 place{column * cellWidth + cellWidth / 2, row * cellHeight + cellHeight / 2};
    // With six cards, indexes 4 and 5 form the short row. Their centres move from 0.5 and 1.5
    // cells to 1.25 and 2.75, evenly about the table's middle at 2. With eight cards the remainder
    // is 0 and no index is moved.
    if (index >= count - count % columns) place.x += (column == 0 ? 0.75f : 1.25f) * cellWidth;
    return place;
}

Vec2 placeOfSlot(int index) {
    return {82 + slotSpacing * index, 82};
}

}  // namespace

TWGameMakeAMatch::TWGameMakeAMatch(const GameSetup& setup)
    : _pairs(setup.needKnownItems(setup.config["text_info"])), _answers(assets.sound("makeamatch_correct"), {}) {
    requirePictures(_pairs);
    // Shuffled before the cut, so that a longer list gives a different choice of four each time.
    shuffleList(_pairs);
    if (_pairs.size() > mostPairs) _pairs.resize(mostPairs);

    needLayout("csb/game/makeamatch/GameMakeAMatch.csb");
    _table = need("panel_object");
    _results = need("panel_results");
    Node* shelf = need("bg_0");
    // The shelf starts low, at 20 less its height; showSlots raises it by its height less 30,
    // which brings it to -10.
    shelf->setY(20 - shelf->getHeight());
}

void TWGameMakeAMatch::onEnter() {
    TWGameBase::onEnter();
    after(2, [this] { showGameName(); });
    playMusic(assets.sound("makeamatch_bg"));
    showTitle();
}

void TWGameMakeAMatch::showTitle() {
    Node* title = addPicture(*this, "games/makeamatch/makeamatch_title.png", getContentSize().center(), overlayZ);
    title->setScale(0);
    title->run(sequence(easeBounceOut(scaleTo(0.5f, 1)), delayFor(2), fadeOut(0.5f), removeSelf()));
}

void TWGameMakeAMatch::showGameName() {
    speak({assets.sound("game_name")}, *this, [this] {
        showSlots();
        deal();
    });
}

void TWGameMakeAMatch::showSlots() {
    Node* shelf = need("bg_0");
    shelf->run(moveBy(0.2f, {0, shelf->getHeight() - 30}));

    const int count = std::ssize(_pairs);
    // Centres the row of slots: four of them take 660 points, so it starts 330 left of the middle.
    _results->setX(getWidth() / 2 - slotSpacing * count / 2);
    for (int i = 0; i < count; ++i) {
        const Vec2 place = placeOfSlot(i);
        Node* slot = addPicture(*_results, "games/makeamatch/makeamatch_box3.png", {getWidth() + 300, place.y});
        slot->setScale(0.9f);
        slot->run(easeSineOut(moveTo(0.2f, place)));
    }
}

void TWGameMakeAMatch::deal() {
    std::vector<Card*> deck;
    for (const DataAdapter& pair : _pairs) {
        for (const Card::Kind kind : {Card::Kind::Word, Card::Kind::Picture}) deck.push_back(make<Card>(pair, kind));
    }
    shuffleList(deck);

    const int cellWidth = cellWidthFor(getWidth());
    _table->setPosition({(getWidth() - columns * cellWidth) / 2, (getHeight() - 185 - rows * cellHeight) / 2 + 175});
    for (int i = 0; i < std::ssize(deck); ++i) {
        Card* card = deck[i];
        card->setPosition(placeOfCard(i, std::ssize(deck), cellWidth));
        card->setScale(0);
        card->onClick([this, card] { onCardTapped(*card); });
        // The first two cards appear together and the others follow 0.15 seconds apart. The eighth
        // starts at 0.9 seconds and is full size at 1.4, before the preview ends at 2.
        card->run(sequence(delayFor(std::max(0, i - 1) * 0.15f),
                           call([] { playSound("theendpage/theendpage_showword.mp3"); }),
                           easeBackOut(scaleTo(0.5f, 1))));
        // The game waits for the child once the last card of the preview is face down.
        card->after(previewSeconds, [this, card] {
            card->turnDown([this] {
                if (--_cardsInPreview == 0) setWaitingForChild(true);
            });
        });
        _table->addChild(card);
    }
    // Set after the loop but still in time, since the cards count it down only when their preview
    // is over.
    _cardsInPreview = std::ssize(deck);
}

void TWGameMakeAMatch::onCardTapped(Card& card) {
    // A tap counts only on a face-down card and while no pair is being judged or merged.
    if (_busy || !card.isFaceDown()) return;
    card.turnUp();
    if (!_openCard) {
        _openCard = &card;
        return;
    }
    setBusy(true);
    // The child gets a second to see both cards. _openCard is emptied before the judging, so the
    // next tap starts a new pair.
    after(1, whileAlive(card, [this](Card& card) { judge(*std::exchange(_openCard, nullptr), card); }));
}

void TWGameMakeAMatch::setBusy(bool busy) {
    _busy = busy;
    setWaitingForChild(!busy);
}

void TWGameMakeAMatch::judge(Card& first, Card& second) {
    // On a match the game stays busy, and moveItemMergeToResults releases it at the end of the
    // flight.
    if (first.getObjectName() == second.getObjectName()) return mergeTwoItems(first, second);
    _answers.answer(false);
    second.turnDown();
    first.turnDown();
    after(0.3f, [this] { setBusy(false); });
}

void TWGameMakeAMatch::mergeTwoItems(Card& first, Card& second) {
    const Vec2 middle = first.getPosition().lerp(second.getPosition(), 0.5f);
    // Both cards are equally far from the middle, so one duration serves both: cards 768 points
    // apart each travel 384, in half a second.
    const float seconds = first.getPosition().distanceTo(middle) / flightSpeed;
    for (Card* card : {&first, &second}) {
        card->setZ(100);
        card->run(sequence(moveTo(seconds, middle), removeSelf()));
    }
    // Run by the game and with a copy of the item, because both cards remove themselves at the
    // moment when the result is made. The meeting point is in the table's coordinates and goes
    // through the window's to reach the results row.
    run(sequence(delayFor(seconds), call([this, middle, item = second.getItem()] {
                     Card* result = _results->add<Card>(item, Card::Kind::Result);
                     result->setWorldPosition(_table->toWorld(middle));
                     moveItemMergeToResults(*result);
                 })));
}

void TWGameMakeAMatch::moveItemMergeToResults(Card& result) {
    // The count before the increase is the slot, so the first match goes to slot 0. By the time
    // the card lands, the count includes it and can be compared with the number of pairs.
    const Vec2 slot = placeOfSlot(_matchedPairs++);
    const Action swell =
        sequence(scaleTo(0.25f, 1.6f), scaleTo(0.15f, 1.4f), scaleTo(0.15f, 1.5f), scaleTo(0.2f, 1.4f));
    const Action fly = spawn(moveTo(result.getPosition().distanceTo(slot) / flightSpeed, slot), scaleTo(0.5f, 0.76f));
    const Action settle =
        sequence(scaleTo(0.1f, 0.91f), scaleTo(0.1f, 0.76f), scaleTo(0.1f, 0.81f), scaleTo(0.15f, 0.76f));
    const auto landed = [this] {
        // After the last pair the game stays busy and goes straight to its end.
        if (_matchedPairs == std::ssize(_pairs)) return onFinishGame();
        setBusy(false);
    };

    playSound(assets.sound("makeamatch_merge"));
    result.run(sequence(swell, call([&result] { playSound(result.getItem().audio); }), delayFor(1), fly,
                        call([this] { _answers.answer(true); }), delayFor(0.1f), settle, call(landed)));
}

void TWGameMakeAMatch::onFinishGame() {
    // The win is heard; the results row is the celebration, without confetti over it.
    playSound(assets.sound("makeamatch_win"));
    after(2, [this] { onClosedGame(true); });
}
