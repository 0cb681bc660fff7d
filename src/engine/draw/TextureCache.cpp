/*
 * Opens picture files and keeps them by resolved path, and cuts named frames out of sheets. PNG
 * and JPEG files are opened by their header alone, with painters that decode the pixels on demand,
 * and a frame's painter cuts from its sheet's bitmap. A request by name looks among the frames
 * first and then among the files, where a changed file or content scale causes a new opening.
 * Files that nothing else refers to are dropped by last use when they exceed a budget. The cache
 * has no lock of its own; opening a file for later adoption does not touch it.
 */
#include <sys/stat.h>

#include <fmt/format.h>

#include <cstdio>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/PropertyList.h"
#include "engine/draw/Texture.h"

namespace engine {
namespace {

/// What the pictures that nothing uses may take, decoded.
constexpr std::size_t unusedBudget = 24 << 20;

/// Tells a file from the one that had its path before.
struct FileStamp {
    std::int64_t inode = 0, size = 0, seconds = 0, nanoseconds = 0;

    bool operator==(const FileStamp&) const = default;

    static FileStamp of(const std::string& path) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return {};
        // The status change time is used because it moves even when a tool sets the modification
        // time back. A file that cannot be examined gives the stamp of zeros.
        return {static_cast<std::int64_t>(status.st_ino), status.st_size, status.st_ctim.tv_sec,
                status.st_ctim.tv_nsec};
    }
};

std::size_t decodedBytes(const Texture& texture) {
    // This counts the full decoded size whether or not the pixels are held at the moment. Widening
    // the first factor keeps the product out of int.
    return std::size_t(texture.getPixelWidth()) * texture.getPixelHeight() * sizeof(Color);
}

// Takes 64 bits because a PNG's four-byte sides can exceed an int. Sides must pass here before
// they are narrowed.
bool isPlausibleSide(std::int64_t pixels) {
    return pixels > 0 && pixels <= Bitmap::maxSide;
}

/// A big-endian number of so many bytes at the offset; none past the end.
std::optional<std::int64_t> numberAt(std::string_view bytes, std::size_t offset, std::size_t length) {
    if (offset + length > bytes.size()) return std::nullopt;
    std::int64_t number = 0;
    // The bytes 0x01 0x2C give 1 * 256 + 44 = 300. They are read as unsigned, or those from 0x80
    // up would turn negative and spoil the number.
    for (const unsigned char byte : bytes.substr(offset, length)) number = number << 8 | byte;
    return number;
}

/// The size that a PNG's header gives.
std::optional<std::pair<std::int64_t, std::int64_t>> pngSize(std::string_view bytes) {
    // IEND names a PNG's closing chunk. A file without it was cut short and is refused here,
    // before any decoding.
    if (bytes.rfind("IEND") == std::string_view::npos) return std::nullopt;
    // The width follows the 8 bytes of signature and the first chunk's 4 of length and 4 of type;
    // the height comes right after it.
    const auto width = numberAt(bytes, 16, 4), height = numberAt(bytes, 20, 4);
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

/// The size that a JPEG's frame header gives: its segments are walked from the start to the first one that starts a
/// frame.
std::optional<std::pair<std::int64_t, std::int64_t>> jpegSize(std::string_view bytes) {
    // Skips the two bytes that mark the start of the image.
    std::size_t at = 2;
    while (const auto marker = numberAt(bytes, at, 2)) {
        const auto length = numberAt(bytes, at + 2, 2);
        // A length counts its own two bytes, so less than 2 is nonsense. Running out of bytes
        // before a frame header also ends without a size.
        if ((*marker >> 8) != 0xFF || !length || *length < 2) return std::nullopt;
        const int kind = static_cast<int>(*marker & 0xFF);
        // The frame headers: all of 0xC0 to 0xCF but the tables and the arithmetic coding's conditions.
        if (kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC) {
            // After the marker (2), the length (2) and the sample precision (1), the height comes
            // before the width.
            const auto height = numberAt(bytes, at + 5, 2), width = numberAt(bytes, at + 7, 2);
            if (!width || !height) return std::nullopt;
            return std::pair{*width, *height};
        }
        // The length leaves out the marker: a segment at 2 of length 16 is followed by one at 20.
        at += 2 + static_cast<std::size_t>(*length);
    }
    return std::nullopt;
}

/// Reads only the header. The pixels are decoded when they are needed, from bytes that outlive the file.
TextureRef openLazily(const std::string& bytes, std::string_view name, float scale) {
    // Whatever does not start as a PNG is read as a JPEG, so the caller has to check the signature
    // first.
    const auto size = bytes.starts_with("\x89PNG") ? pngSize(bytes) : jpegSize(bytes);
    if (!size) return nullptr;
    const auto [width, height] = *size;
    if (!isPlausibleSide(width) || !isPlausibleSide(height)) return nullptr;

    // One copy of the file serves both ways of decoding it.
    auto file = std::make_shared<const std::string>(bytes);
    // The painter may run long after this call, so it owns a copy of the name and a share of the
    // bytes. When it gives null, getBitmap() puts a clear picture in its place.
    auto texture = std::make_shared<Texture>(
        width, height, scale,
        [file, name = std::string(name)] {
            std::shared_ptr<const Bitmap> bitmap = Bitmap::decode(*file);
            if (!bitmap) missing::reportDamaged("picture", name, "it cannot be decoded");
            return bitmap;
        },
        Texture::Pixels::Remade);
    // The reader is set before the texture is returned, since no lock guards it.
    texture->readRowsWith([file, width = int(width), height = int(height)](const Texture::RowTaker& take) {
        return Bitmap::decodeRows(*file, width, height, take);
    });
    return texture;
}

TextureRef openPicture(const std::string& path, std::string_view name, float scale) {
    const std::string bytes = files::readIfPresent(path).value_or("");
    // Only these two formats can give their size without decoding. Other bytes are decoded at once
    // and their pixels kept, and a file that cannot be read counts as empty.
    if (bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8")) return openLazily(bytes, name, scale);
    const auto bitmap = Bitmap::decode(bytes);
    return bitmap ? Texture::fromBitmap(std::move(*bitmap), scale) : nullptr;
}

/// Where a frame lies in its sheet, in pixels. The clear margins that were trimmed off it are put back.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    int fullWidth = 0, fullHeight = 0;
    /// From the middle of the whole picture to the middle of what was kept; y points up.
    float offsetX = 0, offsetY = 0;
    /// Stored a quarter turn clockwise.
    bool rotated = false;

    // Reads texts such as "{{2,4},{30,20}}". All four numbers of the rectangle are required, while
    // a frame without a source size counts as untrimmed and one without an offset as centred.
    // Reading at most five characters a number keeps them within an int.
    static std::optional<Frame> parse(const Value& entry) {
        Frame frame;
        const int found = std::sscanf(entry["frame"].asString().c_str(), " { { %5d , %5d } , { %5d , %5d", &frame.x,
                                      &frame.y, &frame.width, &frame.height);
        frame.fullWidth = frame.width;
        frame.fullHeight = frame.height;
        std::sscanf(entry["sourceSize"].asString().c_str(), " { %5d , %5d", &frame.fullWidth, &frame.fullHeight);
        std::sscanf(entry["offset"].asString().c_str(), " { %f , %f", &frame.offsetX, &frame.offsetY);
        frame.rotated = entry["rotated"].asBool();
        // The bound on the offset keeps the rounding in cutFrom() within range, and it also turns
        // away an offset that is not a number.
        const bool isSound = found == 4 && isPlausibleSide(frame.fullWidth) && isPlausibleSide(frame.fullHeight) &&
                             frame.width <= frame.fullWidth && frame.height <= frame.fullHeight &&
                             std::abs(frame.offsetX) + std::abs(frame.offsetY) < Bitmap::maxSide;
        return isSound ? std::optional(frame) : std::nullopt;
    }

    std::shared_ptr<const Bitmap> cutFrom(const Bitmap& sheet) const {
        auto picture = std::make_shared<Bitmap>(fullWidth, fullHeight);
        // With 60 of 100 pixels kept and an offset of 5, the left margin is 20 + 5 = 25.
        const int left = std::lround((fullWidth - width) / 2.f + offsetX);
        // The offset's y points up but rows count down, hence the minus: 30 of 50 rows kept and an
        // offset of 4 give 10 - 4 = 6.
        const int top = std::lround((fullHeight - height) / 2.f - offsetY);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                picture->setPixel(
                    left + column, top + row,
                    rotated ? sheet.getPixel(x + height - 1 - row, y + column) : sheet.getPixel(x + column, y + row));
            }
        }
        return picture;
    }
};

