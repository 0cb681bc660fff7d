/*
 * Turns stages reported from outside into a bar that moves in small timed steps. updateStat picks
 * a target and a duration, updateBar works out the step, and moveBar takes it on each tick.
 * Reaching 100 makes moveBar report Finished by itself, so success is announced only once the bar
 * is full. The callback is emptied as it is called, so it runs at most once, whether by success or
 * by closing.
 */
#include "qr/KQQRLoadingView.h"

#include "core/kqhelper/Language.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr float tickSeconds = 0.025f;

struct Stage {
    float percent;
    float seconds;
};

/// Where the bar goes at each stage, and how fast.
std::optional<Stage> stageOf(KQQRLoadingView::LoadingStat stat) {
    using enum KQQRLoadingView::LoadingStat;
    switch (stat) {
        case PageInfo: return Stage{15, 0.5f};
        case Initializing: return Stage{50, 1};
        case Ready: return Stage{100, 1};
        case Failed: return Stage{100, 0.2f};
        // Start, Finished and Closed have no target here; updateStat handles them itself.
        default: return std::nullopt;
    }
}

}  // namespace

KQQRLoadingView* KQQRLoadingView::createView(ResultCallback callback) {
    KQQRLoadingView* view = makeLoaded<KQQRLoadingView>(std::move(callback));
    if (view) view->setName("qr_loading_view");
    return view;
}

KQQRLoadingView::KQQRLoadingView(ResultCallback callback) : _callback(std::move(callback)) {
    if (!load("csb/qr_code/qr_loading.csb", "bg", {{"onClose", [this] { onClose(); }}})) return;
    _bar = find<LoadingBar>("load_bar");
    _message = find<Text>("message");
    if (_bar) _bar->setPercent(0);
}

void KQQRLoadingView::onEnter() {
    Popup::onEnter();
    updateStat(LoadingStat::Start, "");
}

void KQQRLoadingView::updateStat(LoadingStat stat, const std::string& messageKey) {
    // Closing is final: stages that arrive later from work still going on are ignored.
    if (_stat == LoadingStat::Closed) return;
    _stat = stat;
    if (!messageKey.empty() && _message) _message->setText(kqhelper::language::getDisplayTextForKey(messageKey));
    if (stat == LoadingStat::Start) return updateBar(0, 0);
    if (const auto stage = stageOf(stat)) return updateBar(stage->seconds, int(stage->percent));
    if (stat != LoadingStat::Finished) return;
    if (const ResultCallback callback = std::exchange(_callback, {})) callback(true);
    doDisappear();
}

void KQQRLoadingView::updateBar(float seconds, int percent) {
    _target = float(percent);
    const int ticks = int(seconds / tickSeconds);
    if (ticks <= 0) {
        // A running movement ends there on its next tick.
        _step = _target - _current;
        if (_moving) return;
        _current = _target;
        if (_bar) _bar->setPercent(_current);
        return;
    }
    // From 0 to 15 in 0.5 seconds makes 20 ticks of 0.75. A new target during a movement only
    // changes the step, and the running timer carries on from the current place.
    _step = (_target - _current) / float(ticks);
    if (_moving) return;
    _moving = true;
    _ticks.every(tickSeconds, [this] { moveBar(); });
}

void KQQRLoadingView::moveBar() {
    _current += _step;
    if (_current >= _target) {
        // Landing exactly on the target also makes the comparison with 100 below reliable.
        _current = _target;
        _moving = false;
        _ticks.cancel();
    }
    if (_bar) _bar->setPercent(_current);
    // A failed bar fills up as well but does not finish; the popup then waits for the child to
    // close it, which reports false.
    if (!_moving && _current == 100 && _stat != LoadingStat::Failed && _stat != LoadingStat::Closed)
        updateStat(LoadingStat::Finished, "");
}

void KQQRLoadingView::onClose() {
    if (_stat == LoadingStat::Finished || _stat == LoadingStat::Closed) return;
    _ticks.cancel();
    _moving = false;
    _stat = LoadingStat::Closed;
    if (const ResultCallback callback = std::exchange(_callback, {})) callback(false);
    doDisappear();
}
