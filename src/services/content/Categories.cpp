/*
 * Builds the grades and skills from a flat list of categories. The elements are read, freed of
 * duplicates and sorted once by order, and two passes then pick the root's children and the
 * children of those. Both results inherit the sorted order, so the sort must come before the
 * passes.
 */
#include "services/content/Categories.h"

#include "core/kqhelper/String.h"
#include "data/LeadingInt.h"

namespace kq::api {
namespace {

constexpr int rootId = 0;
// Stands in for a missing parent_id, so that such a category is not taken for a child of the root,
// whose id is 0.
constexpr int noParent = -1;

struct Category {
    int id;
    int parentId;
    int language;
    int order;
    std::string name;
};

/// The number after the code's "U", or else its "S", or else its "L".
int orderInCode(const std::string& code) {
    // The letters are tried in this order, wherever they stand: "S1U3" gives 3, not 1.
    for (const char letter : {'U', 'S', 'L'}) {
        const size_t at = code.find(letter);
        if (at != std::string::npos) return leadingInt(code.substr(at + 1)).value_or(0);
    }
    return 0;
}

Category readCategory(const Json& element) {
    Category category{.id = element.getInt(rootId, "id"),
                      .parentId = element.getInt(noParent, "parent_id"),
                      .language = element.getInt(0, "language_id"),
                      .order = element.getInt(0, "order_by"),
                      .name = element.getRawString("", "name")};
    // "U3-Animals" becomes "Animals", with order 3 if the server sent no order or 0. A name
    // without '-' stays whole.
    if (const auto pieces = kqhelper::string::split(category.name, '-'); pieces.size() >= 2) {
        category.name = pieces[1];
        if (category.order == 0) category.order = orderInCode(pieces[0]);
    }
    return category;
}

}  // namespace

Categories extractCategories(const Json& list) {
    std::vector<Category> all;
    // The reserved ids count as taken, so a category with a missing id, read as 0, is dropped. Of
    // several with one id the first in the list wins.
    std::set<int> ids{rootId, noParent};
    for (const Json& element : list.getArray()) {
        Category category = readCategory(element);
        if (ids.insert(category.id).second) all.push_back(std::move(category));
    }
    // Stable, so categories of equal order stay as the server listed them.
    std::ranges::stable_sort(all, {}, &Category::order);

    // Going down from the root never meets a loop of parents.
    Categories result;
    std::set<int> gradeIds;
    for (const Category& category : all) {
        if (category.parentId != rootId) continue;
        result.grades.push_back({category.id, category.language, category.name});
        gradeIds.insert(category.id);
    }
    for (const Category& category : all) {
        if (!gradeIds.contains(category.parentId)) continue;
        result.skills.push_back({category.id, category.parentId, category.language, category.order, category.name});
    }
    return result;
}

}  // namespace kq::api
