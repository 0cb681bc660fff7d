// The things that the comparing and sorting quizzes show: drawn at their size levels, keeping a side of their
// pictures, or showing a text in their place.
#pragma once

#include <optional>
#include <string>

#include "quiz/kit/Comparing.h"
#include "quiz/kit/Quiz.h"

namespace kit {

/// The two size levels of the quizzes that draw a thing big or small.
inline constexpr int bigLevel = 0;
inline constexpr int smallLevel = 2;

/// How a quiz draws its things: the box, the side of the picture that it keeps, and what it shows.
struct ThingLook {
    engine::Size size;
    Fit fit = Fit::none;
    /// "icon" for the picture, or the key of the text that is shown in its place (see `showKeyInstead`).
    std::string shown = "icon";
    /// Whether a picture smaller than its box stands on the box's floor, rather than in its middle.
    bool onFloor = false;

    /// From "object.size" and "object.fit_size"; with `showsText`, also from "object.show".
    static ThingLook read(const Json& options, bool showsText = false);
};

/// A thing of the picture in its box. With a level it is drawn at that size level; without one the picture takes the
/// box as the object makes it. It then keeps the side of its picture that the look names, and shows what it says.
Math_Object* createThing(int id, Quiz::TouchPermission touch, const math::ImageRef& picture, const ThingLook& look,
                         std::optional<int> level, int fontIndex);

/// The things of one group: `counts[kind]` of each kind's picture at the size, kind after kind, or mixed at random.
/// Each keeps the side of its picture that the fit names.
Quiz::Objects createKinds(const Numbers& counts, const std::function<math::ImageRef(int kind)>& pictureOf,
                          engine::Size size, Quiz::TouchPermission touch, bool mixed, Fit fit = Fit::none);

/// The widest and the tallest of the blocks, and at least `least`.
template <class Block>
engine::Size largestSize(const std::vector<Block*>& blocks, engine::Size least = {}) {
    for (const Block* block : blocks)
        least = {std::max(least.width, block->getWidth()), std::max(least.height, block->getHeight())};
    return least;
}

/// The first picture of each set, for sets of these sizes one after another; null for an empty set or one past the
/// pictures.
math::Images firstOfEachSet(const math::Images& pictures, const Numbers& sizes);

/// The pictures in the order of their roles, such as the owners before what they own; alike roles keep their order.
math::Images byRole(math::Images pictures);

/// The keys by which a quiz draws its sets of pictures: each set shares its value of `same`, and the sets differ in
/// `different`.
struct SetKeys {
    std::string same = "none";
    std::string different = "id";

    /// From "icon.same" and "icon.different".
    static SetKeys read(const Json& options);
    /// Pictures in sets of these sizes, one set after another.
    math::Images draw(kqdata::ActivityData& data, const Numbers& sizes) const;
};

/// The `count` pictures of the activity that share the value of `sample` for the key; those that the other draws then
/// hand out are the rest. With `tooFew`, fails the set-up so where there are fewer.
math::Images picturesLike(kqdata::ActivityData& data, const math::ImageRef& sample, const std::string& key, int count,
                          std::string_view tooFew = {});

/// The activity's picture at that place, which the option at `path` names; fails the set-up, naming the option, when
/// it is past the pictures.
math::ImageRef activityPicture(const Quiz& quiz, int index, std::string_view option);

}  // namespace kit
