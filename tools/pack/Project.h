#pragma once

#include <filesystem>

namespace pack {

/// The folders of one run of the packer.
struct Project {
    std::filesystem::path root;   ///< Holds assets/, content/ and node_modules/.
    std::filesystem::path build;  ///< Gets data/ and content/.
    std::filesystem::path cache;
    int threads = 0;
    /// When set, also gets every voice once, and voices.tsv: its file, language, words (or /phones/) and source line.
    std::filesystem::path voices;
    /// Then also raw/FILE.wav for each English voice: what the speech program gave, before it was trimmed, levelled,
    /// resampled and encoded.
    bool rawVoices = false;

    /// Brings data/ and content/ up to date, and gives the number of files that had to be made anew. Throws.
    int pack() const;
};

}  // namespace pack
