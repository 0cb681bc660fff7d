/*
 * Builds a quiz on clock times: a row of cards whose empty places take dragged pieces, or one
 * picture with two clocks to tap. initQuiz reads the options, settles the game and calls one
 * builder, which fills the lists of clocks, pictures, pieces and slots without placing them in
 * their columns. onStart then sizes and positions everything, through showCards where there are
 * cards. Slot i belongs under entry i of _shownInCards, so a builder adds both in the same pass of
 * its loop, and that order has to last until showCards has run.
 */
#include "quiz/types/measurement/MatchingTimeQuiz.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"

using namespace engine;
using math::time::TimeOfDay;

namespace matching_time {

// Steps of 15, 30 and 45 win over both other arguments, so such clocks share one minute. For the
// rest the caller draws from 0 to 60 / step - 1, which keeps the product below 60: a step of 20
// draws 0 to 2 and gives 0, 20 or 40.
int minuteOf(int step, bool wholeHours, int drawn) {
    if (step == 15 || step == 30 || step == 45) return step;
    return wholeHours ? 0 : step * drawn;
}

// otherDialHour counts only for a dial, and must differ from the dial hour of `right`, or the two
// clocks would look the same. Beside 3:30 the digits show 15:30, while a dial given 7 shows 7:30;
// the minute is kept in both.
TimeOfDay otherTime(TimeOfDay right, bool analog, int otherDialHour) {
    if (!analog) return right.plusHours(math::time::hoursOnDial);
    return TimeOfDay::wrapped(otherDialHour, right.minute());
}

}  // namespace matching_time

namespace {

constexpr int matchingClockSide = 175;
constexpr Size pictureSize{175, 175};
constexpr Size matchingCaptionSize{274, 100};
constexpr float cardWidth = 300;
// The card's width less frameMargin on either side: 300 - 2 * 12. The three change together.
constexpr float innerWidth = 276;
constexpr float upperHeight = 187;
constexpr float frameMargin = 12;
/// How far a piece to drag stands from its column: the first to the right, the third to the left, and so on.
constexpr float pieceNudge = 15;

/// The gap between the cards: 110 points, less 10 at a time while a row of `count` is wider than `room`, and never
/// less than 20, where the cards shrink instead.
float cardGap(std::size_t count, float room) {
    // Three cards in a room of 1000 need 900 + 2 * 110 = 1120, so the gap narrows step by step to
    // 50, where the row is exactly 1000. Four cards stop at 20 and still need 1260; showCards
    // scales them down by the rest.
    const auto n = static_cast<float>(count);
    float gap = 110;
    while (n * cardWidth + gap * (n - 1) > room && gap > 20) gap -= 10;
    return gap;
}

math::ImageRef plate() {
    return math::resource::ResHelper::createImage(Math_Quiz::getUIPath("common/answer_long.png"));
}

}  // namespace

MatchingTimeQuiz::Options MatchingTimeQuiz::Options::read(const Json& game) {
    // Every other word of these has a meaning: pictures dragged onto their partners, the time in digits, a digital
    // row of clocks.
    Options options{
        .game = kit::readModeOr(game, Game::timeClock, "game_type",
                                {{"name_picture", Game::namePicture},
                                 {"time_clock", Game::timeClock},
                                 {"clock_clock", Game::clockClock},
                                 {"clock_picture", Game::clockPicture},
                                 {"time_of_day", Game::pictures}},
                                Game::pictures),
        .caption =
            kit::readModeOr(game, Caption::words, {"time", "show"},
                            {{"text", Caption::words}, {"semi_text", Caption::shortText}, {"number", Caption::digits}},
                            Caption::digits),
        .pairs = kit::readRange(game, {0, 0}, "number_pair", {0, 12}),
        .minuteStep = kit::readInt(game, 30, {"clock", "round_time"}, {1, 60}),
        .wholeHours = kit::readFlag(game, true, {"clock", "type"}),
        .analogRows = {},
    };
    // The list may hold both kinds. initQuiz picks one entry for the whole quiz, so the clocks
    // within a row of cards are of one kind.
    options.analogRows = kit::readModesOr(game, {"clock", "select"}, {{"analog", true}, {"digital", false}}, false);
    // Checked for every game, also for the choice between two clocks, which does not use the
    // number of pairs.
    math::requireSetup(options.pairs.minimum >= 1, "game.number_pair: it needs one pair at least");
    return options;
}

