/*
 * Sets up a choice between several groups of pictures, tally marks or blocks, of which one fits
 * the question. The options are read and checked first; then a number is drawn where the game
 * needs one, and drawCounts turns it into a list of counts per group. The group builders turn
 * those lists into objects and boxes, in the same order. That order carries the answer: the first
 * list belongs to the right group from the drawing of counts until the chooser has been given that
 * group. Only after that may the groups be shuffled, which happens when the quiz starts.
 */
#include "quiz/types/comparing/ChooseCorrectGroupQuiz.h"

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/BaseTenBlocks.h"
#include "quiz/kit/Things.h"

using namespace engine;
using kit::Numbers;
using Game = ChooseCorrectGroupQuiz::Game;
using Show = ChooseCorrectGroupQuiz::Show;
using Near = ChooseCorrectGroupQuiz::Near;

namespace {

/// Of the numbers given, those that are not yet taken, in random order.
Numbers othersThan(Numbers candidates, const Numbers& taken) {
    // The list is taken by value, so the caller's own candidates keep their order and length.
    std::erase_if(candidates, [&](int n) { return std::ranges::count(taken, n) > 0; });
    shuffleList(candidates);
    return candidates;
}

/// Appends from the back of the candidates until there are enough.
void takeUntil(Numbers& numbers, Numbers candidates, int count) {
    // Numbers already present are skipped, so the list stays free of duplicates. It can end up
    // shorter than count when the candidates run out; callers that need the full number check the
    // size afterwards.
    while (std::ssize(numbers) < count && !candidates.empty()) {
        if (std::ranges::count(numbers, candidates.back()) == 0) numbers.push_back(candidates.back());
        candidates.pop_back();
    }
}

/// The numbers beside n that a child mistakes for it: one or two ones away within its ten, or a ten away.
Numbers nearNumbers(int n, kit::Range range) {
    // The small steps are limited by the ones digit, so they never cross into another ten: 18
    // gives 17, 19 and 16 but not 20, and 20 gives 21 and 22 but not 19.
    const int ones = n % 10;
    const int tens = n / 10;
    Numbers near;
    if (ones > 0) near.push_back(n - 1);
    if (ones <= 8) near.push_back(n + 1);
    if (ones >= 2) near.push_back(n - 2);
    if (ones <= 7) near.push_back(n + 2);
    // A step of ten is taken only if it lands in a ten strictly between the first and the last ten
    // of the range. In a range of 10 to 50, 25 offers 35 but not 15, and 45 offers 35 but not 55.
    if (tens > range.minimum / 10 + 1) near.push_back(n - 10);
    if (tens < range.maximum / 10 - 1) near.push_back(n + 10);
    shuffleList(near);
    return near;
}

// Both ends are rounded down to their ten, so a range of 12 to 38 gives 10, 20 and 30.
Numbers wholeTens(kit::Range range) {
    Numbers tens;
    for (int ten = range.minimum / 10; ten <= range.maximum / 10; ++ten) tens.push_back(ten * 10);
    return tens;
}

/// The numbers that tally marks or blocks show: the asked one first.
Numbers markedNumbers(const ChooseCorrectGroupQuiz::Draw& draw, int asked) {
    // The asked number goes in first because the first group is the right one. It also counts
    // towards the number of groups.
    Numbers numbers{asked};
    switch (draw.near) {
        case Near::near: takeUntil(numbers, nearNumbers(asked, draw.quantity), draw.groups); break;
        case Near::ones: {
            Numbers sameTens;
            // For 34 the candidates are 30 to 39. Shuffled and without 34 itself, they give groups
            // that differ from the right one in their ones alone.
            for (int ones = 0; ones <= 9; ++ones) sameTens.push_back(asked / 10 * 10 + ones);
            takeUntil(numbers, othersThan(sameTens, numbers), draw.groups);
            break;
        }
        case Near::tens: break;
    }
    // Tops up what the switch has left short, since a number may have fewer close neighbours than
    // there are wrong groups. For tens this is the only source, so a group of, say, 34 can't turn
    // up among whole tens.
    takeUntil(numbers,
              othersThan(draw.near == Near::tens ? wholeTens(draw.quantity) : kit::numbersIn(draw.quantity), numbers),
              draw.groups);
    math::requireSetup(std::ssize(numbers) == draw.groups, "its quantity range has too few numbers for its groups");
    return numbers;
}

}  // namespace

// With whole tens the draw is made among the tens, and drawCounts multiplies the result by ten: a
// range of 10 to 50 becomes 1 to 5, and a drawn 3 is asked as 30. The two methods must agree on
// when this applies.
kit::Range ChooseCorrectGroupQuiz::askedRange(const Draw& draw) {
    if (draw.show != Show::pictures && draw.near == Near::tens)
        return {draw.quantity.minimum / 10, draw.quantity.maximum / 10};
    return draw.quantity;
}

