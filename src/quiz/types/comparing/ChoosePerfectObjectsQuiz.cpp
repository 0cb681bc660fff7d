#include "quiz/types/comparing/ChoosePerfectObjectsQuiz.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/ThingApart.h"
#include "quiz/kit/Things.h"

using namespace engine;
using kit::bigLevel;
using kit::smallLevel;
using math::comparison::Key;

namespace {

constexpr Color notChosenGrey{128, 128, 128};
/// What the pictures are matched with the one apart by, and the role that sets that one apart.
constexpr std::string_view matchedKey = "length";
constexpr int pictureRole = 0;

}  // namespace

ChoosePerfectObjectsQuiz::Options ChoosePerfectObjectsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    for (const std::string& word : game.getStrings("prop_cmp")) {
        const std::string key = kit::pictureKeyNamed(word, {"game", "prop_cmp"});
        kit::keyNamed(key) == Key::size ? void(read.sizes = true) : read.keys.push_back(key);
    }
    read.reversed = kit::readFlag(game, false, "answer_type");
    read.againstOne = kit::readFlag(game, false, {"out_cmp", "enable"});
    read.size = kit::readSize(game, "size");
    // Any other word scatters them.
    read.inLine = kit::readModeOr(game, true, "display", {{"inline", true}, {"scattered", false}}, false);
    read.totals = kit::readRange(game, {3, 3}, "number_total", kit::oneOrMore);
    // Something must fit, or nothing could be touched.
    read.fittings = kit::readRange(game, {}, "number_correct", kit::oneOrMore);
    read.keptFirst = kit::readFlag(game, true, {"fix_icon", "enable"});
    read.firstIndex = kit::readInt(game, 0, {"fix_icon", "index"});
    read.filter = kit::readText(game, "none", "filter_icon");
    math::requireSetup(read.againstOne || !read.keys.empty(),
                       "the option \"game.prop_cmp\" names no property to share");
    return read;
}

void ChoosePerfectObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    // Drawn only where the sizes are asked about; a question of any other mode takes its keyword's second word.
    _askBig = _options.sizes && randomInt(0, 1) == 0;
    _count = randomInt(_options.totals.minimum, _options.totals.maximum);
    _fitting = _options.fittings.draw();
    if (_count <= _fitting) _count = _fitting + 2;
    Images pictures = _options.againstOne ? drawAgainstOne() : drawFitting();
    kit::Numbers levels(pictures.size(), bigLevel);
    if (_options.sizes && !_options.againstOne) addCopiesAtTheOtherSize(pictures, levels);
    // Matched by their length, the pictures keep the box's height and their own width, so that one as long as the
    // one apart is drawn as long as it.
    const kit::ThingLook look{.size = _options.size, .fit = _options.againstOne ? kit::Fit::height : kit::Fit::none};
    for (int id = 0; id < std::ssize(pictures); ++id) {
        const std::optional<int> level = _options.againstOne ? std::nullopt : std::optional<int>{levels[id]};
        Math_Object* object = kit::createThing(id, TouchPermission::tap, pictures[id], look, level, fontIndex());
        _tapper.take(object);
        _objects.push_back(object);
    }
    _tapper.rules.isRight = [this](const Math_Object* object) { return isRight(object); };
    math::requireSetup(_tapper.rightCount() > 0, "nothing is left to touch");

    askAbout(pictures);
    if (_reference) _question->setOptionalTexts("like", kit::textsOf({_reference}, "name_1"));
    _question->setKeywordValue(kit::keywordOf(_askBig, {true, false}));  // "[big|small]"
    flow.selfPlay = Flow::Pace{3, 1.5f};
}

math::Images ChoosePerfectObjectsQuiz::drawFitting() {
    const int others = _count - _fitting;
    if (!_options.keptFirst) {
        return _data->getImages(_fitting, others, _options.filter, _options.keys, kqdata::Clones::Allowed);
    }
    // The fitting pictures share the value of the activity's picture at that place; the others are the rest.
    Images pictures = kit::picturesLike(*_data, kit::activityPicture(*this, _options.firstIndex, "game.fix_icon.index"),
                                        _options.keys.front(), _fitting, "it has too few pictures that fit");
    const Images rest = _data->getImages(others);
    pictures.insert(pictures.end(), rest.begin(), rest.end());
    return pictures;
}

