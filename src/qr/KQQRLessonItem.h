#pragma once

#include <functional>

#include "engine/widgets/Layout.h"

/// A row of the worksheet page's list: a lesson's name and its skill's picture, with a button for the lesson and
/// one for its guided video, each of which hands its id to the page.
class KQQRLessonItem final : public engine::Layout {
public:
    using Callback = std::function<void(int id)>;

    /// At the size of its layout until it enters the scene. Null without its layout.
    static KQQRLessonItem* createView(int lessonId, int guidedVideoId);

    void setCallback(Callback playLesson, Callback watchGuidedVideo);
    void onEnter() override;

    void playLesson();
    void watchGuidedVideo();

private:
    void didLoadFromCSB(int lessonId, int guidedVideoId);

    int _lessonId = 0;
    int _guidedVideoId = 0;
    Callback _playLesson;
    Callback _watchGuidedVideo;
};
