#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Object.h"

namespace engine {

class DrawList;
struct Placement;

/// The highest z there is. Overlays count down from it.
constexpr int topZ = INT_MAX;

/// What a node is drawn with, once its ancestors have had their say.
struct DrawState {
    Transform toWorld;
    /// The node's colour, with its opacity as alpha.
    Color tint;
    bool grey = false;
};

/// Whether a removed node's timers and actions are cancelled, or wait for it to come back.
enum class Cleanup { Yes, No };

/// A thing in the scene graph: it has a place, a size and children, and runs actions.
class Node : public Object {
public:
    static constexpr int noTag = -1;

    Node();
    ~Node() override;

    // The tree

    /// Adds a child at the z that it has. One that has another parent leaves it first, without clean-up.
    virtual void addChild(Node* child);
    void addChild(Node* child, int z);
    /// Makes a node and adds it.
    template <std::derived_from<Node> T, class... Arguments>
    T* add(Arguments&&... arguments) {
        T* child = make<T>(std::forward<Arguments>(arguments)...);
        addChild(child);
        return child;
    }
    virtual void removeChild(Node* child, Cleanup cleanup = Cleanup::Yes);
    void removeChildByName(std::string_view name);
    void removeAllChildren(Cleanup cleanup = Cleanup::Yes);
    void removeFromParent(Cleanup cleanup = Cleanup::Yes);
    /// Moves to another parent without moving on the screen. Timers, actions and a claimed touch go on.
    void reparent(Node* parent, int z);

    Node* getParent() const { return _parent; }
    /// In drawing order. Copy the list before a loop that adds or removes.
    virtual const std::vector<Ref<Node>>& getChildren() const;
    bool isDescendantOf(const Node* ancestor) const;
    /// Calls the function for this node and everything below it, the parts of widgets too, in drawing order.
    void forEachInTree(const std::function<void(Node&)>& function);
    /// The same for what is shown: an invisible node and everything below it are left out.
    void forEachShownInTree(const std::function<void(Node&)>& function);

