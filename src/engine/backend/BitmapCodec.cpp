// How a Bitmap is read from and written to picture files.

#include <SDL_image.h>

#include "engine/draw/Bitmap.h"

namespace engine {
namespace {

static_assert(sizeof(Color) == 4, "pixels are handed on as bytes");

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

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
