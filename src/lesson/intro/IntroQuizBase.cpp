/*
 * Runs a short narrated lesson in steps, from an unpacked archive to a closing banner. Setup fills
 * the file list, tries the film and builds the screen; the start then leads through startIntro,
 * introduceTitle, leaveStage, startFilm, guidedVideoDone and showEnding to onComplete. A step
 * hands over to the next through a timer on _stage or the end of a voice or film, so freezing
 * these halts the chain. resetIntro brings everything back to the beginning, and replay, skip and
 * quit all pass through it.
 */
#include "lesson/intro/IntroQuizBase.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Zip.h"
#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"
#include "engine/draw/ClipNode.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "lesson/LessonRecord.h"
#include "lesson/intro/IntroMenu.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;
using math::resource::Image;

namespace {

// The card waits half of this above the top edge and comes down by all of it, so it rests 250
// below the edge.
constexpr float cardDrop = 500;
/// The card stands right of the middle, beside the host.
constexpr float cardShift = 120;
constexpr float nameShrinkStep = 5;
/// The "role" of an item whose name is something to do, such as "count to five".
constexpr int verbRole = 1;

// The mask's width follows the screen's height: at a height of 1000 it is 1340 wide, however wide
// the screen is.
ClipNode* makeWindow() {
    const Size screen = visibleSize();
    auto* mask = make<ImageView>("storaged_data/mask.png");
    mask->setFixedSize({1.34f * screen.height, screen.height});
    mask->setPosition(screen.center());
    auto* window = make<ClipNode>(mask);
    window->setAlphaThreshold(0.05f);
    return window;
}

// Without a callback the shorter form of playSequence is used, so an empty one is not handed on.
void play(GAFAnimation* mascot, const char* sequence, bool loop, Callback done = {}) {
    mascot->stopAnimation();
    if (!done) return mascot->playSequence(sequence, loop);
    mascot->playSequence(sequence, loop, std::move(done));
}

}  // namespace

void IntroQuizBase::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    createQuestionBar();
    _question->setVisible(false);
    ImageRef item;
    for (const ImageRef& each : getImageList()) {
        if (each->mediaType == math::resource::MediaType::Animation) item = each;
    }
    // With no animated item _stage and _menu stay null; onStartQuestion, resetIntro and
    // setMenuFull test for that.
    if (!item) return;
    unpack(item->path);
    // This film is a trial and joins no node; startFilm makes its own. It has to follow unpack,
    // which fills the list that fileEndingIn searches.
    math::requireSetup(createFilm() && !fileEndingIn(".mp3").empty(), "its archive lacks the film or the narration");
    chooseVoices(*item);
    buildScreen(item->getText("name_1"));
}

// Looks one folder deep. The contents of subfolders go in first and the top level last, and
// fileEndingIn searches from the back, so a top-level "a.mp3" wins over "x/b.mp3".
void IntroQuizBase::unpack(const std::string& archive) {
    const std::string folder = _gamePath + filmFolder();
    math::requireSetup(kqhelper::utils::unzip(archive, folder), "its archive is damaged");
    const std::vector<std::string> entries = files::list(folder);
    for (const std::string& entry : entries) {
        if (entry.ends_with('/')) std::ranges::copy(files::list(entry), std::back_inserter(_files));
    }
    _files.insert(_files.end(), entries.begin(), entries.end());
}

std::string IntroQuizBase::fileEndingIn(std::string_view extension) const {
    const auto file = std::find_if(_files.rbegin(), _files.rend(),
                                   [&](const std::string& each) { return each.ends_with(extension); });
    return file == _files.rend() ? "" : *file;
}

// The random choices are made once, at setup, so a replay speaks the same opening and ending.
void IntroQuizBase::chooseVoices(const Image& item) {
    const std::vector<std::string> name = item.getAudios("name_1");
    _openingVoices = {item.getComparisonValue("role") == verbRole
                          ? fmt::format("tutors/begin_verb_{}.mp3", randomInt(1, 2))
                          : fmt::format("tutors/begin_{}.mp3", randomInt(1, 6)),
                      name.empty() ? "common/tap.mp3" : name.front()};
    _endingVoice = fmt::format("tutors/end_{}.mp3", randomInt(1, 6));
}

