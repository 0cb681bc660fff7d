#include <gmock/gmock.h>

#include "engine/Files.h"

using namespace engine;

namespace {

TEST(Files, ANameThatContentGivesStaysInItsFolder) {
    const std::pair<const char*, std::optional<std::string>> cases[]{
        {"images/apple.png", "pack/images/apple.png"},
        {"./images/../images/apple.png", "pack/images/apple.png"},
        {"/images/apple.png", "pack/images/apple.png"},
        {"//etc/passwd", "pack/etc/passwd"},
        {"../../../../x.png", std::nullopt},
        {"images/../../x.png", std::nullopt},
        {"audios/a/../../../x.mp3", std::nullopt},
        {"/../x.png", std::nullopt},
        {"..", std::nullopt},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(files::inFolder("pack/", name), expected) << name;
        // Without a folder, the name is one for the search paths, which it may not leave either.
        EXPECT_EQ(files::inFolder("", name).has_value(), expected.has_value()) << name;
    }
}

}  // namespace
