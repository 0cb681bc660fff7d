/*
 * Turns the plans of a layout file into live nodes. Both ways of loading fetch the plan, have a
 * Builder fill the root and build its children recursively, and then size the root by the screen
 * and lay everything out. A child that refers to another file is filled from that file first and
 * from the reference second, so the reference has the last word. Registered classes, the
 * translator and the stack of files being built are shared by all builders, which matters because
 * a class's constructor may load a layout itself.
 */
#include "engine/widgets/LayoutLoader.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/Stage.h"
#include "engine/draw/Sprite.h"
#include "engine/media/AnimationObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutFile.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/NodeMembers.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

namespace engine {
namespace {

using FileRef = std::shared_ptr<const LayoutFile>;

struct LoaderState {
    std::map<std::string, std::function<Node*()>, std::less<>> classes;
    // Until a translator is set, a key is shown as it is.
    std::function<std::string(const std::string&)> translate = [](const std::string& key) { return key; };
    /// The files that are being built, by which one that holds itself is caught.
    std::vector<const LayoutFile*> open;
};

Node* makeAnimation(const NodePlan& plan) {
    auto* animation = make<AnimationObject>(AnimationAsset::create(plan.members["file"].asString()));
    animation->setAnchorPoint(anchor::center);
    return animation;
}

Node* makePlain(const NodePlan& plan) {
    switch (plan.type) {
        case NodeType::Sprite: return make<Sprite>();
        case NodeType::Layout: return make<Layout>();
        case NodeType::Image: return make<ImageView>();
        case NodeType::Text: return make<Text>();
        case NodeType::RichText: return make<RichText>();
        case NodeType::Button: return make<Button>();
        case NodeType::CheckBox: return make<CheckBox>();
        case NodeType::Slider: return make<Slider>();
        case NodeType::Bar: return make<LoadingBar>();
        case NodeType::Field: return make<TextField>();
        case NodeType::Scroll: return make<ScrollView>();
        case NodeType::List: return make<ListView>();
        case NodeType::Animation: return makeAnimation(plan);
        // A reference gets here when its file could not be loaded, and becomes a bare node.
        case NodeType::Node:
        case NodeType::File: break;
    }
    return make<Node>();
}

Node* makeNode(const NodePlan& plan) {
    const auto& classes = shared<LoaderState>().classes;
    const auto found = classes.find(plan.members["class"].asString());
    // A registered class wins over the type. A name that nothing has registered falls back to the
    // type.
    return found == classes.end() ? makePlain(plan) : found->second();
}

void overlay(AxisRules& rules, const AxisRules& over) {
    // These three are replaced as a group. If the file's root has a left gap of 10 and the
    // reference a right gap of 5, only the right gap remains, rather than both edges holding the
    // node. Size and inner size are replaced one by one.
    if (over.position || over.lowGap || over.highGap) {
        rules.position = over.position;
        rules.lowGap = over.lowGap;
        rules.highGap = over.highGap;
    }
    if (over.size) rules.size = over.size;
    if (over.inner) rules.inner = over.inner;
}

/// One call of loadLayout.
class Builder {
public:
    explicit Builder(const LayoutBindings& bindings) : _bindings(bindings) {}

    /// Does nothing to a node whose constructor has loaded the file.
    void fillFromFile(Node& root, const FileRef& file) {
        // Filling such a node again would add all the file's children a second time.
        if (placementOf(root).file == file) return;
        auto& open = shared<LoaderState>().open;
        // If A holds B and B holds A, the stack is A, B when A comes up again. That inner node is
        // left without the file's contents, and the recursion ends.
        if (std::ranges::count(open, file.get()) > 0)
            return missing::reportDamaged("layout", file->name, "it holds itself");
        open.push_back(file.get());
        // Put back afterwards, so that a callback missing from the outer file is not reported
        // under the name of the nested one.
        const std::string outerName = std::exchange(_fileName, file->name);
        placementOf(root).file = file;
        fill(root, file->root);
        _fileName = outerName;
        open.pop_back();
    }

    /// Sizes the root by the screen, and lays all out.
    void finish(Node& root) {
        // Placing the root may move it, but where it stands is up to the caller, so its position
        // is kept.
        const Vec2 position = root.getPosition();
        place(root, visibleSize());
        root.setPosition(position);
        // From here on the root's place and size are the code's.
        placementOf(root).x = placementOf(root).y = {};
        doLayout(root);
    }

private:
    void fill(Node& node, const NodePlan& plan) {
        node.setCascadeColor(true);
        node.setCascadeOpacity(true);
        addBackdrop(node, plan);
        extend(node, plan);
    }

