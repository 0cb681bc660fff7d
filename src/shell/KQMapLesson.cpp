/*
 * Lays the lessons of a skill along a winding line, marks how far the child has come, and moves on
 * when a lesson ends. The constructor first builds the path, which fills the list of stops and
 * sets the clip of the solid line; counting, scrolling and the event handlers all lean on these
 * two. When a lesson ends, the map either closes and reports the skill as finished, or marks the
 * stop and, if the next one is locked, opens it. The count of parts taken at opening tells new
 * progress from a repeat, and also picks the spoken invitation.
 */
#include "shell/KQMapLesson.h"

#include "analytics/EventLogger.h"
#include "core/Json.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "data/Profile.h"
#include "engine/Engine.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "lesson/LessonEndTransitions.h"
#include "quiz/content/geometry/TexturedSpline.h"
#include "quiz/content/media/AudioHelper.h"
#include "settings/prompts/RatingManager.h"
#include "shell/Events.h"
#include "shell/KQLessonItem.h"
#include "shell/LessonPath.h"

using namespace engine;
using kq::db::Lesson;

namespace {

constexpr int lastAnchor = 50;
/// Between a lesson shown whole and the edge of the window.
constexpr float edgeRoom = 24;

std::vector<Vec2> readTrail() {
    std::vector<Vec2> trail;
    for (const Json& point : Json::fromFile("map.json").getArray()) {
        trail.emplace_back(point[0].getInt(0), point[1].getInt(0));
    }
    return trail;
}

/// Where on the trail the skill's path begins. It is drawn once, so that each skill keeps a shape of its own.
int anchorOf(int skillId) {
    const std::string key = fmt::format("map.anchor.skill.{}", skillId);
    int anchor = TWDefault::getInstance()->getIntegerForKey(key);
    if (anchor <= 0 || anchor > lastAnchor) {
        anchor = randomInt(0, lastAnchor);
        TWDefault::getInstance()->setIntegerForKey(key, anchor);
    }
    return anchor;
}

void say(const std::string& line) {
    math::AudioHelper::getInstance()->playDodEroza(fmt::format("sounds/did_ezeri/{}.mp3", line));
}

/// The stop ducks, changes, and springs back.
Action popInto(Callback change) {
    // The change happens at the smallest size, where the swap shows least. The whole takes about
    // 1.1 seconds, a length that moveToNextLesson reads from the action to time what follows.
    return sequence(scaleTo(0.1f, 0.9f), call(std::move(change)), easeElasticOut(scaleTo(1, 1)));
}

/// The diamond that a lesson with every part done flew into its stop would cover the stop's new look.
void markDone(KQLessonItem* item) {
    item->setState(Lesson::State::Learned);
    if (Node* diamond = item->getChildByName("diamond")) diamond->removeFromParent();
}

}  // namespace

KQMapLesson::KQMapLesson(kq::db::Skill skill) : _skill(std::move(skill)) {
    kqhelper::ui::loadScreen(*this, "csb/lesson/map.csb", {{"onClose", [this] { doDisappear(); }}});
    setTouchEnabled(true);
    kqhelper::ui::addGradientOverlay(this);
    showName();

    const std::vector<Lesson> lessons = shell::lessonsWithProgress(_skill.skill_id);
    need("lb.map.empty")->setVisible(lessons.empty());
    // Without lessons there is no solid line, and the handlers below use it unchecked, so they
    // must not be set up.
    if (lessons.empty()) return;
    buildPath(lessons);
    // Counting goes over the stops, so it has to wait for buildPath.
    _partsAtOpen = countPartsDone();
    // The solid line is as wide as the current stop's x, so its width serves as the place to
    // scroll to.
    scrollTo(_walkedPath->getWidth());
    speakName();

    events::on(*this, shell::prepareToLearnEvent, [this] { _hasChosen = true; });
    events::on(*this, shell::lessonLockedEvent, [this] { scrollTo(_walkedPath->getWidth()); });
    events::on(*this, lesson::moveNextEvent, [this](const Value& id) { moveToNextLesson(id.asInt()); });
}

void KQMapLesson::showName() {
    auto* name = need<Text>("name");
    name->setText(kqhelper::language::getCourseName("skill", _skill.skill_id, _skill.name));
    Node* plate = need("name_background");
    // The plate follows the text's width, so the text must be set first: a name 200 wide gets a
    // plate of 250.
    plate->setContentSize({name->getWidth() + 50, plate->getHeight()});
}

