#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

/// A decoded picture: rows from the top, alpha not premultiplied.
class Bitmap {
public:
    /// A picture with a longer side counts as damaged.
    static constexpr int maxSide = 8192;

    Bitmap(int width, int height, Color fill = colors::clear);

    /// From a PNG or JPEG file. Null when it is missing or damaged, which is recorded.
    static std::unique_ptr<Bitmap> load(std::string_view file);
    /// Null when the bytes are no picture. Any thread may call it.
    static std::unique_ptr<Bitmap> decode(std::string_view bytes);
    using RowTaker = std::function<void(int row, std::span<const Color> pixels)>;
    /// Hands over the rows of a picture of that size from the top, as decode() would make them, each for the length
    /// of the call: a PNG is decoded a row at a time, so that its whole picture is never held. False when the bytes
    /// are no such picture, possibly after some rows. Any thread may call it.
    static bool decodeRows(std::string_view bytes, int width, int height, const RowTaker& take);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    /// Clear outside the picture. y counts from the top.
    Color getPixel(int x, int y) const { return holds(x, y) ? _pixels[y * _width + x] : colors::clear; }
    /// Does nothing outside the picture.
    void setPixel(int x, int y, Color color) {
        if (holds(x, y)) _pixels[y * _width + x] = color;
    }
    /// Four bytes each: red, green, blue, alpha.
    std::span<const Color> getPixels() const { return _pixels; }
    std::span<Color> getPixels() { return _pixels; }

    bool savePng(const std::string& path) const;

private:
    bool holds(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    int _width;
    int _height;
    std::vector<Color> _pixels;
};

}  // namespace engine
