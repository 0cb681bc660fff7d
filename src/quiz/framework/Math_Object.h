#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "quiz/content/model/Comparison.h"
#include "quiz/framework/BlockVoice.h"
#include "quiz/framework/Math_Block.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine
class Math_Group;

/// The tile that quizzes are made of: an item's picture, with a plate behind it and a value label over it if wanted.
/// The child may tap or drag it once its entrance has ended.
class Math_Object final : public Math_Block {
public:
    using TouchPermission = math::common::TouchPermission;
    using Key = math::comparison::Key;
    using Value = math::comparison::Value;
    using ObjectCallback = std::function<void(Math_Object*)>;
    /// The point is where the finger lifted, in the super node's space; in a quiz that is the world's.
    using DropCallback = std::function<void(Math_Object*, engine::Vec2)>;

    /// Points a second, of an object that flies back or into a cell.
    static constexpr float flightSpeed = 1500;
    /// The node name of a pen of the colour pad.
    static constexpr std::string_view penName = "color_pen";

    Math_Object();

    /// Fails the set-up without a picture. An object that shows only text hides its picture afterwards.
    void setEnable(int id, TouchPermission touch, ImageRef picture, ImageRef plate = nullptr, bool copied = false);
    /// A new object with the same look and callbacks, its picture mirrored alike. When this one has been shown, the
    /// copy lies on top of it in its start parent. Comparison fields that were set by hand are not copied.
    Math_Object* clone();

    int getID() const { return _id; }
    int getKind() const { return _kind; }
    /// The id of its group; -1 outside any.
    int getGroupID() const;
    void addToGroup(int id, Math_Group* group, int kind);
    /// Where the hint hand and the effects aim, in the world.
    engine::Vec2 getGuidePoint() const;

    // Picture and plate. A null item hides them.

    void setImage(ImageRef picture);
    engine::ImageView* getImage() const { return _image; }
    const ImageRef& getImageSource() const { return _imageSource; }
    void setImageVisible(bool visible);
    /// `cornerRatio` is the share of the picture, from each edge, that is not stretched.
    void setBackground(ImageRef plate, float cornerRatio = 0.45f);
    engine::ImageView* getBackground() const { return _background; }
    const ImageRef& getBackgroundSource() const { return _backgroundSource; }
    void setBackgroundVisible(bool visible);
    /// Tints.
    void setImageColor(engine::Color tint);
    /// Shows the item of the folder's icons that has this object's name and that colour; a colouring object takes the
    /// colour into its comparison record. No such item changes nothing.
    void setImageColor(const std::string& color, const std::string& folder);
    /// The same for the plate, whose name gives the items.
    void setBackgroundColor(const std::string& color, const std::string& folder);
    /// Whether it takes part in colouring: a swap of its colour is also its colour when compared.
    void setColoring(bool coloring) { _coloring = coloring; }
    bool isColoring() const { return _coloring; }
    /// Marks a copy that a quiz leaves behind; the object itself does nothing with it.
    void setCopied(bool copied) { _copied = copied; }
    bool isCopied() const { return _copied; }

    // Size

    /// The share of the object's size that its picture takes at a size level.
    static float pictureShare(int sizeLevel);
    /// Also centres the label and resets its size. The picture shrinks with the size level, and with `bottom` it
    /// stands on the lower edge.
    void setObjectSize(engine::Size size, bool bottom = false);
    /// Lays the object out again after its content size has changed, as it may in setPositions.
    void fitObjectSize();
    /// The picture fills the object as its size level lets it, with no plate, and the label its middle.
    void setObjectFullSize(engine::Size size);
    /// The picture becomes a square of its shorter side.
    void fitImageSize();
    /// Keeps the width, or the height, and takes the other side from the picture's shape.
    void fixWidthObject();
    void fixHeightObject();
    /// The same for an option that reads "width" or "height". Returns the size.
    engine::Size fixObjectSize(std::string_view keptSide);

    // Value label. It is hidden at first.

    /// "grey" is shown as "gray".
    void setValueText(const std::string& text);
    void setValueText(int number) { setValueText(std::to_string(number)); }
    std::string getValueText() const;
    /// The picture's text or number for the key, with a capital first letter.
    void setValueTextByKey(std::string_view key);
    void lowerText();
    void upperText();
    engine::Label* getLabelValue() const { return _label; }
    /// Switches to the bitmap font of that number, once, and resets the label's size.
    void useBMFont(int index);
    void setValueTextSize(float size);
    /// A bitmap label takes the file as its bitmap font, any other label as its font file.
    void setFontName(const std::string& file);
    float getValueTextSize() const;
    /// Shrinks a label that is wider than the object.
    void fitValueTextSize();
    /// "middle", "bottom" (under the object), "bottom_right", "bottom_left", "right" or "left", as options name them.
    void setValueTextPosition(std::string place);
    void setTextPosition(engine::Vec2 position);
    void showValueTextWithAnimation(bool animated = true);
    void hideValueTextWithAnimation(bool animated = true);

