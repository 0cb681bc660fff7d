/*
 * Plays a small quiz through simulated touches and passing time, and checks the quiz base class
 * along with the shared hint, celebration and tracking objects it works with. SampleQuiz asks
 * three questions in turn: `onStartQuestion` lays each one out, the touch callbacks judge what the
 * player does, and `onExplanation` either counts a mistake or moves on. QuizTest starts such a
 * quiz, waits for a question by its index, and answers by touch or by following a hint. Tests that
 * need other game files rewrite them before they create the quiz.
 */
#include <functional>
#include <tuple>

#include "QuizFixture.h"
#include "core/Palette.h"
#include "engine/widgets/ImageView.h"
#include "quiz/framework/QuizCelebration.h"
#include "quiz/framework/QuizTracking.h"

using namespace engine;
using State = Math_Quiz::State;

namespace {

/// Three questions, one for each way of answering: tap the 7, drag the 4 into the slot, colour the card red.
class SampleQuiz final : public Math_Quiz {
public:
    using Math_Quiz::_answers, Math_Quiz::_colorPens, Math_Quiz::_dragers, Math_Quiz::_objects, Math_Quiz::_slots;

    void initQuiz(kq::db::RunActivity activity) override {
        Math_Quiz::initQuiz(std::move(activity));
        const int right = genAdditionNumber(readOptions().getInt(7, "sum"), false).sum;
        // With the default sum of 7 this gives the answers 6, 7 and 8, so the right one sits at
        // index 1, which the hint and the tests rely on.
        for (const ImageRef& number : getNumbers(right - 1, right + 1)) {
            _answers.push_back(
                createAnswer(number, AnswerType::gaf, [this](Math_Answer* answer) { onAnswer(answer); }));
            _answers.back()->setGAFAnswer(0, AnswerGAF::small);
        }
        _answers[1]->setCorrect();
        // Card 3 is the wrong one and card 4 fits the slot below; the tests know them as index 0
        // and 1.
        for (const int number : {3, 4}) {
            _dragers.push_back(createNumberObject(number, TouchPermission::drag, number, objectBG(), {100, 100}));
            _dragers.back()->setMoveCallback([this](Math_Object* card, Vec2 point) { onDrop(card, point); });
        }
        _slots = {createSlot(0, {100, 100}, math::comparison::valueOf(4))};
        _objects = {createObject(0, TouchPermission::tap, answerSquareBG(), nullptr, {150, 150})};
        _objects[0]->setTouchCallback([this](Math_Object* object) { onPaint(object); });
        parseQuestion();
    }

    void onStart() override { quizBegan(); }

    // The blocks of all three questions exist since `initQuiz`. This brings in those the current
    // question needs and puts away those of the one before, then enables the controls whichever
    // branch ran.
    void onStartQuestion() override {
        if (questionIndex() == 0) {
            math::func::setPositions(_answers, {0, 0, getWidth(), 230});
            for (Math_Answer* answer : _answers) answer->onShowInParent(_contentLayer, 2);
        } else if (questionIndex() == 1) {
            for (Math_Answer* answer : _answers) answer->setDisable();
            onShowBottomBar(0.5f, 0.25f);
            math::func::setPositions(_dragers, _bottomBarRect);
            for (Math_Object* card : _dragers) addChildNodeToBottomPanel(card);
            randomShow(_dragers);
            place(_slots[0]);
        } else {
            // Card 4 is not listed, as `onDrop` linked it to the slot when it was accepted.
            randomHide({_dragers[0], _slots[0]});
            onHideBottomBar();
            // No pen is made for "no colour", so three names give two pens. The callback keeps the
            // picked pen for `onPaint`.
            showColorsPad(
                {"red", "blue", "no colour"}, [this](Math_Object* pen) { _pen = pen; }, {}, 0, true);
            place(_objects[0]);
        }
        enableControlQuiz();
    }

    // Points at the right move: the 7, then card 4 and its slot, then the red pen and the card to
    // paint. `followHint` touches exactly these points, so a hint must lead to a right answer for
    // the tests to get on.
    void onGuideStarted() override {
        if (questionIndex() == 0) return guide()->guideByTouch(_answers[1]->getWorldPosition());
        if (questionIndex() == 1)
            return guide()->guideByDragDrop(_dragers[1]->getGuidePoint(), _slots[0]->getWorldPosition());
        for (Math_Object* pen : _colorPens) {
            if (pen->isEqual("red", Key::color))
                guide()->guideByColor(std::nullopt, pen->getGuidePoint(), _objects[0]->getGuidePoint());
        }
    }

