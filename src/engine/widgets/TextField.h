#pragma once

#include <functional>
#include <string>

#include "engine/widgets/TextWidget.h"

namespace engine {

/// Each is reported after the fact. Attach and Detach come strictly in pairs; Return comes before the Detach that it
/// causes.
enum class TextFieldEvent { Attach, Detach, Insert, Delete, Return };

/// One line of text that is typed. A tap attaches the keyboard; Enter, Escape or a touch elsewhere detaches it,
/// and Tab hands it to the next field. setText() reports nothing, and is cut to the length limit only when typed on.
class TextField : public TextWidget, private TextReceiver {
public:
    TextField();
    explicit TextField(std::string placeholder, std::string_view font = {}, float fontSize = 0);
    ~TextField() override;

    /// Sets the one listener. It may change the text.
    void onEvent(std::function<void(TextFieldEvent)> listener) { _eventListener = std::move(listener); }
    /// Sets the one function that hears Insert and Delete, after the listener.
    void onChange(WidgetHandler handler) { _changeHandler = std::move(handler); }

    void attach();
    void detach();
    bool isAttached() const { return _attached; }

    const std::string& getPlaceholder() const { return _placeholder->getText(); }
    void setPlaceholder(std::string text);
    void setPlaceholderColor(Color color);
    /// Shows a dot for each character.
    bool isPassword() const { return _password; }
    void setPassword(bool password);
    /// How many characters can be typed; 0 is no limit.
    int getMaxLength() const { return _maxLength; }
    void setMaxLength(int characters) { _maxLength = characters; }
    /// In characters.
    int getLength() const;
    int getCaret() const { return _caret; }

    void onExit() override { detach(); }

protected:
    void onTextChanged() override;
    void onSizeChanged() override { refreshLine(); }
    void onStateChanged() override;
    void onTouchPhase(TouchPhase phase, Vec2 world) override;
    void tick(float seconds) override;
    void drawTree(DrawList& list, const DrawState& state) override;
    Widget* makeCopy() const override;

private:
    void receiveText(std::string_view text) override;
    void receiveComposition(std::string_view text) override;
    bool receiveKey(Key key) override;
    void loseKeyboard() override { detach(); }

    void replace(int from, int to, std::string_view text, TextFieldEvent event);
    void moveCaret(int index);
    int caretNearest(Vec2 world) const;
    void attachNextField();
    void refreshLine();
    Rect caretBox() const;
    void report(TextFieldEvent event);

    Label* _placeholder;
    std::function<void(TextFieldEvent)> _eventListener;
    WidgetHandler _changeHandler;
    std::string _composition;
    /// The text that the caret's index belongs to.
    std::string _editedText;
    Color _placeholderColor{128, 128, 128};
    int _maxLength = 0;
    int _caret = 0;
    /// How far a line that is too long is moved to the left.
    float _scroll = 0;
    float _blinkTime = 0;
    bool _password = false;
    bool _attached = false;
};

}  // namespace engine
