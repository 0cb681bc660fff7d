#include "quiz/content/model/Language.h"

#include "engine/Shared.h"

namespace math {

Language* Language::getInstance() {
    return &engine::shared<Language>();
}

MathLanguage Language::getLanguage(std::string_view code) const {
    if (code == "en" || code == "en-US") return MathLanguage::English;
    if (code == "vi" || code == "vi-VN") return MathLanguage::Vietnamese;
    return _language;
}

}  // namespace math