    // Judged answers of all three kinds end here. A mistake is counted and leaves the question
    // open for another try; a right answer is accepted before the celebration that leads onwards.
    void onExplanation(bool correct) override {
        if (!correct) return countWrongAnswer();
        acceptAnswer();
        celebrateAndGoOn();
    }

    void onComplete() override {
        randomHide(_objects);
        quizEnded();
    }

private:
    void place(Node* block) {
        block->setPosition({400, 400});
        addChildNode(block);
        randomShow({block});
    }
    void onAnswer(Math_Answer* answer) {
        answer->onAnimationClick(answer->isCorrect());
        onExplanation(answer->isCorrect());
    }
    // A drop has three outcomes. Card 4 in the slot is linked to it and accepted. Card 3 in the
    // slot goes back and counts as a mistake. A card let go outside goes back too, but `slot` is
    // null then, so no mistake is counted.
    void onDrop(Math_Object* card, Vec2 point) {
        Math_Slot* slot = getSlotAtPoint(point);
        const bool right = slot && slot->isCorrect(card, Key::number);
        if (right) {
            slot->setLinker(card);
        } else {
            onMovebackAudio();
            card->backToStart();
        }
        if (slot) onExplanation(right);
    }
    // Painting before a pen has been picked is a mistake, as is painting with any pen but the red
    // one.
    void onPaint(Math_Object* object) {
        const bool right = _pen && _pen->isEqual("red", Key::color);
        object->onTouchObject(right);
        object->setSelected(right);
        onExplanation(right);
    }

    Math_Object* _pen = nullptr;
};

// Adds the steps the tests share. The guide centre and the tracker are shared instances, so a test
// that alters their settings must mind the tests that run after it.
class QuizTest : public QuizFolderFixture {
protected:
    // The callback is set before the quiz starts, so `completions` counts every finish. `quiz`
    // must not be null, which is what `createQuiz` returns when set up fails.
    SampleQuiz* start(SampleQuiz* quiz) {
        quiz->setCompleteCallback([this](bool) { ++completions; });
        driver.show(quiz)->onStart();
        return quiz;
    }
    SampleQuiz* start() { return start(Math_Quiz::createQuiz<SampleQuiz>(activity)); }

    // A failed assertion leaves only this helper, not the test that called it. The three extra
    // seconds give the blocks time to arrive, since tests read their positions right afterwards.
    void awaitQuestion(Math_Quiz* quiz, int index) {
        ASSERT_TRUE(
            driver.waitUntil([&] { return quiz->getState() == State::playing && quiz->questionIndex() == index; }));
        driver.wait(3);
    }
    // A drag has a start and an end. Other hints are tapped point by point, so a colour hint picks
    // the pen first and then touches the card.
    void followHint() {
        const auto hint = hints->requestHint();
        ASSERT_TRUE(hint);
        if (hint->kind == HintGesture::Kind::drag) return driver.drag(hint->points[0], hint->points[1]);
        for (const Vec2 point : hint->points) {
            driver.tap(point);
            driver.wait(0.4f);
        }
    }
    // Taps the 6, which leaves the question open, so each tap adds one mistake.
    void tapWrongAnswer(SampleQuiz* quiz, int times = 1) {
        for (int i = 0; i < times; ++i) {
            driver.tap(quiz->_answers[0]);
            driver.wait(0.4f);
        }
    }

