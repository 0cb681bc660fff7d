#include "quiz/types/comparing/chooseobjects/ChooseCorrectObjectsQuiz.h"

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/ThingApart.h"

using namespace engine;
using math::comparison::Key;

namespace {

void dim(Math_Object* object, bool dark) {
    object->setOpacity(dark ? 100 : 255);
    object->setColor(dark ? Color{150, 150, 150} : Color{255, 255, 255});
}

}  // namespace

ChooseCorrectObjectsQuiz::Options ChooseCorrectObjectsQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    read.fromSentences = kit::readFlag(options, true, {"game", "type"});
    read.keyName = kit::readText(game, "id", "compare_key");
    // A key compares the pictures; any other word is odd or even.
    read.parity = kit::keyNamed(read.keyName)
                      ? Parity::none
                      : kit::modeNamed<Parity>(read.keyName, {{"odd", Parity::odd}, {"even", Parity::even}},
                                               {"game", "compare_key"});
    read.key = read.parity != Parity::none ? Key::number : kit::readKey(options, "id", {"game", "compare_key"});
    read.templateMade = kit::readFlag(options, false, {"game", "template", "enable"});
    read.templateShown = kit::readFlag(options, false, {"game", "template", "show"});
    read.align = kit::readFlag(options, false, {"game", "move_align"});
    read.firstIcon = kit::readFlag(options, false, {"game", "use_first_icon"});
    read.audio = kit::readText(game, "name_1", "audio_prop");
    // "no_audio" says nothing; any other word is the text whose voice is said.
    read.speaks = kit::modeNamedOr(read.audio, {{"no_audio", false}, {"name_1", true}, {"name_n", true}}, true,
                                   {"game", "audio_prop"});
    read.numbers = kit::readRange(options, {1, 3}, {"game", "number_range"});
    read.wholeTens = kit::readModeOr(options, false, {"game", "number_range", "random_type"},
                                     {{"free", false}, {"tens", true}}, true);
    // Any other word, such as "point", asks for the one that the arrow points at.
    read.requests = kit::readModesOr(options, {"game", "request"},
                                     {{"small", Request::small},
                                      {"big", Request::big},
                                      {"same", Request::same},
                                      {"odd_out", Request::oddOut},
                                      {"compare", Request::compare},
                                      {"different", Request::different},
                                      {"point", Request::any}},
                                     Request::any);
    read.look = kit::ThingLook::read(options);
    // Any other word shows the names, as numbers always do; things that are smaller stand on the floor of their box.
    const bool picturesShown =
        kit::readModeOr(options, true, {"object", "show"}, {{"icon", true}, {"name", false}, {"number", false}}, false);
    read.look.shown = read.key == Key::number || !picturesShown ? "name_1" : "icon";
    read.look.onFloor = true;
    read.inLine =
        kit::readModeOr(options, true, {"object", "display", "type"}, {{"line", true}, {"scatter", false}}, false);
    read.count = kit::readRange(options, {4, 4}, {"object", "number"}, kit::oneOrMore);
    read.kinds = kit::readRange(options, {2, 2}, {"object", "kind"}, kit::oneOrMore);
    read.sets = kit::SetKeys::read(options);
    return read;
}

void ChooseCorrectObjectsQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    _options.request = pickOne(_options.requests);
    // Numbers of a parity, and things like the kind asked for, are all to be found: a kind's count leaves out the
    // things of other kinds that share its value.
    const bool allToFind = _options.parity != Parity::none || _options.request == Request::compare;
    _tapper.rules = {.isRight = [this](const Math_Object* object) { return isRight(object); },
                     .wanted = allToFind ? std::function<int()>{} : [this] { return wantedTouches(); },
                     .open = [this] { return getState() == State::playing && !_lineUp.isOn(); },
                     .cutsQuestionShort = _options.speaks,
                     .solveDelay = 1.0f};
    _tapper.onRight = [this](Math_Object* object) { onRight(object); };
    const Images pictures = drawPictures();

    // Weight and hold are drawn as sizes, a level for each kind by its value; size gives kind k the level k.
    kit::Numbers levels;
    if (kit::isDrawnAsSize(_options.key)) {
        const kit::Numbers byKind = _options.key == Key::size ? kit::countFrom(0, 1, static_cast<int>(_kinds.size()))
                                                              : kit::sizeLevelsBy(_kinds, _options.keyName);
        levels = kit::perThing(byKind, _counts);
    }
    createObjects(pictures, levels);

    // Lining up takes the first sentence, and the kinds are then asked about in the sentences that follow.
    const bool perKind = _options.request == Request::compare && !_options.fromSentences && !_options.align;
    perKind ? parseQuestion(true, static_cast<int>(_kinds.size())) : parseQuestion();
    requireAnswerable();
    fillQuestion();
    flow.movesOnQuietly = kit::questionsBefore(_question->getNumberQuestions() - 1);
    // The arrow or the line.
    flow.sceneryFade = {.seconds = 0.5f};
    flow.selfPlay = Flow::Pace{3, 1.5f};
}

