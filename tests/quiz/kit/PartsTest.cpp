// The kit's parts in one quiz, and the course that the kit's quiz gives them: hints, self-play, the end.
#include "quiz/content/generators/Numbers.h"
#include "quiz/framework/QuizTracking.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/GroupFiller.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/GroupMoves.h"
#include "quiz/kit/TapEveryRight.h"
#include "tests/quiz/framework/QuizFixture.h"

using namespace engine;
using State = Math_Quiz::State;

namespace {

constexpr Size cardSize{100, 100};

/// Every kind of part at once: two rows of buttons, cards for a slot, and a group to fill. The cards come first, and
/// filling the group ends the quiz. The buttons are only there to be kept apart.
class AllParts final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        _cards.addNumberCards({6, 7}, cardSize);
        _cards.addNumberSlot(cardSize, 7);
        // Filling the slot does nothing further, so the quiz goes on until the group is filled
        // too.
        _cards.rules.onFilled = [] {};
        // Without a done button the group counts as filled when the last wanted thing arrives.
        _filler.rules.byDoneButton = false;
        _filler.addSupply(answerSquareBG(), {80, 80});
        Math_Group* group = createGroup(0, {}, 4, {80, 80});
        group->setGroupQueue(4, 1);
        // The goal of 2 is less than the group's room for 4, so the quiz ends with two places
        // still empty.
        _filler.addGroup(group, 2);
        first.buildNumbers({1, 2, 3});
        second.buildNumbers({4, 5});
        parseQuestion();
    }

    void onStart() override {
        quizBegan();
        _cards.showInBar();
        _filler.showInRightBar();
        _cards.slots().front()->setPosition({200, 560});
        addAll(_cards.slots());
        randomShow(_cards.slots());
        Math_Group* group = groupOf(_filler);
        group->setPosition({500, 560});
        addChildNode(group);
        group->onShow();
        first.show(kit::band(0.27f, 0.12f));
        second.show(kit::band(0.4f, 0.12f));
    }

    // Counts how often the end of the question is reported, so a test can tell one report from
    // two.
    void onSpeakQuestionDone() override {
        Quiz::onSpeakQuestionDone();
        ++questionEnds;
    }

    static Math_Group* groupOf(const kit::GroupFiller& filler) { return filler.groups().front(); }

    // The hint test expects nextPart() to give the cards before the filler, so keep the parts in
    // this order.
    kit::CardsAndSlots _cards{*this};
    kit::GroupFiller _filler{*this};
    kit::AnswerRow first{*this};
    kit::AnswerRow second{*this};
    int questionEnds = 0;
};

class Parts : public QuizFolderFixture {
protected:
    // One question is the default for these tests; a test that needs another number writes the
    // questions again before it creates its quiz.
    Parts() { writeQuestions("voice.mp3", 1); }

    // The completion callback is set before the quiz is shown, so no completion can be missed.
    // Tests keep the returned quiz in a Ref, as they still look at it after it has ended.
    AllParts* start() {
        AllParts* quiz = Math_Quiz::createQuiz<AllParts>(activity);
        quiz->setCompleteCallback([this](bool) { ++completions; });
        driver.show(quiz)->onStart();
        return quiz;
    }
    /// Until the question has been spoken, and what it asks about has arrived.
    bool awaitTheChild(const Math_Quiz* quiz) {
        // All three conditions are needed, as a touch counts only when the question is open, the
        // voice is silent and control is on. The extra second lets the blocks reach their places,
        // and the result is the one from before it.
        const bool ready = driver.waitUntil(
            [&] { return quiz->getState() == State::playing && !quiz->isSpeaking() && quiz->isControlEnabled(); });
        driver.wait(1);
        return ready;
    }
    // Does what the guide's hand shows, dragging from the hint's first point to its second, and
    // then waits for the thing to settle. A failed ASSERT leaves only this helper, so the calling
    // test goes on and needs checks of its own.
    void followHint() {
        const auto hint = QuizGuideCenter::getGuideCenter()->requestHint();
        ASSERT_TRUE(hint);
        ASSERT_EQ(hint->kind, HintGesture::Kind::drag);
        driver.drag(hint->points[0], hint->points[1]);
        driver.wait(0.5f);
    }
    template <class Block>
    static bool holdsAll(const std::vector<Block*>& list, const std::vector<Block*>& part) {
        // Each block must be in the list exactly once, so a block that was added twice fails as
        // well as a missing one.
        return std::ranges::all_of(part, [&](Block* each) { return std::ranges::count(list, each) == 1; });
    }

    int completions = 0;
};

