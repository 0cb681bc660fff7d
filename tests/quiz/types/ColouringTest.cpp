// Each test colours as a child does: it reads the part and the colour that the question names, picks that pen, and
// paints the part with the finger, through the touches that a finger makes.
#include "CountingFixture.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/content/model/Image.h"
#include "quiz/kit/PaintedParts.h"

namespace {

class Colouring : public Counting {
protected:
    Objects pens() {
        return shown<Math_Object>([](Math_Object* o) { return o->getName() == Math_Object::penName; });
    }
    Math_Object* pen(const std::string& color) {
        const Objects all = pens();
        const auto found =
            std::ranges::find_if(all, [&](Math_Object* p) { return p->getComparisionValue().color == color; });
        return found == all.end() ? nullptr : *found;
    }
    /// The picture whose tracing marks its parts.
    Math_Object* outline() {
        const Objects found = shown<Math_Object>(
            [](Math_Object* o) { return o->getImageSource() && !o->getImageSource()->tracing.empty(); });
        return found.empty() ? nullptr : found.front();
    }
    /// The parts, as the pictures named as the question names them.
    Objects parts() {
        return shown<Math_Object>([this](Math_Object* o) {
            return o->getImageSource() && o->getImageSource()->tracing.empty() &&
                   o->getName() != Math_Object::penName && o->getContentSize() == outline()->getContentSize();
        });
    }
    Math_Object* part(const std::string& name) {
        const Objects all = parts();
        const auto found =
            std::ranges::find_if(all, [&](Math_Object* p) { return p->getImageSource()->getText("name_1") == name; });
        return found == all.end() ? nullptr : *found;
    }
    /// The point of the outline's tracing that marks the part.
    Vec2 inside(const Math_Object* part) {
        const math::KQTrace trace = math::KQTrace::create(outline()->getImageSource()->tracing);
        const Vec2 point =
            kit::placeOnPicture(trace, part->getImageSource()->getComparisionValue("number"), *outline());
        EXPECT_TRUE(part->isTouchedAt(point))
            << "the mark of the " << part->getImageSource()->getText("name_1") << " lies off it";
        return point;
    }
    /// A stroke that begins a few points over the line, to the left of the mark, and then scribbles inside the part.
    /// The mark is that of the part's blank picture.
    void scribble(const Math_Object* part, std::optional<Vec2> mark = std::nullopt) {
        const Vec2 middle = mark ? *mark : inside(part);
        Vec2 outside = middle;
        while (part->isTouchedAt(outside)) outside.x -= 1;
        app.touchDown(outside - Vec2{6, 0});
        for (const Vec2 step : {Vec2{-4, 3}, Vec2{4, -3}, Vec2{-3, -4}, Vec2{3, 4}, Vec2{0, 0}})
            app.touchMove(middle + step);
        app.touchUp(middle);
    }
    void pick(const std::string& color) {
        Math_Object* wanted = pen(color);
        ASSERT_NE(wanted, nullptr) << "no pen is " << color;
        app.tap(wanted);
        awaitTurn();
    }
    static bool isColoured(const Math_Object* part, const std::string& color) {
        return part->getImageSource()->getText("color") == color;
    }
    /// The words of the question: "Color the left window blue."
    std::pair<std::string, std::string> asked() {
        static const std::regex sentence("Color the (.+) ([a-z]+)\\.");
        const std::string text = question();
        std::smatch words;
        EXPECT_TRUE(std::regex_match(text, words, sentence)) << text;
        return words.empty() ? std::pair<std::string, std::string>{} : std::pair{words[1].str(), words[2].str()};
    }
};

TEST_F(Colouring, EachPartTakesOnlyTheColourThatTheQuestionNamesEvenWhenTheStrokeGoesOverTheLine) {
    forEach({"colour-the-house", "colour-the-fish"}, [&](const std::string&) {
        bool first = true;
        while (quiz->getState() == State::playing) {
            const auto [name, color] = asked();
            Math_Object* wanted = part(name);
            ASSERT_NE(wanted, nullptr) << "no part is the " << name;
            if (first) {
                expectRefused([&] { app.tap(inside(wanted)); }, [&] { return showsWrong(wanted); });
                const Objects all = pens();
                const auto other =
                    std::ranges::find_if(all, [&](Math_Object* p) { return p->getComparisionValue().color != color; });
                pick((*other)->getComparisionValue().color);
                expectRefused([&] { scribble(wanted); }, [&] { return showsWrong(wanted); });
            }
            pick(color);
            const Objects all = parts();
            const auto notAsked = std::ranges::find_if(
                all, [&](Math_Object* p) { return p != wanted && p->getImageSource()->getText("color").empty(); });
            if (first && notAsked != all.end())
                expectRefused([&] { app.tap(inside(*notAsked)); }, [&] { return showsWrong(*notAsked); });
            first = false;
            scribble(wanted);
            EXPECT_TRUE(isColoured(wanted, color)) << "the " << name << " is not " << color;
            expectAccepted(false);
        }
    });
}

TEST_F(Colouring, FreelyThePartsTakeTheirColoursInAnyOrderAndTheLastEndsThePicture) {
    forEach({"colour-the-fish-freely"}, [&](const std::string&) {
        // "Color the body orange, the stripe yellow, ..."
        static const std::regex eachPart("the ([a-z ]+?) ([a-z]+)(,| and|\\.)");
        const std::string text = question();
        std::vector<std::pair<std::string, std::string>> wanted;
        for (std::sregex_iterator match(text.begin(), text.end(), eachPart), end; match != end; ++match)
            wanted.emplace_back((*match)[1], (*match)[2]);
        ASSERT_EQ(wanted.size(), parts().size()) << text;
        std::ranges::reverse(wanted);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const auto& [name, color] = wanted[i];
            Math_Object* painted = part(name);
            ASSERT_NE(painted, nullptr) << "no part is the " << name;
            const Vec2 mark = inside(painted);
            pick(color);
            scribble(painted, mark);
            EXPECT_TRUE(isColoured(painted, color)) << "the " << name << " is not " << color;
            if (i + 1 == wanted.size()) break;
            awaitTurn();
            EXPECT_EQ(quiz->getState(), State::playing) << "the picture ends before its last part";
            const int wrongBefore = wrongAnswers();
            scribble(painted, mark);
            awaitTurn();
            EXPECT_EQ(wrongAnswers(), wrongBefore) << "a coloured part painted again is refused";
        }
        expectAccepted(false);
    });
}

}  // namespace
