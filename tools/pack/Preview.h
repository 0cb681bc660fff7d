#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack {

/// Shows packed assets as the app will, through the engine's own renderer.
struct Preview {
    /// Each is a layout, an animation, or the beginning of the paths of pictures.
    std::vector<std::string> names;
    std::pair<int, int> window{1024, 768};
    std::string language = "en";

    /// A PNG with one page below another. Throws when a name fits nothing in `dataFolder`.
    std::string draw(const std::filesystem::path& dataFolder) const;
};

}  // namespace pack
