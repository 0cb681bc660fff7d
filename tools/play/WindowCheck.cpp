#include "tools/play/WindowCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Popup.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/PictureBox.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"
#include "games/framework/TWGameBase.h"
#include "quiz/framework/Math_Answer.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Object.h"
#include "quiz/framework/Math_Question.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/Math_Slot.h"

using namespace engine;

namespace play {
namespace {

/// What anti-aliasing and rounding may put over an edge.
constexpr float tolerance = 2;
/// A pixel this opaque or more is seen.
constexpr int seenAlpha = 64;
/// The points between two pixels of a picture that are read.
constexpr float samplePitch = 3;

/// A card that the child has put in its place, where it stays.
bool isPlaced(const Node& node) {
    const auto* object = dynamic_cast<const Math_Object*>(&node);
    return object && object->isLocked();
}

/// What kind of piece the child must see or touch the node is, or null for one that it need not.
const char* quizPieceKind(const Node& node) {
    if (dynamic_cast<const Math_Object*>(&node)) return "object";
    if (dynamic_cast<const Math_Slot*>(&node)) return "slot";
    if (dynamic_cast<const Math_Group*>(&node)) return "group";
    if (dynamic_cast<const Math_Answer*>(&node)) return "answer";
    return nullptr;
}

bool isInQuizPiece(const Node& node, const Node& quiz) {
    for (const Node* above = node.getParent(); above && above != &quiz; above = above->getParent()) {
        if (quizPieceKind(*above)) return true;
    }
    return false;
}

bool isTouchable(const Node& node) {
    const auto* widget = dynamic_cast<const Widget*>(&node);
    return widget && widget->isTouchEnabled();
}

/// Whether the node is part of one that takes touches, such as a button that a game keeps ready beyond the edge.
bool isOnTouchable(const Node& node, const Node& activity) {
    for (const Node* above = &node; above && above != &activity; above = above->getParent()) {
        if (isTouchable(*above)) return true;
    }
    return false;
}

/// In a game that states its move, the buttons that the child must touch are those of the move: a game may keep others
/// ready beyond the window's edge, such as a row that scrolls in.
const char* gamePieceKind(const Node& node, const std::optional<commongames::Move>& move) {
    if (dynamic_cast<const commongames::DraggablePiece*>(&node)) return "piece";
    if (!isTouchable(node)) return nullptr;
    const bool isMoved = !move || node.containsWorldPoint(move->from) || node.containsWorldPoint(move->to);
    return isMoved ? "button" : nullptr;
}

bool showsText(const Node& node) {
    return dynamic_cast<const Label*>(&node) && !node.getShownText().empty() && node.getDisplayedTint().a >= seenAlpha;
}

/// The quiz's question bar while it is shown, or null.
const Math_Question* shownQuestionBar(const Math_Quiz& quiz) {
    const Math_Question* bar = quiz.getQuestion();
    if (!bar || !bar->isOnStage() || !bar->isEnable() || !bar->isVisibleInTree()) return nullptr;
    const Node* plate = bar->find("background");
    const bool isShown =
        plate && plate->getDisplayedTint().a > 0 && plate->getWorldBox().intersects({{}, visibleSize()});
    return isShown ? bar : nullptr;
}

struct Piece {
    Node* node;
    const char* kind;
    /// Its place in the order in which the activity is drawn.
    std::size_t order = 0;
};

std::vector<Piece> piecesOf(Node& activity) {
    std::vector<Piece> pieces;
    std::size_t order = 0;
    const bool isQuiz = dynamic_cast<Math_Quiz*>(&activity) != nullptr;
    const auto* game = dynamic_cast<TWGameBase*>(&activity);
    const std::optional<commongames::Move> move = game ? game->nextMove() : std::nullopt;
    // A game's text is the question that it carries, or part of a button, which is judged as that is.
    std::vector<const Node*> idleButtons;
    const auto isOnIdleButton = [&](const Node& text) {
        return std::ranges::any_of(idleButtons, [&](const Node* button) { return text.isDescendantOf(button); });
    };
    activity.forEachShownInTree([&](Node& node) {
        ++order;
        if (&node == &activity || node.getDisplayedTint().a == 0) return;
        const char* kind = isQuiz ? quizPieceKind(node) : gamePieceKind(node, move);
        if (!isQuiz && !kind && isTouchable(node)) idleButtons.push_back(&node);
        const bool isJudgedText = isQuiz ? isInQuizPiece(node, activity) : !isOnIdleButton(node);
        if (!kind && showsText(node) && isJudgedText) kind = "text";
        if (kind) pieces.push_back({&node, kind, order});
    });
    return pieces;
}

/// A picture or a coloured layout of the activity that is no piece nor part of one, and so may be drawn over one, such
/// as a bar or a plate.
/// A node that draws, as it is read at many points: its box, what kind of drawing it is, and the way from the world
/// into it, found once rather than at each point.
struct Drawing {
    const Node* node = nullptr;
    Rect box;
    const Sprite* sprite = nullptr;
    const PictureBox* picture = nullptr;
    Transform fromWorld;
    int tint = 255;

