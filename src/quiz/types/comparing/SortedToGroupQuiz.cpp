/*
 * Runs a sorting game in which pictures or number cards are dragged from a panel into groups.
 * initQuiz fixes the size of each set first, then draws the things set by set, so that the set
 * sizes, pictures, levels and samples share one order until onStart shuffles the things and the
 * groups. Whether a thing may stand in a group is decided by belongs, from the group's sample or,
 * without samples, from the first thing in it. Dropping, judging, the examples and the suggested
 * next move rest on that same comparison. checkComplete leaves lists of wrong and unsorted things,
 * and onExplanation uses the wrong ones to clear the groups.
 */
#include "quiz/types/comparing/SortedToGroupQuiz.h"

#include <numeric>

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/GroupMoves.h"
#include "quiz/kit/Things.h"

using namespace engine;
using kit::bigLevel;
using kit::smallLevel;
using math::comparison::Key;
using math::resource::ResHelper;

namespace {

constexpr float pauseAfterDrop = 0.25f;
/// Two-digit numbers hold the digit in each place only so many times.
constexpr int numbersWithDigit = 8;
/// What the done button takes of the right bar's height, and of the bottom bar's width.
constexpr Size doneRoom{240, 125};
constexpr int doneSlack = 2;

}  // namespace

// The mode is read first because the key, the number range and several checks depend on it. Names
// and leftovers come before bySample, which is worked out from both.
SortedToGroupQuiz::Options SortedToGroupQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    const std::string sort = kit::readText(game, "id", "sort");
    // Any other word is a property that pictures sort by, which the key below refuses when it names none.
    const std::optional<Key> key = kit::keyNamed(sort);
    // Size is also a comparison key, but it is kept out of the picture branch: it needs a mode of
    // its own, where the two sets differ in how big they are drawn and not in what they show.
    read.mode = key && key != Key::size ? Mode::picture
                                        : kit::modeNamed<Mode>(sort,
                                                               {{"odd_even", Mode::oddEven},
                                                                {"tens", Mode::tens},
                                                                {"place_value", Mode::placeValue},
                                                                {"size", Mode::size}},
                                                               {"game", "sort"});
    const bool numbers = showsNumbers(read.mode);
    read.key = numbers ? Key::number : kit::readKey(options, "id", {"game", "sort"});
    // This is a text property, used to find pictures like the chosen one and to name groups, so
    // sorting by id or name falls back on the name text. Other sorts use their own word.
    read.pictureKey = key == Key::id || key == Key::name ? "name_1" : sort;
    read.byDoneButton = kit::readFlag(options, false, {"game", "use_done"});
    read.groups = kit::readInt(options, 2, {"game", "group"}, {1, 6});
    read.named = kit::readModeOr(options, true, {"group", "name_group"}, {{"none", false}, {"key", true}}, true);
    read.leftover = kit::readModeOr(options, Leftover::lastGroup, {"game", "fit_quantity"},
                                    {{"fit_quantity", Leftover::none},
                                     {"skip_remain", Leftover::mayStay},
                                     {"add_last_group", Leftover::ownGroup},
                                     {"remain", Leftover::lastGroup}},
                                    Leftover::lastGroup);
    // Without names there is no group to add, and the last group takes the rest.
    if (read.leftover == Leftover::ownGroup && !read.named) read.leftover = Leftover::lastGroup;
    // Names and every leftover rule need groups whose kind is fixed in advance, so any of them
    // turns samples on. Groups are free to take their kind from their first thing only when there
    // are no names, no leftovers and no flag.
    read.bySample =
        kit::readFlag(options, false, {"game", "dinamic_match"}) || read.leftover != Leftover::none || read.named;
    read.exampleInEach =
        kit::readModeOr(options, false, {"game", "sorted"}, {{"all_sort_one", true}, {"none", false}}, false);
    read.panelAtSide =
        kit::readModeOr(options, true, {"game", "align"}, {{"left_right", true}, {"bottom", false}}, false);
    read.perSet = kit::readRange(options, {2, 2}, {"object", "number"}, kit::oneOrMore);
    read.size = kit::readSize(options, {"object", "size"});
    read.look = kit::GroupLook::read(options["group"], "custom");
    read.sets = kit::SetKeys::read(options);
    // The default of -1 means that no picture was chosen; drawPictures tests for zero or more.
    read.reference = kit::readInt(options, -1, {"icon", "select"}, {-1, kit::anyCount.maximum});
    // There are only two sizes, big and small, so a third group would have no set of its own.
    if (read.mode == Mode::size) read.groups = std::min(read.groups, 2);
    // The totals' defaults come from the number of sets, which is known once the groups are.
    if (game.has("minimum")) read.totalMinimum = kit::readInt(game, 0, "minimum", kit::anyCount);
    // In size mode a given maximum is passed over, and the upper total stays at two sets of the
    // largest set size.
    if (game.has("maximum") && read.mode != Mode::size)
        read.totalMaximum = kit::readInt(game, 0, "maximum", kit::anyCount);
    if (numbers) {
        math::requireSetup(read.groups <= 2, "numbers sort into two groups at most");
        read.numbers = kit::readRange(options, {1, read.mode == Mode::oddEven ? 20 : 99}, {"game", "number_range"});
        math::requireSetup(read.mode != Mode::tens || !read.named, "its groups of tens and others have no names");
    }
    if (read.mode == Mode::placeValue) {
        // A two-digit number has only ones and tens.
        read.places = kit::readModes<int>(game, "place_value", {{"ones", 0}, {"tens", 1}}, kit::mayBeEmpty);
        if (read.places.empty()) read.places = {0};
    }
    return read;
}

