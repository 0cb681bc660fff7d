#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/PictureStyle.h"
#include "engine/widgets/Widget.h"

namespace engine {

class PictureBox;

/// A widget whose look is a picture that fills its box.
class PictureWidget : public Widget {
public:
    /// A file or a sheet frame. An empty name, or one that is missing, draws nothing.
    void setPicture(std::string_view name);
    const std::string& getPicture() const { return _picture; }

    /// Nine-slices the picture, and switches automatic sizing off.
    void setSliced(bool sliced);
    bool isSliced() const { return _style.sliced; }
    /// Anything but Stretch switches automatic sizing off.
    void setFit(Fit fit);
    const PictureStyle& getPictureStyle() const { return _style; }
    void setPictureStyle(const PictureStyle& style);

    Size getNaturalSize() const override;

protected:
    PictureWidget();

    void onSizeChanged() override;
    virtual void onPictureChanged() {}
    PictureBox& pictureBox() const { return *_box; }
    /// Adds a further picture as a part.
    PictureBox* addPictureBox(int z);
    /// Makes a T with this widget's picture and style.
    template <class T>
    T* makeCopyWithPicture() const {
        T* copy = make<T>();
        copy->setPicture(_picture);
        copy->setPictureStyle(_style);
        return copy;
    }

private:
    PictureBox* _box;
    std::string _picture;
    Size _pictureSize;
    PictureStyle _style;
};

}  // namespace engine
