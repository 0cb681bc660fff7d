#include "quiz/framework/QuizBackground.h"

#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"
#include "engine/Shared.h"
#include "engine/draw/Particles.h"
#include "engine/media/AnimationAsset.h"
#include "engine/media/FileFormat.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/Theme.h"

using namespace engine;

namespace {

/// The horizon's height, as a share of the screen's.
constexpr float horizon = 0.75f;
constexpr float slideSeconds = 0.5f;

/// A picture that stands on the given height and is at least as wide as the screen.
ImageView* addBand(Node* parent, std::string_view file, float y) {
    auto* band = parent->add<ImageView>(file);
    band->setFixedSize({std::max(band->getWidth(), visibleSize().width), band->getHeight()});
    band->setAnchorPoint(anchor::bottom);
    band->setPosition({visibleSize().width / 2, y});
    return band;
}

Vec2 treePlace(bool right, bool in) {
    const float beyondEdge = in ? 0 : 250;
    return {right ? visibleSize().width + beyondEdge : -beyondEdge, visibleSize().height};
}

/// The lagoon is behind every lesson, and a lesson that ends lets go of the animations that nothing shows. Those of
/// the lagoon are kept, so that the next lesson does not read their files again; a file that changes is read anew.
struct KeptLagoon {
    struct Kept {
        std::string stamp;
        Ref<AnimationAsset> asset;
    };
    std::map<std::string, Kept, std::less<>> files;
};

/// An animation of the lagoon's file, or null when that is missing or damaged.
GAFAnimation* lagoonAnimation(const std::string& path) {
    KeptLagoon::Kept& kept = shared<KeptLagoon>().files[path];
    if (std::string stamp = format::cacheKey(path); !kept.asset || kept.stamp != stamp) {
        kept = {std::move(stamp), AnimationAsset::create(path)};
    }
    return kept.asset ? GAFAnimation::create(kept.asset.get()) : nullptr;
}

/// Adds, at a place, a node that holds what moves by itself: it rests while the app is calm, and its holder, which
/// the slides move, does not, so that a slide that starts on a calm screen still plays out.
Node* addHeld(Node& parent, Node* moving, Vec2 place, int z = 0) {
    Node* holder = make<Node>();
    holder->setPosition(place);
    moving->setAmbient(true);
    holder->addChild(moving);
    parent.addChild(holder, z);
    return holder;
}

void slide(Node* node, Action action) {
    if (!node) return;
    node->stopAllActions();
    node->run(std::move(action));
}

}  // namespace

QuizBackground::QuizBackground()
    : _ocean(addBand(this, oceanFile, 0)),
      _sky(addBand(this, skyFile, designHeight)),
      _mountain(addBand(this, mountainFile, designHeight)) {
    const Size screen = visibleSize();
    setContentSize(screen);
    _ocean->setContentSize({_ocean->getWidth(), screen.height * horizon});
    _ocean->setScale(1 / horizon);

    if (auto* water = lagoonAnimation(std::string(waterFile))) {
        water->setAnchorPoint(anchor::center);
        water->play(true);
        _water = addHeld(*this, water, screen.center());
        _water->setScale(1 / horizon);
    }
    if (Particles* sparkles = Particles::create("water.plist")) {
        _sparkles = addHeld(*this, sparkles, {screen.width / 2, screen.height - 40});
    }
    addTrees();
    if (math::Theme::getInstance()->getTheme() == math::MathTheme::Island) scheduleFish();
}

void QuizBackground::addTrees() {
    for (const bool right : {false, true}) {
        GAFAnimation* tree = lagoonAnimation(GAFAnimationPool::pathOf("tree"));
        if (!tree) return;
        tree->setFlipX(right);
        tree->play(true, {}, randomInt(0, 32));
        _trees.push_back(addHeld(*this, tree, treePlace(right, false), 7));
    }
}

void QuizBackground::onShow() {
    onShowFore();
    onShowTop();
}

void QuizBackground::onHide() {
    onHideTop();
    onHideFore();
}

void QuizBackground::slideHorizon(bool in) {
    const float zoom = in ? 1 : 1 / horizon;
    const Vec2 top = visibleSize().at(0.5f, horizon * zoom);
    slide(_sky, moveTo(slideSeconds, top));
    slide(_mountain, moveTo(slideSeconds, top));
    slide(_ocean, scaleTo(slideSeconds, zoom));
    slide(_sparkles, moveTo(slideSeconds, top - Vec2{0, 40}));
    slide(_water, spawn(scaleTo(slideSeconds, zoom), moveTo(slideSeconds, {top.x, top.y / 2})));
}

void QuizBackground::slideTrees(bool in) {
    for (std::size_t i = 0; i < _trees.size(); ++i) slide(_trees[i], moveTo(slideSeconds, treePlace(i > 0, in)));
}

void QuizBackground::scheduleFish() {
    _nextFish.after(randomFloat(4, 7), [this] {
        jumpFish();
        scheduleFish();
    });
}

void QuizBackground::jumpFish() {
    // A fish that is farther up is farther away. Its place is drawn whether or not it jumps, so that the chance that
    // an activity draws after it does not hang on whether anyone was there.
    const float height = randomFloat(0.2f, 0.65f);
    const float across = randomFloat(0.15f, 0.85f);
    // A fish jumps only while someone is there; one on its way jumps on to its end.
    if (isAmbientResting()) return;
    GAFAnimation* fish = lagoonAnimation(GAFAnimationPool::pathOf("fish"));
    if (!fish) return;
    fish->setPosition(visibleSize().at(across, height));
    fish->setScale(0.85f - 0.9f * (height - 0.2f));
    addChild(fish, 2);
    fish->play(false, [fish](auto&&...) { fish->stopAnimation(true); });
}
