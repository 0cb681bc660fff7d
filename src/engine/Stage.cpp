/*
 * Holds the stack of scenes and moves between them in two phases. Requests are queued as changes;
 * applyChanges() takes them in order, begin() rearranges the stack, and complete() exits the old
 * scene and cleans up what was dropped. Without a transition both phases run in one go. With one,
 * complete() waits until the transition has called finish(), and later changes stay queued
 * meanwhile.
 */
#include "engine/Stage.h"

#include <algorithm>

#include "engine/backend/Display.h"
#include "engine/detail/InputRouter.h"
#include "engine/detail/SceneStack.h"
#include "engine/detail/Scheduler.h"
#include "engine/draw/ColorLayer.h"

namespace engine {
namespace {

constexpr float narrowestShape = narrowestStage.width / narrowestStage.height;
constexpr float widestShape = 21.f / 9;

void putBack(Scene* scene) {
    if (!scene) return;
    scene->setPosition({});
    scene->setScale(1);
    scene->setRotation(0);
    scene->setVisible(true);
}

}  // namespace

Size visibleSize() {
    return Stage::get().visibleSize();
}

Scene::Scene() {
    Node::setContentSize(visibleSize());
}

Transition::Transition() {
    Node::setContentSize(visibleSize());
}

// With _seconds at 1, the curtain closes for 0.5, the scenes swap while it is opaque, and it opens
// for 0.5. The new scene is hidden until the swap, as it would otherwise be drawn over the old
// one.
void FadeTransition::onBegin(Scene* from, Scene* to) {
    to->setVisible(false);
    auto* curtain = add<ColorLayer>(_color);
    curtain->setOpacity(0);
    const auto swapScenes = [from, to] {
        if (from) from->setVisible(false);
        to->setVisible(true);
    };
    curtain->run(sequence(fadeIn(_seconds / 2), call(swapScenes), fadeOut(_seconds / 2), call([this] { finish(); })));
}

Stage::Stage(Size window) {
    const float shape = window.isEmpty() ? narrowestShape : window.width / window.height;
    // A window of 1920 by 1080 gives 768 * 1.778, rounded to 1365 points. One of 1280 by 1024 is
    // narrower than 4:3 and gets 1024.
    _visibleSize = {std::round(designHeight * std::clamp(shape, narrowestShape, widestShape)), designHeight};
}

void Stage::request(Move move, Scene* scene, Transition* transition) {
    if (scene || move == Move::Pop) _changes.push_back({move, scene, transition});
}

void Stage::applyChanges() {
    // A nested call, made while a change is being applied, returns here; the outer loop takes up
    // whatever was queued.
    if (std::exchange(_applying, true)) return;
    if (_transition && _transition->_finished) complete();
    while (!_transition && !_changes.empty()) {
        // Copied and removed before begin(), which runs scene code that may queue more changes.
        const Change change = _changes.front();
        _changes.pop_front();
        begin(change);
    }
    _applying = false;
}

void Stage::begin(const Change& change) {
    const bool isStacked = std::ranges::find(_stack, change.scene.get(), &Ref<Scene>::get) != _stack.end();
    // A pop that would empty the stack is ignored, and so is a scene that is already on it, even
    // for ReplaceAll.
    if (change.move == Move::Pop ? _stack.size() < 2 : isStacked) return;

    InputRouter::get().touchCancel();
    _leaving = running();
    if (change.move == Move::ReplaceAll) {
        _dropped = std::exchange(_stack, {});
    } else if (change.move != Move::Push && _leaving) {
        // Replace and Pop drop the top scene for cleanup(). After a push it stays on the stack, so
        // it exits without cleanup.
        _dropped = {_leaving};
        _stack.pop_back();
    }
    if (change.scene) _stack.push_back(change.scene);

    _transition = change.transition;
    if (_leaving) _leaving->beginExiting();
    if (!_transition) return complete();
    // The new scene enters before the show, while the old one exits only in complete().
    running()->enter();
    _transition->enter();
    _transition->onBegin(_leaving, running());
}

void Stage::complete() {
    // The members are emptied before any handler runs, and the local references hold both objects
    // until the end.
    const Ref<Scene> leaving = std::exchange(_leaving, nullptr);
    if (const Ref<Transition> transition = std::exchange(_transition, nullptr)) {
        transition->exit();
        transition->cleanup();
        putBack(leaving);
        putBack(running());
    }
    if (leaving) leaving->exit();
    for (Scene* scene : std::exchange(_dropped, {})) scene->cleanup();
    if (!running()) return;
    running()->enter();
    running()->finishEntering();
}

void Stage::draw(DrawList& list) {
    // Back to front: the old scene, the new one, then the transition. Outside a transition only
    // the top scene is left to draw.
    for (Node* node : std::initializer_list<Node*>{_leaving, running(), _transition}) {
        if (node) node->visit(list, {});
    }
}

void Stage::clear() {
    // Scenes in _dropped are no longer on the stack, so the loop below would miss them; complete()
    // cleans them up.
    if (_transition) complete();
    if (Scene* top = running()) {
        top->beginExiting();
        top->exit();
    }
    for (Scene* scene : std::exchange(_stack, {})) scene->cleanup();
    _changes.clear();
}

namespace stage {

void replace(Scene* scene, Transition* transition) {
    Stage::get().request(Stage::Move::Replace, scene, transition);
}

void push(Scene* scene, Transition* transition) {
    Stage::get().request(Stage::Move::Push, scene, transition);
}

void pop(Transition* transition) {
    Stage::get().request(Stage::Move::Pop, nullptr, transition);
}

void replaceAll(Scene* scene, Transition* transition) {
    Stage::get().request(Stage::Move::ReplaceAll, scene, transition);
}

Scene* running() {
    return Stage::get().running();
}

int depth() {
    return Stage::get().depth();
}

bool isInTransition() {
    return Stage::get().isInTransition();
}

double time() {
    return static_cast<double>(Scheduler::get().stepNumber()) / 60;
}

void keepScreenOn(bool on) {
    Runtime::current().display().keepScreenOn(on);
}

void markInUse(double seconds) {
    std::optional<double>& until = Stage::get().inUseUntil;
    // The later end wins: 3 seconds asked for at time 10 last until 13, and 1 second asked for at
    // 11 does not shorten that.
    until = std::max(until.value_or(0), time() + seconds);
}

bool isCalm() {
    return Node::isAmbientResting();
}

void bringToFront() {
    Runtime::current().display().askToComeToFront();
}

void quit() {
    Stage::get().quitRequested = true;
}

}  // namespace stage
}  // namespace engine
