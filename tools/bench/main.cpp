/*
 * Parses the command line and then runs in one of two modes: with --child it takes one measurement
 * in this process through measureInChild, and without it measure works through the chosen figures
 * and prints each as a line of JSON. Wrong arguments end the program before anything is measured,
 * with a status apart from that of a measurement that throws.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "tools/bench/Bench.h"

namespace {

/// The app and the floor are compared on the same renderer, which needs no display.
void chooseDevices() {
    // The final 0 keeps a value that the environment already has, so a caller can still choose
    // another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

int fail(const std::exception& error, int status) {
    fmt::print(stderr, "zumbo-bench: {}\n", error.what());
    return status;
}

}  // namespace

int main(int count, char** words) {
    CLI::App command("Measures the speed and the memory of Zumbo Math, and prints one JSON object a figure.",
                     "zumbo-bench");
    std::vector<std::string> names;
    command.add_option("NAME", names, "Only these figures; by default all")->check(CLI::IsMember(bench::figureNames()));
    std::string child, dataFolder;
    // For the programs that it starts itself.
    command.add_option("--child", child)->check(CLI::IsMember(bench::childNames()))->group("");
    command.add_option("--data-dir", dataFolder)->group("")->needs("--child");
    std::string window = "1024x768";
    command.add_option("--window", window)->group("")->needs("--child");
    // The quiz or game that a child watches, by its activity's name; by default the course's first.
    std::string activity;
    command.add_option("--activity", activity)->group("")->needs("--child");
    try {
        command.parse(count, words);
        // needs() ties --data-dir to --child in one direction only; a child without a folder is
        // refused here.
        if (!child.empty() && dataFolder.empty()) throw CLI::RequiredError("--data-dir");
        if (!app::parseWindowSize(window)) throw CLI::ValidationError("--window", "give a size such as 1024x768");
    } catch (const CLI::Success& request) {
        // --help comes as an exception too, and has to be caught before ParseError, its base
        // class.
        return command.exit(request);
    } catch (const CLI::ParseError& error) {
        return fail(error, app::badArgumentStatus);
    }

    try {
        chooseDevices();
        if (!child.empty()) {
            bench::measureInChild(child, dataFolder, *app::parseWindowSize(window), activity);
        } else {
            bench::measure(names, [](const bench::Figure& figure) {
                fmt::print("{}\n", figure.toLine().toJson());
                // Into a pipe, stdout is buffered in blocks; without the flush a reader would wait
                // long for a finished figure.
                std::fflush(stdout);
            });
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        return fail(error, EXIT_FAILURE);
    }
}
