#include "quiz/types/colouring/ColorUseKeysQuiz.h"

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/framework/Placement.h"
#include "quiz/kit/ColorNames.h"

using namespace engine;
using math::colorOf;
using math::isWhite;

namespace {

/// The size levels of the big and the small pictures.
constexpr int bigLevel = 0;
constexpr int smallLevel = 2;
constexpr float keyHeight = 100;
constexpr Size entryPicture{80, 80};
constexpr float entryText = 34;
constexpr float entryGap = 12;

}  // namespace

void ColorUseKeysQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _by = options.by;
    _oneKeyAQuestion = options.oneKeyAQuestion;
    _showKey = options.showKey;
    // The key's plate fades out over half a second at the end.
    flow.sceneryFade = {.seconds = 0.5f};
    _inRows = options.inRows;

    const int drawnKeys = drawSecondNumber(options.keys);
    const int pens = drawnKeys + options.extraPens.draw();
    kit::Numbers counts;
    for (int key = 0; key < drawnKeys; ++key) counts.push_back(options.perKey.draw());
    if (_by == By::size) {
        math::requireSetup(drawnKeys >= 2, "the big and the small pictures need two keys");
        counts.resize(2);
    }
    _by == By::id ? drawKinds(options, counts, pens) : drawOneKind(options, static_cast<int>(counts.size()), pens);
    createObjects(counts, options);
    createKeyEntries();
    _pad.next = [this] { return nextPaint(); };
    // The ordinals of the key numbers' range, in order ("first", "second", …), for a question that counts in them; by
    // kind or size, of the keys.
    const kit::Range ordinals = _by == By::number ? options.keyNumbers : kit::Range{1, static_cast<int>(_keys.size())};
    _ordinals = getOrdinals(std::max(ordinals.minimum, 1), ordinals.maximum);
    ask();
}

ColorUseKeysQuiz::Options ColorUseKeysQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    const Json& object = options["object"];
    const Json& story = game["color_story"];
    // Any other word colours by kind.
    const By by =
        kit::readModeOr(game, By::id, "color_by", {{"id", By::id}, {"number", By::number}, {"size", By::size}}, By::id);
    return {.by = by,
            .extraPens = kit::readRange(game, {}, "over_color", kit::anyCount),
            // The default range is empty: a number key needs its own.
            .keyNumbers = by == By::number ? kit::readRange(game, {5, 1}, "number_key", kit::anyNumber) : kit::Range{},
            .keys = kit::readRange(object, {2, 2}, "kind", kit::oneOrMore),
            .perKey = kit::readRange(object, {4, 4}, "number", kit::oneOrMore),
            .objectSize = kit::readSize(object, "size", {160, 160}),
            .fitSize = kit::readText(object, "none", "fit_size"),
            .inRows = kit::readFlag(object, true, "sort_in_line"),
            .same = kit::readText(options, "none", {"icon", "same"}),
            .oneKeyAQuestion = kit::readFlag(story, false, "color_one"),
            .showKey = kit::readFlag(story, true, "show_table"),
            .colors = kit::readPenColors(story, "list")};
}

/// A kind of pictures for each key, which share their value of the "same" key; each key takes a colour that a
/// picture of its kind has and no key before it took.
void ColorUseKeysQuiz::drawKinds(const Options& options, const kit::Numbers& objectCounts, int pens) {
    // With as many pictures of each kind as there are kinds, each kind has a colour that those before it left.
    const int kinds = static_cast<int>(objectCounts.size());
    kit::Numbers counts;
    for (const int count : objectCounts) counts.push_back(std::max(count, kinds));
    const Images list = _data->getImages(counts, options.same, kqdata::White::With);
    auto from = list.begin();
    for (int kind = 0; kind < kinds; ++kind) {
        const Images group(from, from + counts[kind]);
        from += counts[kind];
        const auto fresh = std::ranges::find_if(group, [this](const ImageRef& picture) {
            const std::string color = colorOf(picture);
            return !isWhite(picture) && getColor(color) && std::ranges::count(_pens, color) == 0;
        });
        math::requireSetup(fresh != group.end(), "a kind of pictures has no colour of its own");
        const ImageRef white = list[list.size() - kinds + kind];
        _keys.push_back({.label = kqdata::isProperty(options.same) ? white->getText(options.same) : "",
                         .color = colorOf(*fresh),
                         .white = white,
                         .colored = *fresh});
        _pens.push_back(_keys.back().color);
    }
    std::vector<std::string> extra = options.colors;
    shuffleList(extra);
    for (const std::string& color : extra) {
        if (std::ssize(_pens) >= pens) break;
        if (getColor(color) && std::ranges::count(_pens, color) == 0) _pens.push_back(color);
    }
}

