// Each test sorts by what the screen shows: the names on the groups, the pictures and numbers on the panel, and the
// examples already in the groups. It never asks for a hint.
#include "CountingFixture.h"
#include "DrawnBar.h"
#include "quiz/content/Options.h"

#include <map>
#include <numeric>

namespace {

class Sorting : public Counting {
protected:
    /// The group where the screen says a thing goes, or null for none.
    using Rule = std::function<Math_Group*(Math_Object*)>;

    static std::string nameOf(const Math_Group* group) { return group->getNameText()->getText(); }
    static std::string textOf(const Math_Object* object, std::string_view key) {
        return object->getImageSource()->getText(key);
    }
    std::vector<Math_Group*> groups() { return shown<Math_Group>(); }
    Math_Group* groupWhere(const std::function<bool(Math_Group*)>& fits) {
        const std::vector<Math_Group*> all = groups();
        const auto group = std::ranges::find_if(all, fits);
        return group == all.end() ? nullptr : *group;
    }
    Objects inGroup(const Math_Group* group) {
        return shown<Math_Object>([&](Math_Object* o) { return o->isDescendantOf(group); });
    }

    /// By the names on the groups: the group of the thing's text for the key, or else the group of the rest.
    Rule byName(std::string key) {
        return [this, key](Math_Object* object) {
            if (Math_Group* own = groupWhere([&](Math_Group* g) { return nameOf(g) == textOf(object, key); }))
                return own;
            return groupWhere([](Math_Group* g) { return nameOf(g) == "others" || nameOf(g).starts_with("not "); });
        };
    }

    void drag(Math_Object* object, const Math_Group* group) {
        app.drag(object->getWorldPosition(), group->getWorldPosition());
    }
    /// A thing dropped on a group where it does not go comes back, as a wrong move.
    void expectWrongGroupRefused(const Rule& rule) {
        for (Math_Object* card : supply()) {
            Math_Group* right = rule(card);
            Math_Group* wrong = groupWhere([&](Math_Group* g) { return g != right; });
            if (!wrong) continue;
            const WeakRef<Math_Object> refused = card;
            const Vec2 from = card->getWorldPosition();
            const Vec2 to = wrong->getWorldPosition();
            return expectRefused([&] { app.drag(from, to); }, [&] { return isBack(refused, from, to); });
        }
        ADD_FAILURE() << "every thing goes in every group";
    }
    /// Drags every thing that goes in a group there, one by one.
    void sortAll(const Rule& rule) {
        for (int moves = 0; moves < 40 && quiz->getState() == State::playing; ++moves) {
            const Objects cards = supply();
            const auto card = std::ranges::find_if(cards, [&](Math_Object* c) { return rule(c) != nullptr; });
            if (card == cards.end()) return;
            Math_Group* group = rule(*card);
            const int before = group->getNumberObjects();
            drag(*card, group);
            awaitTurn();
            EXPECT_EQ(group->getNumberObjects(), before + 1) << "the group does not take what goes in it";
        }
    }
    void expectSorted(const Rule& rule) {
        expectWrongGroupRefused(rule);
        sortAll(rule);
        expectAccepted();
    }
};

TEST_F(Sorting, ThingsGoInTheGroupThatIsNamedForThem) {
    forEach({"sort-fruits-and-vegetables"}, [&](auto) { expectSorted(byName("kind")); });
    // With a group for the rest, wherever it stands, and with leftovers that stay on the panel.
    forEach({"sort-is-it-red", "sort-by-color", "sort-red-first", "sort-keep-the-rest"},
            [&](auto) { expectSorted(byName("color")); });
}

// Beside a side panel, three boxes once stood in one thin column, and a shape dropped in one shrank to a third of its
// size. The boxes stand apart in rows left of the panel, and a thing in one keeps most of its size.
TEST_F(Sorting, BesideASidePanelTheGroupsStandApartAndAThingLiftedTakesItsSizeInAGroup) {
    forEach({"sort-fruits-and-vegetables", "sort-by-color"}, [&](const std::string& name) {
        const std::vector<Math_Group*> all = groups();
        ASSERT_GE(all.size(), 2U);
        float panel = 1e9;
        for (Math_Object* card : supply()) panel = std::min(panel, card->getWorldPosition().x);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Rect box = all[i]->getWorldBox();
            EXPECT_LT(box.maxX(), panel) << "a group stands over the panel";
            EXPECT_GE(box.minX(), 0) << "a group reaches past the window";
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(box.intersects(all[j]->getWorldBox())) << "the groups overlap";
        }
        // One thing sorted shows the size of a thing in a group; the next takes it as soon as it is lifted, and
        // gives it up when it goes back to the panel.
        const Rule rule = byName("color");
        Math_Object* first = supply().front();
        Math_Group* own = rule(first) ? rule(first) : byName("kind")(first);
        ASSERT_TRUE(own);
        drag(first, own);
        awaitTurn();
        ASSERT_TRUE(own->hasObject(first));
        const Size inGroup = first->getContentSize();
        Math_Object* next = supply().front();
        const Size resting = next->getContentSize();
        EXPECT_GE(inGroup.width, 0.6f * resting.width) << "a thing in a group shrinks to a fraction of its size";
        // Fruits keep their size in their large boxes; shapes shrink a little in theirs.
        if (name == "sort-fruits-and-vegetables") return;
        ASSERT_NE(inGroup, resting) << "the fixture shows no change of size";
        const Vec2 from = next->getWorldPosition();
        app.touchDown(from);
        for (int step = 1; step <= 4; ++step) app.touchMove(from - Vec2{10.f * step, 0});
        EXPECT_EQ(next->getContentSize(), inGroup) << "the lifted thing keeps its size on the panel";
        app.touchUp(from - Vec2{40, 0});
        awaitTurn();
        EXPECT_EQ(next->getContentSize(), resting);
    });
}