TEST_F(Parts, EachKeepsItsOwnBlocksAmongTheQuizsLists) {
    const Ref<AllParts> quiz = start();
    // Three and two buttons make five answers, and two cards and one supply make three things to
    // drag.
    EXPECT_EQ(quiz->answers().size(), 5u);
    EXPECT_TRUE(holdsAll(quiz->answers(), quiz->first.buttons()));
    EXPECT_TRUE(holdsAll(quiz->answers(), quiz->second.buttons()));
    EXPECT_EQ(quiz->dragers().size(), 3u);
    EXPECT_TRUE(holdsAll(quiz->dragers(), quiz->_cards.cards()));
    EXPECT_TRUE(holdsAll(quiz->dragers(), quiz->_filler.supply()));

    // A copy of the pointers, so the later comparison shows that the first row still has the very
    // same buttons and not just equal ones.
    const std::vector<Math_Answer*> before = quiz->first.buttons();
    quiz->second.hide();
    quiz->second.buildNumbers({8, 9, 10});
    // The second row's two old buttons have left the list and three new ones have come: 3 + 3 = 6.
    // If the old ones stayed, there would be 8.
    EXPECT_EQ(quiz->answers().size(), 6u);
    EXPECT_EQ(quiz->first.buttons(), before) << "building one row leaves the other";
    EXPECT_TRUE(holdsAll(quiz->answers(), quiz->second.buttons()));
}

TEST_F(Parts, HintsComeFromTheFirstPartThatIsNotDoneAndTheEndTakesAllAway) {
    const Ref<AllParts> quiz = start();
    ASSERT_TRUE(awaitTheChild(quiz));
    // The cards are not done yet, so the hint has to come from them and not from the group.
    EXPECT_EQ(quiz->nextPart(), &quiz->_cards);
    followHint();
    const Math_Slot* slot = quiz->_cards.slots().front();
    ASSERT_TRUE(slot->isUsed()) << "the hint drags the card that fits";
    EXPECT_TRUE(slot->isCorrect(Math_Quiz::Key::number));
    EXPECT_EQ(quiz->dragers().size(), 2u) << "the placed card has left the quiz's list";

    EXPECT_EQ(quiz->nextPart(), &quiz->_filler);
    // One hint moves one thing, and the goal is two. The loop stops early if the quiz ends, as
    // there may be no hint any more.
    for (int i = 0; i < 2 && completions == 0; ++i) followHint();
    EXPECT_EQ(AllParts::groupOf(quiz->_filler)->getNumberObjects(), 2);
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 20));

    driver.wait(2);
    std::vector<Node*> left;
    for (Math_Answer* button : quiz->answers()) left.push_back(button);
    for (Math_Object* card : quiz->dragers()) left.push_back(card);
    // A node counts as gone when it has no parent or is hidden, since a part may take its blocks
    // away in either way.
    for (Node* node : left) EXPECT_FALSE(node->getParent() && node->isVisible()) << "every part has left";
    EXPECT_EQ(completions, 1);
}

TEST_F(Parts, SelfPlayMakesEachPartsMovesToTheEnd) {
    const Ref<AllParts> quiz = start();
    // The pace has to be set before self-play begins: 1 second to the first move and half a second
    // between moves.
    quiz->flow.selfPlay = {.first = 1, .between = 0.5f};
    quiz->onAutoTesting();
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 30));
    // Both parts are checked, since filling the group alone could end the quiz with the slot still
    // empty.
    EXPECT_TRUE(quiz->_cards.isFilled());
    EXPECT_EQ(AllParts::groupOf(quiz->_filler)->getNumberObjects(), 2);
}

TEST_F(Parts, AQuestionCutShortReportsItsEnd) {
    const Ref<AllParts> quiz = start();
    ASSERT_TRUE(driver.waitUntil([&] { return quiz->isSpeaking(); }));
    // The end is reported within this call: the count is already 1 on the next lines, with no time
    // passed.
    quiz->interruptQuestion();
    EXPECT_FALSE(quiz->isSpeaking());
    EXPECT_EQ(quiz->questionEnds, 1);
    EXPECT_TRUE(QuizGuideCenter::getGuideCenter()->isGuideEnable());
    // A second interruption finds nothing to stop. The wait of 3 seconds would also show a late
    // report from the voice that was cut off.
    quiz->interruptQuestion();
    driver.wait(3);
    EXPECT_EQ(quiz->questionEnds, 1) << "the end is reported once";
}

