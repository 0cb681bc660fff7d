/*
 * Keeps made products in a cache folder under their hashes, and fills output folders from it. make
 * plans which products are missing and runs them in rounds of parallel work, with makeOne reading
 * the inputs from the cache and writing the result there. install compares a bundle with the
 * manifest beside the output folder, so that only new or changed files are replaced. The
 * manifest's closing mark tells isIntact whether the last install got to its end.
 */
#include "tools/pack/Store.h"

#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "tools/pack/Files.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

/// The hash of each file that an output folder holds, by its path.
using Manifest = std::map<std::string, std::string>;

constexpr std::string_view finishedMark = "finished";

fs::path manifestOf(const fs::path& folder) {
    return folder.string() + ".manifest";
}

// A line is a hash, a space and a path. It is split at the first space, so the path may hold more
// of them. `finished` is set anew for each line, so the mark counts only as the last one.
Manifest readManifest(const fs::path& folder, bool& finished) {
    Manifest manifest;
    finished = false;
    if (!fs::exists(manifestOf(folder))) return manifest;
    std::istringstream lines(readFile(manifestOf(folder)));
    for (std::string line; std::getline(lines, line);) {
        finished = line == finishedMark;
        if (const auto gap = line.find(' '); gap != std::string::npos) {
            manifest.emplace(line.substr(gap + 1), line.substr(0, gap));
        }
    }
    return manifest;
}

void writeManifest(const fs::path& folder, const Manifest& manifest, bool finished) {
    std::string text;
    for (const auto& [path, hash] : manifest) text += hash + " " + path + "\n";
    if (finished) text += finishedMark;
    writeFile(manifestOf(folder), text);
}

/// Removes the files that are not to be kept, and the folders that this leaves empty. Gives those that are there.
Manifest prune(const fs::path& folder, const Manifest& keep) {
    Manifest kept;
    for (const fs::path& file : filesBelow(folder)) {
        // Cuts off the folder and one slash: "build/data/hd/a.png" below "build/data" gives
        // "hd/a.png". The folder must therefore come without a slash at its end.
        if (const auto found = keep.find(file.native().substr(folder.native().size() + 1)); found != keep.end()) {
            kept.insert(*found);
            continue;
        }
        fs::remove(file);
        for (fs::path parent = file.parent_path(); parent != folder && fs::is_empty(parent);) {
            fs::remove(parent);
            parent = parent.parent_path();
        }
    }
    return kept;
}

/// Stops at the first fault, and throws it.
void inParallel(const std::vector<Product>& products, int threads, const std::function<void(const Product&)>& work) {
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::exception_ptr fault;
    const auto drain = [&] {
        try {
            for (std::size_t i = next++; i < products.size(); i = next++) work(products[i]);
        } catch (...) {
            // Moves the counter past the end, so the other workers stop after the product they are
            // at.
            next = products.size();
            const std::lock_guard lock(mutex);
            if (!fault) fault = std::current_exception();
        }
    };
    std::vector<std::jthread> workers;
    for (int i = 0; i < threads && i < std::ssize(products); ++i) workers.emplace_back(drain);
    // Joins the threads. Only then may `fault` be read without the lock.
    workers.clear();
    if (fault) std::rethrow_exception(fault);
}

}  // namespace

// hardware_concurrency may give 0 when the number is unknown, hence the max.
Store::Store(fs::path cacheFolder, int threads)
    : _folder(std::move(cacheFolder)),
      _threads(threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))) {}

// The first two digits name a subfolder, which spreads the files over at most 256 of them.
fs::path Store::pathOf(const Product& product) const {
    return _folder / product.hash().substr(0, 2) / product.hash().substr(2);
}

void Store::make(const std::vector<Product>& products) {
    // What is missing is made in rounds, each of which needs only the rounds before it.
    constexpr int cached = -1;
    std::vector<std::vector<Product>> rounds;
    std::unordered_map<std::string, int> roundByHash;
    // Gives the round of a product and enters it there, once for each hash, so that no two threads
    // make the same one. The inputs of a cached product are not looked at and may be missing from
    // the cache.
    const std::function<int(const Product&)> plan = [&](const Product& product) {
        if (const auto known = roundByHash.find(product.hash()); known != roundByHash.end()) return known->second;
        int round = cached;
        if (!fs::exists(pathOf(product))) {
            round = 0;
            // A cached input counts as -1 and so asks for no wait. An archive of a cached picture
            // and a missing sound gets max(0, 0, 1) = 1, one round after the sound.
            for (const Product& input : product.inputs()) round = std::max(round, plan(input) + 1);
            if (round >= std::ssize(rounds)) rounds.resize(round + 1);
            rounds[round].push_back(product);
        }
        return roundByHash[product.hash()] = round;
    };
    for (const Product& product : products) plan(product);
    for (const auto& round : rounds) inParallel(round, _threads, [this](const Product& product) { makeOne(product); });
}

void Store::makeOne(const Product& product) {
    if (fs::exists(pathOf(product))) return;  // Another process was quicker.
    try {
        std::vector<Bytes> inputs;
        // The inputs are in the cache by now: they were there at planning or belong to an earlier
        // round.
        for (const Product& input : product.inputs()) inputs.push_back(readFile(pathOf(input)));
        writeFile(pathOf(product), product.make(inputs));
        ++_madeCount;
    } catch (const SourceError&) {
        // This fault names its source already; others get the origin of the product.
        throw;
    } catch (const std::exception& error) {
        throw SourceError(product.origin(), error.what());
    }
}

Bytes Store::read(const Product& product) {
    make({product});
    return readFile(pathOf(product));
}

void Store::install(const Bundle& bundle, const fs::path& folder) {
    bool finished = false;
    Manifest present = readManifest(folder, finished);
    // Leaves the files that are listed with the very hash that is wanted. A changed file drops
    // out, so prune deletes it and its path is free for the new link.
    std::erase_if(present, [&](const auto& entry) {
        const auto wanted = bundle.files().find(entry.first);
        return wanted == bundle.files().end() || wanted->second.hash() != entry.second;
    });
    const auto makeMissing = [&] {
        std::vector<Product> missing;
        for (const auto& [path, product] : bundle.files()) {
            if (!present.contains(path)) missing.push_back(product);
        }
        make(missing);
    };

    // A faulty source leaves the folder as it was; an interruption leaves a manifest that claims only what is true.
    makeMissing();
    // From here until the last line the folder counts as unfinished. Files that are linked but not
    // yet listed are removed and linked again by the next run.
    writeManifest(folder, present, false);
    present = prune(folder, present);
    // prune also drops entries whose files have gone from the disk, and their products may be
    // missing from the cache too.
    makeMissing();
    fs::create_directories(folder);
    for (const auto& [path, product] : bundle.files()) {
        if (!present.emplace(path, product.hash()).second) continue;
        const fs::path file = folder / path;
        fs::create_directories(file.parent_path());
        std::error_code noLink;
        // A link shares its content with the cache, so an installed file must not be edited in
        // place. Where no link can be made, as across file systems, the file is copied.
        fs::create_hard_link(pathOf(product), file, noLink);
        if (noLink) fs::copy_file(pathOf(product), file);
    }
    writeManifest(folder, present, true);
}

// Checks that the listed files exist, but neither their content nor whether there are others. A
// folder without a manifest is not intact.
bool Store::isIntact(const fs::path& folder) {
    bool finished = false;
    const Manifest manifest = readManifest(folder, finished);
    return finished &&
           std::ranges::all_of(manifest, [&](const auto& entry) { return fs::exists(folder / entry.first); });
}

}  // namespace pack