TEST_F(Sorting, BigAndSmallThingsGoInTheirGroupsAsTheyAreDrawn) {
    forEach({"sort-big-and-small"}, [&](auto) {
        std::map<Math_Object*, bool> big;
        float smallest = 1e9, largest = 0;
        for (Math_Object* card : supply()) {
            smallest = std::min(smallest, card->getImage()->getContentSize().width);
            largest = std::max(largest, card->getImage()->getContentSize().width);
        }
        ASSERT_LT(smallest, largest);
        for (Math_Object* card : supply())
            big[card] = card->getImage()->getContentSize().width > (smallest + largest) / 2;
        // Each picture carries the name of a size, for a question that names it.
        for (Math_Object* card : supply()) {
            const std::string size = card->getImageSource()->getText("size_name");
            EXPECT_TRUE(size == "big" || size == "small") << size;
        }
        expectSorted([&](Math_Object* card) {
            return groupWhere([&](Math_Group* g) { return nameOf(g) == (big.at(card) ? "big" : "small"); });
        });
    });
}

TEST_F(Sorting, NumbersGoByTheRuleThatTheGroupsNameOrTheirExamplesShow) {
    const Rule oddOrEven = [this](Math_Object* card) {
        return groupWhere([&](Math_Group* g) { return nameOf(g) == (numberOn(card) % 2 == 1 ? "odd" : "even"); });
    };
    forEach({"sort-odd-and-even", "sort-find-the-odd", "sort-find-the-even"}, [&](auto) { expectSorted(oddOrEven); });
    forEach({"sort-by-place", "sort-find-the-place"}, [&](auto) {
        const int digit = numbersIn(question()).front();
        expectSorted([&, digit](Math_Object* card) {
            const bool ones = numberOn(card) % 10 == digit;
            return groupWhere([&](Math_Group* g) {
                const std::string name = nameOf(g);
                return ones ? name.ends_with("ones") || name.ends_with("one")
                            : name.ends_with("tens") || name.ends_with("ten");
            });
        });
    });
    // Unnamed groups that each hold an example: a ten or another number.
    forEach({"sort-tens"}, [&](auto) {
        expectSorted([this](Math_Object* card) {
            return groupWhere([&](Math_Group* g) {
                const Objects held = inGroup(g);
                return !held.empty() && (numberOn(held.front()) % 10 == 0) == (numberOn(card) % 10 == 0);
            });
        });
    });
}

