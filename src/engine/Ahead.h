#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Files that a screen shows, by their paths.
struct ScreenFiles {
    /// Their JSON is parsed, and the pictures that they name are decoded.
    std::vector<std::string> animations;
    std::vector<std::string> pictures;
    /// Outline fonts.
    std::vector<std::string> fonts;
    /// Pixels a point of the pictures, which serve only a cache of that scale; when it is not known, no picture is
    /// read.
    std::optional<float> pictureScale;
};

/// Reads the files that a screen will show, and makes them ready, on a thread of its own while the UI thread does
/// other work, such as opening the window: the animations parsed, the fonts opened, the pictures decoded, one file
/// after another in that order. handOver() puts what it has made by then into the engine's caches, where the screen
/// finds it as if it had read it itself, and leaves the rest for the screen to read; a file that is missing or damaged
/// is left for the screen to find so. One thread is enough, and more would slow the window: they would wait on each
/// other and on the UI thread for the memory that they fill.
class FilesAhead {
public:
    FilesAhead();
    /// `choose` runs on the thread.
    explicit FilesAhead(std::function<ScreenFiles()> choose);
    ~FilesAhead();

    /// On the UI thread, once the search paths and the scale of pictures are set: waits for the file that the thread
    /// has in hand, and stops it. Nothing the second time, nor when none was started.
    void handOver();
    /// Waits for the thread to have read every file.
    void finish();
    /// Once the screen has been drawn: lets go of the pixels and the JSON that it did not take.
    void letGo();

private:
    struct Work;
    std::unique_ptr<Work> _work;
};

}  // namespace engine
