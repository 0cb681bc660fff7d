#include "engine/draw/DrawList.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/Runtime.h"
#include "engine/Shared.h"
#include "engine/Stage.h"
#include "engine/backend/Display.h"
#include "engine/draw/Atlas.h"

namespace engine {
namespace {

constexpr std::size_t maxBatchVertices = 1 << 16;
constexpr float noThreshold = -1;
constexpr Vec2 middle{0.5, 0.5};
/// Room of a list's arrays that is kept however little of it the frames use.
constexpr std::size_t keptRoomBytes = 64 << 10;

/// Empties an array for the next frame. It keeps its room, unless the last frame used under a quarter of it: one
/// frame far bigger than the others, such as a long traced line, would otherwise hold its room for good.
template <class Item>
void emptyForNextFrame(std::vector<Item>& items) {
    const std::size_t used = items.size();
    items.clear();
    if (items.capacity() * sizeof(Item) <= keptRoomBytes || items.capacity() / 4 <= used) return;
    items.shrink_to_fit();
    items.reserve(used);
}

/// Grows to hold the points that it is given.
struct Bounds {
    Vec2 low, high;

    explicit Bounds(Vec2 first) : low(first), high(first) {}
    void add(Vec2 point) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    Rect rect() const { return {low, {high.x - low.x, high.y - low.y}}; }
};

/// The points that a texel covers, along the axis where it covers more, given where the texture's sides run.
float texelSize(const Texture& texture, Vec2 across, Vec2 down) {
    across = across / texture.getPixelWidth();
    down = down / texture.getPixelHeight();
    return std::sqrt(std::max(across.dot(across), down.dot(down)));
}

float texelSize(const Texture& texture, const Transform& toWorld, std::span<const MeshVertex> vertices,
                std::span<const std::uint16_t> indices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const MeshVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        const Vec2 origin = toWorld.apply(a.position);
        const Vec2 side1 = toWorld.apply(b.position) - origin, side2 = toWorld.apply(c.position) - origin;
        const Vec2 uv1 = b.uv - a.uv, uv2 = c.uv - a.uv;
        const float area = uv1.cross(uv2);
        if (area == 0 || side1.cross(side2) == 0) continue;
        return texelSize(texture, (side1 * uv2.y - side2 * uv1.y) / area, (side2 * uv1.x - side1 * uv2.x) / area);
    }
    return 1;
}

/// A triangle as the renderer draws it: its corners and the state of its batch.
struct Triangle {
    const DrawList::Batch* batch;
    const DrawList::Vertex* corners[3];

    bool drawsLike(const Triangle& other) const {
        const DrawList::Batch &mine = *batch, &theirs = *other.batch;
        if (mine.page != theirs.page || mine.effect != theirs.effect || mine.stencil != theirs.stencil ||
            mine.alphaThreshold != theirs.alphaThreshold || mine.scissor != theirs.scissor)
            return false;
        for (int i = 0; i < 3; ++i) {
            const DrawList::Vertex &a = *corners[i], &b = *other.corners[i];
            if (a.position != b.position || a.uv != b.uv || a.color != b.color) return false;
        }
        return true;
    }

    /// Whether it shows the same part of the same page, wherever and however it is drawn: as a piece that moved.
    bool isPieceLike(const Triangle& other) const {
        if (batch->page != other.batch->page) return false;
        for (int i = 0; i < 3; ++i) {
            if (corners[i]->uv != other.corners[i]->uv) return false;
        }
        return true;
    }

    /// What it can touch: its box within its scissor.
    Rect area() const {
        Bounds bounds(corners[0]->position);
        bounds.add(corners[1]->position);
        bounds.add(corners[2]->position);
        return bounds.rect().intersectedWith(batch->scissor);
    }
};

std::vector<Triangle> trianglesOf(const DrawList& list) {
    std::vector<Triangle> triangles;
    triangles.reserve(list.getIndices().size() / 3);
    const auto& vertices = list.getVertices();
    const auto& indices = list.getIndices();
    for (const DrawList::Batch& batch : list.getBatches()) {
        const DrawList::Vertex* first = vertices.data() + batch.firstVertex;
        for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            triangles.push_back({&batch, {first + indices[i], first + indices[i + 1], first + indices[i + 2]}});
        }
    }
    return triangles;
}

