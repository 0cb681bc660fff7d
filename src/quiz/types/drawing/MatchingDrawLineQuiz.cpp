/*
 * Builds pairs of cards from the activity's settings, lays them out in two shuffled columns and
 * lets the child join partners by dragging a line or by tapping two cards. Setup fills _pairs, and
 * the start of the quiz only reads it to place the cards, so the pairs have to be made first. A
 * touch goes from finger down through moves to finger up, sharing _selected, _touched,
 * _justSelected and the stroke; finger up then asks matches for a verdict. A right answer ends in
 * join, directly or after the rope animation, and a wrong one in refuse. When the count of joined
 * pairs reaches the number of pairs, the quiz is solved.
 */
#include "quiz/types/drawing/MatchingDrawLineQuiz.h"

#include <fmt/format.h>

#include "core/Palette.h"
#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/framework/QuizNumbers.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace {

/// The pairs tell one another apart by their ids, which match modulo this.
constexpr int idStep = 10;
// Measured before scaling: the layout shrinks this gap together with the cards.
constexpr float columnGap = 250;
/// The strip beside a card, towards the other column, that takes a touch for it.
constexpr float strip = 50;
constexpr Color lineColor{102, 44, 33};
constexpr Color dashColor{157, 59, 44};

}  // namespace

MatchingDrawLineQuiz::Options MatchingDrawLineQuiz::Options::read(const Json& game, const Json& icon) {
    // Read ahead of the other options because it also serves as the fallback for the second name's
    // key. Having no key here is what turns the whole quiz to additions.
    const std::optional<std::string> compareKey = kit::readPictureKeyIfAny(game, "id", "compare_key", "make_sum");
    return {
        .carry = kit::readFlag(game, false, "carry"),
        // Up to ten pairs, told apart by their ids.
        .pairs = kit::readRange(game, {3, 3}, "number_pair", {1, idStep}),
        // Any other word pairs numbers with their names in words.
        .kinds = kit::readModesOr(game, "display_type",
                                  {{"icon_icon", Pairs::iconIcon},
                                   {"icon_name", Pairs::iconName},
                                   {"icon_number", Pairs::iconNumber},
                                   {"name_number", Pairs::nameNumber},
                                   {"number_name", Pairs::numberWords},
                                   {"name_name", Pairs::nameName}},
                                  Pairs::numberWords, kit::mayBeEmpty),
        .size = kit::readSize(game, "object_size", {120, 120}),
        // "none" says nothing; any other word is the text whose voice is said.
        .speakKey = kit::readPictureKeyIfAny(game, "none", "speak_key"),
        .compareKey = compareKey,
        .numbers = kit::readRange(game, {2, 5}, "range"),
        .sameKey = kit::readPictureKey(icon, "none", "same"),
        // Any other word adds 0 to the sum.
        .sums = kit::readModeOr(game, Sums::random, "sentense",
                                {{"double", Sums::doubles}, {"random", Sums::random}, {"zero", Sums::plusZero}},
                                Sums::plusZero),
        .secondKey = kit::readText(game, compareKey.value_or(""), "2nd_name_prop"),
    };
}

void MatchingDrawLineQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json config = readConfig();
    setupDataManager(config);
    const Options options = Options::read(config["game"], config["icon"]);
    const int count = options.pairs.draw();
    // Without a compare key the kind is only a placeholder, as makePairs then builds additions and
    // returns before looking at it.
    const Pairs kind = options.compareKey ? kit::pickMode(options.kinds, Pairs::iconIcon) : Pairs::numberWords;
    _size = options.size;
    _speakKey = options.speakKey;
    makePairs(options, kind, count);
    // Either kind of card may stand on the left.
    if (randomBool()) {
        // One draw decides for all the pairs, so each column keeps a single kind of card. The
        // layout relies on this when it takes a column's card size from the first pair, and
        // matches when it tells the columns apart by first and second.
        for (Pair& pair : _pairs) std::swap(pair.first, pair.second);
    }
    askAbout(_named);
}

