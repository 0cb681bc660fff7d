/*
 * Animates the lesson's progress bar from one step to the next and tells the delegate when the
 * show is over. setStep drops the panel in and fills the bar; a plain step then withdraws the
 * panel, while a finished part first sends a coin flying to its mark. The last coin leads on to
 * the diamond instead of a withdrawal. Touch is on from setStep until release, which turns it off
 * just before reporting.
 */
#include "lesson/KQLessonProgress.h"

#include <fmt/format.h>

#include "core/kqhelper/Ui.h"
#include "core/media/GAFWrapper.h"
#include "engine/Engine.h"
#include "engine/draw/Particles.h"
#include "engine/widgets/LoadingBar.h"
#include "quiz/content/media/AudioHelper.h"

using namespace engine;
using lesson::partCount;

namespace {

/// The share of the bar, in percent, that each part fills.
struct Stretch {
    float from;
    float to;
};
// The gaps between the stretches, such as 30 to 32, are where the coins stand. The part above 80
// is left for onFinal to fill.
constexpr std::array<Stretch, partCount> stretches{{{2, 30}, {32, 55}, {57, 80}}};
constexpr float coinGap = 2;
constexpr Vec2 drop{0, -150};

void playSound(std::string_view name) {
    math::AudioHelper::getInstance()->play(fmt::format("sounds/progress/{}.mp3", name), false, math::SoundType::EFFECT);
}

// The action keeps just a view of the name, so the text must live until the sound plays. The
// callers here pass literals.
Action sound(std::string_view name) {
    return call([name] { playSound(name); });
}

GAFWrapper* addBehind(Node* parent, std::string_view animation, bool loop) {
    GAFWrapper* effect = GAFWrapper::createGAF(animation);
    effect->setPosition(parent->getContentSize().center());
    parent->addChild(effect, -1);
    effect->play(loop);
    return effect;
}

GAFWrapper* addGlow(Node* parent) {
    return addBehind(parent, "GAFs/ui/lesson_coin_glow/coin_glow.gaf", true);
}

}  // namespace

KQLessonProgress::KQLessonProgress(lesson::PartSizes parts, int step, kq::delegate::LessonProgress* delegate)
    : _parts(parts), _step(step), _delegate(delegate) {
    kqhelper::ui::loadScreen(*this, "csb/lesson/progress_fx.csb");
    kqhelper::ui::addGradientOverlay(this);
    _panel = need("background");
    // The panel waits 100 above the top edge, and the drop of 150 brings it to 50 below.
    _panel->setPosition(visibleSize().at(anchor::top) + Vec2{0, 100});
    _bar = need<LoadingBar>("progress");
    _bar->setPercent(percentAt(parts, step));
    _sparks =
        need("particle")->add<Particles>(ParticleSettings::load("lesson_progress.plist").value_or(ParticleSettings{}));
    _sparks->setPositionType(Particles::PositionType::Relative);
    _sparks->stop();
    _diamond = need("diamond");
    _diamond->runAmbient(forever(sequence(moveBy(0.5f, {0, 5}), moveBy(0.5f, {0, -5}))));
    showMarks(parts.partsDone(step));
}

// A step at the end of a part stands at the end of that stretch, not at the start of the next. One
// step into a first part of 4 gives 2 + 28 * 1 / 4 = 9, and its fourth step gives 30. The maximum
// with 1 keeps an empty part from dividing by zero.
float KQLessonProgress::percentAt(const lesson::PartSizes& parts, int step) {
    const int done = parts.partsDone(step);
    const int intoPart = step - parts.endOf(done);
    if (done == partCount || (done > 0 && intoPart == 0)) return stretches[done - 1].to;
    const auto [from, to] = stretches[done];
    return from + (to - from) * intoPart / std::max(parts.sizes[done], 1);
}

void KQLessonProgress::showMarks(int parts) {
    for (int part = 1; part <= parts; ++part) need(fmt::format("coin_{}", part))->setVisible(true);
}

void KQLessonProgress::setStep(int step) {
    const int partsBefore = _parts.partsDone(_step);
    const int partsNow = _parts.partsDone(step);
    const bool standsAtCoin = partsBefore > 0 && _step == _parts.endOf(partsBefore);
    // After a coin the fill starts beyond the gap. Going one step on from the first coin, into a
    // part of 4, it runs from 32 to 37.75 and not from 30.
    const float from = _bar->getPercent() + (standsAtCoin ? coinGap : 0);
    const bool winsCoin = partsNow > partsBefore;
    _step = step;

    setTouchEnabled(true);
    if (winsCoin) kqhelper::ui::doAppearGradient(this);
    const Action shake = sequence(delayFor(0.4f), moveBy(0.15f, {10, 0}), easeElasticOut(moveBy(0.5f, {-10, 0})));
    const Action goOn = winsCoin ? call([this, partsNow] { onCheckpoint(partsNow); })
                                 : sequence(delayFor(0.5f), call([this] { withdraw(Type::Step, 0); }));
    // The shake runs beside the fill, while goOn waits for the fill to end.
    _panel->run(sequence(sound("show_1"), easeBackOut(moveBy(0.5f, drop)), sound("load"),
                         spawn(shake, sequence(fill(from, percentAt(_parts, step)), goOn))));
}

