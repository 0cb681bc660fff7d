#pragma once

#include <string>

#include "engine/Files.h"

namespace commongames {

/// Puts an unpacked game archive, and its pictures of the quality in use, before the other search paths while it lives.
class GameFolder {
public:
    /// The folder's name ends in "/".
    explicit GameFolder(const std::string& folder);

private:
    engine::files::ScopedSearchPath _root;
    engine::files::ScopedSearchPath _pictures;
};

}  // namespace commongames
