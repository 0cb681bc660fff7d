#pragma once

#include <vector>

#include "core/Json.h"
#include "data/Records.h"

namespace kq::api {

/// The two upper levels of the curriculum, each in its order.
struct Categories {
    std::vector<db::Grade> grades;
    std::vector<db::Skill> skills;
};

/// Reads the server's flat list, in which each category names its parent and is called "code-Name".
/// The root's children are grades and theirs are skills; whatever else the list holds is dropped.
Categories extractCategories(const Json& list);

}  // namespace kq::api
