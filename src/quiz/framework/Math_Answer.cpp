#include "quiz/framework/Math_Answer.h"

#include "core/Palette.h"
#include "core/kqhelper/String.h"
#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/framework/Feedback.h"
#include "quiz/framework/QuizContent.h"

using namespace engine;
using math::func::setSlicedPicture;

namespace {

constexpr int answerTag = 2001;
/// Where the caption starts when a picture stands before it.
constexpr float captionIndent = 90;
/// The height of a plate whose picture and caption stand at the sizes above; a row that shrinks its plates to fit
/// the screen shrinks them with it, lest the picture stand out of its plate.
constexpr float fullPlateHeight = 100;

float pictureShrink(Size plate) {
    return std::min(1.f, plate.height / fullPlateHeight);
}

constexpr float captionFadeSeconds = 0.2f;
/// As long as a right button's green lasts: its swell and a little after.
constexpr float rightSeconds = 0.6f;

bool isSideways(math::animation::ObjectShowType type) {
    return type == math::animation::ObjectShowType::left || type == math::animation::ObjectShowType::right;
}

}  // namespace

Math_Answer::Math_Answer()
    : Math_Block("mathcore/math_answer.csb", "Math_Answer", answerTag),
      _plate(need<ImageView>("bg")),
      _picture(need<ImageView>("icon")),
      _button(need<Widget>("button")),
      _caption(math::text::makeCaption(30)) {
    addChild(_caption, 10);
    _button->onTouch([this](Widget*, TouchPhase phase) {
        sink(_button->isPressed());
        if (phase == TouchPhase::Ended) onAutoClick();
    });
}

Math_Answer::~Math_Answer() = default;

void Math_Answer::sink(bool pressed) {
    const Transform offset = Transform::translation({0, pressed ? -5 : 0});
    for (Node* part : std::initializer_list<Node*>{_plate, _picture, _caption, _animal}) {
        if (part) part->setAdditionalTransform(offset);
    }
}

void Math_Answer::setEnable(ImageRef item, AnswerType type, AnswerCallback tapped, Size size) {
    _type = type;
    _enabled = true;
    _tapped = std::move(tapped);
    _correct = false;
    _picture->setVisible(false);
    _caption->setAnchorPoint(type == AnswerType::text_icon ? anchor::left : anchor::center);
    setIcon(std::move(item));
    setTitleWithIcon("name_1");
    loadPlate();
    setAnswerSize(size);
}

void Math_Answer::loadPlate() {
    switch (_type) {
        case AnswerType::text:
        case AnswerType::text_icon:
            return setSlicedPicture(_plate, QuizContent::getUIPath("common/answer_long.png"), 0.4f, 0.45f);
        case AnswerType::done: return setSlicedPicture(_plate, QuizContent::getUIPath("common/done.png"), 0.4f, 0.4f);
        case AnswerType::square: return setSlicedPicture(_plate, QuizContent::answerSquareBG()->path, 0, 0);
        case AnswerType::icon: return setSlicedPicture(_plate, QuizContent::getUIPath("common/answer_icon.png"), 0, 0);
        case AnswerType::gaf: return;
    }
}

void Math_Answer::onAutoClick() {
    if (const AnswerCallback tapped = _tapped) tapped(this);
}

Size Math_Answer::sizeFor(Size wanted) const {
    if (_type == AnswerType::done) wanted = {175, 100};
    if (_type == AnswerType::square) wanted = {160, 160};
    if (_type == AnswerType::icon) wanted = {155, 155};
    const bool withPicture = _type == AnswerType::text_icon;
    if (_wraps) return {std::max(wanted.width, withPicture ? 270.f : 200.f), 150};
    return {std::max(wanted.width, withPicture ? 250.f : 0.f), wanted.height};
}

