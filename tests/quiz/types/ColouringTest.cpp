// Each test colours as a child does: it reads the part and the colour that the question names, picks that pen, and
// paints the part with the finger, through the touches that a finger makes.
#include <cmath>
#include <limits>

#include "CountingFixture.h"
#include "core/kqhelper/Language.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Texture.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/content/model/Image.h"
#include "quiz/kit/PaintedParts.h"

namespace {

class Colouring : public Counting {
protected:
    using Counting::Counting;
    Objects pens() {
        return shown<Math_Object>([](Math_Object* o) { return o->getName() == Math_Object::penName; });
    }
    Math_Object* pen(const std::string& color) {
        const Objects all = pens();
        const auto found =
            std::ranges::find_if(all, [&](Math_Object* p) { return p->getComparisonValue().color == color; });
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
        const Vec2 point = kit::placeOnPicture(trace, part->getImageSource()->getComparisonValue("number"), *outline());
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
        // Where a pen sticks out of its bar.
        app.tap(wanted->getGuidePoint());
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
                    std::ranges::find_if(all, [&](Math_Object* p) { return p->getComparisonValue().color != color; });
                pick((*other)->getComparisonValue().color);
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

// The hand always goes from the pen to the part, also once that pen is picked.
TEST_F(Colouring, TheHandComesFromThePenAlsoWhenItIsPicked) {
    forEach({"colour-the-house", "colour-the-fish"}, [&](const std::string&) {
        const auto [name, color] = asked();
        pick(color);
        const std::optional<HintGesture> move = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->kind, HintGesture::Kind::color) << "the hand only taps the part";
        EXPECT_LT(move->points.front().distanceTo(pen(color)->getGuidePoint()), 2);
    });
}

TEST_F(Colouring, EveryPenStandsBelowTheQuestionBarAndThePictureIsFinished) {
    // Two pens over the four colours of the fish make six, whose column reaches higher than the bar's edge.
    ASSERT_TRUE(startWith("ColorPictureQuiz",
                          R"("game": {"over_color": {"minimum": 2, "maximum": 2},
                                      "color_list": ["green", "purple", "pink", "orange"]})",
                          "colour-the-fish", R"({"image": false})"));
    ASSERT_TRUE(waitsForChild());
    const Objects all = pens();
    ASSERT_GE(all.size(), 5u);
    const float barEdge = engine::visibleSize().height - Math_Question::barReach;
    for (const Math_Object* each : all) EXPECT_LT(each->getWorldBox().maxY(), barEdge) << "a pen lies under the bar";
    while (quiz->getState() == State::playing) {
        const auto [name, color] = asked();
        Math_Object* wanted = part(name);
        ASSERT_NE(wanted, nullptr) << "no part is the " << name;
        pick(color);
        scribble(wanted);
        EXPECT_TRUE(isColoured(wanted, color)) << "the " << name << " is not " << color;
        expectAccepted(false);
    }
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

// A right part does not cut the question short: it is said on while the child paints, until the last part.
TEST_F(Colouring, FreelyTheQuestionIsSaidOnUntilTheLastPart) {
    seedRandom(1);
    quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry("colour-the-fish-freely")));
    ASSERT_TRUE(quiz);
    ASSERT_TRUE(app.waitUntil([&] {
        return quiz->getState() == State::playing && quiz->isControlEnabled() && quiz->isSpeaking() && moving().empty();
    }));
    // "Color the body orange, ...": the body is orange.
    Math_Object* body = part("body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(pen("orange"), nullptr);
    app.tap(pen("orange")->getGuidePoint());
    ASSERT_TRUE(app.waitUntil([&] { return quiz->isControlEnabled() && moving().empty(); }));
    scribble(body);
    ASSERT_TRUE(isColoured(body, "orange"));
    EXPECT_TRUE(quiz->isSpeaking()) << "the first part painted cuts the question short";
}

