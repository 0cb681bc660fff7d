#pragma once

#include "engine/Stage.h"
#include "engine/widgets/Layout.h"
#include "shell/Delegates.h"

/// The home screen: the skills of the child's grade as islands, and the ways to everything meant for grown-ups.
class KQMain final : public engine::Layout {
public:
    /// A scene named "main_scene", in which this view is "main_view".
    static engine::Scene* createScene();

    /// Shows the current grade and its skills.
    void onGradeChanged();
    void showUserInfo();
};
