#pragma once

#include "core/Popup.h"
#include "data/Records.h"

/// The popup of one lesson: shows its coins, downloads it when needed, and pushes the lesson player.
///
///     kqhelper::ui::addToRunningScene(KQLearnPopup::createView(lesson, true));
class KQLearnPopup final : public Popup {
public:
    /// The lesson's two learned counts must be filled in. Null when the layout cannot be loaded.
    static KQLearnPopup* createView(const kq::db::Lesson& lesson, bool recordProgress);
};
