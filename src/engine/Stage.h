#pragma once

#include "engine/Node.h"

namespace engine {

/// Logic runs in steps of this many seconds.
constexpr float stepSeconds = 1.f / Node::stepsPerSecond;
constexpr float designHeight = 768;

/// The size of the stage in points: 768 high, and from 4:3 to 21:9. It is fixed while the app runs.
Size visibleSize();
/// The narrowest stage, that of a window of 4:3. What every window must show is fitted to it, so that no window
/// refuses what another plays.
constexpr Size narrowestStage{designHeight * 4 / 3, designHeight};

/// The root of a screen. It has the visible size.
class Scene : public Node {
public:
    Scene();
};

/// Leads from one scene to the next. Both are drawn and stepped, the transition over them, and input is off.
class Transition : public Node {
public:
    Transition();

protected:
    /// Starts the show, which ends with finish(). `from` is null for the first scene.
    /// The scenes' place, scale, rotation and visibility are put back afterwards.
    virtual void onBegin(Scene* from, Scene* to) = 0;
    void finish() { _finished = true; }

private:
    friend class Stage;

    bool _finished = false;
};

/// Fades the old scene to a colour, and the new one out of it.
class FadeTransition final : public Transition {
public:
    explicit FadeTransition(float seconds, Color color = colors::black) : _seconds(seconds), _color(color) {}

private:
    void onBegin(Scene* from, Scene* to) override;

    float _seconds;
    Color _color;
};

/// The scene stack. A change takes effect after the running handler, or after the running transition.
namespace stage {

/// Puts the scene in place of the top one, or starts the stack.
void replace(Scene* scene, Transition* transition = nullptr);
void push(Scene* scene, Transition* transition = nullptr);
/// The last scene is never popped.
void pop(Transition* transition = nullptr);
/// Puts the scene in place of the whole stack.
void replaceAll(Scene* scene, Transition* transition = nullptr);

/// The top scene, which in a transition is the new one; null before the first.
Scene* running();
int depth();
bool isInTransition();

/// Seconds of logic since the engine started.
double time();
void keepScreenOn(bool on);
/// What the screen says changes though nobody touched it: a question or a notice comes up by itself. For so many
/// seconds from now the app is in use, as it is after a touch, and what moves is drawn at the full pace, not at the
/// calm one of a screen left alone.
void markInUse(double seconds);
/// Whether the app is calm: nobody has touched it for a few seconds and nothing has come up by itself. What is
/// ambient then rests (Node::setAmbient).
bool isCalm();
/// Brings the app's window to the user, as far as the window system allows, even while it is minimised and the stage
/// stands still; from any thread.
void bringToFront();
/// Ends the main loop after this frame.
void quit();

}  // namespace stage
}  // namespace engine
