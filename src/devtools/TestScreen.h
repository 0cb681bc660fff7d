#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "core/kqhelper/Ui.h"
#include "engine/Stage.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/LayoutLoader.h"

/// What the developer screens share: each is a whole screen that loads its layout into itself, under a name of its
/// own, and is made alone or in a scene of its own.
///
///     static engine::Scene* createScene() { return sceneOf<KQTestingAuto>(); }
///     KQTestingAuto::KQTestingAuto() { load("csb/test/testing_auto.csb", "testing_auto_view", {{"onBack", ...}}); }
class TestScreen : public engine::Layout {
protected:
    /// Loads the file as kqhelper::ui::loadScreen does, and names the view.
    void load(std::string_view file, std::string name, const engine::LayoutBindings& bindings) {
        setName(std::move(name));
        _loaded = kqhelper::ui::loadScreen(*this, file, bindings);
    }

    /// For a createView: the new screen, or null when its layout could not be loaded.
    template <std::derived_from<TestScreen> T>
    static T* makeLoaded() {
        T* screen = engine::make<T>();
        return screen->_loaded ? screen : nullptr;
    }
    /// For a createScene: a scene that holds the new screen, or null.
    template <std::derived_from<TestScreen> T>
    static engine::Scene* sceneOf() {
        T* screen = makeLoaded<T>();
        return screen ? kqhelper::ui::sceneWith(screen) : nullptr;
    }

private:
    bool _loaded = false;
};
