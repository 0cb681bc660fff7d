#pragma once

#include <filesystem>

#include "tools/pack/Packer.h"

namespace pack {

/// Packs the course that docs/content.md describes. `served` gets the catalogue and its archives, for the server;
/// `packaged` gets what ships inside the app: the constant tables, and the spoken names of skills and lessons.
/// Gives the texts of questions and items that have no Vietnamese yet: a line of each, with where it was written.
std::string addContent(Packer& packer, const std::filesystem::path& contentFolder, Bundle& served, Bundle& packaged);

}  // namespace pack
