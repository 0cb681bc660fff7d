// How a Bitmap is read from and written to picture files.

#include <SDL_image.h>
#include <png.h>

#include <cmath>
#include <cstring>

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

/// Where a PNG is read from.
struct PngBytes {
    std::string_view bytes;
    std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t length) {
    auto& source = *static_cast<PngBytes*>(png_get_io_ptr(png));
    if (length > source.bytes.size() - source.at) png_error(png, "the file ends early");
    std::memcpy(into, source.bytes.data() + source.at, length);
    source.at += length;
}

[[noreturn]] void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

struct PngReading {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;

    PngReading() = default;
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    ~PngReading() { png_destroy_read_struct(&png, &info, nullptr); }
};

/// Whether the file's pixels, as read row by row into eight-bit RGBA, are those that the whole decoding gives: eight
/// bits or fewer, one pass, and no gamma that would be corrected.
bool readsAsWhole(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    if (png_get_bit_depth(png, info) > 8 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
    double gamma = 0;
    if (png_get_gAMA(png, info, &gamma) && std::abs(gamma - 1 / 2.2) > 0.001) return false;
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == png_get_image_width(png, info) * sizeof(Color);
}

/// False on damage, possibly after some rows. Nothing here has a destructor, since a failure jumps back out of it.
bool readPngRows(png_structp png, std::span<Color> row, int height, const Bitmap::RowTaker& take) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = 0; y < height; ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
        take(y, row);
    }
    png_read_end(png, nullptr);
    return true;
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

bool Bitmap::decodeRows(std::string_view bytes, int width, int height, const RowTaker& take) {
    const auto handOverWhole = [&] {
        const std::unique_ptr<Bitmap> whole = decode(bytes);
        if (!whole || whole->getWidth() != width || whole->getHeight() != height) return false;
        for (int y = 0; y < height; ++y) take(y, whole->getPixels().subspan(std::size_t(y) * width, width));
        return true;
    };
    if (!bytes.starts_with("\x89PNG")) return handOverWhole();

    PngReading reading;
    if (!reading.info) return false;
    PngBytes source{bytes};
    png_set_read_fn(reading.png, &source, readPngBytes);
    if (!readsAsWhole(reading.png, reading.info)) return handOverWhole();
    if (png_get_image_width(reading.png, reading.info) != std::uint32_t(width) ||
        png_get_image_height(reading.png, reading.info) != std::uint32_t(height))
        return false;
    std::vector<Color> row(static_cast<std::size_t>(width));
    return readPngRows(reading.png, row, height, take);
}

bool Bitmap::savePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(_pixels.data()), _width, _height, 32,
                                                             _width * sizeof(Color), SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
