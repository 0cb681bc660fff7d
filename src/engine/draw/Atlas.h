#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/draw/Bitmap.h"
#include "engine/draw/Texture.h"

namespace engine {

/// The grey that is as light as the colour.
Color greyed(Color color);

/// A rectangle of a texture's pixels.
struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelArea&) const = default;
    bool isWhole() const { return width == 0; }
};

/// One of the forms in which a texture is drawn.
struct Rendition {
    /// How many times it is halved.
    int level = 0;
    bool grey = false;
    /// What of the texture is painted, in its pixels, on whole squares of the level; nothing is the whole of it.
    PixelArea area;
    /// Of a large picture painted whole and shown smaller than its pixels, but not by half: how many eighths of them
    /// it keeps, so that it is painted at about the size at which it is shown. Any other keeps all of its level's.
    int eighths = 8;

    bool operator==(const Rendition&) const = default;

    /// The level for a texture whose pixels are this many of the screen's wide.
    static int levelFor(const Texture& texture, float magnification);
    /// The eighths that a rendition of that level and area keeps: the fewest that show no pixel larger than it is.
    static int eighthsFor(const Texture& texture, float magnification, int level, const PixelArea& area);
    /// Its pixels a pixel of the texture.
    float scale() const { return static_cast<float>(eighths) / 8 / static_cast<float>(1 << level); }
    /// The area of the texture that is enough to draw the part of it, given in fractions, at the level: the part's
    /// squares of the level and one more on each side, which is all that filtering can reach. Nothing when that is
    /// not much less than the whole of a large texture, which is then painted whole.
    static PixelArea areaFor(const Texture& texture, const Rect& part, int level);
    /// Its pixels, premultiplied, inside a border that repeats their edge. Those of an area are the same as they
    /// are in the whole rendition.
    Bitmap paint(const Texture& texture) const;
    /// Takes the rows of a painting from the top, a band of them at a time, each for the length of the call.
    using BandTaker = std::function<void(int top, const Bitmap& band)>;
    /// The same pixels as paint(), a band at a time, painted from the texture's rows as they are decoded, so that
    /// a large picture is never held whole. False, having handed over none or some of them, when it is no large
    /// picture or its rows cannot be read.
    bool paintInBands(const Texture& texture, const BandTaker& take) const;
};

/// A texture of the renderer's. It has no pixels here, only a list of what the renderer has yet to copy in.
struct AtlasPage {
    struct Upload {
        int x = 0;
        int y = 0;
        std::weak_ptr<const Texture> texture;
        Rendition rendition;
    };

    int width = 0;
    int height = 0;
    /// The rows from the top down to the lowest slot that has been given out.
    int filledRows = 0;
    /// Whether the atlas has given it up: no list built since draws from it, though the last one shown may.
    bool isGivenUp = false;
    std::vector<Upload> pending;
};

/// Paints what pages have yet to take in, several pictures at once on other threads, and hands each over in turn, so
/// that copying one in need not wait for the decoding of the next. Pictures whose pixels are made on the calling
/// thread alone are painted there, when they are taken. A large picture that takes a page of its own is painted a
/// band of rows at a time: by a helper, whose bands wait, a few megabytes at most, to be copied in, or else on the
/// calling thread as it is copied in.
class PendingPaints {
public:
    /// Empties the pages' lists.
    explicit PendingPaints(const std::vector<std::shared_ptr<AtlasPage>>& pages);
    PendingPaints(const PendingPaints&) = delete;
    PendingPaints& operator=(const PendingPaints&) = delete;
    ~PendingPaints();

    struct Paint {
        std::shared_ptr<AtlasPage> page;
        int x = 0;
        int y = 0;
        /// Border included.
        int width = 0;
        int height = 0;
        /// Empty where it is painted in bands.
        Bitmap pixels;
        TextureRef inBands;
        Rendition rendition;
        /// Where a helper paints its bands.
        PendingPaints* helped = nullptr;
        std::size_t job = 0;