// The base class goes first, since the options and the pictures are read through it. _game and
// _analog must be set before the switch, because the builders read them.
void MatchingTimeQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _game = options.game;
    _analog = engine::pickOne(options.analogRows);
    const int pairs = options.pairs.draw();

    switch (_game) {
        case Game::timeClock:
        case Game::clockClock: buildClockPairs(options, pairs); break;
        case Game::namePicture:
        case Game::pictures: buildPicturePairs(options, pairs); break;
        case Game::clockPicture:
            // The clock to tap has no slot to drag into, and so no hint.
            flow.showsHint = false;
            buildClockChoice(options);
            break;
    }
    // Pieces and slots are matched by name, so the ids given to the objects, an hour or an index,
    // do not decide what fits.
    _cards.rules.key = math::comparison::Key::name;
    _cards.rules.slotsLeave = kit::Motion{.gap = kit::stagger};
    _cards.shuffleCards();

    // The choice of clocks asks about its one picture at once. The games with cards first ask
    // about nothing, and then, if the builder made pictures, about all of them in card order; the
    // clock games have none and stay with the first call.
    askAbout(_game == Game::clockPicture ? math::Images{_pictures.front()->getImageSource()} : math::Images{});
    if (_game != Game::clockPicture) {
        math::Images named;
        for (const Math_Object* picture : _pictures) named.push_back(picture->getImageSource());
        if (!named.empty()) askAbout(named);
    }
    _question->setKeywordValue(kit::keywordOf(
        _game, {Game::namePicture, Game::timeClock, Game::clockClock, Game::pictures, Game::clockPicture}));
    requireOneQuestion();
}

// One style number serves both kinds of clock, so a caller can draw it without knowing which kind
// it gets. The result is a counted reference, and the caller has to keep it or hand the clock to a
// parent.
engine::Ref<math::ClockBase> MatchingTimeQuiz::makeClock(bool analog, int style, TimeOfDay time) const {
    engine::Ref<math::ClockBase> clock;
    if (analog) {
        clock = make<math::AnalogClock>(style);
    } else {
        clock = make<math::DigitalClock>(style);
    }
    clock->setTime(time.hour(), time.minute());
    clock->setClockSize(matchingClockSide);
    return clock;
}

// Wraps a clock in an object that can be dragged or tapped. The holder's own picture is hidden and
// the clock sits in its middle, at 87.5 of 175, so the clock follows wherever the holder is moved.
// `record` is what the holder stands for in comparisons, and may differ from what the clock shows.
Math_Object* MatchingTimeQuiz::holdClock(const engine::Ref<math::ClockBase>& clock, TouchPermission touch,
                                         const math::ImageRef& record) {
    Math_Object* holder = createObject(clock->getTime().hour(), touch, record, nullptr,
                                       {float(matchingClockSide), float(matchingClockSide)});
    holder->setImageVisible(false);
    clock->setPosition({matchingClockSide / 2.f, matchingClockSide / 2.f});
    holder->addChild(clock);
    return holder;
}

// The text is fitted last, as its size depends on the font chosen just before.
Math_Object* MatchingTimeQuiz::createCaption(int id, const math::ImageRef& record) const {
    Math_Object* caption = createObject(id, TouchPermission::drag, record, plate(), matchingCaptionSize, false);
    caption->useBMFont(fontIndex());
    caption->fitValueTextSize();
    return caption;
}

void MatchingTimeQuiz::buildClockPairs(const Options& options, int pairs) {
    const kit::Numbers hours = drawNumbers({1, 12}, pairs);
    // Drawn once, outside the loop, so that the clocks in the cards share one look and the clocks
    // to drag share another; the two may also come out equal.
    const int firstStyle = randomInt(1, 3);
    const int secondStyle = randomInt(1, 3);
    for (int i = 0; i < pairs; ++i) {
        // Drawn for every pair even where minuteOf ignores it, as with a step of 15 or with whole
        // hours.
        const int drawn = drawSecondNumber({0, 60 / options.minuteStep - 1});
        const TimeOfDay time =
            TimeOfDay::wrapped(hours[i], matching_time::minuteOf(options.minuteStep, options.wholeHours, drawn));
        const engine::Ref<math::ClockBase> clock = makeClock(_analog, firstStyle, time);
        // _shownInCards holds plain pointers, so this reference is what keeps the clock alive
        // until showCards puts it on the screen.
        _clocks.push_back(clock);
        _shownInCards.push_back(clock);
        if (_game == Game::timeClock) {
            Math_Object* caption = createCaption(i, clock->getImgOfClock());
            _cards.addCard(caption);
            // The slot takes its value from the piece itself, so the two agree by construction.
            _cards.addSlot(matchingCaptionSize, caption->getComparisonValue(), plate());
            continue;
        }
        // Both clocks of a pair show one time.
        const engine::Ref<math::ClockBase> other = makeClock(!_analog, secondStyle, time);
        Math_Object* piece = holdClock(other, TouchPermission::drag, other->getImgOfClock());
        _cards.addCard(piece);
        _cards.addSlot({float(matchingClockSide), float(matchingClockSide)}, piece->getComparisonValue(), plate());
    }
}

