// What the comparing and sorting quizzes work out about their pictures before any is shown.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/content/model/Comparison.h"
#include "quiz/framework/Math_Object.h"
#include "quiz/kit/Draws.h"

namespace kit {

/// The key of that name, such as "weight", "color" or "name_1"; none for an unknown name.
std::optional<math::comparison::Key> keyNamed(std::string_view name);
/// The key that the option at `path` names, or `fallback` when it is missing. Any other name compares the pictures
/// themselves (`id`), and is named in a logged warning.
math::comparison::Key readKey(const Json& options, std::string_view fallback, const math::JSON::Path& path);
/// The key that a name read from the option at `path` names, as `readKey` reads it.
math::comparison::Key keyCalled(std::string_view name, const math::JSON::Path& path);

/// A key of the pictures that an option names, by which the data set hands them out: a property ("color", "name_1"),
/// "id", or the data set's own "none" and "pair". Every other word is a property that no picture of the content
/// carries: it plays as one, and is named in a logged warning, so that an author sees a typo.
std::string pictureKeyNamed(std::string_view word, const math::JSON::Path& path);
/// The same for the text at `path`, or `fallback` when the option is missing.
std::string readPictureKey(const Json& options, std::string_view fallback, const math::JSON::Path& path);
/// For an option that names a key of the pictures or else one word for none, which is the data set's "none" (drawn by
/// no key) unless the option gives a word of its own ("make_sum", sums in place of pictures): the key, checked as in
/// `pictureKeyNamed`, or none for that word. `fallback` stands for a missing option.
std::optional<std::string> readPictureKeyIfAny(const Json& options, std::string_view fallback,
                                               const math::JSON::Path& path, std::string_view noneWord = "none");
/// Whether two pictures agree in a key: "id" is the picture itself, a property is its text as the screens show it, and
/// any other key its number.
bool alikeIn(const math::resource::Image& a, const math::resource::Image& b, std::string_view key);
/// What a thing shows, as `showKeyInstead` takes it: "icon" (the default) for its picture, or the key of the text of
/// its picture that it shows in its place, checked as in `pictureKeyNamed`.
std::string readShownKey(const Json& options, const math::JSON::Path& path);

/// Each kind's entry as many times as the kind has things, kind after kind: a thing's picture or its size level.
template <class Entry>
std::vector<Entry> perThing(const std::vector<Entry>& byKind, const Numbers& counts) {
    std::vector<Entry> things;
    for (std::size_t kind = 0; kind < byKind.size() && kind < counts.size(); ++kind)
        things.insert(things.end(), counts[kind], byKind[kind]);
    return things;
}

/// Pictures in sets of these sizes, one set after another: those of a set share their value of `same`, and the sets
/// differ in `different`. Where the two keys are one, each set is a group of pictures by it.
math::Images drawSets(kqdata::ActivityData& data, const Numbers& sizes, const std::string& same,
                      const std::string& different);

/// The key by which things are judged as they are drawn: weight and hold are drawn as sizes, heavier larger.
math::comparison::Key drawnKey(math::comparison::Key key);
/// Whether the things' sizes are drawn by their values for the key.
inline bool isDrawnAsSize(math::comparison::Key key) {
    return drawnKey(key) == math::comparison::Key::size;
}

/// Dense ranks, largest first: the largest value has rank 0, each smaller distinct value the next rank, and equal
/// values share one. Used as size levels, they draw the heavier thing larger.
Numbers denseRanks(std::span<const int> values);
/// Math_Object draws its size levels apart from 0 up to this one, so at most one more kinds can be told apart by size.
inline constexpr int largestSizeLevel = 4;
inline constexpr int mostSizedKinds = largestSizeLevel + 1;

/// The size level of each picture by its value for the key; a picture without the key counts as -1.
Numbers sizeLevelsBy(const math::Images& pictures, std::string_view key);

/// `total` shared out over `kinds` as evenly as can be: the first `total % kinds` get one more. Fails the set-up for
/// no kinds or a negative total.
Numbers splitEvenly(int total, int kinds);

/// For an option that names a key to show: "icon" leaves the picture; any other key shows that text or number on a
/// card in its place, a number in the quiz's own digits.
void showKeyInstead(Math_Object* object, std::string_view key, int fontIndex);

/// Which side of its box a picture keeps, taking the other from its own shape.
enum class Fit { none, width, height };
/// "width" or "height"; anything else keeps the box.
Fit readFit(const Json& options, const math::JSON::Path& path);
/// Keeps the side of the object's box that `fit` names, and gives the size that it then has.
engine::Size fitTo(Math_Object* object, Fit fit);

/// What a group stands for when it is matched by its first picture: that picture's text for a text key, or its
/// number for the key. Fails the set-up for an empty group.
kqdata::Value staticValueOf(const math::Images& group, std::string_view key);
/// Keeps back, for getImagesStaticValue, the pictures that share the first picture's value for the key.
void holdValueOf(kqdata::ActivityData& data, const math::Images& group, const std::string& key);

}  // namespace kit
