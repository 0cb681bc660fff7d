/*
 * Turns the source of an animation into keyed tracks for a tree of parts, and one atlas with their
 * pictures. compileAnimation rigs the parts and runs each sequence through writeSequence: Director
 * hangs tracks on the parts, sampleOf combines them for each frame, and the samples become keys.
 * Tracks last for one sequence, while keys gather in the parts over the whole animation.
 * PartWriter then writes the tree and collects the pictures on the way, so its finish has to come
 * after write.
 */
#include "tools/pack/scene/AnimationCompiler.h"

#include <fmt/format.h>

#include <cmath>

#include "tools/pack/Expand.h"
#include "tools/pack/picture/Sheets.h"

namespace pack {
namespace {

constexpr int defaultFps = 30;
constexpr std::size_t deepestNesting = 20;

// "scale" stands here twice, so that one member drives both axes. Next to a "scaleX" it gives
// ScaleX two tracks, which multiply.
constexpr std::pair<const char*, Channel> sourceTracks[] = {{"x", Channel::X},
                                                            {"y", Channel::Y},
                                                            {"rotate", Channel::Rotation},
                                                            {"scale", Channel::ScaleX},
                                                            {"scale", Channel::ScaleY},
                                                            {"scaleX", Channel::ScaleX},
                                                            {"scaleY", Channel::ScaleY},
                                                            {"opacity", Channel::Opacity},
                                                            {"visible", Channel::Visible}};

// Looked up by the number of the channel, so the order has to match that of Channel.
constexpr std::array<const char*, channelCount> packedTracks = {"x",      "y",       "rotation", "scaleX",
                                                                "scaleY", "opacity", "visible"};

// True for X, Y and Rotation, which have to stay the first three of Channel. The other channels
// multiply.
bool addsUp(Channel channel) {
    return channel <= Channel::Rotation;
}

std::vector<Track>& tracksOf(Part& part, Channel channel) {
    return part.tracks[static_cast<std::size_t>(channel)];
}

// A bare array is short for a motion with nothing but "motions". The members are checked after the
// library has resolved the source, so those that it adds are checked too.
Json resolveMotion(const Json& source, const Library& library) {
    Json motion = library.resolve(
        "motions", source.isArray() ? Json::object({{"motions", source}}).from(source.origin()) : source);
    motion.allowOnly({"x",       "y",     "rotate", "scale",   "scaleX",  "scaleY", "opacity",
                      "visible", "ease",  "part",   "motions", "from",    "to",     "times",
                      "every",   "phase", "show",   "hide",    "seconds", "frames", "loop"});
    return motion;
}

/// Hands the tracks of one sequence's motions to the parts that they move.
struct Director {
    void direct(const Json& source, Part& scope, std::vector<Timing> timings, double seconds) {
        if (timings.size() > deepestNesting) source.fail("this motion contains itself");
        const Json motion = resolveMotion(source, library);
        loops |= motion["loop"].boolean(false);
        // `timings` is this call's own copy, so siblings do not see each other's entries and the
        // inner calls cannot invalidate this reference.
        const Timing& timing = timings.emplace_back(Timing::of(motion, seconds));
        for (Part* part : motion.has("part") ? scope.find(motion["part"]) : std::vector{&scope}) {
            for (const auto& [name, channel] : sourceTracks) {
                if (motion.has(name)) tracksOf(*part, channel).emplace_back(motion[name], motion["ease"], timings);
            }
            // A single boolean makes a track with the same value at all times, so "show" and
            // "hide" hold for the whole sequence, whatever "from" and "to" say. Visible
            // multiplies, so one "hide" beats every "show".
            for (const bool shown : {true, false}) {
                for (Part* other : part->find(motion[shown ? "show" : "hide"])) {
                    tracksOf(*other, Channel::Visible).emplace_back(shown, Json(), timings);
                }
            }
            for (const Json& inner : flatten(motion["motions"])) {
                // The inner motions get the length of one cycle, from which they work out "every".
                // In a holder of 4 seconds, a motion from 0.5 to 1 with 2 times passes on 4 * 0.5
                // / 2 = 1 second.
                direct(inner, *part, timings, seconds * (timing.to - timing.from) / timing.times);
            }
        }
    }