    /// A direct child, or null.
    template <class T = Node>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(childNamed(name));
    }
    /// A descendant that may well not be there, or null. Direct children come first, then depth first.
    template <class T = Node>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(descendantNamed(name));
    }
    /// A descendant that must be there. If it is not, the miss is recorded and an unseen substitute is returned.
    template <class T = Node>
    T* need(std::string_view name) {
        if (T* found = find<T>(name)) return found;
        T* substitute = make<T>();
        keepSubstitute(name, substitute);
        return substitute;
    }

    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    int getZ() const { return _z; }
    /// A change of z also puts the node after the siblings that have the same z.
    void setZ(int z);

    // Place and size

    Vec2 getPosition() const { return _position; }
    virtual void setPosition(Vec2 position);
    float getX() const { return _position.x; }
    float getY() const { return _position.y; }
    void setX(float x) { setPosition({x, _position.y}); }
    void setY(float y) { setPosition({_position.x, y}); }
    Vec2 getAnchorPoint() const { return _anchor; }
    virtual void setAnchorPoint(Vec2 anchor);
    virtual Size getContentSize() const { return _size; }
    virtual void setContentSize(Size size);
    float getWidth() const { return getContentSize().width; }
    float getHeight() const { return getContentSize().height; }
    Size getScaledSize() const;

    float getScale() const { return _scale.x; }
    float getScaleX() const { return _scale.x; }
    float getScaleY() const { return _scale.y; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    void setScaleX(float x) { setScale(x, _scale.y); }
    void setScaleY(float y) { setScale(_scale.x, y); }
    /// Degrees, clockwise.
    float getRotation() const { return _rotation; }
    void setRotation(float degrees);
    Vec2 getSkew() const { return _skew; }
    void setSkew(Vec2 degrees);
    /// A flip is separate from the scale. It mirrors the node and its children about the anchor;
    /// a sprite mirrors only its picture, within its box.
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    /// Applied in the node's own space, before everything else.
    void setAdditionalTransform(const Transform& transform);

    const Transform& getTransformToParent() const;
    Transform getTransformToWorld() const;
    /// Converts between the world and this node's space, whose origin is its lower left corner.
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    Vec2 getWorldPosition() const;
    void setWorldPosition(Vec2 world);
    /// The box around the node in its parent's space.
    Rect getBoundingBox() const;
    Rect getWorldBox() const;
    bool containsWorldPoint(Vec2 world) const;
    /// Whether the node may be drawn past the window's edge by design, with all below it, as a piece that comes in
    /// from the edge or pans away with the scene that it was laid in does. Nothing of the engine reads it.
    bool mayReachPastEdge() const { return _mayReachPastEdge; }
    void setMayReachPastEdge(bool may) { _mayReachPastEdge = may; }
    /// What a layout file says of the node's place; null for a node made in code.
    Placement* getPlacement() const { return _placement.get(); }
    void setPlacement(std::shared_ptr<Placement> placement) { _placement = std::move(placement); }

    // Looks

    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    /// Whether this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    /// 0 to 255.
    int getOpacity() const { return _tint.a; }
    void setOpacity(int opacity) { _tint = _tint.withAlpha(opacity); }
    Color getColor() const { return _tint.withAlpha(255); }
    /// The tint. Its alpha is ignored.
    void setColor(Color color) { _tint = color.withAlpha(_tint.a); }
    void setCascadeOpacity(bool cascade) { _cascadeOpacity = cascade; }
    void setCascadeColor(bool cascade) { _cascadeColor = cascade; }
    /// The colour and opacity that the node is drawn with.
    Color getDisplayedTint() const;
    /// Draws the node, but not its children, in shades of grey.
    void setGrey(bool grey) { _grey = grey; }
    bool isGrey() const { return _grey; }
    /// The text that the node itself shows, by which a test finds it.
    virtual std::string getShownText() const { return {}; }

    // Time (timers are those of Owner)

    /// Starts the action on the next step.
    void run(Action action);
    void run(Action action, int tag);
    void stopAction(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    int getActionCount() const { return _actionCount; }
    /// Calls update() on every step. It is a timer, and is cancelled with the others.
    void startUpdates();
    void stopUpdates();
    virtual void update(float /*seconds*/) {}

    /// Holds this node's timers, actions, listeners and animation, but not its children's.
    /// Entering the stage ends a pause.
    virtual void pause() { _paused = true; }
    virtual void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    bool isOnStage() const { return _onStage; }
    /// What moves in a followed node is what the child watches or plays with: a game, a film, the hint hand. While one
    /// is shown, it is drawn where it changed at its own pace, until nobody has touched the app for a minute: a game
    /// at every step, a film at its frames a second; other motion (a mascot breathing, the sea) is drawn at a calm
    /// pace, even beside it.
    void setFollowed(bool followed, int framesPerSecond = stepsPerSecond);
    /// Logic runs in so many steps a second.
    static constexpr int stepsPerSecond = 60;
    /// The most frames a second of the followed nodes on the stage and shown; none when none is.
    static int followedFramesPerSecond();
    static bool isAnyFollowedShown() { return followedFramesPerSecond() > 0; }

    /// What moves by itself on a screen left alone and nothing waits for: the sea's ripples, a drifting cloud, a
    /// bobbing boat. While the app is calm (nobody has touched it for a few seconds, and nothing comes up by itself),
    /// an ambient node and all that it holds rest: their timers, actions and ticks wait, so that a screen on which
    /// nothing else moves is still, and nothing is drawn. A touch, a key or a change of scene wakes them where they
    /// stopped.
    void setAmbient(bool ambient);
    /// Whether this node or one that holds it is ambient.
    bool isAmbient() const;
    /// Runs an action that only moves by itself and nothing waits for, such as an endless bob of a node that does more
    /// than that: it rests while the app is calm, as all that an ambient node holds does.
    void runAmbient(Action action, int tag = noTag);
    /// Set by the engine at each step and at each input.
    static void setAmbientResting(bool resting);
    static bool isAmbientResting();

    // Input

    ListenerId addTouchListener(TouchListener listener);
    /// Listeners hear a key in the reverse of drawing order, until one returns true.
    ListenerId addKeyListener(KeyListener listener);
    void removeListener(ListenerId id);
    /// Removes this node's touch, key and event listeners, but not its children's.
    virtual void removeAllListeners();

    // Hooks. The tree is walked by the engine: an override has no children to tell and need not call these.

    /// Runs each time that the node comes on stage, after its children's.
    virtual void onEnter() {}
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExitTransitionDidStart() {}
    /// Runs each time that the node leaves the stage, after its children's.
    virtual void onExit() {}
    /// Runs when the node, or an ancestor, is removed for good.
    virtual void onCleanup() {}

    /// Cancels the timers and actions of this node and of all below it.
    void cleanup();

    // Drawing

    /// Draws this node and all below it.
    void visit(DrawList& list, const DrawState& inherited);

protected:
    /// Draws the node's own picture.
    virtual void draw(DrawList& /*list*/, const DrawState& /*state*/) {}
    /// Draws the children behind, the node, its parts and the children in front. A clip wraps this.
    virtual void drawTree(DrawList& list, const DrawState& state);

    /// A part is a child that belongs to the node's own look, such as a button's title. It is not among
    /// getChildren(), is drawn before them, and always takes the node's colour, opacity and grey.
    void addPart(Node* part, int z = 0);
    void removePart(Node* part);

    /// Calls tick() on every step that the node is on stage and not paused. Cancelling timers does not stop it.
    void setTicking(bool ticking);
    /// Lets the ticking rest, neither run nor wait to run, in its turn among the timers, or wakes it there: a node
    /// woken in a step before its turn ticks in that step.
    void setTickResting(bool resting);
    virtual void tick(float /*seconds*/) {}

    /// Whether a flip is part of the transform. A node that says no mirrors its own picture.
    virtual bool flipsChildren() const { return true; }
    /// For a subclass whose getContentSize() changed without setContentSize().
    void invalidateTransform() const { _transformIsStale = true; }
    /// Takes the name, tag, z, place, size and looks of another node.
    void copyNodeProperties(const Node& source);

    bool isAwake() const override { return _onStage && !_paused && !(isAmbientResting() && isAmbient()); }

private:
    friend class ActionRunner;
    friend class InputRouter;
    friend class Stage;

    Node* childNamed(std::string_view name) const;
    Node* descendantNamed(std::string_view name) const;
    void keepSubstitute(std::string_view name, Node* substitute);
    void attach(std::vector<Ref<Node>>& list, Node* child);
    void detach(Node* child, Cleanup cleanup);
    class Below;
    Below childrenAndParts() const;
    void walk(const std::function<void(Node&)>& function, bool onlyShown);
    void sortChildren() const;
    void enter();
    void finishEntering();
    void beginExiting();
    void exit();

    Node* _parent = nullptr;
    mutable std::vector<Ref<Node>> _children;
    mutable std::vector<Ref<Node>> _parts;
    std::vector<Ref<Node>> _substitutes;
    std::string _name;
    int _tag = noTag;
    int _z = 0;
    std::uint64_t _arrival = 0;

    Vec2 _position;
    Vec2 _anchor;
    Size _size;
    Vec2 _scale{1, 1};
    Vec2 _skew;
    float _rotation = 0;
    Transform _additional;
    std::shared_ptr<Placement> _placement;
    mutable Transform _transform;
    Color _tint;

    int _actionCount = 0;
    int _listenerCount = 0;
    mutable bool _transformIsStale = true;
    mutable bool _orderIsStale = false;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _visible = true;
    bool _grey = false;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    bool _isPart = false;
    bool _onStage = false;
    bool _hasEntered = false;
    bool _paused = false;
    bool _followed = false;
    bool _ambient = false;
    bool _mayReachPastEdge = false;
    std::uint8_t _followedFramesPerSecond = 0;
};

}  // namespace engine