math::Images ChoosePerfectObjectsQuiz::drawAgainstOne() {
    // The pictures have the role 0; the one apart is another, as long as some of them and not all.
    _data->setStaticValueKey("role");
    _data->setStaticValue(pictureRole);
    Images pictures = _data->getImagesStaticValue(_count);
    Images apart = _data->getUnuseImages();
    std::erase_if(apart, [&](const ImageRef& one) {
        const int length = one->getComparisonValue(matchedKey);
        const auto same =
            std::ranges::count(pictures, length, [](const ImageRef& p) { return p->getComparisonValue(matchedKey); });
        return one->getComparisonValue("role") == pictureRole || same == 0 || same == std::ssize(pictures);
    });
    math::requireSetup(!apart.empty(), "no picture apart is as long as some of its pictures and not all");
    _reference = pickOne(apart);
    return pictures;
}

void ChoosePerfectObjectsQuiz::addCopiesAtTheOtherSize(Images& pictures, kit::Numbers& levels) {
    // The fitting ones at the size asked for, the others at either, and one or two fitting ones again at the other.
    const int asked = _askBig ? bigLevel : smallLevel;
    for (int i = 0; i < std::ssize(pictures); ++i) {
        levels[i] = i < _fitting ? asked : (randomInt(0, 1) == 0 ? bigLevel : smallLevel);
    }
    for (int copy = randomInt(1, 2); copy > 0; --copy) {
        pictures.push_back(pictures[randomInt(0, _fitting - 1)]);
        levels.push_back(smallLevel - asked);
    }
}

bool ChoosePerfectObjectsQuiz::fits(const Math_Object* object) const {
    if (_reference) {
        return object->getImageSource()->getComparisonValue(matchedKey) == _reference->getComparisonValue(matchedKey);
    }
    const bool ofTheKind = object->getID() < _fitting;
    if (!_options.sizes) return ofTheKind;
    return ofTheKind && object->getComparisonValue().size == (_askBig ? bigLevel : smallLevel);
}

bool ChoosePerfectObjectsQuiz::isRight(const Math_Object* object) const {
    return fits(object) != _options.reversed;
}

void ChoosePerfectObjectsQuiz::onExplanation(bool correct) {
    // What was not chosen fades to grey, so that the chosen ones stand out.
    if (correct) {
        for (Math_Object* object : _objects) {
            if (object->isLocked()) continue;
            object->getImage()->setOpacity(100);
            object->getImage()->setColor(notChosenGrey);
        }
    }
    Quiz::onExplanation(correct);
}

Math_Object* ChoosePerfectObjectsQuiz::createApart() {
    Math_Object* apart = createObject(100, TouchPermission::none, _reference, objectBG(), _options.size);
    sizeApart(apart);
    return apart;
}

void ChoosePerfectObjectsQuiz::sizeApart(Math_Object* apart) const {
    // Drawn to the scale of the pictures that are matched with it, on a plate a little larger than it.
    apart->setObjectSize(_options.size);
    const Size picture = kit::fitTo(apart, kit::Fit::height);
    const float margin = 0.2f * _options.size.height;
    apart->setObjectSize({picture.width + margin, picture.height + margin});
    apart->getImage()->setFixedSize(picture);
}

void ChoosePerfectObjectsQuiz::fitAcross(Math_Object* apart, float across) {
    // Matched by their length, the pictures and the one apart are drawn to one scale: where the widest would reach
    // past the sides, all are drawn smaller.
    const float widest = std::max(apart->getWidth(), kit::largestSize(_objects).width);
    if (widest <= across) return;
    _options.size = _options.size * (across / widest);
    for (Math_Object* object : _objects) {
        object->setObjectSize(_options.size);
        kit::fitTo(object, kit::Fit::height);
    }
    sizeApart(apart);
}

void ChoosePerfectObjectsQuiz::onStart() {
    quizBegan();
    shuffleList(_objects);
    Rect area = kit::belowQuestion(0.03f, 20);
    Math_Object* apart = nullptr;
    if (_reference) {
        // The one to match stands apart, above the others.
        apart = createApart();
        fitAcross(apart, area.size.width);
        area = kit::standApart(*this, apart, area, apart->getHeight(), 50);
    }
    if (_options.inLine) return _pictures.show(area);
    // Where the scatter draws the pictures smaller to keep them apart, the one that they are matched with by their
    // length is drawn to their scale.
    if (const float scale = _pictures.showScattered(area); apart && scale < 1) {
        _options.size = _options.size * scale;
        sizeApart(apart);
    }
}
