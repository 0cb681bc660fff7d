// Each test reads the screen as a child does: where the boat waits and where the arrows lead, and moves a finger
// there through the engine's own touches.
#include <numeric>
#include <set>

#include "CountingFixture.h"
#include "DrawnBar.h"
#include "core/Palette.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "core/media/GAFAnimation.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "lesson/KQGameScene.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/content/model/Image.h"
#include "quiz/framework/Math_Question.h"
#include "quiz/kit/Quiz.h"
#include "quiz/kit/Staging.h"

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.ends_with(end);
}

class Drawing : public Counting {
protected:
    explicit Drawing(Size window = {1024, 768}) : Counting(window) {
        events::on(_listener, audio::startedEvent, [this](const Value& file) { heard.push_back(file.asString()); });
    }
    long heardLike(std::string_view part) const {
        return std::ranges::count_if(heard,
                                     [&](const std::string& file) { return file.find(part) != std::string::npos; });
    }
    ImageView* pictureNamed(std::string_view end) {
        const std::vector<ImageView*> found =
            shown<ImageView>([&](ImageView* view) { return view->isVisible() && endsWith(view->getPicture(), end); });
        return found.empty() ? nullptr : found.front();
    }
    /// The tracing animations of that name that stand on the screen: "arrow", "chest" or "effect".
    std::vector<GAFAnimation*> animations(std::string_view name) {
        const std::string file = fmt::format("tracing/{0}/{0}.gaf", name);
        const Rect screen{{}, engine::visibleSize()};
        return shown<GAFAnimation>([&](GAFAnimation* each) {
            const engine::AnimationAsset* asset = each->getAnimationObject()->getAsset();
            return asset && endsWith(asset->getFile(), file) && screen.contains(each->getWorldPosition());
        });
    }
    std::vector<GAFAnimation*> arrows() { return animations("arrow"); }
    /// The sequence that the animation shows now, or "" outside every sequence.
    static std::string sequenceOf(const GAFAnimation* animation) {
        const engine::AnimationObject* object = animation->getAnimationObject();
        for (const auto& [name, frames] : object->getSequences()) {
            const int frame = object->getCurrentFrameIndex();
            if (frame >= frames.start && frame < frames.end) return name;
        }
        return "";
    }
    /// The dots of the picture: those that wait for the boat, and those that it reached, which show stickers.
    Objects dots(bool openOnly) {
        return shown<Math_Object>([&](Math_Object* o) {
            const std::string path = o->getImageSource() ? o->getImageSource()->path : "";
            return path.find(openOnly ? "tracing/dot.png" : "gameui/tracing/") != std::string::npos &&
                   o->getImage()->isVisible();
        });
    }
    Objects openDots() { return dots(true); }
    /// The path to trace now: from the boat, through the dot nearest to it, along the arrows, each of which stands
    /// halfway between a dot and the next and points to it. Empty while no path waits.
    std::vector<Vec2> pathOnScreen() {
        app.waitUntil([&] { return !arrows().empty() && moving().empty(); }, turnSeconds);
        const ImageView* boat = pictureNamed("tracing/boat.png");
        const Objects open = openDots();
        if (!boat || open.empty()) return {};
        std::vector<Vec2> places;
        for (Math_Object* dot : dots(false)) places.push_back(dot->getWorldPosition());
        // The chest stands on the last dot of the last path.
        for (const GAFAnimation* chest : animations("chest")) places.push_back(chest->getWorldPosition());

        const auto nearest = std::ranges::min_element(
            open, {}, [&](Math_Object* dot) { return dot->getWorldPosition().distanceTo(boat->getWorldPosition()); });
        std::vector<Vec2> path{(*nearest)->getWorldPosition()};
        if (boat->getWorldPosition().distanceTo(path.front()) > 1) path.insert(path.begin(), boat->getWorldPosition());
        std::vector<GAFAnimation*> left = arrows();
        const auto arrowTo = [&](Vec2 to) {
            const Vec2 middle = path.back().lerp(to, 0.5f);
            const Vec2 heading = (to - path.back()).normalized();
            return std::ranges::find_if(left, [&](GAFAnimation* arrow) {
                const float turn = -arrow->getRotation() * std::numbers::pi_v<float> / 180;
                return arrow->getWorldPosition().distanceTo(middle) < 2 &&
                       heading.dot({std::cos(turn), std::sin(turn)}) > 0.99f;
            });
        };
        // A path may come back to a dot where it crossed itself, or where it began.
        for (bool found = true; found && !left.empty();) {
            found = false;
            for (const Vec2 place : places) {
                const auto arrow = arrowTo(place);
                if (arrow == left.end()) continue;
                left.erase(arrow);
                path.push_back(place);
                found = true;
                break;
            }
        }
        return path;
    }
    /// The same points, each moved so far to the left of the way from the one before.
    static std::vector<Vec2> besideTheLine(const std::vector<Vec2>& path, float distance) {
        std::vector<Vec2> beside;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Vec2 heading =
                (path[std::max<std::size_t>(i, 1)] - path[std::max<std::size_t>(i, 1) - 1]).normalized();
            beside.push_back(path[i] + Vec2{-heading.y, heading.x} * distance);
        }
        return beside;
    }
    /// Only where the way turns: the dots between lie on the straight pieces.
    static std::vector<Vec2> corners(const std::vector<Vec2>& path) {
        std::vector<Vec2> kept{path.front()};
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            const Vec2 in = (path[i] - path[i - 1]).normalized();
            const Vec2 out = (path[i + 1] - path[i]).normalized();
            if (in.dot(out) < 0.98f) kept.push_back(path[i]);
        }
        kept.push_back(path.back());
        return kept;
    }
    std::vector<std::string> heard;
    const Owner _listener;

    /// Traces every path of the picture in turn, as the arrows show it.
    void traceAll(float besideBy, float pace, bool cornersOnly = false) {
        for (int paths = 0; quiz->getState() == State::playing && paths < 10; ++paths) {
            const std::vector<Vec2> path = pathOnScreen();
            ASSERT_GE(path.size(), 2u) << "no path waits to be traced";
            app.trace(besideTheLine(cornersOnly ? corners(path) : path, besideBy), pace);
            app.wait(0.5f);
        }
    }
};

