/*
 * Builds the page of a scanned worksheet from the files in its activity folder: a banner, a list
 * of lesson rows, a spoken question and answer pictures. loadActivity reads the files into _items,
 * _questionAudios and _answerPictures, and the fill methods and button handlers work from those.
 * Meanwhile a watcher polls the scan helper on each step and asks the child what to do when
 * another link has been read. _watchSuspended holds that watcher back while the page is opening
 * and while the question is being asked.
 */
#include "qr/KQQRMain.h"

#include <fmt/format.h>

#include "analytics/DynamicLinksListener.h"
#include "analytics/EventLogger.h"
#include "core/Json.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Zip.h"
#include "core/media/SequenceAudio.h"
#include "core/popups/KQAlert.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "data/Profile.h"
#include "data/RunActivity.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/Tasks.h"
#include "engine/draw/ClipNode.h"
#include "engine/draw/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "lesson/KQLearnPopup.h"
#include "platform/KQQRScanHelper.h"
#include "qr/KQQRAnswer.h"
#include "qr/KQQRGuidedVideo.h"
#include "qr/KQQRLessonItem.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;

namespace {

constexpr int popupZ = 2147483637;
/// The main screen's lesson popup opens on this, as the lesson map's stops do.
constexpr const char* prepareToLearnEvent = "event.prepare.to.learn";

}  // namespace

Scene* KQQRMain::createScene(const kq::db::Activity& activity) {
    KQQRMain* view = createView(activity);
    if (!view) return nullptr;
    Scene* scene = kqhelper::ui::sceneWith(view);
    scene->setName("qr_main_scene");
    return scene;
}

KQQRMain* KQQRMain::createView(const kq::db::Activity& activity) {
    auto* view = make<KQQRMain>();
    if (!kqhelper::ui::loadScreen(*view, "csb/qr_code/qr_main.csb",
                                  {{"onClose", [view] { view->onClose(); }},
                                   {"playQuestion", [view] { view->playQuestion(); }},
                                   {"replayQuestion", [view] { view->replayQuestion(); }},
                                   {"viewAnswer", [view] { view->viewAnswer(); }}}))
        return nullptr;
    view->setName("qr_main_view");
    view->didLoadFromCSB(activity);
    return view;
}

KQQRMain::~KQQRMain() {
    // Covers the ways out that do not stop the audio themselves, such as the pop in _entryCheck.
    if (_question) _question->stop();
}

void KQQRMain::didLoadFromCSB(const kq::db::Activity& activity) {
    kqhelper::ui::changeDisplayLanguage(this);
    // The page fills the window in every shape.
    setContentSize(visibleSize());
    TWDefault::getInstance()->setStringForKey(kq::analytics::DynamicLinksListener::receivedLinkKey, "");
    _activity = activity;
    placeAvatar();
    if (Node* panel = getChildByName("panel")) _list = panel->getChildByName<ListView>("list_lessons");
    if (_list) _list->setScrollBarEnabled(false);
    loadActivity();
}

void KQQRMain::placeAvatar() {
    auto* frame = find<ImageView>("img_avatar_frame");
    auto* avatar = find<ImageView>("img_avatar");
    // The frame has to stay above the clipped avatar, which is added at 2 below.
    if (frame) frame->setZ(3);
    if (!avatar || !avatar->getParent()) return;
    if (const std::string path = kq::Profile::getInstance()->getAvatarPath(); !path.empty()) avatar->setPicture(path);
    // The circle takes the avatar's place and size and serves as the clip's mask, so the avatar
    // shows only inside it.
    auto* circle = make<Sprite>("storaged_data/circle.png");
    circle->setPosition(avatar->getPosition());
    circle->setContentSize(avatar->getContentSize());
    auto* clip = make<ClipNode>(circle);
    clip->setAlphaThreshold(0.05f);
    // At the origin of the same parent, the clip leaves the avatar's position valid when the
    // avatar moves into it.
    clip->setPosition({0, 0});
    avatar->getParent()->addChild(clip, 2);
    // Keeps the avatar alive between leaving its parent and joining the clip.
    const Ref<ImageView> held = avatar;
    avatar->removeFromParent(Cleanup::No);
    clip->addChild(avatar);
}