// Asks for one group of pictures per pair: three pairs of partners give {2, 2, 2}, six pictures in
// which pair i is at 2 * i and 2 * i + 1. With names a group is a single picture, and its caption
// is written from the same record.
void MatchingTimeQuiz::buildPicturePairs(const Options&, int pairs) {
    const int perPair = _game == Game::pictures ? 2 : 1;
    const math::Images pictures = _data->getImagesFilter(std::vector<int>(pairs, perPair), "none", "name_1");
    // The loop indexes up to pairs * perPair - 1, so a shorter list has to be refused here.
    math::requireSetup(pictures.size() == static_cast<std::size_t>(pairs * perPair),
                       "the activity needs a picture for every card");
    for (int i = 0; i < pairs; ++i) {
        Math_Object* picture = createObject(i, TouchPermission::none, pictures[perPair * i], nullptr, pictureSize);
        _pictures.push_back(picture);
        _shownInCards.push_back(picture);
        if (_game == Game::namePicture) {
            _cards.addCard(createCaption(i, pictures[i]));
            _cards.addSlot(matchingCaptionSize, picture->getComparisonValue(), plate());
            continue;
        }
        Math_Object* partner = createObject(i, TouchPermission::drag, pictures[perPair * i + 1], nullptr, pictureSize);
        _cards.addCard(partner);
        _cards.addSlot(pictureSize, partner->getComparisonValue(), plate());
    }
}

void MatchingTimeQuiz::buildClockChoice(const Options& options) {
    const math::Images pictures = _data->getImagesFilter({1}, "none", "name_1");
    math::requireSetup(!pictures.empty(), "the activity needs a picture");
    // Minutes after midnight, from 0 to 1439: 210 becomes 3:30.
    const int minutes = pictures.front()->getComparisonValue("time");
    math::requireSetup(minutes >= 0 && minutes < math::time::minutesInDay,
                       "the picture needs the time at which it is done, in minutes after midnight");
    _pictures.push_back(createObject(0, TouchPermission::none, pictures.front(), nullptr, {400, 400}));

    const TimeOfDay right = TimeOfDay::wrapped(0, minutes);
    // The dial hours except the right one, eleven in all, so the wrong dial cannot repeat the
    // right hour.
    kit::Numbers otherHours;
    for (int hour = 1; hour <= math::time::hoursOnDial; ++hour) {
        if (hour != right.dialHour()) otherHours.push_back(hour);
    }
    const TimeOfDay wrong = matching_time::otherTime(right, _analog, engine::pickOne(otherHours));
    const int style = randomInt(1, 3);
    // Short text on digits is the one case in which the clock also shows its half of the day and
    // the spoken answer uses another key.
    const bool halfOfDay = !_analog && options.caption == Caption::shortText;
    for (const TimeOfDay time : {right, wrong}) {
        const engine::Ref<math::ClockBase> clock = makeClock(_analog, style, time);
        // makeClock set the time before this switch was known, so it is set once more for the
        // display to follow.
        if (auto* digital = dynamic_cast<math::DigitalClock*>(clock.get())) {
            digital->setShowSemiText(halfOfDay);
            digital->setTime(time.hour(), time.minute());
        }
        const math::ImageRef record = options.caption == Caption::words       ? clock->getImgTextOfClock()
                                      : options.caption == Caption::shortText ? clock->getImgOfClock()
                                                                              : clock->getImgNumberOfClock();
        _clocks.push_back(clock);
        _choices.push_back(holdClock(clock, TouchPermission::tap, record));
    }
    // The right clock was built first and is still in front. The answer and its voice must be
    // taken before the shuffle below, after which front() may be either clock.
    _chooser.offer(_choices.front());
    _chooser.rules.voice = _choices.front()->getImageSource()->getAudios(halfOfDay ? "name_n" : "name_1");
    shuffleList(_choices);
}

// Adds one stretched background piece. The delay counts both on the way in and at the end, so the
// frames of one card, given the same delay, come and go together.
void MatchingTimeQuiz::addFrame(std::string_view picture, Size size, Vec2 position, float delay) {
    auto* frame = make<ImageView>();
    math::func::setSlicedPicture(frame, getUIPath(picture), 0.4f, 0.4f);
    frame->setFixedSize(size);
    addScenery(frame, position);
    kit::fadeInAfter(frame, delay, 0.5f);
    // At the end each card fades half a second after its place and its clock or picture begin to go.
    fadeAtTheEnd(frame, {.delay = 0.5f + delay, .seconds = 0.25f});
}