class ColouringByKey : public Colouring {
protected:
    using Colouring::Colouring;
    /// The entries of the key: a coloured picture with its colour's name or its number beside it.
    Objects keyEntries() {
        return shown<Math_Object>([](Math_Object* o) { return o->getTouch() == Math_Quiz::TouchPermission::none; });
    }
    Objects whites() {
        return shown<Math_Object>([](Math_Object* o) {
            return o->getTouch() == Math_Quiz::TouchPermission::tap && o->getName() != Math_Object::penName;
        });
    }
    static float drawnWidth(const Math_Object* o) {
        return o->getImage()->getContentSize().width * o->getImage()->getScaleX();
    }
    /// The colour that the key gives the picture: its kind's, its number's, or its size's.
    std::string colourFor(Math_Object* white, const std::string& name) {
        const Objects entries = keyEntries();
        const auto colourOf = [](const Math_Object* entry) { return entry->getImageSource()->getText("color"); };
        if (name.starts_with("key-colour-numbers")) {
            for (Math_Object* entry : entries)
                if (entry->getValueText() == white->getValueText()) return colourOf(entry);
        } else if (name == "key-colour-sizes") {
            const Objects all = whites();
            const auto [smallest, biggest] = std::ranges::minmax(all, {}, drawnWidth);
            const bool big = drawnWidth(white) > (drawnWidth(smallest) + drawnWidth(biggest)) / 2;
            const auto [small, large] = std::ranges::minmax(entries, {}, drawnWidth);
            return colourOf(big ? large : small);
        } else {
            for (Math_Object* entry : entries)
                if (entry->getImageSource()->getText("name_1") == white->getImageSource()->getText("name_1"))
                    return colourOf(entry);
        }
        ADD_FAILURE() << "the key has no entry for a picture ";
        return "";
    }
};

TEST_F(ColouringByKey, EachPictureTakesTheColourThatTheKeyGivesItsKindNumberOrSize) {
    forEach({"key-colour-shapes", "key-colour-numbers-5", "key-colour-sizes"}, [&](const std::string& name) {
        Objects all = whites();
        ASSERT_GE(all.size(), 2u);
        expectRefused([&] { app.tap(all.front()); }, [&] { return showsWrong(all.front()); });
        const std::string wanted = colourFor(all.front(), name);
        const Objects allPens = pens();
        const auto other =
            std::ranges::find_if(allPens, [&](Math_Object* p) { return p->getComparisonValue().color != wanted; });
        ASSERT_NE(other, allPens.end());
        pick((*other)->getComparisonValue().color);
        expectRefused([&] { app.tap(all.front()); }, [&] { return showsWrong(all.front()); });
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string color = colourFor(all[i], name);
            pick(color);
            app.tap(all[i]);
            EXPECT_TRUE(isColoured(all[i], color)) << "a picture does not take the colour of its key";
            if (i + 1 < all.size()) awaitTurn();
        }
        expectAccepted();
    });
}

// Each entry of the key is a picture 80 points square, its label written in the entry's colour with a white outline
// of 2.
TEST_F(ColouringByKey, EachEntryOfTheKeyIsEightyPointsSquareAndLabelledInItsColour) {
    forEach({"key-colour-shapes", "key-colour-numbers-5", "key-colour-sizes"}, [&](const std::string&) {
        const Objects entries = keyEntries();
        ASSERT_GE(entries.size(), 2u);
        for (const Math_Object* entry : entries) {
            const std::string color = entry->getImageSource()->getText("color");
            SCOPED_TRACE(color);
            EXPECT_EQ(entry->getContentSize(), (Size{80, 80}));
            const Label* label = entry->getLabelValue();
            EXPECT_EQ(label->getTextColor(), Math_Quiz::getColor4B(color));
            EXPECT_EQ(label->getOutlineColor(), colors::white);
            EXPECT_FLOAT_EQ(label->getOutlineWidth(), 2);
        }
    });
}

class VietnameseKey : public ColouringByKey {
protected:
    VietnameseKey() : ColouringByKey({1024, 768}, kqhelper::language::Vietnamese) {}
};

// A long colour's name, such as "xanh dương", once widened every cell of the key's row, which then reached past the
// left of a window of 4:3. Each entry, its picture and its name, stands inside the window and clear of the others.
TEST_F(VietnameseKey, TheKeyStandsWholeInTheWindowWithItsEntriesApart) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedRandom(seed);
        ASSERT_TRUE(start(*courseEntry("key-colour-shapes")));
        std::vector<Rect> boxes;
        for (const Math_Object* entry : keyEntries()) {
            boxes.push_back(entry->getImage()->getWorldBox().unitedWith(entry->getLabelValue()->getWorldBox()));
            EXPECT_TRUE(Rect({}, visibleSize()).contains(boxes.back())) << entry->getValueText();
        }
        ASSERT_GE(boxes.size(), 2u);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j]));
        }
    }
}

