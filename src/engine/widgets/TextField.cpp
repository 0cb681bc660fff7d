/*
 * Edits one line of UTF-8 text through the keyboard receiver's calls. The caret and all lengths
 * count characters, and offsetOf() turns them into bytes where the text is cut. Typing and
 * deleting go through replace(), which sets the text and then reports; text still being composed
 * is kept apart and only shown. refreshLine() rebuilds the label, the scroll and the placeholder
 * from this state, so each change of state must end in it. attach() and detach() guard themselves
 * against repeated calls.
 */
#include "engine/widgets/TextField.h"

#include <algorithm>

#include "engine/detail/InputRouter.h"
#include "engine/draw/DrawList.h"

namespace engine {
namespace {

constexpr float caretWidth = 2;
constexpr float blinkSeconds = 1;
constexpr std::string_view passwordDot = "•";

bool beginsCharacter(char byte) {
    // UTF-8 continuation bytes have the top bits 10. In "é", bytes C3 A9, only the first counts.
    // Letters built from several code points count as several characters.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

int countCharacters(std::string_view text) {
    return static_cast<int>(std::ranges::count_if(text, beginsCharacter));
}

/// Where the character with this index begins; the size for one past the end.
std::size_t offsetOf(std::string_view text, int index) {
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        // For index 2 in "aéb" this passes a and é and returns 3. An index below 0 gives 0, on
        // which receiveText() relies.
        if (beginsCharacter(text[offset]) && index-- <= 0) return offset;
    }
    return text.size();
}

std::string masked(std::string_view text) {
    std::string dots;
    // One dot for each character, so that a caret index means the same place in the masked line.
    for (int left = countCharacters(text); left > 0; --left) dots += passwordDot;
    return dots;
}

}  // namespace

TextField::TextField() : _placeholder(make<Label>()) {
    _placeholder->setAnchorPoint(anchor::bottomLeft);
    addPart(_placeholder);
    setAutoSize(false);
    setVAlign(VAlign::Center);
    setTouchEnabled(true);
}

TextField::TextField(std::string placeholder, std::string_view font, float fontSize) : TextField() {
    setFont(font, fontSize);
    setPlaceholder(std::move(placeholder));
    // Measured after setPlaceholder(), whose refreshLine() gives the placeholder the field's font.
    setContentSize({_placeholder->getWidth(), _placeholder->getLineHeight()});
}

TextField::~TextField() {
    if (_attached) input::releaseKeyboard(this);
}

void TextField::attach() {
    if (_attached) return;
    // This detaches the field that has the keyboard, so that its pair is closed before this one's opens.
    input::captureKeyboard(this);
    _attached = true;
    // Not as the finger comes down: detaching may move the screen, and with it the button under the finger.
    InputRouter::get().watchReleases([this](const Touch& touch) {
        // Judged by where the touch began: a finger that started in the field and slid out keeps
        // the keyboard.
        if (!isPressed() && !hitTest(touch.start)) detach();
    });
    setTicking(true);
    moveCaret(getLength());
    report(TextFieldEvent::Attach);
}

void TextField::detach() {
    // The flag falls first, so that a nested call, such as through loseKeyboard(), returns here
    // and Detach is reported once.
    if (!std::exchange(_attached, false)) return;
    input::releaseKeyboard(this);
    setTicking(false);
    // Unfinished composition is dropped, not inserted.
    _composition.clear();
    refreshLine();
    report(TextFieldEvent::Detach);
}

void TextField::setPlaceholder(std::string text) {
    _placeholder->setText(std::move(text));
    refreshLine();
}

void TextField::setPlaceholderColor(Color color) {
    _placeholderColor = color;
    refreshLine();
}

void TextField::setPassword(bool password) {
    _password = password;
    refreshLine();
}

int TextField::getLength() const {
    return countCharacters(getText());
}

void TextField::onTextChanged() {
    // A listener that sets the same text again, or changes the looks, leaves the caret where it is.
    if (std::exchange(_editedText, getText()) != getText()) _caret = getLength();
    refreshLine();
}

void TextField::onStateChanged() {
    if (!isEnabled()) detach();
}

void TextField::onTouchPhase(TouchPhase phase, Vec2 world) {
    if (phase != TouchPhase::Ended) return;
    // Found before attach(), which puts the caret at the end and may scroll the line away from
    // under the finger.
    const int index = caretNearest(world);
    attach();
    moveCaret(index);
}

void TextField::tick(float seconds) {
    // Wraps at one second; drawTree() shows the caret in the first half.
    _blinkTime = std::fmod(_blinkTime + seconds, blinkSeconds);
    if (!isVisibleInTree()) detach();
}

void TextField::receiveText(std::string_view text) {
    std::string typed(text);
    // Drops control characters such as line breaks. The bytes are taken as unsigned, since those
    // of longer UTF-8 characters could otherwise compare as negative.
    std::erase_if(typed, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
    // Cuts at a character's border: with a limit of 5 and 3 present, "abcd" becomes "ab". A text
    // already over the limit leaves room below 0, and nothing is inserted.
    if (_maxLength > 0) typed.resize(offsetOf(typed, _maxLength - getLength()));
    _composition.clear();
    // Still refreshes, to remove the composition from the line.
    if (typed.empty()) return refreshLine();
    replace(_caret, _caret, typed, TextFieldEvent::Insert);
}

void TextField::receiveComposition(std::string_view text) {
    _composition = text;
    refreshLine();
}

bool TextField::receiveKey(Key key) {
    switch (key) {
        case Key::Backspace:
            // replace() does not clamp: at 0 it would set the caret to -1.
            if (_caret > 0) replace(_caret - 1, _caret, {}, TextFieldEvent::Delete);
            break;
        case Key::Delete:
            // At the end there is nothing to delete, and no event is to be reported.
            if (_caret < getLength()) replace(_caret, _caret + 1, {}, TextFieldEvent::Delete);
            break;
        case Key::Left: moveCaret(_caret - 1); break;
        case Key::Right: moveCaret(_caret + 1); break;
        case Key::Up:
        case Key::Home: moveCaret(0); break;
        case Key::Down:
        case Key::End: moveCaret(getLength()); break;
        case Key::Tab: attachNextField(); break;
        // If the listener has already detached the field, the detach() that follows does nothing.
        case Key::Enter: report(TextFieldEvent::Return); [[fallthrough]];
        case Key::Back: detach(); break;
    }
    return true;
}

void TextField::replace(int from, int to, std::string_view text, TextFieldEvent event) {
    const std::size_t start = offsetOf(getText(), from);
    _editedText = getText();
    _editedText.replace(start, offsetOf(getText(), to) - start, text);
    // Text and caret are both set before setText(): onTextChanged() then finds _editedText equal
    // to the text and leaves the caret alone. Typing "é" at 1 in "abc" puts it at 2.
    _caret = from + countCharacters(text);
    _blinkTime = 0;
    setText(_editedText);
    report(event);
    _changeHandler(this);
}

void TextField::moveCaret(int index) {
    // Clamped here, so the arrow keys need no check of their own, and an index found before a
    // listener shortened the text stays valid.
    _caret = std::clamp(index, 0, getLength());
    _blinkTime = 0;
    refreshLine();
}

int TextField::caretNearest(Vec2 world) const {
    // In the label's own coordinates, which take in the scroll and the alignment.
    const float x = label()->toLocal(world).x;
    const auto distance = [&](int index) { return std::abs(label()->getCaretBox(index).minX() - x); };
    int nearest = 0;
    for (int index = 1; index <= getLength(); ++index) {
        // On a tie the later place wins.
        if (distance(index) <= distance(nearest)) nearest = index;
    }
    return nearest;
}

void TextField::attachNextField() {
    Node* root = this;
    while (root->getParent()) root = root->getParent();
    std::vector<TextField*> fields;
    root->forEachInTree([&](Node& node) {
        auto* field = dynamic_cast<TextField*>(&node);
        // This field is listed whatever its state, so the search below finds it and adding 1 is
        // valid. Others must accept a touch at their centre. Past the last field it starts again
        // at the first; a lone field reaches itself, where attach() does nothing.
        if (field && (field == this || field->acceptsTouchAt(field->getWorldBox().center()))) fields.push_back(field);
    });
    const auto next = std::ranges::find(fields, this) + 1;
    (next == fields.end() ? fields.front() : *next)->attach();
}

void TextField::refreshLine() {
    std::string shown = getText();
    shown.insert(offsetOf(shown, _caret), _composition);
    // Set before anything below is measured, as the caret's place and the width come from the
    // label.
    label()->setText(_password ? masked(shown) : shown);
    _placeholder->setVisible(shown.empty());
    _placeholder->setFont(getFontName(), getFontSize());
    _placeholder->setTextColor(_placeholderColor);

    // Left and bottom are 0, the centre a half, right and top 1.
    const Vec2 share{static_cast<int>(getHAlign()) / 2.f, 1 - static_cast<int>(getVAlign()) / 2.f};
    // Leaves space for the caret after the last letter.
    const float room = getWidth() - caretWidth;
    const float caret = caretBox().minX();
    const float excess = std::max(0.f, label()->getWidth() - room);
    // Moves the line only as far as the caret needs. With room 100, a line of 150 and the caret at
    // its end, the scroll becomes 50; a caret moved back to 30 pulls it to 30. A field without the
    // keyboard shows the line's start.
    _scroll = _attached ? std::clamp(std::max(std::min(_scroll, caret), caret - room), 0.f, excess) : 0;
    const float y = (getHeight() - label()->getLineHeight()) * share.y;
    // Alignment acts only on a line that fits; a longer one starts at the left and is moved by the
    // scroll.
    label()->setPosition({std::max(0.f, room - label()->getWidth()) * share.x - _scroll, y});

    // Shrinks a placeholder that is too wide, 200 in a room of 100 to a half, and never enlarges
    // one. A field that has no width yet keeps the scale 1.
    const float fit = _placeholder->getWidth() > room && room > 0 ? room / _placeholder->getWidth() : 1;
    _placeholder->setScale(fit);
    _placeholder->setPosition({std::max(0.f, room - _placeholder->getWidth()) * share.x,
                               (getHeight() - label()->getLineHeight() * fit) * share.y});
}

Rect TextField::caretBox() const {
    // The caret stands after the text being composed, which refreshLine() inserts at _caret.
    const int index = _caret + countCharacters(_composition);
    const float x = label()->getText().empty() ? 0 : label()->getCaretBox(index).minX();
    return {x, 0, caretWidth, label()->getLineHeight()};
}

void TextField::drawTree(DrawList& list, const DrawState& state) {
    if (_scroll > 0 || label()->getWidth() > getWidth()) {
        // Only the sides are cut: marks above and below letters may reach past the box.
        const float margin = label()->getLineHeight();
        list.clipToRect(state, {0, -margin, getWidth(), getHeight() + 2 * margin},
                        [&] { Node::drawTree(list, state); });
    } else {
        Node::drawTree(list, state);
    }
    // Typing and moving the caret set the time to 0, so it stays visible meanwhile.
    if (!_attached || _blinkTime > blinkSeconds / 2) return;
    // An empty field shows its caret before the placeholder's first letter, however the field is aligned.
    const bool isEmpty = label()->getText().empty();
    const Vec2 line{isEmpty ? _placeholder->getPosition().x : label()->getPosition().x, label()->getPosition().y};
    const Rect caret = caretBox();
    list.addRect(state, {caret.origin + line, caret.size},
                 getText().empty() ? _placeholderColor.withAlpha(255) : getTextColor());
}

void TextField::report(TextFieldEvent event) {
    // Calls a copy, because the listener may replace itself through onEvent() while it runs.
    if (const auto listener = _eventListener) listener(event);
}

Widget* TextField::makeCopy() const {
    auto* copy = make<TextField>();
    // Set directly, without a refresh for each; setPlaceholder() below refreshes the line. The
    // change handler is copied, the event listener is not.
    copy->_placeholderColor = _placeholderColor;
    copy->_password = _password;
    copy->_maxLength = _maxLength;
    copy->_changeHandler = _changeHandler;
    copy->setPlaceholder(getPlaceholder());
    copy->copyTextProperties(*this);
    return copy;
}

}  // namespace engine
