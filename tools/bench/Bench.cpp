/*
 * Measures how fast the app starts, draws and plays and what memory and processor time it takes,
 * and hands over each result as a Figure with its target. Bench::measure() picks the measurements
 * that the asked names need; they start programs or, in activities(), play within this one, then
 * pass their results through figure() and give(). Where the program started is this one again,
 * measureInChild() does the work there and prints a line of JSON, which readLine() takes up in the
 * parent. What several figures need is made on first use and kept in the Bench for the rest of the
 * run.
 */
#include "tools/bench/Bench.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Driver.h"
#include "engine/Files.h"
#include "tools/bench/Plays.h"
#include "tools/bench/Processes.h"
#include "tools/bench/Spending.h"

namespace bench {
namespace {

using Kind = Target::Kind;

/// Each of the app and the floor is started so many times, and the middle time is taken.
constexpr int launchCount = 7;
// The soak compares the memory after lesson 10 with that after lesson 200. The child is told these
// two numbers and the parent builds the names of the fields from them, so both sides must use
// these constants.
constexpr int soakLessons = 200;
constexpr int soakFirstLook = 10;

// What is fixed about a figure, apart from its value. Without a target it is only reported, as the
// floor's own figures are.
struct Known {
    const char* name;
    const char* unit;
    std::optional<Target> target;
};

// A figure needs its row here before figure() is called with its name, as the lookup there counts
// on finding one. The names in Bench::measure() and in the methods must match these letter for
// letter, including the _1080 ending that idle() adds.
const Known known[] = {
    {"floor_first_picture_s", "s", std::nullopt},
    {"floor_peak_rss_mib", "MiB", std::nullopt},
    {"peak_rss_over_floor_mib", "MiB", Target{Kind::AtMost, 50}},
    {"worst_frame_ms", "ms", Target{Kind::AtMost, 33}},
    {"first_picture_ratio", "", Target{Kind::AtMost, 1.3}},
    {"soak_growth_mib", "MiB", Target{Kind::AtMost, 5}},
    {"frame_cpu_p99_ms", "ms", Target{Kind::AtMost, 1}},
    {"draw_calls_p99", "", Target{Kind::AtMost, 40}},
    {"activity_setup_p99_ms", "ms", Target{Kind::AtMost, 16}},
    {"play_speed", "game s/s", Target{Kind::AtLeast, 300}},
    {"floor_idle_cpu_pct", "%", std::nullopt},
    {"floor_idle_cpu_pct_1080", "%", std::nullopt},
    {"idle_cpu_pct", "%", Target{Kind::AtMost, 15}},
    {"quiz_idle_cpu_pct", "%", Target{Kind::AtMost, 25}},
    {"lesson_cpu_pct", "%", Target{Kind::AtMost, 60}},
    {"idle_cpu_pct_1080", "%", Target{Kind::AtMost, 30}},
    {"idle_cpu_over_bare", "", Target{Kind::AtMost, 1.5}},
    {"quiz_idle_cpu_over_bare", "", Target{Kind::AtMost, 2}},
    {"idle_cpu_over_bare_1080", "", Target{Kind::AtMost, 1.5}},
    {"muted_idle_cpu_pct", "%", Target{Kind::AtMost, 0.3}},
    {"muted_ui_wake_ups_per_s", "/s", Target{Kind::AtMost, 5}},
    {"muted_sound_wake_ups_per_s", "/s", Target{Kind::AtMost, 0}},
    {"still_frames_drawn", "", Target{Kind::AtMost, 0}},
};

/// The software renderer, left to itself, takes a thread for each core; a family's machine has it so.
const std::vector<std::string> rendererThreads{"LP_NUM_THREADS"};
// Long enough to even out single wake-ups; it is also reported as the figure's "seconds". It
// applies to the bare window only: the app's screens are watched by the child.
constexpr double idleWatchSeconds = 10;
/// The window of every figure but those of 1920x1080.
constexpr engine::Size usualWindow{1024, 768};

// Looks up unit and target by name, so that a caller gives only the value and its details. The
// name must be one of `known`.
Figure figure(std::string_view name, double value, engine::ValueMap details = {}) {
    const auto found = std::ranges::find_if(known, [&](const Known& each) { return name == each.name; });
    return {found->name, value, found->unit, found->target, std::move(details)};
}

/// As --window takes it.
std::string sizeText(engine::Size window) {
    return fmt::format("{}x{}", window.width, window.height);
}

// Joins the two with nothing between them, so it relies on the folder ending in a separator.
std::string besideMe(const std::string& program) {
    return engine::files::programFolder() + program;
}

// Launches that pass the same name share one path, as all those of launchFloor() do.
std::string logFile(const engine::TemporaryFolder& logs, std::string_view name) {
    return logs.path() + std::string(name) + ".log";
}

// Takes the whole output as one JSON map. Anything else, such as the empty output of a child that
// failed early, throws, and that ends the whole run; figures handed over before then have already
// reached the caller.
engine::ValueMap readLine(const Ended& ended, const std::string& what) {
    const auto line = engine::Value::fromJson(ended.output);
    if (!line || !line->isMap()) throw std::runtime_error(fmt::format("the {} said nothing that could be read", what));
    return line->asMap();
}

/// The measurements, each made once, when a figure first needs it.
class Bench {
public:
    explicit Bench(std::function<void(const Figure&)> report) : _report(std::move(report)) {}

