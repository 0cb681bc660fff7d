#pragma once

#include <array>
#include <functional>
#include <string>

#include "tools/pack/Packer.h"
#include "tools/pack/content/Sources.h"

namespace pack::content {

/// What the worksheets take from the rest of the course.
struct CourseLinks {
    /// The id of a lesson of the course; fails where there is none.
    std::function<int(const Json& lessonName)> lessonId;
    /// The name of the skill of a lesson of the course, in English and in Vietnamese.
    std::function<std::array<std::string, 2>(const Json& lessonName)> skillName;
    /// The id of a page of a book, from its name.
    std::function<int(const std::string& name, const Json& where)> pageId;
    /// Packs an activity of the course, and gives its row: "id" and "archive".
    std::function<Json(const Json& activityName)> activity;
    /// Serves the archive under a name of its own, and gives the file's name.
    std::function<std::string(const std::string& name, const Product& archive)> archive;
};

/// Packs the worksheet books that docs/content.md describes: each page's archive, the films of its lessons, and a
/// printable picture of each page with its code. Gives the list that the server answers short links and archives from.
Json addWorksheets(const Json& books, Packer& packer, const Sources& sources, Bundle& served,
                   const CourseLinks& course);

}  // namespace pack::content