TEST_F(Drawing, EachPathIsTracedAlongTheArrowsAndAFingerALittleBesideTheLineIsHelped) {
    forEach({"trace-numbers-1-3", "trace-numbers-0-5", "trace-numbers-6-9", "trace-shapes-star"},
            [&](const std::string&) {
                const int wrongBefore = wrongAnswers();
                // A little outside the line: the boat and the line keep to the path, not to the finger.
                const std::vector<Vec2> path = pathOnScreen();
                ASSERT_GE(path.size(), 2u);
                const std::vector<Vec2> beside = besideTheLine(path, 25);
                app.touchDown(beside[0]);
                const Vec2 halfway = beside[0].lerp(beside[1], 0.5f);
                for (int step = 1; step <= 8; ++step) app.touchMove(beside[0].lerp(halfway, step / 8.f));
                const Vec2 boat = pictureNamed("tracing/boat.png")->getWorldPosition();
                EXPECT_LT(boat.distanceTo(path[0].lerp(path[1], 0.5f)), 2) << "the boat is not helped onto the path";
                app.touchUp(halfway);

                heard.clear();
                traceAll(25, 12);
                expectAccepted();
                EXPECT_GE(heardLike("tracing/pop"), 2) << "a dot that the boat reaches does not pop";
                EXPECT_EQ(heardLike("common/touch_"), 0) << "a reached dot sounds as a tap";
                EXPECT_EQ(wrongAnswers(), wrongBefore) << "tracing counts no wrong answers";
            });
}

TEST_F(Drawing, AFingerThatLeavesThePathStartsItAgainAndAQuickOneSkipsNoDot) {
    forEach({"trace-shapes-corners", "trace-shapes-round"}, [&](const std::string&) {
        const std::vector<Vec2> path = pathOnScreen();
        ASSERT_GE(path.size(), 3u);
        const std::size_t dots = openDots().size();
        // Along the first piece, and then far off it.
        const Vec2 away = path[1] + (path[1] - path[0]).normalized().perpendicular() * 150;
        app.trace({path[0], path[1], away});
        EXPECT_TRUE(app.waitUntil([&] { return openDots().size() == dots; }, turnSeconds))
            << "the path does not start again";
        EXPECT_EQ(pathOnScreen().front(), path.front()) << "the boat does not go back to the start";

        // From corner to corner in moves so far apart that a finger judged only where the engine saw it would jump
        // over the dots of the sides.
        traceAll(0, 150, true);
        expectAccepted();
    });
}

TEST_F(Drawing, AClosedShapeIsTracedRoundToWhereItBegan) {
    forEach({"trace-shapes-round"}, [&](const std::string&) {
        std::vector<Vec2> path = pathOnScreen();
        ASSERT_GE(path.size(), 4u);
        ASSERT_LT(path.back().distanceTo(path.front()), 1) << "the shape does not end where it begins";
        // All but the last side: the chest stays shut.
        const Vec2 end = path.back();
        path.pop_back();
        app.trace(path);
        app.wait(1);
        EXPECT_EQ(quiz->getState(), State::playing) << "the shape counts as traced before it is closed";
        app.trace({path.back(), end});
        expectAccepted();
    });
}

TEST_F(Drawing, TracingStartsWithSparklesAndEndsAtAChestThatOpens) {
    forEach({"trace-numbers-1-3", "trace-shapes-round"}, [&](const std::string&) {
        const std::vector<Vec2> first = pathOnScreen();
        ASSERT_GE(first.size(), 2u);
        const auto hint = Math_Quiz::guide()->requestHint();
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->kind, HintGesture::Kind::swipe);
        EXPECT_LT(hint->points.back().distanceTo(first.back()), 1) << "the hand swipes to the end of the path";
        const auto isNear = [](const Node* node, Vec2 point) { return node->getWorldPosition().distanceTo(point) < 1; };
        const std::vector<GAFAnimation*> sparkles = animations("effect");
        EXPECT_TRUE(std::ranges::any_of(sparkles, [&](GAFAnimation* each) {
            return each->getPlaying() && isNear(each, first.front());
        })) << "no sparkles where tracing starts";
        EXPECT_TRUE(std::ranges::all_of(arrows(), [](GAFAnimation* each) { return each->isAnimationRunning(); }))
            << "an arrow stands still";
        // Path after path, until the chest waits at the end of the last one.
        for (int paths = 0; animations("chest").empty() && paths < 10; ++paths) {
            app.trace(pathOnScreen());
            app.wait(0.5f);
        }
        const std::vector<Vec2> last = pathOnScreen();
        const std::vector<GAFAnimation*> chests = animations("chest");
        ASSERT_EQ(chests.size(), 1u);
        GAFAnimation* chest = chests.front();
        EXPECT_TRUE(isNear(chest, last.back())) << "the chest is not on the last dot";
        EXPECT_EQ(sequenceOf(chest), "idle");
        EXPECT_TRUE(chest->isAnimationRunning());
        const Owner ear;
        int opened = 0;
        events::on(ear, audio::startedEvent, [&](const Value& file) {
            if (file.asString().ends_with("tracing/open_chest.mp3")) ++opened;
        });
        app.trace(last);
        app.wait(0.3f);
        EXPECT_EQ(sequenceOf(chest), "hit") << "the chest does not open";
        EXPECT_EQ(opened, 1) << "the chest opens without its sound";
        expectAccepted();
    });
}