    // Runs each measurement of which at least one figure is wanted. A measurement may make more
    // figures than were asked for, and give() drops the others: asked for "worst_frame_ms" alone,
    // lesson() also works out the memory over the floor and calls floor(), yet one figure is
    // reported.
    void measure(const std::vector<std::string>& names) {
        // No names at all means every figure, the same rule as in asked().
        const auto wants = [&](std::initializer_list<std::string_view> figures) {
            return names.empty() || std::ranges::any_of(figures, [&](std::string_view name) {
                       return std::ranges::find(names, name) != names.end();
                   });
        };
        // Must be set before the first measurement, because give() and asked() filter by it.
        _names = names;
        if (wants({"floor_first_picture_s", "floor_peak_rss_mib"})) floor();
        if (wants({"peak_rss_over_floor_mib", "worst_frame_ms"})) lesson();
        if (wants({"first_picture_ratio"})) launches();
        if (wants({"soak_growth_mib"})) soak();
        if (wants({"frame_cpu_p99_ms", "draw_calls_p99", "activity_setup_p99_ms", "play_speed"})) activities();
        if (wants({"floor_idle_cpu_pct", "idle_cpu_pct", "idle_cpu_over_bare"})) idle(usualWindow, "");
        // The larger window is measured by the same code; the ending keeps its figures apart from
        // those of the usual size.
        if (wants({"floor_idle_cpu_pct_1080", "idle_cpu_pct_1080", "idle_cpu_over_bare_1080"})) {
            idle({1920, 1080}, "_1080");
        }
        if (wants({"quiz_idle_cpu_pct", "quiz_idle_cpu_over_bare"})) quizIdle();
        if (wants({"muted_idle_cpu_pct", "muted_ui_wake_ups_per_s", "muted_sound_wake_ups_per_s"})) mutedIdle();
        if (wants({"lesson_cpu_pct"})) lessonSpending();
        if (wants({"still_frames_drawn"})) stillScreens();
    }

private:
    // The medians over all launches of the bare program: wall seconds to its first picture, and
    // its peak memory in MiB.
    struct Floor {
        double seconds = 0;
        double memory = 0;
    };

    // The one way out to the caller, so a method may offer whatever it has worked out without
    // checking first.
    void give(const Figure& figure) {
        if (asked(figure.name)) _report(figure);
    }

    Launch launchFloor() { return launchToFirstPicture({{besideMe("zumbo-bench-floor")}, logFile(_logs, "floor")}); }

    // Measured on the first call and then kept, so its two figures are given once although
    // lesson() needs the memory too. The reference stays good as long as the Bench, since _floor
    // is not set again.
    const Floor& floor() {
        if (_floor) return *_floor;
        std::vector<double> seconds, memory;
        for (int launch = 0; launch < launchCount; ++launch) {
            const Launch shown = launchFloor();
            seconds.push_back(shown.firstPictureSeconds);
            memory.push_back(shown.peakMemory);
        }
        // With seven launches the median is the fourth when sorted, so up to three slow starts
        // leave it within the range of the others.
        _floor = Floor{median(seconds), median(memory)};
        give(figure("floor_first_picture_s", _floor->seconds, {{"launches", launchCount}, {"clock", "wall"}}));
        give(figure("floor_peak_rss_mib", _floor->memory));
        return *_floor;
    }

