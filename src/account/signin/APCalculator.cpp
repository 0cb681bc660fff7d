#include "account/signin/APCalculator.h"

#include <fmt/format.h>

#include "analytics/EventLogger.h"
#include "core/kqhelper/Ui.h"
#include "engine/Random.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr size_t mostDigits = 4;
constexpr int timelineTag = 1014;

}  // namespace

APCalculator* APCalculator::createView() {
    auto* gate = make<APCalculator>();
    return gate->_loaded ? gate : nullptr;
}

APCalculator::APCalculator() {
    _loaded = kqhelper::ui::loadScreen(*this, "csb/AccountCalculator.csb",
                                       {{"onNumPad", [this](Widget* key) { onNumPad(key); }},
                                        {"onClear", [this] { onClear(); }},
                                        {"onOK", [this] { onOK(); }}});
    if (_loaded) generateFormula();
}

void APCalculator::onEnter() {
    kq::logEvent("view_verify_calculator");
    playTimeline(*this, "show", {}, timelineTag);
}

void APCalculator::generateFormula() {
    const bool isDifference = randomBool();
    const int a = randomInt(isDifference ? 5 : 0, 9);
    const int b = randomInt(0, isDifference ? a : 9 - a);
    _expectedAnswer = std::to_string(isDifference ? a - b : a + b);
    need<Text>("label_formula")->setText(fmt::format("{} {} {} = ?", a, isDifference ? '-' : '+', b));
}

void APCalculator::onNumPad(const Widget* key) {
    if (_typed.size() < mostDigits) setTyped(_typed + key->getName().back());
}

// Clearing every digit leaves the answer empty; only a wrong answer sent brings back the blank.
void APCalculator::onClear() {
    if (!_typed.empty()) setTyped(_typed.substr(0, _typed.size() - 1), "");
}

// The right answer opens the gate as it is typed, so whatever is sent is wrong.
void APCalculator::onOK() {
    setTyped("");
}

// The keys make no tap of their own.
void APCalculator::setTyped(std::string digits, std::string_view shownEmpty) {
    if (_typed == _expectedAnswer) return;
    _typed = std::move(digits);
    need<Text>("result")->setText(_typed.empty() ? std::string(shownEmpty) : _typed);
    if (_typed != _expectedAnswer) return;
    stopAction(timelineTag);
    playTimeline(
        *this, "hide", [this] { removeFromParent(); }, timelineTag);
}
