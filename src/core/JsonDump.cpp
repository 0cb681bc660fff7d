/*
 * Turns parsed JSON into engine values with functions that call each other down the tree, and
 * writes values back as JSON. Two ways of reading a member take turns with depth: dumpValueMap
 * hands a named object to processObjectVM, which hands the objects in it back to dumpValueMap. A
 * member read as null is dropped. Writing prunes a copy with writable before making the text.
 */
#include "core/JsonDump.h"

#include <rapidjson/document.h>

#include "core/kqhelper/InputChecks.h"

using namespace engine;

namespace {

/// A number or a text; null for anything else.
Value scalarOf(const Json& json) {
    if (json.isInt()) return json.getInt(0);
    if (json.isDouble()) return json.getNumber(0);
    if (!json.isString()) return {};
    const Value text = json.getRawString("");
    // The text "12" becomes the number 12, while "12a" and "" stay texts.
    return JsonDump::StringIsNumber(text.asString()) ? text.asInt() : text;
}

Value outerMemberOf(const Json& json) {
    if (json.isBool()) return json.getBool(false);
    if (json.isArray()) return JsonDump::dumpValueVector(json);
    if (!json.isObject()) return scalarOf(json);
    // The first name alone decides: {"": 5, "b": 7} becomes the list [5, 7], {"b": 7} stays a map.
    // The count is tested first because an empty object has no first member to look at.
    const bool isNamed = json.count() > 0 && json.raw().MemberBegin()->name.GetStringLength() > 0;
    return isNamed ? Value(JsonDump::processObjectVM(json)) : Value(JsonDump::processObjectVV(json));
}

// A bool falls through to scalarOf and comes back null. In {"a": {"b": true, "c": {"d": true}}} b
// is dropped, but d is kept, since c is read by dumpValueMap again.
Value innerMemberOf(const Json& json) {
    if (json.isArray()) return JsonDump::dumpValueVector(json);
    return json.isObject() ? JsonDump::dumpValueMap(json) : scalarOf(json);
}

ValueMap readMembers(const Json& object, Value (*read)(const Json&)) {
    ValueMap map;
    for (const auto& [name, member] : object.getMembers()) {
        if (Value value = read(member); !value.isNull()) map[name] = std::move(value);
    }
    return map;
}

/// Leaves out what JSON text is not to hold.
Value writable(const Value& value) {
    if (value.isVector()) {
        ValueVector items;
        for (const Value& item : value.asVector()) {
            // Dropping an item moves the later ones up: [1, null, true, 2] is written as [1, 2].
            if (!item.isNull() && !item.isBool()) items.push_back(writable(item));
        }
        return items;
    }
    if (!value.isMap()) return value;
    ValueMap members;
    for (const auto& [name, item] : value.asMap()) {
        if (!item.isNull()) members.emplace(name, writable(item));
    }
    return members;
}

}  // namespace

ValueMap JsonDump::dumpValueMap(const Json& object) {
    return readMembers(object, outerMemberOf);
}

ValueMap JsonDump::processObjectVM(const Json& object) {
    return readMembers(object, innerMemberOf);
}

ValueVector JsonDump::dumpValueVector(const Json& array) {
    ValueVector vector;
    for (const Json& element : array.getArray()) {
        const Value scalar = scalarOf(element);
        // Each element yields exactly one entry, so indices match the array: [1, "2", true]
        // becomes 1, 2 and an empty map.
        vector.push_back(scalar.isNull() ? dumpValueMap(element) : scalar);
    }
    return vector;
}

ValueVector JsonDump::processObjectVV(const Json& object) {
    ValueVector vector;
    for (const auto& [name, member] : object.getMembers()) {
        if (member.isInt()) vector.emplace_back(member.getInt(0));
    }
    return vector;
}

// Unlike dumpValueVector it converts no texts: [1, "2", 4] gives [1, 4].
ValueVector JsonDump::getArrayNumber(const Json& array) {
    ValueVector vector;
    for (const Json& element : array.getArray()) {
        if (element.isInt()) vector.emplace_back(element.getInt(0));
    }
    return vector;
}

bool JsonDump::StringIsNumber(std::string_view text) {
    return !text.empty() && kqhelper::string::isValidNumber(text);
}

ValueMap JsonDump::dumpValueMapFromString(std::string_view text) {
    return dumpValueMap(Json::fromText(text));
}

ValueVector JsonDump::dumpValueVectorFromString(std::string_view text) {
    return dumpValueVector(Json::fromText(text));
}

std::string JsonDump::MapToString(const ValueMap& map) {
    return writable(map).toJson();
}

std::string JsonDump::VectorToString(const ValueVector& vector) {
    return writable(vector).toJson();
}

rapidjson::Value JsonDump::AddMapToDocument(rapidjson::Document& document, const ValueMap& map) {
    // The parsed Json is a temporary, so its tree is copied with the document's allocator. The
    // result is usable as long as that allocator lives.
    return {Json::fromText(MapToString(map)).raw(), document.GetAllocator()};
}

rapidjson::Value JsonDump::AddVectorToDocument(rapidjson::Document& document, const ValueVector& vector) {
    return {Json::fromText(VectorToString(vector)).raw(), document.GetAllocator()};
}
