// How a Bitmap is read from and written to picture files.

#include <SDL_image.h>
#include <png.h>

#include "engine/draw/Bitmap.h"

namespace engine {
namespace {

static_assert(sizeof(Color) == 4, "pixels are handed on as bytes");

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Straight into the bitmap's pixels, in whatever form the file holds them; as read, without gamma.
std::unique_ptr<Bitmap> decodePng(std::string_view bytes) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&image, png_image_free);
    if (image.width == 0 || image.height == 0 || image.width > Bitmap::maxSide || image.height > Bitmap::maxSide)
        return nullptr;
    image.format = PNG_FORMAT_RGBA;
    auto bitmap = std::make_unique<Bitmap>(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap->getPixels().data(), 0, nullptr)) return nullptr;
    return bitmap;
}

}  // namespace

std::unique_ptr<Bitmap> Bitmap::decode(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return decodePng(bytes);
    if (!bytes.starts_with("\xFF\xD8")) return nullptr;
    // The decoder sets itself up on first use, which two threads must not do at once.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_JPG);

    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface surface(IMG_LoadTyped_RW(source, SDL_TRUE, "JPG"), SDL_FreeSurface);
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