// Fills _pairs with count pairs, and _named with the pictures the question is about. Number and
// word pairs add nothing to _named.
void MatchingDrawLineQuiz::makePairs(const Options& options, Pairs kind, int count) {
    if (!options.compareKey) {
        const kit::Range range = options.numbers;
        const bool doubles = options.sums == Sums::doubles;
        // Doubles draw the addend rather than the sum, so the range is halved first: 4 to 10
        // becomes 2 to 5, which gives the sums 4, 6, 8 and 10 and room for at most four pairs.
        const kit::Range drawn = doubles ? kit::Range{range.minimum / 2, range.maximum / 2} : range;
        // Two sums alike would give two cards that look the same and are not partners.
        math::requireSetup(drawn.maximum - drawn.minimum + 1 >= count, "its range has fewer sums than pairs");
        for (int sum : drawSecondNumbers(drawn, count)) {
            if (doubles) sum *= 2;
            // For a sum of 8, doubles give 4 + 4 and plusZero gives 8 + 0, while random takes its
            // first addend from the generator. The second addend is always the remainder, so the
            // card adds up to its partner.
            const int first = options.sums == Sums::doubles  ? sum / 2
                              : options.sums == Sums::random ? QuizNumbers::genAdditionNumber(sum, options.carry).first
                                                             : sum;
            const ImageRef addition = math::resource::ResHelper::mergeImages(
                {math::number::getNumber(first), getOperator("+"), math::number::getNumber(sum - first)});
            _named.push_back(addition);
            _pairs.push_back({textCard(addition, "name_1", false, false),
                              textCard(math::number::getNumber(sum), "name_1", false, true)});
        }
        return;
    }
    const std::string& key = *options.compareKey;
    switch (kind) {
        case Pairs::iconIcon: {
            // With the "itself" key one picture serves both cards of a pair. Otherwise the
            // pictures come in groups of two that lie next to each other: three pairs use the
            // indexes 0 and 1, 2 and 3, 4 and 5.
            const Images pictures = key == kqdata::itselfKey
                                        ? _data->getImages(count)
                                        : _data->getImages(std::vector<int>(count, 2), options.sameKey);
            for (int i = 0; i < count; ++i) {
                const ImageRef& first = pictures[key == kqdata::itselfKey ? i : 2 * i];
                const ImageRef& second = key == kqdata::itselfKey ? first : pictures[2 * i + 1];
                _named.insert(_named.end(), {first, second});
                _pairs.push_back({pictureCard(first), pictureCard(second)});
            }
            return;
        }
        case Pairs::iconName:
        case Pairs::iconNumber:
        case Pairs::nameName:
            // Pictures that differ in what the second card shows, so that no two cards of a column look alike.
            for (const ImageRef& item : _data->getImages(std::vector<int>(count, 1), key)) {
                _named.push_back(item);
                if (kind == Pairs::nameName) {
                    // Both cards come from one item and differ only in the key they show. If the
                    // settings give no second key, it falls back to the compare key and both show
                    // the same text.
                    _pairs.push_back(
                        {textCard(item, key, false, false), textCard(item, options.secondKey, false, false)});
                } else {
                    // The key, not the kind, decides the form of the second card: "number" gives a
                    // small number card, any other key a wide word card.
                    _pairs.push_back({pictureCard(item), textCard(item, key, true, key == "number")});
                }
            }
            return;
        case Pairs::nameNumber:
        case Pairs::numberWords: {
            const kit::Range range = options.numbers;
            // Both ends of the range count, so 2 to 5 holds four numbers and allows up to four
            // pairs.
            math::requireSetup(range.maximum - range.minimum + 1 >= count, "its range has fewer numbers than pairs");
            for (const ImageRef& number : kit::numberItems(drawNumbers(range, count))) {
                _pairs.push_back({textCard(number, "name_1", false, true), textCard(number, "name_n", true, false)});
            }
            return;
        }
    }
}

Math_Object* MatchingDrawLineQuiz::pictureCard(const ImageRef& item) {
    Math_Object* card =
        createObject(0, TouchPermission::none, item, themeImage("gameui/matching/icon.png"), _size * 1.25f);
    card->setComparisonValue(1);
    return card;
}

Math_Object* MatchingDrawLineQuiz::textCard(const ImageRef& item, std::string_view key, bool lowerCase, bool asNumber) {
    // Words get a card 3.5 times as wide: a size of 120 by 120 becomes 420 by 120.
    const Size size = asNumber ? _size : Size{_size.width * 3.5f, _size.height};
    Math_Object* card =
        createObject(0, TouchPermission::none, item,
                     themeImage(asNumber ? "gameui/matching/number.png" : "gameui/matching/text.png"), size);
    // lookOf tells text cards from picture cards by this hidden image, so showing it would make
    // cards compare by picture instead of by text.
    card->setImageVisible(false);
    card->setValueTextByKey(key);
    if (lowerCase) card->lowerText();
    if (asNumber) {
        card->useBMFont(fontIndex());
    } else {
        // Remembered because the lettering has to be sized again once onStart has scaled the card.
        _words.push_back(card);
    }
    card->showValueTextWithAnimation(false);
    return card;
}