/// Two questions, each answered by a row of buttons; the flow's rule says which move on quietly.
class TwoQuestions final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        row.buildNumbers({1, 2});
        parseQuestion();
    }
    void onStart() override {
        quizBegan();
        row.show();
    }
    void onStartQuestion() override {
        Quiz::onStartQuestion();
        // The first question's row was built in initQuiz and is shown by onStart, so only the
        // second question replaces it. The old row is hidden before the new buttons are built.
        if (questionIndex() == 0) return;
        row.hide();
        row.buildNumbers({3, 4});
        row.show();
    }
    void onEndingDisplay(Callback done, float delay) override {
        // Counted before the base class runs, so the ending is noted even if the quiz moves on
        // within that call.
        ++endings;
        Quiz::onEndingDisplay(std::move(done), delay);
    }

    kit::AnswerRow row{*this};
    int endings = 0;
};

TEST_F(Parts, ARightAnswerMovesOnQuietlyOrWithTheEndingDisplayAsTheFlowSays) {
    writeQuestions("voice.mp3", 2);
    const struct {
        int quietBefore;
        int endings;
    } cases[]{{0, 2}, {1, 1}, {2, 0}};
    // Questions whose index is below quietBefore move on without an ending display. With 1,
    // question 0 is quiet and question 1 is not, which leaves one ending out of two.
    for (const auto& [quietBefore, endings] : cases) {
        SCOPED_TRACE(quietBefore);
        const Ref<TwoQuestions> quiz = Math_Quiz::createQuiz<TwoQuestions>(activity);
        // The rule is set before the quiz is shown, so it applies from the first question on.
        quiz->flow.movesOnQuietly = kit::questionsBefore(quietBefore);
        int done = 0;
        quiz->setCompleteCallback([&](bool) { ++done; });
        driver.show(quiz.get())->onStart();
        for (const int question : {0, 1}) {
            // The index is checked along with the state, so the tap can't land on the row of the
            // question just answered.
            ASSERT_TRUE(driver.waitUntil([&] {
                return quiz->questionIndex() == question && quiz->getState() == State::playing &&
                       quiz->isControlEnabled();
            }));
            driver.tap(quiz->row.right());
        }
        ASSERT_TRUE(driver.waitUntil([&] { return done > 0; }, 30));
        EXPECT_EQ(quiz->endings, endings);
        // The quiz is taken off the stage before the next case shows its own.
        quiz->removeFromParent();
    }
}

/// A quiz that counts the answers that reach its explanation, right and wrong.
class CountsAnswers : public kit::Quiz {
public:
    void onExplanation(bool correct) override {
        // The conditional picks the counter itself and not a copy of its value, so the increment
        // changes the member.
        ++(correct ? rights : wrongs);
        Quiz::onExplanation(correct);
    }

    int rights = 0;
    int wrongs = 0;
};

/// Three groups, of which the middle one is right, for every question, and a fourth apart, to look at.
class ThreeGroups final : public CountsAnswers {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        for (int id = 0; id < 3; ++id) {
            Math_Group* group = createGroup(id, {}, 1, {100, 100});
            group->setGroupSize({200, 200});
            group->setBackground(groupBG());
            _groups.push_back(group);
        }
        // The chooser learns which group is right only here, after the groups have been made.
        chooser.offer(_groups[1]);
        // This group is not put into _groups, so it is no choice and a tap on it is not judged.
        apart = createGroup(3, {}, 1, {100, 100});
        parseQuestion();
    }
    void onStart() override {
        quizBegan();
        _boxes.show(kit::band(0.2f, 0.5f));
        // The position must come first, because showWhereTheyAre leaves the block in its place
        // instead of laying it out in a band.
        apart->setPosition({100, 650});
        _apart.showWhereTheyAre();
    }

    const std::vector<Math_Group*>& groups() const { return _groups; }

    // The list is still empty when the chooser is built and gets its groups in initQuiz, so the
    // chooser has to work on the list itself and not on a copy.
    kit::Chooser chooser{*this, _groups};
    Math_Group* apart = nullptr;

private:
    kit::Blocks _boxes{*this, _groups};
    // `apart` is still null when this part is built and is set in initQuiz, so the part must
    // follow the member and not its value at this moment. `apart` must also stay declared before
    // it, as members are initialised in that order.
    kit::Blocks _apart{*this, apart};
};

class TappingTheRightOne : public Parts {
protected:
    ThreeGroups* start(int questions) {
        writeQuestions("voice.mp3", questions);
        ThreeGroups* quiz = Math_Quiz::createQuiz<ThreeGroups>(activity);
        quiz->setCompleteCallback([this](bool) { ++completions; });
        driver.show(quiz)->onStart();
        return quiz;
    }
    // Gives the point that the hand would tap, or nothing when there is no hint or the hint is
    // another gesture.
    static std::optional<Vec2> hinted() {
        const auto hint = QuizGuideCenter::getGuideCenter()->requestHint();
        if (!hint || hint->kind != HintGesture::Kind::tap) return std::nullopt;
        return hint->points.front();
    }
};

