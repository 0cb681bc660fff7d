/*
 * Turns the command line into one run of a player. The constructor ties options to members and
 * gives each subcommand a callback; parsing then fills the members and calls the chosen callback,
 * so the work itself is done while parse() is still running. Results come back through the
 * function that report() makes, which prints each as a line of JSON and folds its "ok" into the
 * exit status. An exception thrown by the work therefore leaves through parse() and ends in the
 * handlers of run().
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "tools/play/FirstRun.h"
#include "tools/play/Player.h"
#include "tools/play/SaveTrap.h"
#include "tools/play/Screens.h"

namespace {

/// The command line: the subcommands, and what they were given.
class Command {
public:
    // The options and callbacks hold the address of this object, so it must stay where it was
    // built until run() returns. An option that is not given leaves its member at the initializer
    // below.
    Command() {
        _app.require_subcommand(1);
        add("list", "List the course's activities", [this] { play::listActivities(_options, report()); });

        CLI::App* run = add("run", "Play every activity, or those chosen",
                            [this] { play::playActivities(_options, _selection, report()); });
        auto* type = run->add_option("--type", _selection.type, "A quiz's type name, or a game's id");
        run->add_option("--name", _selection.name, "An activity's name");
        run->add_option("--folder", _selection.folder, "An unpacked activity")
            ->check(CLI::ExistingDirectory)
            ->needs(type);
        // The setter keeps its own copy of this map, as it is called during parsing, after the
        // constructor has returned. The membership check comes before the setter, so at() finds
        // the name.
        const std::map<std::string, play::Player> players{
            {"right", play::Player::Right}, {"clumsy", play::Player::Clumsy}, {"random", play::Player::Random}};
        run->add_option_function<std::string>(
               "--player", [this, players](const std::string& name) { _selection.player = players.at(name); },
               "Who plays; by default right")
            ->check(CLI::IsMember(players));
        run->add_option("--seeds", _selection.seeds,
                        "Play each with so many seeds in a row, each play starting as the first")
            ->check(CLI::Range(1, 100'000));
        run->add_flag("--modes", _selection.countsModes,
                      "Then give each option of a quiz that has modes, with those that no play played");

        CLI::App* firstRun = add("first-run", "Go from a first launch to a finished lesson", [this] {
            // The trap must be in place before the first launch writes anything. Counting alone
            // installs it with 0, which stands for no stop, since the option itself takes only
            // numbers from 1.
            if (_countsSaves || _stopAtSaveStep > 0) play::saves::install(_stopAtSaveStep);
            play::playFirstRun(_options, report());
        });
        firstRun->add_option("--data-dir", _options.dataFolder, "The data folder")->required();
        firstRun->add_flag("--count-save-steps", _countsSaves,
                           "Give each line the writes, syncs and truncations of progress databases so far");
        firstRun
            ->add_option("--stop-at-save-step", _stopAtSaveStep,
                         "Stop the process (SIGSTOP) just before that step of a progress database, counted from 1")
            ->check(CLI::PositiveNumber);

        add("carry-on", "Start again where an earlier launch stopped, and go on to a finished lesson",
            [this] { play::carryOnFirstRun(_options, report()); })
            ->add_option("--data-dir", _options.dataFolder, "The data folder")
            ->required();

        // The name goes into the same member as that of "run"; the two cannot clash, because
        // exactly one subcommand is accepted.
        add("screens", "Open every screen and popup", [this] {
            play::openScreens(_options, _selection.name, report());
        })->add_option("--name", _selection.name, "Only those whose names begin so");
    }

    // The order of the handlers matters: a request for help is a CLI::Success, which is itself a
    // ParseError, and would end as a bad argument if it were caught second. An invalid_argument
    // thrown by the work counts as a bad argument too, and other exceptions as a plain failure.
    int run(int count, char** words) {
        try {
            _app.parse(count, words);
            return _allOk ? EXIT_SUCCESS : EXIT_FAILURE;
        } catch (const CLI::Success& request) {
            return _app.exit(request);
        } catch (const CLI::ParseError& error) {
            return fail(error, app::badArgumentStatus);
        } catch (const std::invalid_argument& error) {
            return fail(error, app::badArgumentStatus);
        } catch (const std::exception& error) {
            return fail(error, EXIT_FAILURE);
        }
    }

private:
    /// A subcommand with the options that all of them take.
    CLI::App* add(const std::string& name, const std::string& description, std::function<void()> action) {
        CLI::App* command = _app.add_subcommand(name, description);
        command->add_option("--seed", _options.seed, "The seed of all chance");
        command->add_option("--window", _window, "The window's size in pixels")->type_name("WxH");
        command->add_option("--lang", _language, "The display language")->check(CLI::IsMember({"en", "vi"}));
        command->add_option("--shots", _options.shots, "Save pictures in this folder")->type_name("DIR");
        // This runs once the words are parsed, so the size and language are carried into the
        // options before the action reads them. A size that cannot be read throws here, before any
        // work, and run() answers it like other bad arguments.
        return command->callback([this, action = std::move(action)] {
            const auto size = app::parseWindowSize(_window);
            if (!size) throw CLI::ValidationError("--window", "give a size such as 1366x768");
            _options.window = *size;
            if (_language == "vi") _options.language = kqhelper::language::Vietnamese;
            action();
        });
    }

    play::Report report() {
        return [this](engine::ValueMap members) {
            if (_countsSaves) members["save_steps"] = play::saves::count();
            const engine::Value line(std::move(members));
            // One line that is not ok settles the status for good: true, false, true still ends in
            // EXIT_FAILURE.
            _allOk = _allOk && line["ok"].asBool();
            fmt::print("{}\n", line.toJson());
            // Output to a pipe is held in a buffer, and a process stopped by SIGSTOP would keep
            // its last lines there, so each line is pushed out at once.
            std::fflush(stdout);
        };
    }

    // Errors go to stderr, which keeps them out of the JSON lines on stdout.
    static int fail(const std::exception& error, int status) {
        fmt::print(stderr, "zumbo-play: {}\n", error.what());
        return status;
    }

    CLI::App _app{"Plays Zumbo Math with synthetic touches, and prints one JSON object a line.", "zumbo-play"};
    play::Options _options;
    play::Selection _selection;
    std::string _window = "1024x768";
    std::string _language = "en";
    bool _countsSaves = false;
    int _stopAtSaveStep = 0;
    bool _allOk = true;
};

}  // namespace

int main(int count, char** words) {
    return Command().run(count, words);
}
