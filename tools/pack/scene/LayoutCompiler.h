#pragma once

#include <vector>

#include "tools/pack/picture/Painter.h"

namespace pack {

/// Turns a layout's source into the packed form of docs/formats.md.
class LayoutCompiler {
public:
    /// What the layout names, and others must provide.
    struct Needs {
        std::vector<Json> files;
        std::vector<Json> textKeys;
    };

    /// Pictures that are written out in the layout are added to `out`.
    LayoutCompiler(const Library& library, Painter& painter, Bundle& out, Needs& needs)
        : _library(library), _painter(painter), _out(out), _needs(needs) {}

    Json compile(const Json& source);

private:
    Json compileNode(const Json& source, int depth);
    Json compileMember(const std::string& key, const Json& value, const Json& node);
    Json compilePicture(const Json& source, std::optional<Pair> size);
    Json compileTimeline(const Json& source);

    const Library& _library;
    Painter& _painter;
    Bundle& _out;
    Needs& _needs;
};

}  // namespace pack
