/*
 * Gives each product its identity before its content exists, and gathers products into bundles and
 * archives. A Product shares one immutable job among its copies; the job's hash covers the recipe
 * and the hashes of the inputs, so a change deep in the graph reaches all that is built on it.
 * Bundle uses these hashes to tell a harmless repetition from a conflict, and zip makes the whole
 * bundle one more product.
 */
#include "tools/pack/Product.h"

#include <fmt/format.h>
#include <minizip/zip.h>
#include <sodium.h>

#include "tools/pack/Files.h"

namespace pack {
namespace {

// The added slashes let one search cover the start, middle and end: "a/.." becomes "/a/../". An
// empty or absolute path shows up as "//". A line break is refused because manifests and the zip
// recipe hold one path a line.
bool staysInside(const std::string& path) {
    const std::string wrapped = "/" + path + "/";
    return wrapped.find("//") == std::string::npos && wrapped.find("/../") == std::string::npos &&
           wrapped.find("/./") == std::string::npos && path.find('\n') == std::string::npos;
}

Bytes zipFiles(const std::vector<std::string>& paths, const std::vector<Bytes>& contents) {
    const TemporaryFile file;
    zipFile archive = zipOpen(file.path().c_str(), APPEND_STATUS_CREATE);
    bool ok = archive != nullptr;
    zip_fileinfo info{};
    // A fixed date, since the time of the run would change the bytes of the archive.
    info.tmz_date = {.tm_mday = 1, .tm_year = 1980};
    for (std::size_t i = 0; ok && i < paths.size(); ++i) {
        // These formats are compressed already, so they are stored as they are.
        const bool compressed = paths[i].ends_with(".png") || paths[i].ends_with(".mp3") || paths[i].ends_with(".jpg");
        ok = zipOpenNewFileInZip(archive, paths[i].c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 compressed ? 0 : Z_DEFLATED, compressed ? 0 : Z_DEFAULT_COMPRESSION) == ZIP_OK &&
             zipWriteInFileInZip(archive, contents[i].data(), contents[i].size()) == ZIP_OK &&
             zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose stands first so that it runs after a failure too. It also writes the archive's
    // directory, so the file can be read only afterwards.
    if (zipClose(archive, nullptr) != ZIP_OK || !ok) throw std::runtime_error("cannot write the archive");
    return readFile(file.path());
}

}  // namespace

struct Product::Job {
    std::string hash;
    Origin origin;
    Maker maker;
    std::vector<Product> inputs;
};

// The order of the inputs counts, but the origin does not enter the hash: equal content from two
// sources is one product.
Product::Product(std::string_view recipe, Origin origin, Maker maker, std::vector<Product> inputs) {
    std::string hash = hashOf(recipe);
    for (const Product& input : inputs) hash += input.hash();
    if (!inputs.empty()) hash = hashOf(hash);
    _job = std::make_shared<const Job>(Job{std::move(hash), std::move(origin), std::move(maker), std::move(inputs)});
}

Product Product::of(Bytes content, Origin origin) {
    // Must come before the return, which moves the content into the maker.
    const std::string recipe = "bytes " + hashOf(content);
    return {recipe, std::move(origin), [content = std::move(content)](const std::vector<Bytes>&) { return content; }};
}

Product Product::copyOf(const std::filesystem::path& file) {
    return of(readFile(file), Origin::of(file));
}

const std::string& Product::hash() const {
    return _job->hash;
}

const Origin& Product::origin() const {
    return _job->origin;
}

const std::vector<Product>& Product::inputs() const {
    return _job->inputs;
}

// Runs the maker on each call and keeps nothing. The contents must be in the order of inputs().
Bytes Product::make(const std::vector<Bytes>& inputs) const {
    return _job->maker(inputs);
}

void Bundle::add(const std::string& path, Product product) {
    if (!staysInside(path)) throw SourceError(product.origin(), fmt::format("\"{}\" is no plain relative path", path));
    // try_emplace leaves a present product alone, so the same content may be added twice under one
    // path.
    const Product& present = _files.try_emplace(path, product).first->second;
    if (present.hash() != product.hash()) {
        throw SourceError(product.origin(),
                          fmt::format("\"{}\" is already made, differently, by {}", path, present.origin().text()));
    }
}

void Bundle::add(const std::string& prefix, const Bundle& other) {
    for (const auto& [path, product] : other._files) add(prefix + path, product);
}

Product Bundle::zip(Origin origin) const {
    std::vector<std::string> paths;
    std::vector<Product> inputs;
    // The map is sorted, so the order of adding has no influence. Paths and inputs are paired by
    // index in zipFiles.
    for (const auto& [path, product] : _files) {
        paths.push_back(path);
        inputs.push_back(product);
    }
    return {fmt::format("zip 1\n{}", fmt::join(paths, "\n")), std::move(origin),
            [paths](const std::vector<Bytes>& contents) { return zipFiles(paths, contents); }, std::move(inputs)};
}

std::string hashOf(std::string_view content) {
    [[maybe_unused]] static const int ready = sodium_init();
    std::array<unsigned char, 16> digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(content.data()),
                       content.size(), nullptr, 0);
    // 16 bytes give 32 digits, and one more place is for the closing null.
    std::array<char, 33> digits;
    return sodium_bin2hex(digits.data(), digits.size(), digest.data(), digest.size());
}

}  // namespace pack