// With a pen picked, the hand taps a picture that the key gives the picked colour, also where the pictures before it
// in the list want another; with none picked, it goes from a pen to a picture of that pen's colour.
TEST_F(ColouringByKey, TheHandTapsAPictureOfThePickedColour) {
    forEach({"key-colour-shapes", "key-colour-numbers-5"}, [&](const std::string& name) {
        const Objects all = whites();
        ASSERT_GE(all.size(), 2u);
        const auto whiteAt = [&](Vec2 point) {
            const auto found = std::ranges::find_if(
                all, [&](Math_Object* white) { return white->getGuidePoint().distanceTo(point) < 2; });
            return found == all.end() ? nullptr : *found;
        };
        std::optional<HintGesture> move = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->kind, HintGesture::Kind::color);
        Math_Object* target = whiteAt(move->points.back());
        ASSERT_NE(target, nullptr);
        const Objects allPens = pens();
        const auto from = std::ranges::find_if(
            allPens, [&](Math_Object* p) { return p->getGuidePoint().distanceTo(move->points.front()) < 2; });
        ASSERT_NE(from, allPens.end()) << "the hand starts from no pen";
        EXPECT_EQ((*from)->getComparisonValue().color, colourFor(target, name));

        const std::string picked = colourFor(all.back(), name);
        pick(picked);
        move = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->kind, HintGesture::Kind::tap) << "the hand goes to another pen";
        target = whiteAt(move->points.front());
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(colourFor(target, name), picked);
    });
}

TEST_F(ColouringByKey, OneKindAQuestionTakesTheColourThatTheQuestionNamesAndNoOtherKindTakesIt) {
    forEach({"key-colour-one-kind-at-a-time"}, [&](const std::string&) {
        while (quiz->getState() == State::playing) {
            static const std::regex sentence("Color the ([a-z]+) ([a-z]+)\\.");
            const std::string text = question();
            std::smatch words;
            ASSERT_TRUE(std::regex_match(text, words, sentence)) << text;
            const std::string kind = words[1].str();
            const std::string color = words[2].str();
            pick(color);
            const Objects all = whites();
            const auto isAsked = [&](Math_Object* o) {
                return o->getImageSource()->getText("name_n") == kind && !isColoured(o, color);
            };
            if (const auto other = std::ranges::find_if(
                    all,
                    [&](Math_Object* o) { return o->getImageSource()->getText("name_n") != kind && !o->isLocked(); });
                other != all.end()) {
                expectRefused([&] { app.tap(*other); }, [&] { return showsWrong(*other); });
            }
            const Objects asked = [&] {
                Objects found;
                std::ranges::copy_if(all, std::back_inserter(found), isAsked);
                return found;
            }();
            ASSERT_FALSE(asked.empty()) << "nothing is a " << kind;
            for (std::size_t i = 0; i < asked.size(); ++i) {
                app.tap(asked[i]);
                EXPECT_TRUE(isColoured(asked[i], color));
                if (i + 1 < asked.size()) awaitTurn();
            }
            expectAccepted();
        }
    });
}