// The order of these steps matters. Samples need the final set sizes, which drawNumbers may
// change; names need the samples; and nameGroups may add a group, so it has to run before
// createGroups counts them.
void SortedToGroupQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    _setSizes = drawSetSizes();
    showsNumbers(_options.mode) ? drawNumbers() : drawPictures();
    _samples = kit::firstOfEachSet(_pictures, _setSizes);
    if (_options.named) nameGroups();
    createObjects();
    createGroups();
    ask();
    // Once sorted, the groups leave nothing for a further question.
    requireOneQuestion();
}

// Gives one size per set, those of the groups first and the leftover sets after them. With two
// groups, sets of exactly 2, leftovers and a total of 7, three sets make only 6, so four are
// tried: 2 and 2, and a leftover sum of 3 split into 1 and 2.
kit::Numbers SortedToGroupQuiz::drawSetSizes() {
    const int groups = _options.groups;
    const kit::Range perSet = _options.perSet;
    // A number is either odd or even, and either a ten or not. Two groups therefore cover
    // everything, and no set can be left over.
    const bool twoKinds = _options.mode == Mode::oddEven || _options.mode == Mode::tens;
    // The sets beyond the groups are left over; a second leftover set is only drawn when one cannot reach the total.
    kit::Numbers setCounts = _options.mode == Mode::size           ? kit::Numbers{2}
                             : _options.leftover == Leftover::none ? kit::Numbers{groups}
                             : twoKinds && groups == 2             ? kit::Numbers{2}
                                                                   : kit::Numbers{groups + 1, groups + 2};
    // Totals that are not given follow the first set count, which can then be met, so the second
    // count matters only when the options set a total.
    const int usual = setCounts.front();
    const kit::Range total{_options.totalMinimum.value_or(perSet.minimum * usual),
                           _options.totalMaximum.value_or(perSet.maximum * usual)};
    math::requireSetup(total.minimum >= 1, "it has no things to sort");
    const kit::Numbers sizes = kit::numbersIn(perSet);
    for (const int sets : setCounts) {
        const bool pair = sets - groups == 2;
        std::vector<kit::Numbers> choices(pair ? sets - 2 : sets, sizes);
        if (pair) {
            // Two small leftover sets, which together are not just one set's size.
            kit::Numbers sums = kit::numbersIn({2, 2 * perSet.maximum});
            if (perSet.minimum == perSet.maximum) std::erase(sums, perSet.minimum);
            choices.push_back(sums);
        }
        kit::Numbers drawn = kit::drawSummingTo(choices, total);
        if (drawn.empty()) continue;
        if (pair) {
            const int sum = drawn.back();
            // The bounds keep both parts between 1 and the largest set size. With a sum of 5 and
            // sets of up to 3, the first part is 2 or 3 and the other is 3 or 2.
            const int a = randomInt(std::max(1, sum - perSet.maximum), std::min(perSet.maximum, sum - 1));
            drawn.back() = a;
            drawn.push_back(sum - a);
        }
        // What does not fit the one group is a single kind here, so its two leftover sets become
        // one: 2, 1, 2 turns into 2, 3.
        if (twoKinds && drawn.size() > 2) drawn = {drawn.front(), std::accumulate(drawn.begin() + 1, drawn.end(), 0)};
        return drawn;
    }
    math::failSetup(fmt::format("its sets of {} to {} cannot make {} to {} things", perSet.minimum, perSet.maximum,
                                total.minimum, total.maximum));
}