/// The loaded files by their resolved paths, and the frames of the loaded sheets by their names.
class TextureCache {
public:
    float contentScale = 1;

    TextureRef frame(std::string_view name) const {
        const auto found = _frames.find(name);
        return found == _frames.end() ? nullptr : found->second.texture;
    }

    /// A folder beside pictures, such as "vi", whose versions of them are shown in their place.
    std::string variant;

    TextureRef file(std::string_view name) {
        const std::string path = resolve(name);
        if (path.empty()) {
            missing::report("picture", name);
            return nullptr;
        }
        // The stamp is taken before the file is read. If the file changes in between, the stamp is
        // already out of date and the next request opens it again.
        const FileStamp stamp = FileStamp::of(path);
        const auto found = _files.find(path);
        if (found != _files.end() && found->second.stamp == stamp && found->second.scale == contentScale) {
            found->second.lastUse = ++_clock;
            return found->second.texture;
        }
        TextureRef texture = openPicture(path, name, contentScale);
        if (!texture) {
            missing::reportDamaged("picture", name, "it is no whole PNG or JPEG file");
            return nullptr;
        }
        // This replaces an entry with an old stamp or scale. Whoever still holds the old texture
        // keeps it.
        _files[path] = {texture, stamp, contentScale, ++_clock};
        // The local reference makes the new picture count as used, so it cannot be trimmed right
        // away.
        trimUnusedTo(unusedBudget);
        return texture;
    }

