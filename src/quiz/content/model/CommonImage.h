#pragma once

#include <array>
#include <optional>
#include <string>

#include "quiz/content/model/ImageRef.h"

namespace kqdata {

/// Where an activity's pictures come from: its own icon list, or one of the shared sets.
enum class CommonType { none = 0, common = 1, dot = 2, blocks = 3, shape_2d = 4 };

/// The four picture sets of the common resources. All activities of a lesson share their used marks.
class CommonImage {
public:
    static CommonImage* getInstance();
    static std::string folderCommon(CommonType type);
    static std::string folderCommonJson(CommonType type);

    /// Forgets the sets. Each is read afresh when it is next drawn on.
    void resetAll() { _sets = {}; }
    /// Frees and shuffles one set.
    void reset(CommonType type);
    math::Images getUnuseImages(CommonType type);

private:
    math::Images& setOf(CommonType type);

    std::array<std::optional<math::Images>, 5> _sets;
};

}  // namespace kqdata
