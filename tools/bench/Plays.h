#pragma once

#include <string>
#include <vector>

#include "engine/Value.h"

namespace bench {

// What is played to be measured. Those that give memory run in a program of their own, and give one line.

/// The first lesson of a kindergarten child who is past the first run, drawn by the real renderer.
/// Gives "worst_frame_ms", "worst_frame_processor_ms", "lesson" and "game_seconds", and of its memory
/// "own_peak_mib" and "files_peak_mib" (after a drawn frame) and "renderer_libraries_mib" (at the end).
engine::ValueMap playFirstLesson(const std::string& dataFolder);

/// The lessons of the course one after another, so many in all, each frame built but not drawn.
/// Gives "memory_mib" after each lesson named in `looks`, and "lessons".
engine::ValueMap playManyLessons(const std::string& dataFolder, int count, const std::vector<int>& looks);

/// Every activity of the course, played once as a whole with nothing watching, then once with each frame built and
/// noted, and then the main screen; and each activity made anew.
struct ActivityCosts {
    int activities = 0;
    /// Those that did not finish.
    int unfinished = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::vector<double> frameProcessorMs;
    std::vector<double> drawCalls;
    std::vector<double> setupProcessorMs;
};
ActivityCosts playEveryActivity(const std::string& dataFolder);

}  // namespace bench
