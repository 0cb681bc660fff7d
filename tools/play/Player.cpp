#include "tools/play/Player.h"

#include <set>

#include "data/Curriculum.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "games/framework/TWGameBase.h"
#include "lesson/KQGameScene.h"
#include "lesson/KQIngameOnboard.h"
#include "lesson/KQTransitionScene.h"
#include "quiz/content/Options.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/QuizGuideCenter.h"
#include "services/content/LessonDetails.h"
#include "tools/play/Clumsy.h"
#include "tools/play/Solvers.h"
#include "tools/play/WindowCheck.h"

using namespace engine;

namespace play {
namespace {

/// An activity that is not over after this much game time is stuck.
constexpr double patienceSeconds = 600;
constexpr double randomSeconds = 60;
constexpr double longestLessonSeconds = 1800;
constexpr int blundersPerActivity = 8;
constexpr int stepsBetweenLooks = 6;

bool takesTouches(Node* activity) {
    const auto* quiz = dynamic_cast<Math_Quiz*>(activity);
    return quiz ? quiz->getState() == Math_Quiz::State::playing && quiz->isControlEnabled() : activity != nullptr;
}

/// Whether the activity waits for the child to act, with what it asks for on the screen.
bool waitsForChild(Node& activity) {
    if (const auto* game = dynamic_cast<TWGameBase*>(&activity)) return game->isWaitingForChild();
    return takesTouches(&activity);
}

using OutcomeSlot = std::shared_ptr<std::optional<Outcome>>;

/// Opens the lesson player on the one activity, and waits until that runs or has been refused.
OutcomeSlot open(Session& app, const CourseEntry& entry) {
    app.clearStage();
    installFiles(entry);
    Scene* scene = KQGameScene::createScene({entry.activity});
    const auto outcome = std::make_shared<std::optional<Outcome>>();
    KQGameScene::of(scene)->setEntryObserver([outcome](const kq::db::RunActivity&, KQGameScene::Outcome how) {
        // A skipped activity was not played to its end.
        if (how == KQGameScene::Outcome::Skipped) *outcome = Outcome::Stuck;
        if (how == KQGameScene::Outcome::Refused) *outcome = Outcome::Refused;
        if (how == KQGameScene::Outcome::Finished) *outcome = Outcome::Finished;
    });
    stage::push(scene);
    app.waitUntil([&] { return outcome->has_value() || runningActivity(); });
    return outcome;
}

/// One play of one activity.
class Run {
public:
    Run(Session& app, const CourseEntry& entry) : _app(app), _entry(entry), _outcome(open(app, entry)) {}

    PlayResult play(Player player) {
        _app.waitUntil([this] { return isOver() || takesTouches(runningActivity()); }, 5);
        _app.wait(_entry.isGame() ? 5 : 1);
        shoot("1-start");
        if (player == Player::Random) {
            poke();
        } else {
            solve(player == Player::Clumsy ? blundersPerActivity : 0);
        }
        return {_outcome->value_or(Outcome::Stuck), touches(), seconds()};
    }

private:
    bool isOver() const { return _outcome->has_value(); }
    double seconds() const { return stage::time() - _startTime; }
    int touches() const { return _app.touchCount() - _startTouches; }
    void shoot(std::string_view moment) { _app.shoot(fmt::format("{}-{}", _entry.name(), moment)); }

    void solve(int blunders) {
        const Solver solver = solverFor(_entry.type());
        while (!isOver() && seconds() < patienceSeconds) {
            const int touchesBefore = touches();
            if (const Ref<Node> activity = runningActivity()) {
                lookAtWindow(*activity.get());
                if (blunders > 0 && takesTouches(activity) && randomInt(0, 3) > 0) {
                    --blunders;
                    blunder(_app, *activity.get());
                    _app.wait(randomFloat(0, 1));
                } else {
                    solver(_app, *activity.get());
                }
            }
            // The lesson covers a game from the step in which it has reported its end, which is then its last
            // picture.
            for (int step = 0; step < stepsBetweenLooks && !isOver(); ++step) _app.step();
            if (touches() > touchesBefore) shootAfterMove();
        }
        if (!_hasEndShot || !isOver()) shoot("3-end");
    }

