// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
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

namespace {

using Objects = std::vector<Math_Object*>;
using State = Math_Quiz::State;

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

TEST_F(Counting, TheAnswerIsWhatThePicturesShow) {
    forEach({"count-9", "count-frame-30", "count-to-make-10", "count-by-5", "count-odd-or-even-9"}, [&](auto name) {
        const int count = static_cast<int>(pictures().size());
        if (shown<Math_Answer>().empty()) {
            for (Math_Object* picture : pictures()) app.tap(picture);
            app.wait(4);
        }
        if (name == "count-odd-or-even-9") return answer(count % 2 == 0 ? "even" : "odd");
        answer(std::to_string(name == "count-to-make-10" ? 10 - count : name == "count-by-5" ? 5 * count : count));
    });
}

TEST_F(Counting, TheQuestionMarkStandsForTheNumberThatItsNeighboursLeaveOut) {
    forEach({"count-next-5", "count-before-teens", "count-missing-9", "gap-choice-50", "gap-last-100"}, [&](auto) {
        const Objects row = shown<Math_Object>();
        const auto gap = std::ranges::find(row, "?", &Math_Object::getValueText);
        answer(std::to_string(gap == row.begin() ? numberOn(gap[1]) - 1 : numberOn(gap[-1]) + 1));
    });
}

TEST_F(Counting, CountingInOrderIgnoresAPictureOutOfTurn) {
    forEach({"rows-tap-9"}, [&](auto) {
        const Objects all = pictures();
        for (Math_Object* picture : {all[1], all[0], all.back(), all[1], all[0]}) app.tap(picture);
        EXPECT_EQ(numberOn(all[0]), 1);
        EXPECT_EQ(numberOn(all[1]), 2);
        EXPECT_FALSE(all.back()->getLabelValue()->isVisible());
    });
}

TEST_F(Counting, EachGapOfARowTakesTheNumberThatContinuesIt) {
    const std::map<std::string, int> steps{{"line-7", 1},         {"on-100", 1},      {"on-back-20", -1},
                                           {"on-back-line-9", 1}, {"on-by-5", 5},    {"on-choice-9", 1},
                                           {"gap-ends-20", 1},    {"gap-two-by-2", 2}};
    for (const auto& [name, step] : steps) {
        forEach({name}, [&](auto) {
            const float y = shown<Math_Slot>().front()->getY();
            const auto row = shown<Math_Block>([y](Math_Block* block) { return block->getWorldPosition().y == y; });
            const auto given = std::ranges::find_if(row, [](Node* node) { return dynamic_cast<Math_Object*>(node); });
            const int number = numberOn(static_cast<Math_Object*>(*given));
            for (auto place = row.begin(); place != row.end(); ++place) {
                if (dynamic_cast<Math_Slot*>(*place)) fill(*place, number + step * static_cast<int>(place - given));
            }
            EXPECT_TRUE(isAnswered());
        });
    }
}

TEST_F(Counting, EachGroupTakesTheCardWithItsCount) {
    forEach({"rows-three-5", "rows-20", "rows-loose-5"}, [&](auto) {
        const auto groups = shown<Math_Group>();
        const auto slots = shown<Math_Slot>();
        for (std::size_t i = 0; i < groups.size(); ++i) fill(slots.at(i), picturesIn(groups[i]));
        EXPECT_TRUE(isAnswered());
    });
}

TEST_F(Counting, NumbersGoInTheOrderThatIsAskedFor) {
    forEach({"order-any-100", "order-down-20"}, [&](auto) {
        const bool rising = question().find("smallest to biggest") != std::string::npos;
        while (!freeCards().empty() && !HasFailure()) {
            const auto [least, most] = std::ranges::minmax(freeCards(), {}, numberOn);
            fill(shown<Math_Slot>().front(), numberOn(rising ? least : most));
        }
        EXPECT_TRUE(isAnswered());
    });
}

TEST_F(Counting, DotsAreJoinedInCountingOrderByTapsOrLines) {
    forEach({"dots-20", "dots-back-9", "dots-odd"}, [&](auto name) {
        Objects dots = shown<Math_Object>([](Math_Object* o) { return o->getLabelValue()->isVisible(); });
        std::ranges::sort(dots, {}, numberOn);
        if (name == "dots-back-9") std::ranges::reverse(dots);
        for (std::size_t i = 2; i < dots.size(); ++i) app.tap(dots[i]);
        for (std::size_t i = 1; i < dots.size(); ++i) {
            ASSERT_FALSE(isAnswered());
            i % 2 == 0 ? app.tap(dots[i]->getPosition()) : app.drag(dots[i - 1]->getPosition(), dots[i]->getPosition());
        }
        EXPECT_TRUE(isAnswered());
    });
}

TEST_F(Counting, TheRightGroupIsTheOneThatTheQuestionDescribes) {
    forEach({"find-of-four-9", "find-20", "than-more_less-9", "than-two-12", "than-equal-3"}, [&](std::string name) {
        auto groups = shown<Math_Group>();
        int wanted = name == "than-equal-3" ? 0 : numberInQuestion();
        if (name.starts_with("than")) {
            wanted = picturesIn(groups.front()) + (question().find("fewer") == std::string::npos ? wanted : -wanted);
            groups.erase(groups.begin());
        }
        choose<Math_Group>(groups, [&](Math_Group* group) { return picturesIn(group) == wanted; });
    });
}

TEST_F(Counting, TheNextRowOfAPatternIsTheLastWithOneMorePieceInTheMiddle) {
    forEach({"grow-left", "grow-right", "grow-long-left-right"}, [&](auto) {
        const auto slots = shown<Math_Slot>();
        Objects row = pictures();
        row.erase(row.begin(), row.end() - (std::ssize(slots) - 1));
        row.insert(row.begin() + 1, row[1]);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            fill(slots[i]->getWorldPosition(),
                 [&](Math_Object* piece) { return piece->getImage()->getPicture() == row[i]->getImage()->getPicture(); });
        }
        EXPECT_TRUE(isAnswered());
    });
}

