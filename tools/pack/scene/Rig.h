#pragma once

#include <optional>
#include <unordered_map>

#include "tools/pack/picture/Painter.h"
#include "tools/pack/scene/Motion.h"

namespace pack {

/// A part of an animation, as it lies on the stage at rest, with y pointing down.
struct Part {
    std::string name;
    std::optional<Drawing> drawing;
    Box box;  ///< Where the drawing lies.
    Pair pivot;
    /// The points on the stage of one point of the part's motions.
    double unit = 1;
    int z = 0;
    bool hidden = false;
    bool mirrored = false;
    Json motions;  ///< Those that it makes in every sequence.
    std::vector<Part> children;

    /// What moves it in the sequence that is being written, by channel.
    std::array<std::vector<Track>, channelCount> tracks;
    std::array<KeyWriter, channelCount> keys;

    /// Visits this part and all below it.
    void forEach(const std::function<void(Part&)>& visit);
    /// The parts, this or below it, that a motion's "part" names. Fails when one of the names fits none.
    std::vector<Part*> find(const Json& names);
};

/// Builds the tree of an animation's parts.
class Rigger {
public:
    Rigger(const Library& library, Painter& painter) : _library(library), _painter(painter) {}

    /// `source` is the animation, resolved and without its sequences.
    Part rig(const Json& source, Pair stage);

private:
    /// The measures in which a part's children are written.
    struct Space {
        Pair corner;
        double scale;
        Pair canvas;
        Json file;
        int depth;
    };

    Part makePart(const std::string& name, Json source, const Space& parent);
    Drawing trimmed(const Drawing& drawing);

    const Library& _library;
    Painter& _painter;
    /// Measuring ink is slow, and many animations share their figures.
    std::unordered_map<std::string, Box> _inkByContent;
};

}  // namespace pack