// Each dot that the boat reaches becomes a sticker, drawn at the dot's own size: 0.4 of its place.
TEST_F(Drawing, ADotReachedBecomesAStickerOfTheDotsSize) {
    forEach({"trace-numbers-1-3", "trace-shapes-round"}, [&](const std::string&) {
        const std::vector<Vec2> first = pathOnScreen();
        ASSERT_GE(first.size(), 2u);
        app.trace({first[0], first[1]});
        const Objects stickers = shown<Math_Object>([](Math_Object* o) {
            return o->getImage() && o->getImage()->getPicture().find("tracing/trace_") != std::string::npos;
        });
        ASSERT_FALSE(stickers.empty());
        for (const Math_Object* sticker : stickers)
            EXPECT_NEAR(sticker->getImage()->getContentSize().width, 0.4f * sticker->getContentSize().width, 0.5f);
    });
}

TEST_F(Drawing, TheFirstPathWaitsForTheQuestionUnlessTheQuizBeforeAskedItToo) {
    // One activity twice in a lesson, with a question that names no picture: the second play asks what the first did.
    const play::CourseEntry* traced = courseEntry("trace-numbers-1-3");
    ASSERT_NE(traced, nullptr);
    play::installFiles(*traced);
    const TemporaryFolder folder;
    std::filesystem::copy(traced->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
    std::ofstream(folder.path() + "question.json") << R"({"question": [{"lang": "en", "value": [{"template": [
        {"text": "Drag the boat along the arrows", "audios": [{"path": "audios/Drag_the_boat_along_the_arrows_5766a8.mp3"}],
         "order": 0, "type": "template", "highlight": false}], "keyword": [], "optional": [], "ending": "."}]}]})";
    const play::CourseEntry entry = play::entryInFolder(folder.path(), "TracingQuiz");
    app.clearStage();
    play::installFiles(entry);
    stage::push(KQGameScene::createScene({entry.activity, entry.activity}));
    WeakRef<Math_Quiz> before;
    for (const bool askedBefore : {false, true}) {
        SCOPED_TRACE(askedBefore ? "asked before" : "asked first");
        ASSERT_TRUE(app.waitUntil(
            [&] {
                quiz = dynamic_cast<Math_Quiz*>(play::runningActivity());
                return quiz && !before;
            },
            turnSeconds));
        before = quiz;
        ASSERT_TRUE(app.waitUntil([&] { return !arrows().empty(); }, turnSeconds)) << "no path waits to be traced";
        EXPECT_EQ(quiz->isSpeaking(), askedBefore) << "the boat sets out while the question is said";
        if (!askedBefore) {
            traceAll(0, 12);
            continue;
        }
        // The child traces part of the path while the question is said. Picking up the boat does not cut the
        // question short: it stops after the last path.
        const long pops = heardLike("tracing/pop");
        std::vector<Vec2> path = pathOnScreen();
        ASSERT_GE(path.size(), 4u);
        path.resize(path.size() / 2 + 1);
        app.trace(path);
        EXPECT_GT(heardLike("tracing/pop"), pops + 1) << "a dot that the boat reaches does not pop";
        EXPECT_TRUE(quiz->isSpeaking()) << "the boat cuts the question short";
    }
}

/// On a 4:3 screen and on a wide one.
class TracingOnScreen : public Drawing, public testing::WithParamInterface<Size> {
protected:
    TracingOnScreen() : Drawing(GetParam()) {}
};