    QuizGuideCenter* hints = QuizGuideCenter::getGuideCenter();
    QuizTracking* tracker = QuizTracking::getInstance();
    Owner owner;
    int completions = 0;
};

TEST_F(QuizTest, IsTappedDraggedAndColouredToItsEndDespiteMistakes) {
    tracker->startTracking(activity, owner, {});
    // Held weakly, so the test can see that the finished quiz is freed.
    const WeakRef<SampleQuiz> quiz = start();
    awaitQuestion(quiz, 0);
    tapWrongAnswer(quiz);
    EXPECT_EQ(quiz->getState(), State::playing);
    driver.tap(quiz->_answers[1]);

    awaitQuestion(quiz, 1);
    EXPECT_EQ(quiz->_answers[0]->getParent(), nullptr);
    const Vec2 home = quiz->_dragers[0]->getWorldPosition();
    EXPECT_GT(home.y, 50);
    // Card 3 lands in the slot, is refused and returns to where it was.
    driver.drag(home, {400, 400});
    driver.wait(1);
    EXPECT_TRUE(isAt(quiz->_dragers[0], home));
    // Let go 80 to the right of the slot's middle, card 4 still counts as inside and is drawn to
    // the middle.
    driver.drag(quiz->_dragers[1]->getWorldPosition(), {480, 400});
    driver.wait(0.3f);
    EXPECT_TRUE(isAt(quiz->_dragers[1], {400, 400}));

    awaitQuestion(quiz, 2);
    EXPECT_EQ(quiz->_colorPens.size(), 2u);
    // No pen has been picked yet, so this is the third mistake.
    driver.tap(quiz->_objects[0]);
    driver.wait(1);
    // The frame comes to the pen that is picked, a little above its middle.
    for (Math_Object* pen : quiz->_colorPens) {
        driver.tap(pen->getWorldPosition() + Vec2{60, 0});
        driver.wait(0.5f);
        EXPECT_TRUE(isAt(quiz->find("pen_frame"), pen->getWorldPosition() + Vec2{0, 5}));
    }
    followHint();
    const auto red = std::ranges::find_if(quiz->_colorPens,
                                          [](auto* pen) { return pen->isEqual("red", math::comparison::Key::color); });
    ASSERT_NE(red, quiz->_colorPens.end());
    const WeakRef<Math_Object> picked = *red;
    // The pen may be freed during the wait, so the weak reference is tested before its position is
    // read.
    EXPECT_TRUE(driver.waitUntil([&] { return picked && std::abs(picked->getX() - 260) < 0.5f; }, 5))
        << "the picked pen goes back to the right pad's edge before it leaves";
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }));

    // `onHide` returns how long the leaving takes; the extra time lets the quiz be released.
    driver.wait(quiz->onHide() + 3);
    EXPECT_EQ(quiz.get(), nullptr);
    EXPECT_EQ(completions, 1);
    // The tracker moves on before its record is read. The three mistakes are the 6, card 3 in the
    // slot and the card touched without a pen.
    tracker->goNext({});
    EXPECT_EQ(tracker->getMostWrongQuiz().wrongAnswers, 3);
}

TEST_F(QuizTest, HintsAloneFinishItWhileTheNextQuizWaitsDetached) {
    SampleQuiz* quiz = start();
    // No parent holds this quiz during the first round, so the `Ref` keeps it alive.
    const Ref<SampleQuiz> next = Math_Quiz::createQuiz<SampleQuiz>(activity);
    for (int round = 1; round <= 2; ++round) {
        for (int question = 0; question < 3; ++question) {
            awaitQuestion(quiz, question);
            followHint();
        }
        // The count runs on over both quizzes, so it equals the round.
        ASSERT_TRUE(driver.waitUntil([&] { return completions == round; }));
        driver.wait(quiz->onHide());
        if (round == 1) quiz = start(next);
    }
}

