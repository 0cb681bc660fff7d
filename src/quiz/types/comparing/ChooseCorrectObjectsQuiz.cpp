/*
 * Has the child tap the things that fit a request, such as the smallest, the odd one out or the
 * odd numbers, optionally after dragging them onto a line. Setting up draws pictures whose counts
 * per kind make the request answerable, turns them into objects, and checks the result with the
 * same isRight that later judges the taps. The drawing step leaves behind the kinds and their
 * counts, which the later steps depend on. When lining up is enabled it takes question 0, so the
 * questions about kinds are shifted by one. A thing's touch permission records its stage: drag
 * until it is lined up, none once it is, and tap when choosing begins.
 */
#include "quiz/types/comparing/ChooseCorrectObjectsQuiz.h"

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/kit/Things.h"

using namespace engine;
using math::comparison::Key;
using Request = ChooseCorrectObjectsQuiz::Request;

namespace {

constexpr int dimmed = 100;
/// How near to the line a thing must be dropped to snap onto it.
constexpr float snapDistance = 20;

// Lightening restores full opacity and plain white, so it also wipes out any other tint the object
// had.
void dim(Math_Object* object, bool dark) {
    object->setOpacity(dark ? dimmed : 255);
    object->setColor(dark ? Color{150, 150, 150} : Color{255, 255, 255});
}

}  // namespace

// Decides how many things each kind gets. Outside compare, the first kind is the one the request
// is about, so drawPictures and wantedTouches can rely on the front count. Not every request uses
// every argument, so the number of things may differ from count.
kit::Numbers ChooseCorrectObjectsQuiz::kindCounts(Request request, int count, int kinds, kit::Range perKind) {
    switch (request) {
        case Request::same:
            math::requireSetup(count > kinds, "it has too few things for two of them to be alike");
            {
                kit::Numbers counts(kinds, 1);
                // One kind takes all the things left over, and the others have one each: 5 things
                // of 3 kinds give 3, 1 and 1. With count above kinds, the front is at least 2, so
                // there is a matching set to find.
                counts.front() = count - kinds + 1;
                return counts;
            }
        case Request::oddOut: {
            math::requireSetup(kinds >= 2, "an odd one out needs others to stand apart from");
            // Each of the other kinds comes twice, so none of them is single too. Three kinds give
            // 1, 2 and 2, whatever count says.
            kit::Numbers counts(kinds, 2);
            counts.front() = 1;
            return counts;
        }
        case Request::compare: {
            kit::Numbers counts;
            // Here the range applies to each kind and not to the whole quiz, so 2 kinds with a
            // range of 2 to 4 make between 4 and 8 things.
            for (int kind = 0; kind < kinds; ++kind) counts.push_back(randomInt(perKind.minimum, perKind.maximum));
            return counts;
        }
        case Request::different:
            // The one that differs stands apart from two or more that are alike.
            math::requireSetup(count >= 3, "it has too few things for one to differ from the others");
            // There are always two kinds, whatever number was asked for: 4 things give 1 and 3.
            // Callers must take the number of kinds from the length of the result.
            return {1, count - 1};
        case Request::small:
        case Request::big:
            math::requireSetup(kinds >= 2, "one thing alone is neither smaller nor bigger");
            return kit::Numbers(kinds, 1);
        case Request::any: return kit::Numbers(kinds, 1);
    }
    return {};
}

