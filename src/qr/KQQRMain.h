#pragma once

#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/Object.h"
#include "engine/Stage.h"
#include "engine/widgets/Layout.h"
#include "qr/WorksheetLinks.h"

namespace engine {
class ListView;
}
namespace libs {
class SequenceAudio;
}
class KQQRGuidedVideo;

/// A scanned worksheet page: its number, title and subtitle, the child's avatar, its spoken question with play and
/// replay, its answer picture, and a row for each lesson that goes with it, which opens the lesson or its guided
/// video. It is made once the page's archive is unpacked, and watches for worksheet links from outside.
class KQQRMain final : public engine::Layout {
public:
    using KQQRItem = qr::PageItem;
    /// Where the worksheet screens lay what stands over all the rest: an answer's picture, the page that opens.
    static constexpr int overlayZ = 2147483646;

    /// A scene "qr_main_scene" with the view "qr_main_view"; the caller pushes it. Null without its layout.
    static engine::Scene* createScene(const kq::db::Activity& activity);
    static KQQRMain* createView(const kq::db::Activity& activity);
    ~KQQRMain() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void playLesson(int lessonId);
    void playGuidedVideo(int guidedVideoId);
    void viewAnswer();
    void onClose();
    void playQuestion();
    void replayQuestion();
    /// Asks whether to open the new page.
    void showPopupQRReceived(const std::string& link);

    const std::vector<KQQRItem>& getItems() const { return _items; }
    const std::vector<std::string>& getQuestionAudios() const { return _questionAudios; }
    const std::vector<std::string>& getAnswerPictures() const { return _answerPictures; }
    libs::SequenceAudio* getQuestionPlayer() const { return _question.get(); }

private:
    void didLoadFromCSB(const kq::db::Activity& activity);
    void placeAvatar();
    void loadActivity();
    void fillBanner(const std::string& grade, int page, const std::string& title, const std::string& subtitle);
    void fillList();
    void startQuestion();
    void showPlayButton(bool playing);
    void stopQuestionForAction();
    void watch();

    kq::db::Activity _activity;
    std::vector<KQQRItem> _items;
    std::vector<std::string> _questionAudios;
    std::vector<std::string> _answerPictures;
    engine::ListView* _list = nullptr;
    engine::Ref<libs::SequenceAudio> _question;
    engine::WeakRef<KQQRGuidedVideo> _guidedVideo;
    bool _watchSuspended = true;
    engine::Timer _entryCheck{*this};
    engine::Timer _watch{*this};
};
