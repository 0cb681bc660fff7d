#pragma once

#include <functional>
#include <string>

#include "core/Popup.h"

namespace engine {
class LoadingBar;
class Text;
}  // namespace engine

/// The progress popup of the scan screen: a bar that moves smoothly to the stage reached and one message. It reports
/// once, true when the bar has reached 100 after success and false when the child closed it, and then closes itself.
class KQQRLoadingView final : public Popup {
public:
    enum class LoadingStat {
        Start = 0,
        PageInfo = 1,
        Initializing = 2,
        Ready = 3,
        Finished = 4,
        Failed = 5,
        Closed = 6
    };
    using ResultCallback = std::function<void(bool succeeded)>;

    /// Named "qr_loading_view". Null when its layout cannot be loaded.
    static KQQRLoadingView* createView(ResultCallback callback);
    explicit KQQRLoadingView(ResultCallback callback);

    void onEnter() override;

    /// A message key, or empty to keep the message shown.
    void updateStat(LoadingStat stat, const std::string& messageKey);
    /// Moves the bar to the percentage in so many seconds.
    void updateBar(float seconds, int percent);

    float getPercent() const { return _current; }

private:
    void moveBar();
    void onClose();

    ResultCallback _callback;
    LoadingStat _stat = LoadingStat::Start;
    float _target = 0;
    float _current = 0;
    float _step = 0;
    bool _moving = false;
    engine::Text* _message = nullptr;
    engine::LoadingBar* _bar = nullptr;
    engine::Timer _ticks{*this};
};
