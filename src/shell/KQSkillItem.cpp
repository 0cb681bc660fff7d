/*
 * Shows one skill as an island that rises into view, changes with its distance from the middle of
 * the screen and opens the lesson map when tapped there. Its movements are all measured from the
 * resting place that the constructor reads from the layout. The look follows from the distance
 * alone, except while the completion effect plays, when a flag keeps fitToPlace() away.
 */
#include "shell/KQSkillItem.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFWrapper.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "shell/KQMapLesson.h"
#include "shell/LessonPath.h"

using namespace engine;

namespace {

constexpr Vec2 belowScreen{0, -800};
/// How far from the middle of the screen an island may lie and still open.
constexpr float reach = 20;

}  // namespace

KQSkillItem::KQSkillItem(kq::db::Skill skill) : _skill(std::move(skill)) {
    loadLayout(*this, "csb/skill_item.csb", {{"onSelect", [this] { onSelect(); }}});
    _background = need("bg");
    _restingPlace = _background->getPosition();
    // The island's palm sways and its chest glints by themselves; on a screen left alone they rest.
    need("chest")->setAmbient(true);
    need<Text>("name")->setText(kqhelper::language::getCourseName("skill", _skill.skill_id, _skill.name));
    need<ImageView>("thumb")->setPicture(kqhelper::ui::getSkillThumb(_skill.skill_id));
}

void KQSkillItem::onEnter() {
    const auto lessons = shell::lessonsWithProgress(_skill.skill_id);
    // Only lessons with exactly all three parts count here. Two parts are enough to open the next
    // lesson, but not to count as finished.
    const auto finished = std::ranges::count(lessons, shell::partsOfLesson, &kq::db::Lesson::learned_coin);
    need<Text>("progress")->setText(fmt::format("{}/{}", finished, lessons.size()));

    // The island may come on stage again while it is still moving, or after sink() has left it
    // below the screen. Stopping it and starting from the stored place keeps such leftovers from
    // adding up.
    _background->stopAllActions();
    _background->setPosition(_restingPlace + belowScreen);
    _background->run(easeQuadOut(moveTo(0.5f, _restingPlace)));
}

void KQSkillItem::sink(Callback done) {
    _background->run(sequence(easeQuadOut(moveBy(0.5f, belowScreen)), call(std::move(done))));
}

float KQSkillItem::distanceFromMiddle() const {
    return std::abs(getWorldBox().center().x - visibleSize().width / 2);
}

// At a quarter of the screen's width from the middle, nearness is 0.5 and the grey 192; from half
// the width on, it stays at 128.
void KQSkillItem::fitToPlace() {
    if (_isShowingOff) return;
    const float distance = distanceFromMiddle();
    const float nearness = std::max(0.f, 1 - distance / (visibleSize().width / 2));
    const int grey = 128 + static_cast<int>(nearness * 128);
    setColor({grey, grey, grey});
    _background->setScale(scaleAt(distance));
}

// Twice the size in the middle, 1.4 at a distance of 360, and the floor of 0.8 from 1440 on.
float KQSkillItem::scaleAt(float distance) {
    return std::max(0.8f, 2 - std::sqrt(distance / 1000));
}

float KQSkillItem::halfWidthAt(float distance) const {
    return _background->getWidth() / 2 * scaleAt(distance);
}

Rect KQSkillItem::islandInMiddle() const {
    const Vec2 place{visibleSize().width / 2, toWorld(_restingPlace).y};
    return Rect::around(place, _background->getContentSize() * scaleAt(0));
}

void KQSkillItem::runEffectComplete() {
    _isShowingOff = true;
    setColor(colors::white);
    playTimeline(*this, "complete", [this] {
        // The flag has to fall first, or fitToPlace() would return at once and the island would
        // miss what moved during the effect.
        _isShowingOff = false;
        fitToPlace();
    });

    GAFWrapper* burst = GAFWrapper::createGAF("GAFs/ui/effect_complete_skill/effect.gaf");
    burst->setPosition({45, 15});
    need("complete")->addChild(burst);
    burst->after(0.3f, [burst] { burst->play(false, [burst] { burst->removeFromParent(); }); });
}

// Each tap is logged, also one on an island too far from the middle to open.
void KQSkillItem::onSelect() {
    kq::logEvent("select_skill", {{"skill_id", _skill.skill_id}, {"skill_name", _skill.name}});
    if (distanceFromMiddle() <= reach) onSelectDL();
}

void KQSkillItem::onSelectDL() {
    kqhelper::ui::playTap();
    stage::running()->addChild(KQMapLesson::createView(_skill));
}