// Returns one list per group, with one count per kind of thing, the right group first. Marks and
// blocks have a single number in each list. The drawn value is used only by marks, blocks, total
// and enough; the other games ignore it.
ChooseCorrectGroupQuiz::Counts ChooseCorrectGroupQuiz::drawCounts(const Draw& draw, int drawn) {
    const kit::Range range = draw.quantity;
    Counts counts;
    if (draw.show != Show::pictures) {
        counts.asked = draw.near == Near::tens ? drawn * 10 : drawn;
        for (const int n : markedNumbers(draw, counts.asked)) counts.groups.push_back({n});
        return counts;
    }
    switch (draw.game) {
        case Game::total: {
            counts.asked = drawn;
            // The totals are all different, so exactly one group has the asked number, however its
            // things are divided among the kinds.
            Numbers totals{drawn};
            takeUntil(totals, othersThan(kit::numbersIn(range), totals), draw.groups);
            math::requireSetup(std::ssize(totals) == draw.groups,
                               "its quantity range has too few numbers for its groups");
            for (const int total : totals) counts.groups.push_back(kit::splitEvenly(total, draw.kinds));
            break;
        }
        case Game::enough: {
            counts.asked = drawn;
            // The other groups never have as many of the one as of the other.
            const Numbers others = othersThan(kit::numbersIn(range), {drawn});
            math::requireSetup(!others.empty(), "its quantity range has one number, so every group would be even");
            counts.groups.push_back({drawn, drawn});
            for (int g = 1; g < draw.groups; ++g) {
                // The index wraps round, so a short range still fills the groups. With 2 drawn
                // from 1 to 3 and four groups, the others are 1 and 3, and one of them is used
                // twice beside the 2. Shuffling the pair lets either kind be the one with more.
                Numbers pair{drawn, others[(g - 1) % others.size()]};
                shuffleList(pair);
                counts.groups.push_back(pair);
            }
            break;
        }
        case Game::none: {
            // Zero is taken out because a second group without the first kind would be right as
            // well. The range itself may contain 0, and the remaining kinds are still drawn from
            // all of it.
            const Numbers some = othersThan(kit::numbersIn(range), {0});
            math::requireSetup(!some.empty(), "its quantity range has no number above 0 for the other groups");
            for (int g = 0; g < draw.groups; ++g) {
                Numbers kinds{g == 0 ? 0 : some[randomInt(0, static_cast<int>(some.size()) - 1)]};
                for (int k = 1; k < draw.kinds; ++k) kinds.push_back(randomInt(range.minimum, range.maximum));
                counts.groups.push_back(kinds);
            }
            break;
        }
        case Game::alike:
            // The counts are the same in each group here; the difference comes from the pictures,
            // which createPictureGroups hands out by group.
            counts.asked = 1;
            counts.groups.assign(draw.groups, Numbers(draw.kinds, 1));
            break;
    }
    return counts;
}

ChooseCorrectGroupQuiz::Options ChooseCorrectGroupQuiz::Options::read(const Json& options) {
    Options read;
    Draw& draw = read.draw;
    draw.groups = kit::readInt(options, 2, {"game", "group"}, {2, 6});
    read.inColumn = !kit::readFlag(options, true, {"game", "align"});
    // Groups that are all alike have no right one, so no other word has a meaning.
    draw.game = kit::readMode(options, Game::total, {"game", "type"},
                              {{"total_number", Game::total},
                               {"enough", Game::enough},
                               {"spec_number", Game::none},
                               {"comparision", Game::alike}});
    draw.quantity = kit::readRange(options, {1, 3}, {"game", "quantity"});
    const bool blocks = kit::readFlag(options, false, {"game", "tens_ones_enable"});
    const bool tally = !blocks && kit::readFlag(options, false, {"game", "tally_enable"});
    // Blocks win over tally marks and force the total game, whatever type was read. Tally marks
    // don't force it: combined with another game they are refused below.
    if (blocks) draw.game = Game::total;
    draw.show = blocks ? Show::blocks : tally ? Show::tally : Show::pictures;
    math::requireSetup(draw.show == Show::pictures || draw.game == Game::total,
                       "tally marks show only a number to find");
    read.tensAndOnes = kit::readFlag(options, false, {"game", "tens_ones_display"});
    // Every other word draws whole tens.
    draw.near =
        kit::readModeOr(options, Near::near, {"game", "tens_ones_number"},
                        {{"default", Near::near}, {"answer_ones", Near::ones}, {"tens", Near::tens}}, Near::tens);
    read.colours = kit::readFlag(options, false, {"game", "image_same_name_diff_color"});
    read.things = kit::ThingLook::read(options);
    // Kinds, sorting, frame and shared key matter only to pictures, so for marks and blocks they
    // are neither read nor checked.
    if (draw.show == Show::pictures) {
        read.kinds = kit::readRange(options, {}, {"group", "kind"}, kit::oneOrMore);
        math::requireSetup(draw.game != Game::enough || read.kinds == kit::Range{2, 2},
                           "its things come in pairs of two kinds");
        math::requireSetup(draw.game != Game::alike || read.kinds.minimum >= 2,
                           "a group of one kind of thing looks like all the others");
        read.mixed = kit::readMode(options, false, {"group", "sort"}, {{"kind", false}, {"mix", true}});
        read.look = kit::GroupLook::read(options["group"], "frame");
        read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    }
    return read;
}

void ChooseCorrectGroupQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    _draw = _options.draw;
    // The number of kinds is settled before the counts are drawn, because drawCounts makes its
    // lists that long and drawPictures asks for that many pictures.
    if (_draw.show == Show::pictures) _draw.kinds = _options.kinds.draw();
    const Draw& draw = _draw;
    const bool drawsAsked = draw.show != Show::pictures || draw.game == Game::total || draw.game == Game::enough;
    const Counts counts = drawCounts(draw, drawsAsked ? drawNumber(askedRange(draw)) : 0);
    _asked = counts.asked;
    const Images pictures = draw.show == Show::pictures ? drawPictures() : Images{};
    if (draw.show == Show::pictures) {
        createPictureGroups(counts, pictures);
    } else {
        createMarkGroups(counts);
    }
    // The right group is still at the front here. The chooser has to receive it before onStart
    // shuffles the list.
    _chooser.offer(_groups.front());
    _chooser.onRight = [this](Math_Group*) { say(answerVoice()); };
    flow.selfPlay = Flow::Pace{3, 2};
    ask(counts, pictures);
}

math::Images ChooseCorrectGroupQuiz::drawPictures() {
    const Draw& draw = _draw;
    switch (draw.game) {
        case Game::enough: {
            // The two of a pair stand in the order of their roles: the owner first.
            return kit::byRole(_data->getImages(draw.kinds, "pair"));
        }
        case Game::alike: return _data->getImages(draw.kinds, _options.same);
        default: break;
    }
    if (_options.colours) {
        // One picture is needed per group instead of one per kind, as a whole group is shown in a
        // single colour.
        Images colours = _data->getImages(draw.groups, "name_1");
        math::requireSetup(std::ssize(colours) == draw.groups, "it has too few colours of one thing for its groups");
        return colours;
    }
    return _data->getImages(draw.kinds);
}

void ChooseCorrectGroupQuiz::createPictureGroups(const Counts& counts, const Images& pictures) {
    const Draw& draw = _draw;
    math::requireSetup(std::ssize(pictures) >= (_options.colours ? draw.groups : draw.kinds),
                       "it has too few pictures for its kinds");
    kit::GroupLook look = _options.look;
    int largest = 0;
    // Finds the biggest total of any group, which then serves as the common capacity. Boxes made
    // for different capacities could give the answer away before the child counts.
    for (const Numbers& kinds : counts.groups)
        largest = std::max(largest, std::accumulate(kinds.begin(), kinds.end(), 0));
    if (draw.game == Game::enough && look.type == kit::GroupLook::GroupType::queue) {
        // A row for each of the two kinds, so that the child can match them one to one.
        look.columns = std::max(5, std::ranges::max(counts.groups.front()));
        // There are at least five columns, and more if a kind needs them: the pairs 3 and 3, and 3
        // and 7, give seven columns in every group, so a kind fits into its own row.
        for (const Numbers& pair : counts.groups) look.columns = std::max(look.columns, std::ranges::max(pair));
        look.rows = 2;
    }
    for (int id = 0; id < std::ssize(counts.groups); ++id) {
        // Chooses the picture from the group and the kind. In the alike game group 0 repeats
        // picture 0 for all its kinds while the others show a different picture for each; with
        // colours the group decides, otherwise the kind does.
        const auto pictureOf = [&](int kind) {
            return draw.game == Game::alike ? pictures[id == 0 ? 0 : kind]
                   : _options.colours       ? pictures[id]
                                            : pictures[kind];
        };
        const Objects objects = kit::createKinds(counts.groups[id], pictureOf, _options.things.size,
                                                 TouchPermission::none, _options.mixed, _options.things.fit);
        _objects.insert(_objects.end(), objects.begin(), objects.end());
        Math_Group* group = look.create(id, objects, _options.things.size, std::max(largest, 1));
        if (!_options.mixed) group->setArrangeObjects(math::group::GroupArrange::grouped);
        _groups.push_back(group);
    }
}