/// One kind of picture in many colours; the keys differ by the number under each picture, or by its size.
void ColorUseKeysQuiz::drawOneKind(const Options& options, int keys, int pens) {
    kit::Numbers numbers;
    if (_by == By::number) {
        const kit::Range range = options.keyNumbers;
        math::requireSetup(range.maximum - range.minimum + 1 >= keys, "its key numbers are fewer than its keys");
        numbers = drawNumbers(range, keys);
    }
    Images group = _data->getImages(0, options.same, kqdata::White::With);
    const ImageRef white = group.back();
    std::erase_if(group, [](const ImageRef& picture) { return isWhite(picture) || !getColor(colorOf(picture)); });
    std::vector<std::string> colors = options.colors;
    if (colors.empty()) {
        for (const ImageRef& picture : group) colors.push_back(colorOf(picture));
    } else {
        shuffleList(colors);
    }
    Images colored;
    for (const std::string& color : colors) {
        const auto found =
            std::ranges::find_if(group, [&](const ImageRef& picture) { return colorOf(picture) == color; });
        if (found == group.end() || std::ranges::count(_pens, color) > 0) continue;
        _pens.push_back(color);
        colored.push_back(*found);
        if (std::ssize(_pens) == std::max(pens, keys)) break;
    }
    math::requireSetup(std::ssize(colored) >= keys, "it has fewer colours than keys");
    _pens.resize(std::min<std::size_t>(_pens.size(), std::max(pens, keys)));
    for (int key = 0; key < keys; ++key) {
        Key made{.color = colorOf(colored[key]), .white = white, .colored = colored[key]};
        if (_by == By::number) {
            made.number = numbers[key];
            made.label = std::to_string(numbers[key]);
        } else {
            made.label = key == 0 ? "big" : "small";
            made.sizeLevel = key == 0 ? bigLevel : smallLevel;
        }
        _keys.push_back(made);
    }
}

void ColorUseKeysQuiz::createObjects(const kit::Numbers& counts, const Options& options) {
    for (int key = 0; key < std::ssize(_keys); ++key) {
        for (Math_Object* object :
             createPictures(counts[key], _keys[key].white, options.objectSize, TouchPermission::tap)) {
            object->addToGroup(key, nullptr, key);
            if (_by == By::size) {
                object->setComparisonValue(_keys[key].sizeLevel);
                object->setObjectSize(options.objectSize);
            } else if (_by == By::number) {
                object->setComparisonValue("number", _keys[key].number);
                object->setValueText(_keys[key].number);
                object->useBMFont(_fontIndex);
                object->setValueTextPosition("bottom");
                object->setValueTextSize(0.35f * options.objectSize.height);
                object->showValueTextWithAnimation(false);
            }
            object->setTouchCallback([this](Math_Object* tapped) { onTouchedObject(tapped); });
            object->fixObjectSize(options.fitSize);
            _objects.push_back(object);
        }
    }
}

/// Each entry of the key shows the coloured picture, at its size, and its number or its colour's name beside it: the
/// colour is read off the picture by a child who cannot yet read its name (docs/quiz-types.md).
void ColorUseKeysQuiz::createKeyEntries() {
    for (int key = 0; key < std::ssize(_keys); ++key) {
        const Key& each = _keys[key];
        Math_Object* entry = createObject(key, TouchPermission::none, each.colored, nullptr, entryPicture);
        if (_by == By::size) {
            entry->setComparisonValue(each.sizeLevel);
            entry->setObjectSize(entryPicture);
        }
        // The colour is the code's English word; its name is the child's.
        const ImageRef named = _by == By::number ? nullptr : getColor(each.color);
        entry->setValueText(_by == By::number ? each.label : named ? named->getText("name_1") : each.color);
        // A number is as large as the picture beside it. The label is written in its colour, outlined in white.
        entry->setValueTextSize(_by == By::number ? entryPicture.height * 0.8f : entryText);
        entry->getLabelValue()->setTextColor(getColor4B(each.color));
        entry->getLabelValue()->setOutline(colors::white, 2);
        const float reach = 0.5f * (entryPicture.width + entry->getLabelValue()->getContentSize().width) + entryGap;
        entry->setTextPosition(
            {0.5f * entryPicture.width + (_by == By::number ? -reach : reach), 0.5f * entryPicture.height});
        entry->showValueTextWithAnimation(false);
        _keyEntries.push_back(entry);
    }
}

