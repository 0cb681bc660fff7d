#pragma once

/// Makes the disk fail on purpose. While one lives, it counts each step that changes a file: a write, sync, truncation
/// or deletion of any SQLite file (through a VFS of its own, which is the default from the start of the program), and
/// a write, sync or rename of a file that the file layer replaces, or the sync of its folder. The one numbered
/// `failing` fails, as a broken or full disk would, and with `Mode::FromThenOn` so does every step after it.
class DiskFaults {
public:
    enum class Mode { Once, FromThenOn };

    /// Only counts.
    DiskFaults() : DiskFaults(0, Mode::Once) {}
    DiskFaults(int failing, Mode mode);
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;
    ~DiskFaults();

    /// How many steps were taken or refused so far.
    int steps() const;
};
