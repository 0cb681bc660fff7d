/*
 * Lists a folder tree without recursion and sorts its files by extension. A walk takes folders
 * from a stack of pending ones and passes each file to pushPath, which puts it in one of three
 * lists or drops it. The lists grow until run clears them, so writeData writes what has been found
 * since then.
 */
#include "devtools/SrcPaths.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/Files.h"

using namespace engine;

namespace tools {
namespace {

std::string lowerExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name, so "/v1.2/readme" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    std::string extension = path.substr(dot);
    // The characters are taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

std::string withBackslashes(std::string path) {
    std::ranges::replace(path, '/', '\\');
    return path;
}

}  // namespace

SrcPaths* SrcPaths::getInstance() {
    static SrcPaths lister(files::packageFolder());
    return &lister;
}

SrcPaths::SrcPaths(std::string base) : _base(std::move(base)) {}

void SrcPaths::run() {
    _pending.clear();
    _folders.clear();
    _sources.clear();
    _headers.clear();
    _gafs.clear();
    readDirectoty(_root);
}

void SrcPaths::readDirectoty(const std::string& folder) {
    for (std::string next = folder;;) {
        for (const std::string& entry : files::list(_base + next)) {
            // An entry that lies elsewhere has no path below the root, and is left out.
            const auto start = entry.find(_root, _base.size());
            if (start == std::string::npos) continue;
            // The search for the root began behind the base, so a base that contains the same name
            // does no harm: with "/x/GAFs-app/", the entry "/x/GAFs-app/GAFs/ui/" gives
            // "GAFs/ui/".
            const std::string relative = entry.substr(start);
            if (relative.ends_with('/')) {
                // This passes over "./" and "../", the folder itself and its parent, which would
                // send the walk round in circles.
                if (relative.ends_with("./")) continue;
                // "GAFs/ui/" is put on the stack as "GAFs/ui" and listed as "/ui".
                const std::string inner = relative.substr(0, relative.size() - 1);
                _pending.push_back(inner);
                _folders.push_back(inner.substr(_root.size()));
            } else {
                const std::string path = relative.substr(_root.size());
                pushPath(path, lowerExtension(path));
            }
        }
        if (_pending.empty()) return;
        next = _pending.back();
        _pending.pop_back();
    }
}

void SrcPaths::pushPath(const std::string& path, const std::string& extension) {
    if (extension == ".cpp") {
        _sources.push_back(".." + path);
    } else if (extension == ".h" || extension == ".hpp") {
        _headers.push_back(".." + path);
    } else if (extension == ".gaf") {
        _gafs.push_back(_root + path);
    }
}

void SrcPaths::writeData() const {
    std::ofstream file(files::writableFolder() + "output.txt", std::ios::trunc);
    if (!file) return;
    const auto group = [&](const char* item, const std::vector<std::string>& entries) {
        file << "<ItemGroup> \n";
        for (const std::string& entry : entries) {
            file << fmt::format("<{} Include=\"{}\" /> \n", item, withBackslashes(entry));
        }
        file << "</ItemGroup> \n";
    };
    group("ClCompile", _sources);
    group("ClInclude", _headers);
    file << "--- paths ---- \n";
    for (const std::string& folder : _folders) file << fmt::format("..{};", withBackslashes(folder));
}

}  // namespace tools
