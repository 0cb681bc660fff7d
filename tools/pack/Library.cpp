/*
 * Stores named definitions and works them into the sources that "use" them. resolve() keeps a
 * stack of names: for each it finds the nearest definition not yet used, fills in its parameters
 * from the result so far and merges the two. The names which that definition uses join the stack,
 * until none are left.
 */
#include "tools/pack/Library.h"

#include <fmt/format.h>

#include <algorithm>

#include "tools/pack/Expand.h"

namespace pack {
namespace {

/// The lists to which a user adds, where any other member replaces the template's.
constexpr const char* growingLists[] = {"layers", "children", "motions", "timelines"};

// Counts the leading path parts in common: art/kit/a.json and art/kit/b.json share 2. The same
// file shares its name as well, so it ranks above its neighbours.
long sharedFolders(const Origin& one, const Origin& other) {
    if (!one.file || !other.file) return 0;
    return std::distance(one.file->begin(), std::ranges::mismatch(*one.file, *other.file).in1);
}

// What is already bound stays, so the order of calls decides which size wins. A single number
// gives both w and h; a string such as "50%" binds nothing.
void bindSize(const Json& size, Variables& variables) {
    const Json::Array sides = size.list();
    if (sides.empty()) return;
    if (sides.front().isNumber()) variables.try_emplace("w", sides.front());
    if (sides.back().isNumber()) variables.try_emplace("h", sides.back());
}

/// Takes the template's parameters out of `user`, and gives the template's body with them put in.
Json instantiate(Json body, Json& user) {
    const Json parameters = body.take("params");
    Variables variables;
    bindSize(user["size"], variables);
    bindSize(body["size"], variables);
    for (const auto& [name, fallback] : parameters.members()) {
        // Taken out, so that the parameter does not end up as a member of the merged result.
        // Defaults are filled in written order and can use the parameters before them.
        Json given = user.take(name);
        variables[name] = given.isNull() ? substitute(fallback, variables) : std::move(given);
    }
    // A size written with parameters becomes a number only now.
    bindSize(substitute(body["size"], variables), variables);
    return substitute(body, variables);
}

Json withoutNulls(const Json& value) {
    // Lists are returned as they stand, with any nulls inside them.
    if (!value.isObject()) return value;
    Json::Object members;
    for (const auto& [key, member] : value.members()) {
        // What has a "use" of its own still needs its nulls, to strike out members of its template.
        if (!member.isNull()) members.emplace_back(key, member.has("use") ? member : withoutNulls(member));
    }
    return Json::object(std::move(members)).from(value.origin());
}

}  // namespace

void Library::define(const std::string& section, const std::string& name, Json definition) {
    _definitions.emplace(std::pair(section, name), std::move(definition));
}

const Json* Library::find(const std::string& section, const std::string& name, const Origin& user,
                          const std::vector<const Json*>& except) const {
    const Json* nearest = nullptr;
    for (auto [entry, end] = _definitions.equal_range({section, name}); entry != end; ++entry) {
        const Json* candidate = &entry->second;
        if (std::ranges::find(except, candidate) != except.end()) continue;
        // Strictly greater, so a tie stays with the earlier entry; a multimap keeps equal keys in
        // the order of insertion.
        if (!nearest || sharedFolders(candidate->origin(), user) > sharedFolders(nearest->origin(), user)) {
            nearest = candidate;
        }
    }
    return nearest;
}

Json Library::resolve(const std::string& section, const Json& source) const {
    Json result = source.isString() ? Json::object({{"use", source}}).from(source.origin()) : source;
    Json::Array pending = flatten(result.take("use"));
    std::vector<const Json*> used;
    while (!pending.empty()) {
        // Taken from the back: the last name is applied first, and its own bases come before the
        // names ahead of it.
        const Json name = std::move(pending.back());
        pending.pop_back();
        // Leaving out the used ones ends circular uses, and lets a definition build on a farther
        // one of the same name.
        const Json* definition = find(section, name.string(), name.origin(), used);
        if (!definition) {
            // Two styles may well have one base; only a name that nothing defines is a fault.
            if (find(section, name.string(), name.origin())) continue;
            name.fail(fmt::format("there is no \"{}\" among the {}", name.string(), section));
        }
        used.push_back(definition);
        Json body = definition->isString() ? Json::object({{"use", *definition}}) : instantiate(*definition, result);
        std::ranges::move(flatten(body.take("use")), std::back_inserter(pending));
        for (const char* list : growingLists) {
            // The lists are nested, the template's first: [a] and [b] become [[a], [b]].
            if (body.has(list) && result.has(list)) result.set(list, Json::array({body[list], result[list]}));
        }
        result = merge(std::move(body), result);
    }
    return withoutNulls(result);
}

}  // namespace pack