    // Comparing

    const Value& getComparisonValue() const { return _value; }
    /// Fills the record from the picture again. The level shows at the next setObjectSize.
    void setComparisonValue(int sizeLevel);
    void setComparisonValue(std::string_view field, int number) { _value.setField(field, number); }
    void setComparisonValue(std::string_view field, std::string text) { _value.setField(field, std::move(text)); }
    /// -1, 0 or 1; positive when this object is the greater.
    int compare(const Value& other, Key key) const { return math::comparison::compare(_value, other, key); }
    int compare(const Math_Object* other, Key key) const { return compare(other->_value, key); }
    int compare(const ImageRef& item, Key key) const { return compare(math::comparison::valueOf(*item), key); }
    int compare(int number, Key key) const { return compare(math::comparison::valueOf(number), key); }
    int compare(const std::string& text, Key key) const { return compare(math::comparison::valueOf(text), key); }
    bool isEqual(const auto& other, Key key) const { return compare(other, key) == 0; }
    bool isSame(const Math_Object* other) const { return this == other; }

    // Entering and leaving. A distance other than 0 makes a slide that long, without a fade.

    /// The object is locked until it has arrived.
    void onShow(float delay = 0, ShowType type = ShowType::scale, int distance = 0);
    /// Ends by removing the object, which takes no touches ever after.
    void onHide(float delay = 0, ShowType type = ShowType::scale, int distance = 0);
    void setDisable(float delay = 0, ShowType type = ShowType::scale, int distance = 0);
    /// Turns the object over like a card, in two halves of that many seconds: its face, the picture and the value,
    /// shows or hides at the middle.
    void onFlipUp(float seconds);
    void onFlipDown(float seconds);

    // Touch. Objects do not swallow touches: all that lie under the finger hear it.

    TouchPermission getTouch() const { return _touch; }
    /// Neither locks nor unlocks.
    void setTouch(TouchPermission touch);
    bool isLocked() const { return _locked; }
    void setLocked(bool locked) { _locked = locked; }
    /// False abandons the drag in progress: the object stops following, and no drop is reported.
    void setAllowMove(bool allow) { _allowMove = allow; }
    bool isAllowMove() const { return _allowMove; }
    void setMoveDirection(math::common::MoveDirection direction) { _moveDirection = direction; }
    void setTouchDetectedType(math::common::DetectedType type) { _detectedType = type; }
    /// The node that carries the object while it is dragged. Math_Quiz::addChildNode sets it.
    void setSuperNode(engine::Node* node) { _superNode = node; }
    /// Called when the finger comes down.
    void setTouchCallback(ObjectCallback tapped) { _tapped = std::move(tapped); }
    /// A dropped object stays on the super node until the quiz moves it or sends it back.
    void setMoveCallback(ObjectCallback lifted, DropCallback dropped);
    /// The usual drag, which plays the touch sound when the object is lifted.
    void setMoveCallback(DropCallback dropped) { setMoveCallback(&Math_Object::onDragObject, std::move(dropped)); }
    /// The hit test, whatever the lock and the permission.
    bool isTouchedAt(engine::Vec2 worldPoint) const;
    /// Whether a point of the object's own box lies on what is drawn, as far as the detection type cares.
    bool isDetected(engine::Vec2 localPoint) const;
    /// Whether the current drag has gone far enough to be meant as one.
    bool isMoved() const;
    /// Flashes and reports a tap, unless locked.
    void onTouched();
    /// As a finger that comes down on the point, without one: a tap is reported, and an object that is dragged is
    /// lifted above all others, from where it is, without a new seed. One that takes no touch ignores it.
    void onTouchedAt(engine::Vec2 worldPoint);

    // Going back. The start is where the object was shown; the seed is where the current drag began.

    /// Makes the present place, under that parent, the start.
    void updateRoot(engine::Node* root);
    /// The same, and unlocks the object for dragging.
    void enableDrag(engine::Node* root);
    /// Both are in the super node's space.
    engine::Vec2 getStartPosition() const { return positionOf(_start); }
    engine::Vec2 getSeedPosition() const { return positionOf(_seed); }
    /// These return the flight's seconds. The object is locked in flight, and unlocked when it lands.
    float backToStart();
    float backToLast(bool toGroup = false);
    float backLastGroup() { return backToLast(true); }
    /// An object taken out of its start group into another flies back, and its start group takes it again.
    void backStartGroup();
    /// Flies into a place of another parent and plays the drop feedback there. A new drag cuts the flight short.
    void dropInto(engine::Node* parent, engine::Vec2 position, float seconds);
    /// Leaves the parent, or the flight into one, and keeps the world position.
    void leaveParent();

