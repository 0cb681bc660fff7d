// The sizes and places of what the games show, as the child meets them in each window and language: lettered to be
// read, inside the window and within what carries it, and clear of one another.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "core/kqhelper/Language.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Text.h"
#include "games/choice/matching/TWGameMatchingAnswer.h"
#include "games/choice/memory/TWGameMakeAMatch_Item.h"
#include "games/factory/GameFactory.h"
#include "tools/play/Course.h"
#include "tools/play/Session.h"

using namespace engine;
using namespace commongames;

namespace {

/// The smallest size at which the app letters a caption.
constexpr float smallestCaption = 21;

/// Where a label's letters lie in the window.
Rect lettersOf(const Label& label) {
    Rect box;
    for (int line = 0; line < label.getLineCount(); ++line) {
        const Rect local = label.getLineBox(line);
        const Vec2 a = label.toWorld(local.origin);
        const Vec2 b = label.toWorld(local.origin + Vec2{local.size.width, local.size.height});
        const Rect world{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
        box = line == 0 ? world : box.unitedWith(world);
    }
    return box;
}

/// The size at which a label's letters are seen.
float seenSize(const Label& label) {
    const Rect box = label.getWorldBox();
    const Size size = label.getContentSize();
    return size.height > 0 ? label.getFontSize() * box.size.height / size.height : 0;
}

bool within(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

struct Figure {
    std::string_view activity;
    /// What is looked at once the game first waits for the child.
    std::function<void(play::Session& app, TWGameBase& game)> check;
};

void eggsSum(play::Session& app, TWGameBase&) {
    // The sum, in columns on the board, at 55, its lines one under another.
    const Label* sum = nullptr;
    for (Label* label : app.findAll<Label>()) {
        if (label->getLineCount() == 4 && label->isVisibleInTree()) sum = label;
    }
    ASSERT_NE(sum, nullptr);
    EXPECT_NEAR(seenSize(*sum), 55, 0.5f);
    for (int line = 1; line < sum->getLineCount(); ++line)
        EXPECT_LE(sum->getLineBox(line).maxY(), sum->getLineBox(line - 1).minY() + 0.5f) << line;
    EXPECT_TRUE(within(lettersOf(*sum), app.find("board")->getWorldBox()));
}

void makeAMatchWords(play::Session& app, TWGameBase&) {
    // A word card's word at 30, or 35 where it is short, within its card.
    int words = 0;
    for (TWGameMakeAMatch_Item* card : app.findAll<TWGameMakeAMatch_Item>()) {
        const Node* content = card->find("1");
        if (!content || !content->isVisible()) continue;
        const Label* word = content->find<Text>("text")->getLabel();
        ++words;
        EXPECT_GE(seenSize(*word), 30 - 0.5f) << word->getText();
        EXPECT_LE(seenSize(*word), 35 + 0.5f) << word->getText();
        EXPECT_TRUE(within(lettersOf(*word), card->find("box2")->getWorldBox())) << word->getText();
    }
    EXPECT_GT(words, 0);
}

void matchingCards(play::Session& app, TWGameBase&) {
    // A card's word at 30 at most, smaller only as the card makes it, and never below the smallest caption.
    const auto cards = app.findAll<TWGameMatchingAnswer>();
    EXPECT_FALSE(cards.empty());
    for (TWGameMatchingAnswer* card : cards) {
        const Label* word = card->find<Text>("text")->getLabel();
        EXPECT_LE(seenSize(*word), 30 + 0.5f) << word->getText();
        EXPECT_GE(seenSize(*word), smallestCaption) << word->getText();
        EXPECT_TRUE(within(lettersOf(*word), card->find("background")->getWorldBox())) << word->getText();
        EXPECT_TRUE(within(card->getWorldBox(), Rect{{}, visibleSize()})) << word->getText();
    }
}

void highwayAnswers(play::Session& app, TWGameBase&) {
    // The answers, once they have popped up, stand in a row across the bottom, inside the window and apart, and their
    // numbers within them.
    app.wait(1);
    std::vector<Rect> boxes;
    for (Node* button : app.findAll([](Node& node) { return node.getName().starts_with("answer_"); })) {
        const Rect box = button->getWorldBox();
        EXPECT_TRUE(within(box, Rect{{}, visibleSize()})) << button->getName();
        const Label* number = nullptr;
        button->forEachInTree([&number](Node& node) {
            if (auto* label = dynamic_cast<Label*>(&node)) number = label;
        });
        ASSERT_NE(number, nullptr);
        EXPECT_TRUE(within(lettersOf(*number), box)) << button->getName();
        EXPECT_GE(seenSize(*number), smallestCaption) << button->getName();
        boxes.push_back(box);
    }
    ASSERT_EQ(boxes.size(), 3u);
    std::ranges::sort(boxes, {}, &Rect::minX);
    for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_GT(boxes[i].minX(), boxes[i - 1].maxX()) << i;
    // The middle one in the middle, and the others spread out to 80 short of a quarter of the window from its edges.
    const float width = visibleSize().width;
    EXPECT_NEAR(boxes[0].center().x, width / 4 - 80, 0.5f);
    EXPECT_NEAR(boxes[1].center().x, width / 2, 0.5f);
    EXPECT_NEAR(boxes[2].center().x, 3 * width / 4 + 80, 0.5f);
}

const Figure figures[] = {
    {"highway-numbers-9", highwayAnswers}, {"highway-teens", highwayAnswers},      {"eggs-add-5", eggsSum},
    {"cards-count-5", makeAMatchWords},    {"cards-flat-shapes", makeAMatchWords}, {"fish-count-9", matchingCards},
    {"lamps-flat-shapes", matchingCards},  {"lamps-add-10", matchingCards},        {"fish-solid-shapes", matchingCards},
};

class Figures : public testing::TestWithParam<Size> {
protected:
    Figures() : app(play::Options{.window = GetParam()}) { app.skipFirstRun(); }

    play::Session app;
};

TEST_P(Figures, HoldForWhatTheChildMeetsInEachLanguage) {
    const std::vector<play::CourseEntry> course = play::readCourse(app);
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::overrideDisplayLangId(language);
        for (const Figure& figure : figures) {
            SCOPED_TRACE(fmt::format("{} in {}", figure.activity, static_cast<int>(language)));
            const auto entry = std::ranges::find_if(
                course, [&figure](const play::CourseEntry& each) { return each.name() == figure.activity; });
            ASSERT_NE(entry, course.end());
            play::installFiles(*entry);
            app.clearStage();
            TWGameBase* game = app.show(createGame(entry->activity));
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(app.waitUntil([game] { return game->isWaitingForChild(); }, 40));
            figure.check(app, *game);
            game->onClosedGame(false);
        }
    }
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Windows, Figures, testing::Values(Size{1024, 768}, Size{1366, 768}, Size{2560, 1080}));

}  // namespace
