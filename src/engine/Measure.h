#pragma once

#include <chrono>

namespace engine {

/// The processor time that the calling thread has used.
std::chrono::nanoseconds threadProcessorTime();
/// The processor time that all threads of the process have used, the renderer's included.
std::chrono::nanoseconds processProcessorTime();

/// The variable in which a program that measures the app names a descriptor that it holds open.
constexpr const char* firstPictureVariable = "ZUMBO_FIRST_PICTURE_FD";

/// Writes the time of the monotonic clock and the processor time of the whole process, in nanoseconds, as one line to
/// the descriptor that the variable names, and closes it. Without the variable it does nothing. Call it once the first
/// picture is on the screen.
void reportFirstPicture();

}  // namespace engine
