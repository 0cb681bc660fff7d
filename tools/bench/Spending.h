#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Value.h"

namespace bench {

/// The screens on which the whole process's processor time is watched, at the pace of the real clock.
enum class Watched {
    /// The main screen, left alone.
    MainScreen,
    /// The same with the music turned down to nothing in the preferences.
    MutedMainScreen,
    /// The chooser of the children of a family with two, opened from the main screen and left alone.
    ProfileChooser,
    /// The same chooser as a start opens it, over the start-up screen.
    StartChooser,
    /// The first quiz of the course, waiting for an answer.
    Quiz,
    /// The first game of the course, waiting for a touch.
    Game,
    /// The first lesson of a kindergarten child, played through by the right player.
    Lesson,
};

constexpr Watched everyWatched[] = {
    Watched::MainScreen, Watched::MutedMainScreen, Watched::ProfileChooser, Watched::StartChooser, Watched::Quiz,
    Watched::Game,       Watched::Lesson};

/// The name that the program that watches is started with, and back. Throws std::invalid_argument for an unknown one.
std::string nameOf(Watched watched);
Watched watchedNamed(const std::string& name);

/// Plays the app with its sound and its real renderer at the pace of the real clock, and gives what all its threads
/// spent: "cpu_pct" of one core, over "seconds", with "frames_built" and "frames_drawn" in that time, how often a
/// second the UI thread, the sound's and the software renderer's threads together were woken ("ui_wake_ups_per_s",
/// "sound_wake_ups_per_s", "renderer_wake_ups_per_s", "other_wake_ups_per_s"), and "activity".
/// A screen that waits is watched for ten seconds once it has settled; a lesson from its start to its end.
engine::ValueMap watchSpending(Watched watched, const std::string& dataFolder, engine::Size window,
                               const std::string& activity = {});

/// Opens each of the screens that a family may leave the app on (play::stillScreens) in turn, as watchSpending does,
/// and watches it for a few seconds once what moves by itself has come to rest: "frames_drawn" of them all, and for
/// each "<name>_frames_drawn" and "<name>_cpu_pct", with "screens" and "seconds", the longest watch.
engine::ValueMap watchStillScreens(const std::string& dataFolder, engine::Size window);

}  // namespace bench