// Pictures are appended set after set, in the order of the set sizes; the samples and the levels
// are found by counting along that order.
void SortedToGroupQuiz::drawPictures() {
    if (_options.reference >= 0) {
        // The first set shares the value of the chosen picture.
        _pictures = kit::picturesLike(*_data, kit::activityPicture(*this, _options.reference, "icon.select"),
                                      _options.pictureKey, _setSizes.front());
        const kit::Numbers rest(_setSizes.begin() + 1, _setSizes.end());
        if (!rest.empty()) {
            const Images others = kit::drawSets(*_data, rest, _options.sets.same, _options.sets.different);
            _pictures.insert(_pictures.end(), others.begin(), others.end());
        }
    } else {
        _pictures = kit::drawSets(*_data, _setSizes, _options.sets.same, _options.sets.different);
    }
    if (_options.mode != Mode::size) {
        // There is one level for each picture even where size plays no part, since createObjects
        // reads both lists by the same index.
        _levels.assign(_pictures.size(), bigLevel);
        return;
    }
    // Both sets are of the same things, one drawn big and the other small.
    shuffleList(_pictures);
    // Which size comes first is left to chance, so later code has to read it from the levels. With
    // sets of 2 and 3 and big first, the levels are two big and then three small.
    const bool bigFirst = randomInt(0, 1) == 1;
    _levels =
        kit::perThing(bigFirst ? kit::Numbers{bigLevel, smallLevel} : kit::Numbers{smallLevel, bigLevel}, _setSizes);
}

void SortedToGroupQuiz::drawNumbers() {
    const kit::Range range = _options.numbers;
    // A second set that is not there, with one group and no leftovers, is empty.
    const int first = _setSizes.front();
    const int second = _setSizes.size() > 1 ? _setSizes[1] : 0;
    kit::Numbers numbers;
    // Copies the first count numbers without checking, so the list handed in must hold at least
    // that many.
    const auto add = [&numbers](const kit::Numbers& more, int count) {
        numbers.insert(numbers.end(), more.begin(), more.begin() + count);
    };
    switch (_options.mode) {
        case Mode::oddEven: {
            _data->setRangeOfData(range.minimum / 2, range.maximum / 2);
            _data->setRangeOfData2nd(range.minimum / 2, range.maximum / 2);
            // With two groups the first is the odd one. With one group the start of the range
            // decides: a range from 1 asks for odd numbers, a range from 2 for even ones.
            _oddGroup = _options.groups != 1 || range.minimum % 2 == 1;
            const int odds = _oddGroup ? first : second;
            kit::Numbers odd = _data->getNumbers(odds);
            kit::Numbers even = _data->getNumbers2nd(_oddGroup ? second : first);
            // The numbers are drawn as halves: a drawn 3 becomes 7 among the odd and 6 among the
            // even.
            for (int& x : odd) x = 2 * x + 1;
            for (int& y : even) y = 2 * y;
            // The asked kind goes in first, whichever it is, because the first set has to be the
            // first group's. With even asked for and sets of 2 and 3, two even numbers come before
            // three odd ones.
            add(_oddGroup ? odd : even, _oddGroup ? odds : first);
            add(_oddGroup ? even : odd, second);
            break;
        }
        case Mode::tens: {
            _data->setRangeOfData(range.minimum / 10, range.maximum / 10);
            kit::Numbers tens = _data->getNumbers(first);
            for (int& t : tens) t *= 10;
            add(tens, first);
            add(kit::drawNonTens(range, second), second);
            break;
        }
        default: {
            // One of the allowed places is drawn by its index in the list; the value found there
            // is 0 for ones and 1 for tens.
            _data->setRangeOfData2nd(0, static_cast<int>(_options.places.size()) - 1);
            _place = _options.places[_data->getNumber2nd()];
            _data->setRangeOfData(1, 9);
            _digit = _data->getNumber();
            // Guards the copying below, which would run past the end of a list shorter than its
            // set.
            math::requireSetup(first <= numbersWithDigit && second <= numbersWithDigit,
                               "a digit stands in one place of only eight two-digit numbers");
            // The first set has the digit in the asked place and the second has the same digit in
            // the other place. For digit 4 and the ones, numbers ending in 4 go against numbers
            // beginning with 4.
            kit::Numbers chosen = kit::withDigitIn(_digit, _place == 1);
            kit::Numbers other = kit::withDigitIn(_digit, _place == 0);
            shuffleList(chosen);
            shuffleList(other);
            add(chosen, first);
            add(other, second);
            // Only two places, so sets beyond the second are empty.
            for (std::size_t set = 2; set < _setSizes.size(); ++set) _setSizes[set] = 0;
            break;
        }
    }
    // Kept for matches, which compares two numbers by this rule, along with the digit for place
    // value.
    _numberSort = _options.mode == Mode::oddEven ? kit::NumberSort::oddEven
                  : _options.mode == Mode::tens  ? kit::NumberSort::tens
                                                 : kit::NumberSort::placeValue;
    for (const int number : numbers) _pictures.push_back(math::number::getNumber(number));
    _levels.assign(_pictures.size(), bigLevel);
}