    void adopt(const std::string& path, TextureRef texture, float scale) {
        if (scale != contentScale || _files.contains(path)) return;
        // Nothing is trimmed here, so adopted pictures that nobody uses yet stay until file()
        // opens another or the unused ones are dropped.
        _files[path] = {std::move(texture), FileStamp::of(path), scale, ++_clock};
    }

    std::string resolve(std::string_view name) const {
        if (!variant.empty()) {
            const auto folder = name.rfind('/') + 1;  // 0 when it has no folder.
            // A picture without a version in the variant's folder falls through to the plain name,
            // so the folder needs only those that differ. The two resolve to different paths and
            // are cached apart.
            std::string path =
                files::resolve(fmt::format("{}{}/{}", name.substr(0, folder), variant, name.substr(folder)));
            if (!path.empty()) return path;
        }
        return files::resolve(name);
    }

    bool addSheet(std::string_view name, std::string_view picture) {
        const std::string path = files::resolve(name);
        const FileStamp stamp = FileStamp::of(path);
        if (_sheets.contains(path) && _sheets[path] == stamp) return true;
        const auto list = readPropertyList(name, "sheet");
        if (!list) return false;

        const std::string named = (*list)["metadata"]["textureFileName"].asString();
        std::filesystem::path beside = path;
        // For "ui/icons.plist" this gives "ui/icons.png", or the named file in "ui" when the list
        // names one.
        named.empty() ? beside.replace_extension(".png") : beside.replace_filename(named);
        // The view may point into the temporary string, which lives only to the end of this
        // statement, so the argument must not be moved out into a view of its own.
        const TextureRef sheet = file(picture.empty() ? beside.string() : picture);
        if (!sheet) return false;

        // The old frames go only after the list and the picture have loaded, so a failure before
        // this leaves them in place. It also drops frames that the new list lacks, and a name that
        // addFrame() still finds taken then belongs to another sheet.
        removeSheet(path);
        _sheets[path] = stamp;
        for (const auto& [frameName, entry] : (*list)["frames"].asMap()) {
            if (const auto frame = Frame::parse(entry)) {
                addFrame(frameName, *frame, sheet, path);
            } else {
                // An unsound frame is recorded and skipped; the others are still added and the
                // sheet counts as loaded.
                missing::reportDamaged("sheet", name, "a frame has no sound rectangle");
            }
        }
        return true;
    }

    void removeSheet(const std::string& path) {
        _sheets.erase(path);
        // Frame textures that are still in use live on through their other owners; only the names
        // go.
        std::erase_if(_frames, [&](const auto& entry) { return entry.second.sheet == path; });
    }

