#pragma once

#include <string_view>
#include <vector>

#include "engine/draw/TexturedStrip.h"

/// A smooth curve through control points, drawn as a ribbon that is as wide as its texture is high.
/// The points are in the node's own space; its size is the ribbon's box, and its anchor the middle.
class TexturedSpline : public engine::TexturedStrip {
public:
    enum class InterpolationType { CATMULL_ROM = 0, B_SPLINE = 1, LINEAR = 2 };

    /// `segments` is the number of samples from one control point to the next.
    /// Null without a texture, or with fewer than four points.
    static TexturedSpline* create(std::vector<engine::Vec2> points, int segments, std::string_view textureFile,
                                  InterpolationType type = InterpolationType::CATMULL_ROM);
    static TexturedSpline* create(std::vector<engine::Vec2> points, int segments, engine::TextureRef texture,
                                  InterpolationType type = InterpolationType::CATMULL_ROM);
    TexturedSpline(std::vector<engine::Vec2> points, int segments, engine::TextureRef texture, InterpolationType type);

    void setTexture(engine::TextureRef texture) override;
    /// Scales the texture, and so the ribbon's width.
    void setStrokeScale(float scale);
    float getStrokeScale() const { return _strokeScale; }
    /// Whether the texture repeats as many whole times as fit, or is stretched once over the whole length.
    void setIsTextureRepeated(bool repeated);
    bool getIsTextureRepeated() const { return _repeated; }

    /// The sampled curve, from the first control point to the last.
    std::vector<engine::Vec2> GetInterpolatedPath(int segments) const;
    /// The point at t, from 0 to 1, on the way from control point `span` to the next.
    engine::Vec2 GetInterpolation(float t, int span) const;
    /// The ribbon that is drawn.
    std::vector<Rib> buildGeometry() const;

private:
    void rebuild();

    std::vector<engine::Vec2> _points;
    int _segments;
    InterpolationType _type;
    float _strokeScale = 1;
    bool _repeated = true;
};
