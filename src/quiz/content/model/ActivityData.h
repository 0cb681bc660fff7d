#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quiz/content/model/CommonImage.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/model/NumberPool.h"

namespace kqdata {

/// The two keys that name no property of the pictures: "id", the picture itself, so that a group by it is one picture;
/// and "none", a number that all pictures share, so that a group by it is any pictures.
inline constexpr std::string_view itselfKey = "id";
inline constexpr std::string_view noKey = "none";

/// What a picture has for a key: a text or a number.
using Value = std::variant<std::monostate, int, std::string>;

/// Whether a key names a text ("color") rather than a number ("weight"). The key "none" is a number that all share.
bool isProperty(std::string_view key);
Value valueOf(const math::resource::Image& image, std::string_view key);

/// Whether a request ends with a white picture of each group, for the child to colour.
enum class White { Without, With };
/// Whether copies may make up for pictures that a group lacks.
enum class Clones { Forbidden, Allowed };

/// The pictures and numbers of one activity, handed out without repeats for as long as the lesson lasts.
/// When the supply runs short it is refilled; a request that even a full supply cannot meet throws math::SetupError.
/// A group is the unused pictures that share their value for a key. The key "id" stands for one picture, repeated.
class ActivityData {
public:
    using ImageRef = math::ImageRef;
    using Images = math::Images;

    /// Draws on the shared set of that name, or for "none" on the "icons.json" of the folder.
    ActivityData(const std::string& folder, std::string_view typeName);
    explicit ActivityData(Images pictures);

    /// True hands pictures out in file order until the first refill.
    void setGetSequenceImage(bool inSequence) { _inSequence = inSequence; }

    ImageRef getImage();
    /// So many different pictures.
    Images getImages(int count);
    /// So many pictures of one group, or all of it for 0; then a white one, when asked for.
    Images getImages(int count, const std::string& key, White white = White::Without);
    /// counts[i] pictures of the i-th of as many groups; then a white one of each group, when asked for.
    Images getImages(const std::vector<int>& counts, const std::string& key, White white = White::Without);
    /// Of one group: `alike` pictures that agree in all the filter keys, then `unlike` pictures that differ from them.
    Images getImages(int alike, int unlike, const std::string& key, const std::vector<std::string>& filterKeys,
                     Clones clones);
    /// So many pictures with that value, or all unused ones (perhaps none) for 0. It marks nothing as used.
    Images getImages(int count, const std::string& key, const Value& value);
    /// Of one group: counts[i] pictures of its i-th sub-group by the second key. The second key "id" repeats a picture
    /// of its own for each count, and "none" the same one for all. Under the key "id" each group is one picture, so
    /// each count repeats a picture of its own, and these differ in the second key.
    Images getImagesFilter(const std::vector<int>& counts, const std::string& key, const std::string& secondKey);

    /// Own pictures that have the static value for the static key are kept for getImagesStaticValue alone. The first
    /// value takes effect at the next request, a later one at the next refill.
    void setStaticValue(Value value) { _staticValue = std::move(value); }
    const Value& getStaticValue() const { return _staticValue; }
    void setStaticValueKey(std::string key) { _staticKey = std::move(key); }
    const std::string& getStaticValueKey() const { return _staticKey; }
    bool hasStaticValue() const { return !std::holds_alternative<std::monostate>(_staticValue); }
    /// So many of the kept pictures, or all that are left for 0.
    Images getImagesStaticValue(int count);

    /// The unused pictures, or the kept ones that are left. It is never empty, and marks nothing.
    Images getUnuseImages(bool kept = false);
    /// The refill.
    void onOverImages();

    /// True keeps both pools of numbers in rising order until they are used up.
    void setGetSequenceData(bool inSequence);

    /// A pool keeps the range that it has, also from an earlier play of the activity, until that is reset.
    void setRangeOfData(int minimum, int maximum) { _numbers.fill(minimum, maximum); }
    int getNumber() { return _numbers.draw(1).front(); }
    std::vector<int> getNumbers(int count) { return _numbers.draw(count); }
    void setNumberUsedForRandom(int value) { _numbers.markUsed(value); }
    /// Empties the pool, so that the next range fills it.
    void resetRangeOfData() { _numbers.clear(); }
    /// The refill: every number is free again, in a new order.
    void onOverNumbers() { _numbers.reset(); }
    /// In the pool's order.
    std::vector<Number> getUnuseNumber() const { return _numbers.unused(); }
    void setNumberUsed(const Number& number) { _numbers.markUsed(number.value); }

    void setRangeOfData2nd(int minimum, int maximum) { _numbers2nd.fill(minimum, maximum); }
    int getNumber2nd() { return _numbers2nd.draw(1).front(); }
    std::vector<int> getNumbers2nd(int count) { return _numbers2nd.draw(count); }
    void resetRangeOfData2nd() { _numbers2nd.clear(); }
    void onOverNumbers2nd() { _numbers2nd.reset(); }
    std::vector<Number> getUnuseNumber2nd() const { return _numbers2nd.unused(); }
    void setNumberUsed2nd(const Number& number) { _numbers2nd.markUsed(number.value); }

private:
    using Pick = std::function<std::optional<Images>(const Images& group)>;

    /// For each count a picture of its own, so many times over; the pictures differ in the key.
    Images picturesOfTheirOwn(const std::vector<int>& counts, const std::string& key);
    Images pickFromGroup(const std::string& key, const std::string& wanted, const Pick& pick);
    Images list(bool kept);
    Images listAtLeast(int count, bool kept);
    void markStatic();

    Images _pictures;
    CommonType _type = CommonType::none;
    bool _inSequence = false;
    Value _staticValue;
    std::string _staticKey;
    bool _staticMarked = false;
    NumberPool _numbers;
    NumberPool _numbers2nd;
};

}  // namespace kqdata
