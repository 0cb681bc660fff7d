/*
 * Sets up a choice of two and leaves the tapping to a chooser. initQuiz takes one of two ways:
 * askAboutPictures fills _objects with two tappable pictures, while askAboutOrder fills _groups
 * with two lines of things and keeps those things in _objects too. Both put the right choice
 * first, offer it to their chooser and only then shuffle. onStart picks the list to bring in by
 * _show, so initQuiz has to run before it. dimOthers, reached through onRight, tells the two ways
 * apart by whether _groups is empty.
 */
#include "quiz/types/position/PictureDescribesQuiz.h"

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/kit/AskedPlace.h"

using namespace engine;

namespace {

/// What the other choices fade to once the right one is found.
constexpr std::uint8_t dimmed = 100;

}  // namespace

PictureDescribesQuiz::Options PictureDescribesQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    // Every other word of the position stands the things in columns and asks above or below.
    const Show show = kit::readModeOr(game, Show::picture, "position",
                                      {{"left_right", Show::leftRight},
                                       {"top_bottom", Show::topBottom},
                                       {"use_picture", Show::picture},
                                       {"above_below", Show::aboveBelow}},
                                      Show::aboveBelow);
    // The fields left out here are read by askAboutOrder only.
    if (show == Show::picture) return {.show = show, .askedPlace = kit::AskedPlace::read(game, 3)};
    return {
        .show = show,
        .things = kit::readRange(game, {2, 3}, "number_object", {2, 3}),
        .askedPlace = kit::AskedPlace::read(game, 3),
        // Every other word repeats the second thing at the end of three.
        .allDiffer = kit::readModeOr(game, true, "icon", {{"random", true}, {"fixed", false}}, false),
        .same = kit::readText(options, "none", {"icon", "same"}),
    };
}

std::optional<math::Images> PictureDescribesQuiz::otherOrder(const Images& first, const Describes& describes) {
    std::vector<int> order(first.size());
    // Starting from ascending indices makes next_permutation pass through every order, six for
    // three pictures. Indices also keep two pictures of the same look apart.
    std::iota(order.begin(), order.end(), 0);
    std::vector<Images> others;
    do {
        Images other;
        for (const int index : order) other.push_back(first[index]);
        if (!describes(other)) others.push_back(other);
    } while (std::ranges::next_permutation(order).found);
    if (others.empty()) return std::nullopt;
    // With A B C and the middle asked, the mirror C B A still has B in the middle, so one of the
    // four orders with B elsewhere is drawn instead.
    if (Images mirror(first.rbegin(), first.rend()); !describes(mirror)) return mirror;
    return pickOne(others);
}

void PictureDescribesQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _show = options.show;
    options.show == Show::picture ? askAboutPictures(options) : askAboutOrder(options);
    _pictureChooser.onRight = [this](Math_Object* right) { dimOthers(right); };
    _groupChooser.onRight = [this](Math_Group* right) { dimOthers(right); };
    _pictureChooser.rules.delay = _groupChooser.rules.delay = 0.5f;
}

void PictureDescribesQuiz::askAboutPictures(const Options& options) {
    const Images pair = _data->getImages(0, "pair");
    // A place of 2 or more leaves the role to a draw between 0 and 1.
    const int role = options.askedPlace >= 2 ? drawNumber({0, 1}) : options.askedPlace;
    Images described;
    Images others;
    for (const ImageRef& picture : pair)
        (picture->getComparisonValue("role") == role ? described : others).push_back(picture);
    math::requireSetup(!described.empty() && !others.empty(),
                       "its pair has no picture of role " + std::to_string(role) + ", or none of another role");
    const Images pictures{pickOne(described), pickOne(others)};
    for (int id = 0; id < 2; ++id) {
        Math_Object* object = createObject(id, TouchPermission::tap, pictures[id], nullptr, {350, 350});
        object->fixWidthObject();
        _objects.push_back(object);
    }
    // Offered before the shuffle, while the described picture is still at the front.
    _pictureChooser.offer(_objects.front());
    shuffleList(_objects);
    askAbout(pictures);
}