void IntroQuizBase::writeName(Text& name, std::string title) {
    name.setText(math::text::capitalized(std::move(title)));
    // A long name gets smaller, 5 at a time, until it takes two lines at most, broken where the card breaks it.
    while (name.getLabel()->getLineCount() > 2 && name.getFontSize() > nameShrinkStep) {
        // The size stays above zero: 12 becomes 7, then 2, and there the loop stops even if three
        // lines remain.
        name.setFontSize(name.getFontSize() - nameShrinkStep);
    }
}

void IntroQuizBase::buildScreen(std::string title) {
    _stage = make<Node>();
    kqhelper::ui::loadScreen(*_stage, "csb/lesson/intro.csb");
    addChildNode(_stage);
    _card = _stage->need("card");
    _banner = _stage->need("banner");
    _practice = _stage->need("practice");
    writeName(*_card->need<Text>("name"), std::move(title));
    _window = makeWindow();
    _stage->addChild(_window, -1);

    // The menu is a child of the quiz and not of _stage, so setFrozen leaves it running and the
    // child can still press resume.
    _menu = make<IntroMenu>(LayoutBindings{{"onPaused", [this] { onPaused(); }},
                                           {"onSkipped", [this] { onSkipped(); }},
                                           {"onReplay", [this] { onReplay(); }},
                                           {"onQuitLesson", [this] { onQuitLesson(); }}});
    addChildNode(_menu, 3);
    // Must come last, since it uses the card, the banner, the window and the menu.
    resetIntro();
}

void IntroQuizBase::onStart() {
    after(0.5f, [this] { onStartQuestion(); });
}

void IntroQuizBase::onStartQuestion() {
    if (!_stage) return onExplanation(true);
    _state = State::playing;
    startIntro();
    enableControlQuiz();
}

void IntroQuizBase::startIntro() {
    guide()->setGuideDisabled();
    _playing = true;
    _menu->showButton();
    if (_replayMode) return startFilm();

    _card->run(easeQuintOut(moveBy(0.5f, {0, -cardDrop})));
    _mascot = GAFAnimationPool::getInstance()->getGAFO("zumbotalk");
    if (!_mascot) return introduceTitle();
    _mascot->setScale(1.3f);
    // In the same place whichever film follows.
    _mascot->setPosition({getWidth() / 2 - 490, -30});
    _stage->addChild(_mascot, 1);
    // The timer lets the mascot's callback return before introduceTitle stops that sequence and
    // plays another.
    play(_mascot, "uptalk", false, [this] { _stage->after(0, [this] { introduceTitle(); }); });
}

void IntroQuizBase::introduceTitle() {
    if (_mascot) play(_mascot, "talk", true);
    _voice = libs::SequenceAudio::speak(_openingVoices, *this, [this] { leaveStage(); });
}

// The card is gone after 0.8 seconds but the film starts at 0.5, so the two overlap for 0.3.
void IntroQuizBase::leaveStage() {
    if (_mascot) play(_mascot, "downtalk", false);
    _card->run(sequence(delayFor(0.3f), easeQuintOut(moveBy(0.5f, {0, cardDrop}))));
    _stage->after(0.5f, [this] { startFilm(); });
}

// A film that can't be made counts as finished, so the intro still reaches its end. The narration
// starts first because playFilm needs its length.
void IntroQuizBase::startFilm() {
    Node* film = createFilm();
    if (!film) return guidedVideoDone();
    film->setPosition(getContentSize().center());
    _window->addChild(film);
    _narration = math::AudioHelper::getInstance()->play(fileEndingIn(".mp3"));
    playFilm(film, audio::getDuration(_narration));
}