void ChooseCorrectObjectsQuiz::fillQuestion() {
    using Texts = std::vector<math::resource::Text>;
    for (const std::string& key : _question->getOptionalKeys()) {
        if (key == "number" || key == "ordinal") {
            _question->setOptionalTexts(key, kit::textsOf(_kinds, "name_1"));
        } else if (key == "number_text") {
            _question->setOptionalTexts(key, kit::textsOf(_kinds, "name_n"));
        } else if (key == "name_1" && _options.key != Key::number) {
            // A kind of two or more things is named in the plural.
            Texts names;
            for (int kind = 0; kind < std::ssize(_kinds); ++kind) {
                const bool many = kind < std::ssize(_counts) && _counts[kind] >= 2;
                names.push_back(_kinds[kind]->getTextValue(many ? "name_n" : "name_1"));
            }
            _question->setOptionalTexts(key, names);
        } else {
            _question->setOptionalTexts(key, _kinds);
        }
    }
    _question->setKeywordValue(static_cast<int>(_options.request));
}

void ChooseCorrectObjectsQuiz::onRight(Math_Object* object) {
    if (_options.speaks) say(object->getImageSource()->getAudios(_options.audio));
    const int q = questionIndex();
    // A question read from a sentence that has one right thing leaves it alone in colour; with several, each found
    // one greys as it is touched.
    if (_options.fromSentences && q < std::ssize(_counts) && _counts[q] < 2) {
        for (Math_Object* other : _objects) dim(other, other != object);
    } else {
        dim(object, true);
    }
}

void ChooseCorrectObjectsQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    for (Math_Object* object : _tapper.takeFound()) object->setSelected(false, true);
    if (questionIndex() > 0) _lineUp.end();
}

void ChooseCorrectObjectsQuiz::onGuideStarted() {
    if (guide()->guideCount() != 1) return Quiz::onGuideStarted();
    speakQuestion(true, false);
    guide()->guideNone();
}

void ChooseCorrectObjectsQuiz::onExplanation(bool correct) {
    // Questions read from sentences keep what was chosen grey through the ending, as each question leaves it.
    if (correct && !_options.fromSentences && questionIndex() + 1 == _question->getNumberQuestions()) {
        for (Math_Object* object : _objects) dim(object, false);
    }
    Quiz::onExplanation(correct);
}

void ChooseCorrectObjectsQuiz::onStart() {
    quizBegan();
    shuffleList(_objects);
    Rect area = kit::belowQuestion(0.03f, 20);
    if (_template && _options.templateShown) {
        area = kit::standApart(*this, _template, area, _options.look.size.height, 20, 1.0f);
    }
    if (_options.align) {
        _lineUp.layOut(area);
        _things.showWhereTheyAre();
        _lineUp.showLine(area);
    } else if (_options.look.fit == kit::Fit::height) {
        // Things that keep their height lie one under another from one left edge, so that their lengths are seen
        // against each other.
        const float widest = kit::largestSize(_objects, _options.look.size).width;
        kit::layOut(Nodes(_objects),
                    {{area.center().x - widest / 2 - 25, area.minY()}, {widest + 50, area.size.height}}, 20,
                    math::func::ListVAlign::middle, math::func::ListHAlign::left);
        _things.showWhereTheyAre();
    } else if (_options.look.fit == kit::Fit::width || _options.inLine) {
        // Each row stands on one floor, 30 points apart.
        kit::layOut(Nodes(_objects), area, 30, math::func::ListVAlign::bottom);
        _things.showWhereTheyAre();
    } else {
        const Size screen = visibleSize();
        // Scattered over the middle of the screen, the more widely the more there are.
        const bool many = _objects.size() > 7;
        const Rect spread{
            screen.at(many ? 0.1f : 0.15f, many ? 0.05f : 0.075f),
            {screen.width * (many ? 0.8f : 0.7f),
             std::min(area.maxY(), screen.height * (many ? 0.95f : 0.925f)) - screen.height * (many ? 0.05f : 0.075f)}};
        _things.showScattered(spread);
    }
    if (_options.request == Request::any && _options.parity == Parity::none) {
        // The arrow points down at the first of them.
        auto* arrow = make<ImageView>(getUIPath("common/line/arrow_red.png"));
        const Math_Object* first = _objects.front();
        addScenery(arrow, first->getPosition() + Vec2{0, first->getHeight() / 2 + arrow->getHeight() / 2 + 10});
        kit::fadeInAfter(arrow, 0.5f);
    }
}
