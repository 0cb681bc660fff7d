#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Node.h"
#include "engine/draw/Texture.h"

namespace engine {

class Atlas;
struct AtlasPage;
struct AtlasSlot;

enum class Blend { Normal, Additive };

/// The whole of a texture. A part of one is given in fractions of its size, from its top left corner.
constexpr Rect wholeTexture{0, 0, 1, 1};

/// A corner of a triangle, in a node's space.
struct MeshVertex {
    Vec2 position;
    /// Fractions of the texture, from its top left corner.
    Vec2 uv;
    Color color;
};

/// One frame's drawing: triangles in world points, gathered into as few draw calls as possible.
/// Nodes add to it in draw(); a renderer or a test reads it.
class DrawList {
public:
    /// As the renderer takes it. The colour is premultiplied, and `uv` lies in the batch's page.
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
    };

    /// What a batch's triangles do.
    enum class Effect { Paint, RaiseStencil, LowerStencil };

    /// One draw call.
    struct Batch {
        std::shared_ptr<AtlasPage> page;
        Effect effect = Effect::Paint;
        /// Only pixels whose stencil has this value are touched.
        int stencil = 0;
        /// A stencil is changed only where alpha is above this.
        float alphaThreshold = -1;
        /// In world points.
        Rect scissor;
        /// The indices count from this vertex.
        int firstVertex = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };

    DrawList();
    ~DrawList();

    /// Starts a frame for the running engine's stage and display.
    void clear();
    /// Of the display.
    float getPixelsPerPoint() const { return _pixelsPerPoint; }
    /// Whether any of a box in the world lies on the screen and inside the scissor.
    bool isInView(const Rect& worldBox) const { return _scissor.intersects(worldBox); }

    // Adding. Boxes and vertices are in the node's space; what is out of view or wholly clear is left out.

    /// A null texture draws nothing. A part with a negative width or height is mirrored.
    void addPicture(const DrawState& state, const TextureRef& texture, const Rect& box, const Rect& part = wholeTexture,
                    Blend blend = Blend::Normal);
    void addRect(const DrawState& state, const Rect& box, Color color);
    /// Three indices a triangle. With a null texture the triangles are plain colour.
    /// The first triangle that has an area decides how much of the texture's detail is needed.
    void addMesh(const DrawState& state, const TextureRef& texture, std::span<const MeshVertex> vertices,
                 std::span<const std::uint16_t> indices);

    // Clipping. Clips nest.

    /// Draws `content` only inside a box of the node: by the scissor, or by the stencil when the node is turned.
    void clipToRect(const DrawState& state, const Rect& box, const Callback& content);
    /// Draws `content` only where `shape` draws with an alpha above the threshold.
    /// With a threshold of 1 all of the shape's triangles count.
    void clipToShape(const Callback& shape, float alphaThreshold, const Callback& content);

    // Reading

    int getDrawCallCount() const { return static_cast<int>(_batches.size()); }
    /// The areas of the world in which this list draws otherwise than an earlier one: none when the two draw alike, and
    /// a few boxes, in world points, that hold all that differs. The renderer draws only these over the last frame.
    std::vector<Rect> changedAreas(const DrawList& earlier) const;
    /// A few boxes, no more than changedAreas() gives, that cover all of these.
    static std::vector<Rect> joinedAreas(std::span<const Rect> areas);
    /// Whether a box of the world meets the drawing of a followed node (`Node::setFollowed`).
    bool meetsFollowed(const Rect& area) const;
    /// Whether the followed nodes draw just as they did in an earlier list, wherever the rest has changed.
    bool drawsFollowedLike(const DrawList& earlier) const;
    /// Takes the vertices added since the count as a followed node's drawing.
    void noteFollowed(std::size_t vertexCountBefore);
    std::size_t getVertexCount() const { return _vertices.size(); }
    const std::vector<Batch>& getBatches() const { return _batches; }
    const std::vector<Vertex>& getVertices() const { return _vertices; }
    const std::vector<std::uint16_t>& getIndices() const { return _indices; }

private:
    Color shade(const DrawState& state, Color color) const;
    bool leavesNoMark(const DrawState& state) const;
    /// Makes room in a batch for the page, and gives the index that the next vertex will have.
    std::uint16_t extendBatch(const AtlasSlot& slot, std::size_t vertexCount, std::size_t indexCount);
    void addQuad(const DrawState& state, const TextureRef& texture, const Rect& box, const Rect& part, Color color);
    void changeStencil(Effect effect, int from, float alphaThreshold, const Callback& shape);

    Atlas* _atlas = nullptr;
    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
    std::vector<Batch> _batches;
    /// The vertices that each followed node added, and the box around them.
    struct Followed {
        std::size_t first, end;
        Rect area;
    };
    std::vector<Followed> _followed;
    float _pixelsPerPoint = 1;
    Rect _scissor;
    Effect _effect = Effect::Paint;
    int _stencil = 0;
    float _alphaThreshold = -1;
};

}  // namespace engine