    explicit Drawing(const Node& drawn)
        : node(&drawn),
          box(drawn.getWorldBox()),
          sprite(dynamic_cast<const Sprite*>(&drawn)),
          picture(dynamic_cast<const PictureBox*>(&drawn)),
          fromWorld(drawn.getTransformToWorld().inverse()),
          tint(drawn.getDisplayedTint().a) {}

    bool isPicture() const { return sprite || picture; }
    /// How opaque its picture is seen at a point of the world.
    int pictureAlphaAt(Vec2 point) const {
        const Vec2 local = fromWorld.apply(point);
        const Color pixel = sprite ? sprite->getPixelAt(local) : picture->getPixelAt(local);
        return pixel.a * tint / 255;
    }
};

struct Cover {
    Drawing drawing;
    std::size_t order;
    /// A layout's colour, for a cover that is no picture.
    int colourAlpha = 0;
};

/// Whether the node is a guide's hand or part of one: it shows the child a move, and lies for a moment over what it
/// takes hold of by design.
bool isInGuideHand(const Node& node, const Node& activity) {
    for (const Node* above = &node; above && above != &activity; above = above->getParent()) {
        if (dynamic_cast<const commongames::GuideHand*>(above)) return true;
    }
    return false;
}

std::vector<Cover> coversOf(Node& activity, const std::vector<Piece>& pieces) {
    std::set<const Node*> pieceNodes;
    for (const Piece& piece : pieces) pieceNodes.insert(piece.node);
    const auto isInPiece = [&](const Node& node) {
        for (const Node* above = &node; above && above != &activity; above = above->getParent()) {
            if (pieceNodes.contains(above)) return true;
        }
        return false;
    };
    std::vector<Cover> covers;
    std::size_t order = 0;
    activity.forEachShownInTree([&](Node& node) {
        ++order;
        if (&node == &activity || node.getDisplayedTint().a == 0 || isInPiece(node) || isInGuideHand(node, activity))
            return;
        const auto* layout = dynamic_cast<const Layout*>(&node);
        const bool draws = dynamic_cast<const Sprite*>(&node) || dynamic_cast<const PictureBox*>(&node) ||
                           (layout && layout->getBackgroundColor().a > 0);
        if (draws) {
            covers.push_back(
                {Drawing(node), order, layout ? layout->getBackgroundColor().a * node.getDisplayedTint().a / 255 : 0});
        }
    });
    return covers;
}

/// How a piece is drawn across the edges of a room: left, right, bottom, top.
struct Crossing {
    /// How far it is drawn beyond each edge.
    std::array<float, 4> reach{};
    /// How long a stretch of each edge it is drawn across, just beyond the edge.
    std::array<float, 4> span{};
};

/// The edges that a point lies beyond, and how far.
std::array<float, 4> beyond(Vec2 point, const Rect& room) {
    return {room.minX() - point.x, point.x - room.maxX(), room.minY() - point.y, point.y - room.maxY()};
}

/// Whether the node draws its whole box: a text, a layout's colour, or a drawing of another kind that holds nothing.
bool drawsItsBox(const Node& node) {
    if (showsText(node)) return true;
    if (const auto* layout = dynamic_cast<const Layout*>(&node)) return layout->getBackgroundColor().a > 0;
    return node.getChildren().empty() && !dynamic_cast<const Widget*>(&node);
}

/// How opaque a cover is drawn at a point of the world.
int coverAlphaAt(const Cover& cover, Vec2 point) {
    if (!cover.drawing.box.contains(point)) return 0;
    return cover.drawing.isPicture() ? cover.drawing.pictureAlphaAt(point) : cover.colourAlpha;
}

/// Whether anything of the piece is seen within the room: one that is not is hidden, not cut.
bool isSeenWithin(Node& piece, const Rect& room) {
    const Rect box = piece.getWorldBox().intersectedWith(room);
    bool isSeen = false;
    piece.forEachShownInTree([&](Node& part) {
        const Rect drawn = part.getWorldBox().intersectedWith(box);
        if (isSeen || drawn.size.isEmpty() || part.getDisplayedTint().a == 0) return;
        if (drawsItsBox(part)) isSeen = true;
        const Drawing drawing(part);
        if (isSeen || !drawing.isPicture()) return;
        // A large picture is read more coarsely: a seen part of it is rarely small.
        const float pitch = std::max(samplePitch, std::sqrt(drawn.size.width * drawn.size.height / 4096));
        for (float y = drawn.minY(); y <= drawn.maxY() && !isSeen; y += pitch) {
            for (float x = drawn.minX(); x <= drawn.maxX() && !isSeen; x += pitch)
                isSeen = drawing.pictureAlphaAt({x, y}) >= seenAlpha;
        }
    });
    return isSeen;
}

/// A layer hides what it is drawn this opaque over, or more: a veil, or the foam along a bar's shore, lets it be seen.
constexpr int hidingAlpha = 192;
/// A layer over a piece that hides only a rim of it, such as a bar's rounded corner over a card's corner, leaves it
/// seen: it is hidden where the layers drawn over it hide so much of what it shows in the window at least.
constexpr float hiddenShare = 0.2f;

/// Where a piece draws something seen, at points of the world within a box: a picture where it is opaque enough, or
/// what draws its box.
struct Shown {
    struct Part {
        Drawing drawing;
        bool drawsBox;
    };
    std::vector<Part> parts;

