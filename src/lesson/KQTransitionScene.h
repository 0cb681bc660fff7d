#pragma once

#include "engine/Stage.h"

/// The app's change of scene: a fade through black.
///
///     stage::push(scene, KQTransitionScene::create(0.75f));
class KQTransitionScene : public engine::Transition {
public:
    static KQTransitionScene* create(float seconds) { return engine::make<KQTransitionScene>(seconds); }
    explicit KQTransitionScene(float seconds) : _seconds(seconds) {}

protected:
    void onBegin(engine::Scene* from, engine::Scene* to) override;
    /// The new scene is in full view, and is about to take over.
    virtual void onArrived(engine::Scene* /*to*/) {}

private:
    float _seconds;
};
