/*
 * Settles the language of quiz content: a fixed choice comes first, then the language of the
 * screens.
 */
#include "quiz/content/model/Language.h"

#include "core/kqhelper/Language.h"
#include "engine/Runtime.h"
#include "engine/Shared.h"

namespace math {

Language* Language::getInstance() {
    return &engine::shared<Language>();
}

MathLanguage Language::getLanguage(std::string_view code) const {
    if (code == "en" || code == "en-US") return MathLanguage::English;
    if (code == "vi" || code == "vi-VN") return MathLanguage::Vietnamese;
    // No endless recursion arises, because contentLanguage asks for fixedLanguage and never calls
    // back here.
    return _fixed.value_or(contentLanguage());
}

void Language::setLanguage(MathLanguage language) {
    _fixed = language;
    _name = language == MathLanguage::Vietnamese ? "vi" : "en";
}

MathLanguage contentLanguage() {
    // Without an engine there are no screens, and no language chosen for them.
    if (!engine::Runtime::exists()) return MathLanguage::English;
    // This comes after the engine check, since the shared instance is obtained from the engine.
    if (const auto fixed = Language::getInstance()->fixedLanguage()) return *fixed;
    return kqhelper::language::isDisplayVNLang() ? MathLanguage::Vietnamese : MathLanguage::English;
}

}  // namespace math