TEST_F(Sorting, TheGroupOfTheRestTakesWhatIsNotLikeTheNamedExample) {
    forEach({"sort-like-the-examples"}, [&](auto) {
        const auto named = [&](const Math_Group* g) {
            const Objects held = inGroup(g);
            return !held.empty() && question().find(textOf(held.front(), "kind")) != std::string::npos;
        };
        expectSorted([&](Math_Object* card) {
            Math_Group* example = groupWhere(named);
            const bool alike = example && textOf(card, "kind") == textOf(inGroup(example).front(), "kind");
            return groupWhere([&](Math_Group* g) { return named(g) == alike; });
        });
    });
}

TEST_F(Sorting, TheDoneButtonJudgesAllAndSendsBackWhatIsWrong) {
    forEach({"sort-animals-done", "sort-big-and-small-done"}, [&](const std::string& name) {
        std::map<Math_Object*, std::string> kinds;
        float smallest = 1e9, largest = 0;
        for (Math_Object* card : supply()) {
            smallest = std::min(smallest, card->getImage()->getContentSize().width);
            largest = std::max(largest, card->getImage()->getContentSize().width);
        }
        for (Math_Object* card : supply()) {
            kinds[card] = name == "sort-animals-done"
                              ? textOf(card, "kind")
                              : (card->getImage()->getContentSize().width > (smallest + largest) / 2 ? "big" : "small");
        }
        const Rule rule = [&](Math_Object* card) {
            return groupWhere([&](Math_Group* g) { return nameOf(g) == kinds.at(card); });
        };
        // One in the wrong group is taken, for the button to judge.
        Math_Object* misplaced = supply().front();
        Math_Group* wrong = groupWhere([&](Math_Group* g) { return g != rule(misplaced); });
        drag(misplaced, wrong);
        awaitTurn();
        ASSERT_TRUE(wrong->hasObject(misplaced)) << "a drop is judged before the button is pressed";
        sortAll(rule);
        Math_Answer* done = shown<Math_Answer>().front();
        expectRefused([&] { app.tap(done); }, [&] { return !wrong->hasObject(misplaced); });
        EXPECT_EQ(supply().size(), 1U) << "only what was wrong goes back";
        sortAll(rule);
        app.tap(done);
        expectAccepted();
    });
}

TEST_F(Sorting, NumbersOfOneKindFillTheOnlyGroupWhenNoneAreLeftOver) {
    ASSERT_TRUE(startWith("SortedToGroupQuiz",
                          R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 3, "maximum": 3}},
        "group": {"name_group": "none", "size": {"width": 300, "height": 300}},
        "game": {"sort": "odd_even", "group": 1, "fit_quantity": "fit_quantity", "number_range": {"minimum": 1, "maximum": 9}})"));
    const Objects cards = supply();
    ASSERT_EQ(cards.size(), 3U);
    for (const Math_Object* card : cards) EXPECT_EQ(numberOn(card) % 2, 1);
}

