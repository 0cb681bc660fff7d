// The ways back to the lesson map after which it moves on. From any scene but the lesson player they only fade.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Records.h"
#include "lesson/KQTransitionScene.h"

namespace lesson {

/// Tells the lesson map to move on. Its data is the id of the lesson that was played.
constexpr std::string_view moveNextEvent = "event.move.next.lesson";

/// The name of the lesson's item on the map, by which the diamond finds it.
std::string itemName(const kq::db::Lesson& lesson);

/// The name of the popup that tells the grown-up that the lesson's progress is not stored yet.
constexpr const char* unsavedPopupName = "popup_progress_unsaved";
/// Tells the grown-up, in the scene, that the progress is not stored, why, and how much room it needs, and offers to
/// try again: once it is stored the lesson map moves on.
void tellUnsaved(engine::Scene& scene, const kq::db::Lesson& lesson);

}  // namespace lesson

/// For a lesson that is left with its first two parts done.
class KQTransition2CoinLesson final : public KQTransitionScene {
public:
    static KQTransition2CoinLesson* create(float seconds) { return engine::make<KQTransition2CoinLesson>(seconds); }
    using KQTransitionScene::KQTransitionScene;

private:
    void onBegin(engine::Scene* from, engine::Scene* to) override;
    void onArrived(engine::Scene* to) override;

    std::optional<kq::db::Lesson> _lesson;
};

/// For a finished lesson: carries the diamond across the fade, and flies it into the lesson's item.
class KQTransitionFinishLesson final : public KQTransitionScene {
public:
    static KQTransitionFinishLesson* create() { return engine::make<KQTransitionFinishLesson>(); }
    KQTransitionFinishLesson() : KQTransitionScene(1) {}

private:
    void onBegin(engine::Scene* from, engine::Scene* to) override;
    void onArrived(engine::Scene* to) override;

    std::optional<kq::db::Lesson> _lesson;
    engine::Ref<Node> _diamond;
};

/// For a lesson whose progress could not be stored: it moves nothing on, and tells the grown-up so.
class KQTransitionUnsavedLesson final : public KQTransitionScene {
public:
    static KQTransitionUnsavedLesson* create() { return engine::make<KQTransitionUnsavedLesson>(); }
    KQTransitionUnsavedLesson() : KQTransitionScene(1) {}

private:
    void onBegin(engine::Scene* from, engine::Scene* to) override;
    void onArrived(engine::Scene* to) override;

    std::optional<kq::db::Lesson> _lesson;
};