    /// Leaves a data folder as a family has it after its first lesson.
    void lesson() {
        // The folder doubles as the sign that the lesson was played: measure() and launches() both
        // call this, and the second call returns at once.
        if (_filledFolder) return;
        _filledFolder.emplace(engine::TemporaryFolder::Place::Disk);
        const Ended ended =
            runToEnd({{besideMe("zumbo-bench"), "--child", "lesson", "--data-dir", _filledFolder->path()},
                      logFile(_logs, "lesson")});
        const engine::ValueMap line = readLine(ended, "lesson");
        // May start the floor's launches now, if no figure needed them before. They run after the
        // lesson has ended, so the two do not compete for the machine.
        const double floorMemory = floor().memory;
        // The floor's share is taken off: a peak of 180 MiB over a floor of 140 gives 40, within
        // the target of 50. The value itself is not rounded, only the details are.
        give(figure("peak_rss_over_floor_mib", ended.peakMemory - floorMemory,
                    {{"peak_rss_mib", rounded(ended.peakMemory)},
                     {"floor_peak_rss_mib", rounded(floorMemory)},
                     {"own_peak_mib", rounded(line.at("own_peak_mib").asDouble())},
                     {"files_peak_mib", rounded(line.at("files_peak_mib").asDouble())},
                     {"renderer_libraries_mib", rounded(line.at("renderer_libraries_mib").asDouble())},
                     {"lesson", line.at("lesson")}}));
        give(figure("worst_frame_ms", line.at("worst_frame_ms").asDouble(),
                    {{"clock", "wall"},
                     {"worst_processor_ms", rounded(line.at("worst_frame_processor_ms").asDouble())},
                     {"game_seconds", rounded(line.at("game_seconds").asDouble())}}));
    }

    // The data folder alone decides whether this is a first launch or a later one.
    Launch launchApp(const std::string& dataFolder) {
        return launchToFirstPicture(
            {{besideMe("zumbo-math"), "--data-dir", dataFolder, "--window", sizeText(usualWindow)},
             logFile(_logs, "app")});
    }

    /// The floor is started again between the app's launches, so that all three see the machine as busy as it is.
    void launches() {
        // The later launches need the folder that this fills. When only the ratio is asked for,
        // the lesson is still played, but its own figures are dropped.
        lesson();
        // Holds the folders of the first launches until this method returns. A deque does not move
        // its elements when it grows at the end.
        std::deque<engine::TemporaryFolder> empty;
        // Wall and processor seconds of each.
        std::vector<double> floors, first, later, floorsProcessor, firstProcessor, laterProcessor;
        const auto note = [](const Launch& launch, std::vector<double>& wall, std::vector<double>& processor) {
            wall.push_back(launch.firstPictureSeconds);
            processor.push_back(launch.processorSeconds);
        };
        // One round starts the floor, a first launch and a later launch, so a machine that slows
        // down midway slows all three alike.
        for (int launch = 0; launch < launchCount; ++launch) {
            note(launchFloor(), floors, floorsProcessor);
            // A new folder in each round, and a path inside it that nothing here has created, so
            // the app finds no data from an earlier launch.
            note(launchApp(empty.emplace_back(engine::TemporaryFolder::Place::Disk).path() + "data"), first,
                 firstProcessor);
            // The same folder in each round, so whatever one later launch writes there is present
            // for the next.
            note(launchApp(_filledFolder->path()), later, laterProcessor);
        }
        // Medians are taken before dividing. With a floor of 0.50 s, a first launch of 0.60 s and
        // a later one of 0.55 s, the ratios are 1.2 and 1.1.
        const double floor = median(floors), firstRatio = median(first) / floor, laterRatio = median(later) / floor;
        const double floorProcessor = median(floorsProcessor);
        // The larger ratio counts, so the target holds for both kinds of launch. The processor
        // ratios are only details: they help tell a launch that computes more from one that waits
        // more.
        give(figure("first_picture_ratio", std::max(firstRatio, laterRatio),
                    {{"clock", "wall"},
                     {"launches", launchCount},
                     {"first_launch", rounded(firstRatio)},
                     {"later_launch", rounded(laterRatio)},
                     {"first_launch_s", rounded(median(first))},
                     {"later_launch_s", rounded(median(later))},
                     {"floor_s", rounded(floor)},
                     {"first_launch_processor", rounded(median(firstProcessor) / floorProcessor)},
                     {"later_launch_processor", rounded(median(laterProcessor) / floorProcessor)},
                     {"floor_processor_s", rounded(floorProcessor)}}));
    }

