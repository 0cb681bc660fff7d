/*
 * Turns the activity's options into a sorting question: it draws how many things each set has,
 * then the things, then the groups that take them. The path is fixed by initQuiz, where each step
 * fills fields that the next ones read. Set sizes, samples, names and group samples are lists that
 * share one index, the group's number, while pictures, levels and objects run in parallel by
 * thing. The groups' capacity is counted with the same matching that later judges a drop, so what
 * is drawn here also fits when sorted.
 */
#include "quiz/types/comparing/sorted/SortedToGroupQuiz.h"

#include <numeric>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/Comparing.h"

using namespace engine;
using kit::bigLevel;
using math::comparison::Key;
using math::resource::ResHelper;

namespace {

/// Before the button judges, a free group has room for a few that do not belong.
constexpr int doneSlack = 2;

}  // namespace

// Later options lean on earlier ones, so the order of reading matters: the mode decides the key,
// the default ranges and the most groups, and the names decide what may happen to leftovers.
SortedToGroupQuiz::Options SortedToGroupQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    const std::string sort = kit::readText(game, "id", "sort");
    // A key sorts the pictures; any other word names a mode.
    const std::optional<Key> key = kit::keyNamed(sort);
    // The word "size" is a key too, but is held back from picture mode, as sizes are told apart by
    // the level a thing is drawn at.
    read.mode = key && key != Key::size ? Mode::picture
                                        : kit::modeNamed<Mode>(sort,
                                                               {{"odd_even", Mode::oddEven},
                                                                {"tens", Mode::tens},
                                                                {"place_value", Mode::placeValue},
                                                                {"size", Mode::size}},
                                                               {"game", "sort"});
    const bool numbers = showsNumbers(read.mode);
    read.key = numbers ? Key::number : kit::readKey(options, "id", {"game", "sort"});
    // This is the property whose text names a group: "color" stays "color", while sorting by id or
    // name uses "name_1".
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
    // Groups go without a sample only if nothing is left over, they have no names and the flag is
    // off. A name or a last group for the rest needs to know beforehand what each group takes.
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
    if (read.mode == Mode::picture) {
        // A set shares the value of the key that sets it apart, or is of one picture: sorted by another key, its
        // things would have no group, or groups of the same name.
        const std::optional<Key> apart = kit::keyNamed(read.sets.different);
        // Sets that differ in "color" and are sorted by "shape" are refused, while sets that
        // differ in id pass under any key.
        math::requireSetup(
            apart == read.key || apart == Key::id,
            fmt::format("its sets differ in \"{}\", and are sorted by \"{}\"", read.sets.different, sort));
    }
    // A value of -1 means that no picture is chosen, and drawPictures then draws all sets alike.
    read.reference = kit::readInt(options, -1, {"icon", "select"}, {-1, kit::anyCount.maximum});
    if (read.mode == Mode::size) read.groups = std::min(read.groups, 2);
    // The totals' defaults come from the number of sets, which is known once the groups are.
    if (game.has("minimum")) read.totalMinimum = kit::readInt(game, 0, "minimum", kit::anyCount);
    if (game.has("maximum") && read.mode != Mode::size)
        read.totalMaximum = kit::readInt(game, 0, "maximum", kit::anyCount);
    if (numbers) {
        math::requireSetup(read.groups <= 2, "numbers sort into two groups at most");
        read.numbers = kit::readRange(options, {1, read.mode == Mode::oddEven ? 20 : 99}, {"game", "number_range"});
        // The check is needed because numbersName has no case for tens: it would build a place
        // value name from a digit that this mode does not draw.
        math::requireSetup(read.mode != Mode::tens || !read.named, "its groups of tens and others have no names");
    }
    if (read.mode == Mode::placeValue) {
        // A two-digit number has only ones and tens.
        read.places = kit::readModes<int>(game, "place_value", {{"ones", 0}, {"tens", 1}}, kit::mayBeEmpty);
        if (read.places.empty()) read.places = {0};
    }
    return read;
}

// The sizes come before the pictures, the samples before the names, and the names before the
// groups, since nameGroups may raise the number of groups. The objects must exist before
// createGroups, which counts them to find each group's room.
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

// Returns one size per set, the groups' own sets first and the leftovers after them. Each number
// of sets is tried in turn, and the first that can reach the total wins.
kit::Numbers SortedToGroupQuiz::drawSetSizes() {
    const int groups = _options.groups;
    const kit::Range perSet = _options.perSet;
    const bool twoKinds = _options.mode == Mode::oddEven || _options.mode == Mode::tens;
    // The sets beyond the groups are left over; a second leftover set is only drawn when one cannot reach the total.
    kit::Numbers setCounts = _options.mode == Mode::size           ? kit::Numbers{2}
                             : _options.leftover == Leftover::none ? kit::Numbers{groups}
                             : twoKinds && groups == 2             ? kit::Numbers{2}
                                                                   : kit::Numbers{groups + 1, groups + 2};
    const int usual = setCounts.front();
    // A missing total follows from the first number of sets: three sets of 2 to 3 things give 6 to
    // 9.
    const kit::Range total{_options.totalMinimum.value_or(perSet.minimum * usual),
                           _options.totalMaximum.value_or(perSet.maximum * usual)};
    math::requireSetup(total.minimum >= 1, "it has no things to sort");
    const kit::Numbers sizes = kit::numbersIn(perSet);
    for (const int sets : setCounts) {
        const bool pair = sets - groups == 2;
        // For a pair, the two leftover sets are drawn as one sum. With two groups, sets of exactly
        // 2 and a total of 7, three sets only make 6; four sets draw 2, 2 and a sum of 3.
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
            // The bounds keep both parts between 1 and the largest set size: a sum of 3 with sets
            // of at most 2 splits into 1 and 2, or 2 and 1.
            const int a = randomInt(std::max(1, sum - perSet.maximum), std::min(perSet.maximum, sum - 1));
            drawn.back() = a;
            drawn.push_back(sum - a);
        }
        // Numbers of these modes are of two kinds only, and drawNumbers reads just two sizes, so
        // the leftovers become one set: 2, 1, 2 turns into 2, 3.
        if (twoKinds && drawn.size() > 2) drawn = {drawn.front(), std::accumulate(drawn.begin() + 1, drawn.end(), 0)};
        return drawn;
    }
    math::failSetup(fmt::format("its sets of {} to {} cannot make {} to {} things", perSet.minimum, perSet.maximum,
                                total.minimum, total.maximum));
}