// Names are added in group order, so that createGroups can look them up by the group's number. It
// has to run while the samples still match the groups one to one.
void SortedToGroupQuiz::nameGroups() {
    const auto word = [](std::string_view group) { return ResHelper::getTextByTextGroup(group); };
    for (int group = 0; group < _options.groups; ++group) {
        const ImageRef& sample = _samples[group];
        switch (_options.mode) {
            case Mode::oddEven: {
                const bool odd = _options.groups == 2 ? group == 0 : _oddGroup;
                _names.push_back(word(odd ? "odd" : "even"));
                break;
            }
            case Mode::placeValue: {
                // Two groups are told apart by their samples: for digit 4, a sample of 24 leaves 4
                // when divided by 10 and names the ones, while 41 leaves 1 and names the tens. A
                // single group goes by the drawn place.
                const bool ones =
                    _options.groups < 2 ? _place == 0 : sample->getComparisonValue("number") % 10 == _digit;
                const std::string place = _digit == 1 ? (ones ? "one" : "ten") : (ones ? "ones" : "tens");
                Images parts{word(fmt::format("Place value of {} is", _digit)), math::number::getNumber(_digit),
                             word(place)};
                // With one group the place is said without the sentence around it, but for the digit 1.
                if (_options.groups < 2 && _digit != 1) parts.erase(parts.begin());
                _names.push_back(ResHelper::mergeImages(parts));
                break;
            }
            case Mode::size:
                // The second set starts right after the first, so with sets of 2 and 3 the level
                // at index 2 tells its size.
                _names.push_back(word(_levels[group == 0 ? 0 : _setSizes[0]] == bigLevel ? "big" : "small"));
                break;
            default: {
                const std::string text = sample->getText(_options.pictureKey);
                math::requireSetup(!text.empty(),
                                   fmt::format("its pictures have no \"{}\" to name groups", _options.pictureKey));
                ImageRef name = ResHelper::createImage(sample->path);
                // The text is stored under name_1 whatever property it came from, because the
                // groups and the question read all names through that one.
                name->addProperty("name_1", text, sample->getAudios(_options.pictureKey));
                _names.push_back(name);
                break;
            }
        }
    }
    if (_options.leftover != Leftover::ownGroup || _options.mode == Mode::size) return;
    // Beside a single named group the rest is called by its negation; beside several it is simply
    // the others.
    _names.push_back(_options.groups == 1 ? ResHelper::mergeImages({word("not"), _names.front()}) : word("others"));
    // From here on the group of the rest counts as one of the groups, so createGroups makes it
    // too, and ask has to subtract it again.
    ++_options.groups;
}