class ColouringBySums : public Colouring {
protected:
    using Colouring::Colouring;
    /// The numbers and sums written on the parts, each where its part is.
    Objects labels() {
        return shown<Math_Object>([](Math_Object* o) {
            return o->getTouch() == Math_Quiz::TouchPermission::none && !o->getImage()->isVisible() &&
                   !o->getValueText().empty();
        });
    }
    static int answerOf(const Math_Object* label) {
        const std::string text = label->getValueText();
        const std::vector<int> terms = numbersIn(text);
        if (terms.size() == 1) return terms[0];
        return text.find('-') != std::string::npos ? terms[0] - terms[1] : terms[0] + terms[1];
    }
    /// The part under the label: the top one whose drawing is there.
    Math_Object* partUnder(const Math_Object* label) {
        const Objects all = shown<Math_Object>([&](Math_Object* o) {
            return o->getTouch() == Math_Quiz::TouchPermission::none && o->getImage()->isVisible() &&
                   o->getImageSource()->tracing.empty() && o->isTouchedAt(label->getWorldPosition());
        });
        return all.empty() ? nullptr : *std::ranges::max_element(all, {}, [](Math_Object* o) { return o->getZ(); });
    }
    /// A part that fills the picture is painted by tinting it, and a part alone by its coloured picture.
    bool isPainted(const Math_Object* part) {
        const bool alone = outline()->getImage()->isVisible();
        return alone ? part->getImageSource()->getText("color") != "white"
                     : part->getImage()->getColor() != colors::white;
    }
    static bool showsColour(const Math_Object* part, const std::string& color) {
        const bool tinted = part->getImage()->getColor() != colors::white;
        return tinted ? part->getImage()->getColor() == Math_Quiz::getColor4B(color)
                      : part->getImageSource()->getText("color") == color;
    }
    void paintAll(int answer, const std::string& color) {
        for (Math_Object* label : labels()) {
            if (answerOf(label) != answer) continue;
            Math_Object* part = partUnder(label);
            ASSERT_NE(part, nullptr) << "a label lies on no part";
            if (isPainted(part)) continue;
            scribble(part, label->getWorldPosition());
            EXPECT_TRUE(isPainted(part)) << "the part with " << label->getValueText() << " is not painted";
            EXPECT_TRUE(showsColour(part, color)) << "the part with " << label->getValueText() << " is not " << color;
            if (quiz->getState() == State::playing) awaitTurn();
        }
    }
    std::pair<int, std::string> askedNumberAndColour() {
        static const std::regex sentence("Color every part (?:with a|whose answer is) ([0-9]+) ([a-z]+)\\.");
        const std::string text = question();
        std::smatch words;
        EXPECT_TRUE(std::regex_match(text, words, sentence)) << text;
        return words.empty() ? std::pair{0, std::string()} : std::pair{std::stoi(words[1]), words[2].str()};
    }
};

TEST_F(ColouringBySums, EveryPartWhoseAnswerTheQuestionNamesTakesItsColourAndNoOtherPart) {
    forEach(
        {"sums-colour-house-numbers", "sums-colour-house-sums", "sums-colour-house-mixed", "sums-colour-house-alone"},
        [&](const std::string&) {
            bool first = true;
            while (quiz->getState() == State::playing) {
                const auto [answer, color] = askedNumberAndColour();
                const Objects all = labels();
                const auto other = std::ranges::find_if(
                    all, [&](Math_Object* label) { return answerOf(label) != answer && !isPainted(partUnder(label)); });
                if (first) {
                    // A sum is written as it is drawn, with a space on each side of its sign.
                    static const std::regex written("[0-9]+( [+-] [0-9]+)?");
                    for (const Math_Object* label : all)
                        EXPECT_TRUE(std::regex_match(label->getValueText(), written)) << label->getValueText();
                    const int wrongBefore = wrongAnswers();
                    app.tap(all.front()->getWorldPosition());
                    awaitTurn();
                    EXPECT_EQ(wrongAnswers(), wrongBefore) << "a touch before any pen is picked counts";
                    EXPECT_FALSE(isPainted(partUnder(all.front())));
                }
                pick(color);
                if (other != all.end()) {
                    Math_Object* part = partUnder(*other);
                    expectRefused([&] { app.tap((*other)->getWorldPosition()); }, [&] { return showsWrong(part); });
                }
                first = false;
                paintAll(answer, color);
                expectAccepted(isLastQuestion());
            }
        });
}

// A stroke on a part that does not take the pen's colour only flashes the part pink, twice for a tenth of a second,
// where it lies and without a sound; it counts as wrong.
TEST_F(ColouringBySums, AWrongStrokeFlashesThePartTwiceAndNothingElse) {
    forEach({"sums-colour-house-numbers", "sums-colour-house-alone"}, [&](const std::string&) {
        const auto [answer, color] = askedNumberAndColour();
        const Objects all = labels();
        const auto other = std::ranges::find_if(all, [&](Math_Object* label) { return answerOf(label) != answer; });
        ASSERT_NE(other, all.end());
        Math_Object* part = partUnder(*other);
        ASSERT_NE(part, nullptr);
        pick(color);
        std::vector<std::string> heard;
        const Owner ear;
        events::on(ear, audio::startedEvent, [&](const Value& file) { heard.push_back(file.asString()); });
        const Vec2 at = part->getWorldPosition();
        const int wrongBefore = wrongAnswers();
        app.tap((*other)->getWorldPosition());
        std::vector<bool> pink;
        for (int tenth = 0; tenth < 5; ++tenth) {
            app.wait(0.05f);
            pink.push_back(part->getImage()->getColor() == math::feedback::wrongTint);
            EXPECT_TRUE(isAt(part, at)) << "the part moves";
            app.wait(0.05f);
        }
        EXPECT_EQ(pink, (std::vector<bool>{true, false, true, false, false}));
        EXPECT_EQ(part->getImage()->getColor(), colors::white);
        EXPECT_EQ(wrongAnswers(), wrongBefore + 1);
        EXPECT_TRUE(std::ranges::none_of(heard, [](const std::string& file) {
            return file.find("wrong") != std::string::npos;
        })) << "a wrong sound is heard";
    });
}

