/*
 * Brings the output folders up to date from the sources, or returns early when nothing has
 * changed. The stamp file holds the fingerprint of the last complete run. Otherwise the packer
 * collects products from assets/ and then content/, and the store makes and installs them.
 */
#include "tools/pack/Project.h"

#include <fmt/format.h>

#include "tools/pack/Files.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Store.h"
#include "tools/pack/content/Content.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

/// Changes when any source does, or the packer itself. While it stays the same, no source need be read.
std::string fingerprint(const fs::path& root) {
    std::vector<fs::path> files = filesBelow(root / "assets");
    std::ranges::move(filesBelow(root / "content"), std::back_inserter(files));
    // The first is the running program itself, so a rebuilt packer starts a new run.
    files.insert(files.end(), {"/proc/self/exe", root / "node_modules/.package-lock.json"});
    std::string listing;
    for (const fs::path& file : files) {
        // Keeps an absent file from throwing; it gets fixed values instead, which change once it
        // appears. Only sizes and times are compared, not contents.
        std::error_code missing;
        listing += fmt::format("{} {} {}\n", file.string(), fs::file_size(file, missing),
                               fs::last_write_time(file, missing).time_since_epoch().count());
    }
    return hashOf(listing);
}

Bundle voiceList(const Packer& packer, bool withRaw) {
    Bundle list;
    std::string table = "file\tlanguage\twords\tfrom\n";
    for (const auto& [line, mp3] : packer.voices()) {
        const std::string file = mp3.hash() + ".mp3";
        list.add(file, mp3);
        if (withRaw && !line.vietnamese) list.add("raw/" + mp3.hash() + ".wav", line.wav());
        // Phones replace the words when a line has them.
        const std::string words = line.phones.empty() ? line.words : "/" + line.phones + "/";
        table += fmt::format("{}\t{}\t{}\t{}\n", file, line.vietnamese ? "vi" : "en", words, line.origin.text());
    }
    list.add("voices.tsv", Product::of(table));
    return list;
}

}  // namespace

int Project::pack() const {
    const fs::path stamp = build / "pack.stamp", dataFolder = build / "data", contentFolder = build / "content";
    const std::string sources = fingerprint(root);
    // A request for voices rules out the short way, because the list is known only after the
    // sources have been read.
    if (voices.empty() && fs::exists(stamp) && readFile(stamp) == sources && Store::isIntact(dataFolder) &&
        Store::isIntact(contentFolder))
        return 0;
    // Until both folders are installed there is no stamp, so an interrupted run is not taken for a
    // complete one.
    fs::remove(stamp);

    Packer packer(root / "node_modules");
    Bundle data, content;
    packer.addFolder(root / "assets", data);
    // The texts of the course that have no Vietnamese yet, for whoever translates them.
    if (fs::exists(root / "content"))
        writeFile(build / "untranslated.tsv", addContent(packer, root / "content", content, data));

    Store store(cache, threads);
    store.install(data, dataFolder);
    store.install(content, contentFolder);
    writeFile(stamp, sources);
    // Like the other installs, this removes whatever else lies in the folder.
    if (!voices.empty()) store.install(voiceList(packer, rawVoices), voices);
    return store.madeCount();
}

}  // namespace pack