    void trimUnusedTo(std::size_t budget) {
        std::vector<Files::iterator> unused;
        std::size_t bytes = 0;
        for (auto entry = _files.begin(); entry != _files.end(); ++entry) {
            // A count of 1 is the cache's own reference. A sheet's picture has more as long as one
            // of its frames exists, since the frames share it.
            if (entry->second.texture.use_count() > 1) continue;
            unused.push_back(entry);
            bytes += decodedBytes(*entry->second.texture);
        }
        if (bytes <= budget) return;
        std::ranges::sort(unused, {}, [](const auto& entry) { return entry->second.lastUse; });
        // With 10, 8 and 9 MB unused, oldest first, and a budget of 24, dropping the 10 leaves 17
        // and ends the loop. Dropping all of them brings the sum to 0, so the loop cannot run past
        // the end.
        for (auto oldest = unused.begin(); bytes > budget; ++oldest) {
            bytes -= decodedBytes(*(*oldest)->second.texture);
            // Erasing from an unordered map leaves the iterators to its other entries valid, so
            // the list can be worked through. The size is read before, as the texture may go with
            // its entry.
            _files.erase(*oldest);
        }
    }

    std::size_t bytes() const {
        std::size_t sum = 0;
        for (const auto& [path, entry] : _files) sum += decodedBytes(*entry.texture);
        return sum;
    }

private:
    struct CachedFile {
        TextureRef texture;
        FileStamp stamp;
        float scale = 1;
        // The clock's count at the last request, which orders uses without reading the time.
        std::uint64_t lastUse = 0;
    };
    struct CachedFrame {
        TextureRef texture;
        // The resolved path of the property list, not of its picture, which is what removeSheet()
        // compares.
        std::string sheet;
    };
    using Files = std::unordered_map<std::string, CachedFile>;

    void addFrame(const std::string& name, const Frame& frame, const TextureRef& sheet, const std::string& sheetPath) {
        CachedFrame& slot = _frames[name];
        // A sheet that lost a frame to another must be read again when it is next added.
        if (slot.texture) _sheets.erase(slot.sheet);
        // The sheet is passed both to the painter, which cuts from it, and as the source, so that
        // releasing the frame's remade pixels also reaches the sheet's.
        slot = {std::make_shared<Texture>(
                    frame.fullWidth, frame.fullHeight, contentScale,
                    [frame, sheet] { return frame.cutFrom(*sheet->getBitmap()); }, Texture::Pixels::Remade, sheet),
                sheetPath};
    }

    Files _files;
    // The transparent comparison lets a string_view be looked up without making a string.
    std::map<std::string, CachedFrame, std::less<>> _frames;
    std::map<std::string, FileStamp> _sheets;
    std::uint64_t _clock = 0;
};

TextureCache& cache() {
    return shared<TextureCache>();
}

}  // namespace

TextureRef textures::get(std::string_view name) {
    if (name.empty()) return nullptr;
    const TextureRef frame = cache().frame(name);
    return frame ? frame : cache().file(name);
}

TextureRef textures::openFile(const std::string& path, float scale) {
    // The path also serves as the name under which damage is reported.
    return openPicture(path, path, scale);
}

void textures::adopt(const std::string& path, TextureRef texture, float scale) {
    cache().adopt(path, std::move(texture), scale);
}

TextureRef textures::frame(std::string_view name) {
    return cache().frame(name);
}

bool textures::exists(std::string_view name) {
    return cache().frame(name) || files::exists(name);
}

bool textures::addSheet(std::string_view file, std::string_view picture) {
    return cache().addSheet(file, picture);
}

void textures::removeSheet(std::string_view file) {
    // Sheets are kept by resolved path, so the name is resolved here just as addSheet() does it.
    cache().removeSheet(files::resolve(file));
}

void textures::setVariant(std::string_view folder) {
    cache().variant = folder;
}

void textures::setContentScale(float scale) {
    // Loaded files stay as they are; one opened at another scale is opened anew when it is next
    // asked for by name.
    cache().contentScale = scale;
}

float textures::getContentScale() {
    return cache().contentScale;
}

void textures::dropUnused() {
    // A budget of 0 drops every unused file, except that frames still in the cache keep their
    // sheets.
    cache().trimUnusedTo(0);
}

std::size_t textures::getCachedBytes() {
    return cache().bytes();
}

}  // namespace engine