    // Feedback and voice

    /// A burst and a pop, or a shake. With an opacity below 255 a right object ends taken away.
    void onTouchObject(bool right, float delay = 0, int opacity = 255);
    /// The right feedback with the right sound of that number, where a quiz keeps one sound for all its right moves.
    void onTouchObjectSounding(int rightSound, float delay = 0);
    /// The look of a thing that is taken away: its picture faded, and crossed out, over so many seconds.
    void showTakenAway(float seconds = 0);
    bool isTakenAway() const { return _takenAway; }
    /// The same, with a tick for the burst.
    void onTouchObjectTick(bool right, float delay = 0, int opacity = 255);
    void onDragObject();
    void onDropObject(float delay = 0, float pop = 1.2f);
    bool isSelected() const { return _selected; }
    /// A selected object glitters, and may pulse. Deselecting puts it back where it was selected.
    void setSelected(bool selected, bool pulse = true);
    /// Fills the object's shape, its picture or else its value, with a looping animation; again from the start when
    /// it is filled already.
    void setAnimationFilled(const std::string& animation);
    void removeAnimationFilled();
    /// Speaks the picture's text for the key. It is ignored while the object is speaking.
    void playAudio(std::string_view key, engine::Callback done = {});
    /// No callback follows.
    void stopAudio() { _voice.stop(); }

private:
    /// A place that moves with its parent.
    struct Place {
        engine::WeakRef<engine::Node> parent;
        engine::Vec2 position;
        int z = 0;
    };

    static constexpr int pulseTag = 2147482647;
    static constexpr int popTag = pulseTag - 1;
    static constexpr int flightTag = pulseTag - 2;
    static constexpr int dropTag = pulseTag - 3;

    static Manner mannerFor(int distance);
    void flip(float seconds, bool faceUp);
    void setBitmapFont(std::string file);
    void fitToPicture(engine::Size size);
    void listenToTouches();
    bool onFingerDown(engine::Vec2 worldPoint, int z);
    void onFingerMove(engine::Vec2 worldPoint);
    void onFingerUp(engine::Vec2 worldPoint);
    Place placeUnder(engine::Node* parent) const;
    engine::Vec2 positionOf(const Place& place) const;
    engine::Vec2 inSuperNode(engine::Vec2 worldPoint) const;
    float flyTo(const Place& place, engine::Callback landed = {});
    /// A right sound of 0 is drawn.
    void judge(bool right, float delay, int opacity, engine::Callback rightEffect, int rightSound = 0);
    void popAroundBase(float factor);
    void dim(int opacity);
    engine::Node* addShapeFill(const std::string& animation, engine::Vec2 position, float scale, int z);

    engine::ImageView* _background;
    engine::ImageView* _image;
    engine::Label* _label;
    /// The text as the quiz set it; the label draws it typeset.
    std::string _valueText;
    ImageRef _imageSource;
    ImageRef _backgroundSource;
    Value _value;
    int _id = 0;
    int _kind = 0;
    engine::WeakRef<Math_Group> _group;
    bool _bottomAligned = false;
    bool _takenAway = false;
    bool _copied = false;
    bool _coloring = false;

    /// Empty while the label has an outline font.
    std::string _bitmapFont;
    float _textRatio = 0.5f;
    std::string _textPlace = "middle";

    TouchPermission _touch = TouchPermission::none;
    math::common::DetectedType _detectedType = math::common::DetectedType::box;
    math::common::MoveDirection _moveDirection = math::common::MoveDirection::free;
    engine::ListenerId _listener = 0;
    bool _locked = false;
    bool _allowMove = true;
    ObjectCallback _tapped;
    ObjectCallback _lifted;
    DropCallback _dropped;
    engine::WeakRef<engine::Node> _superNode;
    Place _start;
    Place _seed;
    engine::WeakRef<Math_Group> _startGroup;
    int _startId = 0;

    bool _selected = false;
    /// The scale that pops return to; 0 until the first.
    float _baseScale = 0;
    engine::Ref<engine::Node> _glitter;
    engine::Ref<engine::Node> _filling;
    BlockVoice _voice;
    engine::Timer _judging{*this};
    engine::Timer _landing{*this};
    /// The pulse of a selected object.
    engine::Timer _pulseStart{*this};
};
