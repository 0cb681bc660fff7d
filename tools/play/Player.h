#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/play/Course.h"

namespace play {

/// How long a screen takes to come to rest.
constexpr float settleSeconds = 1.5f;

enum class Player {
    /// Makes the right moves.
    Right,
    /// Makes wrong moves, double taps and drops outside any target, and then finishes.
    Clumsy,
    /// Touches anywhere for a minute.
    Random,
};

enum class Outcome { Finished, Refused, Stuck };

struct PlayResult {
    Outcome outcome = Outcome::Stuck;
    int touches = 0;
    double gameSeconds = 0;
};

/// Which activities to play, and how. What is empty does not narrow the choice.
struct Selection {
    std::string type;
    std::string name;
    /// An unpacked activity of `type`, in place of the course.
    std::string folder;
    Player player = Player::Right;
    int seeds = 1;
    /// After the plays, a line for each option of a quiz that has modes: those that no play played.
    bool countsModes = false;
};

/// Where each play of a run starts: the app's stored state as it stands when this is made, before the run's first play,
/// which is the state in which a play of one activity alone starts. The guides count in the settings how often they
/// have shown, and some show only the first few times, so a run that went on from one play's state to the next would
/// never meet what only a first play shows.
class FirstPlayState {
public:
    explicit FirstPlayState(Session& app);

    /// Clears the stage, puts the settings and the hints' switch back as they stood, and seeds all chance.
    void start(std::uint32_t seed) const;

private:
    Session& _app;
    engine::Value _settings;
    bool _showsHints;
};

/// The quiz or game that the lesson player has on the stage, or null.
engine::Node* runningActivity();
/// Starts the activity in the lesson player and gives the running quiz or game; null when the app refused it.
engine::Node* startActivity(Session& app, const CourseEntry& entry);
/// Plays one activity in the lesson player, by touches alone.
PlayResult playActivity(Session& app, const CourseEntry& entry, Player player);

/// Opens the lesson player on a lesson of the course, with all its files in place, as the lesson popup does.
/// Throws std::runtime_error when the lesson cannot be fetched.
void openLesson(Session& app, const kq::db::Lesson& lesson);
/// Plays the lesson on the stage to its end, by touches alone. False when it has not ended after half an hour of game
/// time. `look` is called when each activity and each explanation over it has come to rest.
bool playLesson(
    Session& app, const std::function<void()>& look = [] {});

/// The activities that the selection names, each once. Throws std::invalid_argument when there is none.
std::vector<CourseEntry> chooseActivities(Session& app, const Selection& selection);

void listActivities(const Options& options, const Report& report);
/// Plays each chosen activity once for each seed, each play starting from the state of the first. Throws
/// std::invalid_argument when none is chosen.
void playActivities(const Options& options, const Selection& selection, const Report& report);

}  // namespace play