void MatchingDrawLineQuiz::onStart() {
    quizBegan();
    Objects left;
    Objects right;
    for (const Pair& pair : _pairs) {
        left.push_back(pair.first);
        right.push_back(pair.second);
    }
    // The columns are shuffled apart from each other, so a row rarely holds partners by design and
    // an index in _pairs says nothing about the row. Partnership is looked up in _pairs alone.
    shuffleList(left);
    shuffleList(right);

    // The two columns, with room between them for the lines, in the middle below the question; rows spread evenly.
    const Rect area = kit::belowQuestion(0.02f, 30);
    const auto n = static_cast<float>(_pairs.size());
    const Size leftSize = _pairs.front().first->getContentSize();
    const Size rightSize = _pairs.front().second->getContentSize();
    const float rowHeight = std::max(leftSize.height, rightSize.height);
    const float width = leftSize.width + rightSize.width + columnGap;
    // Cards never grow, must fit the width, and may fill at most 85% of the height. Three rows of
    // 120 in a height of 400 give 340 / 360, about 0.94, if the width allows it; the 60 left over
    // makes four gaps of 15, above, below and between the rows.
    const float scale = std::min({1.f, area.size.width / width, 0.85f * area.size.height / (n * rowHeight)});
    const float gap = (area.size.height - n * rowHeight * scale) / (n + 1);
    const float xLeft = area.center().x - scale * width / 2 + scale * leftSize.width / 2;
    const float xRight = area.center().x + scale * width / 2 - scale * rightSize.width / 2;
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        const float y = area.origin.y + gap + rowHeight * scale / 2 + static_cast<float>(i) * (rowHeight * scale + gap);
        for (auto [card, x] : {std::pair{left[i], xLeft}, std::pair{right[i], xRight}}) {
            // The size has to be set before the lettering, which is derived from the scaled
            // height.
            card->setObjectSize(card->getContentSize() * scale);
            if (std::ranges::count(_words, card) > 0) {
                card->setValueTextSize(0.45f * card->getContentSize().height);
                card->fitValueTextSize();
                // Dark on the pale card, as the numbers beside it are, so that a word reads as well as they do.
                card->getLabelValue()->setTextColor(palette::ink);
                card->getLabelValue()->setOutline(colors::clear, 0);
            }
            card->setPosition({x, y});
            addChildNode(card, 1);
            // Each row drops in from above, the top row first.
            card->onShow((n - static_cast<float>(i)) * 0.1f, ShowType::top);
        }
    }

    _line.emplace(kit::DrawnLine::Look{.radius = 3, .color = lineColor, .dashes = dashColor});
    addAll(_line->sheets(), 20);
    _dots = make<DrawNode>();
    addChildNode(_dots, 0);
    // Drawn a second later, while or after the rows drop in. attachPoint works from the card's
    // position at the time of the call.
    after(1, [this] {
        for (const Pair& pair : _pairs) {
            for (const Math_Object* card : {pair.first, pair.second}) {
                const Vec2 point = attachPoint(card);
                // The attach point lies 2 outside the edge and is moved 5 back towards the card,
                // so the centre of the dot is 3 inside it. The dots are on a lower layer than the
                // cards, which leaves the outer part to show.
                _dots->drawDot(point + Vec2{point.x < card->getPosition().x ? 5.f : -5.f, 0}, 10, lineColor);
            }
        }
    });
    addTouchListener({
        .began = [this](const Touch& touch) { return onFingerDown(touch.location); },
        .moved = [this](const Touch& touch) { onFingerMove(touch); },
        .ended = [this](const Touch& touch) { onFingerUp(touch.location); },
        .swallows = false,
    });
}

// The card must belong to a pair, since the search result is used unchecked. matches rules out
// null before it calls this.
const MatchingDrawLineQuiz::Pair& MatchingDrawLineQuiz::pairOf(const Math_Object* card) const {
    return *std::ranges::find_if(_pairs,
                                 [card](const Pair& pair) { return pair.first == card || pair.second == card; });
}