void Math_Answer::setAnswerSize(Size size, bool fitFont) {
    size = sizeFor(size);
    resize(size);
    const float shrink = pictureShrink(size);
    _picture->setFixedSize(Size{60, 60} * shrink);
    _picture->setPosition({50 * shrink, size.height / 2});
    setTextPosition(size.center());
    _caption->setTextColor(colors::white);
    if (_wraps) _caption->setMaxLineWidth(size.width - (_type == AnswerType::text_icon ? 120 : 45));
    if (_type == AnswerType::gaf) {
        fitCaptionToAnimal();
    } else if (fitFont) {
        setTextFontSize(size.height * (_type == AnswerType::square ? 0.5f : 0.425f));
    }
    // A row narrowed to the screen narrows its plates once they are made: a long name beside its picture is written
    // smaller to stay on its own plate, down to the smallest caption. A plate being made keeps its font, so that the
    // row can first widen its plates for the name.
    const float room = getCaptionRoom();
    if (!fitFont && _type == AnswerType::text_icon && !_wraps && _caption->getWidth() > room)
        setTextFontSize(std::max(palette::smallestTextSize, getTextFontSize() * room / _caption->getWidth()));
}

float Math_Answer::getCaptionRoom() const {
    return getWidth() - (_picture->getWidth() + 70 * pictureShrink(getContentSize()));
}

bool Math_Answer::fitNameBesidePicture(float width) {
    // Below this a name on one line is tried on two; and two lines stand in a plate of 100 up to this.
    constexpr float readableOnOneLine = 30;
    constexpr float largestOnTwoLines = 30;
    const Size size{width, getHeight()};
    const float full = size.height * 0.425f;
    const auto layOut = [&](const std::string& text, float font) {
        _caption->setText(text);
        setTextFontSize(font);
        setAnswerSize(size, false);
        // A name that is wider than its room even at the smallest size counts for nothing.
        return _caption->getWidth() <= getCaptionRoom() + 0.5f ? getTextFontSize() : 0.f;
    };
    const std::string oneLine = math::text::typeset(_text);
    const std::string twoLines = math::text::onTwoLines(oneLine);
    const float onOne = layOut(oneLine, full);
    if (onOne >= readableOnOneLine || twoLines == oneLine) return onOne > 0;
    const float onTwo = layOut(twoLines, std::min(full, largestOnTwoLines));
    if (onTwo > onOne) return true;
    return layOut(oneLine, full) > 0;
}

void Math_Answer::resize(Size size) {
    setContentSize(size);
    for (Widget* part : std::initializer_list<Widget*>{_plate, _button}) {
        part->setFixedSize(size);
        part->setPosition(size.center());
    }
    if (!_animal) return;
    _animal->setPosition(size.center());
    _animal->setScale(std::min(1.f, size.width / _animalWidth));
}

void Math_Answer::fitCaptionToAnimal() {
    if (_type != AnswerType::gaf) return;
    // Numerals are what a child is here to read, so they are drawn larger than words.
    const bool isWord =
        std::ranges::any_of(_caption->getText(), [](unsigned char letter) { return std::isalpha(letter); });
    setTextFontSize(isWord ? 44 : 64);
    const float width = std::min(_animalWidth, getWidth());
    const float room = _captionPlace.room * width;
    if (_animal && _caption->getWidth() > room) {
        // Words that would shrink below the smallest caption go onto two lines instead.
        const float shrunk = getTextFontSize() * room / _caption->getWidth();
        if (isWord && shrunk < palette::smallestTextSize && _caption->getText().find('\n') == std::string::npos) {
            _caption->setAlignment(HAlign::Center, VAlign::Center);
            _caption->setText(math::text::onTwoLines(_caption->getText()));
        }
        if (_caption->getWidth() > room) setTextFontSize(getTextFontSize() * room / _caption->getWidth());
    }
    _caption->setPosition({getWidth() / 2 + (_captionPlace.centre - 0.5f) * width, _caption->getPosition().y});
}

void Math_Answer::fitAnswerSize() {
    setAnswerSize(getContentSize(), false);
    if (_pictureOnlySize) showIconOnly(*_pictureOnlySize);
}

float Math_Answer::getRenderSize() const {
    if (_wraps) return getWidth();
    return _caption->getWidth() + (_type == AnswerType::text_icon ? _picture->getWidth() + 70 : 45);
}

void Math_Answer::breakLine() {
    _wraps = true;
    _caption->setAlignment(_type == AnswerType::text_icon ? HAlign::Left : HAlign::Center, VAlign::Center);
}

int Math_Answer::getNumberLine() const {
    return _caption->getLineCount();
}