    const Library& library;
    bool loops = false;
};

Track::Sample sampleOf(Part& part, Channel channel, double time) {
    const std::vector<Track>& tracks = tracksOf(part, channel);
    Track::Sample sum{addsUp(channel) ? 0.0 : 1.0, 0};
    // "hidden" counts only while no track touches the visibility. Starting from 0 with tracks
    // present would keep the product at 0, and no "show" could reveal the part.
    if (channel == Channel::Visible && part.hidden && tracks.empty()) sum.value = 0;
    if (channel == Channel::ScaleX && part.mirrored) sum.value = -1;
    for (const Track& track : tracks) {
        const Track::Sample sample = track.at(time);
        sum = {addsUp(channel) ? sum.value + sample.value : sum.value * sample.value, sum.stretch + sample.stretch};
    }
    if (channel == Channel::Opacity) sum.value = std::clamp(sum.value, 0.0, 1.0);
    return sum;
}

/// Writes the keys of one sequence into the parts, and gives its number of frames.
int writeSequence(const Json& source, Part& root, int firstFrame, int fps, const Library& library) {
    const Json sequence = resolveMotion(source, library);
    const int frames =
        std::max(1, sequence["frames"].integer(static_cast<int>(std::lround(sequence["seconds"].number(1) * fps))));
    // Worked out again from the whole number of frames, so that the motions are timed by the
    // length that is really played.
    const double seconds = static_cast<double>(frames) / fps;
    Director director{library};
    director.direct(sequence, root, {}, seconds);
    root.forEach([&](Part& part) {
        for (const Json& motion : flatten(part.motions)) director.direct(motion, part, {}, seconds);
    });

    // A sequence that is played once holds its last frame, so its motions have to be over by then.
    const double span = director.loops ? frames : std::max(1, frames - 1);
    // The extra sample is the sequence's end. With 10 frames played once the span is 9, so time
    // reaches 1 at frame 9 and stays there for sample 10. In a loop it reaches 1 only at sample
    // 10.
    std::vector<Track::Sample> samples(frames + 1);
    root.forEach([&](Part& part) {
        for (std::size_t channel = 0; channel < channelCount; ++channel) {
            for (int frame = 0; frame <= frames; ++frame) {
                samples[frame] = sampleOf(part, Channel(channel), std::min(1.0, frame / span));
            }
            part.keys[channel].addSequence(firstFrame, samples);
            // The next sequence must start without these tracks, or its samples would mix in the
            // motions of this one.
            part.tracks[channel].clear();
        }
    });
    return frames;
}

/// Writes the parts in the packed form, where y points up, and collects their pictures in an atlas.
class PartWriter {
public:
    explicit PartWriter(Pair stage) : _stage(stage) {}

    Json write(const Part& part) {
        Json packed = Json::object({{"name", part.name}, {"pivot", upright(part.pivot)}});
        if (part.drawing) packed.set("picture", addPicture(part));
        if (part.z != 0) packed.set("z", part.z);
        // In the order of Channel. Positions go from the part's units to those of the stage, y
        // also changes its sign, and opacity goes from 0..1 to 0..255.
        const std::array<double, channelCount> factors = {part.unit, -part.unit, 1, 1, 1, 255, 1};
        Json tracks;
        for (std::size_t channel = 0; channel < channelCount; ++channel) {
            // A channel that stays at its neutral value gets no track. A part that is hidden or
            // mirrored differs from it even without a motion, so that is written.
            if (part.keys[channel].alwaysIs(addsUp(Channel(channel)) ? 0 : 1)) continue;
            tracks.set(packedTracks[channel],
                       part.keys[channel].keys(factors[channel], Channel(channel) == Channel::Visible));
        }
        if (!tracks.isNull()) packed.set("tracks", std::move(tracks));
        Json children;
        for (const Part& child : part.children) children.push(write(child));
        if (!children.isNull()) packed.set("children", std::move(children));
        return packed;
    }

