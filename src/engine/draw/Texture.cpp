/*
 * Holds a picture's size from the start and its pixels only between a first request and a release.
 * The painter makes the pixels under a lock, and later callers share the result.
 */
#include "engine/draw/Texture.h"

#include "engine/draw/Bitmap.h"

namespace engine {

Texture::Texture(int pixelWidth, int pixelHeight, float scale, Painter painter, Pixels pixels,
                 std::shared_ptr<const Texture> source)
    : _pixelWidth(std::max(pixelWidth, 1)),
      _pixelHeight(std::max(pixelHeight, 1)),
      _scale(scale),
      _painter(std::move(painter)),
      _pixels(pixels),
      _source(std::move(source)) {}

TextureRef Texture::fromBitmap(Bitmap bitmap, float scale) {
    const auto pixels = std::make_shared<const Bitmap>(std::move(bitmap));
    // The painter itself holds these pixels, so releasing the bitmap does not free them.
    return std::make_shared<Texture>(pixels->getWidth(), pixels->getHeight(), scale, [pixels] { return pixels; });
}

std::shared_ptr<const Bitmap> Texture::getBitmap() const {
    const std::scoped_lock lock(_mutex);
    if (_bitmap) return _bitmap;
    // The lock is held while painting, so threads that ask together wait for one result. A painter
    // must not ask its own texture for the bitmap, since the mutex is not recursive.
    _bitmap = _painter();
    if (!_bitmap || _bitmap->getWidth() != _pixelWidth || _bitmap->getHeight() != _pixelHeight) {
        _bitmap = std::make_shared<Bitmap>(_pixelWidth, _pixelHeight);
    }
    return _bitmap;
}

bool Texture::readRows(const RowTaker& take) const {
    std::shared_ptr<const Bitmap> held;
    {
        const std::scoped_lock lock(_mutex);
        // Sharing ownership lets the rows be handed out without the lock, even if another thread
        // releases the bitmap meanwhile.
        held = _bitmap;
    }
    if (held) {
        for (int row = 0; row < held->getHeight(); ++row) {
            take(row, held->getPixels().subspan(std::size_t(row) * held->getWidth(), held->getWidth()));
        }
        return true;
    }
    return _rowReader && _rowReader(take);
}

void Texture::releaseBitmap() const {
    const std::scoped_lock lock(_mutex);
    _bitmap.reset();
}

void Texture::releaseRemadePixels() const {
    if (!remakesPixels()) return;
    releaseBitmap();
    // A frame's sheet is released too. Other frames cut from that sheet make it decode again when
    // they next need it.
    if (_source) _source->releaseRemadePixels();
}

}  // namespace engine