// The picture is 650 points high, or as high as the room below the question bar where that is lower, and stands clear
// of the bar, which leaves once the question has been said.
TEST_P(TracingOnScreen, ThePictureToTraceIsSixHundredAndFiftyHighAndTheQuestionLeavesForTheTracing) {
    forEach({"trace-numbers-1-3", "trace-shapes-star"}, [&](const std::string&) {
        const Objects pictures = shown<Math_Object>(
            [](Math_Object* o) { return o->getImageSource() && !o->getImageSource()->tracing.empty(); });
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_NEAR(pictures.front()->getContentSize().height, std::min(650.f, quiztest::roomTop(*quiz) - 10), 0.5f);
        EXPECT_LE(pictures.front()->getWorldBox().maxY(), quiztest::roomTop(*quiz) + 1);
        EXPECT_GE(pictures.front()->getWorldBox().minY(), -1);
        const auto* plate = quiz->getQuestion()->getChildByName<ImageView>("background");
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(app.waitUntil([&] { return plate->getOpacity() == 0; }, 1)) << "the question stays up";
        traceAll(0, 12);
        expectAccepted();
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, TracingOnScreen, testing::Values(Size{1024, 768}, Size{2560, 1080}));

TEST_F(Drawing, APictureWithoutPathsToTraceFailsTheSetUp) {
    // Pictures with no trace at all, and dots to join that make no path.
    for (const char* filesOf : {"gap-5", "dots-5"}) {
        SCOPED_TRACE(filesOf);
        EXPECT_FALSE(startWith("TracingQuiz", R"("game": {})", filesOf, R"({"image": false})"));
    }
}

/// Reads the cards of two columns as a child does, and joins them with lines.
class Lines : public Counting {
protected:
    Objects cards() {
        return shown<Math_Object>([](Math_Object* o) { return o->getBackground() && o->getBackground()->isVisible(); });
    }
    /// What the card means: the thing that a picture shows, or the number of its dots; what a name names; a number
    /// however it is written; the sum of an addition; the shape that has so many sides.
    static std::set<std::string> meaningsOf(const Math_Object* card) {
        if (card->getImage()->isVisible()) {
            // A card of dots means how many it shows.
            const std::string name = kqhelper::string::toLower(card->getImageSource()->getText("name_1"));
            return {name == "dot" ? std::to_string(card->getImageSource()->getComparisonValue("number")) : name};
        }
        const std::string text = kqhelper::string::toLower(card->getValueText());
        const std::vector<int> numbers = numbersIn(text);
        if (text.find("sides") != std::string::npos) {
            const std::map<int, std::set<std::string>> shapes{
                {3, {"triangle"}}, {4, {"square", "rectangle"}}, {5, {"pentagon"}}, {6, {"hexagon"}}, {8, {"octagon"}}};
            return shapes.at(numbers.front());
        }
        if (!numbers.empty()) return {std::to_string(std::accumulate(numbers.begin(), numbers.end(), 0))};
        for (int n = 0; n <= 20; ++n) {
            if (text == kit::spell(n, kit::Numerals::words)) return {std::to_string(n)};
        }
        return {text};
    }
    static bool meanTheSame(const Math_Object* a, const Math_Object* b) {
        const std::set<std::string> first = meaningsOf(a);
        return std::ranges::any_of(meaningsOf(b), [&](const std::string& each) { return first.contains(each); });
    }
    /// The left column and, for each of its cards, a card of the right column that means the same, the first that is
    /// not taken. Where two cards look alike, either is right.
    std::vector<std::pair<Math_Object*, Math_Object*>> partners() {
        const Objects all = cards();
        const float middle = quiz->getContentSize().width / 2;
        std::vector<std::pair<Math_Object*, Math_Object*>> found;
        Objects taken;
        for (Math_Object* left : all) {
            if (left->getWorldPosition().x > middle) continue;
            const auto right = std::ranges::find_if(all, [&](Math_Object* each) {
                return each->getWorldPosition().x > middle && meanTheSame(each, left) &&
                       std::ranges::count(taken, each) == 0;
            });
            EXPECT_NE(right, all.end()) << *meaningsOf(left).begin();
            if (right == all.end()) continue;
            taken.push_back(*right);
            found.emplace_back(left, *right);
        }
        return found;
    }
    /// The sheets with lines on them, above the cards: the anchor dots lie under them.
    int linesDrawn() {
        return static_cast<int>(std::ranges::count_if(
            shown<DrawNode>(), [](DrawNode* sheet) { return sheet->getZ() > 0 && !sheet->isEmpty(); }));
    }
};

TEST_F(Lines, EachCardIsJoinedToItsPartnerByALineAndAWrongLineIsRefused) {
    forEach({"match-same-3", "match-alike-4", "match-picture-name", "match-dots-number", "match-number-word-9",
             "match-plus-zero", "match-sums-10", "match-doubles", "match-shape-name", "match-shape-sides-5"},
            [&](const std::string&) {
                const auto pairs = partners();
                ASSERT_GE(pairs.size(), 2u);
                // A line drawn to another card's partner, and one that ends on no card.
                const int before = linesDrawn();
                const auto wrong = std::ranges::find_if(
                    pairs, [&](const auto& pair) { return !meanTheSame(pairs[0].first, pair.second); });
                ASSERT_NE(wrong, pairs.end());
                expectRefused([&] { app.drag(pairs[0].first->getWorldPosition(), wrong->second->getWorldPosition()); },
                              [&] { return linesDrawn() == before; });
                expectRefused(
                    [&] {
                        app.drag(pairs[0].first->getWorldPosition(), {quiz->getContentSize().width / 2, 10});
                    },
                    [&] { return linesDrawn() == before; });
                for (const auto& [left, right] : pairs) {
                    // From either side, and ending beside the card, on the strip that faces the other column.
                    const bool fromRight = left == pairs.front().first;
                    const Math_Object* from = fromRight ? right : left;
                    const Math_Object* to = fromRight ? left : right;
                    const Vec2 edge =
                        to->getWorldPosition() + Vec2{(fromRight ? 1 : -1) * (to->getContentSize().width / 2 + 30), 0};
                    app.trace({from->getWorldPosition(), edge});
                    // The line springs to the partner before the next can be drawn.
                    awaitTurn();
                }
                expectAccepted();
            });
}

/// The cards of two columns drop in from above, a row at a time from the top a tenth of a second apart, and the outline
/// of a picture to build grows in.
TEST_F(Lines, TheCardsAndTheOutlineComeInAsTheirRulesSay) {
    struct Case {
        std::string activity;
        bool cards;
    };
    for (const Case& each : std::initializer_list<Case>{{"match-alike-3", true}, {"build-house", false}}) {
        SCOPED_TRACE(each.activity);
        seedRandom(1);
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, *courseEntry(each.activity)));
        ASSERT_TRUE(quiz);
        const auto entering = [&] {
            return each.cards ? cards() : shown<Math_Object>([](Math_Object* o) {
                return o->getTouch() == Math_Quiz::TouchPermission::none && o->getImage()->isVisible();
            });
        };
        ASSERT_TRUE(app.waitUntil([&] { return !entering().empty(); }));
        const Objects blocks = entering();
        std::map<Math_Object*, Vec2> first;
        std::map<Math_Object*, float> moves;
        float smallest = 1000;
        for (Math_Object* block : blocks) first[block] = block->getPosition();
        for (float seconds = 0; seconds < 2; seconds += stepSeconds) {
            for (Math_Object* block : blocks) {
                smallest = std::min(smallest, block->getScale());
                if (!moves.contains(block) && block->getPosition() != first[block]) moves[block] = seconds;
            }
            app.step();
        }
        awaitTurn();
        if (!each.cards) {
            ASSERT_EQ(blocks.size(), 1u) << "the outline alone";
            EXPECT_LT(smallest, 0.5f * blocks.front()->getScale()) << "the outline does not grow in";
            continue;
        }
        EXPECT_EQ(moves.size(), blocks.size()) << "a card does not drop in";
        // The rows from the top, and when each begins to drop.
        std::map<float, float, std::greater<>> rows;
        for (Math_Object* card : blocks) {
            EXPECT_NEAR(first[card].y - card->getPosition().y, 100, 1) << "a card comes from 100 above its place";
            const float y = std::round(card->getPosition().y);
            if (rows.contains(y)) {
                EXPECT_FLOAT_EQ(rows[y], moves[card]) << "the cards of a row come together";
            }
            rows[y] = moves[card];
        }
        float before = -1;
        for (const auto& [y, seconds] : rows) {
            if (before >= 0) {
                EXPECT_NEAR(seconds - before, 0.1f, 0.03f) << "the row at " << y;
            }
            before = seconds;
        }
    }
}

