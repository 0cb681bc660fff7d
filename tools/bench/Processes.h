#pragma once

#include <string>
#include <vector>

namespace bench {

/// A program and its arguments. Its standard error goes to the log file, if one is named.
struct Command {
    std::vector<std::string> words;
    std::string log;
    /// Variables of this environment that the program is not given.
    std::vector<std::string> unset;
};

/// A program that has ended.
struct Ended {
    std::string output;
    /// The most memory that it held at once, in MiB.
    double peakMemory = 0;
};

/// Runs a program to its end. Throws std::runtime_error when it cannot start, or fails.
Ended runToEnd(const Command& command);

/// A program that was stopped once it had shown its first picture.
struct Launch {
    /// From the moment before it was started.
    double firstPictureSeconds = 0;
    /// What all its threads had spent by then.
    double processorSeconds = 0;
    double peakMemory = 0;
    /// What all its threads spent while it was watched after its first picture, in per cent of one core.
    double watchedProcessorPercent = 0;
};

/// Starts a program that tells of its first picture, as the engine does, and then asks it to quit, as a window
/// manager would. With `watchSeconds`, it is first left alone for a second and then watched for that long.
/// Throws std::runtime_error when it shows none within a minute, or fails.
Launch launchToFirstPicture(const Command& command, double watchSeconds = 0);

/// Of this process now, in MiB.
double residentMemory();

/// What this process holds now, in MiB: its own memory (the heap, the renderer's textures, the stacks), and the
/// pages of files that it has mapped, its libraries' code among them.
struct ResidentParts {
    double own = 0;
    double files = 0;
};
ResidentParts residentParts();

/// The pages of the software renderer's libraries (Mesa's driver and LLVM) that this process has mapped, in MiB.
/// How many of them a process maps depends on the machine as well as on the process: see docs/measuring.md.
double rendererLibraryMemory();

}  // namespace bench
