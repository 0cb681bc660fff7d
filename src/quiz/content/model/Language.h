#pragma once

#include <string_view>

namespace math {

enum class MathLanguage { English = 0, Vietnamese = 1 };

/// The language of quiz content. It is English at first, and apart from the language of the app's own screens.
class Language {
public:
    static Language* getInstance();

    /// The language of a code found in a content file; the current language for an empty or unknown code.
    MathLanguage getLanguage(std::string_view code = {}) const;

private:
    MathLanguage _language = MathLanguage::English;
};

}  // namespace math