void MatchingTimeQuiz::onStart() {
    quizBegan();
    if (_game == Game::clockPicture) {
        constexpr float share = 0.3f;
        onShowBottomBar(0, share);
        // The two clocks a card's pitch apart about the middle, the first a little nearer to it.
        const float pitch = cardWidth + cardGap(1, getWidth() - 50);
        // With a gap of 110 the pitch is 410, which puts the clocks 190 to the left and 205 to the
        // right of the middle, halfway up the bar.
        for (std::size_t i = 0; i < _choices.size(); ++i) {
            const auto at = static_cast<float>(i);
            _choices[i]->setPosition(
                {getWidth() / 2 - pitch / 2 + pitch * at + pieceNudge * (1 - at), share * getHeight() / 2});
            addChildNodeToBottomPanel(_choices[i], 1);
        }
        kit::showInTurn(Nodes(_choices), 0.5f, kit::ObjectShowType::bottom);
        return _shown.show(kit::belowQuestion(share, 20));
    }
    // showCards works out the same share again to place the pieces halfway up the bar, so the two
    // expressions must stay equal.
    const float share = _game == Game::namePicture || _game == Game::timeClock ? 0.25f : 0.3f;
    onShowBottomBar(0, share);
    showCards();
}

// Places whatever the builder left: card i with its frames, its clock or picture and its slot,
// then the pieces in the bar. Every measure is multiplied by one scale, so the cards keep their
// proportions.
void MatchingTimeQuiz::showCards() {
    const bool short_ = _game == Game::namePicture || _game == Game::timeClock;
    const float share = short_ ? 0.25f : 0.3f;
    const Size card{cardWidth, short_ ? 300.f : 400.f};
    const float lowerHeight = short_ ? 88 : 188;
    // The cards' feet keep clear of the foam along the bar's top.
    const Rect area = kit::aboveShore(share);
    const auto count = static_cast<float>(_shownInCards.size());
    const float room = getWidth() - 50;
    // The gap narrows first, and then the cards shrink, until the row fits.
    const float gap = cardGap(_shownInCards.size(), room);
    // The smallest of three: full size, what the width allows and what the height allows. Four
    // cards in a room of 1000 get 1000 / 1260, about 0.79.
    const float scale =
        std::min({1.f, room / (count * card.width + gap * (count - 1)), (area.size.height - 10) / card.height});
    const float pitch = (card.width + gap) * scale;
    const Vec2 middle = area.center();
    for (std::size_t i = 0; i < _shownInCards.size(); ++i) {
        // Columns are counted from the middle of the row: three cards stand at -1, 0 and 1 pitch,
        // four at -1.5 to 1.5.
        const float x = middle.x + pitch * (static_cast<float>(i) - (count - 1) / 2);
        const float delay = 0.1f * static_cast<float>(i);
        // The two inner frames fill the card between its margins: 12 + 187 + 88 + 12 is 299 of
        // 300, and 399 of 400 in the tall card. Changing one height without the others makes them
        // overlap.
        const Vec2 upper{x, middle.y + (card.height / 2 - upperHeight / 2 - frameMargin) * scale};
        const Vec2 lower{x, middle.y - (card.height / 2 - lowerHeight / 2 - frameMargin) * scale};
        addFrame("common/frame/square1.png", card * scale, {x, middle.y}, delay);
        addFrame("common/frame/square2.png", Size{innerWidth, upperHeight} * scale, upper, delay);
        addFrame("common/frame/square5.png", Size{innerWidth, lowerHeight} * scale, lower, delay);

        Node* shown = _shownInCards[i];
        // A clock is resized by its side, in whole points, and enters the scene here. A picture is
        // only scaled and placed, and appears with the call at the end of this method.
        if (auto* clock = dynamic_cast<math::ClockBase*>(shown)) {
            clock->setClockSize(static_cast<int>(matchingClockSide * scale));
            addScenery(clock, upper, 2);
            clock->show(0, kit::ObjectShowType::scale);
            keepToTheEnd(clock);
            _clocksInCards.push_back(clock);
        } else {
            shown->setScale(scale);
            shown->setPosition(upper);
        }
        Math_Slot* slot = _cards.slots()[i];
        slot->setScale(scale);
        slot->setPosition(lower);
        addChildNode(slot, 2);
        slot->onShow(0.1f * static_cast<float>(i));
    }
    // The pieces to drag lie in the bar under the cards' columns, nudged a little toward the middle of the row.
    const Objects& pieces = _cards.cards();
    // The pieces were shuffled, so the one under a column is not necessarily the one that fits it.
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        const auto at = static_cast<float>(j);
        pieces[j]->setScale(scale);
        pieces[j]->setPosition(
            {middle.x + pitch * (at - (count - 1) / 2) + pieceNudge * scale * (1 - at), share * getHeight() / 2});
        addChildNodeToBottomPanel(pieces[j], 1);
    }
    kit::showInTurn(Nodes(pieces), 0.5f, kit::ObjectShowType::bottom);
    // Has to come after the loop has given the pictures their places. The clocks have already been
    // shown there.
    if (!_pictures.empty()) _shown.showWhereTheyAre();
}
