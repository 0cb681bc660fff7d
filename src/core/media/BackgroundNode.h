#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/Node.h"

enum class BackgroundAnchor { Top, Center, Bottom };

/// An endless background: copies of one picture, or of two side by side, that scroll and wrap around.
class BackgroundNode : public engine::Node {
public:
    /// As a scale: whatever makes one copy cover the screen.
    static constexpr float coverScreen = -1;

    /// The speed is in points a second, and to the left when positive. With a picture missing there are no tiles.
    /// `spacing` puts the copies that many of their widths apart: beyond 1, the sky behind shows between them.
    static BackgroundNode* createBackground(std::string_view picture, float speed, float scale = coverScreen,
                                            float spacing = 1);
    static BackgroundNode* createBackground(std::string_view first, std::string_view second, float speed,
                                            float scale = coverScreen);

    BackgroundNode(std::initializer_list<std::string_view> pictures, float speed, float scale, float spacing = 1);

    /// Points a second, as the creators take it.
    void setMovingSpeed(float speed) { _movingSpeed = speed; }
    /// A factor on the speed: 0 stands the scenery still.
    void setSpeedScale(float factor) { _speedScale = factor; }
    /// Keeps each tile's x, and puts its top at the window's top, its middle at the window's middle or its bottom at
    /// this node's origin.
    void setBackgroundAnchor(BackgroundAnchor anchor);
    /// With the speed scale applied.
    float getMovingSpeed() const { return _movingSpeed * _speedScale; }
    void updateBackground(float seconds);

    void onEnter() override;

private:
    std::vector<engine::Ref<Node>> _tiles;
    float _movingSpeed;
    /// From one tile's x to the next.
    float _stride = 0;
    float _speedScale = 1;
    engine::Timer _scrolling{*this};
};
