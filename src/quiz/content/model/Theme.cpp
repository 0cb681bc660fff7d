/*
 * Picks folders by the theme set in the shared Theme at the moment of the call, so a path built
 * earlier does not follow a later setTheme.
 */
#include "quiz/content/model/Theme.h"

#include "engine/Shared.h"

namespace math {

Theme* Theme::getInstance() {
    return &engine::shared<Theme>();
}

std::string Theme::getThemePath() const {
    return _theme == MathTheme::Island ? "themes/island/" : "themes/default/";
}

std::string Theme::getGAFsPath() const {
    return _theme == MathTheme::Island ? "GAFs/island/" : "GAFs/default/";
}

std::string themed(std::string_view file) {
    return Theme::getInstance()->getThemePath().append(file);
}

}  // namespace math
