#pragma once

#include <string>

namespace app {

/// Keeps a second app out of a data folder for as long as it lives. Take it before the engine starts, which reads
/// the folder. The system lets go of the lock when a process dies, so a crash leaves none behind.
class DataFolderLock {
public:
    /// Makes the folder if it is missing. Throws engine::StartError when it cannot be written, or is in use.
    explicit DataFolderLock(const std::string& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int _file = -1;
};

}  // namespace app
