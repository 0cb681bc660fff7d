/*
 * Keeps the scene tree and carries stage events, transforms, tints and drawing through it.
 * Children and parts are held in two lists of references, and each points back to its parent with
 * a plain pointer. attach() and detach() change the lists and run the stage hooks: entering goes
 * through enter() and then finishEntering(), leaving through beginExiting() and then exit(). Order
 * and transforms are only marked stale when something changes, and are worked out when next
 * needed. Actions and input are passed to ActionRunner and InputRouter, mostly after a look at the
 * node's own counts.
 */
#include "engine/Node.h"

#include <algorithm>
#include <deque>

#include "engine/Events.h"
#include "engine/Log.h"
#include "engine/detail/ActionRunner.h"
#include "engine/detail/InputRouter.h"
#include "engine/detail/Scheduler.h"
#include "engine/draw/DrawList.h"

namespace engine {
namespace {

constexpr std::string_view updateKey = "engine.update";

std::uint64_t nextArrival() {
    // Grows with each call, so two nodes never share an arrival and siblings of equal z have a
    // definite order.
    static std::uint64_t arrivals = 0;
    return ++arrivals;
}

/// What a node hands down of its own tint.
Color cascaded(Color tint, bool color, bool opacity) {
    // What is not handed down becomes neutral for the multiplication that follows. A red tint with
    // alpha 128 that cascades only its opacity gives white with alpha 128.
    return (color ? tint : colors::white).withAlpha(opacity ? tint.a : 255);
}

}  // namespace

Node::Node() = default;

namespace {

/// The followed nodes on the stage.
std::vector<const Node*>& followedOnStage() {
    static auto& nodes = *new std::vector<const Node*>;  // Outlives every static that holds a node.
    return nodes;
}

void forgetFollowed(const Node& node) {
    std::erase(followedOnStage(), &node);
}

}  // namespace

void Node::setFollowed(bool followed, int framesPerSecond) {
    // Set before the early return below, so that a node already followed can change its pace. A
    // value of 0 becomes 1, and 100 becomes 60.
    _followedFramesPerSecond = static_cast<std::uint8_t>(std::clamp(framesPerSecond, 1, stepsPerSecond));
    // Off the stage only the flag is kept; enter() then puts the node in the list. An unchanged
    // flag must not add it twice.
    if (std::exchange(_followed, followed) == followed || !_onStage) return;
    if (followed) {
        followedOnStage().push_back(this);
    } else {
        forgetFollowed(*this);
    }
}

namespace {
bool ambientResting = false;
/// How many ambient nodes are on the stage: with none, no node need look up its tree at every step.
int ambientOnStage = 0;
}  // namespace

void Node::setAmbient(bool ambient) {
    // Counted before the flag changes, since the comparison needs the old value. Off the stage
    // nothing is counted, as enter() and exit() do that.
    if (_onStage && ambient != _ambient) ambientOnStage += ambient ? 1 : -1;
    _ambient = ambient;
}

bool Node::isAmbient() const {
    if (ambientOnStage <= 0) return false;
    for (const Node* node = this; node; node = node->_parent) {
        if (node->_ambient) return true;
    }
    return false;
}

void Node::setAmbientResting(bool resting) {
    ambientResting = resting;
}

bool Node::isAmbientResting() {
    return ambientResting;
}

int Node::followedFramesPerSecond() {
    int most = 0;
    for (const Node* node : followedOnStage()) {
        // The cheap comparison comes first, so the ancestors are looked at only for a node that
        // could raise the result. With shown nodes at 24 and 60 the answer is 60.
        if (node->_followedFramesPerSecond > most && node->isVisibleInTree()) most = node->_followedFramesPerSecond;
    }
    return most;
}

Node::~Node() {
    // The list holds plain pointers, so a node that dies while still on the stage must leave it
    // here.
    if (_followed) forgetFollowed(*this);
    if (_onStage && _ambient) --ambientOnStage;
    if (ActionRunner* actions = ActionRunner::find(); actions && _actionCount > 0) actions->forget(*this);
    if (InputRouter* input = InputRouter::find(); input && _listenerCount > 0) input->removeAll(*this);
    // Someone else may still hold a part or a child, which must not point to a parent that is
    // gone.
    for (Node* part : _parts) part->_parent = nullptr;
    for (Node* child : _children) child->_parent = nullptr;
}

// The tree

void Node::addChild(Node* child) {
    attach(_children, child);
}

void Node::addChild(Node* child, int z) {
    if (!child) return;
    child->setZ(z);
    addChild(child);
}

void Node::addPart(Node* part, int z) {
    if (!part) return;
    part->setZ(z);
    attach(_parts, part);
}

void Node::attach(std::vector<Ref<Node>>& list, Node* child) {
    // Refusing the node itself and its ancestors keeps the tree free of loops, on which the
    // recursive walks would never end.
    if (!child || child == this || isDescendantOf(child)) return;
    if (child->_parent) child->removeFromParent(Cleanup::No);
    if (child->_parent) return;  // An exit hook gave it another home.

    // Only a lower z than the last one's breaks the order. After z 0 and 5, another 5 belongs at
    // the end, because its arrival is later, but a 3 needs a sort.
    if (!list.empty() && list.back()->_z > child->_z) _orderIsStale = true;
    list.emplace_back(child);
    child->_parent = this;
    child->_isPart = &list == &_parts;
    child->_arrival = nextArrival();
    // The child's own hooks may move it while it enters, so its parent is checked again before the
    // second stage. A parent that has not finished entering leaves that stage to its own
    // finishEntering().
    if (_onStage) child->enter();
    if (_hasEntered && child->_parent == this) child->finishEntering();
}

void Node::removeChild(Node* child, Cleanup cleanup) {
    detach(child, cleanup);
}

void Node::removePart(Node* part) {
    detach(part, Cleanup::Yes);
}

void Node::detach(Node* child, Cleanup cleanup) {
    if (!child || child->_parent != this) return;
    // Both exit stages run while the child still has its parent and its place in the list, so the
    // hooks can look up the tree.
    child->beginExiting();
    child->exit();
    if (child->_parent != this) return;  // An exit hook removed it.

    child->_parent = nullptr;
    std::erase_if(child->_isPart ? _parts : _children, [child](const Ref<Node>& each) { return each.get() == child; });
    if (cleanup == Cleanup::Yes) child->cleanup();
}

void Node::removeChildByName(std::string_view name) {
    if (Node* child = childNamed(name)) removeChild(child);
}

void Node::removeAllChildren(Cleanup cleanup) {
    // Goes over a copy, since each removal changes the list itself.
    for (Node* child : std::vector(getChildren())) removeChild(child, cleanup);
}

void Node::removeFromParent(Cleanup cleanup) {
    if (!_parent) return;
    if (_isPart) {
        _parent->detach(this, cleanup);
    } else {
        _parent->removeChild(this, cleanup);
    }
}

void Node::reparent(Node* parent, int z) {
    if (!parent) return;
    // Read under the old parent and set again under the new one. Only the position is kept: the
    // node's scale and rotation now combine with those of the new parent.
    const Vec2 world = getWorldPosition();
    parent->addChild(this, z);
    setWorldPosition(world);
}

const std::vector<Ref<Node>>& Node::getChildren() const {
    sortChildren();
    return _children;
}

/// A copy of a node's parts and children, in drawing order, for a walk whose hooks may change the tree. The copies'
/// lists are kept, one for each depth of the walks under way, so that walking a tree again allocates nothing: a test
/// looks through the whole stage at every step.
class Node::Below {
public:
    // Takes the list for this depth, then fills it with references, so that a node removed by a
    // hook lives until the walk is over. Parts come before children.
    Below(const std::vector<Ref<Node>>& parts, const std::vector<Ref<Node>>& children) : _nodes(taken()) {
        _nodes.insert(_nodes.end(), parts.begin(), parts.end());
        _nodes.insert(_nodes.end(), children.begin(), children.end());
    }
    // A copy would lower the depth a second time when it is destroyed.
    Below(const Below&) = delete;
    Below& operator=(const Below&) = delete;
    ~Below() {
        // Emptied while the depth still counts this list: letting go of the last reference may
        // destroy a node, and a walk started from there must take another list.
        _nodes.clear();
        --depth();
    }

