/*
 * Turns a sound's recipe into an MP3 in two stages. First resolve works the templates into the
 * whole tree of layers, and the text of the result goes into the product's key. The product's
 * function then renders that tree from the inside out: each recipe mixes its wave, speech, layers
 * and notes into one clip, repeats it and adds the echo. Only the outermost clip is looped or
 * trimmed, brought to its loudness and encoded.
 */
#include "tools/pack/sound/Synth.h"

#include <cmath>

#include "tools/pack/Expand.h"
#include "tools/pack/Measure.h"
#include "tools/pack/sound/Instruments.h"
#include "tools/pack/sound/Speech.h"

namespace pack {
namespace {

// Both lie below the voices, which must be understood over them.
constexpr double effectLoudness = 0.11, musicLoudness = 0.06;
/// Brings a spoken layer up to the strength of a tone.
constexpr double spokenVolume = 3;
// Stops the recursion in resolve when a sound leads back to itself through its layers.
constexpr int deepestNesting = 20;

/// What a layer takes over from those that hold it.
struct Manner {
    // This and the speed multiply on the way down, while a step replaces the inherited one:
    // transposing by 12 inside a layer transposed by 12 gives a factor of 4.
    double pitchFactor = 1;
    double speed = 1;
    double step = 0.12;  ///< The seconds of one note.
};

/// The recipe with all its templates worked in.
Json resolve(const Json& source, const Library& library, int depth) {
    if (depth > deepestNesting) source.fail("this sound contains itself");
    Json recipe = library.resolve("sounds", source);
    recipe.allowOnly({"layers",   "at",         "volume",   "times",   "every",   "echo",    "transpose", "speed",
                      "loop",     "instrument", "notes",    "step",    "wave",    "seconds", "pitch",     "lowpass",
                      "highpass", "bandpass",   "envelope", "vibrato", "tremolo", "say",     "phones",    "language"});
    Json layers = Json::array();
    // Every recipe leaves here with a list of layers, even if empty, and with no templates to look
    // up, so render needs no library.
    for (const Json& layer : flatten(recipe["layers"])) layers.push(resolve(layer, library, depth + 1));
    return recipe.set("layers", std::move(layers));
}

/// Gives the seconds that the notes take, without their ringing.
double playNotes(Clip& mix, const Json& recipe, const Manner& manner) {
    std::vector<std::string> notes;
    for (const Json& line : flatten(recipe["notes"]))
        std::ranges::move(split(line.string(), ' '), std::back_inserter(notes));
    // Bar lines take no time. They must go before the loop, where a note's index decides when it
    // sounds.
    std::erase(notes, "|");
    const double step = manner.step / manner.speed;
    const Json instrument = recipe.has("instrument") ? recipe["instrument"] : "marimba";
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // A dot is a rest, and a dash prolongs the note before it. At 0.12 s a step, "C4 - .
        // E4+G4" holds C4 for 0.24 s, rests, plays the chord at 0.36 s and returns 0.48.
        if (notes[i] == "." || notes[i] == "-") continue;
        std::size_t held = 1;
        while (i + held < notes.size() && notes[i + held] == "-") ++held;
        const auto chord = split(notes[i], '+');
        for (const std::string& note : chord) {
            const double hertz = hertzOf(Json(note).from(recipe["notes"].origin())) * manner.pitchFactor;
            // Dividing by the root of the number of notes keeps a chord about as loud as a single
            // note.
            mixInto(mix, playNote(instrument, hertz, held * step), i * step, 1 / std::sqrt(chord.size()));
        }
    }
    return notes.size() * step;
}

Clip withEcho(const Clip& dry, const Json& echo) {
    constexpr double faintest = 0.02, strongest = 0.8;
    const auto [delay, strength] = Pair::of(echo, {}, {});
    Clip wet;
    double at = 0;
    // The first round, at volume 1, is the dry sound itself. A strength of 0.5 gives six copies,
    // the last at about 0.03. The cap makes the loop end even for a strength of 1 or more.
    for (double volume = 1; volume > faintest; volume *= std::min(strength, strongest), at += delay)
        mixInto(wet, dry, at, volume);
    return wet;
}

Clip render(const Json& recipe, Manner manner) {
    manner.pitchFactor *= std::exp2(recipe["transpose"].number(0) / 12);
    manner.speed *= recipe["speed"].number(1);
    manner.step = recipe["step"].number(manner.step);
    // Must precede the divisions by the speed below.
    if (manner.speed <= 0) recipe.fail("the speed must be above 0");

    Clip once;
    if (recipe.has("wave")) once = playTone(recipe, manner.pitchFactor, recipe["seconds"].number(0.2) / manner.speed);
    if (recipe.has("say") || recipe.has("phones")) mixInto(once, Speech(recipe).speak(), 0, spokenVolume);
    for (const Json& layer : recipe["layers"].items()) {
        // A layer's volume is applied here, by its holder, and the outermost one's in makeMp3.
        // render does not apply a recipe's own volume.
        mixInto(once, render(layer, manner), layer["at"].number(0) / manner.speed, layer["volume"].number(1));
    }
    // Notes repeat by their written length, so the ringing of one round overlaps the next.
    // Anything else repeats by its full length, unless "every" sets the period.
    double period = recipe.has("notes") ? playNotes(once, recipe, manner) : double(once.size()) / sampleRate;
    if (recipe.has("every")) period = recipe["every"].number() / manner.speed;

    Clip mix;
    for (int i = 0; i < recipe["times"].integer(1); ++i) mixInto(mix, once, i * period);
    return withEcho(mix, recipe["echo"]);
}

/// What rings past the end is heard at the start, so the clip runs into itself.
Clip looped(const Clip& clip, double seconds) {
    // At least one sample, or the remainder below would divide by zero. In a loop of 2 s, a clip
    // of 2.5 s adds its last half second to the first.
    Clip loop(std::max<std::size_t>(1, samplesIn(seconds)));
    for (std::size_t i = 0; i < clip.size(); ++i) loop[i % loop.size()] += clip[i];
    return loop;
}

Bytes makeMp3(const Json& recipe) {
    Clip clip = render(recipe, {});
    const bool loops = recipe.has("loop");
    if (loops) {
        // A loop is not trimmed, as that would change its length and break the beat at the seam.
        clip = looped(clip, recipe["loop"].number() / recipe["speed"].number(1));
    } else {
        trimSilence(clip);
    }
    // Measured after looping, because the folded ringing adds to the level.
    setLoudness(clip, (loops ? musicLoudness : effectLoudness) * recipe["volume"].number(1));
    return encodeMp3(clip);
}

}  // namespace

Product synthesize(const Json& source, const Library& library) {
    // Resolving before the key is made lets a changed template change the key too.
    const Json recipe = resolve(source, library, 0);
    return {"sound 1 " + recipe.dump(), source.origin(),
            [recipe](const std::vector<Bytes>&) { return makeMp3(recipe); }};
}

}  // namespace pack