TEST_F(Sorting, WhatCannotBePlayedIsRefused) {
    const std::string object =
        R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 2, "maximum": 2}},
                                  "group": {"size": {"width": 300, "height": 300}}, )";
    const std::string cases[]{
        // Totals that sets of two cannot make, and sets of none.
        object + R"("game": {"fit_quantity": "fit_quantity", "minimum": 9, "maximum": 9})",
        R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 0, "maximum": 2}}, "group": {"size": {"width": 300, "height": 300}})",
        // Numbers sorted into three groups, tens with names or too few other numbers, a place that two digits lack.
        object + R"("game": {"sort": "odd_even", "group": 3})",
        object + R"("game": {"sort": "tens"})",
        R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 2, "maximum": 2}},
           "game": {"sort": "tens", "fit_quantity": "fit_quantity", "number_range": {"minimum": 10, "maximum": 11}},
           "group": {"name_group": "none", "size": {"width": 300, "height": 300}})",
        object + R"("game": {"sort": "place_value", "place_value": ["hundreds"]})",
        // A reference picture past the list, a key that is no property, and a queue too short for its things.
        object + R"("icon": {"select": 50})",
        object + R"("game": {"sort": "smell"})",
        R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 3, "maximum": 3}},
           "game": {"fit_quantity": "fit_quantity"}, "group": {"type": "queue", "frame": {"column": 1, "row": 2}})",
        // An example in each group, of fewer kinds than groups: the dots are all of one kind.
        R"("object": {"size": {"width": 99, "height": 99}, "number": {"minimum": 2, "maximum": 2}},
           "game": {"sort": "kind", "fit_quantity": "fit_quantity", "sorted": "all_sort_one"},
           "group": {"name_group": "none", "size": {"width": 300, "height": 300}})",
    };
    for (const std::string& options : cases) EXPECT_FALSE(startWith("SortedToGroupQuiz", options)) << options;
    // Sets of kinds sorted by another key: fruits and vegetables by colour or by what each is, flat and solid shapes by
    // what they are like. Their things would have no group.
    for (const auto& [sort, filesOf] :
         {std::pair{"color", "sort-fruits-and-vegetables"}, std::pair{"id", "sort-fruits-and-vegetables"},
          std::pair{"like", "sort-flat-or-solid"}}) {
        const std::string options = object + fmt::format(R"("game": {{"sort": "{}", "fit_quantity": "fit_quantity"}},
                                                            "icon": {{"same": "family", "different": "kind"}})",
                                                         sort);
        EXPECT_FALSE(startWith("SortedToGroupQuiz", options, filesOf, R"({"common": "none"})")) << options;
    }
}

/// Two groups with everything in the first, to be moved between them.
class TwoGroups : public Sorting {
protected:
    Math_Group* from() { return emptiest(false); }
    Math_Group* to() { return emptiest(true); }
    /// The group with the fewest things, or the most.
    Math_Group* emptiest(bool fewest) {
        const std::vector<Math_Group*> both = groups();
        EXPECT_EQ(both.size(), 2U);
        const bool firstFewer = both[0]->getNumberObjects() < both[1]->getNumberObjects();
        return both[firstFewer == fewest ? 0 : 1];
    }
    void move(Math_Group* source, Math_Group* target, int count = 1) {
        for (int i = 0; i < count; ++i) {
            const int before = target->getNumberObjects();
            const Objects held = source->getListActive();
            ASSERT_FALSE(held.empty());
            drag(held.back(), target);
            awaitTurn();
            if (quiz->getState() != State::playing) return;
            EXPECT_EQ(target->getNumberObjects(), before + 1);
        }
    }
    Math_Answer* doneButton() { return shown<Math_Answer>().front(); }
    /// The labels of the group, in their order on the screen.
    std::vector<int> labels(const Math_Group* group) {
        std::vector<int> numbers;
        for (const Math_Object* object : group->getListActive()) numbers.push_back(numberOn(object));
        std::ranges::sort(numbers);
        return numbers;
    }
};

TEST_F(TwoGroups, TheSecondGroupIsRightWhenItHoldsTheAskedNumber) {
    forEach({"move-so-many", "give-a-friend"}, [&](auto) {
        Math_Group* target = to();
        const int asked = numberInQuestion();
        move(from(), target, asked);
        expectAccepted();
        EXPECT_EQ(target->getNumberObjects(), asked);
    });
    forEach({"move-so-many-done"}, [&](auto) {
        Math_Group* source = from();
        Math_Group* target = to();
        const int total = source->getNumberObjects();
        const int asked = numberInQuestion();
        // Too many, and one back: the labels still count from one.
        move(source, target, std::min(asked + 1, total));
        move(target, source);
        std::vector<int> counted(target->getNumberObjects());
        std::iota(counted.begin(), counted.end(), 1);
        EXPECT_EQ(labels(target), counted);
        if (target->getNumberObjects() != asked) {
            expectRefused([&] { app.tap(doneButton()); },
                          [&] { return target->isEmpty() && source->getNumberObjects() == total; });
            move(source, target, asked);
        }
        app.tap(doneButton());
        expectAccepted();
    });
}