TEST_F(Lines, AWordOnACardIsLetteredDarkOnItsPaleCardAsTheNumbersBesideItAre) {
    for (const auto language : {kqhelper::language::English, kqhelper::language::Vietnamese}) {
        kqhelper::language::overrideDisplayLangId(language);
        forEach({"match-teen-words", "match-number-word-9"}, [&](const std::string&) {
            int words = 0;
            for (const Math_Object* card : cards()) {
                const Label* label = card->getLabelValue();
                if (card->getImage()->isVisible() || label->hasBitmapFont() || !label->isVisibleInTree()) continue;
                ++words;
                EXPECT_EQ(label->getTextColor(), palette::ink) << label->getText();
                EXPECT_EQ(label->getOutlineWidth(), 0) << label->getText();
                EXPECT_GE(label->getFontSize(), 21) << label->getText();
            }
            EXPECT_GT(words, 0);
        });
    }
    kqhelper::language::overrideDisplayLangId(std::nullopt);
}

TEST_F(Lines, ATapOnACardAndThenOnItsPartnerJoinsThem) {
    forEach({"match-same-5", "match-number-word-5"}, [&](const std::string&) {
        const auto pairs = partners();
        ASSERT_GE(pairs.size(), 2u);
        // Tapping the chosen card again keeps it chosen; a tap on the wrong card is refused.
        app.tap(pairs[0].first->getWorldPosition());
        EXPECT_TRUE(pairs[0].first->isSelected());
        app.tap(pairs[0].first->getWorldPosition());
        EXPECT_TRUE(pairs[0].first->isSelected()) << "a second tap lets go of the card";
        ASSERT_FALSE(meanTheSame(pairs[0].first, pairs[1].second));
        expectRefused([&] { app.tap(pairs[1].second->getWorldPosition()); },
                      [&] { return !pairs[0].first->isSelected(); });
        for (const auto& [left, right] : pairs) {
            app.tap(right->getWorldPosition());
            app.tap(left->getWorldPosition());
        }
        expectAccepted();
    });
}

TEST_F(Lines, PairsThatCannotBeToldApartOrDoNotFitFailTheSetUp) {
    const play::CourseEntry* entry = courseEntry("match-number-word-5");
    ASSERT_TRUE(entry);
    play::installFiles(*entry);
    const auto startWithGame = [&](const std::string& game) {
        const TemporaryFolder folder;
        std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
        std::ofstream(folder.path() + "config.json") << R"({"random": {"common": "dot"}, "game": )" << game << "}";
        quiz = dynamic_cast<Math_Quiz*>(
            play::startActivity(app, play::entryInFolder(folder.path(), "MatchingDrawLineQuiz")));
        return quiz != nullptr;
    };
    EXPECT_TRUE(startWithGame(R"({"display_type": ["name_number"], "range": {"minimum": 1, "maximum": 3},
                                  "number_pair": {"minimum": 3, "maximum": 3}})"));
    // No pairs, more than the ids tell apart, and fewer numbers or sums than pairs, which would repeat a card.
    for (
        const char* game : {
            R"({"number_pair": {"minimum": 0, "maximum": 0}})",
            R"({"number_pair": {"minimum": 11, "maximum": 11}})",
            R"({"display_type": ["name_number"], "range": {"minimum": 1, "maximum": 2}, "number_pair": {"minimum": 3, "maximum": 3}})",
            R"({"compare_key": "make_sum", "sentense": "double", "range": {"minimum": 2, "maximum": 5},
                 "number_pair": {"minimum": 3, "maximum": 3}})",
        }) {
        SCOPED_TRACE(game);
        EXPECT_FALSE(startWithGame(game));
    }
}

