#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/Json.h"

namespace pack {

using Bytes = std::string;

/// The content of one file, not made yet: a node of the job graph. It is known by a hash of its recipe and of its
/// inputs, so that it is made once, however many outputs, archives, runs and checkouts want it. Cheap to copy.
class Product {
public:
    /// Gets the contents of the inputs, in order. Runs on any thread, and only when the cache lacks the product.
    using Maker = std::function<Bytes(const std::vector<Bytes>& inputs)>;

    /// `recipe` must hold all that decides the result beside the inputs. It begins with the maker's name and version
    /// ("zip 1"): raise that when the maker changes its results.
    Product(std::string_view recipe, Origin origin, Maker maker, std::vector<Product> inputs = {});

    /// Content that is at hand, such as a JSON text.
    static Product of(Bytes content, Origin origin = {});
    static Product copyOf(const std::filesystem::path& file);

    /// 32 hexadecimal digits that change when the content does. Known before anything is made.
    const std::string& hash() const;
    const Origin& origin() const;
    const std::vector<Product>& inputs() const;
    Bytes make(const std::vector<Bytes>& inputs) const;

private:
    struct Job;
    std::shared_ptr<const Job> _job;
};

/// Products by relative path: what an output folder or an archive is to hold.
class Bundle {
public:
    /// Fails when the path leaves the bundle, or is taken by different content.
    void add(const std::string& path, Product product);
    /// Adds all of `other`, with `prefix` ("folder/") before each path.
    void add(const std::string& prefix, const Bundle& other);

    bool has(const std::string& path) const { return _files.contains(path); }
    const std::map<std::string, Product>& files() const { return _files; }

    /// The bundle as a zip archive, the same bytes on every run.
    Product zip(Origin origin = {}) const;

private:
    std::map<std::string, Product> _files;
};

/// 32 hexadecimal digits.
std::string hashOf(std::string_view content);

}  // namespace pack
