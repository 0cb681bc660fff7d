#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/framework/Math_Quiz.h"
#include "tools/play/Player.h"

using namespace engine;

using Objects = std::vector<Math_Object*>;
using State = Math_Quiz::State;

/// Plays activities of the course in the real app, and reads their screens.
class Counting : public testing::Test {
protected:
    Counting() {
        app.skipFirstRun();
        _course = play::readCourse(app);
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
    bool start(const play::CourseEntry& entry) {
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, entry));
        if (!quiz) return false;
        app.waitUntil([this] { return quiz->isSpeaking(); });
        app.waitUntil([this] { return !quiz->isSpeaking(); });
        app.wait(2.5f);
        return true;
    }
    /// Starts an activity with these options, and the question of another.
    bool startWith(const std::string& type, const std::string& options) {
        const auto entry = std::ranges::find(_course, "gap-5", &play::CourseEntry::name);
        play::installFiles(*entry);
        const TemporaryFolder folder;
        std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
        std::ofstream(folder.path() + "config.json") << R"({"data": {"random": {"common": "dot"}, )" << options << "}}";
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), type)));
        return quiz;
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
    static int numberOn(const Math_Object* object) { return std::stoi(object->getValueText()); }
    Objects pictures() {
        return shown<Math_Object>([](Math_Object* o) { return !isCard(o) && o->getImage()->isVisible(); });
    }
    Objects freeCards() {
        return shown<Math_Object>([](Math_Object* o) { return isCard(o) && !o->isLocked(); });
    }
    int picturesIn(const Node* group) {
        return static_cast<int>(std::ranges::count_if(
            pictures(), [&](Node* picture) { return group->containsWorldPoint(picture->getWorldPosition()); }));
    }
    std::string question() const { return quiz->getQuestion()->getQuestionTextValue(); }
    int numberInQuestion() const { return std::stoi(question().substr(question().find_first_of("0123456789"))); }
    bool isAnswered() const { return quiz->getState() != State::playing; }

    /// Every other choice is refused, and then the one that fits is accepted.
    template <class T>
    void choose(const std::vector<T*>& choices, const std::function<bool(T*)>& fits) {
        ASSERT_GE(choices.size(), 2u);
        ASSERT_EQ(std::ranges::count_if(choices, fits), 1);
        for (T* choice : choices) {
            if (fits(choice)) continue;
            app.tap(choice);
            app.wait(1);
            ASSERT_FALSE(isAnswered());
        }
        app.tap(*std::ranges::find_if(choices, fits));
        EXPECT_TRUE(isAnswered());
    }
    void answer(const std::string& text) {
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* each) { return each->getTextString() == text; });
    }
    /// A card that does not fit is refused, if there is one, and then one that fits stays.
    void fill(Vec2 place, const std::function<bool(Math_Object*)>& fits) {
        for (const bool right : {false, true}) {
            const Objects cards = freeCards();
            const auto card = std::ranges::find(cards, right, fits);
            if (card == cards.end()) {
                ASSERT_FALSE(right) << "no card fits";
                continue;
            }
            ASSERT_FALSE(isAnswered());
            app.drag((*card)->getWorldPosition(), place);
            app.wait(right && isAnswered() ? 0.3f : 1.2f);
            EXPECT_EQ((*card)->getParent() && (*card)->getWorldPosition().distanceTo(place) < 1, right);
        }
    }
    void fill(const Node* slot, int number) {
        fill(slot->getWorldPosition(), [number](Math_Object* card) { return numberOn(card) == number; });
    }

    play::Session app;
    Ref<Math_Quiz> quiz;

private:
    std::vector<play::CourseEntry> _course;
};