TEST_F(TappingTheRightOne, ATapIsJudgedOnlyWhileItsQuestionIsInPlayAndEachQuestionIsChosenAgain) {
    const Ref<ThreeGroups> quiz = start(2);
    Math_Group* wrong = quiz->groups()[0];
    Math_Group* right = quiz->groups()[1];
    // The tracker is one object shared by all quizzes, so the test compares with the count before
    // its own taps.
    const int wrongBefore = QuizTracking::getInstance()->getWrongAnswers();
    for (const int question : {0, 1}) {
        SCOPED_TRACE(question);
        // Waits for the index first: straight after a right answer the old question is still the
        // current one, and its chooser is done.
        ASSERT_TRUE(driver.waitUntil([&] { return quiz->questionIndex() == question; }));
        ASSERT_TRUE(awaitTheChild(quiz));
        EXPECT_FALSE(quiz->chooser.isDone()) << "a new question is chosen again";
        const std::optional<Vec2> hint = hinted();
        ASSERT_TRUE(hint);
        EXPECT_LT(hint->distanceTo(right->getWorldPosition()), 1) << "the hand taps the right one";
        driver.tap(wrong);
        EXPECT_EQ(quiz->getState(), State::playing) << "a wrong one leaves the question open";
        // The wrong answer's explanation takes control away for a while, and a tap before it is
        // given back would be lost.
        ASSERT_TRUE(awaitTheChild(quiz));
        driver.tap(right);
        EXPECT_TRUE(quiz->chooser.isDone());
        // Taps and moves while the answer is being celebrated are no answers.
        driver.tap(right);
        driver.tap(wrong);
        quiz->chooser.playMove();
        quiz->chooser.playMove();
        // The counts run on over both questions, so after question 1 each must be 2: one right and
        // one wrong answer per question, and nothing from the extra taps and moves.
        EXPECT_EQ(quiz->rights, question + 1);
        EXPECT_EQ(quiz->wrongs, question + 1);
    }
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 30));
    // Both wrong taps have also reached the tracker, one for each question.
    EXPECT_EQ(QuizTracking::getInstance()->getWrongAnswers(), wrongBefore + 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TappingTheRightOne, SelfPlayTriesAWrongOneAndThenTheRightOneAndABlockHeldAloneLeaves) {
    const Ref<ThreeGroups> quiz = start(1);
    ASSERT_TRUE(awaitTheChild(quiz));
    EXPECT_TRUE(quiz->apart->getParent() && quiz->apart->isVisible()) << "a block made after its part shows";
    quiz->flow.selfPlay = {.first = 1, .between = 0.5f};
    quiz->onAutoTesting();
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 30));
    // Self-play makes one mistake on purpose before it taps the right group, so both paths of the
    // explanation are used.
    EXPECT_EQ(quiz->wrongs, 1);
    EXPECT_EQ(quiz->rights, 1);
    // Gives the blocks time to leave after completion before their absence is checked.
    driver.wait(2);
    EXPECT_FALSE(quiz->apart->getParent() && quiz->apart->isVisible()) << "a block held alone leaves too";
}

TEST_F(TappingTheRightOne, TheRightOneIsExplainedAfterItsDelay) {
    const Ref<ThreeGroups> quiz = start(1);
    // Only the explanation waits for the delay: the state turns to answered with the tap itself,
    // which shuts out further answers. After half a second nothing may have been counted, and
    // within the next two seconds the right answer must be.
    quiz->chooser.rules.delay = 1;
    ASSERT_TRUE(awaitTheChild(quiz));
    driver.tap(quiz->chooser.right());
    EXPECT_EQ(quiz->getState(), State::answered);
    driver.wait(0.5f);
    EXPECT_EQ(quiz->rights, 0) << "explained before its delay";
    ASSERT_TRUE(driver.waitUntil([&] { return quiz->rights == 1; }, 2));
}

/// Three pictures, of which the last is right.
class ThreePictures final : public CountsAnswers {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        _objects = createPictures(3, math::number::getNumber(1), {120, 120});
        // The last picture is right, so the test's loop comes to both wrong ones first.
        chooser.offer(_objects.back());
        parseQuestion();
    }
    void onStart() override {
        quizBegan();
        _pictures.show(kit::band(0.2f, 0.5f));
    }

    const Objects& pictures() const { return _objects; }

    kit::ObjectChooser chooser{*this, _objects};

private:
    kit::Blocks _pictures{*this, _objects};
};

