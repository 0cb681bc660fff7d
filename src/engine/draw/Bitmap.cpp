#include "engine/draw/Bitmap.h"

#include <SDL_image.h>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

static_assert(sizeof(Color) == 4, "pixels are handed on as bytes");

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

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

std::unique_ptr<Bitmap> Bitmap::decode(std::string_view bytes) {
    const bool isPng = bytes.starts_with("\x89PNG");
    if (!isPng && !bytes.starts_with("\xFF\xD8")) return nullptr;
    // The decoders set themselves up on first use, which two threads must not do at once.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface surface(IMG_LoadTyped_RW(source, SDL_TRUE, isPng ? "PNG" : "JPG"), SDL_FreeSurface);
    if (!surface || surface->w > maxSide || surface->h > maxSide) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) return nullptr;
    }
    auto bitmap = std::make_unique<Bitmap>(surface->w, surface->h);
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap->_pixels.data(), surface->w * sizeof(Color));
    return bitmap;
}

bool Bitmap::savePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(_pixels.data()), _width, _height, 32,
                                                             _width * sizeof(Color), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