TEST_F(ColouringBySums, FreelyEachNumberTakesTheColourThatTheQuestionGivesIt) {
    forEach({"sums-colour-fish-freely"}, [&](const std::string&) {
        // "Color each 3 red, each 5 blue and each 2 yellow."
        static const std::regex eachNumber("([0-9]+) ([a-z]+)");
        const std::string text = question();
        std::vector<std::pair<int, std::string>> wanted;
        for (std::sregex_iterator match(text.begin(), text.end(), eachNumber), end; match != end; ++match)
            wanted.emplace_back(std::stoi((*match)[1]), (*match)[2]);
        ASSERT_EQ(wanted.size(), 3u) << text;
        for (const auto& [answer, color] : wanted) {
            pick(color);
            paintAll(answer, color);
        }
        EXPECT_EQ(quiz->getState() == State::playing, false) << "the picture does not end with its last part";
        expectAccepted();
    });
}

struct Look {
    engine::Size window;
    kqhelper::language::LangId language;
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.window.width << (look.language == kqhelper::language::Vietnamese ? " vi" : " en");
}

class SumLabels : public ColouringBySums, public testing::WithParamInterface<Look> {
protected:
    SumLabels() : ColouringBySums(GetParam().window, GetParam().language) {}

    /// Whether the part's own drawing is seen at a point of the world, and is its fill, not its dark outline.
    static bool isOnFill(const Math_Object& part, engine::Vec2 point) {
        const ImageView& image = *part.getImage();
        const auto bitmap = textures::get(image.getPicture())->getBitmap();
        const engine::Vec2 local = image.toLocal(point);
        const Color pixel =
            bitmap->getPixel(static_cast<int>(local.x * bitmap->getWidth() / image.getWidth()),
                             static_cast<int>((image.getHeight() - local.y) * bitmap->getHeight() / image.getHeight()));
        return pixel.a >= 128 && pixel.r + pixel.g + pixel.b > 3 * 160;
    }
};

