/*
 * Reads a folder of sources into the tables that the rest of the packer looks things up in. The
 * constructor walks the files: JSON outside games/ goes through read, which deals its sections out
 * to the members, while a file inside games/ only makes its game's folder known. Several files may
 * add to the same section. Definitions keeps named entries in the order they were added, with an
 * index by name, and refuses a name given twice.
 */
#include "tools/pack/content/Sources.h"

#include <fmt/format.h>

#include "tools/pack/Expand.h"
#include "tools/pack/Files.h"

namespace pack::content {

void Definitions::addAll(const Json& table) {
    for (const auto& [pattern, line] : table.members()) {
        for (auto& [name, definition] : unroll(pattern, line)) {
            // The index is the place that the definition takes in _all a few lines below, so
            // nothing may be added to _all in between. For a name already known, `entry` is the
            // earlier one, which the message points to.
            const auto [entry, isNew] = _indexByName.emplace(name, _all.size());
            if (!isNew) {
                line.fail(fmt::format("the {} \"{}\" is defined already, at {}", _kind, name,
                                      _all[entry->second].second.origin().text()));
            }
            _all.emplace_back(name, std::move(definition));
        }
    }
}

const Json& Definitions::find(const Json& name) const {
    const auto entry = _indexByName.find(name.string());
    if (entry == _indexByName.end()) name.fail(fmt::format("there is no {} \"{}\"", _kind, name.string()));
    return _all[entry->second].second;
}

Sources::Sources(const std::filesystem::path& folder) {
    for (const std::filesystem::path& file : filesBelow(folder)) {
        const std::filesystem::path relative = file.lexically_relative(folder);
        if (*relative.begin() != "games") {
            if (file.extension() == ".json") read(Json::load(file));
            continue;
        }

        const std::string name = std::next(relative.begin())->string();
        const std::filesystem::path gameFolder = folder / "games" / name;
        if (gameFolder == file) throw SourceError(Origin::of(file), "games/ holds only folders, one for each game");
        // The key is the name up to its first "-", or all of it without one: "7-shapes" is kept
        // under "7". Each further file of that folder finds the same path again; only a second
        // folder with the key "7" fails.
        const auto [entry, isNew] = gameFolders.emplace(name.substr(0, name.find('-')), gameFolder);
        if (entry->second != gameFolder) {
            throw SourceError(Origin::of(file),
                              fmt::format("this game has the folder {} already", entry->second.string()));
        }
    }
}

void Sources::read(const Json& file) {
    // A new section must be named here as well as read below.
    file.allowOnly({"grades", "quizzes", "games", "pictures", "animations", "motions", "phonics", "items", "activities",
                    "skill", "lessons", "sets", "tables", "worksheets", "vietnamese"});

    for (const Json& grade : file["grades"].items()) grades.push_back(grade);
    for (const Json& type : file["quizzes"].items()) quizTypes.push_back(type);
    for (const Json::Member& type : file["games"].members()) gameTypes.push_back(type);
    for (const auto& [spelling, phones] : file["phonics"].members()) phonics.set(spelling, phones);
    for (const char* section : {"pictures", "animations", "motions"}) {
        // One object for each section, so a file with pictures and motions gives two templates.
        // The file's origin is passed on to them.
        if (file.has(section)) templates.push_back(Json::object({{section, file[section]}}).from(file.origin()));
    }

    vietnamese.addAll(file["vietnamese"]);
    items.addAll(file["items"]);
    activities.addAll(file["activities"]);
    sets.addAll(file["sets"]);
    // Copied, not referenced, since the lesson may be given a skill here. The file's own "skill"
    // is consulted only for lessons that name none.
    for (auto [name, lesson] : file["lessons"].members()) {
        if (!lesson.has("skill")) lesson.set("skill", file.at("skill"));
        // Goes in as a table of one, so the lesson's name is unrolled like any other, and every
        // lesson it yields has the skill.
        lessons.addAll(Json::object({{name, lesson}}));
    }
    for (const auto& [name, book] : file["worksheets"].members()) {
        if (worksheets.has(name)) book.fail(fmt::format("the worksheet book \"{}\" is defined already", name));
        worksheets.set(name, substitute(book, {}));
    }
    for (const auto& [name, addition] : file["tables"].members()) {
        addition.allowOnly({"folder", "items"});
        // Gathered before the merge and set after it, so the list holds the items of both whatever
        // merge does with them: "a" and "b" from one file and "c" from a later one give all three,
        // in that order.
        Json list = tables[name]["items"];
        for (const Json& item : substitute(addition.at("items"), {}).list()) list.push(item);
        tables[name] = merge(tables[name], addition);
        tables[name].set("items", std::move(list));
    }
}

}  // namespace pack::content
