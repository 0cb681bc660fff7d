#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/Json.h"
#include "tools/pack/content/Translation.h"

namespace pack::content {

/// Definitions of one kind from all files, by name, in the order in which they were read.
class Definitions {
public:
    /// `kind` is the word for one of them in a fault's reason.
    explicit Definitions(std::string kind) : _kind(std::move(kind)) {}

    /// Adds the lines of a table, with their ranges unrolled. Fails on a name that is taken.
    void addAll(const Json& table);
    const Json::Object& all() const { return _all; }
    /// Fails at `name` when there is no such definition.
    const Json& find(const Json& name) const;

private:
    std::string _kind;
    Json::Object _all;
    std::map<std::string, std::size_t> _indexByName;
};

/// All that the files below content/ define. Any file may have any section.
struct Sources {
    explicit Sources(const std::filesystem::path& folder);

    Json::Array grades;
    Json::Array quizTypes;
    /// Class names by game id.
    Json::Object gameTypes;
    /// The folders of the games' own assets, by game id.
    std::map<std::string, std::filesystem::path> gameFolders;
    /// Asset sources that hold the templates of pictures and animations.
    Json::Array templates;
    /// The phones of a phonic part, by its spelling.
    Json phonics;
    Definitions items{"item"};
    Definitions activities{"activity"};
    /// Each has its file's "skill".
    Definitions lessons{"lesson"};
    Definitions sets{"picture set"};
    /// The worksheet books, by name.
    Json worksheets = Json::object();
    /// The Vietnamese of the texts of questions and items.
    Translations vietnamese;
    /// A table that several files add to has one list of "items" here.
    std::map<std::string, Json> tables;

private:
    void read(const Json& file);
};

}  // namespace pack::content
