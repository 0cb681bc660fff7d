#include "account/manage/ResendCountdown.h"

#include <fmt/format.h>

#include "core/kqhelper/Language.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using kqhelper::language::getDisplayTextForKey;

namespace {

constexpr int secondsBetweenCodes = 60;
constexpr int waitingOpacity = 150;
constexpr engine::Color readyLinkColor{63, 192, 75};
constexpr std::string_view readyLinkFont = "fonts/bold.ttf";

}  // namespace

void ResendCountdown::start(engine::Button* button, Titles titles) {
    if (_button != button) {
        const engine::Label* label = button->getTitleText()->getLabel();
        _font = label->getFontName();
        _color = label->getTextColor();
    }
    _button = button;
    _titles = std::move(titles);
    _secondsLeft = secondsBetweenCodes;
    _tick.every(1, [this] { --_secondsLeft > 0 ? show() : stop(); });
    show();
}

void ResendCountdown::stop() {
    _secondsLeft = 0;
    _tick.cancel();
    if (_button) show();
}

void ResendCountdown::show() {
    if (_titles.linkWhenReady) lookAsLink(!isRunning());
    _button->setEnabled(!isRunning());
    _button->getTitleText()->setOpacity(isRunning() ? waitingOpacity : 255);
    _button->setTitle(isRunning()
                          ? fmt::format("{} ({}{})", getDisplayTextForKey(_titles.waiting), _secondsLeft, _titles.unit)
                          : getDisplayTextForKey(_titles.ready));
}

void ResendCountdown::lookAsLink(bool link) {
    engine::Label* label = _button->getTitleText()->getLabel();
    label->setUnderline(link);
    label->setFont(link ? readyLinkFont : std::string_view(_font));
    label->setTextColor(link ? readyLinkColor : _color);
}
