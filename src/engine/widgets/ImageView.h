#pragma once

#include "engine/widgets/PictureWidget.h"

namespace engine {

/// A picture as a widget. It has the picture's size until it is sliced or given a fixed size.
class ImageView : public PictureWidget {
public:
    ImageView() = default;
    explicit ImageView(std::string_view picture) { setPicture(picture); }

protected:
    Widget* makeCopy() const override { return makeCopyWithPicture<ImageView>(); }
};

}  // namespace engine