    /// Touches anywhere for a minute, with the window checked as the activity waits and after each touch, as a child
    /// who pokes at random sees it.
    void poke() {
        while (seconds() < randomSeconds) {
            if (const Ref<Node> activity = runningActivity()) lookAtWindow(*activity.get());
            touchAtRandom(_app);
        }
        shoot("3-end");
    }

    /// Checks the pieces in the window when the activity has come to wait for the child, after each move, and while a
    /// piece has come that could not be judged yet. Such a piece is looked at again a step later, before the move,
    /// which may take it away. After a move that the activity goes on from without waiting, such as the drop that
    /// solves a quiz, what the child placed is looked at until it waits again.
    void lookAtWindow(Node& activity) {
        const bool waits = waitsForChild(activity);
        if (!waits && _touchesAtLook != touches()) _windowCheck.look(activity, WindowCheck::Moment::afterMove);
        const bool isDue = waits && (!_waitedAtLastLook || _touchesAtLook != touches() || _looksAgain);
        _waitedAtLastLook = waits;
        if (!isDue) return;
        _touchesAtLook = touches();
        _looksAgain = _windowCheck.look(activity);
        if (!_looksAgain) return;
        _app.step();
        if (waitsForChild(activity)) _looksAgain = _windowCheck.look(activity);
    }

    /// How many moves there will be is not known, so the middle is taken again each time their number has doubled.
    void shootAfterMove() {
        const auto* quiz = dynamic_cast<Math_Quiz*>(runningActivity());
        const bool isAnswered = quiz && quiz->getState() == Math_Quiz::State::answered;
        if (_nextMiddle == 1 || (!isAnswered && touches() >= _nextMiddle)) {
            shoot("2-middle");
            _nextMiddle = 2 * touches();
        }
        if (isAnswered) {
            _app.wait(0.4f);
            shoot("3-end");
            _hasEndShot = true;
        }
    }