TEST_F(TappingTheRightOne, APictureIsChosenAsAGroupIs) {
    writeQuestions("voice.mp3", 1);
    const Ref<ThreePictures> quiz = Math_Quiz::createQuiz<ThreePictures>(activity);
    quiz->setCompleteCallback([this](bool) { ++completions; });
    driver.show(quiz.get())->onStart();
    ASSERT_TRUE(awaitTheChild(quiz));
    EXPECT_LT(hinted()->distanceTo(quiz->chooser.right()->getWorldPosition()), 1);
    for (Math_Object* picture : quiz->pictures()) {
        // The right picture is passed over and tapped after the loop, as it would end the
        // question. Each wrong tap is followed by a wait until control is back, so both are
        // counted.
        if (picture != quiz->chooser.right()) driver.tap(picture);
        ASSERT_TRUE(awaitTheChild(quiz));
    }
    EXPECT_EQ(quiz->wrongs, 2);
    driver.tap(quiz->chooser.right());
    EXPECT_TRUE(quiz->chooser.isDone());
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 30));
    EXPECT_EQ(quiz->rights, 1);
}

/// Four pictures, of which the even ids are right: every one of them is to be found, or as many as `wanted` says.
class FourPictures final : public CountsAnswers {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        _objects = createPictures(4, math::number::getNumber(1), {120, 120}, TouchPermission::tap);
        // Each picture is handed to the tapper, which then judges it by isRight: ids 0 and 2 are
        // right, 1 and 3 are wrong.
        for (Math_Object* picture : _objects) tapper.take(picture);
        tapper.rules.isRight = [](const Math_Object* picture) { return picture->getID() % 2 == 0; };
        parseQuestion();
        flow.selfPlay = Flow::Pace{1, 0.5f};
    }
    void onStart() override {
        quizBegan();
        _pictures.show(kit::band(0.2f, 0.5f));
    }

    // The id must be one of 0 to 3, because the search result is used without checking that
    // something was found.
    Math_Object* byId(int id) const { return *std::ranges::find(_objects, id, &Math_Object::getID); }

    kit::Blocks _pictures{*this, _objects};
    kit::TapEveryRight tapper{*this, _objects};
};

class TappingEveryRightOne : public TappingTheRightOne {
protected:
    // Hides the inherited start, as this quiz always has one question. Hints are still read with
    // the inherited helper, since they are taps here too.
    Ref<FourPictures> start() {
        writeQuestions("voice.mp3", 1);
        Ref<FourPictures> quiz = Math_Quiz::createQuiz<FourPictures>(activity);
        quiz->setCompleteCallback([this](bool) { ++completions; });
        driver.show(quiz.get())->onStart();
        return quiz;
    }
};

TEST_F(TappingEveryRightOne, EachRightOneIsFoundOnceAndTheLastSolvesTheQuestion) {
    const Ref<FourPictures> quiz = start();
    ASSERT_TRUE(awaitTheChild(quiz));
    const auto byId = [&](int id) { return quiz->byId(id); };
    EXPECT_LT(hinted()->distanceTo(byId(0)->getGuidePoint()), 1) << "the hand taps a right one";
    driver.tap(byId(1));
    EXPECT_EQ(quiz->wrongs, 1);
    EXPECT_FALSE(byId(1)->isLocked()) << "a wrong one may be tapped again";
    ASSERT_TRUE(awaitTheChild(quiz));
    driver.tap(byId(0));
    // A found picture is locked, and this is how it differs from a wrong one, which stays open for
    // another tap.
    EXPECT_TRUE(byId(0)->isLocked());
    EXPECT_EQ(quiz->getState(), State::playing) << "one right one is left";
    // The hint has moved from picture 0 to picture 2, so it skips what has been found.
    EXPECT_LT(hinted()->distanceTo(byId(2)->getGuidePoint()), 1) << "the hand taps the one that is left";
    driver.tap(byId(0));
    EXPECT_EQ(quiz->getState(), State::playing) << "a found one is not found again";
    driver.tap(byId(2));
    EXPECT_EQ(quiz->getState(), State::answered);
    // Only the right ones are handed over; the wrong tap on picture 1 leaves no trace here.
    EXPECT_EQ(quiz->tapper.takeFound(), (kit::Quiz::Objects{byId(0), byId(2)}));
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 30));
    // Two right pictures make one right answer: the explanation runs when the last one is found
    // and not for each of them.
    EXPECT_EQ(quiz->rights, 1);
    EXPECT_EQ(quiz->wrongs, 1);
}

TEST_F(TappingEveryRightOne, AsManyAsTheQuestionWantsSolveItAndSelfPlayFindsThem) {
    {
        const Ref<FourPictures> quiz = start();
        // With a wanted number of 1, picture 2 solves the question alone and picture 0 may stay
        // unfound.
        quiz->tapper.rules.wanted = [] { return 1; };
        ASSERT_TRUE(awaitTheChild(quiz));
        driver.tap(quiz->byId(2));
        EXPECT_EQ(quiz->getState(), State::answered) << "one is all that it wants";
        EXPECT_TRUE(quiz->tapper.isDone());
        ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 30));
    }
    const Ref<FourPictures> quiz = start();
    ASSERT_TRUE(awaitTheChild(quiz));
    quiz->onAutoTesting();
    // The first quiz has already added one completion, so the second is done only when the count
    // passes 1.
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 1; }, 30));
    // This self-play taps right pictures only, unlike that of the chooser, which makes a mistake
    // first.
    EXPECT_EQ(quiz->wrongs, 0);
    EXPECT_EQ(quiz->rights, 1);
}