ChooseCorrectObjectsQuiz::Options ChooseCorrectObjectsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    read.fromSentences = kit::readFlag(options, true, {"game", "type"});
    read.keyName = kit::readText(game, "id", "compare_key");
    // Any other word is a property, which the key below refuses when it names none.
    read.parity = kit::keyNamed(read.keyName)
                      ? Parity::none
                      : kit::modeNamed<Parity>(read.keyName, {{"odd", Parity::odd}, {"even", Parity::even}},
                                               {"game", "compare_key"});
    // A parity is no property of its own, so the quiz then works with the number key, and numbers
    // get drawn and shown.
    read.key = read.parity != Parity::none ? Key::number : kit::readKey(options, "id", {"game", "compare_key"});
    read.templateMade = kit::readFlag(options, false, {"game", "template", "enable"});
    read.templateShown = kit::readFlag(options, false, {"game", "template", "show"});
    read.align = kit::readFlag(options, false, {"game", "move_align"});
    read.firstIcon = kit::readFlag(options, false, {"game", "use_first_icon"});
    read.audio = kit::readText(game, "name_1", "audio_prop");
    // "no_audio" says nothing; any other word is the text whose voice is said.
    read.speaks = kit::modeNamedOr(read.audio, {{"no_audio", false}, {"name_1", true}, {"name_n", true}}, true,
                                   {"game", "audio_prop"});
    read.numbers = kit::readRange(options, {1, 3}, {"game", "number_range"});
    read.wholeTens = kit::readModeOr(options, false, {"game", "number_range", "random_type"},
                                     {{"free", false}, {"tens", true}}, true);
    // Any other word, such as "point", asks for the one that the arrow points at.
    read.requests = kit::readModesOr(options, {"game", "request"},
                                     {{"small", Request::small},
                                      {"big", Request::big},
                                      {"same", Request::same},
                                      {"odd_out", Request::oddOut},
                                      {"compare", Request::compare},
                                      {"different", Request::different},
                                      {"point", Request::any}},
                                     Request::any);
    // One of the requests is picked at random during setup, which needs at least one to pick from.
    math::requireSetup(!read.requests.empty(), "the option \"game.request\" names nothing to ask for");
    read.look = kit::ThingLook::read(options);
    // Any other word shows the names, as numbers always do; things that are smaller stand on the floor of their box.
    const bool picturesShown =
        kit::readModeOr(options, true, {"object", "show"}, {{"icon", true}, {"name", false}, {"number", false}}, false);
    read.look.shown = read.key == Key::number || !picturesShown ? "name_1" : "icon";
    read.look.onFloor = true;
    read.inLine =
        kit::readModeOr(options, true, {"object", "display", "type"}, {{"line", true}, {"scatter", false}}, false);
    read.count = kit::readRange(options, {4, 4}, {"object", "number"}, kit::oneOrMore);
    read.kinds = kit::readRange(options, {2, 2}, {"object", "kind"}, kit::oneOrMore);
    read.sets = kit::SetKeys::read(options);
    return read;
}

void ChooseCorrectObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    // The request is fixed here for the whole quiz. The tapping rules, the drawing and the
    // question text all read this one value.
    _options.request = pickOne(_options.requests);
    _aligner.rules = {.onDrop = [this](Math_Object* object, Math_Group*, Math_Group*, Vec2) { onAligned(object); },
                      .nextMove = [this] { return nextAlignment(); }};
    // Numbers of a parity, and things like the kind asked for, are all to be found: a kind's count leaves out the
    // things of other kinds that share its value.
    const bool allToFind = _options.parity != Parity::none || _options.request == Request::compare;
    _tapper.rules = {.isRight = [this](const Math_Object* object) { return isRight(object); },
                     .wanted = allToFind ? std::function<int()>{} : [this] { return wantedTouches(); },
                     .open = [this] { return getState() == State::playing && !isAligning(); },
                     .cutsQuestionShort = _options.speaks,
                     .solveDelay = 1.0f};
    _tapper.onRight = [this](Math_Object* object) { onRight(object); };
    // This fills the kinds and their counts, so it has to come before the levels, the objects, the
    // checks and the question text.
    const Images pictures = drawPictures();

    // Weight and hold are drawn as sizes, a level for each kind by its value; size gives kind k the level k.
    kit::Numbers levels;
    if (kit::isDrawnAsSize(_options.key)) {
        const kit::Numbers byKind = _options.key == Key::size ? kit::countFrom(0, 1, static_cast<int>(_kinds.size()))
                                                              : kit::sizeLevelsBy(_kinds, _options.keyName);
        // Spreads the levels from kinds to things, so that they run parallel to the pictures:
        // levels 0 and 1 with counts 2 and 1 become 0, 0, 1.
        levels = kit::perThing(byKind, _counts);
    }
    createObjects(pictures, levels);

    // Lining up takes the first sentence, and the kinds are then asked about in the sentences that follow.
    const bool perKind = _options.request == Request::compare && !_options.fromSentences && !_options.align;
    perKind ? parseQuestion(true, static_cast<int>(_kinds.size())) : parseQuestion();
    // Only the kinds can be asked about in turn; any other request is answered once, as its right things stay locked.
    const int choosing = _question->getNumberQuestions() - (_options.align ? 1 : 0);
    if (_options.request == Request::compare) {
        math::requireSetup(choosing >= 1 && choosing <= std::ssize(_kinds), "it asks about more kinds than it has");
    } else {
        math::requireSetup(choosing == 1, "it has one question to choose in, after any lining up");
    }
    // Some things are right and some are not; the kinds asked about in turn are right by their kind.
    if (_options.request != Request::compare) {
        // The objects must exist by now, because isRight compares a thing with the others. This
        // catches pictures that happen to be equal or different under the key in a way that the
        // counts didn't intend.
        const auto right = std::ranges::count_if(_objects, [&](const Math_Object* o) { return isRight(o); });
        math::requireSetup(
            right >= wantedTouches() && (right < std::ssize(_objects) || _options.request == Request::any),
            "its things do not tell the right ones from the others");
    }
    fillQuestion();
    flow.movesOnQuietly = kit::questionsBefore(_question->getNumberQuestions() - 1);
    flow.selfPlay = Flow::Pace{3, 1.5f};
}

