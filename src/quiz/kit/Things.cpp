/*
 * Builds the objects that a quiz shows and chooses the pictures for them. ThingLook and SetKeys
 * turn options into settings, which createThing and SetKeys::draw then apply. The other functions
 * order, pick or check lists of pictures, and those that find the set-up impossible fail it
 * through requireSetup.
 */
#include "quiz/kit/Things.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Random.h"

#include "quiz/content/SetupError.h"

namespace kit {

ThingLook ThingLook::read(const Json& options, bool showsText) {
    return {.size = readSize(options, {"object", "size"}),
            .fit = readFit(options, {"object", "fit_size"}),
            .shown = showsText ? readShownKey(options, {"object", "show"}) : "icon"};
}

Math_Object* createThing(int id, Quiz::TouchPermission touch, const math::ImageRef& picture, const ThingLook& look,
                         std::optional<int> level, int fontIndex) {
    Math_Object* thing = Quiz::createObject(id, touch, picture, nullptr, look.size);
    // Tests whether a level was given, not its value, so bigLevel, which is 0, still counts as
    // one.
    if (level) {
        thing->setComparisonValue(*level);
        thing->setObjectSize(look.size, look.onFloor);
    }
    fitTo(thing, look.fit);
    showKeyInstead(thing, look.shown, fontIndex);
    return thing;
}

Quiz::Objects createKinds(const Numbers& counts, const std::function<math::ImageRef(int kind)>& pictureOf,
                          engine::Size size, Quiz::TouchPermission touch, bool mixed, Fit fit) {
    Quiz::Objects things;
    for (int kind = 0; kind < std::ssize(counts); ++kind) {
        // Counts of 2 and 3 give two objects of kind 0 and then three of kind 1. pictureOf is
        // asked once for each kind, so all of a kind share one picture.
        for (Math_Object* thing : Quiz::createPictures(counts[kind], pictureOf(kind), size, touch)) {
            fitTo(thing, fit);
            things.push_back(thing);
        }
    }
    if (mixed) shuffleList(things);
    return things;
}

math::Images firstOfEachSet(const math::Images& pictures, const Numbers& sizes) {
    math::Images firsts;
    int first = 0;
    for (const int size : sizes) {
        // Sizes 2, 0 and 3 over five pictures give picture 0, null and picture 2. The null keeps
        // the result in step with the sizes.
        firsts.push_back(size > 0 && first < std::ssize(pictures) ? pictures[first] : nullptr);
        first += size;
    }
    return firsts;
}

math::Images byRole(math::Images pictures) {
    // Each entry is dereferenced, so the list may hold no null, such as firstOfEachSet can give.
    std::ranges::stable_sort(pictures, {}, [](const math::ImageRef& p) { return p->getComparisonValue("role"); });
    return pictures;
}

SetKeys SetKeys::read(const Json& options) {
    return {.same = readPictureKey(options, "none", {"icon", "same"}),
            .different = readPictureKey(options, "id", {"icon", "different"})};
}

math::Images SetKeys::draw(kqdata::ActivityData& data, const Numbers& sizes) const {
    return data.getImagesFilter(sizes, same, different);
}

math::Images picturesLike(kqdata::ActivityData& data, const math::ImageRef& sample, const std::string& key, int count,
                          std::string_view tooFew) {
    // The sample's value has to be held before the draw, which goes by the held value. Without a
    // text in tooFew, a list of another length than count is returned as it is.
    holdValueOf(data, {sample}, key);
    math::Images pictures = data.getImagesStaticValue(count);
    if (!tooFew.empty()) math::requireSetup(std::ssize(pictures) == count, tooFew);
    return pictures;
}

math::ImageRef activityPicture(const Quiz& quiz, int index, std::string_view option) {
    const math::Images list = quiz.getImageList();
    // Checked first because the subscript below does not check; the signed size lets a negative
    // index compare properly.
    math::requireSetup(index >= 0 && index < std::ssize(list),
                       fmt::format("the option \"{}\" is past its pictures", option));
    return list[index];
}

}  // namespace kit
