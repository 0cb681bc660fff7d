/*
 * Runs the hub screen of the developer tools: its buttons open the test screens, show and clear
 * the recorder's log, and start a viewer that pages through animation files. The log and its save
 * switch live in KQAutoTestManager, and the screen only mirrors them. The viewer is a layer built
 * on demand by testGAF; stepViewer changes the index and playGaf replaces the pair of animations
 * shown. The pointers to the viewer and its animations are null while nothing is open, and
 * closeViewer puts them back to that.
 */
#include "devtools/KQTesting.h"

#include <fmt/format.h>

#include "analytics/KQAutoTestManager.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFAnimation.h"
#include "devtools/KQTestingActivity.h"
#include "devtools/KQTestingCode.h"
#include "devtools/SrcPaths.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "quiz/content/media/GAFAnimationPool.h"

using namespace engine;

namespace {

constexpr int viewerZ = 2147483646;
constexpr float logMinimumHeight = 600;
constexpr Color viewerButtonColor{255, 0, 0, 255};

/// A screen whose layout is missing makes no scene.
void pushScene(Scene* scene) {
    if (scene) stage::push(scene);
}

// The anchor decides which corner of the button sits at the position, so a button can be set
// against an edge or a centre line without knowing the width of its translated title.
Button* viewerButton(std::string_view titleKey, Vec2 anchor, Vec2 position, Callback onClick) {
    auto* button = make<Button>();
    button->getTitleText()->setFontSize(30);
    button->getTitleText()->setTextColor(viewerButtonColor);
    button->setTitle(kqhelper::language::getDisplayTextForKey(titleKey));
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->onClick(std::move(onClick));
    return button;
}

}  // namespace

KQTesting::KQTesting() {
    // Wraps an action so that the tap sound plays before it. The action is moved into the inner
    // function, because the layout calls it long after the constructor has ended.
    const auto tapped = [](Callback action) {
        return [action = std::move(action)] {
            kqhelper::ui::playTap();
            action();
        };
    };
    load("csb/test/testing.csb", "testing_view",
         {{"onBack", tapped([] { stage::pop(); })},
          {"onShowLog", tapped([this] { onShowLog(); })},
          {"onHideLog", tapped([this] { onHideLog(); })},
          {"onClearLog", tapped([this] { onClearLog(); })},
          {"onSaveLog", tapped([this] { onSaveLog(); })},
          {"onGame", tapped([] { pushScene(KQTestingCode::createScene()); })},
          {"onActivity", tapped([] { pushScene(KQTestingActivity::createScene()); })},
          {"onAuto", tapped([this] { testGAF(); })}});
    _logPanel = find<Layout>("panel_log");
    // The log nodes are looked up one inside the other, and each may be missing; the methods that
    // use them check for null.
    if (_logPanel) {
        _logScroll = _logPanel->getChildByName<ScrollView>("ScrollView");
        if (_logScroll) _logText = _logScroll->find<Text>("text");
    }
    if (Node* panel = getChildByName("panel")) _saveLog = panel->getChildByName<CheckBox>("enable");
}

void KQTesting::onEnterTransitionDidFinish() {
    TestScreen::onEnterTransitionDidFinish();
    // The box takes its state from the recorder at each entry, since the setting is kept there and
    // not in the screen.
    if (_saveLog) _saveLog->setSelected(KQAutoTestManager::getInstance()->isSaveLog());
}

void KQTesting::onShowLog() {
    if (!_logPanel) return;
    _logPanel->setVisible(true);
    showLog(KQAutoTestManager::getInstance()->getLog());
    if (!_logScroll || !_logText) return;
    // The text must be set before it is measured. A text 250 high still gets an inner area of 600,
    // one of 900 gets 900, and the text is then placed at that same height.
    const float height = std::max(_logText->getContentSize().height, logMinimumHeight);
    _logScroll->setInnerSize({_logScroll->getInnerSize().width, height});
    _logText->setPosition({0, height});
}

void KQTesting::onHideLog() {
    if (_logPanel) _logPanel->setVisible(false);
}

void KQTesting::onClearLog() {
    KQAutoTestManager::getInstance()->clear();
    showLog(KQAutoTestManager::getInstance()->getLog());
}

