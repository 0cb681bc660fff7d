// Nothing that a child reads on a quiz's screen is drawn smaller than the app's smallest caption, nor runs past the
// card or button that holds it, nor is filled with the colour of its outline.
#include <algorithm>
#include <iterator>
#include <limits>
#include <set>

#include "CountingFixture.h"
#include "core/Palette.h"
#include "engine/Stage.h"
#include "quiz/content/widgets/WidgetParts.h"

namespace {

struct Screen {
    Size window;
    kqhelper::language::LangId language;
    /// Which of the `parts` of the course's quizzes it plays, so that the parts run side by side.
    int part = 0;
};
constexpr int parts = 4;

std::vector<Screen> screens() {
    std::vector<Screen> all;
    for (const Size window : {Size{1024, 768}, Size{1366, 768}, Size{2560, 1080}}) {
        for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
            for (int part = 0; part < parts; ++part) all.push_back({window, language, part});
        }
    }
    return all;
}

/// On a 4:3 screen, a 16:9 one and a wide one, in English and in Vietnamese, whose words run longer.
class TextSizes : public Counting, public testing::WithParamInterface<Screen> {
protected:
    TextSizes() : Counting(GetParam().window, GetParam().language) {}

    /// A label's font size as it is drawn, in pixels of the window.
    float drawnSize(const Label& label) const {
        const Transform toWorld = label.getTransformToWorld();
        const float scale = std::hypot(toWorld.c, toWorld.d);
        return label.getFittedFontSize() * scale * pixelsPerPoint();
    }
    float pixelsPerPoint() const {
        const Size window = app.options().window;
        return std::min(window.width / visibleSize().width, window.height / visibleSize().height);
    }

    /// The labels on the screen that are too small to read, as "text (size)".
    std::vector<std::string> tooSmall() {
        const Rect screen{{}, visibleSize()};
        const float smallest = palette::smallestTextSize * pixelsPerPoint();
        std::vector<std::string> found;
        for (const Label* label : app.findAll<Label>()) {
            const bool read = label->getShownText().find_first_not_of(" \n") != std::string::npos &&
                              label->getDisplayedTint().a > 0 && screen.intersects(label->getWorldBox());
            if (read && drawnSize(*label) < smallest - 0.01f)
                found.push_back(fmt::format("{} ({:.1f})", label->getShownText(), drawnSize(*label)));
        }
        return found;
    }

    /// The labels filled with the colour of their outline, which read as blobs.
    std::vector<std::string> filledLikeTheirEdge() {
        std::vector<std::string> found;
        for (const Label* label : app.findAll<Label>()) {
            const bool shown = label->getShownText().find_first_not_of(" \n") != std::string::npos &&
                               label->isVisibleInTree() && label->getDisplayedTint().a > 0;
            if (shown && label->getOutlineWidth() > 0 &&
                label->getTextColor().withAlpha(255) == label->getOutlineColor().withAlpha(255))
                found.push_back(label->getShownText());
        }
        return found;
    }

    /// The answer buttons in sight whose captions are not lettered at one size, as "text (size)"; none when they are.
    std::vector<std::string> unequalChoices() {
        std::vector<std::string> captions;
        float smallest = std::numeric_limits<float>::infinity();
        float largest = 0;
        for (const Math_Answer* button : app.findAll<Math_Answer>()) {
            const Label* caption = button->getValueText();
            if (button->getType() == Math_Answer::AnswerType::done || !caption->isVisibleInTree() ||
                caption->getShownText().find_first_not_of(" \n") == std::string::npos)
                continue;
            const float size = drawnSize(*caption);
            smallest = std::min(smallest, size);
            largest = std::max(largest, size);
            captions.push_back(fmt::format("{} ({:.1f})", caption->getShownText(), size));
        }
        return largest - smallest > 0.5f ? captions : std::vector<std::string>{};
    }

    /// The words on cards and buttons that run past their edges, as "text (what holds it)".
    std::vector<std::string> runningPast() {
        std::vector<std::string> found;
        const auto check = [&](const Label* label, const Node* holder, std::string_view kind) {
            if (label->getShownText().find_first_not_of(" \n") == std::string::npos || !label->isVisibleInTree() ||
                !holder->isVisibleInTree() || label->getDisplayedTint().a == 0 || holder->getDisplayedTint().a == 0)
                return;
            // A word written on it (not a caption under it) lies within it, but for its outline.
            constexpr float outline = 5;
            const Rect box = holder->getWorldBox();
            const Rect room{box.origin - Vec2{outline, outline}, box.size + Size{2 * outline, 2 * outline}};
            const Rect text = label->getWorldBox();
            if (box.contains(text.center()) && !room.contains(text))
                found.push_back(fmt::format("{} ({})", label->getShownText(), kind));
        };
        for (const Math_Object* card : app.findAll<Math_Object>()) {
            check(card->getLabelValue(), card->getBackground(), "card");
        }
        for (const Math_Answer* button : app.findAll<Math_Answer>()) {
            check(button->getValueText(), button, "button");
        }
        return found;
    }
};

TEST(SmallestText, IsTheKitsCaption) {
    std::ifstream file("assets/kit/components.json");
    const std::string components{std::istreambuf_iterator<char>(file), {}};
    std::smatch caption;
    ASSERT_TRUE(std::regex_search(components, caption, std::regex(R"("caption": \{[^}]*"fontSize": ([0-9.]+))")));
    EXPECT_EQ(std::stof(caption[1]), palette::smallestTextSize);
}

TEST_P(TextSizes, NoQuizActivityDrawsATextSmallerThanTheCaptionOrPastItsCard) {
    // Types, or single activities, whose texts are still too small in the screen's language; each goes from here as it
    // is mended.
    const std::set<std::string> stillSmall{};
    // The types and names of the activities that this part plays.
    std::set<std::string> played;
    std::set<std::string> small;
    int quizzes = 0;
    int playedCount = 0;
    for (const play::CourseEntry& entry : course()) {
        if (entry.isGame() || quizzes++ % parts != GetParam().part) continue;
        played.insert({entry.type(), entry.name()});
        ++playedCount;
        SCOPED_TRACE(fmt::format("{} ({})", entry.type(), entry.name()));
        seedRandom(1);
        ASSERT_TRUE(start(entry));
        // What comes in by growing, such as the hundred chart, is read once it has come.
        app.wait(1.5f);
        for (const std::string& past : runningPast()) ADD_FAILURE() << past;
        if (const std::vector<std::string> unequal = unequalChoices(); !unequal.empty())
            ADD_FAILURE() << "choices at more than one size: " << testing::PrintToString(unequal);
        for (const std::string& blob : filledLikeTheirEdge())
            ADD_FAILURE() << blob << " (its fill is its outline's colour)";
        const std::vector<std::string> found = tooSmall();
        if (found.empty()) continue;
        const std::string known = stillSmall.contains(entry.name()) ? entry.name() : entry.type();
        small.insert(known);
        if (!stillSmall.contains(known)) ADD_FAILURE() << testing::PrintToString(found);
    }
    EXPECT_GT(playedCount, 300);
    // The list is of what the 4:3 screen shows; the wide one has more room for some.
    if (GetParam().window.width < 2 * GetParam().window.height) {
        std::set<std::string> listed;
        std::ranges::copy_if(stillSmall, std::inserter(listed, listed.end()),
                             [&](const std::string& known) { return played.contains(known); });
        EXPECT_EQ(small, listed) << "what is mended goes from the list";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextSizes, testing::ValuesIn(screens()));

}  // namespace