// Null, the card itself and a card of the same column never match. Beyond that, looks count as
// much as partnership: if the partners of two left cards show the same text, either left card may
// be joined to either of them.
bool MatchingDrawLineQuiz::matches(const Math_Object* from, const Math_Object* to) const {
    if (!from || !to || from == to) return false;
    const auto partnerOf = [this](const Math_Object* card) {
        const Pair& pair = pairOf(card);
        return pair.first == card ? pair.second : pair.first;
    };
    const bool sameColumn = (pairOf(to).first == to) == (pairOf(from).first == from);
    // Either card may look like the other's partner.
    return !sameColumn &&
           (to == partnerOf(from) || lookOf(to) == lookOf(partnerOf(from)) || lookOf(from) == lookOf(partnerOf(to)));
}

std::string MatchingDrawLineQuiz::lookOf(const Math_Object* card) {
    // The prefix keeps a text from being equal to a picture's path.
    return card->getImage()->isVisible() ? card->getImageSource()->path : "text:" + card->getValueText();
}

Vec2 MatchingDrawLineQuiz::attachPoint(const Math_Object* card) const {
    // The side is judged by the card's place on the screen, so the card must already be
    // positioned. A left card at x 200 that is 420 wide gets its point at 200 + 210 + 2 = 412.
    const bool left = card->getPosition().x < getContentSize().width / 2;
    const float half = card->getContentSize().width / 2 + 2;
    return card->getPosition() + Vec2{left ? half : -half, 0};
}

Math_Object* MatchingDrawLineQuiz::cardAt(Vec2 point) const {
    for (const Pair& pair : _pairs) {
        for (Math_Object* card : {pair.first, pair.second}) {
            if (isJoined(card)) continue;
            const bool left = card->getPosition().x < getContentSize().width / 2;
            // Shifting the point instead of enlarging the card: a touch 30 to the right of a left
            // card is tested again 50 further left, where it falls on the card. Joined cards are
            // skipped, so they can be neither start nor target.
            if (card->isTouchedAt(point) || card->isTouchedAt(point + Vec2{left ? -strip : strip, 0})) return card;
        }
    }
    return nullptr;
}

// Takes the highlight off the old card and gives none to the new one, even if both are the same.
// Null clears the selection.
void MatchingDrawLineQuiz::select(Math_Object* card) {
    if (_selected) _selected->setSelected(false, true);
    _selected = card;
}

bool MatchingDrawLineQuiz::onFingerDown(Vec2 point) {
    if (!isControlEnabled() || getState() != State::playing) return false;
    _stroke.begin(point);
    _justSelected = false;
    _touched = cardAt(point);
    // A card selected by an earlier tap stays selected here, so that the end of this touch can
    // judge the second tap against it.
    if (!_selected && _touched) {
        _selected = _touched;
        _justSelected = true;
        _selected->setSelected(true, false);
        playEffect("common/inout_4.mp3");
    }
    return true;
}

// The line follows the finger at every move, from the card where the finger came down, or from the first free card
// that it crossed.
void MatchingDrawLineQuiz::onFingerMove(const Touch& touch) {
    // Noted before the stroke takes in the move, to catch the one move at which a touch turns into
    // drawing. At that move the card under the finger replaces any card chosen by a tap; it may be
    // null, and then the walk below looks for one.
    const bool drew = _stroke.draws();
    if (!_stroke.follow(touch)) return;
    if (!drew) select(_touched);
    if (!_selected) {
        _stroke.walkLastMove([this](Vec2 point) {
            _selected = cardAt(point);
            return !_selected;
        });
    }
    if (_selected) _line->follow(attachPoint(_selected), touch.location);
}

void MatchingDrawLineQuiz::onFingerUp(Vec2 point) {
    _stroke.end();
    if (getState() != State::playing) return _line->drop();
    if (_stroke.draws()) {
        Math_Object* target = cardAt(point);
        if (!_selected) return _line->drop();
        // Letting go on empty space or on the starting card also fails to match, so it counts as a
        // wrong answer just as a wrong card does.
        if (matches(_selected, target)) return pullRope(_selected, target, point);
        _line->drop();
        select(nullptr);
        return refuse();
    }
    // A tap.
    if (!_selected || std::exchange(_justSelected, false)) return;
    Math_Object* target = cardAt(point);
    // A second tap on the selected card changes nothing: it stays selected and no wrong answer is
    // counted.
    if (target == _selected) return;
    if (matches(_selected, target)) return join(_selected, target);
    select(nullptr);
    refuse();
}

