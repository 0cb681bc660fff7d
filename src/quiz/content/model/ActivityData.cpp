/*
 * Hands out pictures by setting marks on the shared picture objects, so that later requests pass
 * them over. A request takes a listing of unused pictures, sorts it into groups by their value for
 * a key where it needs to, and picks from these. One that falls short calls onOverImages, which
 * frees the pictures, and tries again before it throws SetupError. Kept pictures are held apart by
 * a second mark, which markStatic sets along with the first. With a named set the pictures come
 * from CommonImage, and this object's own list stays empty.
 */
#include "quiz/content/model/ActivityData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ResHelper.h"

namespace kqdata {

using math::ImageRef;
using math::Images;
using math::SetupError;

namespace {

using Groups = std::vector<Images>;

CommonType commonTypeNamed(std::string_view name) {
    // The position in this list becomes the enum's value, so the order must match CommonType:
    // "dot" gives 2.
    constexpr std::array<std::string_view, 5> names{"none", "common", "dot", "blocks", "shape_2d"};
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) throw SetupError(fmt::format("there is no picture set \"{}\"", name));
    return static_cast<CommonType>(found - names.begin());
}

/// A number given for a text key is read as its digits, and a text given for a number key as a number.
bool hasValue(const ImageRef& image, std::string_view key, const Value& value) {
    const int* number = std::get_if<int>(&value);
    const std::string* text = std::get_if<std::string>(&value);
    // An unset value matches no picture. markStatic relies on this when there is no static value.
    if (!number && !text) return false;
    if (isProperty(key))
        return image->getText(key, math::MathLanguage::English) == (text ? *text : std::to_string(*number));
    return image->getComparisonValue(key) == (number ? *number : std::atoi(text->c_str()));
}

Images withValue(Images list, std::string_view key, const Value& value) {
    std::erase_if(list, [&](const ImageRef& image) { return !hasValue(image, key, value); });
    return list;
}

/// In the order in which their values are first met.
Groups groupsOf(const Images& list, std::string_view key) {
    // values[i] is the value that groups[i] shares, so both grow together. Red, blue, red gives
    // two groups: the two red ones, then the blue one.
    std::vector<Value> values;
    Groups groups;
    for (const ImageRef& image : list) {
        const Value value = valueOf(*image, key);
        const std::size_t index = std::ranges::find(values, value) - values.begin();
        if (index == values.size()) {
            values.push_back(value);
            groups.emplace_back();
        }
        groups[index].push_back(image);
    }
    return groups;
}

using math::isWhite;

Images firstOf(Images list, int count) {
    // A count beyond the list gives the whole list and a negative one gives none, so callers that
    // need an exact number check the size themselves.
    list.resize(std::clamp<std::ptrdiff_t>(count, 0, std::ssize(list)));
    return list;
}

void append(Images& list, const Images& more) {
    list.insert(list.end(), more.begin(), more.end());
}

Images markedUsed(Images list) {
    // The list is a copy, but its entries refer to the pool's own pictures, so the mark is seen by
    // every later listing.
    for (const ImageRef& image : list) image->used = true;
    return list;
}

/// Picture i, counts[i] times over.
Images repeated(const Images& pictures, const std::vector<int>& counts) {
    // Counts 2, 0, 1 over a, b, c give a, a, c. There must be at least as many pictures as counts.
    // The repeats are the same object, not clones.
    Images result;
    for (std::size_t i = 0; i < counts.size(); ++i) result.insert(result.end(), std::max(counts[i], 0), pictures[i]);
    return result;
}

/// The first pictures of a list, made up to the count with copies of any of them.
Images filledWithClones(const Images& list, int count) {
    // Two pictures and a count of 5 give both pictures and three clones. The list must not be
    // empty unless the count is 0, as a clone needs a model.
    Images result = markedUsed(firstOf(list, count));
    while (std::ssize(result) < count) result.push_back(engine::pickOne(list)->clone());
    return result;
}

/// How many pictures a group can give; -1 when it lacks the white one that is wanted.
int supplyOf(const Images& group, White white) {
    // White pictures are left out of the supply only when one is wanted: three pictures, one of
    // them white, supply 2 with White::With and 3 without. The -1 makes a group without a white
    // one fail even a count of 0.
    const auto whites = white == White::With ? std::ranges::count_if(group, isWhite) : 0;
    return white == White::With && whites == 0 ? -1 : static_cast<int>(std::ssize(group) - whites);
}

/// The first groups, when each can give its count.
std::optional<Groups> leadingGroups(Groups groups, const std::vector<int>& counts, White white) {
    if (groups.size() < counts.size()) return std::nullopt;
    groups.resize(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (supplyOf(groups[i], white) < counts[i]) return std::nullopt;
    }
    return groups;
}

/// A group for each count, if there is any such choice. Serving the largest count first never spoils one.
std::optional<Groups> fittingGroups(Groups groups, const std::vector<int>& counts, White white) {
    // Groups are passed by copy here, so they are all still there for the search below.
    if (auto leading = leadingGroups(groups, counts, white)) return leading;

    std::vector<int> largestFirst(counts.size());
    std::iota(largestFirst.begin(), largestFirst.end(), 0);
    // Counts 1 and 3 over groups of 3 and 1 show why: served in order, the 1 would take the large
    // group and leave too little for the 3.
    std::ranges::stable_sort(largestFirst, std::greater{}, [&](int i) { return counts[i]; });

    Groups chosen(counts.size());
    for (const int i : largestFirst) {
        const auto group =
            std::ranges::find_if(groups, [&](const Images& g) { return supplyOf(g, white) >= counts[i]; });
        if (group == groups.end()) return std::nullopt;
        // Stored under the count's own index, so the result lines up with `counts` although the
        // groups were served in another order.
        chosen[i] = std::move(*group);
        groups.erase(group);
    }
    return chosen;
}

}  // namespace