    // Runs twice for a reference: with the file's root inside fill(), then with the reference's
    // own plan. Members given later override, and children are added to those already there.
    void extend(Node& node, const NodePlan& plan) {
        applyMembers(node, plan.members, _context);
        Placement& placement = placementOf(node);
        overlay(placement.x, plan.x);
        overlay(placement.y, plan.y);
        placement.isPlaced = false;
        for (const NodePlan& child : plan.children) node.addChild(build(child));
    }

    /// A node that is no layout, such as a scene, gets a layout's background and touch handling from a child.
    void addBackdrop(Node& node, const NodePlan& plan) {
        if (plan.type != NodeType::Layout || dynamic_cast<Layout*>(&node)) return;
        Value looks;
        const auto take = [&](std::initializer_list<const char*> keys) {
            for (const char* key : keys) {
                if (plan.members.has(key)) looks.editMap()[key] = plan.members[key];
            }
        };
        take({"background", "gradient"});
        // A picture widget keeps its own picture members, and a widget its own touch members. The
        // backdrop takes over only what the node's class has no place for.
        if (!dynamic_cast<PictureWidget*>(&node)) take({"picture", "slice", "fit"});
        if (!dynamic_cast<Widget*>(&node)) take({"touch", "swallow", "onClick", "onTouch"});
        if (looks.isNull()) return;
        auto* backdrop = make<Layout>();
        applyMembers(*backdrop, looks, _context);
        // A full share on both axes keeps the backdrop as large as the node when it is laid out
        // again.
        placementOf(*backdrop).x.size = placementOf(*backdrop).y.size = Length{.share = 1};
        node.addChild(backdrop, INT_MIN);
    }

    Node* build(const NodePlan& plan) {
        // Null for an ordinary node, but also for a reference whose file failed. The latter is
        // still filled from its own members and children, so the rest of the screen gets built.
        const FileRef file = plan.type == NodeType::File ? LayoutFile::load(plan.members["file"].asString()) : nullptr;
        // With a file, class and type come from the file's root, and a class named on the
        // reference is not looked at.
        Node* node = makeNode(file ? file->root : plan);
        if (!file) {
            fill(*node, plan);
            return node;
        }
        fillFromFile(*node, file);
        // If the node's constructor loaded the file, finish() has cleared these rules. They are
        // set again before the reference's own are laid over them.
        placementOf(*node).x = file->root.x;
        placementOf(*node).y = file->root.y;
        extend(*node, plan);
        return node;
    }

    WidgetHandler findHandler(const std::string& name) const {
        const auto found = std::ranges::find(_bindings, name, &LayoutBinding::name);
        if (found != _bindings.end()) return found->handler;
        missing::report("callback", _fileName + ": " + name);
        return {};
    }

    const LayoutBindings& _bindings;
    std::string _fileName;
    // The lambda holds this Builder's address, so a Builder must stay where it was made.
    MemberContext _context{[this](const std::string& name) { return findHandler(name); },
                           shared<LoaderState>().translate};
};

}  // namespace

bool loadLayout(Node& root, std::string_view file, const LayoutBindings& bindings) {
    const FileRef contents = LayoutFile::load(file);
    if (!contents) return false;
    // Forgets an earlier load, since otherwise loading the same file into the node again would be
    // skipped.
    placementOf(root).file = nullptr;
    Builder builder(bindings);
    builder.fillFromFile(root, contents);
    builder.finish(root);
    return true;
}

Node* loadLayout(std::string_view file, const LayoutBindings& bindings) {
    const FileRef contents = LayoutFile::load(file);
    if (!contents) return nullptr;
    // The file mark is not cleared here: when the class's constructor has loaded this file, its
    // children and its own bindings stand, and the bindings passed in are not used.
    Node* root = makeNode(contents->root);
    Builder builder(bindings);
    builder.fillFromFile(*root, contents);
    builder.finish(*root);
    return root;
}

void registerLayoutClass(std::string_view name, std::function<Node*()> factory) {
    shared<LoaderState>().classes[std::string(name)] = std::move(factory);
}

void setLayoutTranslator(std::function<std::string(const std::string& key)> translate) {
    shared<LoaderState>().translate = std::move(translate);
}

}  // namespace engine
