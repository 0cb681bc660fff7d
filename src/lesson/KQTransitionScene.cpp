/*
 * Fades a black curtain in for half the time, swaps the two scenes' visibility behind it, fades it
 * out, then calls onArrived before finish.
 */
#include "lesson/KQTransitionScene.h"

#include "engine/draw/ColorLayer.h"

using namespace engine;

void KQTransitionScene::onBegin(Scene* from, Scene* to) {
    const auto swapScenes = [from, to] {
        // There may be no scene to leave.
        if (from) from->setVisible(false);
        to->setVisible(true);
    };
    const auto arrive = [this, to] {
        onArrived(to);
        finish();
    };
    to->setVisible(false);
    auto* curtain = add<ColorLayer>(colors::black);
    curtain->setName("grad_overlay");
    curtain->setOpacity(0);
    curtain->run(sequence(fadeIn(_seconds / 2), call(swapScenes), fadeOut(_seconds / 2), call(arrive)));
}
