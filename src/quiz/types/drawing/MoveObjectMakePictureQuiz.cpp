#include "quiz/types/drawing/MoveObjectMakePictureQuiz.h"

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/framework/Math_Slot.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace {

enum Role { finished = 0, outlineOne = 1, outlineTwo = 2, startPlaces = 3 };
/// The object shows its picture at this share of its size.
constexpr float pictureShare = 0.9f;
/// In front of every piece.
constexpr int frontZ = 2147483637;

}  // namespace

void MoveObjectMakePictureQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json data = readOptions();
    _outlineInFront = kit::readFlag(data["game"], false, "suggess_front");
    const Size pictureSize = kit::readSize(data["game"], "picture_size");

    // The last picture of each role counts.
    ImageRef picture;
    ImageRef outline;
    ImageRef starts;
    Images pieces;
    for (const ImageRef& each : _data->getImages(0, "pair")) {
        switch (each->getComparisonValue("role")) {
            case finished: picture = each; break;
            case outlineOne:
            case outlineTwo: outline = each; break;
            case startPlaces: starts = each; break;
            default: pieces.push_back(each);
        }
    }
    math::requireSetup(picture && outline && starts,
                       "it lacks the finished picture, its outline or the pieces' places");
    std::ranges::stable_sort(pieces, {}, [](const ImageRef& each) { return each->getComparisonValue("number"); });
    askAbout(Images{picture});

    // The picture on the left, the pieces on the right, both below the question.
    const Size visible = getContentSize();
    const Rect below = kit::belowQuestion(0.03f);
    _picturePlace = {0.25f * visible.width, below.center().y};
    const Size piecesArea{0.4f * visible.width, below.size.height};
    const Vec2 piecesCenter{0.75f * visible.width, below.center().y};

    _picture = createObject(0, TouchPermission::none, picture, nullptr, pictureSize);
    _picture->fixWidthObject();
    // Drawn as the outline is, so that the finished picture stands where its pieces lay.
    _picture->setObjectSize(_picture->getContentSize());
    _outline = createObject(1, TouchPermission::none, outline, nullptr, _picture->getContentSize());
    _outline->setPosition(_picturePlace);
    // Every piece, and every place, is where the finished picture draws it, at its scale: the picture as drawn,
    // which is a share of its object.
    const Size size = _outline->getImage()->getContentSize();
    const Size natural = _picture->getImage()->getNaturalSize();
    // A picture that cannot be shown has no size: its pieces keep theirs.
    const float scale = natural.isEmpty() ? 1 : size.width / natural.width;

    _targets = math::KQTrace::create(outline->tracing);
    const math::KQTrace startTrace = math::KQTrace::create(starts->tracing);
    for (const math::KQPoint& point : _targets.points) {
        for (const ImageRef& each : pieces) {
            if (each->getComparisonValue("number") != point.order) continue;
            Math_Object* piece = createObject(point.order, TouchPermission::drag, each, nullptr, Size{});
            const Size drawn = piece->getImage()->getNaturalSize() * scale;
            piece->setObjectSize(drawn / pictureShare);
            piece->setTouchDetectedType(math::common::DetectedType::pixel);
            piece->setPosition(startTrace.getLocation(point.order, piecesCenter, piecesArea));
            _pieces.addCard(piece);
            _objects.push_back(piece);
            Math_Slot* slot = _pieces.addSlot(drawn, {}, nullptr);
            slot->setPosition(math::KQTrace::getLocation(point, _picturePlace, size));
            _placeNumbers.push_back(point.order);
        }
    }
    math::requireSetup(!_placeNumbers.empty(), "none of its pieces has a place");
    _pieces.rules.fits = [this](const Math_Slot* slot, const Math_Object* piece) {
        return fits(_placeNumbers[slot->getId()], piece->getID());
    };
    // A placed piece lies in the order of the pieces' numbers.
    _pieces.rules.onPlaced = [](Math_Slot*, Math_Object* piece) { piece->setZ(piece->getID() + 2); };
    _pieces.rules.cardsLeave = {.type = kit::ObjectShowType::fade, .gap = 0.f};
    // A piece dropped where wrong places overlap counts a wrong answer for each of them.
    _pieces.rules.triesEverySlot = true;
}

bool MoveObjectMakePictureQuiz::fits(int place, int piece) const {
    if (place == piece) return true;
    // The last group that names the piece decides.
    const auto group = std::ranges::find_if(_targets.paths.rbegin(), _targets.paths.rend(), [piece](const auto& path) {
        return std::ranges::count(path.points, piece) > 0;
    });
    return group != _targets.paths.rend() && std::ranges::count(group->points, place) > 0;
}

void MoveObjectMakePictureQuiz::onStart() {
    quizBegan();
    const Size visible = getContentSize();
    // Between the picture and the pieces.
    auto divider = make<ImageView>(getUIPath("common/line/line_1.png"));
    const Rect below = kit::belowQuestion(0.05f);
    divider->setFixedSize({6, 0.9f * below.size.height});
    addScenery(divider, {visible.width / 2, below.center().y});
    addChildNode(_outline, _outlineInFront ? frontZ : 0);
    _outline->onShow(0, ShowType::scale);
    for (Math_Slot* slot : _pieces.slots()) {
        addChildNode(slot, 0);
        slot->onShow(0, ShowType::fade);
    }
    Objects pieces = _pieces.cards();
    shuffleList(pieces);
    for (Math_Object* piece : pieces) addChildNode(piece, piece->getID() + 2);
    randomShow(Nodes(pieces), 0, ShowType::scale);
}

void MoveObjectMakePictureQuiz::onExplanation(bool correct) {
    if (!correct) return Quiz::onExplanation(false);
    disableControlQuiz(0);
    _finished = true;
    // The finished picture takes the place of its pieces, moves to the middle and says its name.
    for (Math_Slot* slot : _pieces.slots()) {
        if (Math_Object* piece = slot->getLinker()) piece->onHide(0, ShowType::fade);
    }
    _outline->onHide(0, ShowType::fade);
    _picture->setPosition(_picturePlace);
    addChildNode(_picture, 1);
    _picture->onShow(0, ShowType::fade);
    after(0.5f, [this] {
        fadeOutScenery();
        _picture->run(spawn(moveTo(0.5f, {getContentSize().width / 2, _picturePlace.y}), scaleTo(0.5f, 1.15f)));
        _picture->playAudio("name_1");
    });
    celebrateAndGoOn(1.5f);
}

void MoveObjectMakePictureQuiz::onComplete() {
    if (_finished) {
        _picture->onHide(0, ShowType::scale);
    } else {
        _outline->onHide(0, ShowType::fade);
    }
    Quiz::onComplete();
}
