#pragma once

#include <string>
#include <vector>

#include "quiz/framework/Math_Quiz.h"

class GAFAnimation;
class IntroMenu;

namespace engine {
class Text;
}

/// An intro: Zumbo names an idea, a narrated film explains it, and a banner calls the child to practise.
/// The film comes from the archive that the activity's animated item names; a subclass knows its format.
class IntroQuizBase : public Math_Quiz {
public:
    /// Called at most once, when the film is over or skipped.
    void setShowBGCallback(engine::Callback show) { _showBackground = std::move(show); }
    void setQuitLessonCallback(engine::Callback quit) { _quitLesson = std::move(quit); }
    /// Whether the intro's menu has a close button; it has none until this is called with true.
    void setMenuFull(bool full);
    /// These two leave out Zumbo's opening, and the banner. Call them before the start.
    void setReplayMode() { _replayMode = true; }
    /// Once the film is over the intro ends, without its banner.
    void ignoreEnding() { _ignoresEnding = true; }
    /// For a question from outside. An intro that the child has paused stays paused.
    void onPause();
    void onResume();

    /// Writes the idea's name on the card with a capital, smaller by steps of 5 where it would take three lines.
    static void writeName(engine::Text& name, std::string title);

    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onExplanation(bool correct) override;
    void onComplete() override;
    void onCleanup() override;

protected:
    /// Where in the activity's folder the archive is unpacked, ending in "/".
    virtual std::string filmFolder() const = 0;
    /// A film that stands at its start, centred on its position, and is followed at its pace (`Node::setFollowed`):
    /// it is watched, not touched. Null when its files are unusable.
    virtual Node* createFilm() = 0;
    /// Plays it once, and then calls guidedVideoDone.
    virtual void playFilm(Node* film, float narrationSeconds) = 0;

    /// The archive's last file with this extension; empty when there is none.
    std::string fileEndingIn(std::string_view extension) const;
    void guidedVideoDone();

private:
    void unpack(const std::string& archive);
    void chooseVoices(const math::resource::Image& item);
    void buildScreen(std::string title);
    void startIntro();
    void resetIntro();
    void introduceTitle();
    void leaveStage();
    void startFilm();
    void showEnding();
    void showBackground();
    void setFrozen(bool frozen);
    void onPaused();
    void onSkipped();
    void onReplay();
    void onQuitLesson();

    std::vector<std::string> _files;
    std::vector<std::string> _openingVoices;
    std::string _endingVoice;
    engine::Callback _showBackground;
    engine::Callback _quitLesson;

    /// Holds all that a pause freezes. Null for an intro without an item.
    Node* _stage = nullptr;
    Node* _window = nullptr;
    Node* _card = nullptr;
    Node* _banner = nullptr;
    Node* _practice = nullptr;
    IntroMenu* _menu = nullptr;
    engine::Ref<GAFAnimation> _mascot;
    engine::Ref<libs::SequenceAudio> _voice;
    int _narration = -1;
    bool _playing = false;
    bool _replayMode = false;
    bool _ignoresEnding = false;
};
