#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/pack/Json.h"

// Variables, expressions and ranges, which every kind of source shares. docs/assets.md describes them.
namespace pack {

using Variables = std::map<std::string, Json, std::less<>>;

/// Replaces each "{expression}" in the value's strings and keys, repeats the list items that have a "for", drops those
/// whose "if" is false, and unrolls keys that hold ranges.
Json substitute(const Json& value, const Variables& variables);

/// The name under which each turn of a range keeps how many turns the range has. No expression can name it.
inline std::string turnCountOf(std::string_view variable) {
    return "#" + std::string(variable);
}

/// Unrolls one line of a table: the ranges in its key ("number/{n=0..9}.png") and the rows of its "for". The results
/// are substituted.
Json::Object unroll(const std::string& key, const Json& value, const Variables& variables = {});

/// `over` laid on `base`: objects are merged member by member; anything else, or one with a "use", replaces.
Json merge(Json base, const Json& over);

/// The items of a list and of the lists in it, without the nulls.
Json::Array flatten(const Json& list);

/// The parts between separators, without the spaces round them. Empty parts are left out.
std::vector<std::string> split(std::string_view text, char separator);

}  // namespace pack