/// How far along one list a piece of the other is looked for, where something came or went.
constexpr std::size_t lookAhead = 16;

/// A few boxes that cover all that they are given. Each box more costs the renderer a clear and the draw calls that
/// reach into it, and a box larger than it needs be costs every layer under and over what changed.
class Areas {
public:
    static constexpr std::size_t most = 24;

    void add(Rect area) {
        if (area.size.width <= 0 || area.size.height <= 0) return;
        // A box that meets another is one with it, unless the box around both would cover more than the two: things
        // that move apart from each other are drawn apart, and only where they overlap twice.
        for (auto meeting = findJoining(area); meeting != _boxes.end(); meeting = findJoining(area)) {
            area = area.unitedWith(*meeting);
            _boxes.erase(meeting);
        }
        _boxes.push_back(area);
        if (_boxes.size() > most) mergeCheapest();
    }

    std::vector<Rect> take() { return std::move(_boxes); }

private:
    std::vector<Rect>::iterator findJoining(const Rect& area) {
        return std::ranges::find_if(_boxes,
                                    [&](const Rect& box) { return box.intersects(area) && growthOf(box, area) <= 0; });
    }

    static float areaOf(const Rect& box) { return box.size.width * box.size.height; }
    static float growthOf(const Rect& a, const Rect& b) { return areaOf(a.unitedWith(b)) - areaOf(a) - areaOf(b); }

    /// Joins the two whose union adds the least.
    void mergeCheapest() {
        std::size_t bestA = 0, bestB = 1;
        float bestGrowth = std::numeric_limits<float>::max();
        for (std::size_t a = 0; a < _boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < _boxes.size(); ++b) {
                const float growth = growthOf(_boxes[a], _boxes[b]);
                if (growth < bestGrowth) std::tie(bestGrowth, bestA, bestB) = std::tuple(growth, a, b);
            }
        }
        const Rect joined = _boxes[bestA].unitedWith(_boxes[bestB]);
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
        _boxes.erase(_boxes.begin() + static_cast<std::ptrdiff_t>(bestA));
        add(joined);
    }

    std::vector<Rect> _boxes;
};

}  // namespace

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

void DrawList::clear() {
    emptyForNextFrame(_vertices);
    emptyForNextFrame(_indices);
    emptyForNextFrame(_batches);
    _followed.clear();
    _scissor = {{}, visibleSize()};
    _pixelsPerPoint = std::max(0.01f, visibleSize().scaleToFit(Runtime::current().display().getPixelSize()));
    _atlas = &shared<Atlas>();
    _atlas->beginFrame();
}

void DrawList::addPicture(const DrawState& state, const TextureRef& texture, const Rect& box, const Rect& part,
                          Blend blend) {
    if (!texture || leavesNoMark(state)) return;
    Color color = shade(state, colors::white);
    // With premultiplied alpha, light that hides nothing is added.
    if (blend == Blend::Additive && _effect == Effect::Paint) color.a = 0;
    addQuad(state, texture, box, part, color);
}

void DrawList::addRect(const DrawState& state, const Rect& box, Color color) {
    if (leavesNoMark(state) || (color.a == 0 && _effect == Effect::Paint)) return;
    addQuad(state, _atlas->white(), box, {middle, {}}, shade(state, color));
}

void DrawList::addQuad(const DrawState& state, const TextureRef& texture, const Rect& box, const Rect& part,
                       Color color) {
    const Transform& toWorld = state.toWorld;
    const Vec2 corner = toWorld.apply(box.origin);
    const Vec2 right = Vec2{toWorld.a, toWorld.b} * box.size.width, up = Vec2{toWorld.c, toWorld.d} * box.size.height;
    Bounds bounds(corner);
    for (const Vec2 side : {right, up, right + up}) bounds.add(corner + side);
    if (right.cross(up) == 0 || !isInView(bounds.rect())) return;

    Rendition rendition{.grey = state.grey};
    if (part.size.width != 0 && part.size.height != 0) {
        const float texel = texelSize(*texture, right / part.size.width, up / part.size.height);
        const float magnification = texel * _pixelsPerPoint;
        rendition.level = Rendition::levelFor(*texture, magnification);
        rendition.area = Rendition::areaFor(*texture, part, rendition.level);
        rendition.eighths = Rendition::eighthsFor(*texture, magnification, rendition.level, rendition.area);
    }
    const AtlasSlot& slot = _atlas->place(texture, rendition);
    const std::uint16_t first = extendBatch(slot, 4, 6);
    _vertices.push_back({corner, slot.at(part.at(0, 1)), color});
    _vertices.push_back({corner + right, slot.at(part.at(1, 1)), color});
    _vertices.push_back({corner + right + up, slot.at(part.at(1, 0)), color});
    _vertices.push_back({corner + up, slot.at(part.at(0, 0)), color});
    for (const int index : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + index);
}

