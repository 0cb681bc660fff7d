#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {

class Bitmap;
class Texture;
using TextureRef = std::shared_ptr<const Texture>;

/// A picture that can be drawn: a file, a frame of a sheet, or pixels made by the program.
/// Its size is known at once; its pixels are made when they are first needed.
class Texture {
public:
    /// Makes the pixels, or null when it cannot. It may be asked again after they were released.
    using Painter = std::function<std::shared_ptr<const Bitmap>()>;
    /// Whether the painter makes the same pixels again whenever it is asked, on any thread: a picture file is
    /// decoded, or a part of another such texture, its source, is cut out.
    enum class Pixels { Kept, Remade };
    /// Takes the rows of the picture from the top, each for the length of the call.
    using RowTaker = std::function<void(int row, std::span<const Color> pixels)>;
    /// Decodes the picture again a row at a time, keeping none of them; false when it is damaged.
    using RowReader = std::function<bool(const RowTaker&)>;

    /// `scale` is pixels a point.
    Texture(int pixelWidth, int pixelHeight, float scale, Painter painter, Pixels pixels = Pixels::Kept,
            std::shared_ptr<const Texture> source = nullptr);
    static TextureRef fromBitmap(Bitmap bitmap, float scale = 1);

    /// In points.
    Size getSize() const { return Size{_pixelWidth, _pixelHeight} / _scale; }
    int getPixelWidth() const { return _pixelWidth; }
    int getPixelHeight() const { return _pixelHeight; }
    /// Never null: a picture that turns out to be damaged is clear. A texture whose pixels are remade may be
    /// asked on any thread.
    std::shared_ptr<const Bitmap> getBitmap() const;
    bool remakesPixels() const { return _pixels == Pixels::Remade; }
    /// Set before the texture is shared. A file's pixels can then be read without holding them all at once.
    void readRowsWith(RowReader reader) { _rowReader = std::move(reader); }
    /// Hands over its rows from the top, from the pixels that it holds, or else decoded a row at a time where it
    /// can be; false when it can be neither, or the file turns out to be damaged. Any thread may call it.
    bool readRows(const RowTaker& take) const;
    /// Frees the decoded pixels until they are next needed.
    void releaseBitmap() const;
    /// Frees its pixels and its source's, when they can be made again.
    void releaseRemadePixels() const;

private:
    int _pixelWidth;
    int _pixelHeight;
    float _scale;
    Painter _painter;
    Pixels _pixels;
    std::shared_ptr<const Texture> _source;
    RowReader _rowReader;
    mutable std::mutex _mutex;
    mutable std::shared_ptr<const Bitmap> _bitmap;
};

/// The pictures by name. Sheet frames and files share one namespace, in which a frame comes first.
namespace textures {

/// Null when the picture is missing or damaged, which is recorded. An empty name gives null and is no miss.
TextureRef get(std::string_view name);
/// Whether there is such a frame or file. No miss is recorded.
bool exists(std::string_view name);
/// A frame of a loaded sheet, and never a file; null when there is none, which is not recorded.
TextureRef frame(std::string_view name);

/// Adds the frames of a sheet (an XML property list, format 2), in place of any of the same names.
/// Its picture is by default the one that it names. Adding an unchanged sheet again costs nothing.
bool addSheet(std::string_view file, std::string_view picture = {});
void removeSheet(std::string_view file);

/// Opens a picture file by its path as the cache would, for adopt(). Any thread may call it; null when the file is
/// missing or no picture, which is not recorded.
TextureRef openFile(const std::string& path, float scale);
/// Takes in a picture that openFile() opened, under its path, unless the cache holds that file already or the picture
/// was opened at another scale than the cache's.
void adopt(const std::string& path, TextureRef texture, float scale);

/// Pixels a point, 1 or 2, of the files that are loaded from now on.
/// From now on a picture that has a version in a folder of this name beside it ("games/vi/title.png" for
/// "games/title.png") shows that one: a language's pictures. Empty for none.
void setVariant(std::string_view folder);

void setContentScale(float scale);
float getContentScale();

/// Drops every picture that nothing uses. The cache also does so by itself, oldest first, to stay in its budget.
void dropUnused();
/// What the cached files take when decoded.
std::size_t getCachedBytes();

}  // namespace textures
}  // namespace engine