math::Images ChooseCorrectObjectsQuiz::drawPictures() {
    const Options& o = _options;
    const int count = drawNumber(o.count);
    kit::Range kinds = o.kinds;
    // There can't be more kinds than things: with 3 things, a range of 2 to 5 kinds becomes 2 to
    // 3, and 4 to 5 becomes 3 to 3. In compare the count is per kind, so no such limit holds.
    if (o.request != Request::compare) {
        kinds.maximum = std::min(kinds.maximum, count);
        kinds.minimum = std::min(kinds.minimum, kinds.maximum);
    }
    if (o.parity != Parity::none) {
        const Images numbers = drawParity();
        _kinds = numbers;
        return numbers;
    }
    _counts = kindCounts(o.request, count, randomInt(kinds.minimum, kinds.maximum), o.count);
    // Taken from the counts and not from the drawn number of kinds, since kindCounts may have
    // settled on another number.
    const int kindCount = static_cast<int>(_counts.size());
    Images pictures;
    // One picture serves all the kinds, so size is the only thing that tells them apart.
    if (o.key == Key::size) {
        math::requireSetup(kindCount <= kit::mostSizedKinds, "it has more kinds than sizes to draw");
        const ImageRef picture = _data->getImage();
        _kinds.assign(kindCount, picture);
        return kit::perThing(_kinds, _counts);
    }
    if (o.key == Key::number) {
        // Whole tens are drawn as tens and multiplied afterwards: a range of 20 to 50 has the pool
        // 2 to 5, so it can supply at most four kinds, 20, 30, 40 and 50.
        const kit::Range pool = o.wholeTens ? kit::Range{o.numbers.minimum / 10, o.numbers.maximum / 10} : o.numbers;
        math::requireSetup(pool.maximum - pool.minimum + 1 >= kindCount,
                           "its range has fewer numbers than it has kinds");
        _data->setRangeOfData2nd(pool.minimum, pool.maximum);
        kit::Numbers values = _data->getNumbers2nd(kindCount);
        if (o.wholeTens) std::ranges::for_each(values, [](int& n) { n *= 10; });
        _kinds = kit::numberItems(values);
        return kit::perThing(_kinds, _counts);
    }
    if (o.firstIcon) {
        // The first kind is what the first of the activity's pictures is, under the key.
        const Images all = getImageList();
        math::requireSetup(!all.empty(), "it has no pictures");
        // The first set must match the activity's first picture under the key, and the remaining
        // sets are drawn together. The first set stays in front because the counts are matched to
        // the pictures by position.
        pictures = kit::picturesLike(*_data, all.front(), o.keyName, _counts.front(),
                                     "too few of its pictures are like the first");
        const Images rest = _data->getImages(std::accumulate(_counts.begin() + 1, _counts.end(), 0));
        pictures.insert(pictures.end(), rest.begin(), rest.end());
    } else {
        pictures = o.sets.draw(*_data, _counts);
    }
    // The pictures and the counts have to cover the same number of things, as createObjects walks
    // through both together.
    math::requireSetup(std::ssize(pictures) == std::accumulate(_counts.begin(), _counts.end(), 0),
                       "it has too few pictures for its things");
    // Leaves one representative picture per kind, in the order of the counts, for the question
    // text and for judging compare.
    _kinds = kit::firstOfEachSet(pictures, _counts);
    return pictures;
}

