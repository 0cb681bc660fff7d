#pragma once

#include <string>
#include <vector>

namespace tools {

/// Walks the packaged "GAFs" tree, and sorts what it finds by extension: sources, headers and animations. It also keeps
/// every folder it walked, and can write the sources, headers and folders as the item lines of a project file.
class SrcPaths {
public:
    /// Walks the packaged assets.
    static SrcPaths* getInstance();
    /// Walks the "GAFs" tree inside the folder, which ends with "/".
    explicit SrcPaths(std::string base);

    /// Empties the lists and walks the tree again.
    void run();
    /// Walks a folder, named from the root on ("GAFs/ui"), and then the folders found below it, the last found first.
    void readDirectoty(const std::string& folder);
    /// Files a path, written after the root's name ("/ui/a.gaf"), under its extension, which is in lower case.
    void pushPath(const std::string& path, const std::string& extension);
    /// Writes the project-file lines to "output.txt" in the data folder.
    void writeData() const;

    /// Each begins with "GAFs/", in the order of the walk.
    std::vector<std::string> getGafs() const { return _gafs; }
    const std::vector<std::string>& getFolders() const { return _folders; }
    const std::vector<std::string>& getSources() const { return _sources; }
    const std::vector<std::string>& getHeaders() const { return _headers; }

private:
    std::string _base;
    std::string _root = "GAFs";
    std::vector<std::string> _pending;
    std::vector<std::string> _folders;
    std::vector<std::string> _sources;
    std::vector<std::string> _headers;
    std::vector<std::string> _gafs;
};

}  // namespace tools
