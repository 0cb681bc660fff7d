/*
 * Turns the entries of a list into full items: itemsOf makes one or more items of an entry,
 * overlaid lays the changes on what the library defines, and resolveItems then gives each result
 * an id that no other has. The library is only read. Ids are handed out in list order, so moving
 * an entry can change the id of a later one.
 */
#include "tools/pack/content/ItemList.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "tools/pack/Expand.h"

namespace pack::content {

namespace {

/// What is laid over an item replaces its members whole: half of one picture and half of another make no picture.
Json overlaid(Json item, const Json& changes) {
    // The two keys are rivals: a change to one drops the item's other. This comes before the loop,
    // so changes that name both still set both.
    if (changes.has("picture")) item.take("art");
    if (changes.has("art")) item.take("picture");
    for (const auto& [key, value] : changes.members()) {
        item.take(key);
        // A null only removes: {"name": null} leaves an item without a name.
        if (!value.isNull()) item.set(key, value);
    }
    return item;
}

/// An item of the library is called by its key unless it has a name.
Json libraryItem(const std::string& key, const Json& definition) {
    const auto named = [&] { return Json(key).from(definition.origin()); };
    return overlaid(Json::object({{"id", named()}, {"name", named()}}).from(definition.origin()), definition);
}

/// Each condition gives a value, a list of values of which one must match, or true for any value at all.
bool matches(const Json& item, const Json& conditions) {
    return std::ranges::all_of(conditions.members(), [&](const Json::Member& condition) {
        const auto& [key, wanted] = condition;
        // False asks for the reverse: {"art": false} matches only items without art.
        if (wanted.isBool()) return item.has(key) == wanted.boolean();
        const Json::Array has = item[key].list();
        const Json::Array choices = wanted.list();
        return std::ranges::find_first_of(has, choices) != has.end();
    });
}

Json::Array answer(const Json& query, const Definitions& library) {
    query.allowOnly({"where", "except", "take", "with"});
    const Json::Array exceptions = query["except"].list();
    // Looked up just for the failure, or a misspelt exception would quietly exclude nothing.
    for (const Json& name : exceptions) library.find(name);

    Json::Array found;
    for (const auto& [key, definition] : library.all()) {
        const Json item = libraryItem(key, definition);
        if (matches(item, query["where"]) && std::ranges::count(exceptions, Json(key)) == 0) {
            // Laid on after the match, so "with" can't affect which items are chosen.
            found.push_back(overlaid(item, query["with"]));
        }
    }
    // One match is required even without "take"; "take": 3 fails on two. The resize below can
    // therefore only shorten the list, to its first matches.
    if (std::ssize(found) < std::max(query["take"].integer(1), 1)) {
        query.fail(fmt::format("only {} items of the library match {}", found.size(), query["where"].dump()));
    }
    if (query.has("take")) found.resize(std::max(query["take"].integer(), 1));
    return found;
}

Json::Array itemsOf(Json entry, const Definitions& library) {
    if (entry.isString()) return {libraryItem(entry.string(), library.find(entry))};
    if (entry.has("where")) return answer(entry, library);
    if (!entry.has("item")) return {entry};

    // Taken out so that what remains of the entry is just the changes.
    const Json key = entry.take("item");
    return {overlaid(libraryItem(key.string(), library.find(key)), entry)};
}

}  // namespace

Json::Array resolveItems(const Json& list, const Definitions& library) {
    Json::Array items;
    std::set<std::string> ids;
    for (const Json& entry : list.list()) {
        for (Json& item : itemsOf(entry, library)) {
            const std::string wanted = item.has("id")     ? item["id"].text()
                                       : item.has("name") ? item["name"].text()
                                                          : "item";
            std::string id = wanted;
            // A second "cat" becomes "cat-2", or "cat-3" if that is taken too.
            for (int n = 2; !ids.insert(id).second; ++n) id = fmt::format("{}-{}", wanted, n);
            // An id written in the entry itself is refused rather than renamed.
            if (id != wanted && entry.has("id")) entry.fail(fmt::format("two items have the id \"{}\"", wanted));
            items.push_back(std::move(item.set("id", id)));
        }
    }
    return items;
}

}  // namespace pack::content