    Shown(Node& piece, const Rect& within) {
        piece.forEachShownInTree([&](Node& part) {
            if (part.getDisplayedTint().a > 0 && part.getWorldBox().intersects(within))
                parts.push_back({Drawing(part), drawsItsBox(part)});
        });
    }
    bool at(Vec2 point) const {
        return std::ranges::any_of(parts, [point](const Part& part) {
            if (!part.drawing.box.contains(point)) return false;
            if (part.drawing.isPicture()) return part.drawing.pictureAlphaAt(point) >= seenAlpha;
            return part.drawsBox;
        });
    }
};

/// What share of what the piece shows in the window the covers drawn after it hide, and the cover that hides most.
std::pair<float, const Node*> hiddenShareOf(const Piece& piece, const std::vector<Cover>& covers, const Rect& screen) {
    const Rect box = piece.node->getWorldBox().intersectedWith(screen);
    std::vector<const Cover*> over;
    // A layer spans the piece: a smaller picture over it, such as the boat that a tracing handle carries, is its look.
    const Size size = piece.node->getWorldBox().size;
    for (const Cover& cover : covers) {
        const Rect& coverBox = cover.drawing.box;
        const bool spans = coverBox.size.width >= size.width && coverBox.size.height >= size.height;
        if (spans && cover.order > piece.order && coverBox.intersects(box)) over.push_back(&cover);
    }
    if (over.empty() || box.size.isEmpty()) return {0.f, nullptr};
    const Shown drawn(*piece.node, box);
    std::map<const Node*, int> hiding;
    int shown = 0;
    int hidden = 0;
    const float pitch = std::max(samplePitch, std::sqrt(box.size.width * box.size.height / 4096));
    for (float y = box.minY() + pitch / 2; y < box.maxY(); y += pitch) {
        for (float x = box.minX() + pitch / 2; x < box.maxX(); x += pitch) {
            const Vec2 point{x, y};
            if (!drawn.at(point)) continue;
            ++shown;
            const auto cover = std::ranges::find_if(
                over, [point](const Cover* each) { return coverAlphaAt(*each, point) >= hidingAlpha; });
            if (cover == over.end()) continue;
            ++hidden;
            ++hiding[(*cover)->drawing.node];
        }
    }
    if (shown == 0 || hidden == 0) return {0.f, nullptr};
    const auto most = std::ranges::max_element(hiding, {}, [](const auto& each) { return each.second; });
    return {static_cast<float>(hidden) / static_cast<float>(shown), most->first};
}

std::string describeCover(const Node& cover) {
    const Rect box = cover.getWorldBox();
    std::string text;
    for (const Node* above = &cover; above && text.empty(); above = above->getParent()) {
        if (!above->getName().empty()) text = fmt::format("\"{}\"", above->getName());
    }
    return fmt::format("{}{}at ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", text, text.empty() ? "" : " ", box.minX(),
                       box.minY(), box.maxX(), box.maxY());
}

/// Adds where the node draws in the box beyond the room.
void addCrossing(const Node& node, const Rect& box, const Rect& room, Crossing& crossing) {
    const Rect drawn = node.getWorldBox().intersectedWith(box);
    if (drawn.size.isEmpty()) return;
    if (const Drawing drawing(node); drawing.isPicture()) {
        // Only the pixels beyond the room are read: those within it cross nothing.
        for (float y = drawn.minY(); y <= drawn.maxY(); y += samplePitch) {
            for (float x = drawn.minX(); x <= drawn.maxX(); x += samplePitch) {
                const Vec2 point{x, y};
                if (room.inset(-tolerance).contains(point)) {
                    x = std::max(x, room.maxX() - samplePitch);
                    continue;
                }
                if (drawing.pictureAlphaAt(point) < seenAlpha) continue;
                const std::array<float, 4> over = beyond(point, room);
                for (std::size_t edge = 0; edge < over.size(); ++edge) {
                    crossing.reach[edge] = std::max(crossing.reach[edge], over[edge]);
                    if (over[edge] > tolerance && over[edge] <= tolerance + samplePitch)
                        crossing.span[edge] += samplePitch;
                }
            }
        }
        return;
    }
    if (!drawsItsBox(node)) return;
    const std::array<float, 4> low = beyond(drawn.origin, room);
    const std::array<float, 4> high = beyond(drawn.at(1, 1), room);
    for (std::size_t edge = 0; edge < low.size(); ++edge) {
        const float over = std::max(low[edge], high[edge]);
        crossing.reach[edge] = std::max(crossing.reach[edge], over);
        if (over > tolerance) crossing.span[edge] += edge < 2 ? drawn.size.height : drawn.size.width;
    }
}

/// A strand drawn across an edge, such as the rope that a basket hangs from, leaves the piece whole: it is cut where
/// it is drawn across so much of the edge at least.
constexpr float cutShare = 0.2f;

/// How far the piece is drawn beyond each edge of the room where it is cut there, by all that it shows; 0 elsewhere.
std::array<float, 4> cutBeyond(Node& piece, const Rect& room) {
    const Rect box = piece.getWorldBox();
    if (room.inset(-tolerance).contains(box)) return {};
    Crossing crossing;
    piece.forEachShownInTree([&](Node& part) {
        if (part.getDisplayedTint().a > 0) addCrossing(part, box, room, crossing);
    });
    std::array<float, 4> cut{};
    for (std::size_t edge = 0; edge < cut.size(); ++edge) {
        const float length = edge < 2 ? box.size.height : box.size.width;
        if (crossing.span[edge] >= cutShare * length) cut[edge] = crossing.reach[edge];
    }
    return cut;
}

std::string overhangs(const std::array<float, 4>& reach) {
    constexpr std::array<const char*, 4> edges{"left", "right", "bottom", "top"};
    std::string over;
    for (std::size_t edge = 0; edge < edges.size(); ++edge) {
        if (reach[edge] > tolerance) {
            over += fmt::format("{}{:.0f} beyond the {}", over.empty() ? "" : ", ", reach[edge], edges[edge]);
        }
    }
    return over;
}

std::string describe(const Piece& piece) {
    std::string text = piece.kind;
    if (!piece.node->getName().empty()) text += fmt::format(" \"{}\"", piece.node->getName());
    if (const std::string shown = piece.node->getShownText(); !shown.empty()) text += fmt::format(" '{}'", shown);
    const Rect box = piece.node->getWorldBox();
    return text +
           fmt::format(" at ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", box.minX(), box.minY(), box.maxX(), box.maxY());
}

/// Whether the piece, or one that it lies in, says that it may be drawn past the window's edge.
bool mayReachPastEdge(const Node& node, const Node& activity) {
    for (const Node* above = &node; above && above != &activity; above = above->getParent()) {
        if (above->mayReachPastEdge()) return true;
    }
    return false;
}

/// An object that the child may tap now, to choose or count it. What is dragged is left out: a ruler or a card is
/// laid over the things that it measures or fills.
bool isToTap(const Node& node) {
    const auto* object = dynamic_cast<const Math_Object*>(&node);
    return object && object->getTouch() == Math_Object::TouchPermission::tap && !object->isLocked();
}

/// What share of what the smaller of two pieces shows the other shows at the same points.
float sharedShareOf(Node& one, Node& other) {
    const Rect box = one.getWorldBox().intersectedWith(other.getWorldBox());
    if (box.size.width <= tolerance || box.size.height <= tolerance) return 0;
    const Shown a(one, one.getWorldBox());
    const Shown b(other, other.getWorldBox());
    const auto shownIn = [](const Shown& shown, const Rect& whole) {
        int count = 0;
        const float pitch = std::max(samplePitch, std::sqrt(whole.size.width * whole.size.height / 4096));
        for (float y = whole.minY() + pitch / 2; y < whole.maxY(); y += pitch)
            for (float x = whole.minX() + pitch / 2; x < whole.maxX(); x += pitch) count += shown.at({x, y});
        return std::pair{count, pitch};
    };
    const auto [inOne, pitchOne] = shownIn(a, one.getWorldBox());
    const auto [inOther, pitchOther] = shownIn(b, other.getWorldBox());
    const float smaller = std::min(inOne * pitchOne * pitchOne, inOther * pitchOther * pitchOther);
    if (smaller <= 0) return 0;
    int both = 0;
    for (float y = box.minY() + samplePitch / 2; y < box.maxY(); y += samplePitch)
        for (float x = box.minX() + samplePitch / 2; x < box.maxX(); x += samplePitch)
            both += a.at({x, y}) && b.at({x, y});
    return both * samplePitch * samplePitch / smaller;
}

/// Whether a popup covers the activity: one drawn after it and all that it holds, over the part of the window where it
/// stands. A popup takes the whole screen and dims what lies behind it. One drawn under the activity covers nothing of
/// it, and one inside it is a layer of the activity, judged as the others are.
bool isUnderPopup(const Node& activity) {
    Scene* scene = stage::running();
    if (!scene) return false;
    const Rect shown = activity.getWorldBox().intersectedWith({{}, visibleSize()});
    bool isPassed = false;
    bool isCovered = false;
    scene->forEachShownInTree([&](Node& node) {
        if (&node == &activity) isPassed = true;
        if (!isPassed || isCovered || &node == &activity || node.isDescendantOf(&activity)) return;
        const auto* popup = dynamic_cast<const Popup*>(&node);
        isCovered = popup && popup->isLoaded() && popup->getWorldBox().inset(-tolerance).contains(shown);
    });
    return isCovered;
}

/// Whether the child sees the activity at play: not while it stands frozen, as a game does while its pause asks
/// whether to skip it, nor while a quiz is paused under the lesson's menu, nor while a popup covers it.
bool isInSight(const Node& activity) {
    const auto* quiz = dynamic_cast<const Math_Quiz*>(&activity);
    if (activity.isPaused() || (quiz && quiz->isQuizPaused())) return false;
    return !isUnderPopup(activity);
}

}  // namespace

bool WindowCheck::look(Node& activity, Moment moment) {
    if (!isInSight(activity)) {
        // What stood still under the pause is not at rest when the activity moves on again.
        _lastBoxes.clear();
        return false;
    }
    const Size window = visibleSize();
    const Rect screen{{}, window};
    const auto* quiz = dynamic_cast<const Math_Quiz*>(&activity);
    std::optional<Rect> belowBar;
    if (const Math_Question* bar = quiz ? shownQuestionBar(*quiz) : nullptr) {
        // The foot measures every question of the bar, which is worth doing once for them.
        const std::pair key{bar, bar->getNumberQuestions()};
        if (key != _measuredBar) _barFoot = bar->getFoot();
        _measuredBar = key;
        belowBar = Rect{0, 0, window.width, _barFoot};
    }
    const std::string windowText = fmt::format("{:.0f}x{:.0f} points", window.width, window.height);
    const auto isKnown = [](const std::map<const Node*, Rect>& known, const Node* node, const Rect& box) {
        const auto found = known.find(node);
        return found != known.end() && found->second == box;
    };

    const std::vector<Piece> pieces = piecesOf(activity);
    std::optional<std::vector<Cover>> covers;
    std::map<const Node*, Rect> boxes;
    bool isAnyNew = false;
    for (const Piece& piece : pieces) {
        const Rect box = piece.node->getWorldBox();
        if (box.size.width <= 0 || box.size.height <= 0) continue;
        boxes[piece.node] = box;
        const bool isAtRest = isKnown(_lastBoxes, piece.node, box);
        const bool isKnownWhole =
            isKnown(_whole, piece.node, box) || (moment == Moment::afterMove && isKnown(_unhidden, piece.node, box));
        // What a game writes as it goes on from the child's move, such as a finished sentence read out, stands to be
        // read, and is judged whole in the window.
        const bool isWrittenOn = !quiz && moment == Moment::afterMove && std::string_view{piece.kind} == "text" &&
                                 !isOnTouchable(*piece.node, activity);
        const bool isJudged = moment == Moment::waiting || isPlaced(*piece.node) || isWrittenOn;
        if (!isJudged || isKnownWhole || !box.intersects(screen) || _reported.contains(piece.node)) continue;
        if (!isAtRest) {
            isAnyNew = true;
            continue;
        }

        std::string over;
        float underBar = 0;
        if (moment == Moment::waiting || isWrittenOn) {
            over = overhangs(cutBeyond(*piece.node, screen));
            if (!over.empty() && (mayReachPastEdge(*piece.node, activity) || !isSeenWithin(*piece.node, screen)))
                over.clear();
        }
        if (moment == Moment::waiting) underBar = belowBar ? cutBeyond(*piece.node, *belowBar)[3] : 0;
        if (!over.empty()) {
            missing::report("outside the window",
                            fmt::format("{} is drawn {} of the window {}", describe(piece), over, windowText));
            _reported.insert(piece.node);
            continue;
        }
        if (underBar > tolerance) {
            missing::report("under the question bar",
                            fmt::format("{} is drawn {:.0f} under the bar, whose foot is at {:.0f} of the window {}",
                                        describe(piece), underBar, belowBar->maxY(), windowText));
            _reported.insert(piece.node);
            continue;
        }
        if (isWrittenOn) {
            _unhidden[piece.node] = box;
            continue;
        }
        if (!covers) covers = coversOf(activity, pieces);
        if (const auto [share, cover] = hiddenShareOf(piece, *covers, screen); share >= hiddenShare) {
            missing::report("under a layer",
                            fmt::format("{} is {:.0f}% hidden by the layer {} drawn over it, in the window {}",
                                        describe(piece), 100 * share, describeCover(*cover), windowText));
            _reported.insert(piece.node);
            continue;
        }
        (moment == Moment::waiting ? _whole : _unhidden)[piece.node] = box;
    }
    // A child tells apart and taps each of the pictures to tap now: one at rest that shows a fifth or more of what the
    // smaller shows at the same points as another is named.
    if (quiz && moment == Moment::waiting) {
        std::vector<Node*> toTap;
        for (const Piece& piece : pieces) {
            const Rect box = piece.node->getWorldBox();
            if (isToTap(*piece.node) && isKnown(_lastBoxes, piece.node, box) && box.intersects(screen))
                toTap.push_back(piece.node);
        }
        for (std::size_t i = 0; i < toTap.size(); ++i) {
            for (std::size_t j = i + 1; j < toTap.size(); ++j) {
                if (_reported.contains(toTap[i]) || _reported.contains(toTap[j])) continue;
                if (const float share = sharedShareOf(*toTap[i], *toTap[j]); share >= hiddenShare) {
                    missing::report("over another piece",
                                    fmt::format("{} lies over {} by {:.0f}% of the smaller, in the window {}",
                                                describe({toTap[i], "object"}), describe({toTap[j], "object"}),
                                                100 * share, windowText));
                    _reported.insert(toTap[i]);
                }
            }
        }
    }
    _lastBoxes = std::move(boxes);
    return isAnyNew;
}

}  // namespace play