// An end reported after onComplete is ignored, as the state is then no longer playing.
void IntroQuizBase::guidedVideoDone() {
    if (_state != State::playing) return;
    if (_ignoresEnding) return onComplete();
    showBackground();
    // Nothing of the ending can be paused.
    _playing = false;
    _menu->hideButton();
    _window->removeAllChildren();
    // Half a second is also what the menu's button takes to slide away.
    _stage->after(0.5f, [this] { showEnding(); });
}

void IntroQuizBase::showEnding() {
    const Size screen = getContentSize();
    _banner->setScale(1, 0);
    _banner->run(spawn(fadeIn(0.2f), easeElasticOut(scaleTo(1, 1))));
    _practice->setPosition(screen.at(anchor::left));
    _practice->run(sequence(delayFor(0.25f), spawn(fadeIn(0.2f), easeCubicOut(moveTo(1, screen.center())))));
    _voice = libs::SequenceAudio::speak({_endingVoice}, *this, [this, screen] {
        _banner->run(fadeOut(0.5f));
        // The picture needs 1.25 seconds to arrive; a shorter voice would otherwise leave two
        // moves pulling at it.
        _practice->stopAllActions();
        _practice->run(
            spawn(sequence(delayFor(0.25f), fadeOut(0.25f)), easeCubicIn(moveTo(0.5f, screen.at(anchor::right)))));
        _stage->after(0.5f, [this] { onComplete(); });
    });
}

// The callback is taken out of the member before it runs, so a second call finds nothing.
void IntroQuizBase::showBackground() {
    if (const Callback show = std::exchange(_showBackground, {})) show();
}

void IntroQuizBase::onExplanation(bool) {
    disableControlQuiz();
    showBackground();
    onComplete();
}

void IntroQuizBase::onComplete() {
    resetIntro();
    _state = State::ended;
    reportCompletion();
}

void IntroQuizBase::onCleanup() {
    if (_voice) _voice->stop();
    audio::stop(_narration);
}

// Stops the sounds, then thaws the stage, since a restart may come from a paused intro and the
// next run would begin frozen. The cleanup drops waiting timers and actions, so no step of the old
// run breaks into the new one.
void IntroQuizBase::resetIntro() {
    if (!_stage) return;
    onCleanup();
    setFrozen(false);
    _playing = false;
    _stage->cleanup();
    _window->removeAllChildren();
    if (_mascot) std::exchange(_mascot, nullptr)->removeFromParent();
    _card->setPosition({getWidth() / 2 + cardShift, getHeight() + cardDrop / 2});
    _banner->setOpacity(0);
    _practice->setOpacity(0);
    _menu->reset();
}

void IntroQuizBase::setMenuFull(bool full) {
    if (_menu) _menu->setFull(full);
}

// Needs a stage. Sounds are not nodes, so they are paused separately from the tree.
void IntroQuizBase::setFrozen(bool frozen) {
    _stage->forEachInTree([frozen](Node& node) { frozen ? node.pause() : node.resume(); });
    if (_voice) frozen ? _voice->pause() : _voice->resume();
    frozen ? audio::pause(_narration) : audio::resume(_narration);
}

void IntroQuizBase::onPause() {
    if (_playing) setFrozen(true);
}

// _playing stays true through an outside pause but is false after the child's own, so this wakes
// just the first kind.
void IntroQuizBase::onResume() {
    if (_playing) setFrozen(false);
}

void IntroQuizBase::onPaused() {
    disableControlQuiz(0.5f);
    _playing = !_playing;
    _menu->showPaused(!_playing);
    setFrozen(!_playing);
}

void IntroQuizBase::onSkipped() {
    TWDefault::getInstance()->setBoolForKey(lesson::skippedIntroKey, true);
    onExplanation(true);
}

// _state remains playing, so the new film's end still counts. The opening is repeated too, except
// in replay mode.
void IntroQuizBase::onReplay() {
    disableControlQuiz(0.5f);
    resetIntro();
    startIntro();
}

// With a callback, neither completion nor the background is reported. Without one it ends like a
// skip, but the skip isn't stored.
void IntroQuizBase::onQuitLesson() {
    if (!_quitLesson) return onExplanation(true);
    resetIntro();
    _quitLesson();
}