TEST_F(TwoGroups, WhatIsLeftAfterATakeAwayIsCountedFromTheScreen) {
    forEach({"take-away", "take-away-more"}, [&](auto) {
        Math_Group* source = from();
        move(source, to(), numberInQuestion());
        expectAccepted(false);
        answer(std::to_string(source->getNumberObjects()));
    });
}

// Boxes of an author's own size, with their names, rise over the number buttons after a take-away and still stand
// whole below the question. How many are left is asked in the plural whatever number was moved, also where the
// question names the things by the number that was moved.
TEST_F(TwoGroups, ATakeAwayOfLargeBoxesRisesClearOfTheQuestionAndAsksInThePlural) {
    // The taller boxes are higher than the room between the buttons and the question.
    for (const Size box : {Size{380, 300}, Size{400, 440}}) {
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            SCOPED_TRACE(fmt::format("{}x{}, seed {}", box.width, box.height, seed));
            seedRandom(seed);
            const TemporaryFolder folder;
            ASSERT_TRUE(copyOfActivity("take-away", folder));
            std::ofstream(folder.path() + "config.json") << fmt::format(
                R"({{"data": {{"random": {{"common": "common"}}, "game": {{"request": "subtraction", )"
                R"("quantity": {{"minimum": 1, "maximum": 1}}, "total": {{"minimum": 4, "maximum": 6}}}}, )"
                R"("group": {{"name": "color", "type": "custom", "size": {{"width": {}, "height": {}}}}}}}}})",
                box.width, box.height);
            rapidjson::Document questions;
            {
                std::ifstream in(folder.path() + "question.json");
                questions.Parse(std::string{std::istreambuf_iterator<char>(in), {}}.c_str());
            }
            for (auto& language : questions["question"].GetArray())
                language["value"][1]["optional"][0]["index"].SetInt(0);
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            questions.Accept(writer);
            std::ofstream(folder.path() + "question.json") << text.GetString();
            quiz = dynamic_cast<Math_Quiz*>(
                play::startActivity(app, play::entryInFolder(folder.path(), "DragBetweenTwoGroupsQuiz")));
            ASSERT_TRUE(quiz);
            awaitTurn();

            Math_Group* source = from();
            const std::string things = source->getListActive().front()->getImageSource()->getText("name_n");
            move(source, to());
            expectAccepted(false);
            EXPECT_THAT(question(), testing::HasSubstr("How many " + things + " are left")) << question();
            const float buttonsTop = answersTop();
            for (const Math_Group* group : groups()) {
                EXPECT_LE(group->getWorldBox().maxY(), quiztest::roomTop(*quiz) + 1)
                    << "a box reaches under the question";
                EXPECT_GE(group->getWorldBox().minY(), buttonsTop - 1) << "a box stands behind the buttons";
            }
            answer(std::to_string(source->getNumberObjects()));
        }
    }
}

TEST_F(TwoGroups, EachGroupHoldsOneKindOrTheSecondHoldsMore) {
    forEach({"two-kinds-apart", "two-kinds-apart-more"}, [&](auto) {
        Math_Group* source = from();
        Math_Group* target = to();
        expectRefused([&] { app.tap(doneButton()); }, [&] { return target->isEmpty(); });
        const std::string kind = source->getListActive().front()->getImageSource()->id;
        for (int moves = 0; moves < 20; ++moves) {
            const Objects held = source->getListActive();
            const auto other = std::ranges::find_if(held, [&](auto* o) { return o->getImageSource()->id != kind; });
            if (other == held.end()) break;
            drag(*other, target);
            awaitTurn();
        }
        app.tap(doneButton());
        expectAccepted();
    });
    forEach({"make-it-more"}, [&](auto) {
        Math_Group* source = from();
        move(source, to(), source->getNumberObjects() / 2 + 1);
        expectAccepted();
    });
}