void DrawList::addMesh(const DrawState& state, const TextureRef& texture, std::span<const MeshVertex> vertices,
                       std::span<const std::uint16_t> indices) {
    if (vertices.empty() || indices.empty() || leavesNoMark(state)) return;
    Bounds bounds(vertices.front().position);
    for (const MeshVertex& vertex : vertices) bounds.add(vertex.position);
    if (!isInView(state.toWorld.apply(bounds.rect()))) return;

    Rendition rendition{.grey = state.grey};
    if (texture) {
        const float texel = texelSize(*texture, state.toWorld, vertices, indices);
        const float magnification = texel * _pixelsPerPoint;
        rendition.level = Rendition::levelFor(*texture, magnification);
        rendition.eighths = Rendition::eighthsFor(*texture, magnification, rendition.level, rendition.area);
    }
    const AtlasSlot& slot = _atlas->place(texture ? texture : _atlas->white(), rendition);
    const std::uint16_t first = extendBatch(slot, vertices.size(), indices.size());
    for (const MeshVertex& vertex : vertices) {
        _vertices.push_back(
            {state.toWorld.apply(vertex.position), slot.at(texture ? vertex.uv : middle), shade(state, vertex.color)});
    }
    for (const std::uint16_t index : indices) _indices.push_back(first + index);
}

bool DrawList::leavesNoMark(const DrawState& state) const {
    return (state.tint.a == 0 && _effect == Effect::Paint) || !state.toWorld.isInvertible();
}

Color DrawList::shade(const DrawState& state, Color color) const {
    color = color * state.tint;
    if (state.grey) color = greyed(color);
    return color * Color{color.a, color.a, color.a};
}

std::uint16_t DrawList::extendBatch(const AtlasSlot& slot, std::size_t vertexCount, std::size_t indexCount) {
    const auto continues = [&](const Batch& last) {
        return last.page == slot.page && last.effect == _effect && last.stencil == _stencil &&
               last.alphaThreshold == _alphaThreshold && last.scissor == _scissor &&
               last.firstIndex + last.indexCount == std::ssize(_indices) &&
               _vertices.size() + vertexCount - last.firstVertex <= maxBatchVertices;
    };
    if (_batches.empty() || !continues(_batches.back())) {
        _batches.push_back({slot.page, _effect, _stencil, _alphaThreshold, _scissor, static_cast<int>(_vertices.size()),
                            static_cast<int>(_indices.size())});
    }
    _batches.back().indexCount += indexCount;
    return _vertices.size() - _batches.back().firstVertex;
}

std::vector<Rect> DrawList::joinedAreas(std::span<const Rect> areas) {
    Areas joined;
    for (const Rect& area : areas) joined.add(area);
    return joined.take();
}

void DrawList::noteFollowed(std::size_t vertexCountBefore) {
    if (vertexCountBefore >= _vertices.size()) return;
    Bounds bounds(_vertices[vertexCountBefore].position);
    for (std::size_t i = vertexCountBefore + 1; i < _vertices.size(); ++i) bounds.add(_vertices[i].position);
    _followed.push_back({vertexCountBefore, _vertices.size(), bounds.rect()});
}

bool DrawList::meetsFollowed(const Rect& area) const {
    return std::ranges::any_of(_followed, [&](const Followed& followed) { return followed.area.intersects(area); });
}

bool DrawList::drawsFollowedLike(const DrawList& earlier) const {
    const auto verticesOf = [](const DrawList& list, const Followed& followed) {
        return std::span(list._vertices).subspan(followed.first, followed.end - followed.first);
    };
    const auto drawsLike = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color;
    };
    return std::ranges::equal(_followed, earlier._followed, [&](const Followed& mine, const Followed& theirs) {
        return std::ranges::equal(verticesOf(*this, mine), verticesOf(earlier, theirs), drawsLike);
    });
}

