#pragma once

#include "core/Popup.h"

/// Asks a child who has left the lesson alone whether to go on.
class KQInactiveNotice final : public Popup {
public:
    /// Opens it over the running scene. `closed` runs on its button, or at once when it cannot be loaded.
    static void show(engine::Callback closed) {
        if (auto* notice = makeLoaded<KQInactiveNotice>(closed)) return kqhelper::ui::addToRunningScene(notice);
        if (closed) closed();
    }

    explicit KQInactiveNotice(const engine::Callback& closed) {
        load("csb/lesson/inactive.csb", "inactive", {{"onClick", [this, closed] { answer(closed); }}});
    }
};