void Math_Answer::setTextString(const std::string& text) {
    _text = text;
    _caption->setText(math::text::typeset(text));
    fitCaptionToAnimal();
}

std::string Math_Answer::getTextString() const {
    return _text;
}

void Math_Answer::setTitleWithIcon(std::string_view key) {
    setTextString(_item ? _item->getText(key) : "");
    upperFirstCharacter();
}

void Math_Answer::upperFirstCharacter() {
    setTextString(math::text::capitalized(getTextString()));
}

void Math_Answer::setTitleWithIconProp(std::string_view key) {
    setTextString(_item ? std::to_string(_item->getComparisonValue(key)) : "");
}

void Math_Answer::setAnswerVisiable(bool visible) {
    _caption->setVisible(visible);
}

void Math_Answer::setAnswerBGVisiable(bool visible) {
    _plate->setVisible(visible);
}

void Math_Answer::copyDataSource(const Math_Answer* other) {
    constexpr float fadeSeconds = 0.5f;
    const auto takeOver = [this, item = other->_item, text = other->_text, correct = other->_correct] {
        animationEnd(false);
        setIcon(item);
        setTextString(text);
        _correct = correct;
    };
    _caption->run(sequence(fadeOut(fadeSeconds), call(takeOver), fadeIn(fadeSeconds)));
}

void Math_Answer::lowerText() {
    setTextString(kqhelper::string::toLower(getTextString()));
}

void Math_Answer::upperText() {
    setTextString(kqhelper::string::toUpper(getTextString()));
}

void Math_Answer::setTextFontSize(float size) {
    const float fontSize = std::min(size, _captionCeiling);
    _caption->setFontSize(fontSize);
    _caption->setOutline(math::text::darkBlue, math::text::blockOutlineFor(fontSize));
}

void Math_Answer::setCaptionCeiling(float size) {
    _captionCeiling = size;
    if (getTextFontSize() > size) setTextFontSize(size);
}

float Math_Answer::getTextFontSize() const {
    return _caption->getFontSize();
}

void Math_Answer::setTextPosition(Vec2 position) {
    const float indent = captionIndent * pictureShrink(getContentSize());
    _caption->setPosition({_type == AnswerType::text_icon ? indent : position.x, position.y});
}

void Math_Answer::setIcon(ImageRef item) {
    _item = std::move(item);
    if (_type == AnswerType::text_icon || _pictureOnlySize) showPicture();
}

void Math_Answer::showPicture() {
    _picture->setPicture(_item ? _item->path : "");
    _picture->setVisible(true);
}

void Math_Answer::showIconOnly(Size size, int level) {
    _pictureOnlySize = size * std::max(0.f, 1 - 0.2f * level);
    _text.clear();
    _caption->setText({});
    showPicture();
    _picture->setFixedSize(*_pictureOnlySize);
    _picture->setPosition(getContentSize().center());
}

void Math_Answer::setCloseButton() {
    setSlicedPicture(_plate, "ui/lesson_menu_close.png", 0, 0);
    resize({100, 100});
}

std::string Math_Answer::getGAFObName(AnswerGAF kind) {
    constexpr const char* smallAnimals[]{"answer/crab", "answer/jellyfish", "answer/turtle"};
    return kind == AnswerGAF::small ? pickOne(smallAnimals) : getGAFName(2, kind);
}

std::string Math_Answer::getGAFName(int index, AnswerGAF kind) {
    const bool first = index == 1 || (index != 2 && randomBool());
    if (kind == AnswerGAF::small) return first ? "answer/crab" : "answer/jellyfish";
    if (kind == AnswerGAF::medium) return first ? "answer/turtle" : "answer/dolphin";
    return "answer/whale";
}

void Math_Answer::setGAFAnswer(const std::string& animalName, AnswerGAF kind) {
    // The dolphin's eye sits at the right of its body: a text there would read as a digit with a degree sign.
    _captionPlace = animalName == "answer/dolphin" ? CaptionPlace{.centre = 0.46f, .room = 0.5f} : CaptionPlace{};
    setGAFAnswer(GAFAnimationPool::getInstance()->getGAFO(animalName), kind);
    // The turtle also stands in for the medium class, but is no wider for that.
    if (_animal && animalName == "answer/turtle") {
        _animalWidth = 200;
        fitCaptionToAnimal();
    }
}

