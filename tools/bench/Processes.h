#pragma once

#include <string>
#include <vector>

namespace bench {

/// A program and its arguments. Its standard error goes to the log file, if one is named.
struct Command {
    std::vector<std::string> words;
    std::string log;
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
};

/// Starts a program that tells of its first picture, as the engine does, and then asks it to quit, as a window
/// manager would. Throws std::runtime_error when it shows none within a minute, or fails.
Launch launchToFirstPicture(const Command& command);

/// Of this process now, in MiB.
double residentMemory();

}  // namespace bench