    Session& _app;
    const CourseEntry& _entry;
    const double _startTime = stage::time();
    const int _startTouches = _app.touchCount();
    OutcomeSlot _outcome;
    int _nextMiddle = 1;
    bool _hasEndShot = false;
    WindowCheck _windowCheck;
    bool _waitedAtLastLook = false;
    int _touchesAtLook = 0;
    bool _looksAgain = false;
};

ValueMap describe(const CourseEntry& entry, const PlayResult& result, Player player) {
    constexpr const char* outcomeNames[] = {"finished", "refused", "stuck"};
    const ValueVector missing = Session::takeMissing();
    const bool isDone =
        player == Player::Random ? result.outcome != Outcome::Refused : result.outcome == Outcome::Finished;
    return {{"ok", isDone && missing.empty()},
            {"name", entry.name()},
            {"type", entry.type()},
            {"outcome", outcomeNames[static_cast<int>(result.outcome)]},
            {"touches", result.touches},
            {"game_seconds", std::round(result.gameSeconds * 100) / 100},
            {"missing", missing}};
}

/// A line for each option of a mode, with its modes that no play played; ok when there are none.
void reportUnplayedModes(const Report& report) {
    for (const kit::CountedOption& option : kit::countedModes()) {
        ValueVector unplayed;
        for (const std::string& mode : option.modes) {
            if (std::ranges::find(option.played, mode) == option.played.end()) unplayed.emplace_back(mode);
        }
        report({{"ok", unplayed.empty()}, {"type", option.kind}, {"option", option.option}, {"unplayed", unplayed}});
    }
}

}  // namespace

FirstPlayState::FirstPlayState(Session& app) : _app(app), _showsHints(Math_Quiz::guide()->isShowGuide()) {
    // The switch is kept among the settings, so that putting it back changes none.
    Math_Quiz::guide()->setShowGuide(_showsHints);
    _settings = engine::settings::all();
}

void FirstPlayState::start(std::uint32_t seed) const {
    _app.clearStage();
    Math_Quiz::guide()->setShowGuide(_showsHints);
    if (engine::settings::all() != _settings) {
        engine::settings::clear();
        for (const auto& [key, value] : _settings.asMap()) engine::settings::set(key, value);
        engine::settings::flush();
    }
    Math_Quiz::guide()->setShowGuide(_showsHints);
    seedRandom(seed);
}

Node* runningActivity() {
    const KQGameScene* player = KQGameScene::of(stage::running());
    if (!player) return nullptr;
    Node* activity = player->getRunningGame();
    if (!activity) activity = player->getRunningQuiz();
    return activity && activity->isOnStage() ? activity : nullptr;
}

Node* startActivity(Session& app, const CourseEntry& entry) {
    return open(app, entry)->has_value() ? nullptr : runningActivity();
}

PlayResult playActivity(Session& app, const CourseEntry& entry, Player player) {
    return Run(app, entry).play(player);
}

void openLesson(Session& app, const kq::db::Lesson& lesson) {
    const Owner owner;
    app.complete("fetch a lesson", [&](auto done) { kq::api::LessonDetails::call(owner, lesson.lesson_id, done); });
    KQGameScene::Activities activities;
    for (const kq::db::Activity& row : kq::Curriculum::getActivitiesOfLesson(lesson.lesson_id)) {
        installFiles({kq::db::RunActivity(row)});
        activities.emplace_back(row);
    }
    stage::push(KQGameScene::createScene(std::move(activities), lesson, true), KQTransitionScene::create(0.75f));
}

bool playLesson(Session& app, const std::function<void()>& look) {
    const auto isInLesson = [] { return KQGameScene::of(stage::running()) != nullptr; };
    if (!app.waitUntil(isInLesson)) return false;
    WeakRef<Node> seen;
    for (const double end = stage::time() + longestLessonSeconds; isInLesson() && stage::time() < end;) {
        app.wait(0.1f);
        if (app.find<KQIngameOnboard>()) {
            app.waitUntil([&] { return !stage::isInTransition() && app.find<KQIngameOnboard>(); });
            app.wait(settleSeconds);
            look();
            app.tap(app.find<KQIngameOnboard>());
            app.wait(1);
        } else if (const Ref<Node> activity = runningActivity(); activity && activity.get() != seen.get()) {
            seen = activity;
            app.wait(2 * settleSeconds);
            look();
        } else if (activity) {
            const auto* quiz = dynamic_cast<Math_Quiz*>(activity.get());
            const CourseEntry entry{quiz ? quiz->getGame() : KQGameScene::of(stage::running())->currentEntry()};
            solverFor(entry.type())(app, *activity.get());
        }
    }
    return !isInLesson();
}

std::vector<CourseEntry> chooseActivities(Session& app, const Selection& selection) {
    if (!selection.folder.empty()) return {entryInFolder(selection.folder, selection.type)};

    std::vector<CourseEntry> chosen;
    std::set<int> seen;
    for (const CourseEntry& entry : readCourse(app)) {
        const bool matches = (selection.type.empty() || entry.type() == selection.type) &&
                             (selection.name.empty() || entry.name() == selection.name);
        if (matches && seen.insert(entry.activity.getActivity().activity_id).second) chosen.push_back(entry);
    }
    if (chosen.empty()) throw std::invalid_argument("the course has no such activity");
    return chosen;
}

void listActivities(const Options& options, const Report& report) {
    Session app(options);
    app.skipFirstRun();
    for (const CourseEntry& entry : readCourse(app)) {
        report({{"ok", true},
                {"name", entry.name()},
                {"type", entry.type()},
                {"kind", entry.isGame() ? "game" : "quiz"},
                {"grade", entry.grade},
                {"skill", entry.skill},
                {"lesson", entry.activity.getActivity().lesson_id}});
    }
}

void playActivities(const Options& options, const Selection& selection, const Report& report) {
    Session app(options);
    app.skipFirstRun();
    const std::vector<CourseEntry> chosen = chooseActivities(app, selection);
    const FirstPlayState firstPlay(app);
    for (const CourseEntry& entry : chosen) {
        if (selection.countsModes) kit::countModesOf(entry.type());
        for (int round = 0; round < selection.seeds; ++round) {
            const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(round);
            firstPlay.start(seed);
            ValueMap line = describe(entry, playActivity(app, entry, selection.player), selection.player);
            line["seed"] = seed;
            report(std::move(line));
        }
    }
    if (selection.countsModes) reportUnplayedModes(report);
}

}  // namespace play