// Out of the group that holds them all, the hand takes the first of the fewer kind, and of the second kind where the
// two are as many.
TEST_F(TwoGroups, TheHandTakesTheFewerKindOutOfTheFullGroup) {
    forEach({"two-kinds-apart", "two-kinds-apart-more"}, [&](auto) {
        const Objects held = from()->getListActive();
        ASSERT_TRUE(to()->isEmpty());
        const std::string first = held.front()->getImageSource()->id;
        const auto alike = std::ranges::count_if(held, [&](auto* o) { return o->getImageSource()->id == first; });
        const Math_Object* fewer =
            alike < std::ssize(held) - alike
                ? held.front()
                : *std::ranges::find_if(held, [&](auto* o) { return o->getImageSource()->id != first; });
        const auto hint = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(hint);
        ASSERT_EQ(hint->kind, HintGesture::Kind::drag);
        EXPECT_LT(hint->points.at(0).distanceTo(fewer->getGuidePoint()), 1) << "the hand takes another thing";
    });
}

TEST_F(TwoGroups, WhatCannotBePlayedIsRefused) {
    const std::string look = R"("group": {"type": "queue", "frame": {"column": 5, "row": 2}}, )";
    const std::string cases[]{
        // More to move than there are, two kinds of which one has nothing, a take-away that asks nothing after.
        look + R"("game": {"quantity": {"minimum": 6, "maximum": 6}, "total": {"minimum": 3, "maximum": 5}})",
        look +
            R"("game": {"request": "compare", "quantity": {"minimum": 3, "maximum": 3}, "total": {"minimum": 3, "maximum": 3}})",
        look + R"("game": {"request": "subtraction"})",
        // Too few cells for the things, and nothing to move.
        R"("group": {"type": "frame", "frame": {"column": 1, "row": 2}}, "game": {"total": {"minimum": 3, "maximum": 3}})",
        look + R"("game": {"request": "more", "total": {"minimum": 0, "maximum": 0}})",
    };
    for (const std::string& options : cases) EXPECT_FALSE(startWith("DragBetweenTwoGroupsQuiz", options)) << options;
}

// Places too large for the window shrink as they are laid out in a row or a column; the things to put in order once
// kept their own size, and stood past the window's sides or under the question bar.
TEST_F(Sorting, ThingsToPutInOrderShrinkWithTheirPlaces) {
    const std::string cases[]{
        R"("object": {"number": {"minimum": 5, "maximum": 5}, "size": {"width": 400, "height": 360}, "fit_size": "width"})",
        R"("object": {"number": {"minimum": 4, "maximum": 4}, "size": {"width": 360, "height": 354}, "fit_size": "height"})",
    };
    for (const std::string& object : cases) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(object + " seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(
                startWith("SortObjectInOrderQuiz",
                          R"("game": {"compare_key": "size", "order": "asc"}, "icon": {"same": "none"}, )" + object,
                          "order-sizes", R"({"common": "common"})"));
            const Objects things = shown<Math_Object>();
            ASSERT_FALSE(things.empty());
            for (const Math_Object* thing : things) {
                quiztest::expectInWindowBelowBar(*quiz, thing->getWorldBox());
            }
        }
    }
}

