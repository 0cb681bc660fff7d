// content/types.json names every type of activity, and the factories make them: each list is held to the other. The
// games' are held to their registry beside the games' tests.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lesson/QuizFactory.h"
#include "tools/pack/Json.h"

using testing::IsEmpty;

namespace {

class TypeCatalogue : public testing::Test {
protected:
    /// The tests run in the source tree.
    static inline const pack::Json types = pack::Json::load("content/types.json");

    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::ranges::sort(names);
        return names;
    }

    /// Once each, though a name may be listed twice.
    static std::vector<std::string> distinct(const std::vector<std::string>& names) {
        std::vector<std::string> once = sorted(names);
        const auto [end, last] = std::ranges::unique(once);
        once.erase(end, last);
        return once;
    }

    /// The names of the first list that the second lacks.
    static std::vector<std::string> lacking(const std::vector<std::string>& names,
                                            const std::vector<std::string>& others) {
        std::vector<std::string> lacked;
        std::ranges::set_difference(distinct(names), distinct(others), std::back_inserter(lacked));
        return lacked;
    }

    /// The names that come more than once.
    static std::vector<std::string> repeated(const std::vector<std::string>& names) {
        const std::vector<std::string> all = sorted(names);
        std::vector<std::string> twice;
        for (std::size_t i = 1; i < all.size(); ++i) {
            if (all[i] == all[i - 1] && (twice.empty() || twice.back() != all[i])) twice.push_back(all[i]);
        }
        return twice;
    }
};

TEST_F(TypeCatalogue, ListsEachQuizTypeOnceAndTheQuizFactoryMakesExactlyThose) {
    std::vector<std::string> listed, made;
    for (const pack::Json& name : types["quizzes"].items()) listed.push_back(name.string());
    for (const std::string_view name : quizTypeNames()) made.emplace_back(name);
    ASSERT_THAT(listed, testing::Not(IsEmpty()));

    EXPECT_THAT(repeated(listed), IsEmpty()) << "listed twice in content/types.json";
    EXPECT_THAT(lacking(listed, made), IsEmpty()) << "listed in content/types.json, made by no factory line";
    EXPECT_THAT(lacking(made, listed), IsEmpty()) << "made by the quiz factory, not listed in content/types.json";
}

}  // namespace