void KQTesting::onSaveLog() {
    KQAutoTestManager& recorder = *KQAutoTestManager::getInstance();
    // The recorder's setting is flipped first and the box then set from it, so the two agree
    // whatever the box did on the tap.
    recorder.setSaveLog(!recorder.isSaveLog());
    if (_saveLog) _saveLog->setSelected(recorder.isSaveLog());
}

void KQTesting::showLog(const std::string& text) {
    if (_logText) _logText->setText(text);
}

void KQTesting::testGAF() {
    tools::SrcPaths& lister = *tools::SrcPaths::getInstance();
    // The walk has to run before its result is read.
    lister.run();
    _gafs = lister.getGafs();

    const Size screen = visibleSize();
    const float w = screen.width, h = screen.height;
    // Closes a viewer that is still open, so that a second call does not leave the old layer and
    // its animations behind.
    closeViewer();
    _viewer = make<Layout>(screen);
    _viewer->setAnchorPoint({0.5f, 0.5f});
    _viewer->setPosition({w / 2, h / 2});
    _viewer->setBackgroundColor(colors::white);
    _viewer->setTouchEnabled(true);
    // The layer is as large as the screen and swallows touches, so the hub's buttons beneath it do
    // not react.
    _viewer->setSwallowTouches(true);
    addChild(_viewer, viewerZ);

    _viewerTitle = make<Text>("", "fonts/Maths-Bold.ttf", 27);
    _viewerTitle->setAlignment(HAlign::Left, VAlign::Top);
    _viewerTitle->setPosition({w / 2, 20});
    _viewerTitle->setTextColor(colors::black);
    _viewer->addChild(_viewerTitle, 6);

    // The buttons are anchored at their inner edges, 30 to either side of the middle: on a screen
    // 960 wide, next starts at 510 and previous ends at 450.
    _viewer->addChild(viewerButton("devtools.viewer.next", {0, 0}, {w / 2 + 30, 40}, [this] { stepViewer(1); }), 5);
    _viewer->addChild(viewerButton("devtools.viewer.previous", {1, 0}, {w / 2 - 30, 40}, [this] { stepViewer(-1); }),
                      5);
    // Has to be 0 before playGaf, which builds the title from it, as in "1/8: path".
    _viewerIndex = 0;
    if (_gafs.empty()) {
        _viewerTitle->setText("0/0");
    } else {
        playGaf(_gafs.front());
    }
    _viewer->addChild(viewerButton("devtools.viewer.close", {1, 1}, {w, h}, [this] { closeViewer(); }), 5);
}

void KQTesting::stepViewer(int step) {
    const int index = _viewerIndex + step;
    // The ends do not wrap: with 3 files, a step forward from index 2 gives 3 and is ignored.
    if (!_first || index < 0 || index >= static_cast<int>(_gafs.size())) return;
    _viewerIndex = index;
    playGaf(_gafs[static_cast<std::size_t>(index)]);
}

void KQTesting::closeViewer() {
    // The animations are children of the viewer, so they are stopped and forgotten before it is
    // removed.
    stopAnimations();
    if (_viewer) _viewer->removeFromParent();
    _viewer = nullptr;
    _viewerTitle = nullptr;
}

void KQTesting::stopAnimations() {
    // Going through the addresses of the two fields lets the loop set the fields themselves to
    // null.
    for (GAFAnimation** animation : {&_first, &_second}) {
        if (*animation) (*animation)->stopAnimation(true);
        *animation = nullptr;
    }
}

void KQTesting::playGaf(const std::string& path) {
    if (!_viewer) return;
    stopAnimations();
    const Size screen = visibleSize();
    const Vec2 centre{screen.width / 2, screen.height / 2};
    GAFAnimationPool& pool = *GAFAnimationPool::getInstance();
    for (GAFAnimation** animation : {&_first, &_second}) {
        *animation = pool.getGAFOFullpath(path);
        // An animation that the pool can't give leaves its field null, and the title still shows
        // the path.
        if (!*animation) continue;
        (*animation)->setPosition(centre);
        // Only the second copy has its anchor changed, so a file whose own anchor is off centre
        // shows as two shifted pictures.
        if (animation == &_second) (*animation)->setAnchorPoint({0.5f, 0.5f});
        _viewer->addChild(*animation);
        (*animation)->play(true);
    }
    if (_viewerTitle) {
        _viewerTitle->setText(fmt::format("{}/{}: {}", _viewerIndex + 1, _gafs.size(), path));
    }
}
