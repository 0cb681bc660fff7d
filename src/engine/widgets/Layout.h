#pragma once

#include <optional>

#include "engine/widgets/PictureWidget.h"

namespace engine {

/// How a layout places its children: where they were put, or one after another from the left or from the top.
enum class Arrange { Absolute, Row, Column };

/// Where children lie across a row (Start is the top) or a column (Start is the left).
enum class Gravity { Start, Center, End };

/// A widget that holds others, over an optional colour and picture (setPicture). Its anchor is (0, 0).
class Layout : public PictureWidget {
public:
    Layout();
    explicit Layout(Size size);

    /// The alpha counts, and multiplies with the layout's opacity. `colors::clear` is no background.
    void setBackgroundColor(Color color) { setBackgroundGradient(color, color); }
    Color getBackgroundColor() const { return _topColor; }
    void setBackgroundGradient(Color top, Color bottom);
    /// Cuts off what is drawn outside the box.
    void setClipping(bool clipping) { _clipping = clipping; }
    bool isClipping() const { return _clipping; }

    // These take effect in arrangeChildren().
    void setArrange(Arrange arrange) { _arrange = arrange; }
    Arrange getArrange() const { return _arrange; }
    void setGap(float gap) { _gap = gap; }
    float getGap() const { return _gap; }
    void setPadding(Insets padding) { _padding = padding; }
    Insets getPadding() const { return _padding; }
    void setGravity(Gravity gravity) { _gravity = gravity; }
    Gravity getGravity() const { return _gravity; }
    /// Lines the children of a row or a column up, by their unscaled sizes. doLayout() calls this too.
    virtual void arrangeChildren();

protected:
    void draw(DrawList& list, const DrawState& state) override;
    void drawTree(DrawList& list, const DrawState& state) override;
    Widget* makeCopy() const override;
    void copyLayoutProperties(const Layout& source);

    /// The length that the nodes take up in a row or a column, with the gaps and the padding.
    float measureLine(const std::vector<Node*>& nodes, Arrange arrange) const;
    void lineUp(const std::vector<Node*>& nodes, Arrange arrange, Size box) const;

private:
    Color _topColor = colors::clear;
    Color _bottomColor = colors::clear;
    Insets _padding;
    Arrange _arrange = Arrange::Absolute;
    Gravity _gravity = Gravity::Start;
    float _gap = 0;
    bool _clipping = false;
};

}  // namespace engine