void ChooseCorrectGroupQuiz::createMarkGroups(const Counts& counts) {
    const bool blocks = _draw.show == Show::blocks;
    const std::map<int, ImageRef> marks = kit::blocksOfOneColor(*_data);
    std::vector<Objects> all;
    for (const Numbers& group : counts.groups) {
        const int n = group.front();
        if (blocks) {
            all.push_back(kit::createTowers(kit::towersFor(n, marks), _options.things.size.height));
            continue;
        }
        // A five of tally marks for each five, then the marks left.
        const auto mark = [&](int count) {
            const auto found = marks.find(count);
            math::requireSetup(found != marks.end(), "its tally marks lack a picture of " + std::to_string(count));
            return found->second;
        };
        Objects objects;
        // 13 becomes two pictures of five and one of three. A multiple of five has no rest
        // picture, and 0 gives an empty group.
        for (int five = 0; five < n / 5; ++five)
            objects.push_back(createPictures(1, mark(5), _options.things.size).front());
        if (n % 5 > 0) objects.push_back(createPictures(1, mark(n % 5), _options.things.size).front());
        all.push_back(objects);
    }
    // Starts at 1 so that a box has room for something even when all groups are empty, and grows
    // to the longest group so that the boxes match.
    int capacity = 1;
    for (const Objects& objects : all) capacity = std::max(capacity, static_cast<int>(objects.size()));
    // The cell follows the measured size of a real object, the first one of the last group that
    // isn't empty. The configured size remains only if no group has an object.
    Size cell = _options.things.size;
    for (const Objects& objects : all) {
        if (!objects.empty()) cell = objects.front()->getContentSize();
    }
    for (int id = 0; id < std::ssize(all); ++id) {
        _objects.insert(_objects.end(), all[id].begin(), all[id].end());
        _groups.push_back(kit::GroupLook{.columns = capacity, .rows = 1}.create(id, all[id], cell, capacity));
    }
}

void ChooseCorrectGroupQuiz::ask(const Counts& counts, const Images& pictures) {
    using Texts = std::vector<math::resource::Text>;
    // Only a count of things is singular for one; pairs, things left out and things alike are many.
    if (_draw.game == Game::total) {
        askAbout(counts.asked, pictures);
    } else {
        askAbout(pictures);
        const ImageRef number = math::number::getNumber(counts.asked);
        _question->setOptionalTexts("number", Texts{number->getTextValue("name_1")});
        _question->setOptionalTexts("number_text", Texts{number->getTextValue("name_n")});
    }
    // Kept for answerVoice, which names the thing after its number. Marks and blocks have no
    // pictures, so it is null for them.
    _named = pictures.empty() ? nullptr : pictures.front();
    if (!_options.tensAndOnes) return;
    using math::number::TensOnesFixed;
    // With 34 asked, the number text is made from 34 and the second one from its ones alone, 4.
    _question->setOptionalTexts(
        "number",
        Texts{math::number::getNumberAsTensOnes(counts.asked, TensOnesFixed::ALL_PLACES)->getTextValue("name_1")});
    _question->setOptionalTexts(
        "number_text",
        Texts{math::number::getNumberAsTensOnes(counts.asked % 10, TensOnesFixed::ALL_PLACES)->getTextValue("name_1")});
}

std::vector<std::string> ChooseCorrectGroupQuiz::answerVoice() const {
    // Only a total has a number worth saying as the answer; the other games get an empty list.
    if (_draw.game != Game::total) return {};
    using math::number::TensOnesFixed;
    const ImageRef number = _options.tensAndOnes ? math::number::getNumberAsTensOnes(_asked, TensOnesFixed::ALL_PLACES)
                                                 : math::number::getNumber(_asked);
    std::vector<std::string> voice = number->getAudios("name_1");
    if (_named && _draw.show == Show::pictures) {
        // The name is singular for exactly one thing and plural for any other number, 0 included.
        const std::vector<std::string> name = _named->getAudios(_asked == 1 ? "name_1" : "name_n");
        voice.insert(voice.end(), name.begin(), name.end());
    }
    return voice;
}

void ChooseCorrectGroupQuiz::onStart() {
    quizBegan();
    // Without this the right group would stand first every time. The chooser already has its
    // group, so the order no longer matters.
    shuffleList(_groups);
    const Rect area = kit::belowQuestion(0.03f, 20);
    if (_options.inColumn) {
        kit::layOutInColumn(kit::Nodes(_groups), area);
        _boxes.showWhereTheyAre({.type = kit::ObjectShowType::bottom, .gap = kit::stagger}, 1);
        return;
    }
    // The width is divided equally, less 20 for each group: three groups in an area 900 wide get
    // 280 each.
    for (Math_Group* group : _groups) kit::narrow(group, area.size.width / static_cast<float>(_groups.size()) - 20);
    _boxes.show(area, {.type = kit::ObjectShowType::bottom, .gap = kit::stagger}, 1);
}