void SortedToGroupQuiz::createObjects() {
    const bool numbers = showsNumbers(_options.mode);
    for (int i = 0; i < std::ssize(_pictures); ++i) {
        Math_Object* object = numbers ? createNumberCard(_pictures[i]->getComparisonValue("number"), _options.size)
                                      : kit::createThing(i, TouchPermission::drag, _pictures[i],
                                                         {.size = _options.size}, _levels[i], fontIndex());
        _moves.take(object);
        _objects.push_back(object);
    }
}

// Works in two passes: the samples of all groups come first, because the number of places in the
// last group depends on what the other samples leave over.
void SortedToGroupQuiz::createGroups() {
    const bool numbers = showsNumbers(_options.mode);
    int first = 0;
    for (int group = 0; group < _options.groups; ++group) {
        const ImageRef sample = group < std::ssize(_samples) ? _samples[group] : nullptr;
        Math_Object* stand = nullptr;
        if (sample && _options.bySample) {
            // This object serves as a measure to compare with. It is not among the things to sort
            // and cannot be dragged.
            stand = createObject(group, TouchPermission::none, sample, nullptr, _options.size);
            // The sample of a size stands at the size of its set, or no small thing would fit.
            if (!numbers) stand->setComparisonValue(first < std::ssize(_levels) ? _levels[first] : bigLevel);
        }
        // This is the index of the next set's first thing. Sets of 2, 3 and 1 start at 0, 2 and 5.
        if (group < std::ssize(_setSizes)) first += _setSizes[group];
        // A null is stored too, so that the index stays equal to the group's id. The groups are
        // shuffled later, and referenceOf finds the sample by that id.
        _groupSamples.push_back(stand);
    }
    // The value -1 matches no group, so things that fit no sample are then counted for none.
    const int lastId =
        _options.leftover == Leftover::ownGroup || _options.leftover == Leftover::lastGroup ? _options.groups - 1 : -1;
    const auto fitsSample = [&](int group, const Math_Object* object) {
        return _groupSamples[group] && matches(_groupSamples[group], object);
    };
    // Matched by their first things, a group may take any one kind.
    int largestKind = 0;
    for (const Math_Object* object : _objects) {
        // Each thing counts itself as well, so kinds of 2 and 3 things give 3.
        const int alike = static_cast<int>(
            std::ranges::count_if(_objects, [&](const Math_Object* other) { return matches(object, other); }));
        largestKind = std::max(largestKind, alike);
    }
    for (int group = 0; group < _options.groups; ++group) {
        // Counts by the same rule as belongs, before the groups exist. With two groups, three sets
        // of 2 and the rest going to the last group, the first needs 2 places and the last needs
        // 4. The two rules have to change together, or a group could be too small for its things.
        const int wanted = static_cast<int>(std::ranges::count_if(_objects, [&](const Math_Object* object) {
            if (fitsSample(group, object)) return true;
            if (group != lastId) return false;
            for (int other = 0; other < _options.groups; ++other) {
                if (other != group && fitsSample(other, object)) return false;
            }
            return true;
        }));
        const int needed = _options.bySample ? wanted : largestKind;
        math::requireSetup(_options.look.capacity(needed) >= needed, "a group has too few places for its things");
        // Before the button judges, a free group has room for a few that do not belong.
        const int room = std::max(needed, _options.perSet.maximum) + (_options.byDoneButton ? doneSlack : 0);
        _groups.push_back(_options.look.create(group, {}, _options.size, room));
        if (!_names.empty()) _groups.back()->setGroupName(_names[group]->getText("name_1"));
    }
    // Held as a pointer because the shuffle in onStart moves this group away from the end of the
    // list.
    if (lastId >= 0) _lastGroup = _groups.back();
    _moves.rules = {.onDrop = [this](Math_Object* object, Math_Group* from, Math_Group* to,
                                     Vec2 point) { drop(object, from, to, point); },
                    .nextMove = [this] { return nextMove(); }};

    // Free groups get examples of different kinds, so each group needs a kind of its own.
    if (_options.exampleInEach && !_options.bySample) {
        math::requireSetup(std::ssize(oneOfEachKind(_objects)) >= _options.groups,
                           "it has fewer kinds than groups to show one in each");
    }
}