    void soak() {
        const engine::TemporaryFolder folder(engine::TemporaryFolder::Place::Disk);
        const Ended ended = runToEnd(
            {{besideMe("zumbo-bench"), "--child", "soak", "--data-dir", folder.path()}, logFile(_logs, "soak")});
        const engine::ValueMap line = readLine(ended, "soak");
        // The fields are memory_mib_10 and memory_mib_200, named after the lessons at which the
        // child looked.
        const double early = line.at(fmt::format("memory_mib_{}", soakFirstLook)).asDouble();
        const double late = line.at(fmt::format("memory_mib_{}", soakLessons)).asDouble();
        // Below zero when memory shrank: 150 MiB early and 148 late give -2, which meets the
        // target.
        give(figure("soak_growth_mib", late - early,
                    {{"from_lesson", soakFirstLook},
                     {"to_lesson", soakLessons},
                     {"rss_from_mib", rounded(early)},
                     {"rss_to_mib", rounded(late)}}));
    }

    void activities() {
        const engine::TemporaryFolder folder(engine::TemporaryFolder::Place::Disk);
        // Runs in this process and not in a child, which is why the frames and setups are timed by
        // the thread's processor clock.
        const ActivityCosts costs = playEveryActivity(folder.path());
        const engine::ValueMap played{{"activities", costs.activities}, {"unfinished", costs.unfinished}};
        // Adds the counts of activities played and left unfinished to the details of each figure
        // here, so that a good value from a run that did not finish can be recognised.
        const auto with = [&](engine::ValueMap more) {
            more.insert(played.begin(), played.end());
            return more;
        };
        const auto frames = static_cast<std::int64_t>(costs.frameProcessorMs.size());
        // The 99th percentile lets about one frame in a hundred cost more; the costliest of all is
        // noted as max_ms, with percentile 1.
        give(figure("frame_cpu_p99_ms", percentile(costs.frameProcessorMs, 0.99),
                    with({{"clock", "thread processor"},
                          {"frames", frames},
                          {"median_ms", rounded(median(costs.frameProcessorMs))},
                          {"max_ms", rounded(percentile(costs.frameProcessorMs, 1))}})));
        give(figure("draw_calls_p99", percentile(costs.drawCalls, 0.99),
                    with({{"frames", frames}, {"max", percentile(costs.drawCalls, 1)}})));
        give(figure("activity_setup_p99_ms", percentile(costs.setupProcessorMs, 0.99),
                    with({{"clock", "thread processor"},
                          {"made", static_cast<std::int64_t>(costs.setupProcessorMs.size())},
                          {"max_ms", rounded(percentile(costs.setupProcessorMs, 1))}})));
        // Game time over real time: 600 game seconds played in 2 wall seconds give 300, just
        // enough for a target that is a lower bound.
        give(figure("play_speed", costs.gameSeconds / costs.wallSeconds,
                    with({{"clock", "wall"},
                          {"game_seconds", rounded(costs.gameSeconds)},
                          {"wall_seconds", rounded(costs.wallSeconds)}})));
    }

    /// The bare window, left alone once it shows its picture; measured once a size.
    double floorIdle(engine::Size window, std::string_view suffix) {
        const std::string size = sizeText(window);
        // Kept by size alone, while the suffix only names the figure. A size must therefore come
        // with the same suffix each time, as idle() and quizIdle() do for the usual window.
        if (const auto known = _floorIdle.find(size); known != _floorIdle.end()) return known->second;
        const double percent = launchToFirstPicture({{besideMe("zumbo-bench-floor"), "--window", size, "--linger"},
                                                     logFile(_logs, "floor-idle"),
                                                     rendererThreads},
                                                    idleWatchSeconds)
                                   .watchedProcessorPercent;
        give(figure(fmt::format("floor_idle_cpu_pct{}", suffix), percent,
                    {{"clock", "process processor"}, {"seconds", idleWatchSeconds}}));
        // Stores the value and returns it, so the figure above is given once for each size.
        return _floorIdle[size] = percent;
    }

    /// What the whole app spends, every thread of it, in a program of its own; measured once a screen and size.
    engine::ValueMap spend(Watched watched, engine::Size window = usualWindow) {
        const std::string name = nameOf(watched);
        // For example the screen's name followed by " 1024x768". Figures of the same screen and
        // size so come from one run and agree with each other.
        const std::string key = name + " " + sizeText(window);
        if (const auto known = _spent.find(key); known != _spent.end()) return known->second;
        // A fresh folder for each program, so no screen sees what another one saved.
        const engine::TemporaryFolder folder(engine::TemporaryFolder::Place::Disk);
        const Ended ended = runToEnd(
            {{besideMe("zumbo-bench"), "--child", name, "--data-dir", folder.path(), "--window", sizeText(window)},
             logFile(_logs, name),
             rendererThreads});
        engine::ValueMap line = readLine(ended, name);
        // Counts and texts stay as they are. Since cpu_pct is rounded here too, figures built on
        // this line start from the rounded number.
        for (auto& [field, value] : line) {
            if (value.isDouble()) value = rounded(value.asDouble());
        }
        // Callers get a copy and may change it. That matters: idle() erases cpu_pct from its line,
        // and worstSpent() then reads the same field from the kept one.
        return _spent[key] = line;
    }

