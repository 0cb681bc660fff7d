#pragma once

#include "engine/widgets/PictureWidget.h"

namespace engine {

/// A picture of which a share is shown. A sliced one is shortened and keeps its round ends; any other is cut off.
class LoadingBar : public PictureWidget {
public:
    LoadingBar() = default;
    explicit LoadingBar(std::string_view picture, float percent = 0);

    float getPercent() const { return _percent; }
    /// From 0 to 100.
    void setPercent(float percent);
    void setFromRight(bool fromRight);

protected:
    void onSizeChanged() override;
    Widget* makeCopy() const override;

private:
    float _percent = 100;
    bool _fromRight = false;
};

}  // namespace engine
