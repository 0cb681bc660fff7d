#include "quiz/types/comparing/CompareWeightTwoObjectsQuiz.h"

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/PairStatement.h"
#include "quiz/kit/Things.h"

using namespace engine;
using math::comparison::Key;

namespace {

/// Where the pans lie on the beam, from its lower left corner, and how far the beam tips.
constexpr Vec2 panPlaces[]{{100, 135}, {777, 135}};
constexpr float lonePanDegrees = 15;
constexpr float heavierDegrees = 10;
constexpr float tipSeconds = 1.5f;
/// Points from the foot of the screen: the stand, with the beam turning above it and the needle below.
constexpr float bodyHeight = 330;
constexpr float bodyBelow = 153;
constexpr float handBelow = 218;
/// A thing waits at this share of its size until it lies on a pan.
constexpr float waitingShare = 0.6f;
constexpr float balanceBarShare = 0.25f;

}  // namespace

CompareWeightTwoObjectsQuiz::Options CompareWeightTwoObjectsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    read.placing = kit::readFlag(game, false, "game_play");
    read.yesNo = kit::readFlag(game, false, "equal_question");
    // Any other word asks for the lighter one.
    read.asks = kit::readModesOr(
        game, "compare", {{"Big", Ask::heavier}, {"Equal", Ask::sameWeight}, {"Small", Ask::lighter}}, Ask::lighter);
    read.look = kit::ThingLook::read(options);
    read.same = kit::readPictureKey(options, "none", {"icon", "same"});
    read.different = kit::readPictureKey(options, "id", {"icon", "different"});
    return read;
}

void CompareWeightTwoObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    _ask = pickOne(_options.asks);
    // Without the yes or no, "Equal" has nothing to ask; it asks for the lighter one, as any other word does.
    if (!_options.yesNo && _ask == Ask::sameWeight) _ask = Ask::lighter;
    // Weights that differ, so that one is heavier; or, for the yes or no, the same weight when that is asked.
    const bool alike = _ask == Ask::sameWeight;
    const kit::Pair pair =
        kit::drawPair(_data->getImages(0, _options.same), alike ? kit::Relation::equal : kit::Relation::more,
                      Key::weight, true, kit::Alike::twoThatAgree, _options.different);
    for (int id = 0; id < 2; ++id) createPicture(id, pair.pictures[id]);
    if (!_options.placing && !_options.yesNo) _chooser.offer(rightPicture());
    if (_options.placing) {
        _placing.rules.takesSlotSize = true;
        _placing.rules.fits = [](const Math_Slot*, const Math_Object*) { return true; };
        _placing.rules.onPlaced = [this](Math_Slot* pan, Math_Object* picture) { putOnPan(picture, pan->getId()); };
        for (Math_Object* picture : _objects) _placing.addCard(picture);
        for (int pan = 0; pan < 2; ++pan) _placing.addSlot(_options.look.size, {})->setSlotBGVisible(false);
    }
    if (_options.yesNo) {
        // Judged by the weights as they are, which the balance shows.
        const bool same =
            pair.pictures[0]->getComparisonValue("weight") == pair.pictures[1]->getComparisonValue("weight");
        _row.buildYesNo(same);
    }
    askAbout(pair.pictures);
    // "[lighter|heavier]": the question of the same weight takes the first word.
    _question->setKeywordValue(kit::keywordOf(_ask == Ask::heavier, {false, true}));
    // The body, the beam and the hand.
    flow.sceneryFade = {.delay = 0.5f, .seconds = 0.2f};
    flow.selfPlay = Flow::Pace{3, 2};
}

void CompareWeightTwoObjectsQuiz::createPicture(int id, const ImageRef& picture) {
    const TouchPermission touch = _options.placing ? TouchPermission::drag : TouchPermission::tap;
    _objects.push_back(kit::createThing(id, touch, picture,
                                        {.size = _options.look.size * waitingShare, .fit = _options.look.fit},
                                        std::nullopt, fontIndex()));
}

void CompareWeightTwoObjectsQuiz::onStart() {
    quizBegan();
    buildScale();
    shuffleList(_objects);
    if (_options.placing) {
        // The pictures wait on the strip at the foot of the screen, one on each of its places.
        _placing.shuffleCards();
        const std::vector<Vec2> places = showMiniBar(2);
        for (std::size_t k = 0; k < places.size(); ++k) {
            Math_Object* picture = _placing.cards()[k];
            picture->setPosition(places[k]);
            addChildNodeToMiniBar(picture, 1);
            picture->onShow(0);
        }
    } else {
        for (int pan = 0; pan < 2; ++pan) putOnPan(_objects[pan], pan);
        for (Math_Object* picture : _objects) picture->onShow(0.5f);
    }
    if (_options.yesNo) showYesNo();
}

