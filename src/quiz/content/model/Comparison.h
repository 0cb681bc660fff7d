#pragma once

#include <string>
#include <string_view>

namespace math::resource {
class Image;
}

namespace math::comparison {

/// The one field on which two things are compared. `speed` and `distance` never compare equal.
enum class Key {
    id,
    name,
    kind,
    family,
    color,
    like,
    size,
    height,
    width,
    length,
    weight,
    hold,
    number,
    character,
    position,
    speed,
    time,
    distance,
};

/// What a quiz knows of a thing when it judges an answer. A number that the thing does not have is -1.
struct Value {
    std::string id;
    std::string set;
    std::string name;
    std::string family;
    std::string kind;
    std::string color;
    std::string position;
    std::string like;
    /// The size level: 0 is the largest picture.
    int size = 0;
    int height = 0;
    int width = 0;
    int length = 0;
    int weight = 0;
    int hold = 0;
    int number = 0;
    int character = 0;
    int speed = 0;
    int time = 0;
    int distance = 0;

    bool operator==(const Value&) const = default;

    /// Sets a field by its name, such as "number" or "color". Any other name changes nothing.
    void setField(std::string_view field, int value);
    void setField(std::string_view field, std::string text);
};

/// The record of a content item, with the item's own "size" and "time".
Value valueOf(const resource::Image& item);
/// A record whose every field reads as this number or text.
Value valueOf(int number);
Value valueOf(const std::string& text);

/// -1, 0 or 1; positive when `a` is the greater. Under `size` the lower level is the greater.
int compare(const Value& a, const Value& b, Key key);

}  // namespace math::comparison