void KQMapLesson::speakName() {
    const auto invite = [this] {
        // Whether a lesson has been opened is asked when the invitation falls due, two seconds
        // after the skill's name has been spoken, so a choice made in between keeps it silent.
        if (!_hasChosen) say(_partsAtOpen > 0 ? "Continue_skill" : "Start_skill");
    };
    math::AudioHelper::getInstance()->playDodEroza(
        kqhelper::ui::getSkillAudio(_skill.skill_id), *this,
        [this, invite](const std::string&) { _invitation.after(2, invite); });
}

void KQMapLesson::buildPath(const std::vector<Lesson>& lessons) {
    const std::vector<Vec2> stops =
        shell::placeStops(readTrail(), anchorOf(_skill.skill_id), lessons.size(), visibleSize().width);
    // This needs at least one lesson, which the constructor's early return ensures.
    const float endX = stops[lessons.size() - 1].x;

    auto* scroll = need<ScrollView>("scroll");
    scroll->setInnerSize({endX + shell::pathEndMargin, scroll->getHeight()});
    Node* land = need("map_image");
    // The land is only ever widened; a short path leaves it at its own width.
    if (const float width = scroll->getInnerSize().width; width > land->getWidth()) {
        doLayout(*land, {width, land->getHeight()});
    }

    const auto current = std::ranges::find(lessons, Lesson::State::Current, &Lesson::state);
    addLine(stops, "ui/line_stripe.png", endX);
    // The solid line is added after the striped one so as to lie over it. With no current lesson
    // it runs to the last stop.
    _walkedPath = addLine(stops, "ui/line.png", current == lessons.end() ? endX : stops[current - lessons.begin()].x);
    for (size_t i = 0; i < lessons.size(); ++i) addStop(lessons[i], stops[i]);
}

// Either line is drawn along all the stops, and the clip cuts it off at `endX`. Widening the clip
// later uncovers more of the line without drawing it again. The clip is given back even when no
// line could be made.
Layout* KQMapLesson::addLine(const std::vector<Vec2>& stops, std::string_view texture, float endX) {
    Node* scroll = need("scroll");
    auto* clip = scroll->add<Layout>(Size{endX, scroll->getHeight()});
    clip->setClipping(true);
    if (TexturedSpline* line = TexturedSpline::create(stops, 20, texture)) {
        line->setAnchorPoint(anchor::bottomLeft);
        clip->addChild(line);
    }
    return clip;
}

void KQMapLesson::addStop(const Lesson& lesson, Vec2 place) {
    KQLessonItem* item = KQLessonItem::createView(lesson);
    item->setName(lesson::itemName(lesson));
    item->setPosition(place);
    item->setScale(0);
    // The stops pop up in turn, by how many are in the list before this one: the first after 0.25
    // seconds, the third after 0.25 + 0.15 * 2 = 0.55.
    item->run(sequence(delayFor(0.25f + 0.15f * _items.size()), easeBackOut(scaleTo(0.5f, 1))));
    need("scroll")->addChild(item);
    _items.push_back(item);
}

void KQMapLesson::scrollTo(float x) {
    auto* scroll = need<ScrollView>("scroll");
    const float width = scroll->getWidth();
    const float hidden = scroll->getInnerSize().width - width;
    // When everything fits there is nothing to scroll, and the division at the end would be by
    // zero.
    if (hidden <= 0) return;
    // The place goes to the middle where the ends allow: in a window 1000 wide over a path of
    // 3000, x = 1500 gives 1000 of 2000 hidden, or 50 percent.
    float offset = std::clamp(x - width / 2, 0.f, hidden);
    // The first lesson is shown whole or not at all: scroll less while the place stays in sight, and else further.
    if (!_items.empty()) {
        const KQLessonItem& first = *_items.front();
        const float room = first.getWidth() / 2 + edgeRoom;
        const float wholeUpTo = first.getX() - room;
        if (offset > wholeUpTo && offset < first.getX() + room) {
            // Take a window 300 wide and a first stop at 200 with a room of 100, so that offsets
            // between 100 and 300 would cut it. For x = 300 the offset 150 becomes 100, which
            // keeps x in sight at 200. For x = 400 the offset 250 becomes 300, past the first
            // stop, as 100 would push x too near the edge.
            offset = x - wholeUpTo <= width - room ? std::max(0.f, wholeUpTo) : std::min(hidden, first.getX() + room);
        }
    }
    scroll->scrollToPercentHorizontal(offset / hidden * 100, 0.5f);
}

