#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "quiz/framework/BlockVoice.h"
#include "quiz/framework/Math_Block.h"

namespace engine {
class ImageView;
class Label;
class Widget;
}  // namespace engine
class GAFAnimation;

/// An answer button: a plate or a sea animal with a caption, a picture, or both. A tap only calls back; the quiz asks
/// for the feedback.
class Math_Answer final : public Math_Block {
public:
    using AnswerType = math::common::AnswerType;
    using AnswerGAF = math::common::AnswerGAF;
    using AnswerCallback = std::function<void(Math_Answer*)>;

    Math_Answer();
    ~Math_Answer() override;

    /// The caption is the item's "name_1"; the item may be null.
    void setEnable(ImageRef item, AnswerType type, AnswerCallback tapped, engine::Size size = {200, 100});
    AnswerType getType() const { return _type; }
    bool isCorrect() const { return _correct; }
    void setCorrect(bool correct = true) { _correct = correct; }
    /// Reports a tap.
    void onAutoClick();

    // Size. The types done, square and icon have fixed sizes.

    /// With `fitFont` the caption's size follows the height.
    void setAnswerSize(engine::Size size, bool fitFont = true);
    /// Lays the button out again after its content size has changed, as it may in setPositions.
    void fitAnswerSize();
    /// The width that the button needs.
    float getRenderSize() const;
    /// How wide a caption beside its picture may be: the plate's width less the picture and the margins.
    float getCaptionRoom() const;
    /// Lays a button with a picture out at this width and its height: the name beside the picture on one line, or on
    /// two broken between its words where that writes it larger, and never smaller than the smallest caption. False
    /// when even so the name is wider than its room.
    bool fitNameBesidePicture(float width);
    /// Lets the caption wrap from the next setAnswerSize on.
    void breakLine();
    bool isBreakedLine() const { return _wraps; }
    int getNumberLine() const;

    // Caption and picture

    void setTextString(const std::string& text);
    std::string getTextString() const;
    /// The item's text for the key, with a capital first letter.
    void setTitleWithIcon(std::string_view key);
    /// The item's number for the key, -1 when it has none.
    void setTitleWithIconProp(std::string_view key);
    void setAnswerVisiable(bool visible);
    void setAnswerBGVisiable(bool visible);
    /// Takes over the other's picture, caption and mark, fading the caption out and in again.
    void copyDataSource(const Math_Answer* other);
    void lowerText();
    void upperText();
    /// A capital first letter; the rest stays as it is.
    void upperFirstCharacter();
    void setTextFontSize(float size);
    float getTextFontSize() const;
    /// The largest size that the caption is lettered at from now on, however it is fitted again, so that the buttons
    /// of one question can share the size of the one fitted smallest.
    void setCaptionCeiling(float size);
    void setTextPosition(engine::Vec2 position);
    engine::Label* getValueText() const { return _caption; }
    void setIcon(ImageRef item);
    engine::ImageView* getPicture() const { return _picture; }
    const ImageRef& getIcon() const { return _item; }
    /// Shows the item's picture for the caption, a fifth smaller for each level.
    void showIconOnly(engine::Size size, int level = 0);
    /// A 100 by 100 button with the lesson menu's close picture.
    void setCloseButton();

    // Animals. One that cannot be loaded leaves the button as it is.

    /// An animal of that size class, at random. A row of answers looks best with one name for all.
    static std::string getGAFObName(AnswerGAF kind);
    /// The first or the second animal of the class; any other index gives either.
    static std::string getGAFName(int index, AnswerGAF kind);
    void setGAFAnswer(GAFAnimation* animal, AnswerGAF kind);
    void setGAFAnswer(const std::string& animalName, AnswerGAF kind);
    void setGAFAnswer(int index, AnswerGAF kind) { setGAFAnswer(getGAFName(index, kind), kind); }

    // Entering and leaving. An animal surfaces and dives at once, whatever the delay and the type. Without `near` a
    // sideways slide crosses half the screen.

    void onShow(float delay = 0, ShowType type = ShowType::scale, bool near = true);
    void onShowInParent(engine::Node* parent, int z, float delay = 0, ShowType type = ShowType::scale,
                        bool near = true);
    /// Ends by removing the button.
    void onHide(float delay = 0, ShowType type = ShowType::scale, bool near = true);
    void setDisable(float delay = 0, ShowType type = ShowType::scale, bool near = true) { onHide(delay, type, near); }

    // Feedback and voice

    void onAnimationClick(bool right);
    /// Speaks the item's text for the key. `done` follows also when there is nothing to say.
    void playAnswerAudio(const std::string& key, float delay = 0, engine::Callback done = {});
    /// Dims a wrong answer, or restores it. A right one is left alone.
    void animationEnd(bool dim);

private:
    void sink(bool pressed);
    void loadPlate();
    void resize(engine::Size size);
    void showPicture();
    void playAnimal(const std::string& sequence, engine::Callback then);
    engine::Size sizeFor(engine::Size wanted) const;
    void fitCaptionToAnimal();

    engine::ImageView* _plate;
    engine::ImageView* _picture;
    engine::Widget* _button;
    engine::Label* _caption;
    /// Where on an animal its text stands clear of the animal's eyes and fins, as shares of its width.
    struct CaptionPlace {
        float centre = 0.5f;
        float room = 0.62f;
    };
    CaptionPlace _captionPlace;
    float _captionCeiling = std::numeric_limits<float>::infinity();
    /// The text as the quiz set it; the caption draws it typeset.
    std::string _text;
    engine::Ref<GAFAnimation> _animal;
    float _animalWidth = 0;
    ImageRef _item;
    AnswerType _type = AnswerType::text;
    AnswerCallback _tapped;
    bool _correct = false;
    bool _wraps = false;
    /// Set while the button shows only its picture.
    std::optional<engine::Size> _pictureOnlySize;
    BlockVoice _voice;
    /// The step after an animal's sequence.
    engine::Timer _animalStep{*this};
    /// By the audio key that they play.
    std::map<std::string, engine::Timer, std::less<>> _voicesComing;
};
