#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tools/pack/Measure.h"

namespace pack {

/// The emoji and the glyphs, by name. A set is read when it is first asked for.
class ArtSets {
public:
    struct Art {
        std::string body;  ///< SVG elements
        Pair size;
    };

    explicit ArtSets(std::filesystem::path folder);
    ~ArtSets();

    /// "red-apple" is an emoji, "glyph:pause-fill" a glyph. An unknown name fails, with the names that are like it.
    Art find(const Json& name);

private:
    struct Set;
    const Set& load(const std::string& package);

    std::filesystem::path _folder;
    std::map<std::string, std::unique_ptr<Set>> _sets;
};

}  // namespace pack