void KQMapLesson::onEnter() {
    kq::logEvent("view_map_lesson", {{"skill_id", _skill.skill_id}, {"skill_name", _skill.name}});
    if (!std::exchange(_hasAppeared, true)) doAppear();
}

void KQMapLesson::onExit() {
    // The map can be closed in the middle of a spoken line, which would otherwise go on over the
    // main screen.
    math::AudioHelper::getInstance()->stopDodEroza();
}

void KQMapLesson::doAppear() {
    kqhelper::ui::doAppearGradient(this);
    Node* map = need("map");
    // The map starts a screen's height off and settles at 0; doDisappear moves it by the same
    // height the same way, so it leaves on the opposite side.
    map->setPosition({0, visibleSize().height});
    map->run(easeElasticOut(moveTo(1, {0, 0})));
}

void KQMapLesson::doDisappear() {
    kqhelper::ui::playTap();
    auto* map = need<Widget>("map");
    // The map takes no more touches while it slides out, and is removed at 0.75 seconds, when the
    // slide ends.
    map->setEnabled(false);
    map->run(easeCubicIn(moveBy(0.75f, {0, -visibleSize().height})));
    after(0.25f, [this] { kqhelper::ui::doDisappearGradient(this); });
    after(0.75f, [this] { removeFromParent(); });
}

int KQMapLesson::countPartsDone() const {
    int parts = 0;
    for (const KQLessonItem* item : _items) {
        // The profile is asked anew at each call, so a later count can be compared with the one
        // taken at opening.
        parts += kq::Profile::getInstance()->getStatusOfLesson(item->getLesson().lesson_id).learned_coin;
    }
    return parts;
}

void KQMapLesson::moveToNextLesson(int lessonId) {
    const auto found = std::ranges::find(_items, lessonId, [](auto* item) { return item->getLesson().lesson_id; });
    if (found == _items.end()) return;
    KQLessonItem* finished = *found;
    finished->showCube();

    const int parts = countPartsDone();
    // Both conditions are needed: in a skill that was complete when the map opened, repeating a
    // lesson leaves the count unchanged, and the skill is not reported as finished again.
    if (parts == shell::partsOfLesson * std::ssize(_items) && parts != _partsAtOpen) {
        doDisappear();
        return events::emit(shell::finishSkillEvent);
    }

    RatingManager::getInstance()->showRatingPopup();
    KQLessonItem* next = found + 1 == _items.end() ? nullptr : found[1];
    const Action pop = popInto([finished] { markDone(finished); });
    // A locked next stop is opened once the finished one has stopped popping. Otherwise the
    // finished stop pops if all its parts are done, and if not it changes without a show.
    if (next && next->getLesson().state == Lesson::State::Locked) {
        audio::play("sounds/progress/coin_collected.mp3");
        finished->run(pop);
        after(pop.getDuration(), [this, next] { advanceTo(next); });
    } else if (finished->getLesson().learned_coin == shell::partsOfLesson) {
        finished->run(pop);
    } else {
        markDone(finished);
    }
}

void KQMapLesson::advanceTo(KQLessonItem* next) {
    audio::play("sounds/progress/wind_whoos.mp3");
    say(fmt::format("New_lesson_{}", randomInt(1, 2)));
    // The map scrolls only when the next stop is near or past the right edge: in a view 1280 wide,
    // beyond 1180.
    if (next->getWorldPosition().x > visibleSize().width - 100) scrollTo(next->getX());
    // Widening the clip lets the solid line run on to the next stop, and also moves the place to
    // which a tap on a locked lesson scrolls back.
    _walkedPath->run(resizeTo(0.25f, {next->getX(), _walkedPath->getHeight()}));
    // The line needs 0.25 seconds to get there, so the stop opens only after it has arrived.
    after(0.45f, [next] {
        audio::play("sounds/progress/huzz_pop.mp3");
        next->run(popInto([next] { next->setState(Lesson::State::Current); }));
    });
}