void KQQRMain::loadActivity() {
    // Emptied first, because the code below appends to the pictures and may leave the audios
    // untouched.
    _questionAudios.clear();
    _answerPictures.clear();
    if (_list) _list->removeAllItems();

    // The folder is where the activity's archive is unpacked; the config and the icons are both
    // read from it.
    const std::string folder = kq::db::RunActivity(_activity).getGamePath();
    const Json config = Json::fromStartOf(
        files::readIfPresent(math::resource::ResHelper::inContentLanguage(folder, "config.json")).value_or(""));
    _items = qr::pageItemsOf(config);
    // The first argument is the fallback and the second the key, so a config without these keys
    // gives grade g_1 and page 1.
    const std::string grade = config.getString("g_1", "grade");
    const int page = config.getInt(1, "page");

    const auto icons = math::resource::ResHelper::getImages(folder + "icons.json", {}, folder);
    const auto questionOf = [](const math::resource::Image& icon) {
        return icon.getAudios("name_1", math::contentLanguage(), 0);
    };
    // A single icon serves as both question and answer, and the id lists in the config are not
    // consulted. With no icons both stay empty, and viewAnswer then opens nothing.
    if (icons.size() == 1) {
        _questionAudios = questionOf(*icons.front());
        _answerPictures.push_back(icons.front()->path);
    } else if (icons.size() > 1) {
        // The pictures follow the order of the config, not of the icons, and ids without an icon
        // are dropped. The order matters because viewAnswer shows the first one.
        for (const std::string& id : config.getStrings("anh_dap_an")) {
            const auto found = std::ranges::find(icons, id, [](const auto& icon) { return icon->id; });
            if (found != icons.end()) _answerPictures.push_back((*found)->path);
        }
        for (const std::string& id : config.getStrings("audio_cauhoi")) {
            const auto found = std::ranges::find(icons, id, [](const auto& icon) { return icon->id; });
            // Each match replaces the one before, so with two ids that both have an icon, the
            // audios of the second are kept.
            if (found != icons.end()) _questionAudios = questionOf(**found);
        }
    }

    if (_question) {
        _question->stop();
    } else {
        // Created without audios; startQuestion hands over the current list each time it starts.
        _question = libs::SequenceAudio::create({}, "QRCODE Question");
    }
    fillBanner(grade, page, config.getString("", "title"), config.getString("", "subtitle"));
    fillList();
}

void KQQRMain::fillBanner(const std::string& grade, int page, const std::string& configTitle,
                          const std::string& subtitle) {
    Node* banner = find("top_bg");
    if (!banner) return;
    if (auto* label = banner->find<Text>("xlb.tqrcode.title_page")) {
        label->setText(qr::pageHeadingOf(page, grade));
    }
    // A page without lessons shows its own title.
    std::string title = configTitle;
    // The first lesson of the page decides the title: its skill's name replaces the title from the
    // config. If that lesson is unknown, the config's title stays.
    if (!_items.empty()) {
        kq::Curriculum& curriculum = *kq::Curriculum::getInstance();
        if (const kq::db::Lesson lesson = curriculum.getLessonById(_items.front().levelId); lesson.lesson_id >= 1) {
            const kq::db::Skill skill = curriculum.getSkillById(lesson.skill_id);
            title = kqhelper::language::getCourseName("skill", skill.skill_id, skill.name);
        }
    }
    auto* titleLabel = banner->find<Text>("xlb.tqrcode.title");
    if (titleLabel) titleLabel->setText(title);
    if (!subtitle.empty()) {
        if (auto* label = banner->find<Text>("xlb.tqrcode.subtitle")) label->setText(subtitle);
    } else if (titleLabel) {
        // Without a subtitle the title moves 20 down, towards the space left free.
        titleLabel->setPosition(titleLabel->getPosition() - Vec2{0, 20});
    }
}

void KQQRMain::fillList() {
    Node* banner = find("top_bg");
    if (!_list || !banner) return;
    const Size screen = visibleSize();
    // The list takes what is left under the banner, with a gap of 10: a screen 1000 high and a
    // banner of 200 leave 790. Anchored by its top left corner at that height, it reaches down to
    // 0.
    const float height = screen.height - banner->getContentSize().height - 10;
    _list->setAnchorPoint({0, 1});
    _list->setPosition({0, height});
    _list->setContentSize({screen.width, height});
    float inner = 0;
    for (const KQQRItem& item : _items) {
        KQQRLessonItem* row = KQQRLessonItem::createView(item.levelId, item.guidedVideoId);
        // A row that cannot be loaded is left out, and it adds nothing to the inner height.
        if (!row) continue;
        row->setCallback(guarded([this](int id) { playLesson(id); }), guarded([this](int id) { playGuidedVideo(id); }));
        inner += row->getContentSize().height + 10;
        _list->addItem(row);
    }
    _list->setInnerSize({screen.width, inner});
}

void KQQRMain::onEnter() {
    Layout::onEnter();
    // Holds the watcher back until the delayed check after the transition has decided whether the
    // page stays.
    _watchSuspended = true;
    const std::string archive = kq::paths::activityArchive(_activity.url);
    if (!archive.empty()) kqhelper::utils::unzip(archive, kq::db::RunActivity(_activity).getGamePath());
}

void KQQRMain::onEnterTransitionDidFinish() {
    Layout::onEnterTransitionDidFinish();
    const std::string read = KQQRScanHelper::getInstance()->getReadedDeepLink();
    // A link already waiting when the transition ends takes the child back after a second, without
    // asking. The lambda tests the value captured earlier, so a link read during that second is
    // instead left to the watcher, which starts asking once it is released here.
    _entryCheck.after(1, [this, read] {
        if (!read.empty()) return stage::pop();
        _watchSuspended = false;
    });
    _watch.everyStep([this](float) { watch(); });
}