TEST_F(QuizTest, HintComesAfterIdlingOrFiveMistakesUnlessSwitchedOff) {
    std::vector<Vec2> shown;
    hints->setGestureObserver(owner, [&](const HintGesture& gesture) { shown.push_back(gesture.points.front()); });
    SampleQuiz* quiz = start();
    awaitQuestion(quiz, 0);

    // A finger held down for 20 s brings no hint, and the 15 s countdown begins anew when it
    // lifts: nothing after 14.5 s, a hint by 15.5 s.
    driver.touchDown({900, 500});
    driver.wait(20);
    driver.touchUp({900, 500});
    driver.wait(14.5f);
    EXPECT_TRUE(shown.empty());
    driver.wait(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(isAt(quiz->_answers[1], shown[0]));
    driver.tap(Vec2{900, 500});
    EXPECT_FALSE(hints->isGuiding());

    // Five taps take about 2 s, far below the 15 s of idling, so the second hint can only come
    // from the fifth mistake.
    tapWrongAnswer(quiz, 4);
    EXPECT_EQ(shown.size(), 1u);
    tapWrongAnswer(quiz);
    EXPECT_EQ(shown.size(), 2u);

    hints->setShowGuide(false);
    driver.wait(40);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(QuizTest, EachHintTakesTheHandItsOwnTime) {
    SampleQuiz* quiz = start();
    awaitQuestion(quiz, 0);
    const Vec2 a{300, 300};
    const Vec2 b{800, 300};
    // An action of the caller's own that takes 0.75 s. With 1 s of travel, a rest of 0.5 s and a
    // fade of 0.25 s it makes the 2.5 s expected below.
    const auto prepared = [&] {
        hints->setHandPoint(a);
        return sequence(placeAt(a), fadeIn(0.25f), delayFor(0.5f));
    };
    // Fades of 0.25 s, rests of 0.5 s, and 1 s for the 500 points between the two.
    const std::vector<std::tuple<const char*, std::function<void()>, float>> cases{
        {"touch", [&] { hints->guideByTouch(a); }, 1.5f},
        {"drag", [&] { hints->guideByDragDrop(a, b); }, 3},
        {"swipe",
         [&] {
             hints->guideBySwipe(std::vector{a, b});
         },
         2},
        {"prepared swipe", [&] { hints->guideBySwipe(prepared(), b); }, 2.5f},
        {"colour list",
         [&] {
             hints->guideByColor(std::vector{a, b});
         },
         3.5f},
        {"pen then target", [&] { hints->guideByColor(std::nullopt, a, b); }, 3},
        {"prepared colour", [&] { hints->guideByColor(prepared(), b); }, 2.5f},
    };
    // Each hint is checked 0.1 s either side of its end: a touch, with two fades and two rests, is
    // still on at 1.4 s and gone at 1.6 s. The next one starts only after that.
    for (const auto& [name, hint, seconds] : cases) {
        hint();
        driver.wait(seconds - 0.1f);
        EXPECT_TRUE(hints->isGuiding()) << name;
        driver.wait(0.2f);
        EXPECT_FALSE(hints->isGuiding()) << name;
    }
}

TEST_F(QuizTest, HintCountsAndThresholdsFollowTheQuizsSettings) {
    int asked = 0;
    hints->setGestureObserver(owner, [&](const HintGesture&) { ++asked; });
    hints->setInactiveTime(4);
    hints->setIncorrectTime(2);
    SampleQuiz* quiz = start();
    awaitQuestion(quiz, 0);
    // Counting starts afresh here, so the seconds spent in `awaitQuestion` do not shorten the
    // four.
    hints->resetGuideCount();
    hints->startCount();
    driver.wait(4.2f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(hints->guideCount(), 1);
    hints->skippedGuide();
    EXPECT_FALSE(hints->isGuiding());

    // Two mistakes now suffice, and they take about 0.8 s, so this hint does not come from idling.
    tapWrongAnswer(quiz, 2);
    EXPECT_EQ(asked, 2);
    hints->skippedGuide();

    // A hint that ends while hints are disabled still starts the countdown again.
    hints->setGuideDisabled();
    hints->guideNone();
    driver.wait(4.2f);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(hints->guideCount(), 3);
    // Puts back the values the idling test counts on, as the guide centre is shared.
    hints->setInactiveTime(15);
    hints->setIncorrectTime(5);
}

TEST_F(QuizTest, HintShownWhileTheQuestionIsSpokenGoesWithTheAnswerThatFollowsIt) {
    SampleQuiz* quiz = start();
    awaitQuestion(quiz, 0);
    // Speaking turns hints off, yet one that is asked for is still given.
    quiz->speakQuestion();
    ASSERT_FALSE(hints->isGuideEnable());
    followHint();
    EXPECT_EQ(quiz->getState(), State::answered);
    EXPECT_FALSE(hints->isGuiding());
    bool handShows = false;
    // The walk may visit `hints` itself, so it is left out and only the nodes below it are judged.
    hints->forEachInTree([&](Node& node) { handShows |= &node != hints && node.isVisibleInTree(); });
    EXPECT_FALSE(handShows);
}

TEST_F(QuizTest, SetUpFailsCleanlyFromAnyDepth) {
    // The first config is not valid JSON. The second is, but its sum of 100 replaces the default
    // 7, and set up must fail on it. Both give null.
    for (const char* config : {"{", R"({"data": {"sum": 100}})"}) {
        write("config.json", config);
        EXPECT_EQ(Math_Quiz::createQuiz<SampleQuiz>(activity), nullptr) << config;
    }
    write("config.json", "{}");
    write("question.json", "{}");
    EXPECT_EQ(Math_Quiz::createQuiz<SampleQuiz>(activity), nullptr);
    driver.wait(1);
    // `TearDown` fails on any entry in this list, so whatever the failed attempts left there is
    // cleared.
    missing::clear();
}

TEST_F(QuizTest, QuestionWithoutVoiceDoesNotStaySpeaking) {
    writeQuestions("absent.mp3");
    SampleQuiz* quiz = start();
    awaitQuestion(quiz, 0);
    // Speaking holds hints back, so a recording that never ended would leave the player without
    // them.
    EXPECT_FALSE(quiz->isSpeaking());
    EXPECT_TRUE(hints->isGuideEnable());
    missing::clear();
}

TEST_F(QuizTest, SpeaksInTheVoiceItIsGivenAndItsBarIsAsTallAsItsLongestQuestion) {
    // The same sound under another name, so the two voices can be told apart by the file that
    // starts.
    engine::files::write(folder.path() + "other.mp3", *engine::files::read(folder.path() + "voice.mp3"));
    // Offers two recordings, the first without a voice number and the second for voice 3. Braces
    // are doubled because `fmt::format` reads single ones as placeholders.
    const auto sentence = [](const std::string& text) {
        return fmt::format(
            R"({{"template": [{{"text": "{}", "audios": [{{"path": "voice.mp3"}}, {{"voice_id": 3, "path": "other.mp3"}}]}}]}})",
            text);
    };
    std::string longer = "Tap the card";
    for (int i = 0; i < 12; ++i) longer += " and then the card that comes after it";
    write("question.json", fmt::format(R"({{"question": [{{"value": [{}, {}, {}]}}]}})", sentence("Go"), sentence("Go"),
                                       sentence(longer)));
    std::vector<std::string> heard;
    events::on(owner, audio::startedEvent, [&](const Value& file) { heard.push_back(file.asString()); });

    SampleQuiz* quiz = Math_Quiz::createQuiz<SampleQuiz>(activity);
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->getGame().getGamePath(), folder.path());
    // Measured before the quiz starts, when the short "Go" comes first, so the height must allow
    // for the third sentence already.
    EXPECT_GT(quiz->questionHeight(), 150) << "the long question needs more than two lines";
    // Set before `start`, so that the very first sentence is spoken in this voice.
    quiz->setVoiceId(3);
    start(quiz);
    awaitQuestion(quiz, 0);
    EXPECT_THAT(heard, testing::Contains(testing::EndsWith("other.mp3")));
    EXPECT_THAT(heard, testing::Not(testing::Contains(testing::EndsWith("voice.mp3"))));
}

TEST_F(QuizTest, SpeakerOnboardingHoldsTheQuizUntilDismissed) {
    SampleQuiz* quiz = start();
    Callback dismiss;
    // The quiz hands over the function that ends the onboarding, and the test calls it when it
    // chooses.
    quiz->setSpeakerOnboarding([&](Callback dismissed) { dismiss = dismissed; });
    awaitQuestion(quiz, 0);
    ASSERT_TRUE(dismiss);
    // The state is already playing, but even the right answer is not taken while the onboarding is
    // up.
    driver.tap(quiz->_answers[1]);
    EXPECT_EQ(quiz->getState(), State::playing);
    dismiss();
    driver.tap(quiz->_answers[1]);
    EXPECT_EQ(quiz->getState(), State::answered);
}

TEST_F(QuizTest, ResumingRepeatsAnOpenQuestionButDoesNotReopenAnAnsweredOne) {
    SampleQuiz* quiz = start();
    awaitQuestion(quiz, 0);
    quiz->pauseQuiz();
    quiz->resumeQuiz();
    // The open question is spoken again within a second of resuming, and the right answer then
    // cuts it short.
    EXPECT_TRUE(driver.waitUntil([&] { return quiz->isSpeaking(); }, 1));
    driver.tap(quiz->_answers[1]);
    EXPECT_FALSE(quiz->isSpeaking());
    quiz->pauseQuiz();
    quiz->resumeQuiz();
    EXPECT_FALSE(quiz->isControlEnabled());
}

TEST_F(QuizTest, BlocksOutliveAPoolResetForAsLongAsTheirQuiz) {
    SampleQuiz* quiz = start();
    // This card belongs to the third question, so no parent keeps it alive through the reset yet.
    const WeakRef<Math_Object> unshown = quiz->_objects[0];
    Math_Pool::getInstance()->resetAll();
    driver.wait(2);
    EXPECT_NE(unshown.get(), nullptr);
    // `quiz` is a plain pointer that may dangle from here on, so only the weak reference is read.
    quiz->removeFromParent();
    driver.wait(20);
    EXPECT_EQ(unshown.get(), nullptr);
}

// The callback must run exactly once, though one encouragement comes before the celebration,
// another during it, and the talk is cut off.
TEST_F(QuizTest, WinReportsWhateverEncouragementSurroundsIt) {
    QuizCelebration* celebration = QuizCelebration::getInstance();
    celebration->showEncouragement(2, 1);
    celebration->showCelebration(
        owner, [this] { ++completions; }, 0.5f, true);
    driver.wait(0.6f);
    celebration->showEncouragement(3);
    celebration->stopZumboTalk();
    driver.wait(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(QuizTest, TrackerBlocksTouchesAfterTwoIdleMinutesAndStartsEachLessonAfresh) {
    // A pause from before must not carry over: the clock runs again from `startTracking`.
    tracker->pauseTracking();
    int notices = 0;
    tracker->startTracking(activity, owner, [&] { ++notices; });
    SampleQuiz* quiz = start();
    driver.wait(119);
    EXPECT_NEAR(tracker->getPlayTime(), 119, 0.3);
    EXPECT_EQ(notices, 0);
    // By now 249 s have passed, but play time stopped near 121 and the notice came only once.
    driver.wait(130);
    EXPECT_EQ(notices, 1);
    EXPECT_NEAR(tracker->getPlayTime(), 121, 0.3);

    driver.tap(quiz->_answers[1]);
    EXPECT_EQ(quiz->getState(), State::playing);
    tracker->hideInactivePopup();
    driver.tap(quiz->_answers[1]);
    EXPECT_EQ(quiz->getState(), State::answered);
}

TEST_F(QuizTest, TrackerTellsTheQuickestTheSlowestAndTheShareOfEachActivity) {
    const auto activityNumbered = [](int id) {
        kq::db::RunActivity numbered;
        numbered.setActivity({.activity_id = id});
        return numbered;
    };
    tracker->startTracking(activityNumbered(1), owner, {});
    // Seconds and wrong answers of three activities; the first of equal ones counts.
    for (const auto& [id, seconds, wrongAnswers] : {std::tuple{2, 30, 1}, {3, 20, 4}, {0, 20, 1}}) {
        for (int i = 0; i < wrongAnswers; ++i) tracker->answerInCorrect();
        driver.wait(static_cast<float>(seconds));
        // The id names the activity that follows, so each row's figures go to the one before it:
        // activity 1 gets 30 s and 1 mistake, activity 2 gets 20 s and 4, activity 3 gets 20 s and
        // 1. Activity 0 opens last and is not counted.
        tracker->goNext(activityNumbered(id));
    }
    // Activities 2 and 3 both took 20 s, so the earlier one is the best, despite its four
    // mistakes.
    EXPECT_EQ(tracker->getBestQuiz().activity.getActivity().activity_id, 2);
    EXPECT_EQ(tracker->getWorstQuiz().activity.getActivity().activity_id, 1);
    EXPECT_NEAR(tracker->getBestQuiz().time, 20, 0.3);
    // (30 + 20 + 20) / 3 is about 23.3 s, and (1 + 4 + 1) / 3 is 2 mistakes.
    EXPECT_NEAR(tracker->getTimePerQuiz(), 70.f / 3, 0.2);
    EXPECT_FLOAT_EQ(tracker->getWrongPerQuiz(), 2);
    tracker->stopTracking();
}

TEST_F(QuizTest, AnswersShareOneWidthAndFittingAlwaysEnds) {
    const Ref<SampleQuiz> quiz = Math_Quiz::createQuiz<SampleQuiz>(activity);
    // Fits the caption beside a short "No", from 120 to 300 wide, and returns its answer. Use the
    // result before the next call, which clears the list.
    const auto fit = [&](const std::string& caption) {
        quiz->_answers.clear();
        for (const std::string& text : {std::string("No"), caption}) {
            quiz->_answers.push_back(Math_Quiz::createAnswer(nullptr, Math_Quiz::AnswerType::text, {}));
            quiz->_answers.back()->setTextString(text);
        }
        quiz->fixAnswerSize(300, 120);
        EXPECT_EQ(quiz->_answers[0]->getWidth(), quiz->_answers[1]->getWidth());
        EXPECT_LE(quiz->_answers[1]->getWidth(), 300);
        return quiz->_answers[1];
    };
    EXPECT_EQ(fit("1")->getWidth(), 120);
    EXPECT_EQ(fit("Three hundred ten")->getNumberLine(), 1);
    EXPECT_EQ(fit("Three hundreds four tens and five")->getNumberLine(), 2);
    // Three line breaks force at least four lines, so fitting must stop at the smallest text size
    // instead of shrinking on.
    EXPECT_GE(fit("one\ntwo\nthree\nlines that no size can make two")->getTextFontSize(), palette::smallestTextSize);
}

TEST_F(QuizTest, BaseHelpersDimAnswersForAWhileKeepOneBackgroundAndStartEachQuizWithoutADoneButton) {
    const Ref<SampleQuiz> quiz = start();
    const auto opacities = [&] {
        std::vector<int> seen;
        for (const Math_Answer* answer : quiz->_answers) seen.push_back(answer->getValueText()->getOpacity());
        return seen;
    };
    awaitQuestion(quiz, 0);
    // The right one is left as it is.
    const int right = opacities()[1];
    ASSERT_EQ(right, 255);
    // The other two are still dim after 0.5 s and restored by 1.2 s.
    quiz->answerAnimation(quiz->_answers, 1);
    EXPECT_THAT(opacities(), testing::ElementsAre(100, right, 100));
    driver.wait(0.5f);
    EXPECT_THAT(opacities(), testing::ElementsAre(100, right, 100));
    driver.wait(0.7f);
    EXPECT_THAT(opacities(), testing::ElementsAre(255, right, 255));

    const auto backgrounds = [&] {
        return std::ranges::count_if(quiz->getChildren(), [](const Ref<Node>& child) {
            return dynamic_cast<const ImageView*>(child.get()) && child->getZ() == 0;
        });
    };
    const auto before = backgrounds();
    // The second background takes the place of the first, so two calls add one image.
    quiz->setBackGroundQuiz("themeui/rightbg.png");
    quiz->setBackGroundQuiz("themeui/botbg.png");
    EXPECT_EQ(backgrounds(), before + 1);

    // Without a mini bar the node is refused, not lost in a crash.
    const Ref<Node> stray = make<Node>();
    quiz->addChildNodeToMiniBar(stray);
    EXPECT_EQ(stray->getParent(), nullptr);

    EXPECT_EQ(quiz->showMiniBar(2).size(), 2u);
    // A callback uses up one place, so 2 leaves one here and 1 leaves none below.
    const auto places = quiz->showMiniBar(2, [](Math_Answer*) {});
    ASSERT_EQ(places.size(), 1u);
    quiz->addChildNodeToMiniBar(stray);
    // Stops the test here if there is no parent, which the next check would read.
    ASSERT_TRUE(dynamic_cast<ImageView*>(stray->getParent()));
    driver.wait(1);
    EXPECT_TRUE(isAt(stray->getParent(), {quiz->getWidth() / 2, 60}));
    EXPECT_TRUE(quiz->showMiniBar(1, [](Math_Answer*) {}).empty());

    quiz->useDone(true);
    EXPECT_TRUE(quiz->isUseDone());
    // The setting belongs to the quiz it was made on, so a new one starts without it.
    const Ref<SampleQuiz> next = Math_Quiz::createQuiz<SampleQuiz>(activity);
    EXPECT_FALSE(next->isUseDone());
}

}  // namespace
