#pragma once

#include "tools/pack/sound/Clip.h"

namespace pack {

/// One note of the named instrument, held for `seconds`. It rings on a little longer.
Clip playNote(const Json& name, double hertz, double seconds);

/// A gliding, filtered wave. Its pitches and filters are multiplied by `pitchFactor`.
Clip playTone(const Json& tone, double pitchFactor, double seconds);

/// A number of hertz, or a note such as "C4", "F#5" or "Bb3".
double hertzOf(const Json& pitch);

}  // namespace pack
