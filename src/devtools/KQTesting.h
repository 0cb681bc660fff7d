#pragma once

#include <string>
#include <vector>

#include "devtools/TestScreen.h"
#include "engine/Stage.h"

class GAFAnimation;

namespace engine {
class CheckBox;
class ScrollView;
class Text;
}  // namespace engine

/// The hub of the developer tools: the activity log with its switch, the two test screens and a viewer of every
/// packaged animation.
class KQTesting final : public TestScreen {
public:
    /// The hub as a scene of its own, its view named "testing_view".
    static engine::Scene* createScene() { return sceneOf<KQTesting>(); }
    static KQTesting* createView() { return makeLoaded<KQTesting>(); }

    KQTesting();

    void onEnterTransitionDidFinish() override;

    /// Opens the viewer at the first animation of a fresh walk of the packaged tree.
    void testGAF();
    /// Shows the animation twice at the centre: at its own anchor, and centred.
    void playGaf(const std::string& path);

private:
    void onShowLog();
    void onHideLog();
    void onClearLog();
    void onSaveLog();
    void stepViewer(int step);
    void closeViewer();
    void stopAnimations();
    void showLog(const std::string& text);

    engine::Layout* _viewer = nullptr;
    engine::Text* _viewerTitle = nullptr;
    std::vector<std::string> _gafs;
    GAFAnimation* _first = nullptr;
    GAFAnimation* _second = nullptr;
    int _viewerIndex = 0;

    engine::CheckBox* _saveLog = nullptr;
    engine::ScrollView* _logScroll = nullptr;
    engine::Layout* _logPanel = nullptr;
    engine::Text* _logText = nullptr;
};