// Each label's letters stand on its own part's fill, clear of the part's outline and of any part over it, so that the
// child sees which part a sum belongs to: the narrow stripe, the tail and the fin as well as the body. Each sum is
// written in one line, as a sum, no smaller than 24 points: a column of it would read as a fraction.
TEST_P(SumLabels, EachLabelStandsWholeInsideItsPartInOneLine) {
    forEach(
        {"sums-colour-fish-freely", "sums-colour-fish-sums", "sums-colour-fish-differences-freely"},
        [&](const std::string&) {
            const Objects shownLabels = labels();
            ASSERT_EQ(shownLabels.size(), 4u);
            for (const Math_Object* label : shownLabels) {
                SCOPED_TRACE(label->getValueText());
                const Objects own = shown<Math_Object>([&](Math_Object* o) {
                    return o != label && o->getID() == label->getID() && o->getImage()->isVisible() &&
                           o->getImageSource() && o->getImageSource()->tracing.empty();
                });
                ASSERT_EQ(own.size(), 1u);
                const Math_Object* top = partUnder(label);
                // The parts drawn over its own.
                const Objects over = shown<Math_Object>([&](Math_Object* o) {
                    return o->getTouch() == Math_Quiz::TouchPermission::none && o->getImage()->isVisible() &&
                           o->getImageSource() && o->getImageSource()->tracing.empty() && o != own.front() &&
                           o->getID() != label->getID() && o->getZ() > own.front()->getZ();
                });
                ASSERT_EQ(top, own.front());
                Label& text = *label->getLabelValue();
                const Transform toWorld = text.getTransformToWorld();
                // The smallest at which a child reads a number on a picture, in the quiz's rounder font.
                EXPECT_GE(text.getFittedFontSize() * std::hypot(toWorld.c, toWorld.d), 24 - 0.01f);
                float lineTop = std::numeric_limits<float>::max();
                float lineFoot = std::numeric_limits<float>::lowest();
                for (int i = 0; i < text.getLength(); ++i) {
                    if (const Node* letter = text.getLetter(i)) {
                        lineTop = std::min(lineTop, letter->getWorldBox().maxY());
                        lineFoot = std::max(lineFoot, letter->getWorldBox().minY());
                    }
                }
                EXPECT_LT(lineFoot, lineTop) << "its letters stand in more than one line";
                for (int i = 0; i < text.getLength(); ++i) {
                    const Node* letter = text.getLetter(i);
                    if (!letter) continue;
                    const Rect ink = letter->getWorldBox();
                    for (float y = ink.minY(); y <= ink.maxY(); y += 2) {
                        for (float x = ink.minX(); x <= ink.maxX(); x += 2) {
                            const engine::Vec2 at{x, y};
                            ASSERT_TRUE(own.front()->isTouchedAt(at) && isOnFill(*own.front(), at))
                                << "off its part's fill at " << x << ", " << y;
                            ASSERT_TRUE(std::ranges::none_of(over, [&](Math_Object* o) { return o->isTouchedAt(at); }))
                                << "under another part at " << x << ", " << y;
                        }
                    }
                }
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Windows, SumLabels,
                         testing::Values(Look{{1024, 768}, kqhelper::language::English},
                                         Look{{1366, 768}, kqhelper::language::English},
                                         Look{{2560, 1080}, kqhelper::language::English},
                                         Look{{1024, 768}, kqhelper::language::Vietnamese}));

// Freely, with no pen picked, the hand starts from the first pen in the pad for which a part waits.
TEST_F(ColouringBySums, FreelyTheHandTakesThePensInTheirOrder) {
    forEach({"sums-colour-fish-freely"}, [&](const std::string&) {
        const std::optional<HintGesture> move = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(move);
        ASSERT_EQ(move->kind, HintGesture::Kind::color);
        // The question names the colour of each number; of the pens of those colours, the top one.
        const std::string text = question();
        const Objects all = shown<Math_Object>([&](Math_Object* o) {
            return o->getName() == Math_Object::penName &&
                   text.find(" " + o->getComparisonValue().color) != std::string::npos;
        });
        const auto first = std::ranges::min_element(all, {}, [](Math_Object* p) {
            const Vec2 at = p->getWorldPosition();
            return std::pair(-std::round(at.y), at.x);
        });
        EXPECT_LT(move->points.front().distanceTo((*first)->getGuidePoint()), 2) << "the hand starts from a later pen";
    });
}

// The celebration comes half a second after the last part is painted.
/// The picture whose parts the sums colour rises in from 100 below, all of it at once; the plate of a colour key fades
/// out over half a second at the end.
TEST_F(Colouring, ThePictureRisesInWholeAndTheKeyFadesOutAsTheirRulesSay) {
    for (const std::string activity : {"sums-colour-fish-sums", "sums-colour-house-alone"}) {
        SCOPED_TRACE(activity);
        seedRandom(1);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(activity)));
        ASSERT_TRUE(quiz);
        // The outline and its parts: no pen, and no number.
        const auto picture = [&] {
            const Objects pads = pens();
            return shown<Math_Object>(
                [&](Math_Object* o) { return o->getValueText().empty() && std::ranges::count(pads, o) == 0; });
        };
        ASSERT_TRUE(app.waitUntil([&] { return picture().size() >= 2; }));
        std::map<Math_Object*, float> rises;
        for (Math_Object* part : picture()) rises[part] = part->getPosition().y;
        awaitTurn();
        for (const auto& [part, from] : rises) EXPECT_NEAR(part->getPosition().y - from, 100, 1);
    }

    SCOPED_TRACE("key-colour-shapes");
    seedRandom(1);
    ASSERT_TRUE(start(*courseEntry("key-colour-shapes")));
    const auto plate = [&]() -> ImageView* {
        const auto found = shown<ImageView>(
            [](ImageView* view) { return view->getPicture().find("common/objectbg.png") != std::string::npos; });
        return found.empty() ? nullptr : found.front();
    };
    ASSERT_TRUE(plate());
    for (int moves = 0; moves < 40 && quiz->getState() == State::playing; ++moves) {
        makeHintedMove();
        awaitTurn();
    }
    ASSERT_TRUE(app.waitUntil([&] { return !plate() || plate()->getOpacity() < 255; }));
    EXPECT_NEAR(secondsUntil([&] { return !plate() || plate()->getOpacity() == 0; }), 0.5f, 0.05f);
}

TEST_F(ColouringBySums, TheLastPartPaintedIsCelebratedHalfASecondLater) {
    const Owner ear;
    bool praised = false;
    events::on(ear, audio::startedEvent, [&](const Value& file) {
        if (file.asString().find("/celeb/Compliment_") != std::string::npos) praised = true;
    });
    forEach({"sums-colour-fish-freely"}, [&](const std::string&) {
        static const std::regex eachNumber("([0-9]+) ([a-z]+)");
        const std::string text = question();
        for (std::sregex_iterator match(text.begin(), text.end(), eachNumber), end; match != end; ++match) {
            pick((*match)[2]);
            paintAll(std::stoi((*match)[1]), (*match)[2]);
        }
        praised = false;
        // Its numbers fade out half a second after it, so that the finished picture is celebrated without them.
        EXPECT_FALSE(labels().empty());
        EXPECT_NEAR(secondsUntil([&] { return labels().empty(); }), 0.5f, 0.2f);
        EXPECT_TRUE(app.waitUntil([&] { return praised; }, 0.8f)) << "the celebration waits longer";
        expectAccepted();
    });
}

class ColouringPatterns : public Colouring {
protected:
    /// The places, row by row from the top, and from the left.
    Objects places() {
        return shown<Math_Object>([](Math_Object* o) { return o->getName() != Math_Object::penName; });
    }
    /// The colour that each place shows, or "white" for a blank one.
    static std::string colourOf(const Math_Object* place) { return place->getImageSource()->getText("color"); }
    /// The colours that go on from the places shown, in the shortest unit that repeats through all of them.
    static std::vector<std::string> continued(const std::vector<std::string>& shown, std::size_t length) {
        for (std::size_t unit = 1; unit <= shown.size(); ++unit) {
            bool repeats = true;
            for (std::size_t i = unit; i < shown.size(); ++i) repeats = repeats && shown[i] == shown[i % unit];
            if (!repeats) continue;
            std::vector<std::string> all;
            for (std::size_t i = 0; i < length; ++i) all.push_back(shown[i % unit]);
            return all;
        }
        return {};
    }
};

TEST_F(ColouringPatterns, ARowToGoOnWithHasItsMiddleAt65HundredthsOfTheHeight) {
    const auto level = [&] { return places().front()->getWorldPosition().y / visibleSize().height; };
    expectFigures({{"pattern-colour-end", level, 0.65f, 0.002f}, {"pattern-colour-three", level, 0.65f, 0.002f}});
}

TEST_F(ColouringPatterns, EachBlankPlaceTakesTheColourWithWhichThePatternGoesOn) {
    forEach({"pattern-colour-end", "pattern-colour-three", "pattern-colour-row", "pattern-colour-end-and-row"},
            [&](const std::string&) {
                const Objects all = places();
                std::vector<std::string> shownColours;
                for (Math_Object* place : all) {
                    if (colourOf(place) == "white") break;
                    shownColours.push_back(colourOf(place));
                }
                const std::vector<std::string> wanted = continued(shownColours, all.size());
                ASSERT_EQ(wanted.size(), all.size());

                const auto blank = std::ranges::find_if(all, [](Math_Object* p) { return colourOf(p) == "white"; });
                ASSERT_NE(blank, all.end());
                Math_Object* first = *blank;
                // Before any pen is picked, and with another colour, a tap is wrong: the place stays blank, and the
                // next touch is taken at once.
                const auto tapWrong = [&] {
                    app.tap(first);
                    EXPECT_TRUE(quiz->isControlEnabled()) << "a wrong tap holds the touches back";
                    EXPECT_EQ(colourOf(first), "white");
                };
                expectRefused(tapWrong, [&] { return showsWrong(first); });
                const std::string right = wanted[blank - all.begin()];
                const Objects allPens = pens();
                const auto other = std::ranges::find_if(
                    allPens, [&](Math_Object* p) { return p->getComparisonValue().color != right; });
                ASSERT_NE(other, allPens.end());
                pick((*other)->getComparisonValue().color);
                expectRefused(tapWrong, [&] { return showsWrong(first); });
                for (std::size_t i = blank - all.begin(); i < all.size(); ++i) {
                    pick(wanted[i]);
                    app.tap(all[i]);
                    EXPECT_EQ(colourOf(all[i]), wanted[i]) << "place " << i << " does not go on with the pattern";
                    if (i + 1 < all.size()) awaitTurn();
                }
                expectAccepted();
            });
}

TEST_F(Colouring, ContentThatCannotBeFinishedIsRefusedAtOnceAndTheNearestThatCanPlays) {
    struct Case {
        std::string type;
        std::string filesOf;
        std::string options;
        bool plays = false;
    };
    const Case cases[]{
        {"ColorUseKeysQuiz", "key-colour-numbers-3",
         R"("game": {"color_by": "number", "number_key": {"minimum": 1, "maximum": 2}}, "icon": {"same": "name_1"})",
         true},
        {"ColorUseKeysQuiz", "key-colour-numbers-3",
         R"("game": {"color_by": "number", "number_key": {"minimum": 1, "maximum": 1}}, "icon": {"same": "name_1"})"},
        // No range of numbers for the keys, as the default has none.
        {"ColorUseKeysQuiz", "key-colour-numbers-3", R"("game": {"color_by": "number"}, "icon": {"same": "name_1"})"},
        // By default all pictures are of one kind, and two keys need two kinds.
        {"ColorUseKeysQuiz", "key-colour-shapes", R"("object": {"kind": {"minimum": 2, "maximum": 2}})"},
        // Five regions and three numbers.
        {"ColorPictureMathQuiz", "sums-colour-house-numbers",
         R"("number": {"type": "number", "minimum": 1, "maximum": 3})"},
        {"ColorPictureMathQuiz", "sums-colour-house-numbers",
         R"("number": {"type": "number", "minimum": 3, "maximum": 7})", true},
        // A row of blanks alone shows no pattern to go on with; nor does a pattern of no colours.
        {"PatternColorQuiz", "pattern-colour-end",
         R"("game": {"number": {"minimum": 3, "maximum": 3}, "missing": {"minimum": 3, "maximum": 3}},
            "pattern": {"piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 2, "maximum": 2}}, "icon": {"same": "name_1"})"},
        {"PatternColorQuiz", "pattern-colour-end",
         R"("game": {"number": {"minimum": 3, "maximum": 3}, "missing": {"minimum": 1, "maximum": 1}},
            "pattern": {"size": {"minimum": 2, "maximum": 2}}, "icon": {"same": "name_1"})"},
        {"PatternColorQuiz", "pattern-colour-end",
         R"("game": {"number": {"minimum": 7, "maximum": 7}, "missing": {"minimum": 1, "maximum": 1}},
            "pattern": {"piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 3, "maximum": 3}}, "icon": {"same": "name_1"})",
         true},
        // The picture has no part of its own to colour as blank parts; nor, cut out alone, as parts drawn over the
        // whole picture, where they would lie stretched over one another.
        {"ColorPictureMathQuiz", "sums-colour-house-numbers", R"("game": {"res_type": "blank_parts"})"},
        {"ColorPictureMathQuiz", "sums-colour-house-alone", R"("game": {"res_type": "full_size"})"},
        {"ColorPictureMathQuiz", "sums-colour-house-alone", R"("game": {"res_type": "blank_parts"})", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.type + " with " + each.options);
        EXPECT_EQ(startWith(each.type, each.options, each.filesOf, R"({"image": false})"), each.plays);
    }
}

TEST_F(Colouring, APictureThatCannotBeShownLeavesEveryPartOfASizeAndTheQuizPlays) {
    // A picture built of pieces is laid out from its picture's size too.
    for (const std::string name : {"colour-the-fish", "sums-colour-house-numbers", "build-house"}) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        const play::CourseEntry* entry = copyOfActivity(name, folder);
        ASSERT_NE(entry, nullptr);
        for (const char* pictures : {"images", "hd", "hdr"}) std::filesystem::remove_all(folder.path() + pictures);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), entry->type())));
        ASSERT_NE(quiz, nullptr);
        awaitTurn();
        for (const Math_Object* object : shown<Math_Object>()) {
            const Size size = object->getContentSize();
            EXPECT_TRUE(std::isfinite(size.width) && std::isfinite(size.height)) << object->getName();
            EXPECT_TRUE(std::isfinite(object->getValueTextSize())) << object->getName();
        }
        EXPECT_EQ(quiz->getState(), State::playing);
        missing::clear();
    }
}

}  // namespace