    /// The larger of what some screens spend, with what each spent and drew, and the activity that each showed,
    /// noted in `details`.
    double worstSpent(std::initializer_list<Watched> watched, engine::Size window, engine::ValueMap& details) {
        double worst = 0;
        for (const Watched each : watched) {
            const engine::ValueMap line = spend(each, window);
            const std::string what = nameOf(each);
            worst = std::max(worst, line.at("cpu_pct").asDouble());
            // The screen's name goes in front, since the fields of several screens share one map.
            details[what + "_cpu_pct"] = line.at("cpu_pct");
            details[what + "_frames_drawn"] = line.at("frames_drawn");
            details[what + "_frames_built"] = line.at("frames_built");
            // Only these two have their activity noted; for other screens the field is not read at
            // all.
            if (each == Watched::Quiz || each == Watched::Game) details[what] = line.at("activity");
        }
        return worst;
    }

    /// The larger of what some screens spend, over the bare window's, with what each spent and how often it woke.
    void giveOverBare(const std::string& name, double floor, std::initializer_list<Watched> watched,
                      engine::Size window) {
        engine::ValueMap details{{"clock", "process processor"}};
        const double worst = worstSpent(watched, window, details);
        // These lines were kept by worstSpent() just above, so no program is started again.
        for (const Watched each : watched) {
            for (const auto& [field, value] : spend(each, window)) {
                // Matches by ending, so each thread that the child reports on is taken over,
                // whatever stands before "_wake_ups_per_s".
                if (field.ends_with("_wake_ups_per_s")) details[nameOf(each) + "_" + field] = value;
            }
        }
        details["floor_cpu_pct"] = rounded(floor);
        // Divides by the floor as measured, not as rounded for the details. A worst screen of 9 %
        // over a bare window of 6 % gives 1.5.
        give(figure(name, worst / floor, std::move(details)));
    }

    // Lets a method skip costly programs whose figure nobody wants, where give() could only drop
    // the result afterwards.
    bool asked(std::string_view name) const {
        return _names.empty() || std::ranges::find(_names, name) != _names.end();
    }

    void idle(engine::Size window, std::string_view suffix) {
        // Needed by both figures below, and gives its own figure on the way. If only that one is
        // asked for, nothing more is started.
        const double floor = floorIdle(window, suffix);
        if (asked(fmt::format("idle_cpu_pct{}", suffix))) {
            engine::ValueMap line = spend(Watched::MainScreen, window);
            const double percent = line.at("cpu_pct").asDouble();
            // The percentage becomes the value, so it leaves the details; the rest of the line
            // stays as they are.
            line.erase("cpu_pct");
            line["clock"] = "process processor";
            line[fmt::format("floor_idle_cpu_pct{}", suffix)] = rounded(floor);
            give(figure(fmt::format("idle_cpu_pct{}", suffix), percent, std::move(line)));
        }
        const std::string overBare = fmt::format("idle_cpu_over_bare{}", suffix);
        if (asked(overBare)) {
            // The main screen comes from the run above if that was made; the two choosers each
            // need a program of their own.
            giveOverBare(overBare, floor, {Watched::MainScreen, Watched::ProfileChooser, Watched::StartChooser},
                         window);
        }
    }

    void quizIdle() {
        if (asked("quiz_idle_cpu_pct")) {
            engine::ValueMap details{{"clock", "process processor"}};
            const double worst = worstSpent({Watched::Quiz, Watched::Game}, usualWindow, details);
            give(figure("quiz_idle_cpu_pct", worst, std::move(details)));
        }
        if (asked("quiz_idle_cpu_over_bare")) {
            // The bare window is measured only in this branch, and only if idle() has not done so
            // already.
            giveOverBare("quiz_idle_cpu_over_bare", floorIdle(usualWindow, ""), {Watched::Quiz, Watched::Game},
                         usualWindow);
        }
    }