bool isProperty(std::string_view key) {
    // A key outside this list is treated as a text, so a new number key has to be added here to be
    // compared as a number.
    constexpr std::array<std::string_view, 12> numberKeys{"number", "pair",  "role", "weight", "height", "ordinal",
                                                          "length", "width", "hold", "time",   "size",   "none"};
    return std::ranges::find(numberKeys, key) == numberKeys.end();
}

/// Pictures are told apart by their English, so that two that one Vietnamese word names stay two.
Value valueOf(const math::resource::Image& image, std::string_view key) {
    if (isProperty(key)) return image.getText(key, math::MathLanguage::English);
    return image.getComparisonValue(key);
}

ActivityData::ActivityData(const std::string& folder, std::string_view typeName) : _type(commonTypeNamed(typeName)) {
    if (_type == CommonType::none) _pictures = math::resource::ResHelper::getImages(folder + "icons.json", {}, folder);
}

ActivityData::ActivityData(Images pictures) : _pictures(std::move(pictures)) {}

void ActivityData::setGetSequenceData(bool inSequence) {
    _numbers.setInSequence(inSequence);
    _numbers2nd.setInSequence(inSequence);
}

ImageRef ActivityData::getImage() {
    return getImages(1).front();
}

Images ActivityData::getImages(int count) {
    return markedUsed(firstOf(listAtLeast(count, false), count));
}

Images ActivityData::getImages(int count, const std::string& key, White white) {
    // One picture and clones of it. A count of 0 still gives one, and `white` plays no part.
    if (key == itselfKey) return filledWithClones({getImage()}, std::max(count, 1));

    const std::string wanted = fmt::format("{} pictures{}", count, white == White::With ? " and a white one" : "");
    return pickFromGroup(key, wanted, [&](Images group) -> std::optional<Images> {
        ImageRef blank;
        if (white == White::With) {
            const auto found = std::ranges::find_if(group, isWhite);
            if (found == group.end()) return std::nullopt;
            blank = *found;
            // Taken out before the count is checked, so that the white picture neither fills a
            // place among the others nor appears twice.
            group.erase(found);
        }
        if (std::ssize(group) < count) return std::nullopt;

        Images result = markedUsed(count > 0 ? firstOf(group, count) : group);
        if (blank) result.push_back(blank);
        // With a count the white picture stays unused and can end another request for this group;
        // a request for the whole group uses it up too.
        return count > 0 ? result : markedUsed(result);
    });
}

