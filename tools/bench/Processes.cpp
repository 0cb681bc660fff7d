/*
 * Starts programs, reads what they write through a pipe, and reaps them for their exit status and
 * peak memory. A Child hands the pipe's writing end to its program and closes the parent's copy,
 * so reading ends when the program's side is closed. One path reads standard output to the end and
 * then waits; the other reads a report of the first picture, may sample processor time, and then
 * asks the program to quit. Failures throw with the tail of the log, and a Child destroyed early
 * kills its program. The remaining functions read this process's own memory from /proc.
 */
#include "tools/bench/Processes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "engine/Measure.h"

extern char** environ;

namespace bench {
namespace {

using namespace std::chrono_literals;

/// Where the child finds the end of the pipe on which it tells of its first picture.
constexpr int pictureDescriptor = 3;
constexpr auto longestStart = 60s;
constexpr auto longestQuit = 30s;

// The moment that the program reports is compared with this reading, so both must use one clock;
// CLOCK_MONOTONIC is common to the processes of a machine.
std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

/// The end of what it wrote on its standard error.
std::string tailOf(const std::string& log) {
    constexpr std::size_t lineCount = 20;
    std::ifstream file(log);
    std::deque<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(std::move(line));
        // Holds no more than the last 20 lines, however long the log is.
        if (lines.size() > lineCount) lines.pop_front();
    }
    std::string tail;
    for (const std::string& line : lines) tail += "\n  " + line;
    return tail;
}

[[noreturn]] void fail(const Command& command, const std::string& what) {
    std::string message = fmt::format("{} {}", command.words.front(), what);
    if (!command.log.empty()) message += tailOf(command.log);
    throw std::runtime_error(message);
}

/// Both ends are closed when a program is started; the one that the child needs is put in place for it alone.
struct Pipe {
    Pipe() {
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe can be made");
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end) {
        if (ends[end] >= 0) close(ends[end]);
        // Marks the end as closed, so that the destructor does not close a number that may by then
        // belong to another file.
        ends[end] = -1;
    }

    int ends[2] = {-1, -1};
};

/// A started program.
class Child {
public:
    /// The pipe's writing end becomes the child's descriptor `target`.
    Child(const Command& command, Pipe& pipe, int target, std::vector<std::string> variables) : _command(command) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // A descriptor that is dup2'ed onto itself would keep its close-on-exec flag.
        if (pipe.ends[1] == target) {
            // Takes the lowest free descriptor from target + 1 up: for target 3 that is 4 or more,
            // so the dup2 below has a different source and clears the flag on 3.
            const int moved = fcntl(pipe.ends[1], F_DUPFD_CLOEXEC, target + 1);
            pipe.closeEnd(1);
            pipe.ends[1] = moved;
        }
        posix_spawn_file_actions_adddup2(&actions, pipe.ends[1], target);
        const std::string log = command.log.empty() ? "/dev/null" : command.log;
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // When the pipe is not standard output, what the program prints is dropped rather than
        // mixed into this process's output.
        if (target != STDOUT_FILENO) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }

        std::vector<char*> arguments;
        for (const std::string& word : command.words) arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view named(*variable);
            // Compares the whole name up to the '=': leaving out "PATH" drops "PATH=/bin" but
            // keeps "PATHS=x".
            const bool isLeftOut = std::ranges::any_of(command.unset, [&](const std::string& name) {
                return named.starts_with(name) && named.size() > name.size() && named[name.size()] == '=';
            });
            if (!isLeftOut) variables.emplace_back(*variable);
        }
        // The pointers are taken only once `variables` has stopped growing, since growth could
        // move the strings they point into.
        std::vector<char*> environment;
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);

        startTime = monotonicNanoseconds();
        // Gives the error number as its result. It does not search PATH, so the first word must be
        // a path to the program.
        const int error =
            posix_spawn(&_pid, arguments.front(), &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        // If this copy stayed open, the pipe would never report its end and readAll would run into
        // its deadline.
        pipe.closeEnd(1);
        if (error != 0) fail(command, fmt::format("cannot be started: {}", std::strerror(error)));
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        // Zero once the program has been reaped, when its number may already belong to another
        // process.
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    /// Waits for the end, and gives the peak of its memory. Throws when it did not end well.
    double wait() { return *reap(0); }

    /// Asks it to quit, and waits for that a while.
    double quit() {
        // The program must handle this signal and exit with 0; one that the signal kills counts as
        // failed in reap.
        kill(_pid, SIGTERM);
        for (const auto end = std::chrono::steady_clock::now() + longestQuit; std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(10ms)) {
            if (const auto peak = reap(WNOHANG)) return *peak;
        }
        fail(_command, "did not quit when asked");
    }

    /// What all its threads have spent so far, in seconds.
    double processorSeconds() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", _pid));
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The name, in parentheses, may hold spaces; the fields after it are counted from its end.
        const std::size_t nameEnd = text.rfind(')');
        if (nameEnd == std::string::npos) fail(_command, "cannot be watched");
        std::istringstream fields(text.substr(nameEnd + 2));
        std::string field;
        double user = 0, system = 0;
        // The state is the third field; user and system time are the 14th and 15th.
        for (int number = 3; number <= 15 && fields >> field; ++number) {
            if (number == 14) user = std::stod(field);
            if (number == 15) system = std::stod(field);
        }
        // The fields are in clock ticks: 250 ticks at 100 a second are 2.5 seconds.
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    std::int64_t startTime = 0;

private:
    // With WNOHANG, gives nothing while the program still runs. With 0 it blocks until the end,
    // which is why wait() can take the value without a check.
    std::optional<double> reap(int options) {
        int status = 0;
        rusage usage{};
        const pid_t ended = wait4(_pid, &status, options, &usage);
        if (ended == 0) return std::nullopt;
        if (ended != _pid) fail(_command, "was lost");
        // Cleared before the status is judged, because fail throws and the destructor must not
        // signal a process that is already reaped.
        _pid = 0;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(_command, "failed");
        // Linux gives the peak in KiB: 204800 becomes 200 MiB.
        return static_cast<double>(usage.ru_maxrss) / 1024;
    }

    // Only a reference, so the command must outlive the Child.
    const Command& _command;
    pid_t _pid = 0;
};