// Draws different numbers of which at least two fit the parity and at least one doesn't. Unlike
// the other draws, the result is shuffled, so its order says nothing about the counts.
math::Images ChooseCorrectObjectsQuiz::drawParity() {
    const Options& o = _options;
    const int count = drawNumber(o.count);
    const auto fits = [&](int n) { return (n % 2 == 1) == (o.parity == Parity::odd); };
    kit::Numbers matching = kit::numbersIn(o.numbers);
    kit::Numbers others = matching;
    std::erase_if(matching, [&](int n) { return !fits(n); });
    std::erase_if(others, fits);
    // Two that fit, so that the child looks for more than one; the rest from the whole range.
    math::requireSetup(matching.size() >= 2 && count >= 3, "its range cannot give two numbers of the parity asked for");
    shuffleList(matching);
    kit::Numbers numbers{matching[0], matching[1]};
    kit::Numbers rest = kit::numbersIn(o.numbers);
    std::erase_if(rest, [&](int n) { return n == numbers[0] || n == numbers[1]; });
    // Besides the length, this makes sure that an unfit number exists. The two numbers taken out
    // both fit, so it is still in the rest and the search below finds it.
    math::requireSetup(std::ssize(rest) >= count - 2 && !others.empty(), "its range has too few numbers");
    shuffleList(rest);
    // At least one that does not fit, so that not every touch is right.
    const auto unfit = std::ranges::find_if(rest, [&](int n) { return !fits(n); });
    // Moved to the front, the unfit number is certain to be among those taken, as count - 2 is at
    // least 1.
    std::iter_swap(rest.begin(), unfit);
    numbers.insert(numbers.end(), rest.begin(), rest.begin() + (count - 2));
    shuffleList(numbers);
    // Counted afresh because the rest may add further fitting numbers. With 4 numbers and odd
    // asked for, 3, 7, 6 and 9 give the counts 3 and 1.
    const auto m = std::ranges::count_if(numbers, fits);
    _counts = {static_cast<int>(m), count - static_cast<int>(m)};
    Images pictures;
    for (const int n : numbers) pictures.push_back(math::number::getNumber(n));
    return pictures;
}

// Makes the objects in picture order and works out the kind of each by using up the counts: with 2
// and 3, things 0 and 1 are of kind 0, and things 2 to 4 of kind 1. The kind is stored by object,
// so it stays correct after the list is shuffled.
void ChooseCorrectObjectsQuiz::createObjects(const Images& pictures, const kit::Numbers& levels) {
    const bool numbers = _options.key == Key::number;
    int kind = 0;
    int left = _counts.empty() ? 0 : _counts.front();
    for (int i = 0; i < std::ssize(pictures); ++i) {
        while (left == 0 && kind + 1 < std::ssize(_counts)) left = _counts[++kind];
        --left;
        Math_Object* object =
            kit::createThing(i, _options.align ? TouchPermission::drag : TouchPermission::tap, pictures[i],
                             _options.look, levels.empty() ? std::nullopt : std::optional<int>(levels[i]), fontIndex());
        if (numbers) {
            object->useBMFont(fontIndex());
            object->setValueTextSize(0.75f * _options.look.size.height);
        }
        _tapper.take(object);
        if (_options.align) {
            // A thing is free to move only towards or away from the line, so its place along the
            // line stays as laid out.
            object->setMoveDirection(lying() ? math::common::MoveDirection::horizontal
                                             : math::common::MoveDirection::vertical);
            _aligner.take(object);
        }
        // Parity numbers are shuffled and don't follow the counts, so the running kind would mean
        // nothing for them.
        _kindOf[object] = _options.parity != Parity::none ? 0 : kind;
        _objects.push_back(object);
    }
    if (_options.templateMade) {
        // The model repeats the first picture, and with it the first kind and its size level. It
        // can't be touched and isn't among the objects, so it takes no part in the comparisons.
        _template = createObject(0, TouchPermission::none, pictures.front(), nullptr, _options.look.size);
        if (!levels.empty()) _template->setComparisonValue(levels.front());
    }
}