Action KQLessonProgress::fill(float from, float to) {
    const auto show = [this](float percent) {
        _bar->setPercent(percent);
        // Keeps the sparks at the tip of the bar: at 50 percent of a width of 400 they stand at
        // 200.
        _sparks->setX(_bar->getWidth() * percent / 100);
    };
    const auto start = [this, show, from] {
        show(from);
        _sparks->start();
    };
    return sequence(call(start), easeQuintIn(tween(0.5f, from, to, show)), call([this] { _sparks->stop(); }));
}

void KQLessonProgress::onCheckpoint(int part) {
    // The new coin's own mark stays hidden until the flying coin lands on it.
    showMarks(part - 1);
    playSound("coin_show");
    GAFWrapper* coin = GAFWrapper::createGAF("GAFs/ui/lesson_coin/coin.gaf");
    coin->setPosition({getWidth() / 2, -100});
    addChild(coin);
    coin->play(true);
    addGlow(coin);

    const auto flyToMark = [this, coin, part] {
        // The mark's place is read when the flight begins. By then the panel has finished dropping
        // and shaking, so the coin aims at where the mark rests.
        const Vec2 mark = need(fmt::format("coin_{}", part))->getWorldPosition();
        coin->run(sequence(easeQuintIn(spawn(moveTo(1, mark), scaleTo(1, 0.17f))),
                           call([this, part] { landCoin(part); }), removeSelf()));
    };
    coin->run(
        sequence(easeQuadOut(moveTo(1, getContentSize().center())), delayFor(1), sound("coin_drop"), call(flyToMark)));
}

void KQLessonProgress::landCoin(int part) {
    const bool isLast = part == partCount;
    playSound(isLast ? "coin_collected_2" : "coin_collected");
    Node* place = need(fmt::format("node_{}", part));
    if (Particles* burst = Particles::create("lesson_checkpoint.plist")) {
        burst->setPosition(place->getContentSize().center());
        burst->setScale(0.75f);
        burst->setRemovesWhenDone(true);
        place->addChild(burst);
    }
    addBehind(place, "GAFs/ui/lesson_coin_place/coin_place.gaf", false);

    const auto goOn = [this, part, isLast] {
        // An earlier coin is reported after the panel has gone. The last one is reported with the
        // panel still in place, because the diamond needs it.
        if (!isLast) return withdraw(Type::Coin, part);
        if (_delegate) _delegate->onProgressAnimated(Type::Coin, part);
    };
    Node* mark = need(fmt::format("coin_{}", part));
    mark->setVisible(true);
    mark->setScale(0);
    mark->run(sequence(delayFor(0.75f), easeBackOut(scaleTo(0.5f, 1.25f)), call(goOn)));
    // The final starts 1 second after landing and the coin is reported at 1.25, but the diamond
    // takes 2 seconds more. The delegate therefore hears of the coin first and the diamond second.
    if (isLast) _final.after(1, [this] { onFinal(); });
}

void KQLessonProgress::onFinal() {
    playSound("last_load");
    _bar->run(fill(_bar->getPercent(), 100));
    GAFWrapper* glow = addGlow(_diamond);
    glow->setScale(0.25f);
    glow->setOpacity(0);
    glow->run(fadeIn(0.25f));

    const auto praise = [] {
        math::AudioHelper::getInstance()->playDodEroza(
            fmt::format("sounds/did_ezeri/Get_diamond_{}.mp3", randomInt(1, 3)));
    };
    // The screen's centre is converted to the panel's coordinates, in which the diamond moves.
    const Vec2 middle = _panel->toLocal(visibleSize().center());
    _diamond->run(sequence(delayFor(1), sound("diamond_show"), call(praise),
                           spawn(easeQuintOut(moveTo(1, middle)), easeBackOut(scaleTo(1, 4))),
                           call([this] { release(Type::Diamond, 0); })));
}

void KQLessonProgress::withdraw(Type type, int value) {
    // Undoes the drop exactly, so the next setStep starts from the same height.
    _panel->run(sequence(sound("hide"), easeBackIn(moveBy(0.5f, Vec2{} - drop)),
                         call([this, type, value] { release(type, value); })));
}

void KQLessonProgress::release(Type type, int value) {
    kqhelper::ui::doDisappearGradient(this);
    setTouchEnabled(false);
    if (_delegate) _delegate->onProgressAnimated(type, value);
}