void MatchingDrawLineQuiz::refuse() {
    playEffect(fmt::format("common/wrong_{}.mp3", randomInt(1, 3)));
    guide()->increamentIncorrect(!isSpeaking());
}

void MatchingDrawLineQuiz::pullRope(Math_Object* from, Math_Object* to, Vec2 released) {
    // Holds off new touches while the rope springs, since the pair is not joined until the
    // animation ends.
    disableControlQuiz(0);
    playEffect(fmt::format("common/correct_{}.mp3", randomInt(1, 3)));
    const Vec2 start = attachPoint(from);
    const Vec2 end = attachPoint(to);
    // Takes one second per 200 of distance, within limits: 100 lasts 0.5 s, 20 is raised to 0.3 s
    // and 400 is cut to 1 s.
    const float seconds = std::clamp(released.distanceTo(end) / 200, 0.3f, 1.f);
    const Easing spring{.curve = Curve::Elastic, .ends = Ends::Out, .parameter = 0.3f};
    constexpr float width = 6;
    run(sequence(tween(seconds, 0, 1,
                       [this, start, end, released, spring](float progress) {
                           // Both ends stay on their cards; the middle springs from beside the release point.
                           const Vec2 control =
                               start.lerp(released, 0.5f).lerp(start.lerp(end, 0.5f), spring(progress));
                           _line->bend(start, control, end, width);
                       }),
                 call([this, from, to] {
                     join(from, to, false);
                     // join may just have solved the quiz, in which case control must not be given
                     // back.
                     if (getState() == State::playing) enableControlQuiz();
                 })));
}

void MatchingDrawLineQuiz::join(Math_Object* from, Math_Object* to, bool sounds) {
    if (sounds) playEffect(fmt::format("common/correct_{}.mp3", randomInt(1, 3)));
    guide()->resetIncorrectCount();
    if (_speakKey) from->playAudio(*_speakKey);
    for (Math_Object* card : {from, to}) {
        _joinedCards.push_back(card);
        card->setSelected(false, true);
    }
    _line->keep(attachPoint(from), attachPoint(to));
    _selected = nullptr;
    _justSelected = false;
    // A look-alike partner takes the place of the card's own, so that every pair is still joined once.
    const auto holding = [this](const Math_Object* card) -> Pair& {
        return *std::ranges::find_if(_pairs,
                                     [card](const Pair& pair) { return pair.first == card || pair.second == card; });
    };
    Pair& fromPair = holding(from);
    Pair& toPair = holding(to);
    // Trades partners so that from and to share a pair and the two left over form the other. With
    // pairs A-B and C-D, joining A to D leaves A-D and C-B. The leftover cards still match,
    // because the look that allowed the join is shared, and a pair is always wholly joined or
    // wholly free.
    if (&fromPair != &toPair) {
        Math_Object*& partner = fromPair.first == from ? fromPair.second : fromPair.first;
        Math_Object*& other = toPair.first == to ? toPair.first : toPair.second;
        std::swap(partner, other);
    }
    // Counts pairs, not cards. The guide is switched off before solving, as no card is left to
    // point at.
    if (++_joined < static_cast<int>(_pairs.size())) return;
    guide()->setGuideDisabled();
    solve(1);
}

void MatchingDrawLineQuiz::onComplete() {
    _line->clear();
    _dots->clear();
    const auto n = static_cast<float>(_pairs.size());
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        // The delays follow the order of _pairs, the last pair leaving first: 0.3, 0.2 and 0.1 s
        // for three. After the shuffle, partners may leave from different rows at the same moment.
        const float delay = (n - static_cast<float>(i)) * 0.1f;
        _pairs[i].first->setDisable(delay, ShowType::top);
        _pairs[i].second->setDisable(delay, ShowType::top);
    }
    Quiz::onComplete();
}

void MatchingDrawLineQuiz::onGuideStarted() {
    // Checking the first card is enough, since join keeps both cards of a pair in the same state.
    const auto open = std::ranges::find_if(_pairs, [this](const Pair& pair) { return !isJoined(pair.first); });
    if (open == _pairs.end()) return guide()->guideNone();
    guide()->guideBySwipe({open->first->getGuidePoint(), open->second->getGuidePoint()});
}