void Math_Answer::setGAFAnswer(GAFAnimation* animal, AnswerGAF kind) {
    if (!animal) return;
    if (_animal) _animal->removeFromParent();
    _type = AnswerType::gaf;
    _animal = animal;
    _animalWidth = 200 + 100 * static_cast<int>(kind);
    animal->setCascadeOpacity(true);
    animal->setCascadeColor(true);
    animal->setAnchorPoint(anchor::center);
    addChild(animal, -1);
    setAnswerSize({_animalWidth, 125});
    _plate->setVisible(false);
    _caption->setAnchorPoint(anchor::center);
    _caption->setVisible(true);
    _caption->setOpacity(0);
}

void Math_Answer::onShowInParent(Node* parent, int z, float delay, ShowType type, bool near) {
    parent->addChild(this, z);
    onShow(delay, type, near);
}

void Math_Answer::onShow(float delay, ShowType type, bool near) {
    _button->setEnabled(true);
    if (!_animal) {
        const Manner manner = isSideways(type) && !near ? Manner{visibleSize().width / 2, 0.1f} : Manner{};
        return playEntrance(delay, type == ShowType::rotate ? ShowType::fade : type, manner);
    }
    stopAllActions();
    captureState();
    playAnimal("up", [this] {
        _animal->playSequence("idle", true);
        _caption->run(fadeIn(captionFadeSeconds));
    });
}

/// `then` runs on the step after the sequence's end, since an animation ignores a play from inside its own callback.
void Math_Answer::playAnimal(const std::string& sequence, Callback then) {
    _animalStep.cancel();
    _animal->stopAnimation(false);
    _animal->playSequence(sequence, false, [this, then](auto&&...) { _animalStep.after(0, then); });
}

void Math_Answer::onHide(float delay, ShowType type, bool near) {
    stopAllActions();
    restoreCapturedState();
    _plate->setColor(colors::white);
    _button->setEnabled(false);
    if (!_animal) {
        // One that turns as it leaves turns a little quicker than it shrinks, and its shrinking eases in.
        Manner manner = isSideways(type) && !near ? Manner{visibleSize().width / 2, 0} : Manner{};
        manner.leavingTurn = Math_Block::turnSeconds;
        manner.easedShrink = true;
        return playExit(delay, type == ShowType::fade ? ShowType::rotate : type, manner,
                        [this] { restoreCapturedState(); });
    }
    _caption->stopAllActions();
    _caption->run(fadeOut(captionFadeSeconds));
    playAnimal("down", [this] { removeFromParent(); });
}

void Math_Answer::onAnimationClick(bool right) {
    // An animal's own colours would hide the light tint of a button: it darkens, plain to see.
    if (!right && _animal) return math::feedback::showWrong(this, _animal, _untint, math::feedback::strongWrongTint);
    if (!right) return math::feedback::showWrong(this, this, _untint);
    // A right button turns green as it swells, under a burst; it is marked by no tick, which would cover its
    // neighbours or its own caption.
    math::feedback::playBurst(this, getWorldPosition(), 20);
    if (_type != AnswerType::text && _type != AnswerType::text_icon) {
        return math::feedback::showRight(this, _untint, _animal ? _animal.get() : static_cast<Node*>(this));
    }
    // The green tint would turn the theme's yellow plate olive: the plate itself is the green one while it swells.
    setSlicedPicture(_plate, QuizContent::getUIPath("common/answer_long_selected.png"), 0.4f, 0.45f);
    math::feedback::showRight(this, _untint);
    _untint.after(rightSeconds, guarded([this] { loadPlate(); }));
}

void Math_Answer::playAnswerAudio(const std::string& key, float delay, Callback done) {
    _voicesComing.try_emplace(key, *this).first->second.after(delay, [this, key, done] {
        _voice.speak(this, _item ? _item->getAudios(key) : std::vector<std::string>{}, done);
    });
}

void Math_Answer::animationEnd(bool dim) {
    if (_correct) return;
    for (Node* part : std::initializer_list<Node*>{_plate, _picture, _caption, _animal}) {
        if (!part) continue;
        part->setOpacity(dim ? 100 : 255);
        part->setColor(colors::white);
    }
}
