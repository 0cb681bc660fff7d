#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include <fmt/format.h>

#include "core/media/GAFAnimation.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Events.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/Options.h"
#include "quiz/framework/Feedback.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/QuizGuideCenter.h"
#include "quiz/framework/QuizTracking.h"
#include "tools/play/Player.h"

using namespace engine;

using Objects = std::vector<Math_Object*>;

/// The whole numbers written in a text, in their order.
inline std::vector<int> numbersIn(const std::string& text) {
    const std::regex digits("[0-9]+");
    std::vector<int> numbers;
    for (std::sregex_iterator match(text.begin(), text.end(), digits), end; match != end; ++match)
        numbers.push_back(std::stoi(match->str()));
    return numbers;
}

using State = Math_Quiz::State;

/// Plays activities of the course in the real app, and reads their screens.
class Counting : public testing::Test {
protected:
    /// In a window of that size, in that language.
    explicit Counting(engine::Size window = {1024, 768},
                      kqhelper::language::LangId language = kqhelper::language::English)
        : app({.window = window, .language = language}) {
        app.skipFirstRun();
        _course = play::readCourse(app);
        events::on(_ear, audio::startedEvent, [this](const Value& file) {
            if (file.asString().find("/celeb/Compliment_") != std::string::npos) ++_compliments;
        });
    }
    void TearDown() override { EXPECT_THAT(missing::list(), testing::IsEmpty()); }

