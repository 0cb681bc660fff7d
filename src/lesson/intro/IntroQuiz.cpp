#include "lesson/intro/IntroQuiz.h"

#include "core/media/GAFAnimation.h"
#include "engine/media/Skeleton.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;

namespace {

constexpr std::string_view skeletonFilm = "all-animation";

/// A film whose pictures show words has its Vietnamese files in a folder "vi/" beside it.
std::string inContentLanguage(const std::string& file) {
    const std::size_t name = file.rfind('/') + 1;
    return file.empty() ? file : math::resource::ResHelper::inContentLanguage(file.substr(0, name), file.substr(name));
}

}  // namespace

Node* IntroQuiz::createFilm() {
    const std::string file = inContentLanguage(fileEndingIn(".gaf"));
    GAFAnimation* film = file.empty() ? nullptr : GAFAnimationPool::getInstance()->getGAFOFullpath(file);
    if (!film) return nullptr;
    film->setAnchorPoint(anchor::center);
    // Drawn at its own frames a second to its end: oftener would show nothing more.
    film->setFollowed(true, film->getFps());
    return film;
}

void IntroQuiz::playFilm(Node* film, float narrationSeconds) {
    static_cast<GAFAnimation*>(film)->play(false, [this] { guidedVideoDone(); });
    if (narrationSeconds > 0) film->run(sequence(delayFor(narrationSeconds), hideSelf()));
}

Node* IntroQuizSpine::createFilm() {
    Skeleton* film =
        Skeleton::create(inContentLanguage(fileEndingIn(".json")), inContentLanguage(fileEndingIn(".atlas")));
    if (!film || film->getDuration(skeletonFilm) <= 0) return nullptr;
    // Its bones move at every step, and it is drawn so to its end.
    film->setFollowed(true);
    return film;
}

void IntroQuizSpine::playFilm(Node* film, float) {
    auto* skeleton = static_cast<Skeleton*>(film);
    skeleton->onTrackEvent([this](TrackEvent event, const TrackEntry&) {
        if (event == TrackEvent::Complete) guidedVideoDone();
    });
    skeleton->setAnimation(0, skeletonFilm);
}