void SortedToGroupQuiz::ask() {
    parseQuestion();
    // Works on a copy, since the nulls of empty sets are removed and the members' indexes must
    // stay as they are.
    Images samples = _samples;
    std::erase(samples, nullptr);
    std::vector<std::pair<std::string_view, std::vector<math::resource::Text>>> own{
        {"group_name", kit::textsOf(_names, "name_1")}};
    if (_options.mode == Mode::placeValue)
        own.emplace_back("number", kit::textsOf({math::number::getNumber(_digit)}, "name_1"));
    kit::fillOpenParts(*_question, samples, own);
    if (_options.mode == Mode::placeValue) _question->setKeywordValue(_place);
    // One group is asked about, perhaps beside the group of the rest: the question names its kind.
    const int asked = _options.groups - (_options.leftover == Leftover::ownGroup ? 1 : 0);
    // The keyword is 0 for odd and 1 for even. An added group of the rest does not count: odd
    // beside not odd is still one asked group.
    if (_options.mode == Mode::oddEven && asked == 1) _question->setKeywordValue(_oddGroup ? 0 : 1);
}

void SortedToGroupQuiz::onStart() {
    quizBegan();
    const Size screen = visibleSize();
    const int count = static_cast<int>(_objects.size());
    // After this a thing's position no longer tells its picture, level or set. What still depends
    // on that order has to be done before.
    shuffleList(_objects);
    shuffleList(_groups);
    const AnswerCallback onDone =
        _options.byDoneButton
            ? AnswerCallback([this](Math_Answer* button) { kit::answerDone(*this, button, checkComplete(), _objects); })
            : AnswerCallback{};
    Rect room;
    if (_options.panelAtSide) {
        // Columns of five.
        const float columns = static_cast<float>((count + 4) / 5);
        // The panel is as wide as its columns with 140 to spare, but at least a fifth of the
        // screen. Two columns of 150 on a screen 1100 wide give 440, a ratio of 0.4.
        const float ratio = std::max((_options.size.width * columns + 140) / screen.width, 0.2f);
        const float width = ratio * screen.width;
        const float bottom = _options.byDoneButton ? doneRoom.height : 0;
        onShowRightBar(0, ratio, onDone);
        kit::layOut(Nodes(_objects), {20, bottom, width - 45, kit::belowQuestion(0).maxY() - bottom});
        for (Math_Object* object : _objects) addChildNodeToRightPanel(object, 1);
        randomShow(Nodes(_objects), 0, kit::ObjectShowType::right);
        room = {0, 0, screen.width - width, kit::belowQuestion(0).maxY()};
    } else {
        const float ratio = count > 7 ? 0.35f : 0.3f;
        Rect area = kit::band(0, ratio, 30);
        if (_options.byDoneButton) area.size.width -= doneRoom.width;
        onShowBottomBar(0, ratio, onDone);
        kit::layOut(Nodes(_objects), area);
        for (Math_Object* object : _objects) addChildNodeToBottomPanel(object, 1);
        randomShow(Nodes(_objects), 0, kit::ObjectShowType::bottom);
        room = kit::belowQuestion(ratio + 0.03f);
    }
    // This is the size that a thing takes again whenever it goes back to the panel. Reading the
    // first thing relies on drawSetSizes, which refuses a total below one.
    _restSize = _objects.front()->getContentSize();
    // Beside a side panel the boxes come in from the right and the left in turn, and leave so; above a bottom panel
    // they come up and down in turn, and leave together to the left a second after the things.
    using Way = kit::ObjectShowType;
    const bool side = _options.panelAtSide;
    _boxes.exit = side ? kit::Motion{.type = Way::right, .gap = kit::stagger, .alternate = Way::left}
                       : kit::Motion{.type = Way::left, .delay = 1};
    _boxes.showInLine(
        room, {.type = side ? Way::right : Way::bottom, .gap = kit::stagger, .alternate = side ? Way::left : Way::top},
        1);
    // One size for all groups, the smallest width and the smallest height found. From 120 by 100
    // at rest, with groups that allow 110 by 130 and 130 by 90, it becomes 110 by 90.
    _inGroupSize = _restSize;
    for (Math_Group* group : _groups) {
        const Size inside = group->fitGroupSize();
        _inGroupSize = {std::min(_inGroupSize.width, inside.width), std::min(_inGroupSize.height, inside.height)};
    }
}

void SortedToGroupQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    if (questionIndex() != 0 || !_options.exampleInEach) return;
    // Controls are off for as long as the examples wait, so that no thing is dragged away just
    // before it is placed.
    disableControlQuiz(0.5f);
    after(0.5f, [this] { placeExamples(); });
}

