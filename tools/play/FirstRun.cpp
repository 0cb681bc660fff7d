#include "tools/play/FirstRun.h"

#include <algorithm>
#include <sstream>

#include "data/Profile.h"
#include "engine/Log.h"
#include "shell/KQLessonItem.h"
#include "shell/KQMain.h"
#include "shell/KQSkillItem.h"
#include "shell/LessonPath.h"
#include "tools/play/Player.h"

using namespace engine;
using kq::db::Lesson;

namespace play {
namespace {

/// More screens than the first run has before the main one.
constexpr int longestWayToMain = 24;
/// The choice of Pre-K on the screen of grades.
constexpr std::string_view preKButton = "grade_295";

/// A parent and a child who open the app for the first time. Each step says whether it went as it should.
class Family {
public:
    Family(const Options& options, const Report& report) : _app(options), _report(report) {}

    void playFirstRun() {
        const std::pair<const char*, std::function<bool()>> steps[] = {
            {"language", [&] { return press(languageButton()); }},
            {"welcome-1", [&] { return press("button_next"); }},
            {"welcome-2", [&] { return press("button_next"); }},
            {"welcome-3", [&] { return press("button_next"); }},
            {"gate", [&] { return passGate(); }},
            {"sign-up", [&] { return press("lb.ap.have.not.account.sign.up"); }},
            {"no-account", [&] { return press("skip_button"); }},
            {"name", [&] { return nameTheChild(); }},
            {"age", [&] { return giveTheAge(); }},
            {"avatar", [&] { return press("button_next"); }},
            {"grade", [&] { return chooseTheGrade(); }},
            {"skill", [&] { return chooseSkill(); }},
            {"lesson", [&] { return chooseLesson(); }},
            {"download", [&] { return press("button_download") && press("button_ok"); }},
            {"start", [&] { return press("button_learn"); }},
            {"play", [&] { return playLesson(); }},
            {"unlocked", [&] { return seeNextLessonUnlocked(); }},
        };
        for (const auto& [name, take] : steps) {
            if (!takeStep(name, take)) return;
        }
    }

    /// Goes from whatever screen a launch on a used data folder opens with to a finished lesson.
    void carryOn() {
        // An earlier launch may have stopped before it finished a lesson, and then there is none to find learned.
        const bool finishedBefore = heldAFinishedLesson();
        // What each screen before the main one shows, and how it is passed when that is not a press of what it
        // shows. The first that is there is taken.
        const Screen screens[] = {
            {"language", languageButton(), {}},
            {"gate", "label_formula", [&] { return passGate(); }},
            {"sign-up", "lb.ap.have.not.account.sign.up", {}},
            {"no-account", "skip_button", {}},
            {"name", "btn_female", [&] { return nameTheChild(); }},
            {"age", "button_age_5", [&] { return giveTheAge(); }},
            {"grade", preKButton, [&] { return chooseTheGrade(); }},
            {"child", "button_select", {}},
            {"page", "button_next", {}},
        };
        const auto shown = [&]() -> const Screen* {
            const auto found = std::ranges::find_if(screens, [&](const Screen& each) { return _app.find(each.mark); });
            return found == std::end(screens) ? nullptr : found;
        };
        const auto isAtMain = [&] { return _app.find<KQMain>() != nullptr; };
        for (int count = 0; count < longestWayToMain; ++count) {
            _app.waitUntil([&] { return !stage::isInTransition() && (isAtMain() || shown()); });
            _app.wait(settleSeconds);
            if (isAtMain()) break;
            const Screen* screen = shown();
            if (!screen) return void(takeStep("unknown", [] { return false; }));
            if (!takeStep(
                    screen->name, screen->pass ? screen->pass : [&] { return press(screen->mark); }))
                return;
        }
        // The lesson that the earlier launch finished is still learned, in whatever language the screens now are.
        const std::pair<const char*, std::function<bool()>> lesson[] = {
            {"skill", [&] { return chooseSkill(); }},
            {"kept", [&] { return await([&] { return lessonIn(Lesson::State::Learned); }) != nullptr; }},
            {"lesson", [&] { return chooseLesson(); }},
            {"download", [&] { return fetchIfMissing(); }},
            {"start", [&] { return press("button_learn"); }},
            {"play", [&] { return playLesson(); }},
        };
        for (const auto& [name, take] : lesson) {
            if (name == std::string_view("kept") && !finishedBefore) continue;
            if (!takeStep(name, take)) return;
        }
    }

private:
    struct Screen {
        const char* name;
        std::string_view mark;
        std::function<bool()> pass;
    };