void PictureDescribesQuiz::askAboutOrder(const Options& options) {
    const int count = options.things.draw();
    // Above and below are asked of the two ends only.
    const kit::AskedPlace rule = options.show == Show::aboveBelow
                                     ? kit::AskedPlace{.fixedBelow = 2}
                                     : kit::AskedPlace{.fixedBelow = count, .anyFrom = count};
    const kit::Place place =
        rule.settle(options.askedPlace, count, [this](kit::Range range) { return drawNumber(range); });
    const kit::PlaceGrid line =
        options.show == Show::leftRight ? kit::PlaceGrid::row(count) : kit::PlaceGrid::column(count);
    const int asked = line.cellAt(place);

    Images pictures;
    if (options.allDiffer || count == 2) {
        pictures = _data->getImages(count, options.same);
    } else {
        pictures = _data->getImages(2, options.same);
        // Makes A B B. The size test keeps back() off an empty list, and a short list then fails
        // the check below.
        if (pictures.size() == 2) pictures.push_back(pictures.back());
    }
    math::requireSetup(std::ssize(pictures) == count, "it has too few pictures that share " + options.same);
    // What the sentence says, of the looks of the pictures: the asked one at its place, or above or below the one
    // beside it.
    const std::string askedLook = pictures[asked]->path;
    // Only the above or below sentence uses this. With three things and cell 2 asked it is cell 1;
    // with two and cell 1 asked it is cell 0.
    const std::string besideLook = pictures[asked == 0 ? 1 : count - 2]->path;
    const bool above = place == kit::Place::first;
    const Describes describes = [&](const Images& order) {
        if (options.show != Show::aboveBelow) return order[asked]->path == askedLook;
        for (int cell = 0; cell < count; ++cell) {
            for (int other = 0; other < count; ++other) {
                // Any distance counts, not just neighbours: if A is above B in A B C, it is so in
                // A C B too, which therefore can't serve as the wrong order. Where both looks are
                // the same and above is false, a cell would count as below itself without the cell
                // != other test.
                if (order[cell]->path == askedLook && order[other]->path == besideLook && cell != other &&
                    (cell < other) == above)
                    return true;
            }
        }
        return false;
    };
    const std::optional<Images> other = otherOrder(pictures, describes);
    math::requireSetup(other.has_value(), "its pictures look alike, so no other order of them is wrong");

    // The sides in a line add up to 360 either way, 2 × 180 or 3 × 120.
    const float side = count == 2 ? 180 : 120;
    for (int id = 0; id < 2; ++id) {
        const Images& order = id == 0 ? pictures : *other;
        Objects things;
        for (int cell = 0; cell < count; ++cell)
            things.push_back(createObject(cell, TouchPermission::none, order[cell], nullptr, {side, side}));
        _objects.insert(_objects.end(), things.begin(), things.end());
        Math_Group* group = createGroup(id, things, count, {side, side});
        line.isRow() ? group->setGroupQueue(count, 1) : group->setGroupQueue(1, count);
        group->setBackground(groupBG());
        _groups.push_back(group);
    }
    // Group 0 holds the order the sentence was made from, and is at the front only until the
    // shuffle.
    _groupChooser.offer(_groups.front());
    shuffleList(_groups);

    // The asked thing first, then the one beside it, and of three the far one last.
    Images named{pictures[asked]};
    if (count == 2) named.push_back(pictures[1 - asked]);
    if (count == 3) {
        // The three cell numbers add up to 3, so taking away two leaves the third: asked 0 gives 1
        // then 2, asked 2 gives 1 then 0, and asked 1 gives 2 then 0.
        const int beside = asked == 1 ? 2 : 1;
        named.push_back(pictures[beside]);
        named.push_back(pictures[3 - asked - beside]);
    }
    askAbout(named);
    _question->setKeywordValue(static_cast<int>(place));
}

void PictureDescribesQuiz::dimOthers(Node* right) {
    const auto dim = [right](Node* choice) {
        if (choice == right) return;
        // Opacity has to cascade through the whole tree, or the fade set on a group would not
        // reach the things inside it.
        choice->forEachInTree([](Node& node) { node.setCascadeOpacity(true); });
        choice->setOpacity(dimmed);
    };
    for (Math_Group* group : _groups) dim(group);
    // With groups, _objects holds the things of both, the right one's included, so fading them one
    // by one would dim the right answer as well.
    if (_groups.empty()) {
        for (Math_Object* object : _objects) dim(object);
    }
}

void PictureDescribesQuiz::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(0.2f, 20);
    const kit::Motion entrance{.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
    if (_show == Show::picture) return _shownPictures.showInLine(area, entrance);
    // The pictures come in with their groups.
    _shownGroups.showInLine(area, entrance);
}
