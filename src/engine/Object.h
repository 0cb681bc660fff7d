#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

using Callback = std::function<void()>;

/// Tells whether an owner still exists. It may be copied on any thread, and is asked on the UI thread.
using Lifetime = std::weak_ptr<const void>;

/// How a repeating timer runs.
struct Repeat {
    static constexpr int forever = -1;

    float interval = 0;
    /// The runs after the first: n gives n + 1 runs.
    int times = forever;
    /// The wait before the first run; when negative, one interval.
    float firstAfter = -1;
};

/// Anything that sets timers or waits for an answer. What it set is dropped when it is destroyed.
/// Derive from it, or keep one as a member.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    /// Runs the function once. A delay of 0 means the next step. A timer that is set again, cancelled or asked about
    /// is a Timer instead.
    void after(float seconds, Callback function);
    void every(Repeat repeat, Callback function);
    void cancelAllTimers();

    Lifetime lifetime() const { return _alive; }

    /// Wraps a function so that calling it does nothing once this owner is gone.
    template <class Function>
    auto guarded(Function function) const {
        return [alive = lifetime(), function = std::move(function)](auto&&... arguments) {
            if (!alive.expired()) function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

protected:
    /// While this is false the owner's timers and event listeners wait.
    virtual bool isAwake() const { return true; }

private:
    friend class FramePool;
    friend class Scheduler;
    friend class EventBus;
    // The keyed timers behind the handles, and behind a node's updates and tick.
    friend class Timer;
    friend class Node;

    /// Setting a key that is pending replaces its function and restarts its wait.
    void after(float seconds, std::string_view key, Callback function);
    void every(float seconds, std::string_view key, Callback function);
    void every(Repeat repeat, std::string_view key, Callback function);
    /// Runs the function on every step, with the step's length in seconds.
    void everyStep(std::string_view key, std::function<void(float)> function);
    void cancelTimer(std::string_view key);
    bool hasTimer(std::string_view key) const;

    std::shared_ptr<const void> _alive = std::make_shared<char>();
    int _timerCount = 0;
};

/// A timer that its owner holds, as a member beside it: setting it again replaces what it had pending and restarts
/// the wait, and what it has pending goes with the handle or with the owner, whichever goes first.
///
///     engine::Timer _reminder{*this};
///     _reminder.after(5, [this] { remind(); });
///     _reminder.cancel();
class Timer {
public:
    explicit Timer(Owner& owner);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void after(float seconds, Callback function);
    void every(float seconds, Callback function);
    void every(Repeat repeat, Callback function);
    /// Runs the function on every step, with the step's length in seconds.
    void everyStep(std::function<void(float)> function);
    void cancel();
    bool pending() const;

private:
    Owner& _owner;
    Lifetime _ownerAlive;
    std::string _key;
};

/// An owner whose life is shared through Ref. Make one with make<T>().
class Object : public Owner {
private:
    template <class T>
    friend class Ref;
    friend class FramePool;

    void addReference() const { ++_references; }
    void dropReference() const;

    // Starts at one, so that a constructor may hand out a Ref to itself.
    mutable int _references = 1;
};

/// Holds the objects that were made, or let go of, during this step. Objects are destroyed nowhere else.
class FramePool {
public:
    /// Takes over one reference.
    static void adopt(const Object* object);
    static void drain();
};

/// Makes an object that lives to the end of the step, and for as long after as a parent or a Ref holds it.
template <std::derived_from<Object> T, class... Arguments>
T* make(Arguments&&... arguments) {
    T* object = new T(std::forward<Arguments>(arguments)...);
    FramePool::adopt(object);
    return object;
}

/// Keeps an object alive. It converts to and from a plain pointer, and may name a class that is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : _pointer(pointer), _object(pointer) { hold(); }
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& other) : _pointer(other._pointer), _object(other._object) { hold(); }
    Ref(Ref&& other) noexcept
        : _pointer(std::exchange(other._pointer, nullptr)), _object(std::exchange(other._object, nullptr)) {}
    ~Ref() {
        if (_object) _object->dropReference();
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_object, other._object);
        return *this;
    }

    T* get() const { return _pointer; }
    T* operator->() const { return _pointer; }
    operator T*() const { return _pointer; }

private:
    void hold() const {
        if (_object) _object->addReference();
    }

    T* _pointer = nullptr;
    const Object* _object = nullptr;
};

/// Points at an owner without keeping it alive: it reads as null once the owner is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* pointer) : _pointer(pointer), _alive(pointer ? pointer->lifetime() : Lifetime{}) {}
    template <std::derived_from<T> U>
    WeakRef(const Ref<U>& strong) : WeakRef(strong.get()) {}

    T* get() const { return _alive.expired() ? nullptr : _pointer; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* _pointer = nullptr;
    Lifetime _alive;
};

}  // namespace engine