    /// Whether a child of the data folder has a lesson saved as passed.
    static bool heldAFinishedLesson() {
        const kq::Profile& profiles = *kq::Profile::getInstance();
        return std::ranges::any_of(profiles.getProfiles(), [&](const kq::db::Profile& child) {
            const auto progress = profiles.progressOf(child.profile_id);
            return progress && std::ranges::any_of(progress->lessons, [](const kq::LessonProgress& lesson) {
                       return lesson.status.learned_coin >= shell::partsToPass;
                   });
        });
    }

    /// Reports how the step went. False when it went wrong, which has been shown.
    bool takeStep(const char* name, const std::function<bool()>& take) {
        _step = name;
        const bool wentWell = take();
        const ValueVector missing = Session::takeMissing();
        _report({{"ok", wentWell && missing.empty()}, {"step", name}, {"missing", missing}});
        if (wentWell) return true;
        shoot("-stuck");
        std::fputs(_app.describe().c_str(), stderr);
        return false;
    }

    /// The lesson popup offers a download only when an archive is missing.
    bool fetchIfMissing() {
        const auto offer = [&] {
            Node* download = _app.find("button_download");
            return download ? download : _app.find("button_learn");
        };
        if (!await(offer)) return false;
        return !_app.find("button_download") || (press("button_download") && press("button_ok"));
    }

    void shoot(std::string_view suffix = {}) { _app.shoot(fmt::format("{:02}-{}{}", ++_shots, _step, suffix)); }

    /// Waits until something is there and has come to rest, and takes a picture.
    Node* await(const std::function<Node*()>& look) {
        if (!_app.waitUntil([&] { return !stage::isInTransition() && look(); })) return nullptr;
        _app.wait(settleSeconds);
        shoot();
        return look();
    }

    bool press(std::string_view name) {
        if (!_app.tap(await([&] { return _app.find(name); }))) return false;
        _app.wait(1);
        return true;
    }

    bool passGate() {
        const Node* formula = await([&] { return _app.find("label_formula"); });
        if (!formula) return false;
        int first = 0, second = 0;
        char sign = 0;
        std::istringstream(formula->getShownText()) >> first >> sign >> second;
        return _app.tap(fmt::format("numpad_{}", sign == '-' ? first - second : first + second));
    }

    const char* languageButton() const {
        return _app.options().language == kqhelper::language::Vietnamese ? "button_vietnamese" : "button_english";
    }

    /// The child is a girl named Mai, of five, in Pre-K.
    bool nameTheChild() {
        if (!await([&] { return _app.find("btn_female"); })) return false;
        _app.type("Mai");
        return press("btn_female") && press("button_next");
    }
    bool giveTheAge() { return press("button_age_5") && press("button_next"); }
    bool chooseTheGrade() { return press(preKButton) && press("button_next"); }

    bool chooseSkill() {
        if (!await([&] { return _app.find<KQMain>(); })) return false;
        _app.wait(settleSeconds);
        if (_app.find("button_ok") && !press("button_ok")) return false;
        return _app.tap(await([&]() -> Node* {
            for (KQSkillItem* island : _app.findAll<KQSkillItem>()) {
                if (island->containsWorldPoint({visibleSize().width / 2, island->getWorldBox().center().y}))
                    return island;
            }
            return nullptr;
        }));
    }

    KQLessonItem* lessonIn(Lesson::State state) {
        for (KQLessonItem* item : _app.findAll<KQLessonItem>()) {
            if (item->getLesson().state == state) return item;
        }
        return nullptr;
    }

    bool chooseLesson() {
        return _app.tap(await([&] { return lessonIn(Lesson::State::Current); }));
    }

    bool playLesson() {
        return play::playLesson(_app, [this] { shoot(); });
    }

    bool seeNextLessonUnlocked() {
        return await([&] { return lessonIn(Lesson::State::Learned) ? lessonIn(Lesson::State::Current) : nullptr; });
    }

    Session _app;
    const Report& _report;
    std::string _step;
    int _shots = 0;
};

}  // namespace

void playFirstRun(const Options& options, const Report& report) {
    Family(options, report).playFirstRun();
}

void carryOnFirstRun(const Options& options, const Report& report) {
    Family(options, report).carryOn();
}

}  // namespace play