// Needs the samples, and for numbers also the drawn digit or parity.
void SortedToGroupQuiz::nameGroups() {
    for (int group = 0; group < _options.groups; ++group)
        _names.push_back(showsNumbers(_options.mode) ? numbersName(group) : picturesName(group));
    if (_options.leftover != Leftover::ownGroup || _options.mode == Mode::size) return;
    const auto word = [](std::string_view group) { return ResHelper::getTextByTextGroup(group); };
    _names.push_back(_options.groups == 1 ? ResHelper::mergeImages({word("not"), _names.front()}) : word("others"));
    // Raised only after the loop, because numbersName reads the count as it was asked for: one
    // group of odd numbers would otherwise be named as one of two. From here on the count includes
    // the group of the rest.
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

// Makes a sample for each group first, then counts what each group must hold, and only then
// creates the groups with that much room.
void SortedToGroupQuiz::createGroups() {
    const bool numbers = showsNumbers(_options.mode);
    int first = 0;
    for (int group = 0; group < _options.groups; ++group) {
        const ImageRef sample = group < std::ssize(_samples) ? _samples[group] : nullptr;
        Math_Object* stand = nullptr;
        if (sample && _options.bySample) {
            stand = createObject(group, TouchPermission::none, sample, nullptr, _options.size);
            // The sample of a size stands at the size of its set, or no small thing would fit.
            if (!numbers) stand->setComparisonValue(first < std::ssize(_levels) ? _levels[first] : bigLevel);
        }
        // Steps to where the next set begins among the levels: with sizes 3 and 2, group 0 reads
        // level 0 and group 1 reads level 3.
        if (group < std::ssize(_setSizes)) first += _setSizes[group];
        // A null is stored as well, so that the index stays the group's id. referenceOf looks
        // samples up by that id, which still holds once onStart has shuffled the groups.
        _groupSamples.push_back(stand);
    }
    // With -1 no group takes the rest, and things that match no sample count for none.
    const int lastId =
        _options.leftover == Leftover::ownGroup || _options.leftover == Leftover::lastGroup ? _options.groups - 1 : -1;
    const auto fitsSample = [&](int group, const Math_Object* object) {
        return _groupSamples[group] && matches(_groupSamples[group], object);
    };
    // Matched by their first things, a group may take any one kind.
    int largestKind = 0;
    for (const Math_Object* object : _objects) {
        const int alike = static_cast<int>(
            std::ranges::count_if(_objects, [&](const Math_Object* other) { return matches(object, other); }));
        largestKind = std::max(largestKind, alike);
    }
    for (int group = 0; group < _options.groups; ++group) {
        // Follows the rule of belongs, which cannot be called yet, as it reads the groups being
        // made here. With samples red and blue, and two things each of red, blue and green, the
        // first group needs 2 places and the last one 4, the green ones included.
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
        // The slack matters only with the button, as without it drop turns away what does not
        // belong before it takes a place.
        const int room = std::max(needed, _options.perSet.maximum) + (_options.byDoneButton ? doneSlack : 0);
        _groups.push_back(_options.look.create(group, {}, _options.size, room));
        if (!_names.empty())
            _groups.back()->setGroupName(_names[group]->getText("name_1"), math::colorOf(_names[group]));
    }
    // Kept as a pointer, since the group is no longer at the back once onStart shuffles the list.
    if (lastId >= 0) _lastGroup = _groups.back();
    // A thing lifted from the panel takes at once the size that it has in a group.
    _moves.rules = {.onLift = [this](Math_Object* object) { resize(object, _inGroupSize); },
                    .onDrop = [this](Math_Object* object, Math_Group* from, Math_Group* to,
                                     Vec2 point) { drop(object, from, to, point); },
                    .nextMove = [this] { return nextMove(); }};

    if (_options.exampleInEach && !_options.bySample) {
        math::requireSetup(std::ssize(oneOfEachKind(_objects)) >= _options.groups,
                           "it has fewer kinds than groups to show one in each");
    }
}

void SortedToGroupQuiz::ask() {
    parseQuestion();
    // A copy, so that dropping the nulls does not shift the samples away from their groups'
    // numbers.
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
    // The number of groups alone cannot tell this case, as one asked group with a group for the
    // rest already counts as two. The keyword is 0 for odd and 1 for even.
    if (_options.mode == Mode::oddEven && asked == 1) _question->setKeywordValue(_oddGroup ? 0 : 1);
}
