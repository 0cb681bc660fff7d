#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/pack/Json.h"
#include "tools/pack/Product.h"
#include "tools/pack/sound/Speech.h"

namespace pack {

/// Turns sources into products. Nothing is drawn or spoken until a Store is asked for them. A source is written as
/// docs/assets.md says; it may use every template that has been loaded, and a "file" in it lies beside the file that
/// names it. Every function throws SourceError. For one thread.
class Packer {
public:
    /// `artFolder` is the node_modules folder, with the art sets and the rounded face.
    explicit Packer(const std::filesystem::path& artFolder);
    ~Packer();

    /// Reads every source file below `folder` and adds all that they define to `out`. Their templates stay known, and
    /// layouts may name the pictures of earlier calls. Call it first for assets/, which holds the kit.
    void addFolder(const std::filesystem::path& folder, Bundle& out);
    /// The same for one source: an object of sections ("pictures", "voices", ...).
    void addSource(const Json& source, Bundle& out);

    /// Adds "hd/<path>" at 1x and "hdr/<path>" at 2x.
    void addPicture(const std::string& path, const Json& source, Bundle& out);
    /// Adds `path`, and its atlas beside it.
    void addAnimation(const std::string& path, const Json& source, Bundle& out);

    /// A PNG with `scale` pixels a point.
    Product picture(const Json& source, int scale);
    /// A picture's size in points, as [width, height].
    Json pictureSize(const Json& source);
    /// An MP3 of a spoken line: "Words", or {"say": "Words", "language": "vi"}.
    Product voice(const Json& source);
    /// An MP3 of an effect or of a piece of music.
    Product sound(const Json& source);

    /// A voice that has been asked for, and its clip.
    struct Spoken {
        Speech line;
        Product mp3;
    };
    /// Each voice once, however many files hold it.
    std::vector<Spoken> voices() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace pack
