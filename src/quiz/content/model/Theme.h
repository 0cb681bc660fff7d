#pragma once

#include <string>
#include <string_view>

namespace math {

enum class MathTheme { Default = 0, Island = 1 };

/// The look of the quiz screens, and the folders that hold it.
class Theme {
public:
    static Theme* getInstance();

    void setTheme(MathTheme theme) { _theme = theme; }
    MathTheme getTheme() const { return _theme; }
    /// The theme's picture folder, ending in "/".
    std::string getThemePath() const;
    /// The theme's animation folder, ending in "/".
    std::string getGAFsPath() const;

private:
    MathTheme _theme = MathTheme::Default;
};

/// A picture of the current theme: themed("gameui/number/7.png").
std::string themed(std::string_view file);

}  // namespace math
