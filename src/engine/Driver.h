#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Stage.h"

namespace engine {

/// A folder that is removed with all that it holds.
class TemporaryFolder {
public:
    /// In memory, where the machine offers that, durable writes cost nothing. A benchmark wants the disk.
    enum class Place { Memory, Disk };

    TemporaryFolder() : TemporaryFolder(Place::Memory) {}
    explicit TemporaryFolder(Place place);
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    /// Ends in "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

/// Runs an engine on a stepped clock and uses it as a child would: every touch goes through the real hit test.
///
///     Driver driver;
///     driver.show(make<MyPopup>());
///     driver.tap("btn_close");
///     driver.wait(1);
class Driver {
public:
    /// The seed is 1 unless one is given.
    explicit Driver(RuntimeOptions options = {});
    ~Driver();

    Runtime& runtime() { return *_runtime; }

    /// The running scene; an empty one is started when there is none.
    Scene* scene();
    /// Adds a node to the running scene.
    template <class T>
    T* show(T* node) {
        scene()->addChild(node);
        return node;
    }

    // Time. Before each step the driver waits for running workers and requests, so they take no game time.

    void step(int count = 1);
    void wait(float seconds);
    /// Steps until the condition holds. False when it still does not after that many game seconds.
    bool waitUntil(const std::function<bool()>& condition, float seconds = 30);
    /// How long, in real time, to wait for a worker or a request before the clock goes on without it.
    void setPatience(std::chrono::milliseconds patience) { _patience = patience; }
    /// Called after every step.
    void setStepObserver(Callback observer) { _observer = std::move(observer); }
    /// What the engine's last step took, without the wait for workers and requests before it.
    struct StepCost {
        /// Of this thread's processor time; zero unless measureProcessor(true) asked for it.
        std::chrono::nanoseconds processor{};
        std::chrono::nanoseconds wall{};
    };
    StepCost lastStepCost() const { return _lastStepCost; }
    /// Whether each step's processor time is measured. Reading it is a call into the system, twice a step, which
    /// would cost a long play a tenth of its time.
    void measureProcessor(bool measure) { _measuresProcessor = measure; }

    // Finding. Only visible nodes of the running scene are found, the topmost first.

    Node* find(std::string_view name);
    Node* findText(std::string_view text);
    std::vector<Node*> findAll(const std::function<bool(Node&)>& matches);
    template <class T>
    std::vector<T*> findAll() {
        std::vector<T*> found;
        for (Node* node : findAll([](Node& each) { return dynamic_cast<T*>(&each) != nullptr; })) {
            found.push_back(dynamic_cast<T*>(node));
        }
        return found;
    }
    template <class T>
    T* find() {
        const auto found = findAll<T>();
        return found.empty() ? nullptr : found.front();
    }
    /// The visible tree, a line a node, for a failure message.
    std::string describe();

    // Acting. Each takes a few steps of game time. Points are in the world.

    void tap(Vec2 point);
    /// Taps the middle of the node. False when there is no such node or that is off the screen.
    bool tap(const Node* node);
    bool tap(std::string_view name);
    bool tapText(std::string_view text);
    void drag(Vec2 from, Vec2 to, float seconds = 0.3f);
    /// Moves one finger through all the points, at so many points of distance a step.
    void trace(const std::vector<Vec2>& points, float pace = 12);
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void type(std::string_view text);
    void press(Key key);
    /// How many times the finger has come down.
    int touchCount() const { return _touchCount; }

    /// Draws the stage into a PNG file. False with the null renderer, or when the file cannot be written.
    bool savePng(const std::string& path);

private:
    std::unique_ptr<TemporaryFolder> _temporary;
    std::unique_ptr<Runtime> _runtime;
    std::chrono::milliseconds _patience{20000};
    Callback _observer;
    StepCost _lastStepCost;
    bool _measuresProcessor = false;
    int _touchCount = 0;
};

}  // namespace engine