/// Finds the way through a maze as a child does: from the cell beside the boat, always to the neighbour that goes on.
class Mazes : public Counting {
protected:
    Objects cells() {
        return shown<Math_Object>([](Math_Object* o) { return o->getParent() && !o->getImageSource()->id.empty(); });
    }
    static bool isBeside(const Math_Object* a, const Math_Object* b) {
        const Vec2 d = a->getWorldPosition() - b->getWorldPosition();
        const float side = a->getContentSize().width / 0.85f;
        return std::abs(std::abs(d.x) + std::abs(d.y) - side) < 2;
    }
    /// The path of a count: from the top left cell, the next number is always beside the last.
    std::vector<Vec2> countedPath(int step) {
        const Objects all = cells();
        Math_Object* cell = all.front();
        std::vector<Vec2> path{cell->getWorldPosition()};
        for (Objects left = all; path.size() < all.size();) {
            std::erase(left, cell);
            const auto next = std::ranges::find_if(left, [&](Math_Object* each) {
                return isBeside(each, cell) && numberOn(each) == numberOn(cell) + step;
            });
            if (next == left.end()) break;
            cell = *next;
            path.push_back(cell->getWorldPosition());
        }
        return path;
    }
    int stepInQuestion() const {
        if (question().find("back") != std::string::npos) return -1;
        const std::vector<int> numbers = numbersIn(question());
        return numbers.empty() ? 1 : numbers.front();
    }
};

TEST_F(Mazes, ACountIsFollowedCellByCellAndAWrongCellIsRefused) {
    forEach({"maze-count-on", "maze-count-by-2", "maze-count-back", "maze-count-by-5", "maze-count-by-10"},
            [&](const std::string&) {
                const std::vector<Vec2> path = countedPath(stepInQuestion());
                ASSERT_GE(path.size(), 4u);
                // A cell beside the start that does not go on.
                const Objects all = cells();
                const auto wrong = std::ranges::find_if(all, [&](Math_Object* each) {
                    return isBeside(each, all.front()) && each->getWorldPosition() != path[1];
                });
                ASSERT_NE(wrong, all.end());
                expectRefused([&] { app.tap(*wrong); }, [&] { return showsWrong(*wrong); });
                app.trace(path);
                expectAccepted();
            });
}

// The quiz keeps one right sound: each traced cell plays it once, and so does each cell as the path shows itself.
TEST_F(Mazes, EachTracedCellAndEachPopOfThePathPlayTheOneRightSound) {
    std::set<std::string> sounds;
    forEach({"maze-count-on", "maze-count-by-5"}, [&](const std::string&) {
        const std::vector<Vec2> path = countedPath(stepInQuestion());
        ASSERT_GE(path.size(), 4u);
        std::vector<std::string> heard;
        const Owner ear;
        events::on(ear, audio::startedEvent, [&](const Value& file) {
            if (file.asString().find("common/correct_") != std::string::npos) heard.push_back(file.asString());
        });
        app.trace(path);
        EXPECT_EQ(heard.size(), path.size()) << "a traced cell plays other than one right sound";
        expectAccepted();
        ASSERT_EQ(heard.size(), 2 * path.size()) << "the path's cells do not each play a right sound as it shows";
        EXPECT_EQ(std::set(heard.begin(), heard.end()).size(), 1u) << "the right sounds differ";
        sounds.insert(heard.front());
    });
    EXPECT_GT(sounds.size(), 1u) << "the right sound is always the same";
}

TEST_F(Mazes, AQuickFingerCountsEveryCellThatItCrossed) {
    forEach({"maze-count-on", "maze-count-by-5"}, [&](const std::string&) {
        const std::vector<Vec2> path = countedPath(stepInQuestion());
        ASSERT_GE(path.size(), 4u);
        // Only where the path turns, in moves longer than a cell, which jump over the cells between.
        std::vector<Vec2> corners{path.front()};
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            if ((path[i] - path[i - 1]).normalized().dot((path[i + 1] - path[i]).normalized()) < 0.9f)
                corners.push_back(path[i]);
        }
        corners.push_back(path.back());
        app.trace(corners, 400);
        expectAccepted();
    });
}

TEST_F(Mazes, APatternOfShapesShowsAsManyShapesAsItsPieces) {
    forEach({"maze-pattern-abc"}, [&](const std::string&) {
        // The hand shows the next three cells of the way; the child follows it.
        std::vector<std::string> shapes;
        for (int moves = 0; quiz->getState() == State::playing && moves < 20; ++moves) {
            const auto hint = Math_Quiz::guide()->requestHint();
            ASSERT_TRUE(hint);
            for (const Vec2 point : hint->points) {
                for (Math_Object* cell : cells()) {
                    if (cell->getWorldPosition().distanceTo(point) < 30 && shapes.size() < 3)
                        shapes.push_back(cell->getImageSource()->getText("name_1"));
                }
            }
            hint->points.size() == 1 ? app.tap(hint->points.front()) : app.trace(hint->points);
            app.wait(0.5f);
            if (shapes.size() >= 3) break;
        }
        ASSERT_EQ(shapes.size(), 3u);
        EXPECT_EQ(std::set<std::string>(shapes.begin(), shapes.end()).size(), 3u) << "the pattern repeats one shape";
    });
}