void ColorUseKeysQuiz::ask() {
    const int keys = static_cast<int>(_keys.size());
    parseQuestion(_oneKeyAQuestion, _oneKeyAQuestion ? keys : 1);
    if (!_oneKeyAQuestion) requireOneQuestion();
    Images whites;
    Images colors;
    kit::Numbers numbers;
    for (const Key& key : _keys) {
        whites.push_back(key.white);
        colors.push_back(getColor(key.color));
        numbers.push_back(key.number);
    }
    _question->setOptionalTexts(whites);
    _question->setOptionalTexts("color", colors);
    const Images numberItems = kit::numberItems(numbers);
    _question->setOptionalTexts("number", kit::textsOf(numberItems, "name_1"));
    _question->setOptionalTexts("number_text", kit::textsOf(numberItems, "name_n"));
    _question->setOptionalTexts("ordinal", kit::textsOf(_ordinals, "name_n"));
}

void ColorUseKeysQuiz::onStart() {
    Rect area = _pad.show(_pens, kit::ColorPad::Side::right);
    quizBegan();
    shuffleList(_objects);
    if (_showKey) showKey(area);
    _inRows ? kit::layOut(_objects, area) : math::func::setPositionsRandom(_objects, area);
    for (Math_Object* object : _objects) object->fitObjectSize();
    _pictures.showWhereTheyAre({}, 2);
}

void ColorUseKeysQuiz::showKey(Rect& area) {
    constexpr float gap = entryGap;
    constexpr float margin = 24;
    // Each entry takes the room of its own picture and name, so that one long name, such as "xanh dương", does not
    // widen every cell of the row past the window.
    std::vector<float> widths;
    float row = 2 * margin;
    for (Math_Object* entry : _keyEntries) {
        widths.push_back(entryPicture.width + gap + entry->getLabelValue()->getContentSize().width);
        row += widths.back() + 2 * gap;
    }
    // Where even so it is wider than its room, it is drawn smaller as a whole.
    const float scale = std::min(1.f, (area.size.width - 2 * gap) / row);
    const Size board = Size{row, keyHeight} * scale;
    const Vec2 center{area.center().x, area.origin.y + board.height / 2 + 10};

    auto* plate = make<ImageView>();
    math::func::setSlicedPicture(plate, getUIPath("common/objectbg.png"), 0.2f, 0.2f);
    plate->setFixedSize(board);
    addScenery(plate, center, 1);
    kit::fadeInAfter(plate, 0, 0.4f);
    // The picture stands left of its text, or right of its number, and the pair is centred in its cell.
    float left = center.x - board.width / 2 + margin * scale;
    const float textSide = _by == By::number ? -1.f : 1.f;
    for (std::size_t key = 0; key < _keyEntries.size(); ++key) {
        const float cell = (widths[key] + 2 * gap) * scale;
        const float shift = 0.5f * (widths[key] - entryPicture.width) * textSide * scale;
        _keyEntries[key]->setScale(scale);
        _keyEntries[key]->setPosition({left + cell / 2 - shift, center.y});
        left += cell;
        addChildNode(_keyEntries[key], 2);
        _keyEntries[key]->onShow(0, kit::ObjectShowType::bottom);
    }
    area.origin.y += board.height + 20;
    area.size.height -= board.height + 20;
}

void ColorUseKeysQuiz::onTouchedObject(Math_Object* object) {
    if (!_pad.color().empty() && object->getComparisonValue().color == _pad.color()) return;
    if (isColored(object)) {
        object->onTouchObject(false);
        return countWrongAnswer();
    }
    if (!_pad.readyToPaint(object)) return;
    const Key& key = keyOf(object);
    if (_pad.color() != key.color || (_oneKeyAQuestion && &key != &askedKey())) {
        object->onTouchObject(false);
        return countWrongAnswer();
    }
    interruptQuestion();
    object->onTouchObject(true);
    guide()->resetIncorrectCount();
    object->setImage(key.colored);
    object->setComparisonValue("color", key.color);
    object->setLocked(true);
    if (nextPaint()) return disableControlQuiz(0.25f);
    solve(0);
}

std::optional<kit::ColorPad::Paint> ColorUseKeysQuiz::nextPaint() const {
    const auto firstOf = [this](const std::string& color) -> std::optional<kit::ColorPad::Paint> {
        for (Math_Object* object : _objects) {
            const Key& key = keyOf(object);
            if (isColored(object) || key.color != color || (_oneKeyAQuestion && &key != &askedKey())) continue;
            return kit::ColorPad::Paint{key.color, object};
        }
        return std::nullopt;
    };
    // A picture of the picked colour's key, and otherwise one of the first pen's, in the pad's order, that a key uses.
    if (!_pad.color().empty()) {
        if (auto paint = firstOf(_pad.color())) return paint;
    }
    for (const Math_Object* pen : colorPens()) {
        if (auto paint = firstOf(pen->getComparisonValue().color)) return paint;
    }
    return std::nullopt;
}