/// Five things to count, in rows of three, and in a ten-frame.
class GroupsToFit final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        constexpr Size object{50, 50};
        const math::ImageRef one = math::number::getNumber(1);
        const kit::GroupLook rows{.type = kit::GroupLook::GroupType::queue, .columns = 3, .rows = 2};
        const kit::GroupLook frame{.type = kit::GroupLook::GroupType::frame, .columns = 5, .rows = 2};
        // The rows get room for just their five things, while the frame has ten places and stays
        // half empty, so its size doesn't follow from what lies in it.
        groups = {rows.create(0, createPictures(5, one, object), object, 5),
                  frame.create(1, createPictures(5, one, object), object, 10)};
        parseQuestion();
    }
    void onStart() override { quizBegan(); }

    std::vector<Math_Group*> groups;
};

TEST_F(Parts, AGroupGrowsToFillItsRoomUpToTheLargestThingsAndShrinksIntoALittleOne) {
    writeQuestions("voice.mp3", 1);
    // Four cases: room to grow, room beyond the limit, too narrow, and too flat.
    for (const Size room : {Size{600, 400}, Size{2000, 2000}, Size{160, 400}, Size{600, 90}}) {
        const Ref<GroupsToFit> quiz = Math_Quiz::createQuiz<GroupsToFit>(activity);
        for (Math_Group* group : quiz->groups) {
            SCOPED_TRACE(fmt::format("{} in {}x{}", group->getId(), room.width, room.height));
            // The last argument is the largest width that one thing may reach. Without it the room
            // of 2000 by 2000 would blow the pictures up.
            kit::fitInto(group, room, 120);
            // Half a unit is allowed for rounding, here and in the checks on height and object
            // size.
            EXPECT_LE(group->getWidth(), room.width + 0.5f);
            EXPECT_LE(group->getHeight(), room.height + 0.5f);
            EXPECT_LE(group->getObjectSize().width, 120.5f);
            for (const Math_Object* each : group->getListActive())
                EXPECT_EQ(each->getContentSize(), group->getObjectSize());
            // Things start at 50 wide, so more than 75 shows that they really grew. The two small
            // rooms are left out, as the group may have to shrink there.
            if (room.width >= 600 && room.height >= 400) {
                EXPECT_GT(group->getObjectSize().width, 75) << "it grew";
            }
            if (room.width >= 2000) {
                EXPECT_NEAR(group->getObjectSize().width, 120, 0.5f);
            }
        }
    }
}

/// Numbers to sort into two boxes, the even ones into the first and the odd ones into the second, through the kit's
/// part for moves; the quiz's rule only says where a number belongs. Every drop is recorded.
class TwoBoxes final : public kit::Quiz {
public:
    struct Drop {
        int number;
        // Null when the thing was lifted from outside the boxes.
        const Math_Group* from;
        const Math_Group* to;
    };

    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        for (int id = 0; id < 2; ++id) {
            Math_Group* group = createGroup(id, {}, 3, {80, 80});
            group->setGroupSize({300, 250});
            group->setBackground(groupBG());
            _groups.push_back(group);
        }
        for (const int number : {3, 4, 5}) {
            _objects.push_back(createNumberCard(number, {80, 80}));
            // Each card must be taken by the part, or it couldn't be dragged into a box.
            moves.take(_objects.back());
        }
        moves.rules = {.onDrop = [this](Math_Object* thing, Math_Group* from, Math_Group* to,
                                        Vec2 point) { drop(thing, from, to, point); },
                       .nextMove = [this] { return nextMove(); }};
        flow.selfPlay = Flow::Pace{1, 0.5f};
        parseQuestion();
    }
    void onStart() override {
        quizBegan();
        _boxes.showInLine(kit::band(0.4f, 0.4f));
        _things.showInLine(kit::band(0.05f, 0.25f));
    }

    // The remainder is the place of the box: 4 gives 0, the even box, and 3 gives 1, the odd one.
    Math_Group* boxOf(const Math_Object* thing) const { return _groups[thing->getComparisonValue().number % 2]; }
    const Objects& things() const { return _objects; }

    kit::GroupMoves moves{*this, _groups};
    std::vector<Drop> drops;