    /// The main screen where nothing sounds: the loop wakes only as often as what moves by itself is drawn, and the
    /// sound card is let go.
    void mutedIdle() {
        // One run serves all three figures, and they share the same details.
        engine::ValueMap line = spend(Watched::MutedMainScreen);
        const engine::ValueMap details{
            {"clock", "process processor"}, {"frames_drawn", line.at("frames_drawn")}, {"seconds", line.at("seconds")}};
        // A thread that is no more, such as the sound's once the card is let go, woke no more.
        const auto give = [&](const std::string& name, const std::string& field) {
            // A missing field counts as 0, so the names passed below must match those that the
            // child prints. `this->` is needed because the lambda hides the method of the same
            // name.
            const auto found = line.find(field);
            if (asked(name)) this->give(figure(name, found == line.end() ? 0 : found->second.asDouble(), details));
        };
        give("muted_idle_cpu_pct", "cpu_pct");
        give("muted_ui_wake_ups_per_s", "ui_wake_ups_per_s");
        give("muted_sound_wake_ups_per_s", "sound_wake_ups_per_s");
    }

    void lessonSpending() {
        engine::ValueMap line = spend(Watched::Lesson);
        const double percent = line.at("cpu_pct").asDouble();
        line.erase("cpu_pct");
        line["clock"] = "process processor";
        // Copied under its new name before the old field is erased.
        line["lesson"] = line.at("activity");
        line.erase("activity");
        give(figure("lesson_cpu_pct", percent, std::move(line)));
    }

    /// Every screen that a family may leave the app on, in one program: how many frames they drew, all together, once
    /// what moves by itself had come to rest.
    void stillScreens() {
        const engine::TemporaryFolder folder(engine::TemporaryFolder::Place::Disk);
        const Ended ended = runToEnd({{besideMe("zumbo-bench"), "--child", "still", "--data-dir", folder.path(),
                                       "--window", sizeText(usualWindow)},
                                      logFile(_logs, "still"),
                                      rendererThreads});
        engine::ValueMap line = readLine(ended, "still screens");
        for (auto& [field, value] : line) {
            if (value.isDouble()) value = rounded(value.asDouble());
        }
        // All the screens share one sum and the target is 0, so a single frame on any of them
        // misses it.
        const double drawn = line.at("frames_drawn").asDouble();
        line.erase("frames_drawn");
        line["clock"] = "process processor";
        give(figure("still_frames_drawn", drawn, std::move(line)));
    }

    std::function<void(const Figure&)> _report;
    std::vector<std::string> _names;
    // Lives as long as the Bench, so the programs of one run write their logs into one folder.
    engine::TemporaryFolder _logs{engine::TemporaryFolder::Place::Disk};
    std::optional<Floor> _floor;
    // Empty until lesson() has been called; launches() then starts the app on it.
    std::optional<engine::TemporaryFolder> _filledFolder;
    // By window size, as sizeText() writes it.
    std::map<std::string, double> _floorIdle;
    // By screen name and window size; the lines are kept whole, with their doubles rounded.
    std::map<std::string, engine::ValueMap> _spent;
};

}  // namespace

std::vector<std::string> figureNames() {
    std::vector<std::string> names;
    for (const Known& each : known) names.emplace_back(each.name);
    return names;
}

void measure(const std::vector<std::string>& names, const std::function<void(const Figure&)>& report) {
    // The Bench lasts for this one call, so a second call measures everything anew.
    Bench(report).measure(names);
}

std::vector<std::string> childNames() {
    // These three are handled by name in measureInChild(), before the watched screens. A watched
    // screen must not bear one of these names, or it would not be reached there.
    std::vector<std::string> names{"lesson", "soak", "still"};
    for (const Watched watched : everyWatched) names.push_back(nameOf(watched));
    return names;
}

void measureInChild(const std::string& kind, const std::string& dataFolder, engine::Size window,
                    const std::string& activity) {
    // Any kind but the first three is looked up as a watched screen. Only that last case uses the
    // activity, and the window matters only to it and to "still".
    const engine::ValueMap line = kind == "lesson" ? playFirstLesson(dataFolder)
                                  : kind == "soak"
                                      ? playManyLessons(dataFolder, soakLessons, {soakFirstLook, soakLessons})
                                  : kind == "still" ? watchStillScreens(dataFolder, window)
                                                    : watchSpending(watchedNamed(kind), dataFolder, window, activity);
    // The parent parses the output as a whole, so this line should be all that the child prints
    // there.
    fmt::print("{}\n", engine::Value(line).toJson());
}

}  // namespace bench