Images ActivityData::getImages(const std::vector<int>& counts, const std::string& key, White white) {
    if (key == itselfKey) return repeated(getImages(static_cast<int>(counts.size())), counts);

    // The first try takes the leading groups as they come. Only after a refill are counts matched
    // to whichever groups are large enough.
    std::optional<Groups> groups = leadingGroups(groupsOf(getUnuseImages(), key), counts, white);
    if (!groups) {
        onOverImages();
        groups = fittingGroups(groupsOf(getUnuseImages(), key), counts, white);
    }
    if (!groups) {
        throw SetupError(fmt::format("the pictures do not make groups of {} by \"{}\"", fmt::join(counts, ", "), key));
    }

    Images result, blanks;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The whole group is marked, also the pictures beyond its count, so that the next request
        // meets other groups.
        Images group = markedUsed((*groups)[i]);
        if (white == White::With) {
            // The search cannot miss, since supplyOf turned down groups without a white one.
            // Further whites of the group are dropped.
            blanks.push_back(*std::ranges::find_if(group, isWhite));
            std::erase_if(group, isWhite);
        }
        append(result, firstOf(group, counts[i]));
    }
    // For counts 2 and 1 the order is a, a, b, then the white a and the white b.
    append(result, blanks);
    return result;
}

Images ActivityData::getImages(int alike, int unlike, const std::string& key,
                               const std::vector<std::string>& filterKeys, Clones clones) {
    const std::string wanted = fmt::format("{} alike and {} unlike in {}", alike, unlike, fmt::join(filterKeys, ", "));
    return pickFromGroup(key, wanted, [&](const Images& group) -> std::optional<Images> {
        // The group's first picture is the model: those that share all its filter values pass, and
        // one differing value puts a picture among the others.
        Images passing = group;
        for (const std::string& filter : filterKeys)
            passing = withValue(passing, filter, valueOf(*group.front(), filter));
        Images others = group;
        std::erase_if(others, [&](const ImageRef& image) { return std::ranges::count(passing, image) > 0; });

        const bool tooFew = std::ssize(passing) < alike || std::ssize(others) < unlike;
        // Some picture must differ even when clones are allowed, because a clone of a passing one
        // would not be unlike.
        if (others.empty() || (tooFew && clones == Clones::Forbidden)) return std::nullopt;
        Images result = filledWithClones(passing, alike);
        append(result, filledWithClones(others, unlike));
        return result;
    });
}

Images ActivityData::getImages(int count, const std::string& key, const Value& value) {
    Images matches = withValue(getUnuseImages(), key, value);
    if (count <= 0) return matches;

    // For "id" a single match is enough, because it is repeated to make up the count.
    const int needed = key == itselfKey ? 1 : count;
    if (std::ssize(matches) < needed) {
        onOverImages();
        matches = withValue(getUnuseImages(), key, value);
    }
    if (std::ssize(matches) < needed) {
        throw SetupError(fmt::format("fewer than {} pictures have the wanted \"{}\"", needed, key));
    }
    return key == itselfKey ? Images(count, matches.front()) : firstOf(matches, count);
}

Images ActivityData::getImagesFilter(const std::vector<int>& counts, const std::string& key,
                                     const std::string& secondKey) {
    const std::string wanted = fmt::format("sub-groups of {} by \"{}\"", fmt::join(counts, ", "), secondKey);
    // Groups by "id" hold one picture each and could never be split by a second key, so this case
    // draws across the whole supply.
    if (key == itselfKey && secondKey != noKey) return picturesOfTheirOwn(counts, secondKey);
    return pickFromGroup(key, wanted, [&](Images group) -> std::optional<Images> {
        if (secondKey == noKey) return markedUsed(repeated(Images(counts.size(), group.front()), counts));
        if (secondKey == itselfKey) {
            if (group.size() < counts.size()) return std::nullopt;
            return markedUsed(repeated(group, counts));
        }

        // Sub-groups are met from the group's end: red, red, blue puts the blue one first, and the
        // leading picture comes last.
        std::ranges::reverse(group);
        const std::optional<Groups> subGroups = fittingGroups(groupsOf(group, secondKey), counts, White::Without);
        if (!subGroups) return std::nullopt;
        Images result;
        for (std::size_t i = 0; i < counts.size(); ++i) append(result, firstOf((*subGroups)[i], counts[i]));
        return markedUsed(result);
    });
}