void CompareWeightTwoObjectsQuiz::showYesNo() {
    // They rise one after another, from half a second on.
    const engine::Rect foot = kit::band(0, balanceBarShare, 20);
    if (!_options.placing) return _row.showRising(foot, 0.5f);
    // The strip with the pictures takes the middle of the foot: the yes stands at its left and the no at its right.
    const float side = (foot.size.width - _miniBar->getWidth()) / 2 - 20;
    _row.showApartRising(
        {{foot.origin, {side, foot.size.height}}, {{foot.maxX() - side, foot.origin.y}, {side, foot.size.height}}},
        0.5f);
}

void CompareWeightTwoObjectsQuiz::buildScale() {
    const Vec2 pivot{0.5f * getWidth(), bodyHeight + bodyBelow};
    auto* body = make<ImageView>(getUIPath("gameui/scale/body.png"));
    _beam = make<ImageView>(getUIPath("gameui/scale/line.png"));
    _hand = make<ImageView>(getUIPath("gameui/scale/hand.png"));
    addScenery(_beam, pivot, 1);
    addScenery(body, pivot - Vec2{0, bodyBelow}, 2);
    addScenery(_hand, pivot - Vec2{0, handBelow}, 3);
    for (Node* part : {static_cast<Node*>(body), static_cast<Node*>(_beam), static_cast<Node*>(_hand)}) {
        part->setOpacity(0);
        kit::fadeInAfter(part, 0.5f, 0.2f);
    }
    for (Math_Slot* pan : _placing.slots()) {
        pan->setPosition(panPlaces[pan->getId()]);
        _beam->addChild(pan);
        pan->onShow(0, kit::ObjectShowType::fade);
    }
}

void CompareWeightTwoObjectsQuiz::putOnPan(Math_Object* picture, int pan) {
    // The picture rides on the beam, so that it goes up and down with its pan.
    picture->stopAllActions();
    picture->leaveParent();
    _beam->addChild(picture, 100);
    picture->setPosition(panPlaces[pan]);
    picture->setRotation(0);
    _onPans[pan] = picture;
    if (_options.placing) {
        picture->setContentSize(_options.look.size);
        picture->fitObjectSize();
        tip();
    }
}

void CompareWeightTwoObjectsQuiz::tip(float delay) {
    const auto [left, right] = _onPans;
    float degrees = 0;
    // Also when the two weigh the same: a lone loaded pan goes down as a real one would, and the second picture then
    // brings the beam level, which shows the child that they are equal.
    if (!left || !right) {
        degrees = lonePanDegrees * (right ? 1.f : 0.f) - lonePanDegrees * (left ? 1.f : 0.f);
    } else {
        degrees = -heavierDegrees * static_cast<float>(left->compare(right, Key::weight));
    }
    // Clockwise is positive: a heavier left pan turns the beam the other way, and goes down.
    for (Node* part : {static_cast<Node*>(_beam), static_cast<Node*>(_hand)}) {
        // A later tip takes the place of one that is under way; the first waits for the fade-in, which goes on.
        if (delay <= 0) part->stopAllActions();
        Action turn = easeBounceOut(rotateTo(tipSeconds, degrees));
        part->run(delay > 0 ? sequence(delayFor(delay), std::move(turn)) : std::move(turn));
    }
}

void CompareWeightTwoObjectsQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    if (!_options.placing && questionIndex() == 0) tip(1);
    if (!_options.placing || questionIndex() != 1) return;
    for (Math_Object* picture : _objects) {
        picture->setLocked(false);
        picture->setTouch(TouchPermission::tap);
    }
    if (_options.yesNo) {
        // The yes or the no may have answered the placing: they answer again, undimmed.
        Quiz::answerAnimationEnded(_row.buttons());
        // An emptied strip would ask for something that nothing can be; one that still holds a picture stays.
        if (_placing.isDone()) hideMiniBar();
        return;
    }
    _chooser.offer(rightPicture());
}

kit::Part* CompareWeightTwoObjectsQuiz::partInPlay() {
    // Once the weights are asked about, only the yes or the no answers, wherever the pictures lie.
    if (_options.yesNo && _options.placing && questionIndex() > 0) return &_row;
    return nextPart();
}

void CompareWeightTwoObjectsQuiz::onGuideStarted() {
    if (withholdsHint()) return;
    const kit::Part* part = partInPlay();
    part ? part->hint() : guide()->guideNone();
}

void CompareWeightTwoObjectsQuiz::onAutoTesting() {
    playItself(flow.selfPlay->first, flow.selfPlay->between, [this] {
        if (kit::Part* part = partInPlay()) part->playMove();
    });
}

Math_Object* CompareWeightTwoObjectsQuiz::rightPicture() const {
    const int heavier = _objects[0]->compare(_objects[1], Key::weight) > 0 ? 0 : 1;
    return _objects[_ask == Ask::heavier ? heavier : 1 - heavier];
}
