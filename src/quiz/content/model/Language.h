#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace math {

enum class MathLanguage { English = 0, Vietnamese = 1 };

/// The language of quiz content, which is that of the app's screens.
class Language {
public:
    static Language* getInstance();

    /// The language of a code found in a content file; the current language for an empty or unknown code.
    MathLanguage getLanguage(std::string_view code = {}) const;
    /// Fixes the language of quiz content, which otherwise follows the screens'.
    void setLanguage(MathLanguage language);
    /// "vi" or "en" once the language is fixed, and "english_us" before.
    std::string getLanguageName() const { return _name; }
    std::optional<MathLanguage> fixedLanguage() const { return _fixed; }

private:
    std::optional<MathLanguage> _fixed;
    std::string _name = "english_us";
};

/// The language in which quizzes show and say their content: that of the screens.
MathLanguage contentLanguage();

}  // namespace math