private:
    void drop(Math_Object* thing, Math_Group* from, Math_Group* to, Vec2 point) {
        // Recorded before it is judged, so refused drops are in the list as well.
        drops.push_back({thing->getComparisonValue().number, from, to});
        if (to != boxOf(thing)) return moves.sendBack(thing);
        // The thing leaves its old box before it joins the new one, or it would belong to two
        // groups. A thing from outside has no old box.
        if (from) moves.takeOut(thing, from);
        to->addObject(thing, point);
        // Asked after the thing has been added, because nextMove looks at what the boxes hold. No
        // move left means that all is sorted.
        if (!nextMove()) solve(0);
    }
    kit::GroupMoves::Move nextMove() const {
        // Goes through the cards in the order in which they were made, 3, 4, 5, and names the
        // first that isn't in its box. An empty Move says that none is left.
        for (Math_Object* thing : _objects) {
            if (!boxOf(thing)->hasObject(thing)) return {.object = thing, .into = boxOf(thing)};
        }
        return {};
    }

    kit::Blocks _boxes{*this, _groups};
    kit::Blocks _things{*this, _objects};
};

TEST_F(Parts, MovesIntoGroupsAreHintedAndPlayedFromTheQuizsRuleWithWhereEachThingCameFrom) {
    const Ref<TwoBoxes> quiz = Math_Quiz::createQuiz<TwoBoxes>(activity);
    quiz->setCompleteCallback([this](bool) { ++completions; });
    driver.show(quiz.get())->onStart();
    ASSERT_TRUE(awaitTheChild(quiz));
    const auto numbered = [&](int number) {
        return *std::ranges::find_if(
            quiz->things(), [&](const Math_Object* thing) { return thing->getComparisonValue().number == number; });
    };
    Math_Object* four = numbered(4);
    const Math_Group* even = quiz->boxOf(four);
    const Math_Group* odd = quiz->boxOf(numbered(3));

    // Into the wrong box from outside, into its own, and out of it into the wrong one again: a wrong drop flies back
    // to where the thing was lifted.
    for (const Math_Group* box : {odd, even, odd}) {
        // Read anew in each round, as the place to fly back to changes: at first it is outside,
        // and in the last round it is in the even box.
        const Vec2 lifted = four->getWorldPosition();
        driver.drag(lifted, box->getWorldPosition());
        driver.wait(0.5f);
        if (box == odd) {
            EXPECT_TRUE(isAt(four, lifted));
        }
    }
    ASSERT_EQ(quiz->drops.size(), 3u);
    EXPECT_EQ(quiz->drops[0].from, nullptr);
    EXPECT_EQ(quiz->drops[0].to, odd);
    EXPECT_EQ(quiz->drops[1].to, even);
    // The third drop started in the even box and was refused, so the 4 must still belong there.
    EXPECT_EQ(quiz->drops[2].from, even);
    EXPECT_EQ(quiz->drops[2].to, odd);
    EXPECT_TRUE(even->hasObject(four));

    followHint();
    // The 4 is already in its box, so 3 is the first card left and 5 remains for self-play.
    EXPECT_EQ(quiz->drops.back().number, 3) << "the hint is the rule's next move";
    EXPECT_TRUE(odd->hasObject(numbered(3)));
    quiz->onAutoTesting();
    ASSERT_TRUE(driver.waitUntil([&] { return completions > 0; }, 30));
    EXPECT_TRUE(odd->hasObject(numbered(5))) << "self-play makes the rest of the moves";
    EXPECT_TRUE(quiz->moves.isDone());
}

/// Cards that lie in one group, dragged into another that takes two of them.
class FromGroupToGroup final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override {
        Quiz::initQuiz(std::move(activity));
        readOptions();
        Objects cards;
        for (const int number : {1, 2, 3}) cards.push_back(createNumberCard(number, {80, 80}));
        // The first pair is the empty target for two cards and the second the supply with all
        // three. target() and supply() rely on this order.
        for (const auto& [objects, capacity] : {std::pair{Objects{}, 2}, {cards, 3}}) {
            _groups.push_back(createGroup(static_cast<int>(_groups.size()), objects, capacity, {80, 80}));
            _groups.back()->setGroupQueue(capacity, 1);
        }
        // Both groups must exist by now, as these calls look them up by their place in _groups.
        pictures.adoptGroup(target());
        pictures.addCardsOf(supply());
        parseQuestion();
    }
    void onStart() override {
        quizBegan();
        _shown.showInLine(kit::band(0.3f, 0.4f));
    }

    Math_Group* target() const { return _groups[0]; }
    Math_Group* supply() const { return _groups[1]; }

    kit::CardsAndSlots pictures{*this};

private:
    kit::Blocks _shown{*this, _groups};
};

