/*
 * Drives a Runtime one step at a time and feeds it input as a user would. Waits, touches and keys
 * go through step(), which lets pending work finish, advances the engine, notes the cost and calls
 * the observer. Finding walks the shown tree of the running scene, and tapping by name or text is
 * a find followed by a tap at a point.
 */
#include "engine/Driver.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Measure.h"
#include "engine/backend/Display.h"
#include "engine/detail/SceneStack.h"
#include "engine/detail/TaskQueue.h"
#include "engine/draw/Bitmap.h"

namespace engine {
namespace {

/// How long a finger rests on the screen in a tap.
constexpr int tapSteps = 3;

// Rounds up to whole steps, but forgives a hundredth of one: 60.005 steps count as 60 and 60.5 as
// 61, so float error does not add a step.
int stepsIn(float seconds) {
    return static_cast<int>(std::ceil(seconds / stepSeconds - 0.01f));
}

std::string classOf(const Node& node) {
    const char* mangled = typeid(node).name();
    // The demangled name comes from malloc, so free must release it; when demangling fails, the
    // raw name serves.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : mangled;
}

}  // namespace

TemporaryFolder::TemporaryFolder(Place place) {
    const bool inMemory = place == Place::Memory && access("/dev/shm", W_OK) == 0;
    const std::string parent = inMemory ? "/dev/shm" : std::filesystem::temp_directory_path();
    _path = parent + "/zumbo-XXXXXX";
    // mkdtemp needs the template to end in the six X's and writes the chosen name over them, so
    // the slash is added afterwards.
    if (!mkdtemp(_path.data())) throw StartError("A temporary folder cannot be made in " + parent);
    _path += '/';
}

TemporaryFolder::~TemporaryFolder() {
    files::remove(_path);
}

Driver::Driver(RuntimeOptions options) {
    if (options.dataFolder.empty()) {
        _temporary = std::make_unique<TemporaryFolder>();
        options.dataFolder = _temporary->path();
    }
    options.seed = options.seed.value_or(1);
    _runtime = std::make_unique<Runtime>(std::move(options));
}

// Members go in reverse order of declaration: the runtime is destroyed while its data folder still
// exists, and the folder goes after it.
Driver::~Driver() = default;

Scene* Driver::scene() {
    // Lets a scene change that is still pending take effect first, so that an empty scene is not
    // put in place of one about to start.
    Stage::get().applyChanges();
    if (!stage::running()) {
        stage::replace(make<Scene>());
        Stage::get().applyChanges();
    }
    return stage::running();
}

void Driver::step(int count) {
    for (int i = 0; i < count; ++i) {
        TaskQueue::get().waitForWork(_patience);
        const auto processorStart = _measuresProcessor ? threadProcessorTime() : std::chrono::nanoseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        _runtime->step();
        _lastStepCost = {_measuresProcessor ? threadProcessorTime() - processorStart : std::chrono::nanoseconds(),
                         std::chrono::steady_clock::now() - wallStart};
        if (_observer) _observer();
    }
}

void Driver::wait(float seconds) {
    step(stepsIn(seconds));
}

bool Driver::waitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is checked before the first step and again after the last: with 2 steps
    // allowed it is asked up to 3 times.
    for (int left = stepsIn(seconds); !condition(); --left) {
        if (left <= 0) return false;
        step();
    }
    return true;
}

std::vector<Node*> Driver::findAll(const std::function<bool(Node&)>& matches) {
    std::vector<Node*> found;
    scene()->forEachShownInTree([&](Node& node) {
        if (matches(node)) found.push_back(&node);
    });
    std::ranges::reverse(found);
    return found;
}

Node* Driver::find(std::string_view name) {
    const auto found = findAll([name](Node& node) { return node.getName() == name; });
    return found.empty() ? nullptr : found.front();
}

Node* Driver::findText(std::string_view text) {
    const auto found = findAll([text](Node& node) { return node.getShownText() == text; });
    return found.empty() ? nullptr : found.front();
}

std::string Driver::describe() {
    std::string lines;
    scene()->forEachShownInTree([&](Node& node) {
        for (const Node* above = node.getParent(); above; above = above->getParent()) lines += "  ";
        const Rect box = node.getWorldBox();
        lines += fmt::format("{} \"{}\" at {:.0f},{:.0f} size {:.0f}x{:.0f} {}\n", classOf(node), node.getName(),
                             box.minX(), box.minY(), box.size.width, box.size.height, node.getShownText());
    });
    return lines;
}

void Driver::tap(Vec2 point) {
    touchDown(point);
    // touchDown() has run the first of the three steps, so two are left before the finger lifts.
    step(tapSteps - 1);
    touchUp(point);
}

bool Driver::tap(const Node* node) {
    if (!node) return false;
    const Vec2 middle = node->getWorldBox().center();
    if (!Rect({}, visibleSize()).contains(middle)) return false;
    tap(middle);
    return true;
}

bool Driver::tap(std::string_view name) {
    return tap(find(name));
}

bool Driver::tapText(std::string_view text) {
    return tap(findText(text));
}

void Driver::drag(Vec2 from, Vec2 to, float seconds) {
    touchDown(from);
    // At least one step, so that a drag of no duration still reaches its end; the last fraction is
    // exactly 1.
    const int steps = std::max(1, stepsIn(seconds));
    for (int i = 1; i <= steps; ++i) touchMove(from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)));
    touchUp(to);
}

void Driver::trace(const std::vector<Vec2>& points, float pace) {
    if (points.empty()) return;
    touchDown(points.front());
    for (std::size_t next = 1; next < points.size(); ++next) {
        const Vec2 from = points[next - 1];
        // A stretch of 30 points at a pace of 12 takes 3 moves of 10. Equal points give 0 steps,
        // so the loop and its division are skipped.
        const float steps = std::ceil(from.distanceTo(points[next]) / pace);
        for (int i = 1; i <= static_cast<int>(steps); ++i) {
            touchMove(from.lerp(points[next], static_cast<float>(i) / steps));
        }
    }
    touchUp(points.back());
}

void Driver::touchDown(Vec2 point) {
    ++_touchCount;
    input::touchDown(point);
    step();
}

void Driver::touchMove(Vec2 point) {
    input::touchMove(point);
    step();
}

void Driver::touchUp(Vec2 point) {
    input::touchUp(point);
    step();
}

void Driver::type(std::string_view text) {
    // A character at a time, as a keyboard sends them.
    const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
    while (!text.empty()) {
        // The first byte is taken whatever it is, so the text always gets shorter. Bytes of the
        // form 10xxxxxx after it belong to the same UTF-8 character: C3 A9 goes as one.
        std::size_t length = 1;
        while (length < text.size() && continues(text[length])) ++length;
        input::typeText(text.substr(0, length));
        text.remove_prefix(length);
        step();
    }
}

void Driver::press(Key key) {
    input::pressKey(key);
    step();
}

bool Driver::savePng(const std::string& path) {
    const std::unique_ptr<Bitmap> picture = _runtime->display().capture(_runtime->buildFrame());
    return picture && picture->savePng(path);
}

}  // namespace engine
