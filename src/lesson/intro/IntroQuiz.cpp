#include "lesson/intro/IntroQuiz.h"

#include "core/media/GAFAnimation.h"
#include "engine/media/Skeleton.h"
#include "quiz/content/media/GAFAnimationPool.h"

using namespace engine;

namespace {

constexpr std::string_view skeletonFilm = "all-animation";

}  // namespace

Node* IntroQuiz::createFilm() {
    const std::string file = fileEndingIn(".gaf");
    GAFAnimation* film = file.empty() ? nullptr : GAFAnimationPool::getInstance()->getGAFOFullpath(file);
    if (film) film->setAnchorPoint(anchor::center);
    return film;
}

void IntroQuiz::playFilm(Node* film, float narrationSeconds) {
    static_cast<GAFAnimation*>(film)->play(false, [this] { guidedVideoDone(); });
    if (narrationSeconds > 0) film->run(sequence(delayFor(narrationSeconds), hideSelf()));
}

Node* IntroQuizSpine::createFilm() {
    Skeleton* film = Skeleton::create(fileEndingIn(".json"), fileEndingIn(".atlas"));
    return film && film->getDuration(skeletonFilm) > 0 ? film : nullptr;
}

void IntroQuizSpine::playFilm(Node* film, float) {
    auto* skeleton = static_cast<Skeleton*>(film);
    skeleton->onTrackEvent([this](TrackEvent event, const TrackEntry&) {
        if (event == TrackEvent::Complete) guidedVideoDone();
    });
    skeleton->setAnimation(0, skeletonFilm);
}