void SortedToGroupQuiz::placeExamples() {
    if (_options.bySample) {
        for (Math_Group* group : _groups) {
            // The group of the rest stands for no one thing.
            if (group == _lastGroup && _options.leftover == Leftover::ownGroup) continue;
            const Math_Object* reference = referenceOf(group);
            // Things already in a group are skipped, so that one thing is not used as the example
            // twice. A group for which none is found simply stays without one.
            const auto example = std::ranges::find_if(_objects, [&](const Math_Object* object) {
                return reference && !_moves.groupHolding(object) && matches(reference, object);
            });
            if (example != _objects.end()) placeForGood(*example, group);
        }
        return;
    }
    // One of each of as many kinds as there are groups, at random.
    Objects pool = _objects;
    shuffleList(pool);
    const Objects chosen = oneOfEachKind(pool);
    for (std::size_t i = 0; i < _groups.size() && i < chosen.size(); ++i) placeForGood(chosen[i], _groups[i]);
}

// Keeps the first thing of each kind in the order given, so a shuffled list gives a random choice.
// From 3, 5, 4 sorted by odd and even it keeps 3 and 4.
SortedToGroupQuiz::Objects SortedToGroupQuiz::oneOfEachKind(const Objects& things) const {
    Objects kinds;
    for (Math_Object* thing : things) {
        if (std::ranges::none_of(kinds, [&](const Math_Object* kind) { return matches(kind, thing); }))
            kinds.push_back(thing);
    }
    return kinds;
}

// Any movement is stopped first, or it could carry the thing away from its place. Without touch
// the example can no longer be dragged, and nextMove passes over it.
void SortedToGroupQuiz::placeForGood(Math_Object* object, Math_Group* group) {
    object->stopAllActions();
    // Aims near the left side: for a group 300 wide at x 500 and a thing 100 wide, x is 500 - (150
    // - 20 - 50) = 420.
    const Vec2 point = group->getWorldPosition() - Vec2{group->getWidth() / 2 - 20 - object->getWidth() / 2, 0};
    resize(object, _inGroupSize);
    group->addObject(object, point);
    object->setTouch(TouchPermission::none);
}

void SortedToGroupQuiz::resize(Math_Object* object, Size size) const {
    object->setObjectSize(size);
    // The number's text is fitted again after each change of the card's size.
    if (showsNumbers(_options.mode)) object->fitValueTextSize();
}

// A null result means that the group does not stand for a kind. For a free group that lasts until
// its first thing arrives.
const Math_Object* SortedToGroupQuiz::referenceOf(const Math_Group* group) const {
    if (!_options.bySample) return group->getFirst();
    return _groupSamples[group->getId()];
}

bool SortedToGroupQuiz::matches(const Math_Object* reference, const Math_Object* object) const {
    if (showsNumbers(_options.mode)) {
        return kit::sortsWith(_numberSort, _digit, reference->getComparisonValue().number,
                              object->getComparisonValue().number);
    }
    return object->isEqual(reference, _options.key);
}

// A free group accepts anything while it has no reference, and its first thing belongs there by
// being the reference. If dogs and cats have groups and cats is the last, a bird belongs with the
// cats, because no other group takes it.
bool SortedToGroupQuiz::belongs(const Math_Object* object, const Math_Group* group) const {
    const Math_Object* reference = referenceOf(group);
    const bool own = reference && (reference == object || matches(reference, object));
    if (group != _lastGroup) return own || !reference;
    // The last group also takes what belongs in no other.
    return own || std::ranges::none_of(_groups, [&](const Math_Group* other) {
               const Math_Object* theirs = referenceOf(other);
               return other != group && theirs && matches(theirs, object);
           });
}

Math_Group* SortedToGroupQuiz::targetOf(const Math_Object* object) const {
    const Math_Group* holding = _moves.groupHolding(object);
    if (holding && belongs(object, holding)) return nullptr;
    // Free groups that are still empty are left out here, although belongs would accept them.
    // Otherwise a thing could open a second group for a kind that already has one.
    const auto takes = [&](const Math_Group* group) {
        return group != holding && !group->isFull() && (referenceOf(group) || group == _lastGroup) &&
               belongs(object, group);
    };
    if (const auto group = std::ranges::find_if(_groups, takes); group != _groups.end()) return *group;
    // Matched by their first things, the groups take a new kind in one that is still empty.
    if (_options.bySample) return nullptr;
    const auto empty = std::ranges::find_if(_groups, [](const Math_Group* g) { return g->isEmpty(); });
    return empty == _groups.end() ? nullptr : *empty;
}