        /// Its pixels, all at once or a band at a time, from the top, while the paints that gave it last.
        void handOver(const Rendition::BandTaker& take) const;
    };
    /// In the order of the pages and of their lists; null after the last. Uploads of pictures that are gone are
    /// skipped.
    std::optional<Paint> next();

private:
    struct Job {
        std::shared_ptr<AtlasPage> page;
        AtlasPage::Upload upload;
        TextureRef texture;
        bool claimed = false;
        bool isPainted = false;
        bool isInBands = false;
        std::optional<Bitmap> pixels;
        /// A helper's bands that wait to be copied in, with where each begins, and their bytes.
        std::deque<std::pair<int, Bitmap>> bands;
        std::size_t bandBytes = 0;
    };

    void work();
    /// Paints a large picture's bands for the calling thread to copy in, waiting while a few are ahead.
    void paintBands(Job& job, std::unique_lock<std::mutex>& lock);
    void handOverBands(std::size_t index, const Rendition::BandTaker& take);
    /// Whether a job that is not yet painted paints from the texture. Called with the lock held.
    bool isStillNeeded(const Texture& texture) const;

    std::vector<Job> _jobs;
    std::size_t _helpers = 0;
    std::size_t _taken = 0;
    /// Before it, every job is claimed.
    std::size_t _unclaimed = 0;
    std::mutex _mutex;
    std::condition_variable _painted;
    std::condition_variable _takenMoved;
    std::condition_variable _bandTaken;
    bool _isClosing = false;
    std::vector<std::jthread> _threads;
};

/// Where a rendition lies.
struct AtlasSlot {
    std::shared_ptr<AtlasPage> page;
    /// In fractions of the page.
    Rect area;

    Vec2 at(Vec2 uv) const { return area.at(uv.x, uv.y); }
};

/// Gathers what is on the screen into a page or two, each picture at about the size at which it is shown.
/// That keeps the draw calls few and small pictures free of aliasing, with a shader that only samples once.
class Atlas {
public:
    Atlas();

    /// Slots of earlier frames are void after this.
    void beginFrame();
    const AtlasSlot& place(const TextureRef& texture, Rendition rendition);
    /// For plain colour.
    const TextureRef& white() const { return _white; }

private:
    struct Key {
        const Texture* texture;
        Rendition rendition;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        AtlasSlot slot;
        std::weak_ptr<const Texture> texture;
        /// On the logic clock.
        double placedAt = 0;
        double usedAt = 0;
        /// Whether the picture was told that its copy here is made, and that it may let go of its pixels.
        mutable bool hasLetGo = false;
        bool hasOwnPage = false;
    };
    /// A stretch of the open page's columns, filled from the top down to `y`.
    struct Skyline {
        int x = 0;
        int width = 0;
        int y = 0;
    };

    Entry allocate(const TextureRef& texture, Rendition rendition);
    /// Where a rendition of this size goes: as high up the open page as there is room beside what is there, or at the
    /// top of a new page when there is none.
    PixelArea findPlace(int width, int height);
    void dropIdlePages();
    /// Drops the pages of their own of the pictures left out of the frames built since the last began, and for
    /// longer than so many seconds of the logic clock.
    void dropUnseenPages(double seconds);
    void repackIfCrowded();
    /// Whether the pictures of the open page that were drawn lately cover less than half of what it has given out.
    bool holdsMostlyUnseen() const;

    TextureRef _white;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    /// What was placed in this frame must live until the renderer has seen it.
    std::vector<TextureRef> _fresh;
    std::shared_ptr<AtlasPage> _openPage;
    /// The open page's filled columns, from the left, across its whole width.
    std::vector<Skyline> _skyline;
    /// The pixels that the open page has given out.
    std::int64_t _openArea = 0;
    int _pageCount = 0;
    /// What the frame after the last repacking took.
    int _pagesNeeded = 1;
    std::int64_t _frame = 0;
    std::optional<std::int64_t> _repackedAt;
    double _repackedTime = 0;
    /// Whether a refill that is due waits for a calm screen, and whether a picture has been placed since it began to.
    bool _refillWaits = false;
    bool _placedWhileWaiting = false;
    /// The logic clock when this frame began, and when the one before it did.
    double _now = 0;
    double _lastFrameAt = 0;
};

}  // namespace engine