// What the two lists share at their start and at their end is drawn alike. In between, when as many triangles
// remain in each, those that differ pair by pair are what changed, as when things move.
std::vector<Rect> DrawList::changedAreas(const DrawList& earlier) const {
    const std::vector<Triangle> before = trianglesOf(earlier), after = trianglesOf(*this);
    std::size_t start = 0;
    while (start < before.size() && start < after.size() && before[start].drawsLike(after[start])) ++start;
    std::size_t endBefore = before.size(), endAfter = after.size();
    while (endBefore > start && endAfter > start && before[endBefore - 1].drawsLike(after[endAfter - 1])) {
        --endBefore;
        --endAfter;
    }
    Areas areas;
    if (endBefore - start == endAfter - start) {
        for (std::size_t i = start; i < endBefore; ++i) {
            if (before[i].drawsLike(after[i])) continue;
            areas.add(before[i].area());
            areas.add(after[i].area());
        }
        return areas.take();
    }
    // Something came or went. The triangles are paired in their order, each with the next one along in the other list
    // that shows the same piece, when that comes soon; what is passed over came or went. Any pairing in order does:
    // outside the areas, the same triangles are drawn alike in the same order.
    const auto pieceAhead = [](const Triangle& piece, const std::vector<Triangle>& list, std::size_t from,
                               std::size_t end) {
        for (std::size_t at = from + 1; at < std::min(end, from + 1 + lookAhead); ++at) {
            if (list[at].isPieceLike(piece)) return at;
        }
        return end;
    };
    std::size_t i = start, j = start;
    while (i < endBefore && j < endAfter) {
        if (before[i].drawsLike(after[j])) {
            ++i;
            ++j;
            continue;
        }
        if (!before[i].isPieceLike(after[j])) {
            const std::size_t inAfter = pieceAhead(before[i], after, j, endAfter);
            const std::size_t inBefore = pieceAhead(after[j], before, i, endBefore);
            if (inAfter < endAfter && (inBefore == endBefore || inAfter - j <= inBefore - i)) {
                for (; j < inAfter; ++j) areas.add(after[j].area());
                continue;
            }
            if (inBefore < endBefore) {
                for (; i < inBefore; ++i) areas.add(before[i].area());
                continue;
            }
        }
        areas.add(before[i++].area());
        areas.add(after[j++].area());
    }
    for (; i < endBefore; ++i) areas.add(before[i].area());
    for (; j < endAfter; ++j) areas.add(after[j].area());
    return areas.take();
}

void DrawList::clipToRect(const DrawState& state, const Rect& box, const Callback& content) {
    const Rect inside = _scissor.intersectedWith(state.toWorld.apply(box));
    if (inside.size.isEmpty()) return;
    const Rect outside = std::exchange(_scissor, inside);
    if (state.toWorld.b == 0 && state.toWorld.c == 0) {
        content();
    } else {
        clipToShape([&] { addRect(state, box, colors::white); }, 1, content);
    }
    _scissor = outside;
}

// Inside n clips the stencil is n exactly where all of them let through, and nowhere higher.
void DrawList::clipToShape(const Callback& shape, float alphaThreshold, const Callback& content) {
    if (_effect != Effect::Paint) return content();
    const float threshold = alphaThreshold < 1 ? alphaThreshold : noThreshold;

    const std::size_t firstRaise = _batches.size();
    changeStencil(Effect::RaiseStencil, _stencil, threshold, shape);
    const std::size_t endOfRaises = _batches.size();
    if (firstRaise == endOfRaises) return;

    ++_stencil;
    content();
    for (std::size_t i = firstRaise; i < endOfRaises; ++i) {
        Batch undo = _batches[i];
        undo.effect = Effect::LowerStencil;
        undo.stencil = _stencil;
        _batches.push_back(std::move(undo));
    }
    --_stencil;
}

void DrawList::changeStencil(Effect effect, int from, float alphaThreshold, const Callback& shape) {
    const int depth = std::exchange(_stencil, from);
    _effect = effect;
    _alphaThreshold = alphaThreshold;
    shape();
    _effect = Effect::Paint;
    _alphaThreshold = noThreshold;
    _stencil = depth;
}

}  // namespace engine