// Besides the answer, this rebuilds both lists from where the things are now; drop and
// onExplanation read them afterwards, so it has to run before them.
bool SortedToGroupQuiz::checkComplete() {
    _wrong.clear();
    _unsorted.clear();
    for (Math_Object* object : _objects) {
        const Math_Group* group = _moves.groupHolding(object);
        if (!group) {
            _unsorted.push_back(object);
        } else if (!belongs(object, group)) {
            _wrong.push_back(object);
        }
    }
    if (_options.leftover != Leftover::mayStay) return _wrong.empty() && _unsorted.empty();
    // Things may stay outside only if no group takes them: a bird may remain beside groups of dogs
    // and cats, a forgotten dog may not.
    return _wrong.empty() && std::ranges::none_of(_unsorted, [&](const Math_Object* object) {
               return std::ranges::any_of(_groups, [&](const Math_Group* group) { return belongs(object, group); });
           });
}

// Dropping a thing back into its own group changes nothing, and dropping it outside all groups
// returns it without counting a mistake. It leaves its old group before it can join another.
void SortedToGroupQuiz::drop(Math_Object* object, Math_Group* from, Math_Group* to, Vec2 point) {
    if (from && from == to) {
        object->onDropObject(object->backToLast(), 1.2f);
        return;
    }
    if (from) _moves.takeOut(object, from);
    if (!to) {
        disableControlQuiz(pauseAfterDrop);
        return sendBack(object);
    }
    // A group that does not take it, or has no room, sends it back as a wrong move.
    if ((!_options.byDoneButton && !belongs(object, to)) || !to->addObject(object, point)) {
        countWrongAnswer();
        return sendBack(object);
    }
    resize(object, _inGroupSize);
    guide()->resetIncorrectCount();
    if (_options.byDoneButton) return;
    if (checkComplete()) {
        // All things are locked before the question is solved, so none can be moved out of a
        // finished group.
        for (Math_Object* each : _objects) each->setTouch(TouchPermission::none);
        return solve(1);
    }
    // Everything is placed, but not all of it rightly.
    if (_unsorted.empty()) return onExplanation(false);
    disableControlQuiz(pauseAfterDrop);
}

void SortedToGroupQuiz::sendBack(Math_Object* object) {
    resize(object, _restSize);
    _moves.sendBack(object, kit::GroupMoves::Back::toStart);
}

void SortedToGroupQuiz::onExplanation(bool correct) {
    Quiz::onExplanation(correct);
    if (correct) return;
    // What is in the wrong group goes back to the panel; what is not yet sorted stays.
    for (Math_Object* object : _wrong) {
        // The thing is taken out of its group before it moves, so that its place is free again.
        if (Math_Group* group = _moves.groupHolding(object)) _moves.takeOut(object, group);
        resize(object, _restSize);
        object->backToStart();
    }
    // The sound goes with things moving back, so it is left out when the lists show only unsorted
    // things.
    if (!_wrong.empty()) onMovebackAudio();
    speakQuestion(true, false);
}

// Takes the first draggable thing that has somewhere to go, so repeated calls work through the
// things in their shuffled order. Things that rightly remain outside give no move.
kit::GroupMoves::Move SortedToGroupQuiz::nextMove() const {
    for (Math_Object* object : _objects) {
        if (object->getTouch() != TouchPermission::drag) continue;
        if (Math_Group* group = targetOf(object)) return {.object = object, .into = group};
        // A thing in a group where it does not belong, which belongs in no other, goes back.
        if (const Math_Group* holding = _moves.groupHolding(object); holding && !belongs(object, holding)) {
            // A move without a group means back to the panel. This also happens when the right
            // group is full, and it frees a place in the group that held the thing.
            return {.object = object};
        }
    }
    // With nothing left to move, the remaining step is to press the done button, if the game has
    // one.
    return {.done = _options.byDoneButton && _doneButton};
}
