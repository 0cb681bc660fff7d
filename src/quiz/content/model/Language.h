#pragma once

#include <string_view>

namespace math {

enum class MathLanguage { English = 0, Vietnamese = 1 };

/// The language of quiz content, which is that of the app's screens.
class Language {
public:
    static Language* getInstance();

    /// The language of a code found in a content file; the current language for an empty or unknown code.
    MathLanguage getLanguage(std::string_view code = {}) const;
};

/// The language in which quizzes show and say their content: that of the screens.
MathLanguage contentLanguage();

}  // namespace math
