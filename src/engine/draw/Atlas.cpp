#include "engine/draw/Atlas.h"

#include <thread>

#include "engine/Stage.h"
#include "engine/draw/Bitmap.h"

namespace engine {
namespace {

constexpr int pageWidth = 1024, pageHeight = 2048;
constexpr int border = 1;
/// Up to here the rows that a shared page holds are not worth painting its pictures again for.
constexpr int minPageRows = 512;
/// A picture that is larger gets a page of its own.
constexpr int maxSharedSide = pageWidth, maxSharedArea = 512 * 512;
/// In seconds of the logic clock, however often frames are built meanwhile.
constexpr double idleSeconds = 2;
/// The threads that paint pictures for the renderer besides its own.
constexpr std::size_t maxHelpers = 3;
/// Up to here, in texels a pixel, bilinear filtering misses none.
constexpr float maxMinification = 1.8f;

int halved(int pixels, int level) {
    return (pixels + (1 << level) - 1) >> level;
}

/// So many of a texture's pixels in a rendition: halved at its level, and of those its eighths, rounded up.
int scaled(int pixels, const Rendition& rendition) {
    return (halved(pixels, rendition.level) * rendition.eighths + 7) / 8;
}

/// The pixels of a rendition with its border.
struct PaintedSize {
    int width = 0;
    int height = 0;

    PaintedSize(const Texture& texture, const Rendition& rendition) {
        const PixelArea& area = rendition.area;
        width = scaled(area.isWhole() ? texture.getPixelWidth() : area.width, rendition) + 2 * border;
        height = scaled(area.isWhole() ? texture.getPixelHeight() : area.height, rendition) + 2 * border;
    }