void KQQRMain::watch() {
    if (_watchSuspended) return;
    if (const std::string read = KQQRScanHelper::getInstance()->getReadedDeepLink(); !read.empty())
        showPopupQRReceived(read);
}

void KQQRMain::showPopupQRReceived(const std::string&) {
    if (_watchSuspended) return;
    // Set before anything else, since watch runs on each step and would otherwise ask again while
    // the alert is open.
    _watchSuspended = true;
    if (KQQRGuidedVideo* video = _guidedVideo.get()) video->onPause();
    if (_question && _question->isPlaying()) _question->pause();
    // Film and question are paused at once, but the alert is posted as a task, so it does not open
    // within the step that found the link.
    post(lifetime(), [this] {
        // Accepting leaves the link in the scan helper and the watcher suspended, and goes back to
        // the scene below.
        const auto accept = [this] {
            if (_question) _question->stop();
            stage::pop();
        };
        const auto refuse = [this] {
            // The link has to be cleared before the watcher is released, or the next step would
            // find it and ask again.
            KQQRScanHelper::getInstance()->cleanReadedDeepLink();
            _watchSuspended = false;
            if (KQQRGuidedVideo* video = _guidedVideo.get()) video->onResume();
        };
        KQAlert::show({"qr.received.title", "qr.received.message", "qr.received.ok", "qr.received.cancel"},
                      guarded(accept), guarded(refuse));
    });
}

void KQQRMain::stopQuestionForAction() {
    // A paused question is left as it is, so that playQuestion can still resume it afterwards.
    if (!_question || !_question->isPlaying()) return;
    _question->stop();
    showPlayButton(false);
}

void KQQRMain::playLesson(int lessonId) {
    kqhelper::ui::playTap();
    stopQuestionForAction();
    const kq::db::Lesson lesson = kq::Curriculum::getInstance()->getLessonById(lessonId);
    kq::logEvent("select_lesson", {{"lesson_id", lesson.lesson_id}, {"lesson_name", lesson.name}});
    if (KQLearnPopup* popup = KQLearnPopup::createView(lesson, false)) addChild(popup, popupZ);
    events::emit(prepareToLearnEvent);
}

void KQQRMain::playGuidedVideo(int guidedVideoId) {
    kqhelper::ui::playTap();
    stopQuestionForAction();
    KQQRGuidedVideo* video = KQQRGuidedVideo::createView(guidedVideoId);
    if (!video) return;
    // Kept so that showPopupQRReceived can pause the film and refusing the new link can resume it.
    _guidedVideo = video;
    video->setCallback(guarded([this] {
        // The film calls this as the last thing it does, so it can be taken out of the page here.
        // Clearing the reference stops later alerts from reaching for it.
        if (KQQRGuidedVideo* shown = _guidedVideo.get()) shown->removeFromParent();
        _guidedVideo = nullptr;
    }));
    addChild(video, popupZ);
}

void KQQRMain::viewAnswer() {
    kqhelper::ui::playTap();
    stopQuestionForAction();
    if (_answerPictures.empty()) return;
    if (KQQRAnswer* viewer = KQQRAnswer::createView(_answerPictures.front())) addChild(viewer, overlayZ);
}

void KQQRMain::onClose() {
    kqhelper::ui::playTap();
    if (_question) _question->stop();
    // Without the watcher no alert can open over a page that is already leaving.
    _watch.cancel();
    stage::pop();
}

// Starts the question from its beginning, whatever state it is in. It does not check _question;
// playQuestion and replayQuestion do so before calling it.
void KQQRMain::startQuestion() {
    _question->stop();
    _question->setListAudios(_questionAudios);
    _question->setCallback(*this, [this](const std::string&) { showPlayButton(false); });
    _question->play();
    // An empty question ends within its start.
    showPlayButton(_question->isPlaying());
}

// One button with three meanings: it pauses a question that is playing, resumes one that stands at
// some audio, and starts anew when the current audio id is -1, which means that none is under way.
void KQQRMain::playQuestion() {
    if (!_question) return;
    if (_question->isPlaying()) {
        _question->pause();
        showPlayButton(false);
    } else if (_question->getCurrentAudioId() != -1) {
        _question->resume();
        showPlayButton(true);
    } else {
        startQuestion();
    }
}

void KQQRMain::replayQuestion() {
    if (_question) startQuestion();
}

// The button shows what a press would do, so a playing question gets the pause picture and
// caption.
void KQQRMain::showPlayButton(bool playing) {
    auto* button = find<Button>("btn_play");
    if (!button) return;
    button->setPicture(playing ? "ui/qr_pause.png" : "ui/qr_play.png");
    if (auto* caption = button->find<Text>("text"))
        caption->setText(kqhelper::language::getDisplayTextForKey(playing ? "qr.page.pause" : "qr.page.play"));
}
