#pragma once

#include <memory>
#include <string>

#include "engine/Runtime.h"

namespace app {

/// Another process holds the data folder.
struct DataFolderInUse : engine::StartError {
    using StartError::StartError;
};

/// The data folder cannot be made, or written.
struct DataFolderNotWritable : engine::StartError {
    using StartError::StartError;
};

/// Whether the data folder, made when it is missing, can be written and its lock taken for writing.
bool canWriteDataFolder(const std::string& folder);

/// Keeps a second app out of a data folder for as long as it lives. Take it before the engine starts, which reads
/// the folder. The system lets go of the lock when a process dies, so a crash leaves none behind.
class DataFolderLock {
public:
    /// Makes the folder if it is missing. Throws DataFolderNotWritable when it cannot be written, and
    /// DataFolderInUse when another process holds it.
    explicit DataFolderLock(const std::string& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int _file = -1;
};

/// Takes the data folder for this launch. When another app holds it, a launch with a link hands the link to that
/// app, which shows it, and gets null, waiting a few seconds for one that has yet to listen; without a link, or when
/// the other does not take it, DataFolderInUse is thrown.
std::unique_ptr<DataFolderLock> takeDataFolder(const std::string& folder, const std::string& link);

}  // namespace app
