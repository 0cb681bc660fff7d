#pragma once

#include <atomic>
#include <filesystem>
#include <vector>

#include "tools/pack/Product.h"

namespace pack {

/// Makes products, on all cores, and keeps them in a cache folder under their hashes. Several processes may share
/// the folder, and a file appears in it only when it is whole.
class Store {
public:
    /// `threads` 0 means one for each core.
    explicit Store(std::filesystem::path cacheFolder, int threads = 0);

    /// Makes those that the cache lacks. Throws the first fault.
    void make(const std::vector<Product>& products);
    /// Makes one product if need be, and gives its content.
    Bytes read(const Product& product);

    /// Makes `folder` hold the bundle and nothing else, touching only what differs. What it holds is noted beside it,
    /// in "<folder>.manifest".
    void install(const Bundle& bundle, const std::filesystem::path& folder);
    /// Whether an install into `folder` finished, and all its files are still there.
    static bool isIntact(const std::filesystem::path& folder);

    /// How many products this store had to make.
    int madeCount() const { return _madeCount; }

private:
    std::filesystem::path pathOf(const Product& product) const;
    void makeOne(const Product& product);

    std::filesystem::path _folder;
    int _threads;
    std::atomic<int> _madeCount = 0;
};

}  // namespace pack
