#pragma once

#include <filesystem>
#include <string>

#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/draw/Bitmap.h"

namespace engine::test {

constexpr Color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};

/// The app's rounded face. Tests run in the project's folder.
inline std::string roundedFont() {
    return std::filesystem::absolute("node_modules/@expo-google-fonts/baloo-2/700Bold/Baloo2_700Bold.ttf");
}

/// A picture whose pixels are given by a function of x and y.
Bitmap pictureOf(int width, int height, auto colorAt) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, colorAt(x, y));
    }
    return picture;
}

// These write into the data folder, and give the file's path.

inline std::string saved(const std::string& name, const Bitmap& picture) {
    picture.savePng(files::writableFolder() + name);
    return files::writableFolder() + name;
}

inline std::string saved(const std::string& name, std::string_view bytes) {
    files::write(files::writableFolder() + name, bytes);
    return files::writableFolder() + name;
}

}  // namespace engine::test
