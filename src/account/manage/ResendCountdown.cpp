/*
 * Counts down on a send button by subtracting a fixed step at each timer tick. start() sets the
 * state and the timer, each tick either redraws the title or calls stop(), and show() derives the
 * title, the look and whether the button is enabled from `_running`. That flag must therefore
 * change before show() is called.
 */
#include "account/manage/ResendCountdown.h"

#include <fmt/format.h>

#include "core/kqhelper/Language.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using kqhelper::language::getDisplayTextForKey;

namespace {

constexpr engine::Color readyLinkColor{63, 192, 75};
constexpr std::string_view readyLinkFont = "fonts/bold.ttf";
/// What the ticks' sum may lose on the way to the time left.
constexpr double slack = 1e-4;

}  // namespace

void ResendCountdown::start(engine::Button* button, Titles titles) {
    // The look is read once per button. On a restart the title may already be dressed as a link,
    // and reading it then would lose the original font and colour.
    if (_button != button) {
        const engine::Label* label = button->getTitleText()->getLabel();
        _font = label->getFontName();
        _color = label->getTextColor();
    }
    _button = button;
    _titles = std::move(titles);
    _secondsLeft = _titles.seconds;
    _running = true;
    _tick.every(static_cast<float>(_titles.tick), [this] {
        _secondsLeft -= _titles.tick;
        // With the defaults the time falls from 60.05 to -0.05 in 1202 ticks of 0.05. The slack
        // absorbs rounding that would otherwise cost one more tick.
        _secondsLeft <= _titles.readyAt + slack ? stop() : show(true);
    });
    show(_titles.numberAtStart);
}

void ResendCountdown::stop() {
    _running = false;
    _tick.cancel();
    // Before the first start there is no button to free.
    if (_button) show(false);
}

void ResendCountdown::show(bool withNumber) {
    if (_titles.linkWhenReady) lookAsLink(!_running);
    _button->setEnabled(!_running);
    if (!_running) return _button->setTitle(getDisplayTextForKey(_titles.ready));
    const std::string waiting = getDisplayTextForKey(_titles.waiting);
    // The time left goes below zero on the tick that frees the button: the title says 0 until then.
    const int whole = std::max(0, static_cast<int>(_secondsLeft + slack));
    _button->setTitle(withNumber ? fmt::format("{} ({}{})", waiting, whole, _titles.unit) : waiting);
}

void ResendCountdown::lookAsLink(bool link) {
    engine::Label* label = _button->getTitleText()->getLabel();
    label->setUnderline(link);
    label->setFont(link ? readyLinkFont : std::string_view(_font));
    label->setTextColor(link ? readyLinkColor : _color);
}