TEST_F(Mazes, WithoutDistractorsNoCellBesideThePathPassesForItsNextStep) {
    // Two items in a unit of three, A A B, which two path cells beside one cell may follow with A and with B.
    const std::string game =
        R"("game": {"pattern": {"piece": {"minimum": 2, "maximum": 2}, "size": {"minimum": 3, "maximum": 3}},
        "maze_type": "pattern", "mazes": {"column": {"minimum": 5, "maximum": 5}, "row": {"minimum": 3, "maximum": 3}}},
        "icon": {"select_type": "by_icon"})";
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedRandom(seed);
        ASSERT_TRUE(startWith("EscapeMazeQuiz", game, "maze-pattern-ab", R"({"image": false})"));
        const Objects all = cells();
        std::vector<Math_Object*> traced;
        for (int steps = 0; quiz->getState() == State::playing && steps < 20; ++steps) {
            const auto hint = Math_Quiz::guide()->requestHint();
            ASSERT_TRUE(hint);
            const auto next = std::ranges::find_if(
                all, [&](Math_Object* cell) { return cell->getWorldPosition().distanceTo(hint->points.front()) < 30; });
            ASSERT_NE(next, all.end());
            if (!traced.empty()) {
                for (Math_Object* beside : all) {
                    if (beside == *next || !isBeside(beside, traced.back()) || std::ranges::count(traced, beside) > 0)
                        continue;
                    EXPECT_NE(beside->getImageSource()->id, (*next)->getImageSource()->id)
                        << "a cell beside the path shows its next step";
                }
            }
            if (traced.empty()) {
                app.tap(*next);
            } else {
                app.trace({traced.back()->getWorldPosition(), (*next)->getWorldPosition()});
            }
            traced.push_back(*next);
            app.wait(0.3f);
        }
        expectAccepted();
    }
}

TEST_F(Mazes, AMazeWithNoRoomForItsPathFailsTheSetUp) {
    // A path longer than the grid holds without coming back beside itself, a grid of more than 100 cells, and too
    // few numbers.
    for (const char* game : {
             R"("game": {"skip_count": {"enable": true}, "path_size": {"minimum": 8, "maximum": 8},
                         "mazes": {"column": {"minimum": 4, "maximum": 4}, "row": {"minimum": 3, "maximum": 3}}})",
             R"("game": {"skip_count": {"enable": true},
                         "mazes": {"column": {"minimum": 11, "maximum": 11}, "row": {"minimum": 10, "maximum": 10}}})",
             // Fewer numbers than the pattern and its distractors, which would show a distractor as an item.
             R"("game": {"number_pattern": {"enable": true, "minimum": 1, "maximum": 3}},
                "icon": {"number_fuzzy": {"minimum": 2, "maximum": 2}})",
         }) {
        SCOPED_TRACE(game);
        EXPECT_FALSE(startWith("EscapeMazeQuiz", game));
    }
    EXPECT_TRUE(startWith("EscapeMazeQuiz",
                          R"("game": {"skip_count": {"enable": true}, "path_size": {"minimum": 6, "maximum": 6},
        "mazes": {"column": {"minimum": 4, "maximum": 4}, "row": {"minimum": 3, "maximum": 3}}})"));
}

// The grid stands in the middle of the screen: four columns of three rows at 1024x768 are cells of 125 with the top
// left one at (324, 509); a grid of more rows, which would reach under the question, stands in the room below it.
TEST_F(Mazes, TheGridStandsInTheMiddleOfTheScreenUnlessItReachesUnderTheQuestion) {
    const auto grid = [](int columns, int rows) {
        return fmt::format(R"("game": {{"skip_count": {{"enable": true}}, "path_size": {{"minimum": 6, "maximum": 6}},
            "mazes": {{"column": {{"minimum": {0}, "maximum": {0}}}, "row": {{"minimum": {1}, "maximum": {1}}}}}}})",
                           columns, rows);
    };
    ASSERT_TRUE(startWith("EscapeMazeQuiz", grid(4, 3)));
    const Objects small = cells();
    ASSERT_EQ(small.size(), 12u);
    EXPECT_NEAR(small.front()->getWorldPosition().x, 324, 1);
    EXPECT_NEAR(small.front()->getWorldPosition().y, 509, 1);
    EXPECT_NEAR(small.front()->getContentSize().width, 125 * 0.85f, 1);

    ASSERT_TRUE(startWith("EscapeMazeQuiz", grid(4, 5)));
    const Objects tall = cells();
    ASSERT_EQ(tall.size(), 20u);
    const float top = tall.front()->getWorldPosition().y + tall.front()->getContentSize().height / 0.85f / 2;
    EXPECT_LE(top, quiztest::roomTop(*quiz) + 1) << "the grid reaches under the question";
}