void ChooseCorrectObjectsQuiz::fillQuestion() {
    using Texts = std::vector<math::resource::Text>;
    // Fills only the places that the question text has. The texts are listed by kind, in the order
    // in which the kinds are asked about.
    for (const std::string& key : _question->getOptionalKeys()) {
        if (key == "number" || key == "ordinal") {
            _question->setOptionalTexts(key, kit::textsOf(_kinds, "name_1"));
        } else if (key == "number_text") {
            _question->setOptionalTexts(key, kit::textsOf(_kinds, "name_n"));
        } else if (key == "name_1" && _options.key != Key::number) {
            // A kind of two or more things is named in the plural.
            Texts names;
            for (int kind = 0; kind < std::ssize(_kinds); ++kind) {
                const bool many = kind < std::ssize(_counts) && _counts[kind] >= 2;
                names.push_back(_kinds[kind]->getTextValue(many ? "name_n" : "name_1"));
            }
            _question->setOptionalTexts(key, names);
        } else {
            _question->setOptionalTexts(key, _kinds);
        }
    }
    // The enumerator's own number is passed on, so reordering Request changes the value the
    // question receives.
    _question->setKeywordValue(static_cast<int>(_options.request));
}

// Judges a thing against the others now on screen, not by the kind it was drawn as; compare may
// fall back on the kind. Parity looks at the number alone and comes before the request.
bool ChooseCorrectObjectsQuiz::isRight(const Math_Object* object) const {
    if (_options.parity != Parity::none) {
        const int n = object->getImageSource()->getComparisonValue("number");
        return (n % 2 == 1) == (_options.parity == Parity::odd);
    }
    const Key key = kit::drawnKey(_options.key);
    // Counts the other things whose comparison with this one satisfies the condition. The thing
    // itself is left out, or it would always find an equal.
    const auto against = [&](auto&& holds) {
        return std::ranges::count_if(
            _objects, [&](const Math_Object* other) { return other != object && holds(object->compare(other, key)); });
    };
    const auto others = static_cast<long>(_objects.size()) - 1;
    switch (_options.request) {
        // Ties are allowed, so two equally small things would both be right. Big works the same
        // way in the other direction.
        case Request::small: return against([](int c) { return c <= 0; }) == others;
        case Request::big: return against([](int c) { return c >= 0; }) == others;
        case Request::same: return against([](int c) { return c == 0; }) > 0;
        case Request::oddOut:
        case Request::different: return against([](int c) { return c == 0; }) == 0;
        case Request::compare: {
            // Question 0 is the lining up if there is one, so question 1 then asks about kind 0.
            // The clamp keeps the index valid during the lining up too, where it would be -1.
            const int asked =
                std::clamp(questionIndex() - (_options.align ? 1 : 0), 0, static_cast<int>(_kinds.size()) - 1);
            // A kind is asked for by its text, which things of other kinds may share; else by the kind itself.
            const Key key = _options.key;
            const std::string property = key == Key::name ? "name_1" : _options.keyName;
            // Size, number and identity have no text that kinds could share, so the stored kind
            // decides. Otherwise two kinds with the same text, such as the same colour, are both
            // right.
            if (key == Key::id || key == Key::size || key == Key::number || !kqdata::isProperty(property))
                return _kindOf.at(object) == asked;
            return object->getImageSource()->getText(property) == _kinds[asked]->getText(property);
        }
        case Request::any: return true;
    }
    return false;
}