/// Reads until the writer closes its end, or until the deadline.
std::string readAll(const Command& command, int descriptor, std::chrono::steady_clock::time_point deadline) {
    std::string text;
    char buffer[4096];
    while (true) {
        // Worked out anew on each turn, so that output in small pieces or interrupted calls do not
        // stretch the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wanted{descriptor, POLLIN, 0};
        // Never below zero, since poll takes a negative timeout as leave to wait for ever.
        const int ready = poll(&wanted, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) fail(command, "said nothing in time");
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

Ended runToEnd(const Command& command) {
    Pipe output;
    Child child(command, output, STDOUT_FILENO, {});
    // A soak takes its time.
    Ended ended{readAll(command, output.ends[0], std::chrono::steady_clock::now() + std::chrono::hours(2))};
    // Comes after the output is drained: a program blocked on a full pipe would never end.
    ended.peakMemory = child.wait();
    return ended;
}

Launch launchToFirstPicture(const Command& command, double watchSeconds) {
    Pipe picture;
    Child child(command, picture, pictureDescriptor,
                {fmt::format("{}={}", engine::firstPictureVariable, pictureDescriptor)});
    // Returns only once the program closes the descriptor, so writing the report is not enough.
    const std::string said = readAll(command, picture.ends[0], std::chrono::steady_clock::now() + longestStart);
    char* end = nullptr;
    const long long shownAt = std::strtoll(said.c_str(), &end, 10);
    const long long processor = std::strtoll(end, &end, 10);
    // A program that ends without a report leaves `end` at the text's closing null and fails here,
    // as does a moment before the start.
    if (*end != '\n' || shownAt < child.startTime) fail(command, "showed no picture");
    Launch launch{.firstPictureSeconds = static_cast<double>(shownAt - child.startTime) / 1e9,
                  .processorSeconds = static_cast<double>(processor) / 1e9};
    if (watchSeconds > 0) {
        std::this_thread::sleep_for(1s);
        const double before = child.processorSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(watchSeconds));
        const double spent = child.processorSeconds() - before;
        // Divides by the time that really passed, as a sleep may overrun: 0.5 s spent in 10 s
        // gives 5 per cent.
        launch.watchedProcessorPercent =
            spent / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 100;
    }
    // Comes last, because /proc can be read only while the program lives and the peak is known
    // only when it is reaped.
    launch.peakMemory = child.quit();
    return launch;
}

double residentMemory() {
    long pages = 0, resident = 0;
    // The first two fields are the total and the resident size in pages: 25600 resident pages of
    // 4096 bytes are 100 MiB.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

ResidentParts residentParts() {
    ResidentParts parts;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string name;
        double kilobytes = 0;
        // Passes over lines whose second word is not a number.
        if (!(fields >> name >> kilobytes)) continue;
        if (name == "RssAnon:") parts.own = kilobytes / 1024;
        // Adds up two lines: 30720 kB of RssFile and 2048 kB of RssShmem give 32 MiB.
        if (name == "RssFile:" || name == "RssShmem:") parts.files += kilobytes / 1024;
    }
    return parts;
}

double rendererLibraryMemory() {
    std::ifstream maps("/proc/self/smaps");
    double kilobytes = 0;
    bool isRenderer = false;
    for (std::string line; std::getline(maps, line);) {
        // A mapping's first line begins with its addresses, which hold a '-' before any space; its fields do not.
        const std::size_t space = line.find(' ');
        if (space != std::string::npos && line.find('-') < space) {
            // Holds for the field lines that follow, until the next mapping begins.
            isRenderer = line.find("libLLVM") != std::string::npos || line.find("_dri.so") != std::string::npos;
        } else if (isRenderer && line.starts_with("Rss:")) {
            // The number follows the four characters of "Rss:"; stod skips the blanks before it
            // and stops at the unit.
            kilobytes += std::stod(line.substr(4));
        }
    }
    return kilobytes / 1024;
}

}  // namespace bench