    auto begin() const { return _nodes.begin(); }
    auto end() const { return _nodes.end(); }

private:
    // Like the rest of the tree, the lists belong to the thread that runs the stage. They are never destroyed, since an
    // engine may end among the program's statics, after any list of the thread's own would have gone.
    static std::size_t& depth() {
        static std::size_t depth = 0;
        return depth;
    }
    /// A deque, so that a deeper walk that adds a list moves none of those in use.
    static std::vector<Ref<Node>>& taken() {
        static auto& lists = *new std::deque<std::vector<Ref<Node>>>;
        // With two walks under way the depth is 2, and a third takes lists[2], which is made the
        // first time that it is needed.
        if (depth() == lists.size()) lists.emplace_back();
        return lists[depth()++];
    }

    std::vector<Ref<Node>>& _nodes;
};

Node::Below Node::childrenAndParts() const {
    sortChildren();
    return {_parts, _children};
}

void Node::sortChildren() const {
    if (!std::exchange(_orderIsStale, false)) return;
    // Sorts by z, then by arrival: z 0 with arrival 7 comes before z 0 with arrival 9, and both
    // come before z 1 with arrival 2.
    const auto order = [](const Ref<Node>& node) { return std::pair(node->_z, node->_arrival); };
    std::ranges::sort(_children, {}, order);
    std::ranges::sort(_parts, {}, order);
}

void Node::setZ(int z) {
    // Setting the same z again leaves the node in its place among its siblings; any other value
    // gives it a new arrival.
    if (z == _z) return;
    _z = z;
    _arrival = nextArrival();
    if (_parent) _parent->_orderIsStale = true;
}

bool Node::isDescendantOf(const Node* ancestor) const {
    return _parent && (_parent == ancestor || _parent->isDescendantOf(ancestor));
}

void Node::forEachInTree(const std::function<void(Node&)>& function) {
    walk(function, false);
}

void Node::forEachShownInTree(const std::function<void(Node&)>& function) {
    // The ancestors are checked once here. Below this node walk() need only look at each node's
    // own flag.
    if (isVisibleInTree()) walk(function, true);
}

void Node::walk(const std::function<void(Node&)>& function, bool onlyShown) {
    const Below below = childrenAndParts();
    // A part is never behind its node, even with a negative z, just as drawTree() draws all parts
    // after the node. Children at z -1 and 2 are therefore walked as: -1, the node, its parts, 2.
    const auto isBehind = [](const Node* node) { return node->_z < 0 && !node->_isPart; };
    const auto isWalked = [onlyShown](const Node* node) { return !onlyShown || node->_visible; };
    for (Node* node : below) {
        if (isBehind(node) && isWalked(node)) node->walk(function, onlyShown);
    }
    function(*this);
    for (Node* node : below) {
        if (!isBehind(node) && isWalked(node)) node->walk(function, onlyShown);
    }
}

Node* Node::childNamed(std::string_view name) const {
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

Node* Node::descendantNamed(std::string_view name) const {
    // All direct children are tried before any is searched further down, so a near node wins over
    // a deeper one of the same name in an earlier branch.
    if (Node* child = childNamed(name)) return child;
    for (Node* child : getChildren()) {
        if (Node* found = child->descendantNamed(name)) return found;
    }
    return nullptr;
}

void Node::keepSubstitute(std::string_view name, Node* substitute) {
    missing::report("node", _name.empty() ? std::string(name) : fmt::format("{} in {}", name, _name));
    // Held apart from the children, so it is neither drawn nor found by name, but stays alive as
    // long as this node does. Each failed need() adds another.
    _substitutes.emplace_back(substitute);
}

// Place and size

void Node::setPosition(Vec2 position) {
    _position = position;
    invalidateTransform();
}

void Node::setAnchorPoint(Vec2 anchor) {
    _anchor = anchor;
    invalidateTransform();
}

void Node::setContentSize(Size size) {
    _size = size;
    invalidateTransform();
}

Size Node::getScaledSize() const {
    const Size size = getContentSize();
    // A negative scale mirrors, and a size must stay positive.
    return {size.width * std::abs(_scale.x), size.height * std::abs(_scale.y)};
}

void Node::setScale(float x, float y) {
    _scale = {x, y};
    invalidateTransform();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    invalidateTransform();
}

void Node::setSkew(Vec2 degrees) {
    _skew = degrees;
    invalidateTransform();
}

void Node::setFlippedX(bool flipped) {
    _flippedX = flipped;
    invalidateTransform();
}

void Node::setFlippedY(bool flipped) {
    _flippedY = flipped;
    invalidateTransform();
}

void Node::setAdditionalTransform(const Transform& transform) {
    _additional = transform;
    invalidateTransform();
}

const Transform& Node::getTransformToParent() const {
    if (!_transformIsStale) return _transform;

    // A node that mirrors its own picture answers no to flipsChildren(), and its flip must not be
    // applied here as well.
    const bool mirrors = (_flippedX || _flippedY) && flipsChildren();
    Transform t =
        Transform::scaling(mirrors && _flippedX ? -_scale.x : _scale.x, mirrors && _flippedY ? -_scale.y : _scale.y);
    // The right-hand factor acts first, so a point is skewed, then scaled, then rotated.
    if (_rotation != 0) t = Transform::rotation(_rotation) * t;
    if (_skew != Vec2{}) t = t * Transform{1, std::tan(toRadians(_skew.y)), std::tan(toRadians(_skew.x)), 1, 0, 0};
    // Shifts the origin so that the anchor lands on the position. With the position (100, 50), a
    // scale of 2 and the anchor at (20, 10) in the node, the anchor is carried to (40, 20) and the
    // corner becomes (60, 30).
    const Vec2 corner = _position - t.apply(getContentSize().at(_anchor));
    t.tx = corner.x;
    t.ty = corner.y;
    // The corner above does not take the additional transform into account, so that transform can
    // carry the anchor away from the position.
    _transform = _additional == Transform{} ? t : t * _additional;
    _transformIsStale = false;
    return _transform;
}

Transform Node::getTransformToWorld() const {
    // Multiplied up to the root at every call. Only each node's link to its parent is kept, so a
    // change to an ancestor need not mark anything below it stale.
    return _parent ? _parent->getTransformToWorld() * getTransformToParent() : getTransformToParent();
}

Vec2 Node::toWorld(Vec2 local) const {
    return getTransformToWorld().apply(local);
}

Vec2 Node::toLocal(Vec2 world) const {
    return getTransformToWorld().inverse().apply(world);
}

Vec2 Node::getWorldPosition() const {
    // The position is given in the parent's space, not in the node's own, hence the parent's
    // conversion.
    return _parent ? _parent->toWorld(_position) : _position;
}

void Node::setWorldPosition(Vec2 world) {
    setPosition(_parent ? _parent->toLocal(world) : world);
}

Rect Node::getBoundingBox() const {
    return getTransformToParent().apply(Rect({}, getContentSize()));
}

Rect Node::getWorldBox() const {
    return getTransformToWorld().apply(Rect({}, getContentSize()));
}

bool Node::containsWorldPoint(Vec2 world) const {
    return Rect({}, getContentSize()).contains(toLocal(world));
}

// Looks

bool Node::isVisibleInTree() const {
    return _visible && (!_parent || _parent->isVisibleInTree());
}

Color Node::getDisplayedTint() const {
    if (!_parent) return _tint;
    // Follows the same rule as drawTree(): a part takes its parent's whole tint, a child only what
    // the parent cascades.
    return _tint * cascaded(_parent->getDisplayedTint(), _isPart || _parent->_cascadeColor,
                            _isPart || _parent->_cascadeOpacity);
}

void Node::copyNodeProperties(const Node& source) {
    _name = source._name;
    _tag = source._tag;
    // Gives this node a new arrival if its z differs, which puts it after siblings with the new z.
    setZ(source._z);
    _scale = source._scale;
    _skew = source._skew;
    _rotation = source._rotation;
    _additional = source._additional;
    _flippedX = source._flippedX;
    _flippedY = source._flippedY;
    _tint = source._tint;
    _grey = source._grey;
    _cascadeOpacity = source._cascadeOpacity;
    _cascadeColor = source._cascadeColor;
    setPosition(source._position);
    setAnchorPoint(source._anchor);
    setContentSize(source.getContentSize());
    setVisible(source._visible);
    // Scale, skew, rotation, flips and the additional transform were assigned without their
    // setters, and an override of a setter called above need not mark the transform stale.
    invalidateTransform();
}

// Time

void Node::run(Action action) {
    run(action, noTag);
}

void Node::run(Action action, int tag) {
    ActionRunner::get().add(*this, action, tag);
}

void Node::runAmbient(Action action, int tag) {
    ActionRunner::get().add(*this, action, tag, true);
}

void Node::stopAction(int tag) {
    if (_actionCount > 0) ActionRunner::get().stop(*this, tag);
}

void Node::stopAllActions() {
    if (_actionCount > 0) ActionRunner::get().stopAll(*this);
}

bool Node::hasAction(int tag) const {
    return _actionCount > 0 && ActionRunner::get().has(*this, tag);
}

void Node::startUpdates() {
    // A second call keeps the timer that is running instead of adding another.
    if (!hasTimer(updateKey)) everyStep(updateKey, [this](float seconds) { update(seconds); });
}

void Node::stopUpdates() {
    cancelTimer(updateKey);
}

void Node::setTicking(bool ticking) {
    if (!ticking) {
        cancelTimer(Scheduler::tickKey);
    } else if (!hasTimer(Scheduler::tickKey)) {
        everyStep(Scheduler::tickKey, [this](float seconds) { tick(seconds); });
    }
}

void Node::setTickResting(bool resting) {
    if (_timerCount > 0) Scheduler::get().setResting(*this, Scheduler::tickKey, resting);
}

// Input

ListenerId Node::addTouchListener(TouchListener listener) {
    return InputRouter::get().add(*this, std::move(listener), {});
}

ListenerId Node::addKeyListener(KeyListener listener) {
    return InputRouter::get().add(*this, {}, std::move(listener));
}

void Node::removeListener(ListenerId id) {
    if (_listenerCount > 0) InputRouter::get().remove(*this, id);
}

void Node::removeAllListeners() {
    if (_listenerCount > 0) InputRouter::get().removeAll(*this);
    // Event listeners are not asked about through _listenerCount, so this runs whatever the count
    // is.
    events::offAll(*this);
}

// The stage. Any hook may change the tree, so each walk goes over a copy and checks that it still applies.

void Node::enter() {
    if (_onStage) return;
    // Set before the children enter, so that a hook that adds a child here finds the node on stage
    // and attach() enters that child at once. The copy walked below does not hold it.
    _onStage = true;
    _paused = false;
    if (_followed) followedOnStage().push_back(this);
    if (_ambient) ++ambientOnStage;
    for (Node* child : childrenAndParts()) {
        // A hook of an earlier child may have taken this node off the stage or moved the next
        // child elsewhere.
        if (_onStage && child->_parent == this) child->enter();
    }
    if (_onStage) onEnter();
}

void Node::finishEntering() {
    // Does nothing for a node that has left the stage again, or has already finished, so the hook
    // runs once for each stay.
    if (!_onStage || _hasEntered) return;
    _hasEntered = true;
    for (Node* child : childrenAndParts()) {
        if (_hasEntered && child->_parent == this) child->finishEntering();
    }
    if (_hasEntered) onEnterTransitionDidFinish();
}

void Node::beginExiting() {
    // A node that left before it had finished entering gets no onExitTransitionDidStart(), so the
    // two transition hooks stay paired.
    if (!std::exchange(_hasEntered, false)) return;
    for (Node* child : childrenAndParts()) {
        if (child->_parent == this) child->beginExiting();
    }
    onExitTransitionDidStart();
}

void Node::exit() {
    if (!std::exchange(_onStage, false)) return;
    // Needed when exit() comes without beginExiting(), or the next stay would count as already
    // finished.
    _hasEntered = false;
    if (_followed) forgetFollowed(*this);
    if (_ambient) --ambientOnStage;
    for (Node* child : childrenAndParts()) {
        // Stops telling children to leave if a hook has put this node back on the stage.
        if (!_onStage && child->_parent == this) child->exit();
    }
    onExit();
}

void Node::cleanup() {
    // This node's timers and actions go before its children are cleaned up, while its own
    // onCleanup() comes after theirs.
    cancelAllTimers();
    if (_actionCount > 0) ActionRunner::get().cleanUp(*this);
    for (Node* child : childrenAndParts()) {
        if (child->_parent == this) child->cleanup();
    }
    onCleanup();
}

// Drawing

void Node::visit(DrawList& list, const DrawState& inherited) {
    if (!_visible) return;
    // Taken before anything is drawn, so noteFollowed() learns where the vertices of this node and
    // all below it begin.
    const std::size_t vertexCount = list.getVertexCount();
    // An invisible node has returned by now, so nothing below it is drawn. Position and tint
    // multiply down the tree, and grey holds if either side sets it.
    drawTree(list, {inherited.toWorld * getTransformToParent(), inherited.tint * _tint, inherited.grey || _grey});
    if (_followed) list.noteFollowed(vertexCount);
}

void Node::drawTree(DrawList& list, const DrawState& state) {
    if (_children.empty() && _parts.empty()) return draw(list, state);

    sortChildren();
    // Grey is left out and so starts as false for the children, while the parts get the full state
    // below.
    const DrawState handedDown{state.toWorld, cascaded(state.tint, _cascadeColor, _cascadeOpacity)};
    // By index, because a node may make its parts or its letters when it is first drawn.
    std::size_t next = 0;
    // The list is sorted, so the loop can stop at the first z that is not negative. With z -2, -1,
    // 0 and 3 it draws two and leaves next at 2, where the last loop goes on.
    for (; next < _children.size() && _children[next]->_z < 0; ++next) _children[next]->visit(list, handedDown);
    draw(list, state);
    // The size is read again on each turn, so parts that draw() has just made are drawn in this
    // same pass.
    for (std::size_t i = 0; i < _parts.size(); ++i) _parts[i]->visit(list, state);
    for (; next < _children.size(); ++next) _children[next]->visit(list, handedDown);
}

}  // namespace engine