TEST_F(Parts, CardsThatLieInAGroupAreDraggedIntoAnotherUntilItIsFull) {
    const Ref<FromGroupToGroup> quiz = Math_Quiz::createQuiz<FromGroupToGroup>(activity);
    quiz->setCompleteCallback([this](bool) { ++completions; });
    driver.show(quiz.get())->onStart();
    ASSERT_TRUE(awaitTheChild(quiz));
    Math_Object* first = quiz->supply()->getFront();

    // This point lies outside the target, so the card has to return to the group it came from.
    driver.drag(first->getWorldPosition(), {20, 20});
    driver.wait(0.5f);
    EXPECT_TRUE(quiz->supply()->hasObject(first)) << "a drop beside the group goes back";
    EXPECT_TRUE(quiz->target()->isEmpty());

    followHint();
    EXPECT_TRUE(quiz->target()->hasObject(first)) << "the hint drags the first card";
    EXPECT_FALSE(quiz->supply()->hasObject(first)) << "and it left the group that it lay in";
    EXPECT_FALSE(quiz->pictures.isDone());
    // The second card fills the target, which has room for two, so one of the three stays in the
    // supply and the quiz still ends.
    followHint();
    EXPECT_TRUE(quiz->target()->isFull());
    EXPECT_EQ(quiz->supply()->getNumberObjects(), 1);
    EXPECT_TRUE(quiz->pictures.isDone());
    EXPECT_TRUE(driver.waitUntil([&] { return completions > 0; }, 20)) << "the full group solves the quiz";
}

}  // namespace

TEST_F(Parts, APartThatGoesTakesItsCardsAndSlotsOutOfTheQuizsLists) {
    const Ref<AllParts> quiz = start();
    // The counts from before are kept, so the checks hold however many slots and cards the other
    // parts have.
    const std::size_t slots = quiz->slots().size();
    const std::size_t dragers = quiz->dragers().size();
    {
        // As a part of a mode that the quiz drops for another.
        kit::CardsAndSlots mode{*quiz};
        mode.addNumberCards({3}, cardSize);
        // This slot is made outside the part and only adopted, yet it must leave the quiz's list
        // with the part just like the slot that the part makes itself.
        mode.adoptSlot(Math_Quiz::createSlot(5, cardSize, math::comparison::valueOf(3)));
        mode.addNumberSlot(cardSize, 4);
        EXPECT_EQ(quiz->slots().size(), slots + 2);
    }
    // The part was destroyed at the end of the block, and its destructor alone has to take both
    // slots and the card out of the lists.
    EXPECT_EQ(quiz->slots().size(), slots);
    EXPECT_EQ(quiz->dragers().size(), dragers);
    EXPECT_TRUE(holdsAll(quiz->slots(), quiz->_cards.slots())) << "another part's slots stay";
    EXPECT_TRUE(holdsAll(quiz->dragers(), quiz->_cards.cards()));
}

TEST_F(BlocksFixture, TwoInterchangeableSlotsTakeEachOthersCardUnlessThePartnerHoldsItsOwn) {
    // 5 - 5 = 0 with every number dragged: the 5 and the 0 may change places, as 5 - 0 = 5 is as true.
    const int wanted[] = {5, 5, 0};
    std::vector<Math_Slot*> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(Math_Quiz::createSlot(i, cardSize, math::comparison::valueOf(wanted[i])));
    }
    // Names slots 1 and 2 as partners: each takes the other's number as long as the other slot
    // doesn't hold its own card. Slot 0 is left out and takes only a 5.
    const kit::CardsAndSlots::Fits fits = kit::CardsAndSlots::interchangeable(slots[1], slots[2]);
    const struct {
        int held;  // the slot that holds its own card already, or -1
        int slot;
        int card;
        bool taken;
    } cases[]{
        {-1, 2, 5, true},                     // the partners may swap
        {-1, 1, 0, true}, {-1, 0, 0, false},  // the first number has no partner
        {1, 2, 5, false},  // the 5 is in its own place: the other 5 cannot take the 0's, or the 0 fits nowhere
        {1, 2, 0, true},  {2, 1, 5, true},   {2, 1, 0, false},
    };
    for (const auto& [held, slot, number, taken] : cases) {
        SCOPED_TRACE(fmt::format("{} held, {} into {}", held, number, slot));
        // All slots are emptied first, so no case depends on the one before it.
        for (Math_Slot* each : slots) each->removeLinker();
        // Puts the slot's own card in place, so that its partner has lost the freedom to swap:
        // with the 5 in slot 1, slot 2 takes only a 0.
        if (held >= 0) slots[held]->setLinker(card(wanted[held]), 0);
        EXPECT_EQ(fits(slots[slot], card(number)), taken);
    }
}