int ChooseCorrectObjectsQuiz::wantedTouches() const {
    switch (_options.request) {
        case Request::compare:
            return _counts[std::clamp<std::size_t>(questionIndex() - (_options.align ? 1 : 0), 0, _counts.size() - 1)];
        // The front count is the set of like things: 5 things of 3 kinds have counts 3, 1 and 1,
        // so three touches are wanted.
        case Request::same: return _counts.front();
        default: break;
    }
    // For a parity the front count is how many of the drawn numbers fit.
    if (_options.parity != Parity::none) return _counts.front();
    return 1;
}

void ChooseCorrectObjectsQuiz::onRight(Math_Object* object) {
    if (_options.speaks) say(object->getImageSource()->getAudios(_options.audio));
    const int q = questionIndex();
    // When the kind asked about has a single thing, that thing is left bright and the others are
    // darkened. Otherwise the found thing is darkened, leaving those still to be looked for
    // bright.
    if (_options.fromSentences && q < std::ssize(_counts) && _counts[q] < 2 && _options.request == Request::compare) {
        for (Math_Object* other : _objects) dim(other, other != object);
    } else {
        dim(object, true);
    }
}

void ChooseCorrectObjectsQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    for (Math_Object* object : _tapper.takeFound()) object->setSelected(false, true);
    // Runs once, at the first question after the lining up, because the line is cleared in the
    // same step. The things were locked when they snapped, so they need their touch back before
    // they can be chosen.
    if (_options.align && questionIndex() > 0 && _line) {
        // Lined up, they are now to be tapped.
        for (Math_Object* object : _objects) object->setTouch(TouchPermission::tap);
        kit::fadeOutAfter(std::exchange(_line, nullptr), 0, 0.5f);
    }
}

// Positions are centres, so half the size is added to bring the edge onto the line: with the line
// at 200, a lying thing 60 wide goes to 230. The other coordinate is kept.
Vec2 ChooseCorrectObjectsQuiz::alignedPlace(const Math_Object* object) const {
    const Vec2 at = object->getPosition();
    if (lying()) return {_linePosition + object->getWidth() / 2, at.y};
    return {at.x, _linePosition + object->getHeight() / 2};
}

kit::GroupMoves::Move ChooseCorrectObjectsQuiz::nextAlignment() const {
    Math_Object* next = isAligning() && getState() == State::playing ? nextToAlign() : nullptr;
    if (!next) return {};
    // The aligned place is in the coordinates of the object's parent, so it is converted for the
    // move.
    return {.object = next, .at = next->getParent()->toWorld(alignedPlace(next))};
}

void ChooseCorrectObjectsQuiz::onAligned(Math_Object* object) {
    // Dropped, it stays where it is, off the line or on it.
    object->leaveParent();
    addChildNode(object, 2);
    const Vec2 target = alignedPlace(object);
    const Vec2 at = object->getPosition();
    // Only the distance across the line counts. At 20 or more the thing stays where it was dropped
    // and can be dragged again.
    const float off = lying() ? std::abs(at.x - target.x) : std::abs(at.y - target.y);
    if (getState() != State::playing || off >= snapDistance) return;
    object->run(moveTo(0.15f, target));
    // Locking the thing also marks it as done, since nextToAlign looks for things that can still
    // be dragged. It also keeps a thing from being counted twice below.
    object->setTouch(TouchPermission::none);
    interruptQuestion();
    // The delay equals the length of the snapping move, so the last thing reaches the line before
    // the question is solved.
    if (++_aligned == std::ssize(_objects)) solve(0.15f);
}

Math_Object* ChooseCorrectObjectsQuiz::nextToAlign() const {
    const auto next =
        std::ranges::find_if(_objects, [](const Math_Object* o) { return o->getTouch() == TouchPermission::drag; });
    return next == _objects.end() ? nullptr : *next;
}

void ChooseCorrectObjectsQuiz::onExplanation(bool correct) {
    // Only the last question brings the colours back; until then the darkening shows what was
    // found.
    if (correct && questionIndex() + 1 == _question->getNumberQuestions()) {
        for (Math_Object* object : _objects) dim(object, false);
    }
    Quiz::onExplanation(correct);
}

