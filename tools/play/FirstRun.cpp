#include "tools/play/FirstRun.h"

#include <sstream>

#include "engine/Log.h"
#include "lesson/KQLearnPopup.h"
#include "shell/KQLessonItem.h"
#include "shell/KQMain.h"
#include "shell/KQSkillItem.h"
#include "tools/play/Player.h"

using namespace engine;
using kq::db::Lesson;

namespace play {
namespace {

/// A parent and a child who open the app for the first time. Each step says whether it went as it should.
class Family {
public:
    Family(const Options& options, const Report& report) : _app(options), _report(report) {}

    void playFirstRun() {
        const bool isVietnamese = _app.options().language == kqhelper::language::Vietnamese;
        const std::pair<const char*, std::function<bool()>> steps[] = {
            {"language", [&] { return press(isVietnamese ? "button_vietnamese" : "button_english"); }},
            {"welcome-1", [&] { return press("button_next"); }},
            {"welcome-2", [&] { return press("button_next"); }},
            {"welcome-3", [&] { return press("button_next"); }},
            {"gate", [&] { return passGate(); }},
            {"sign-up", [&] { return press("lb.ap.have.not.account.sign.up"); }},
            {"no-account", [&] { return press("skip_button"); }},
            {"name", [&] { return typeName() && press("btn_female") && press("button_next"); }},
            {"age", [&] { return press("button_age_5") && press("button_next"); }},
            {"avatar", [&] { return press("button_next"); }},
            {"grade", [&] { return press("grade_295") && press("button_next"); }},
            {"skill", [&] { return chooseSkill(); }},
            {"lesson", [&] { return chooseLesson(); }},
            {"download", [&] { return press("button_download") && press("button_ok"); }},
            {"start", [&] { return press("button_learn"); }},
            {"play", [&] { return playLesson(); }},
            {"unlocked", [&] { return seeNextLessonUnlocked(); }},
        };
        for (const auto& [name, take] : steps) {
            _step = name;
            const bool wentWell = take();
            const ValueVector missing = Session::takeMissing();
            _report({{"ok", wentWell && missing.empty()}, {"step", name}, {"missing", missing}});
            if (wentWell) continue;
            shoot("-stuck");
            std::fputs(_app.describe().c_str(), stderr);
            return;
        }
    }

private:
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

    bool typeName() {
        if (!await([&] { return _app.find("btn_female"); })) return false;
        _app.type("Mai");
        return true;
    }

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

}  // namespace play