    std::int64_t area() const { return std::int64_t{width} * height; }
    std::size_t bytes() const { return area() * sizeof(Color); }
    bool needsOwnPage() const { return std::max(width, height) > maxSharedSide || width * height > maxSharedArea; }
};

/// What painted pictures may take while they wait for their turn to be copied in, besides the next one's.
constexpr std::size_t maxBytesAhead = 4 << 20;
/// What the bands of a large picture that a helper paints may take while they wait, besides the next one.
constexpr std::size_t maxBandBytesAhead = maxBytesAhead / 2;

/// What a painting from the picture costs, roughly: its file is decoded whole.
std::int64_t pixelCount(const Texture& texture) {
    return std::int64_t{texture.getPixelWidth()} * texture.getPixelHeight();
}

/// The premultiplied mean of so many pixels from the sums of their premultiplied channels and of their alpha.
Color meanFrom(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a, int count) {
    const float share = 1 / (255.f * count);
    return {int(r * share + 0.5f), int(g * share + 0.5f), int(b * share + 0.5f), int(a * share + 0.5f)};
}

/// The premultiplied mean of a square of pixels, as far as it lies in the picture.
Color meanOf(const Bitmap& source, int left, int top, int side) {
    const int right = std::min(left + side, source.getWidth()), bottom = std::min(top + side, source.getHeight());
    std::uint32_t r = 0, g = 0, b = 0, a = 0;
    for (int y = top; y < bottom; ++y) {
        for (const Color pixel : source.getPixels().subspan(y * source.getWidth() + left, right - left)) {
            r += pixel.r * pixel.a;
            g += pixel.g * pixel.a;
            b += pixel.b * pixel.a;
            a += pixel.a * 255;
        }
    }
    return meanFrom(r, g, b, a, (right - left) * (bottom - top));
}

/// A pixel at full size is its own mean, and needs no sums.
Color premultiplied(Color color) {
    if (color.a == 255) return color;
    const auto scaled = [alpha = color.a](int channel) { return (channel * alpha * 2 + 255) / 510; };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

/// A picture whose decoding would take more than this many pixels is painted from its rows as they are decoded, so
/// that it is never held whole beside its painting.
constexpr std::int64_t largePicture = 512 * 512;

bool isLarge(const Texture& texture) {
    return std::int64_t{texture.getPixelWidth()} * texture.getPixelHeight() > largePicture;
}

/// Takes a row of a rendition, without its border, for the length of the call. Rows come in order from the top.
using RenditionRowTaker = std::function<void(int y, std::span<const Color> pixels)>;

/// Hands a reader the rows of a picture from the top; false when they cannot be had.
using RowSource = std::function<bool(const Texture::RowTaker&)>;

/// Paints a whole picture at so many eighths of its size, from its rows. Each of its pixels covers `eighths` units of
/// the painting each way and each painted pixel 8, so that a painted pixel is the mean of the picture's pixels that
/// reach into it, each weighed by its units there.
bool paintInEighths(const RowSource& read, int fullWidth, int fullHeight, int eighths, bool grey,
                    const RenditionRowTaker& give) {
    const int width = (fullWidth * eighths + 7) / 8, height = (fullHeight * eighths + 7) / 8;
    // The painted column in which each of the picture's begins, and how many of its units lie there; the rest lie in
    // the next.
    std::vector<std::pair<int, int>> columns(fullWidth);
    for (int x = 0; x < fullWidth; ++x) {
        const int from = x * eighths, column = from / 8;
        columns[x] = {column, std::min(eighths, (column + 1) * 8 - from)};
    }
    // The picture's units in the painted pixels of a row or a column: 8, and fewer in the last where it ends inside it.
    const auto covered = [eighths](int index, int pixels) { return std::min(8, pixels * eighths - index * 8); };
    std::vector<std::uint32_t> row(std::size_t(width) * 4), current(row.size()), next(row.size());
    std::vector<Color> line(width);
    int painted = 0;
    const auto finishRow = [&] {
        const int rowUnits = covered(painted, fullHeight);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t* const sum = &current[std::size_t(x) * 4];
            const Color color = meanFrom(sum[0], sum[1], sum[2], sum[3], covered(x, fullWidth) * rowUnits);
            line[x] = grey ? greyed(color) : color;
        }
        give(painted++, line);
        std::swap(current, next);
        std::ranges::fill(next, 0);
    };
    const bool isRead = read([&](int y, std::span<const Color> pixels) {
        std::ranges::fill(row, 0);
        for (int x = 0; x < fullWidth; ++x) {
            const Color pixel = pixels[x];
            const std::uint32_t alpha = pixel.a;
            const std::uint32_t channels[] = {pixel.r * alpha, pixel.g * alpha, pixel.b * alpha, alpha * 255};
            const auto [column, units] = columns[x];
            for (int channel = 0; channel < 4; ++channel) {
                row[std::size_t(column) * 4 + channel] += channels[channel] * units;
                if (units < eighths)
                    row[std::size_t(column + 1) * 4 + channel] += channels[channel] * (eighths - units);
            }
        }
        const int from = y * eighths, units = std::min(eighths, (painted + 1) * 8 - from);
        for (std::size_t i = 0; i < row.size(); ++i) {
            current[i] += row[i] * units;
            next[i] += row[i] * (eighths - units);
        }
        const bool isLast = y + 1 == fullHeight;
        if (from + eighths >= (painted + 1) * 8 || isLast) finishRow();
        if (isLast && from + eighths > painted * 8) finishRow();
    });
    return isRead && painted == height;
}

/// Paints the rendition's rows, so many of so many pixels, from the picture's rows; false when they cannot be had.
bool paintFromRows(const Texture& texture, const PixelArea& painted, const Rendition& rendition, int width, int height,
                   const RenditionRowTaker& give) {
    const int level = rendition.level;
    const bool grey = rendition.grey;
    if (rendition.eighths < 8) {
        const RowSource read = [&texture](const Texture::RowTaker& take) { return texture.readRows(take); };
        return paintInEighths(read, texture.getPixelWidth(), texture.getPixelHeight(), rendition.eighths, grey, give);
    }
    const int fullWidth = texture.getPixelWidth(), fullHeight = texture.getPixelHeight();
    const int side = 1 << level;
    // The last square reaches as far as the picture, as meanOf() does.
    const int firstRow = painted.y, endRow = std::min(painted.y + (height << level), fullHeight);
    std::vector<std::uint32_t> sums(std::size_t(width) * 4);
    std::vector<Color> line(width);
    int rowsSummed = 0;
    const auto store = [&](int x, Color color) { line[x] = grey ? greyed(color) : color; };
    return texture.readRows([&](int y, std::span<const Color> pixels) {
        if (y < firstRow || y >= endRow) return;
        const int band = (y - firstRow) >> level;
        if (level == 0) {
            for (int x = 0; x < width; ++x) store(x, premultiplied(pixels[painted.x + x]));
            return give(band, line);
        }
        for (int x = 0; x < width; ++x) {
            const int left = painted.x + (x << level), right = std::min(left + side, fullWidth);
            std::uint32_t* const sum = &sums[std::size_t(x) * 4];
            for (const Color pixel : pixels.subspan(left, right - left)) {
                sum[0] += pixel.r * pixel.a;
                sum[1] += pixel.g * pixel.a;
                sum[2] += pixel.b * pixel.a;
                sum[3] += pixel.a * 255;
            }
        }
        ++rowsSummed;
        if (rowsSummed < side && y + 1 < endRow) return;
        for (int x = 0; x < width; ++x) {
            const int left = painted.x + (x << level), right = std::min(left + side, fullWidth);
            std::uint32_t* const sum = &sums[std::size_t(x) * 4];
            store(x, meanFrom(sum[0], sum[1], sum[2], sum[3], (right - left) * rowsSummed));
            std::fill_n(sum, 4, 0);
        }
        rowsSummed = 0;
        give(band, line);
    });
}

}  // namespace

PendingPaints::PendingPaints(const std::vector<std::shared_ptr<AtlasPage>>& pages) {
    for (const auto& page : pages) {
        for (AtlasPage::Upload& upload : std::exchange(page->pending, {})) {
            if (TextureRef texture = upload.texture.lock()) {
                const bool isInBands = isLarge(*texture) && PaintedSize(*texture, upload.rendition).needsOwnPage();
                _jobs.push_back(
                    {.page = page, .upload = std::move(upload), .texture = std::move(texture), .isInBands = isInBands});
            }
        }
    }
    const auto remade = static_cast<std::size_t>(
        std::ranges::count_if(_jobs, [](const Job& job) { return job.texture->remakesPixels(); }));
    if (remade < 2) return;
    _helpers = std::min({remade, std::size_t{std::max(std::thread::hardware_concurrency(), 2u) - 1}, maxHelpers});
    for (std::size_t i = 0; i < _helpers; ++i) _threads.emplace_back([this] { work(); });
}

PendingPaints::~PendingPaints() {
    {
        const std::scoped_lock lock(_mutex);
        for (Job& job : _jobs) job.claimed = true;
        _isClosing = true;
        _takenMoved.notify_all();
        _bandTaken.notify_all();
    }
    _threads.clear();
}

void PendingPaints::work() {
    std::unique_lock lock(_mutex);
    while (true) {
        while (_unclaimed < _jobs.size() && _jobs[_unclaimed].claimed) ++_unclaimed;
        if (_unclaimed == _jobs.size()) return;
        // Painted pixels wait for their copying in; no more of them are made than the helpers can keep up with, nor
        // more than a few large pictures' worth, however many small ones that is.
        std::size_t end = _taken, bytes = 0;
        while (end < _jobs.size() && end < _taken + 2 * _helpers) {
            const Job& each = _jobs[end];
            if (!each.isInBands) bytes += PaintedSize(*each.texture, each.upload.rendition).bytes();
            if (end > _taken && bytes > maxBytesAhead) break;
            ++end;
        }
        const auto ahead = _jobs.begin() + static_cast<std::ptrdiff_t>(end);
        // Of those, the largest picture first: the frame waits for the last to be painted, and a large one begun late
        // would hold it up alone.
        auto job = ahead;
        for (auto each = _jobs.begin() + static_cast<std::ptrdiff_t>(_unclaimed); each != ahead; ++each) {
            if (each->claimed || !each->texture->remakesPixels()) continue;
            if (job == ahead || pixelCount(*each->texture) > pixelCount(*job->texture)) job = each;
        }
        if (job == ahead) {
            _takenMoved.wait(lock);
            continue;
        }
        job->claimed = true;
        if (job->isInBands) {
            paintBands(*job, lock);
            continue;
        }
        lock.unlock();
        Bitmap pixels = job->upload.rendition.paint(*job->texture);
        lock.lock();
        job->pixels = std::move(pixels);
        job->isPainted = true;
        // Its decoded pixels need not wait beside the painted ones for their turn.
        const bool mayLetGo = job->texture->remakesPixels() && !isStillNeeded(*job->texture);
        const TextureRef texture = job->texture;
        _painted.notify_all();
        lock.unlock();
        if (mayLetGo) texture->releaseBitmap();
        lock.lock();
    }
}

void PendingPaints::paintBands(Job& job, std::unique_lock<std::mutex>& lock) {
    const TextureRef texture = job.texture;
    const Rendition rendition = job.upload.rendition;
    lock.unlock();
    const auto give = [&](int top, const Bitmap& band) {
        const std::size_t bytes = band.getPixels().size_bytes();
        std::unique_lock held(_mutex);
        _bandTaken.wait(held,
                        [&] { return _isClosing || job.bandBytes == 0 || job.bandBytes + bytes <= maxBandBytesAhead; });
        if (_isClosing) return;
        job.bands.emplace_back(top, band);
        job.bandBytes += bytes;
        _painted.notify_all();
    };
    // What cannot be read a band at a time is painted whole, over what came of it.
    if (!rendition.paintInBands(*texture, give)) give(0, rendition.paint(*texture));
    lock.lock();
    job.isPainted = true;
    const bool mayLetGo = !isStillNeeded(*texture);
    _painted.notify_all();
    lock.unlock();
    if (mayLetGo) texture->releaseBitmap();
    lock.lock();
}

void PendingPaints::handOverBands(std::size_t index, const Rendition::BandTaker& take) {
    std::unique_lock lock(_mutex);
    Job& job = _jobs[index];
    while (true) {
        _painted.wait(lock, [&] { return !job.bands.empty() || job.isPainted; });
        if (job.bands.empty()) break;
        const auto [top, band] = std::move(job.bands.front());
        job.bands.pop_front();
        job.bandBytes -= band.getPixels().size_bytes();
        _bandTaken.notify_all();
        lock.unlock();
        take(top, band);
        lock.lock();
    }
    job.texture.reset();
}

std::optional<PendingPaints::Paint> PendingPaints::next() {
    std::unique_lock lock(_mutex);
    if (_taken == _jobs.size()) return std::nullopt;
    const std::size_t index = _taken++;
    Job& job = _jobs[index];
    _takenMoved.notify_all();
    const auto [width, height] = PaintedSize(*job.texture, job.upload.rendition);
    if (job.isInBands) {
        // A helper that has begun it hands over its bands; else it is painted here as it is copied in.
        const bool isHelped = std::exchange(job.claimed, true);
        if (!isHelped) job.isPainted = true;
        return Paint{.page = job.page,
                     .x = job.upload.x,
                     .y = job.upload.y,
                     .width = width,
                     .height = height,
                     .pixels = Bitmap(0, 0),
                     .inBands = isHelped ? nullptr : std::move(job.texture),
                     .rendition = job.upload.rendition,
                     .helped = isHelped ? this : nullptr,
                     .job = index};
    }
    // What no helper has begun is painted here rather than waited for.
    if (!std::exchange(job.claimed, true)) {
        lock.unlock();
        Bitmap pixels = job.upload.rendition.paint(*job.texture);
        lock.lock();
        job.pixels = std::move(pixels);
        job.isPainted = true;
    }
    _painted.wait(lock, [&] { return job.pixels.has_value(); });
    // Decoded pixels would otherwise stay beside the driver's copy until the picture had been shown for a while. What
    // asks for them again, a hit test or a new size of a zoom, decodes them again. Several areas of one picture are
    // painted from one decoding.
    if (job.texture->remakesPixels() && !isStillNeeded(*job.texture)) job.texture->releaseBitmap();
    Paint paint{job.page, job.upload.x, job.upload.y, width, height, std::move(*job.pixels)};
    job.pixels.reset();
    job.texture.reset();
    return paint;
}

void PendingPaints::Paint::handOver(const Rendition::BandTaker& take) const {
    if (helped) return helped->handOverBands(job, take);
    if (!inBands) return take(0, pixels);
    if (!rendition.paintInBands(*inBands, take)) take(0, rendition.paint(*inBands));
    if (inBands->remakesPixels()) inBands->releaseBitmap();
}

bool PendingPaints::isStillNeeded(const Texture& texture) const {
    return std::ranges::any_of(_jobs, [&](const Job& job) { return job.texture.get() == &texture && !job.isPainted; });
}

Color greyed(Color color) {
    const int light = (color.r * 77 + color.g * 150 + color.b * 29) >> 8;
    return {light, light, light, color.a};
}

int Rendition::levelFor(const Texture& texture, float magnification) {
    constexpr int maxLevel = 7;
    const int longSide = std::max(texture.getPixelWidth(), texture.getPixelHeight());
    int level = 0;
    while (level < maxLevel && longSide >> level > 1 && magnification * (1 << level) * maxMinification < 1) ++level;
    return level;
}

int Rendition::eighthsFor(const Texture& texture, float magnification, int level, const PixelArea& area) {
    if (level != 0 || !area.isWhole() || !isLarge(texture)) return 8;
    // A hair over a boundary is taken as on it, so that a picture shown at three quarters keeps six eighths.
    return std::clamp(static_cast<int>(std::ceil(8 * magnification - 0.05f)), 5, 8);
}

PixelArea Rendition::areaFor(const Texture& texture, const Rect& part, int level) {
    const int fullWidth = texture.getPixelWidth(), fullHeight = texture.getPixelHeight();
    const int wholeWidth = halved(fullWidth, level) + 2 * border, wholeHeight = halved(fullHeight, level) + 2 * border;
    // Small pictures share a page whole; so do parts that need most of a picture.
    if (std::max(wholeWidth, wholeHeight) <= maxSharedSide && wholeWidth * wholeHeight <= maxSharedArea) return {};
    const int square = 1 << level;
    const auto span = [square](float from, float to, int pixels) {
        const float low = std::min(from, to) * pixels, high = std::max(from, to) * pixels;
        const int first = (static_cast<int>(std::floor(low)) / square - 1) * square;
        const int last = (static_cast<int>(std::ceil(high)) + square - 1) / square * square + square;
        return std::pair{std::clamp(first, 0, pixels), std::clamp(last, 0, pixels)};
    };
    const auto [left, right] = span(part.origin.x, part.origin.x + part.size.width, fullWidth);
    const auto [top, bottom] = span(part.origin.y, part.origin.y + part.size.height, fullHeight);
    const PixelArea area{left, top, right - left, bottom - top};
    if (area.width <= 0 || area.height <= 0) return {};
    const bool isMuchLess = std::int64_t{area.width} * area.height * 2 <= std::int64_t{fullWidth} * fullHeight;
    return isMuchLess ? area : PixelArea{};
}

Bitmap Rendition::paint(const Texture& texture) const {
    const int fullWidth = texture.getPixelWidth(), fullHeight = texture.getPixelHeight();
    const PixelArea painted = area.isWhole() ? PixelArea{0, 0, fullWidth, fullHeight} : area;
    const int width = scaled(painted.width, *this), height = scaled(painted.height, *this);
    Bitmap result(width + 2 * border, height + 2 * border);
    const auto row = [&](int y) { return result.getPixels().subspan(y * result.getWidth(), result.getWidth()); };
    const auto store = [&](int y, std::span<const Color> pixels) {
        std::ranges::copy(pixels, row(y + border).begin() + border);
    };
    if (!isLarge(texture) || !paintFromRows(texture, painted, *this, width, height, store)) {
        const auto source = texture.getBitmap();
        const RowSource rows = [&source](const Texture::RowTaker& take) {
            for (int y = 0; y < source->getHeight(); ++y) {
                take(y, source->getPixels().subspan(std::size_t(y) * source->getWidth(), source->getWidth()));
            }
            return true;
        };
        if (eighths < 8) paintInEighths(rows, fullWidth, fullHeight, eighths, grey, store);
        for (int y = 0; eighths == 8 && y < height; ++y) {
            const std::span<Color> pixels = row(y + border);
            for (int x = 0; x < width; ++x) {
                const int left = painted.x + (x << level), top = painted.y + (y << level);
                const Color color =
                    level == 0 ? premultiplied(source->getPixel(left, top)) : meanOf(*source, left, top, 1 << level);
                pixels[x + border] = grey ? greyed(color) : color;
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        const std::span<Color> pixels = row(y + border);
        pixels.front() = pixels[border];
        pixels.back() = pixels[width];
    }
    std::ranges::copy(row(border), row(0).begin());
    std::ranges::copy(row(height), row(height + border).begin());
    return result;
}

bool Rendition::paintInBands(const Texture& texture, const BandTaker& take) const {
    if (!isLarge(texture)) return false;
    constexpr int bandRows = 64;
    const PixelArea painted =
        area.isWhole() ? PixelArea{0, 0, texture.getPixelWidth(), texture.getPixelHeight()} : area;
    const int width = scaled(painted.width, *this), height = scaled(painted.height, *this);
    const int rows = height + 2 * border;
    Bitmap band(width + 2 * border, std::min(bandRows, rows));
    int top = 0, filled = 0;
    // Each row inside a border that repeats its edge; the first and the last rows are repeated as well.
    const auto push = [&](std::span<const Color> pixels) {
        if (top >= rows) return;
        const std::span<Color> out = band.getPixels().subspan(std::size_t(filled) * band.getWidth(), band.getWidth());
        out.front() = pixels.front();
        std::ranges::copy(pixels, out.begin() + border);
        out.back() = pixels.back();
        if (++filled < band.getHeight()) return;
        take(top, band);
        top += std::exchange(filled, 0);
        if (top < rows) band = Bitmap(band.getWidth(), std::min(bandRows, rows - top));
    };
    const bool isRead = paintFromRows(texture, painted, *this, width, height, [&](int y, auto pixels) {
        if (y == 0) push(pixels);
        push(pixels);
        if (y == height - 1) push(pixels);
    });
    return isRead && top == rows;
}

std::size_t Atlas::KeyHash::operator()(const Key& key) const {
    const PixelArea& area = key.rendition.area;
    const std::size_t place = std::size_t(area.x) * 131 + std::size_t(area.y) * 8191 + std::size_t(area.width) * 31;
    return std::hash<const Texture*>{}(key.texture) + key.rendition.level * 2 + key.rendition.grey + place * 16 +
           std::size_t(key.rendition.eighths) * 977;
}

Atlas::Atlas() : _white(Texture::fromBitmap(Bitmap(1, 1, colors::white))) {}

void Atlas::beginFrame() {
    if (_repackedAt == _frame) _pagesNeeded = std::max(_pageCount, 1);
    ++_frame;
    _lastFrameAt = std::exchange(_now, stage::time());
    _fresh.clear();
    dropIdlePages();
    repackIfCrowded();
}

void Atlas::dropIdlePages() {
    std::erase_if(_entries, [this](const auto& item) {
        const Entry& entry = item.second;
        if (entry.texture.expired()) {
            if (entry.hasOwnPage) entry.slot.page->isGivenUp = true;
            return true;
        }
        // What is in the driver is not kept twice, once a zoom has had time to ask for other sizes: large pictures
        // and those that can be decoded again let their pixels go. A hit test decodes them again when it asks.
        if (!entry.hasLetGo && _now - entry.placedAt >= idleSeconds) {
            const TextureRef texture = entry.texture.lock();
            if (entry.hasOwnPage) texture->releaseBitmap();
            texture->releaseRemadePixels();
            entry.hasLetGo = true;
        }
        return false;
    });
    dropUnseenPages(idleSeconds);
}

// Unseen means left out of the frames built since the last began: a screen at rest may build none for a while.
void Atlas::dropUnseenPages(double seconds) {
    std::erase_if(_entries, [&](const auto& item) {
        const Entry& entry = item.second;
        const bool isUnseen = entry.hasOwnPage && entry.usedAt < _lastFrameAt && _now - entry.usedAt > seconds;
        if (isUnseen) entry.slot.page->isGivenUp = true;
        return isUnseen;
    });
}

// Slots are never freed one by one. When the pages have run over, or the open page is past its first rows and holds
// mostly pictures that have not been drawn for a while, such as the last screen's, they are all given up, and what
// is still being drawn finds a new place.
// Refilling moves what is still drawn, which is then drawn anew: a calm screen waits for the next touch for that, so
// that it stays still, unless its pages run over by more than one or a picture is placed meanwhile, as when the next
// activity of a lesson comes up by itself: that screen is drawn anew anyway, and its pictures would otherwise pile
// up beside the last one's.
void Atlas::repackIfCrowded() {
    const bool isTooSoon = _repackedAt && _now - _repackedTime < idleSeconds;
    const int pagesAllowed = _pagesNeeded + (isTooSoon ? 1 : 0);
    const bool isDue = _pageCount > pagesAllowed || (!isTooSoon && holdsMostlyUnseen());
    _refillWaits = isDue && stage::isCalm() && !_placedWhileWaiting && _pageCount <= pagesAllowed + 1;
    if (!_refillWaits) _placedWhileWaiting = false;
    if (!isDue || _refillWaits) return;
    std::erase_if(_entries, [](const auto& item) {
        if (!item.second.hasOwnPage) item.second.slot.page->isGivenUp = true;
        return !item.second.hasOwnPage;
    });
    if (_openPage) _openPage->isGivenUp = true;
    _openPage.reset();
    _pageCount = 0;
    _repackedAt = _frame;
    _repackedTime = _now;
}

bool Atlas::holdsMostlyUnseen() const {
    if (!_openPage || _openPage->filledRows <= minPageRows) return false;
    std::int64_t seen = 0;
    for (const auto& [key, entry] : _entries) {
        // What the frame before drew counts however long ago that was: a screen at rest is drawn seldom.
        const bool isSeen = entry.usedAt >= _lastFrameAt || _now - entry.usedAt <= idleSeconds;
        if (entry.slot.page == _openPage && isSeen) {
            if (const TextureRef texture = entry.texture.lock()) seen += PaintedSize(*texture, key.rendition).area();
        }
    }
    return _openArea > 2 * seen;
}

const AtlasSlot& Atlas::place(const TextureRef& texture, Rendition rendition) {
    // A picture that shrinks or grows a little, as a breathing one does, goes on with a rendition an eighth larger
    // than it needs, rather than one painted anew at each step.
    if (rendition.eighths < 8) {
        Rendition larger = rendition;
        ++larger.eighths;
        const auto found = _entries.find({texture.get(), larger});
        if (found != _entries.end() && !found->second.texture.expired()) rendition = larger;
    }
    Entry& entry = _entries[{texture.get(), rendition}];
    if (entry.texture.expired()) entry = allocate(texture, rendition);
    entry.usedAt = _now;
    return entry.slot;
}

Atlas::Entry Atlas::allocate(const TextureRef& texture, Rendition rendition) {
    const PixelArea& area = rendition.area;
    const PaintedSize painted(*texture, rendition);
    const auto [width, height] = painted;
    Entry entry{.texture = texture, .placedAt = _now};
    if (_refillWaits) _placedWhileWaiting = true;
    entry.hasOwnPage = painted.needsOwnPage();

    AtlasPage::Upload upload{.texture = texture, .rendition = rendition};
    if (entry.hasOwnPage) {
        // A new large picture comes with a new screen more often than not, and the old screen's should not lie in the
        // driver beside it: what the last frame left out goes now.
        dropUnseenPages(0);
        entry.slot.page = std::make_shared<AtlasPage>(AtlasPage{width, height});
    } else {
        const PixelArea place = findPlace(width, height);
        _openArea += painted.area();
        upload.x = place.x;
        upload.y = place.y;
        entry.slot.page = _openPage;
    }
    AtlasPage& page = *entry.slot.page;
    page.filledRows = std::max(page.filledRows, upload.y + height);
    const Size size = Size{texture->getPixelWidth(), texture->getPixelHeight()} * rendition.scale();
    // The slot maps the whole texture, of which only the area lies in the page.
    const int left = upload.x + border - (area.x >> rendition.level),
              top = upload.y + border - (area.y >> rendition.level);
    entry.slot.area = {float(left) / page.width, float(top) / page.height, size.width / page.width,
                       size.height / page.height};
    page.pending.push_back(upload);
    _fresh.push_back(texture);
    return entry;
}

// Each rendition lies at the left end of a stretch of the skyline, as high as the stretches that it spans let it,
// so that pictures of many heights fill the rows beneath each other's rather than a row each: the page's texture
// holds only its rows that are filled.
PixelArea Atlas::findPlace(int width, int height) {
    std::optional<std::size_t> best;
    PixelArea place{0, pageHeight, width, height};
    if (_openPage) {
        for (std::size_t first = 0; first < _skyline.size(); ++first) {
            const int left = _skyline[first].x;
            if (left + width > pageWidth) break;
            int top = 0;
            for (std::size_t at = first; at < _skyline.size() && _skyline[at].x < left + width; ++at) {
                top = std::max(top, _skyline[at].y);
            }
            if (top + height <= pageHeight && top < place.y) {
                best = first;
                place.x = left;
                place.y = top;
            }
        }
    }
    if (!best) {
        _openPage = std::make_shared<AtlasPage>(AtlasPage{pageWidth, pageHeight});
        ++_pageCount;
        _skyline = {Skyline{0, pageWidth, 0}};
        _openArea = 0;
        best = 0;
        place.x = place.y = 0;
    }
    // The rendition's stretch takes the place of those that it covers, and of the part that it covers of the last.
    const int right = place.x + width;
    auto covered = _skyline.begin() + static_cast<std::ptrdiff_t>(*best);
    auto beyond = covered;
    while (beyond != _skyline.end() && beyond->x + beyond->width <= right) ++beyond;
    if (beyond != _skyline.end() && beyond->x < right) {
        beyond->width -= right - beyond->x;
        beyond->x = right;
    }
    _skyline.insert(_skyline.erase(covered, beyond), Skyline{place.x, width, place.y + height});
    return place;
}

}  // namespace engine
