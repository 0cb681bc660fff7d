#pragma once

#include <string>
#include <string_view>

#include "core/BaseSingleton.h"
#include "core/Json.h"
#include "engine/Value.h"

/// Converts loosely between JSON and the engine's values: a text of digits becomes a number, and what has no place
/// is dropped. For a faithful conversion use Value::fromJson and Value::toJson.
class JsonDump : public BaseSingleton<JsonDump> {
public:
    /// Drops nulls and whole numbers beyond 32 bits. A member that is an empty object becomes a list.
    static engine::ValueMap dumpValueMap(const Json& object);
    /// An element that is neither a number nor a text becomes a map, empty unless it is an object.
    static engine::ValueVector dumpValueVector(const Json& array);
    /// How an object inside an object is read: bools are dropped too.
    static engine::ValueMap processObjectVM(const Json& object);
    /// The members that are whole numbers.
    static engine::ValueVector processObjectVV(const Json& object);
    /// The elements that are whole numbers.
    static engine::ValueVector getArrayNumber(const Json& array);
    /// One or more digits, and nothing else.
    static bool StringIsNumber(std::string_view text);

    static engine::ValueMap dumpValueMapFromString(std::string_view text);
    static engine::ValueVector dumpValueVectorFromString(std::string_view text);

    /// Nulls are left out, and in lists bools too.
    static std::string MapToString(const engine::ValueMap& map);
    static std::string VectorToString(const engine::ValueVector& vector);
    /// The same object or list as a JSON value of the document, made with its allocator.
    static rapidjson::Value AddMapToDocument(rapidjson::Document& document, const engine::ValueMap& map);
    static rapidjson::Value AddVectorToDocument(rapidjson::Document& document, const engine::ValueVector& vector);
};
