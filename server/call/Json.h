#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

/// A JSON value that is only ever written, so it is kept as its text.
class Json {
public:
    using Member = std::pair<std::string_view, Json>;

    /// An empty object.
    Json() = default;
    Json(bool value) : _text(value ? "true" : "false") {}
    Json(int value) : _text(std::to_string(value)) {}
    Json(std::int64_t value) : _text(std::to_string(value)) {}
    Json(double value);
    Json(std::string_view value);
    Json(const char* value) : Json(std::string_view(value)) {}
    Json(const std::string& value) : Json(std::string_view(value)) {}

    static Json object(std::initializer_list<Member> members);
    static Json array(const std::vector<Json>& elements = {});

    /// Adds a member to an object.
    void add(std::string_view name, const Json& value);

    const std::string& text() const { return _text; }

private:
    std::string _text = "{}";
};

}  // namespace server
