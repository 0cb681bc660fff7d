/*
 * Builds JSON by joining finished pieces of text, with no tree behind them. Strings are escaped
 * once, when their Json is made, so object(), array() and add() can copy the text of their parts
 * unchanged.
 */
#include "server/call/Json.h"

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace server {

Json::Json(double value) : _text(fmt::format("{:.1f}", value)) {}

Json::Json(std::string_view value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // An empty view may hold a null pointer, which the writer does not accept. The explicit length
    // means that the view needs no terminator.
    writer.String(value.empty() ? "" : value.data(), static_cast<rapidjson::SizeType>(value.size()));
    _text.assign(buffer.GetString(), buffer.GetSize());
}

Json Json::object(std::initializer_list<Member> members) {
    Json result;
    for (const auto& [name, value] : members) result.add(name, value);
    return result;
}

Json Json::array(const std::vector<Json>& elements) {
    Json result;
    result._text = "[";
    for (const Json& element : elements) {
        if (result._text.size() > 1) result._text += ',';
        result._text += element._text;
    }
    result._text += ']';
    return result;
}

void Json::add(std::string_view name, const Json& value) {
    // Reopens the object by dropping its "}", so this must be an object. "{}" becomes "{", whose
    // length of 1 means that no comma is due. A name added twice is written twice.
    _text.pop_back();
    if (_text.size() > 1) _text += ',';
    _text.append(Json(name)._text).append(":").append(value._text).append("}");
}

}  // namespace server