    /// Runs the check on a few plays of each activity, from when the child may first touch.
    void forEach(std::initializer_list<std::string> names, const std::function<void(const std::string&)>& check) {
        for (const std::string& name : names) {
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(name + ", seed " + std::to_string(seed));
                seedRandom(seed);
                const auto entry = std::ranges::find(_course, name, &play::CourseEntry::name);
                ASSERT_NE(entry, _course.end());
                ASSERT_TRUE(start(*entry));
                check(name);
            }
        }
    }
    /// A figure that a type's rules give: what a play of the activity shows, measured, against the rules' value.
    struct Figure {
        std::string activity;
        std::function<float()> measure;
        float expected;
        float within;
    };
    /// Checks each figure on a few plays of its activity.
    void expectFigures(std::initializer_list<Figure> figures) {
        for (const Figure& each : figures)
            forEach({each.activity}, [&](auto) { EXPECT_NEAR(each.measure(), each.expected, each.within); });
    }
    bool start(const play::CourseEntry& entry) {
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, entry));
        if (!quiz) return false;
        awaitTurn();
        return waitsForChild();
    }
    /// The whole course, in the order in which it is played.
    const std::vector<play::CourseEntry>& course() const { return _course; }
    /// The course's activity of that name, or null.
    const play::CourseEntry* courseEntry(const std::string& name) const {
        const auto entry = std::ranges::find(_course, name, &play::CourseEntry::name);
        return entry == _course.end() ? nullptr : &*entry;
    }
    /// Copies the course's activity of that name into the folder, for a test to change before it starts it there.
    /// Null when the course has none.
    const play::CourseEntry* copyOfActivity(const std::string& name, const TemporaryFolder& folder) const {
        const play::CourseEntry* entry = courseEntry(name);
        if (!entry) return nullptr;
        play::installFiles(*entry);
        std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
        return entry;
    }
    /// Reads the folder's icons.json, lets `change` change it, and writes it back.
    static void changeIcons(const TemporaryFolder& folder, const std::function<void(rapidjson::Document&)>& change) {
        rapidjson::Document icons;
        {
            std::ifstream in(folder.path() + "icons.json");
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            icons.Parse(text.c_str());
        }
        change(icons);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        icons.Accept(writer);
        std::ofstream(folder.path() + "icons.json") << text.GetString();
    }
    /// Starts an activity with these options, and the questions and items of another. Its pictures are the common
    /// dots, unless `random` says otherwise.
    bool startWith(const std::string& type, const std::string& options, const std::string& filesOf = "gap-5",
                   const std::string& random = R"({"common": "dot"})") {
        const auto entry = std::ranges::find(_course, filesOf, &play::CourseEntry::name);
        play::installFiles(*entry);
        const TemporaryFolder folder;
        std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
        std::ofstream(folder.path() + "config.json") << R"({"data": {"random": )" << random << ", " << options << "}}";
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), type)));
        if (quiz) awaitTurn();
        return quiz;
    }

    /// A word of an option, spelt right and misspelt.
    struct MisspeltWord {
        std::string type;
        std::string filesOf;
        /// The options with {} where the word goes.
        std::string options;
        std::string right;
        std::string misspelt;
        /// Empty where the word is refused: the option that names it in a warning.
        std::string warned;
    };
    /// Each word spelt right plays without a warning; misspelt, it is refused, or plays and is named in a warning.
    template <std::size_t count>
    void expectMisspeltWordsRefusedOrNamed(const MisspeltWord (&cases)[count]) {
        const auto with = [](std::string options, const std::string& word) {
            return options.replace(options.find("{}"), 2, word);
        };
        for (const MisspeltWord& each : cases) {
            SCOPED_TRACE(each.type + " with " + each.misspelt);
            kit::clearUnknownWords();
            EXPECT_TRUE(startWith(each.type, with(each.options, each.right), each.filesOf)) << "spelt right, it plays";
            EXPECT_THAT(kit::unknownWords(), testing::IsEmpty());
            const bool plays = startWith(each.type, with(each.options, each.misspelt), each.filesOf);
            if (each.warned.empty()) {
                EXPECT_FALSE(plays) << "a misspelt word plays another mode";
                continue;
            }
            EXPECT_TRUE(plays) << "every other word has a meaning";
            EXPECT_THAT(kit::unknownWords(), testing::ElementsAre(each.warned + ": " + each.misspelt));
        }
        kit::clearUnknownWords();
    }

    /// From the top, and then from the left.
    template <class T>
    std::vector<T*> shown(const std::function<bool(T*)>& matches = [](T*) { return true; }) {
        std::vector<T*> found = app.findAll<T>();
        std::erase_if(found, [&](T* node) { return !node->isDescendantOf(quiz) || !matches(node); });
        std::ranges::sort(found, {}, [](T* node) {
            return std::pair(-std::round(node->getWorldPosition().y / 10), node->getWorldPosition().x);
        });
        return found;
    }
    static bool isCard(Math_Object* object) { return object->getTouch() == Math_Quiz::TouchPermission::drag; }
    /// Whatever can be dragged outside the groups.
    Objects supply(const std::function<bool(Math_Object*)>& fits = {}) {
        return shown<Math_Object>([&](Math_Object* o) {
            return isCard(o) && (!fits || fits(o)) &&
                   std::ranges::none_of(shown<Math_Group>(), [o](auto* each) { return o->isDescendantOf(each); });
        });
    }
    /// Drags from the supply, and the group takes each.
    void put(int count, const Math_Group* group, const std::function<bool(Math_Object*)>& fits = {}) {
        for (int i = 0; i < count; ++i) {
            const Objects cards = supply(fits);
            ASSERT_FALSE(cards.empty());
            ASSERT_EQ(quiz->getState(), State::playing);
            const int before = group->getNumberObjects();
            app.drag(cards.front()->getWorldPosition(), group->getWorldPosition());
            awaitTurn();
            EXPECT_EQ(group->getNumberObjects(), before + 1) << "the group does not take the picture";
        }
    }
    static int numberOn(const Math_Object* object) { return std::stoi(object->getValueText()); }
    /// A check for a right answer: the sentence or row is shown whole, with no "?" left in it.
    std::function<void()> shownWhole() {
        return [this] {
            for (Math_Object* each : shown<Math_Object>())
                EXPECT_EQ(each->getValueText().find('?'), std::string::npos) << each->getValueText();
        };
    }
    Objects pictures() {
        return shown<Math_Object>([](Math_Object* o) { return !isCard(o) && o->getImage()->isVisible(); });
    }
    /// The ticks that praise a right answer, as they play.
    std::vector<GAFAnimation*> ticks() {
        return shown<GAFAnimation>([](GAFAnimation* each) {
            const engine::AnimationAsset* asset = each->getAnimationObject()->getAsset();
            return asset && asset->getFile().find("tick") != std::string::npos;
        });
    }
    Objects freeCards() {
        return shown<Math_Object>([](Math_Object* o) { return isCard(o) && !o->isLocked(); });
    }
    int picturesIn(const Node* group) {
        return static_cast<int>(std::ranges::count_if(
            pictures(), [&](Node* picture) { return group->containsWorldPoint(picture->getWorldPosition()); }));
    }
    std::string question() const { return quiz->getQuestion()->getQuestionTextValue(); }
    /// The height that the shown answer buttons reach up to; 0 without any.
    float answersTop() {
        float top = 0;
        for (const Math_Answer* each : shown<Math_Answer>()) top = std::max(top, each->getWorldBox().maxY());
        return top;
    }
    int numberInQuestion() const { return std::stoi(question().substr(question().find_first_of("0123456789"))); }

    bool isLastQuestion() const { return quiz->questionIndex() + 1 == quiz->getQuestion()->getNumberQuestions(); }
    static int wrongAnswers() { return QuizTracking::getInstance()->getWrongAnswers(); }
    /// How many words of praise have been heard.
    int compliments() const { return _compliments; }
    /// Game seconds from now until the condition holds; a large number when it never does.
    float secondsUntil(const std::function<bool()>& condition, float limit = 10) {
        int steps = 0;
        if (!app.waitUntil([&] { return condition() || (++steps, false); }, limit)) return 1000;
        return static_cast<float>(steps) * stepSeconds;
    }
    /// How a piece comes onto the screen: the seconds from the quiz's start, as it lays out its pieces, until it begins
    /// to move, grow or show, and the pose that it comes from, measured from the one it comes to rest in.
    struct Entrance {
        float seconds = -1;
        float below = 0;
        float scale = 1;
        int opacity = 255;
    };
    /// Starts the activity and follows the pieces that `find` gives as they come in, in the order of the list.
    std::vector<Entrance> entrancesOf(const std::string& activity, const std::function<std::vector<Node*>()>& find,
                                      float seconds = 3) {
        const play::CourseEntry* entry = courseEntry(activity);
        if (!entry) return ADD_FAILURE() << "no activity " << activity, std::vector<Entrance>{};
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *entry));
        if (!quiz) return ADD_FAILURE() << activity << " does not start", std::vector<Entrance>{};
        // From the step on which the quiz has put them on the screen.
        std::vector<Node*> pieces = find();
        for (float waited = 0; pieces.empty() && waited < seconds; waited += stepSeconds) {
            app.step();
            pieces = find();
        }
        float time = 0;
        struct Pose {
            Vec2 at;
            float scale;
            int opacity;
            bool operator==(const Pose&) const = default;
        };
        const auto poseOf = [](const Node* piece) {
            // Where it stands on what holds it, which may itself slide in, such as the bottom bar.
            return Pose{piece->getPosition(), piece->getScale(), piece->getOpacity()};
        };
        std::vector<Pose> first;
        for (const Node* piece : pieces) first.push_back(poseOf(piece));
        std::vector<Entrance> entrances(pieces.size());
        for (; time < seconds; time += stepSeconds) {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (entrances[i].seconds < 0 && poseOf(pieces[i]) != first[i]) entrances[i].seconds = time;
            }
            app.step();
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            entrances[i].below = pieces[i]->getPosition().y - first[i].at.y;
            entrances[i].scale = first[i].scale;
            entrances[i].opacity = first[i].opacity;
        }
        return entrances;
    }
    /// The answers of the activity's first play come in from half a second on, a tenth of a second apart from the left,
    /// unseen until then: a plate rises from 100 points below, and an animal surfaces where it stands.
    /// The shown pieces of a kind, from the left.
    template <class T>
    std::vector<Node*> shownFromTheLeft() {
        std::vector<Node*> found;
        for (T* each : shown<T>()) found.push_back(each);
        std::ranges::sort(found, {}, [](const Node* node) { return node->getWorldPosition().x; });
        return found;
    }
    void expectAnswersRiseInTurn(const std::string& activity) {
        SCOPED_TRACE(activity);
        seedRandom(1);
        const std::vector<Entrance> entrances = entrancesOf(activity, [&] { return shownFromTheLeft<Math_Answer>(); });
        ASSERT_GE(entrances.size(), 2u);
        const bool animals = shown<Math_Answer>().front()->getType() == math::common::AnswerType::gaf;
        for (std::size_t i = 0; i < entrances.size(); ++i) {
            EXPECT_NEAR(entrances[i].seconds, 0.5f + 0.1f * static_cast<float>(i), 0.05f) << "answer " << i;
            EXPECT_NEAR(entrances[i].below, animals ? 0 : 100, 1) << "answer " << i;
            EXPECT_EQ(entrances[i].opacity, 0) << "answer " << i;
        }
    }
    /// Makes the move that the hint hand would show, without waiting for the quiz afterwards.
    void makeHintedMove() {
        const auto hint = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(hint);
        if (hint->kind == HintGesture::Kind::drag) return app.drag(hint->points.at(0), hint->points.at(1));
        app.tap(hint->points.at(0));
    }

    /// What enters, leaves or flies, and a button whose caption fades over to another: a selected object's pulse is
    /// no move.
    std::vector<Math_Block*> moving() {
        return shown<Math_Block>([](Math_Block* block) {
            const auto* object = dynamic_cast<Math_Object*>(block);
            const auto* answer = dynamic_cast<Math_Answer*>(block);
            return (block->getActionCount() > 0 && !(object && object->isSelected())) ||
                   (answer && answer->getValueText()->getActionCount() > 0);
        });
    }
    /// Whether the quiz waits for the child's move: it takes touches, has said its question, and nothing on it moves.
    bool waitsForChild() {
        return quiz->getState() == State::playing && quiz->isControlEnabled() && !quiz->isSpeaking() &&
               moving().empty();
    }
    /// Waits until the quiz waits for the child, or has taken the answer.
    void awaitTurn() {
        const auto isAnswered = [this] {
            return quiz->getState() == State::answered || quiz->getState() == State::ended;
        };
        const bool settled = app.waitUntil([&] { return isAnswered() || waitsForChild(); }, turnSeconds);
        EXPECT_TRUE(settled) << "the quiz does not come to rest for the child's move: " << describe();
        if (waitsForChild()) _complimentsBefore = _compliments;
    }
    /// The move is refused as the child sees it, which `shown` tells, and counts as one more wrong answer; then the
    /// same question waits for the child again.
    void expectRefused(const std::function<void()>& move, const std::function<bool()>& shown) {
        const int wrongBefore = wrongAnswers();
        const int question = quiz->questionIndex();
        move();
        EXPECT_TRUE(app.waitUntil(shown, turnSeconds)) << "the child does not see the move refused: " << describe();
        awaitTurn();
        EXPECT_TRUE(waitsForChild()) << "a refused move leaves the quiz waiting for an answer: " << describe();
        EXPECT_EQ(quiz->questionIndex(), question);
        EXPECT_EQ(wrongAnswers(), wrongBefore + 1);
        EXPECT_EQ(_compliments, _complimentsBefore) << "a refused move is praised";
    }
    /// The question has been answered: Zumbo praises the answer, and then the quiz ends or its next question waits
    /// for the child. Without `praised` it goes on in the same way, but without a word of praise.
    void expectAccepted(bool praised = true) {
        const int question = quiz->questionIndex();
        // Some quizzes ask their questions in a random order.
        const auto movedOn = [&] { return quiz->getState() == State::ended || quiz->questionIndex() != question; };
        if (praised) {
            app.waitUntil([&] { return _compliments > _complimentsBefore || movedOn(); }, turnSeconds);
            EXPECT_GT(_compliments, _complimentsBefore) << "the answer is not praised: " << describe();
        }
        EXPECT_TRUE(app.waitUntil([&] { return movedOn() && quiz->getState() != State::answered; }, turnSeconds))
            << "the quiz neither ends nor asks its next question: " << describe();
        if (!praised) {
            EXPECT_EQ(_compliments, _complimentsBefore) << "the answer is praised";
        }
        if (quiz->getState() == State::ended) return;
        awaitTurn();
        EXPECT_TRUE(waitsForChild()) << "the next question does not wait for the child: " << describe();
    }
    /// Whether the block, or a part of it, has the tint by which a block shows that it is wrong.
    static bool showsWrong(Node* block) {
        bool tinted = false;
        block->forEachInTree([&](Node& node) {
            tinted = tinted || node.getColor() == math::feedback::wrongTint ||
                     node.getColor() == math::feedback::strongWrongTint;
        });
        return tinted;
    }

    /// Every other choice is refused, and then the one that fits is accepted. `judged` reads the screen as the
    /// right one has been taken, before the quiz moves on.
    template <class T>
    void choose(const std::vector<T*>& choices, const std::function<bool(T*)>& fits, bool praised = true,
                const std::function<void()>& judged = {}) {
        ASSERT_GE(choices.size(), 2u);
        ASSERT_EQ(std::ranges::count_if(choices, fits), 1);
        for (T* choice : choices) {
            if (fits(choice)) continue;
            expectRefused([&] { app.tap(choice); }, [&] { return showsWrong(choice); });
        }
        app.tap(*std::ranges::find_if(choices, fits));
        if (judged) judged();
        expectAccepted(praised);
    }
    void answer(const std::string& text, const std::function<void()>& judged = {}) {
        choose<Math_Answer>(
            shown<Math_Answer>(), [&](Math_Answer* each) { return each->getTextString() == text; }, true, judged);
    }
    static bool isAt(const WeakRef<Math_Object>& card, Vec2 point) {
        return card && card->getParent() && card->getWorldPosition().distanceTo(point) < 1;
    }
    /// Whether the card that was dropped at that point stands again where it came from. A card of an endless supply
    /// leaves, and its copy stands there.
    bool isBack(const WeakRef<Math_Object>& card, Vec2 from, Vec2 dropped) {
        return !isAt(card, dropped) && std::ranges::any_of(freeCards(), [&](auto* each) { return isAt(each, from); });
    }
    /// A card that does not fit is refused, if there is one, and then one that fits stays.
    void fill(Vec2 place, const std::function<bool(Math_Object*)>& fits) {
        const Objects cards = freeCards();
        if (const auto wrong = std::ranges::find_if(cards, std::not_fn(fits)); wrong != cards.end()) {
            const WeakRef<Math_Object> card = *wrong;
            const Vec2 from = card->getWorldPosition();
            expectRefused([&] { app.drag(from, place); }, [&] { return isBack(card, from, place); });
        }
        const Objects now = freeCards();
        const auto right = std::ranges::find_if(now, fits);
        ASSERT_NE(right, now.end()) << "no card fits";
        ASSERT_EQ(quiz->getState(), State::playing);
        const WeakRef<Math_Object> card = *right;
        app.drag(card->getWorldPosition(), place);
        awaitTurn();
        EXPECT_TRUE(isAt(card, place)) << "the card that fits does not stay";
    }
    void fill(const Node* slot, int number) {
        fill(slot->getWorldPosition(), [number](Math_Object* card) { return numberOn(card) == number; });
    }
    std::string describe() {
        return fmt::format("state {}, question {}{}{}, {} moving blocks", static_cast<int>(quiz->getState()),
                           quiz->questionIndex(), quiz->isSpeaking() ? ", speaking" : "",
                           quiz->isControlEnabled() ? "" : ", touches blocked", moving().size());
    }

    /// For any wait on the quiz, in game time.
    static constexpr float turnSeconds = 30;

    play::Session app;
    Ref<Math_Quiz> quiz;

private:
    std::vector<play::CourseEntry> _course;
    const Owner _ear;
    int _compliments = 0;
    /// Those heard before the quiz last waited for the child.
    int _complimentsBefore = 0;
};
