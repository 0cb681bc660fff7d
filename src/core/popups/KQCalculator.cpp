/*
 * Asks for a one-digit result and checks it as it is typed. Each key goes through acceptKey(), and
 * onNumpad() compares after each digit, so a right answer needs no OK. Solving locks the keys,
 * waits a moment, runs the callback and lets the popup disappear. OK shakes the popup and clears
 * the digits.
 */
#include "core/popups/KQCalculator.h"

#include <fmt/format.h>

#include "core/Hooks.h"
#include "engine/Random.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

// Results have one digit; the rest is room for wrong tries.
constexpr std::size_t mostDigits = 3;
constexpr int shakeTag = 1;

void reportOutcome(const char* isCorrect, const char* clickType) {
    if (const auto& pushEvent = core::hooks().pushEvent) {
        pushEvent("view_calculator", {{"is correct", isCorrect}, {"click_type", clickType}});
    }
}

}  // namespace

KQCalculator* KQCalculator::createView(Callback onSolved, Callback onClosed) {
    return makeLoaded<KQCalculator>(std::move(onSolved), std::move(onClosed));
}

KQCalculator::KQCalculator(Callback onSolved, Callback onClosed)
    : _onSolved(std::move(onSolved)), _onClosed(std::move(onClosed)) {
    const LayoutBindings bindings{
        {"onNumpad", [this](Widget* key) { onNumpad(key); }},
        {"onBackspace", [this] { onBackspace(); }},
        {"onOK", [this] { onOK(); }},
        {"onClose", [this] { onClose(); }},
    };
    if (load("csb/calculator.csb", "calculator", bindings)) generateFormula();
}

void KQCalculator::generateFormula() {
    const bool adds = randomBool();
    const int first = randomInt(adds ? 0 : 5, 9);
    // The bounds keep the result between 0 and 9: after a 7, at most 2 is added or at most 7 taken
    // away.
    const int second = randomInt(0, adds ? 9 - first : first);
    _formula = fmt::format("{} {} {} = ", first, adds ? '+' : '-', second);
    _result = std::to_string(adds ? first + second : first - second);
    setTyped({});
}

void KQCalculator::setTyped(std::string digits) {
    _typed = std::move(digits);
    need<Text>("formula")->setText(_formula + _typed);
}

bool KQCalculator::acceptKey() {
    if (_solved || isClosing()) return false;
    kqhelper::ui::playTap();
    return true;
}

void KQCalculator::onNumpad(const Widget* key) {
    // The key is accepted before the length is checked, so a digit too many still makes its tap
    // sound but is not added.
    if (!acceptKey() || _typed.size() >= mostDigits) return;
    setTyped(_typed + key->getName().back());
    // Compared as text, so for a result of 7 neither "07" nor "17" passes.
    if (_typed != _result) return;
    reportOutcome("yes", "enter");
    // Set before the wait, so that further keys cannot change the answer or solve it twice.
    _solved = true;
    after(0.25f, [this] {
        if (_onSolved) _onSolved();
        doDisappear();
    });
}

void KQCalculator::onBackspace() {
    if (acceptKey() && !_typed.empty()) setTyped(_typed.substr(0, _typed.size() - 1));
}

void KQCalculator::onOK() {
    // A right answer has passed the gate with its last digit, so this one is wrong.
    if (!acceptKey()) return;
    // Ends a shake still under way, so that quick presses do not run several at once.
    stopAction(shakeTag);
    playTimeline(*this, "anim_shake", {}, shakeTag);
    setTyped({});
}

void KQCalculator::onClose() {
    reportOutcome("no", "exit");
    // After a right answer the timer finishes the popup, so closing during the wait does not run
    // _onClosed.
    if (!_solved) answer(_onClosed);
}