    /// Completes `animation` with the pictures of the parts written, and gives their atlas.
    Product finish(Json& animation, const Origin& origin) const {
        const Arrangement sheet = arrange(_cellSizes);
        Drawing atlas{"", {{}, sheet.size}, origin};
        for (std::size_t i = 0; i < _cells.size(); ++i) {
            atlas.elements += fmt::format("<g transform='translate({} {})'>{}</g>", sheet.corners[i].x,
                                          sheet.corners[i].y, _cells[i]);
        }
        Json pictures = Json::object();
        for (const auto& [box, cell] : _pictures) {
            const Pair corner = sheet.corners[cell];
            // The running number is the name that addPicture gave out, so both have to count
            // alike. The origin is the lower left corner: on a stage 100 high, a box at (10, 20)
            // of 30 by 40 gets (10, 40).
            pictures.set(std::to_string(pictures.members().size()),
                         Json::object({{"rect", Json::array({corner.x, corner.y, box.size.x, box.size.y})},
                                       {"origin", upright(box.corner + Pair{0, box.size.y})}}));
        }
        animation.set("atlasSize", sheet.size.json()).set("pictures", std::move(pictures));

        // Twice as fine as the stage, unless that would be slow to load.
        constexpr double mostPixels = 5e6;
        // A sheet of 1000 by 1000 gets the full factor 2, one of 2000 by 2000 gets about 1.12. The
        // limit on the texture's side below can push the scale under 1.
        const double fine = std::clamp(std::sqrt(mostPixels / (sheet.size.x * sheet.size.y)), 1.0, 2.0);
        return atlas.raster(std::min(fine, longestTextureSide / std::max(sheet.size.x, sheet.size.y)));
    }

private:
    Json upright(Pair point) const { return Pair{point.x, _stage.y - point.y}.json(); }

    std::string addPicture(const Part& part) {
        // Parts whose scaled pictures have the same text share a cell. Each still gets an entry of
        // its own in _pictures, because their boxes on the stage differ.
        const std::string cell = part.drawing->placed({}, part.box.size.x / part.drawing->box.size.x);
        const std::size_t index = std::ranges::find(_cells, cell) - _cells.begin();
        if (index == _cells.size()) {
            _cells.push_back(cell);
            _cellSizes.push_back({std::ceil(part.box.size.x), std::ceil(part.box.size.y)});
        }
        _pictures.emplace_back(part.box, index);
        return std::to_string(_pictures.size() - 1);
    }

    Pair _stage;
    std::vector<std::string> _cells;
    std::vector<Pair> _cellSizes;
    std::vector<std::pair<Box, std::size_t>> _pictures;
};

}  // namespace

void compileAnimation(const std::string& path, const Json& source, const Library& library, Rigger& rigger,
                      Bundle& out) {
    Json animation = library.resolve("animations", source);
    // The members about time are taken out before rigging, because what is left describes the root
    // part.
    const int fps = animation.take("fps").integer(defaultFps);
    const Json sequences = animation.take("sequences");
    Json onlyRun = Json::object().from(source.origin());
    for (const char* key : {"seconds", "frames", "loop"}) onlyRun.set(key, animation.take(key));
    const Pair stage =
        Pair::of(animation.has("canvas") && !animation.has("size") ? animation["canvas"] : animation.at("size"));
    Part root = rigger.rig(animation, stage);

    int frames = sequences.members().empty() ? writeSequence(onlyRun, root, 0, fps, library) : 0;
    Json ranges = Json::object();
    for (const auto& [name, sequence] : sequences.members()) {
        // Sequences share one time line: lengths of 30 and 15 frames give [0, 30] and [30, 45].
        // Frame 30 then has the end key of the first sequence followed by the start key of the
        // second.
        const int start = frames;
        frames += writeSequence(sequence, root, start, fps, library);
        ranges.set(name, Json::array({start, frames}));
    }

    const std::string atlasPath = path + ".png";
    PartWriter writer(stage);
    Json packed = Json::object({{"animation", 1},
                                {"size", stage.json()},
                                {"fps", fps},
                                {"frames", frames},
                                {"sequences", std::move(ranges)},
                                {"atlas", std::filesystem::path(atlasPath).filename().string()},
                                {"parts", Json::array({writer.write(root)})}});
    // Adds the atlas size and the pictures to `packed`, so it has to run before the dump.
    const Product atlas = writer.finish(packed, source.origin());
    out.add(path, Product::of(packed.dump(), source.origin()));
    out.add(atlasPath, atlas);
}

}  // namespace pack