TEST_F(Counting, SelfPlayComesToAnEnd) {
    forEach({"count-tap-5", "line-tap-5", "rows-tap-5"}, [&](auto) {
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 90));
    });
}

TEST_F(Counting, CountingBackFromTooLowStillOffersFourTilesAndNothingNegative) {
    ASSERT_TRUE(startWith("Dova_CountingNumber", R"("game_type": "choice", "count_type": ["backward"],
        "size": {"width": 99, "height": 99}, "start": {"maximum": 1}, "number": {"minimum": 3, "maximum": 3})"));
    app.wait(3);
    EXPECT_EQ(freeCards().size(), 4u);
    for (const Math_Object* object : shown<Math_Object>()) EXPECT_GE(numberOn(object), 0);
}

TEST_F(Counting, WhatCannotBePlayedIsRefused) {
    const std::string size = R"("size": {"width": 99, "height": 99})";
    const std::string object = R"("object": {)" + size + "}, ";
    const std::pair<std::string, std::string> cases[]{
        {"CountAndAnswerQuiz", object + R"("game": {"missing": "missing", "count": {"enable": true}})"},
        {"CountAndDragQuiz", object + R"("drager": {)" + size + R"(}, "game": {"fix_missing_indexes": [7]})"},
        {"CountRowAndDragQuiz", object + R"("group": {"frame": {"column": 2, "row": 1}})"},
        {"ConnectDotsQuiz", R"("game": {})"},
        {"Dova_CountingNumber", size + R"(, "number": {"minimum": 0, "maximum": 0})"},
        {"Dova_MissingNumber", object + R"("game": {})"},
        {"Dova_DragInOrder", object + R"("game": {"distance": 0, "number": {"minimum": 11, "maximum": 11}})"},
        {"Dova_GrowingPattern", object + R"("game": {"min_number": {"minimum": 1}})"},
        {"QD_GroupInGroupQuiz", object + R"("game": {})"},
    };
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << type;
}

}  // namespace