/// Builds a picture as a child does: each piece goes where the outline has a part of its shape and size.
class Pieces : public Counting {
protected:
    std::vector<Math_Slot*> freePlaces() {
        return shown<Math_Slot>([](Math_Slot* slot) { return !slot->isUsed(); });
    }
    static bool hasTheShapeOf(const Math_Object* piece, const Math_Slot* place) {
        const Size drawn = piece->getImage()->getContentSize();
        const Size room = place->getContentSize();
        return std::abs(drawn.width - room.width) < 2 && std::abs(drawn.height - room.height) < 2;
    }
};

TEST_F(Pieces, EachPieceGoesWhereTheOutlineHasItsShapeAndTheFinishedPictureFollows) {
    forEach({"build-house", "build-house-outline-front", "build-rocket"}, [&](const std::string&) {
        // Near the edge of its place, a piece still snaps in.
        std::vector<Math_Slot*> places = freePlaces();
        ASSERT_FALSE(places.empty());
        const Math_Slot* first = places.front();
        const Objects pieces = freeCards();
        const auto fitting =
            std::ranges::find_if(pieces, [&](Math_Object* each) { return hasTheShapeOf(each, first); });
        ASSERT_NE(fitting, pieces.end());
        const WeakRef<Math_Object> piece = *fitting;
        app.drag(piece->getWorldPosition(),
                 first->getWorldPosition() + Vec2{first->getContentSize().width / 2 + 40, 0});
        awaitTurn();
        EXPECT_TRUE(isAt(piece, first->getWorldPosition())) << "a piece dropped at the edge of its place goes back";
        // Every other place takes a piece of its shape, even where the places of other pieces reach too.
        for (int pieces = 0; quiz->getState() == State::playing && pieces < 20; ++pieces) {
            places = freePlaces();
            ASSERT_FALSE(places.empty());
            const Math_Slot* place = places.front();
            const Objects free = freeCards();
            const auto right =
                std::ranges::find_if(free, [&](Math_Object* each) { return hasTheShapeOf(each, place); });
            ASSERT_NE(right, free.end());
            const int before = wrongAnswers();
            const WeakRef<Math_Object> card = *right;
            app.drag(card->getWorldPosition(), place->getWorldPosition());
            awaitTurn();
            EXPECT_TRUE(isAt(card, place->getWorldPosition())) << "the piece of the place's shape does not stay";
            EXPECT_EQ(wrongAnswers(), before) << "a right drop counts a wrong answer";
        }
        // In place, each piece stands where the outline draws its part.
        const Objects outlines = shown<Math_Object>(
            [](Math_Object* o) { return !isCard(o) && o->getImageSource() && !o->getImageSource()->tracing.empty(); });
        ASSERT_EQ(outlines.size(), 1u);
        const ImageView* drawn = outlines.front()->getImage();
        const math::KQTrace parts = math::KQTrace::create(outlines.front()->getImageSource()->tracing);
        for (Math_Object* piece : shown<Math_Object>(&isCard)) {
            const Vec2 part = parts.getLocation(piece->getID(), drawn->getWorldPosition(), drawn->getContentSize());
            EXPECT_LT(piece->getWorldPosition().distanceTo(part), 2) << "piece " << piece->getID();
        }
        expectAccepted();
    });
}

TEST_F(Pieces, APieceDroppedWhereWrongPlacesOverlapCountsAWrongAnswerForEach) {
    forEach({"build-house"}, [&](const std::string&) {
        // A piece and the middle of a place of another shape, where other places of other shapes reach too: the
        // door's, which lies on the wall's.
        const std::vector<Math_Slot*> places = freePlaces();
        constexpr float reach = 50;
        Math_Object* piece = nullptr;
        Vec2 point;
        std::size_t wrongPlaces = 0;
        for (Math_Object* each : freeCards()) {
            for (const Math_Slot* place : places) {
                const Vec2 middle = place->getWorldPosition();
                std::size_t near = 0;
                bool fitsOne = false;
                for (const Math_Slot* other : places) {
                    if (!other->isPointInnerSlot(middle, reach)) continue;
                    ++near;
                    fitsOne = fitsOne || hasTheShapeOf(each, other);
                }
                if (!fitsOne && near > wrongPlaces)
                    std::tie(piece, point, wrongPlaces) = std::tuple{each, middle, near};
            }
        }
        ASSERT_GE(wrongPlaces, 2u);
        const Vec2 start = piece->getWorldPosition();
        const int before = wrongAnswers();
        app.drag(start, point);
        awaitTurn();
        EXPECT_EQ(wrongAnswers(), before + static_cast<int>(wrongPlaces));
        EXPECT_TRUE(isAt(piece, start)) << "a piece dropped on wrong places stays there";
        EXPECT_EQ(freePlaces().size(), places.size());
    });
}

TEST_F(Pieces, APictureWithoutItsOutlineStartsOrSizeFailsTheSetUp) {
    const std::string size = R"("game": {"picture_size": {"width": 420, "height": 420}})";
    EXPECT_TRUE(startWith("MoveObjectMakePictureQuiz", size, "build-house", R"({"image": false})"));
    EXPECT_FALSE(startWith("MoveObjectMakePictureQuiz", R"("game": {})", "build-house", R"({"image": false})"));
    // Pictures with no roles: no finished picture, no outline and no start places.
    EXPECT_FALSE(startWith("MoveObjectMakePictureQuiz", size));
}

}  // namespace