TEST_F(Sorting, AMisspeltWordOfATypeThatMovesThingsIsRefusedOrNamedInAWarning) {
    const std::string things =
        R"("object": {"size": {"width": 100, "height": 100}, "number": {"minimum": 1, "maximum": 1}}, "icon": {"same": "family", "different": "color"}, )";
    const std::string boxes = R"("group": {"size": {"width": 240, "height": 260}}, )";
    const std::string queues = R"("type": "queue", "frame": {"column": 4, "row": 2})";
    const std::string moved = R"("total": {"minimum": 4, "maximum": 5}, "quantity": {"minimum": 2, "maximum": 3})";
    const std::string chosen =
        R"("object": {"size": {"width": 200, "height": 200}, "number": {"minimum": 4, "maximum": 4}, "kind": {"minimum": 3, "maximum": 3})";
    const MisspeltWord cases[]{
        {"SortedToGroupQuiz", "sort-odd-and-even", things + boxes + R"("game": {"sort": "{}"})", "odd_even", "odd_evn",
         ""},
        {"SortedToGroupQuiz", "sort-by-color", things + boxes + R"("game": {"sort": "color", "fit_quantity": "{}"})",
         "skip_remain", "skip_remains", "game.fit_quantity"},
        {"SortedToGroupQuiz", "sort-by-color", things + boxes + R"("game": {"sort": "color", "align": "{}"})", "bottom",
         "botom", "game.align"},
        {"SortedToGroupQuiz", "sort-by-color", things + boxes + R"("game": {"sort": "color", "sorted": "{}"})",
         "all_sort_one", "all_sort_on", "game.sorted"},
        {"SortedToGroupQuiz", "sort-by-color",
         things + R"("group": {"size": {"width": 240, "height": 260}, "name_group": "{}"}, "game": {"sort": "color"})",
         "none", "non", "group.name_group"},
        {"DragBetweenTwoGroupsQuiz", "make-it-more",
         R"("group": {)" + queues + R"(}, "game": {"request": "{}", )" + moved + "}", "more", "mor", "game.request"},
        {"DragBetweenTwoGroupsQuiz", "make-it-more",
         R"("group": {"name": "{}", )" + queues + R"(}, "game": {)" + moved + "}", "color", "colour", "group.name"},
        {"MakeEnoughQuiz", "enough-copies", R"("game": {"game_mode": "{}", "number": {"minimum": 2, "maximum": 4}})",
         "copy", "coppy", "game.game_mode"},
        {"ChooseCorrectObjectsQuiz", "choose-smallest",
         chosen + R"(}, "game": {"compare_key": "{}", "request": ["small"]})", "size", "sise", ""},
        // A question that words no request: the one that the word plays has nothing to choose in it.
        {"ChooseCorrectObjectsQuiz", "choose-the-pointed",
         chosen + R"(}, "game": {"compare_key": "size", "request": ["{}"]})", "small", "smal", "game.request"},
        {"ChooseCorrectObjectsQuiz", "choose-smallest",
         chosen + R"(, "display": {"type": "{}"}}, "game": {"compare_key": "size", "request": ["big"]})", "scatter",
         "scater", "object.display.type"},
        // Ordered "desc" is drawn either way, as every word but "asc" and "dec" is.
        {"SortObjectInOrderQuiz", "order-sizes",
         R"("object": {"size": {"width": 170, "height": 170}, "number": {"minimum": 3, "maximum": 3}}, "game": {"compare_key": "size", "order": "{}"})",
         "dec", "desc", "game.order"},
        {"QD_MoreOrLessDragQuiz", "k-more-or-fewer",
         R"("game": {"number": {"minimum": 1, "maximum": 10}, "kind": "{}"})", "less", "les", "game.kind"},
        {"QD_MoreOrLessDragQuiz", "k-more-or-fewer", R"("game": {"game_play": "{}"})", "answer", "answr",
         "game.game_play"},
        {"QD_MoreOrLessDragQuiz", "k-more-or-fewer", R"("game": {"display_value": "{}"})", "icon", "icons",
         "game.display_value"},
        {"MoveNumberObjectToGroupQuiz", "k-fill-the-box",
         R"("game": {"copy": true}, "object": {"size": {"width": 110, "height": 110}}, "group": {"name": {"enable": true, "name_type": "{}"}})",
         "icon", "icons", "group.name.name_type"},
    };
    expectMisspeltWordsRefusedOrNamed(cases);
}

TEST_F(Sorting, ThingsMovedThroughTheKitsPartPlayThemselvesToTheEnd) {
    forEach({"enough-groups-3", "enough-copies", "enough-copies-done", "choose-lined-up", "order-pencils"}, [&](auto) {
        quiz->onAutoTesting();
        EXPECT_TRUE(app.waitUntil([&] { return quiz->getState() == State::ended; }, 60));
    });
}

}  // namespace
