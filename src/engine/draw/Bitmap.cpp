/*
 * Holds a picture as one block of pixels, row after row, and loads it from a file, reporting an
 * absent file apart from one that does not decode.
 */
#include "engine/draw/Bitmap.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

// A negative side becomes 0, giving an empty picture.
Bitmap::Bitmap(int width, int height, Color fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(std::size_t(_width) * _height, fill) {}

std::unique_ptr<Bitmap> Bitmap::load(std::string_view file) {
    const auto bytes = files::readIfPresent(file);
    if (!bytes) {
        missing::report("picture", file);
        return nullptr;
    }
    auto bitmap = decode(*bytes);
    if (!bitmap) missing::reportDamaged("picture", file, "it cannot be decoded");
    return bitmap;
}

}  // namespace engine