void ChooseCorrectObjectsQuiz::onStart() {
    quizBegan();
    // Only the order of places changes. Kinds are looked up by object, so the counts and answers
    // are unaffected.
    shuffleList(_objects);
    Rect area = kit::belowQuestion(0.03f, 20);
    if (_template && _options.templateShown) {
        _template->setPosition({area.center().x, area.maxY() - _options.look.size.height * 0.5f - 20});
        addChildNode(_template, 1);
        _template->onShow(1.0f);
        // Reserves the height of the model and a gap of 20 above and below it. With a height of
        // 100 the things get 140 less.
        area.size.height -= _options.look.size.height + 40;
    }
    if (_options.align) {
        // Things that lie are lined up at their left ends, one under another; things that stand, at their feet.
        lying() ? kit::layOutInColumn(Nodes(_objects), area) : kit::layOutInLine(Nodes(_objects), area);
        _things.showWhereTheyAre();
    } else if (_options.look.fit == kit::Fit::height) {
        // The column is as wide as the widest thing plus 25 on either side, and centred in the
        // area.
        const float widest = kit::largestSize(_objects, _options.look.size).width;
        kit::layOutInColumn(Nodes(_objects),
                            {{area.center().x - widest / 2 - 25, area.minY()}, {widest + 50, area.size.height}});
        _things.showWhereTheyAre();
    } else if (_options.look.fit == kit::Fit::width || _options.inLine) {
        _things.show(area);
    } else {
        const Size screen = visibleSize();
        // Scattered over the middle of the screen, the more widely the more there are.
        const bool many = _objects.size() > 7;
        // More than seven things get 80 instead of 70 percent of the width. The top is capped at
        // the area's upper edge, so that nothing is scattered over the question or the model.
        const Rect spread{
            screen.at(many ? 0.1f : 0.15f, many ? 0.05f : 0.075f),
            {screen.width * (many ? 0.8f : 0.7f),
             std::min(area.maxY(), screen.height * (many ? 0.95f : 0.925f)) - screen.height * (many ? 0.05f : 0.075f)}};
        _things.showScattered(spread);
    }
    if (_options.align) {
        // The things lie beside a line that they are to touch, each a little way off.
        _line = make<ImageView>(getUIPath("common/line/line_1.png"));
        if (lying()) {
            const float widest = kit::largestSize(_objects).width;
            _linePosition = std::floor(area.center().x - widest / 2);
            _line->setFixedSize({_line->getWidth(), area.size.height});
            addScenery(_line, {_linePosition, area.center().y});
            // Each thing starts 30 to 100 away from the line, in steps of 10. That is more than
            // the snapping distance of 20, so none is lined up from the start.
            for (Math_Object* object : _objects) {
                object->setPosition(
                    {_linePosition + object->getWidth() / 2 + 10.0f * randomInt(3, 10), object->getPosition().y});
            }
        } else {
            _linePosition = area.minY() + 40;
            // The line's picture is upright, so its length is set as its height, and the rotation
            // then lays it flat.
            _line->setFixedSize({_line->getWidth(), area.size.width - 80});
            _line->setRotation(90);
            addScenery(_line, {area.center().x, _linePosition});
            // The feet start 30 to 80 above the line, again beyond the snapping distance.
            for (Math_Object* object : _objects) {
                object->setPosition(
                    {object->getPosition().x, _linePosition + object->getHeight() / 2 + randomInt(30, 80)});
            }
        }
        kit::fadeInAfter(_line, 1.0f, 0.4f);
    }
    if (_options.request == Request::any && _options.parity == Parity::none) {
        // The arrow points down at the first of them.
        auto* arrow = make<ImageView>(getUIPath("common/line/arrow_red.png"));
        // The first is taken after the shuffle and once the places are set, so the arrow marks a
        // random thing where it really stands, with a gap of 10 above its top.
        const Math_Object* first = _objects.front();
        addScenery(arrow, first->getPosition() + Vec2{0, first->getHeight() / 2 + arrow->getHeight() / 2 + 10});
        kit::fadeInAfter(arrow, 0.5f);
    }
}
