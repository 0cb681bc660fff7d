#pragma once

#include <string>

#include "quiz/content/model/Comparison.h"
#include "quiz/framework/Math_Block.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine
class Math_Object;

/// A box into which the child drops one object, its linker. It knows what the right object is like.
class Math_Slot final : public Math_Block {
public:
    using Key = math::comparison::Key;

    Math_Slot();

    void setEndble(int id, ImageRef frame);
    int getId() const { return _id; }

    /// Null hides the frame.
    void setSlotBG(ImageRef frame);
    void setSlotBGVisible(bool visible);
    void setSlotBGColor(engine::Color tint);
    void setSlotSize(engine::Size size);
    /// Lays the slot out again after its content size has changed, as it may in setPositions.
    void fitSlotSize() { setSlotSize(getContentSize()); }

    /// The caption below the slot, hidden until shown.
    void setSlotText(const std::string& text);
    std::string getSlotText() const;
    void showSlotText(bool visible);
    engine::Label* getSlotLabel() const { return _caption; }
    void setFontSize(float size);
    float getFontSize() const;

    void setSlotCmpValue(math::comparison::Value value) { _value = std::move(value); }
    /// Whether the slot holds the right object.
    bool isCorrect(Key key) const { return _linker && isCorrect(_linker, key); }
    /// Whether this object would be right.
    bool isCorrect(const Math_Object* object, Key key) const;
    bool isPointInnerSlot(engine::Vec2 worldPoint, float margin = 0) const;

    /// Snaps the object onto the slot; it keeps its parent. A pop of 0.5 or less plays no drop feedback.
    void setLinker(Math_Object* object, float pop = 1.2f);
    bool isUsed() const { return _linker != nullptr; }
    Math_Object* getLinker() const { return _linker; }
    /// Lets the object go, where it stands.
    void removeLinker() { _linker = nullptr; }

    void onShow(float delay = 0, ShowType type = ShowType::scale);
    /// Takes the linker along, and ends by removing the slot.
    void onHide(float delay = 0, ShowType type = ShowType::scale);
    void setDisable(float delay = 0, ShowType type = ShowType::scale);

private:
    void placeCaption();

    engine::ImageView* _frame;
    engine::ImageView* _filling;
    engine::Label* _caption;
    int _id = 0;
    Math_Object* _linker = nullptr;
    math::comparison::Value _value;
};