Images ActivityData::getImagesStaticValue(int count) {
    // At least one is asked for, so that 0 refills or throws when no kept picture is left instead
    // of giving an empty list.
    Images kept = listAtLeast(std::max(count, 1), true);
    if (count > 0) kept.resize(count);
    for (const ImageRef& image : kept) image->staticUsed = true;
    return kept;
}

Images ActivityData::getUnuseImages(bool kept) {
    return listAtLeast(1, kept);
}

void ActivityData::onOverImages() {
    if (_type != CommonType::none) return CommonImage::getInstance()->reset(_type);
    // Resets both marks, so kept pictures return as well. The shuffle is what ends the file order.
    markStatic();
    engine::shuffleList(_pictures);
}

Images ActivityData::list(bool kept) {
    if (_type != CommonType::none) return CommonImage::getInstance()->getUnuseImages(_type);
    // Done once, at the first listing after a value is set, and without a shuffle, so that the
    // file order survives. It also frees pictures that were used before.
    if (hasStaticValue() && !std::exchange(_staticMarked, true)) markStatic();

    Images listing = _pictures;
    // A kept picture that is still to be had is marked used but not staticUsed; an ordinary one
    // need only be not used.
    std::erase_if(listing,
                  [kept](const ImageRef& image) { return kept ? !image->used || image->staticUsed : image->used; });
    if (!_inSequence) engine::shuffleList(listing);
    return listing;
}

Images ActivityData::listAtLeast(int count, bool kept) {
    Images listing = list(kept);
    if (std::ssize(listing) >= count) return listing;

    // With two pictures left and three wanted, the two go back into the full supply rather than
    // being handed out first.
    onOverImages();
    listing = list(kept);
    if (std::ssize(listing) >= count) return listing;
    throw SetupError(
        fmt::format("{} {}pictures are wanted, and there are {}", count, kept ? "kept " : "", listing.size()));
}

/// Offers `pick` the group of the first unused picture. When that will not do, the supply is refilled and every picture
/// in turn leads its group, so that a request which can be met is met.
Images ActivityData::picturesOfTheirOwn(const std::vector<int>& counts, const std::string& key) {
    // One picture from each of as many groups as there are counts makes them differ in the key:
    // counts 3 and 2 ask two groups for one picture each, then repeat them 3 and 2 times.
    const std::vector<int> ones(counts.size(), 1);
    std::optional<Groups> groups = leadingGroups(groupsOf(getUnuseImages(), key), ones, White::Without);
    if (!groups) {
        onOverImages();
        groups = fittingGroups(groupsOf(getUnuseImages(), key), ones, White::Without);
    }
    if (!groups) {
        throw SetupError(fmt::format("fewer than {} of its pictures differ in \"{}\"", counts.size(), key));
    }
    Images pictures;
    for (const Images& group : *groups) pictures.push_back(group.front());
    return markedUsed(repeated(pictures, counts));
}

// `pick` may run many times, so it must mark pictures only once it is sure of a result; a failed
// try would otherwise use them up. front() relies on getUnuseImages throwing rather than returning
// an empty list.
Images ActivityData::pickFromGroup(const std::string& key, const std::string& wanted, const Pick& pick) {
    if (auto result = pick(groupsOf(getUnuseImages(), key).front())) return *result;

    onOverImages();
    const Images listing = getUnuseImages();
    for (const ImageRef& leader : listing) {
        Images group = withValue(listing, key, valueOf(*leader, key));
        // Brings the leader to the front, where picks look for their model: with c leading, a, b,
        // c becomes c, a, b.
        std::rotate(group.begin(), std::ranges::find(group, leader), group.end());
        if (auto result = pick(group)) return *result;
    }
    throw SetupError(fmt::format("no group of pictures by \"{}\" has {}", key, wanted));
}

void ActivityData::markStatic() {
    for (const ImageRef& image : _pictures) {
        // Ordinary requests skip a kept picture because it counts as used. The rest start as
        // staticUsed, so that using one later does not make it look kept. Without a static value
        // every picture is free, and none is kept.
        image->used = hasValue(image, _staticKey, _staticValue);
        image->staticUsed = !image->used;
    }
}

}  // namespace kqdata
