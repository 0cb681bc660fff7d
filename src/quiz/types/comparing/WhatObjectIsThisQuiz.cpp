#include "quiz/types/comparing/WhatObjectIsThisQuiz.h"

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Things.h"

using namespace engine;

namespace {

constexpr Size numberSize{300, 300};
/// Turned things lean by a whole number of these, up to three either way.
constexpr int rotationStep = 30;

}  // namespace

WhatObjectIsThisQuiz::Options WhatObjectIsThisQuiz::Options::read(const Json& options) {
    const Json game = options["game"];
    Options read;
    read.oddEven = kit::readFlag(game, false, {"odd_even", "enable"});
    // The odd or even question answers "even" and "odd" for any word but "yes_no"; the others know only two.
    const kit::ModeWords<bool> modes{{"yes_no", true}, {"answer", false}};
    read.yesNo = read.oddEven ? kit::readModeOr(game, true, "game_mode", modes, false)
                              : kit::readMode(game, true, "game_mode", modes);
    read.numbers = kit::readRange(options, {1, 1}, {"game", "odd_even", "range"});
    if (read.oddEven) return read;
    read.statements = kit::readFlag(game, false, "new_login");
    read.fixed = kit::readFlag(game, false, "fixed_question");
    math::requireSetup(!read.fixed || read.yesNo, "a question about one kind is answered with yes or no");
    // Any word but "none" turns them.
    read.rotated = kit::readModeOr(game, false, "rotation", {{"none", false}, {"turned", true}}, true);
    read.look = kit::ThingLook::read(options);
    // Any other word scatters them.
    read.inLine = kit::readModeOr(options, true, {"object", "display"}, {{"line", true}, {"scattered", false}}, false);
    read.counts = kit::readRange(options, {1, 1}, {"object", "number"}, kit::oneOrMore);
    read.randomSizes = kit::readFlag(game, false, "random_size");
    if (!read.yesNo) read.buttonCounts = kit::readRange(options, {}, {"game", "number_answer"}, {2, 6});
    read.sets = kit::SetKeys::read(options);
    return read;
}

void WhatObjectIsThisQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    _options = Options::read(readOptions());
    flow.selfPlay = Flow::Pace{3, 2};
    if (_options.oddEven) return askOddOrEven();
    _count = _options.counts.draw();
    _randomSize = _options.randomSizes && _count > 1;
    if (!_options.yesNo) _buttons = _options.buttonCounts.draw();
    const auto [shown, named] = _options.statements ? drawStatements() : drawKinds();
    createObjects(shown);
    askAbout(named);
}

void WhatObjectIsThisQuiz::askOddOrEven() {
    const int number = drawNumber(_options.numbers);
    _objects.push_back(createNumberLabel(number, numberSize));
    const bool odd = number % 2 == 1;
    if (_options.yesNo) {
        const bool asksOdd = randomInt(0, 1) == 1;
        _row.buildYesNo(asksOdd == odd);
        askAbout();
        _question->setKeywordValue(kit::keywordOf(asksOdd, {false, true}));  // "[even|odd]"
    } else {
        _row.build({getTextByTextGroup("even"), getTextByTextGroup("odd")},
                   {.animal = math::common::AnswerGAF::small, .lowerCase = true, .shuffled = false}, odd ? 1 : 0);
        askAbout();
    }
}

std::pair<math::Images, math::Images> WhatObjectIsThisQuiz::drawKinds() {
    const int count = _count;
    if (!_options.yesNo) {
        // The things are of the first kind; each other kind gives one wrong name.
        std::vector<int> sizes{count};
        sizes.insert(sizes.end(), _buttons - 1, 1);
        const Images pictures = _options.sets.draw(*_data, sizes);
        Images names{pictures.front()};
        for (int kind = 1; kind < _buttons; ++kind) names.push_back(pictures[count + kind - 1]);
        // Several things are named in the plural, as the question asks about them: "What are these?" "Rabbits".
        const std::string key = count > 1 ? "name_n" : "name_1";
        _row.build(names, {.animal = math::common::AnswerGAF::medium, .captionKey = key, .voiceKey = key});
        return {Images(pictures.begin(), pictures.begin() + count), pictures};
    }
    const bool yes = randomInt(0, 1) == 0;
    _row.buildYesNo(yes);
    if (_options.fixed) return drawFixedKind(yes);
    // The question names the first kind; the things are of it when the answer is yes, and of another when it is no.
    const Images pictures = _options.sets.draw(*_data, yes ? kit::Numbers{count, 1} : kit::Numbers{1, count});
    const Images named{pictures.front(), pictures.back()};
    return {yes ? Images(pictures.begin(), pictures.end() - 1) : Images(pictures.begin() + 1, pictures.end()), named};
}

std::pair<math::Images, math::Images> WhatObjectIsThisQuiz::drawFixedKind(bool yes) {
    // Always about the kind of the activity's first picture: things of that kind, or things of any other.
    const Images list = getImageList();
    const std::string& key = _options.sets.different;
    const kqdata::Value kind = kit::staticValueOf(list, key);
    Images others;
    std::ranges::copy_if(list, std::back_inserter(others),
                         [&](const ImageRef& p) { return kqdata::valueOf(*p, key) != kind; });
    Images alike;
    std::ranges::copy_if(list, std::back_inserter(alike),
                         [&](const ImageRef& p) { return kqdata::valueOf(*p, key) == kind; });
    Images& from = yes ? alike : others;
    math::requireSetup(std::ssize(from) >= _count, "it has too few pictures of the kind, or of other kinds");
    shuffleList(from);
    from.resize(_count);
    return {from, Images{list.front()}};
}

std::pair<math::Images, math::Images> WhatObjectIsThisQuiz::drawStatements() {
    // The picture's "position" is true of it, and its other texts are not; each becomes a record of its own to say.
    const ImageRef picture = _data->getImage();
    constexpr std::string_view notStatements[]{"name_1", "name_n", "name_p", "id", "name", "set"};
    ImageRef truth;
    Images falses;
    // A picture with a name and a plural says each statement between them: the name comes before it, and the plural
    // after it.
    ImageRef name;
    ImageRef plural;
    for (const math::resource::PropertiesSet& set : picture->propertySets) {
        if (set.language != math::contentLanguage()) continue;
        for (const math::resource::Property& property : set.properties) {
            if (property.kind != math::resource::Property::Kind::Text) continue;
            auto record = std::make_shared<math::resource::Image>();
            record->addProperty("name_1", property.text.text, picture->getAudios(property.key));
            if (property.key == "name_1" && !name) name = record;
            if (property.key == "name_n" && !plural) plural = record;
            if (std::ranges::count(notStatements, property.key) > 0) continue;
            property.key == "position" ? truth = record : falses.emplace_back(record);
        }
    }
    math::requireSetup(truth && !falses.empty(), "its picture says neither where it is nor where it is not");
    if (name && plural) {
        const auto between = [&](const ImageRef& statement) {
            return math::resource::ResHelper::mergeImages(Images{name, statement, plural}, " ");
        };
        truth = between(truth);
        for (ImageRef& statement : falses) statement = between(statement);
    }
    shuffleList(falses);
    if (!_options.yesNo) {
        math::requireSetup(std::ssize(falses) >= _buttons - 1, "its picture has too few wrong places for its buttons");
        Images names{truth};
        names.insert(names.end(), falses.begin(), falses.begin() + _buttons - 1);
        _row.build(names, {.animal = math::common::AnswerGAF::large, .lowerCase = true});
        return {Images{picture}, Images{picture}};
    }
    const bool yes = randomInt(0, 1) == 0;
    _row.buildYesNo(yes);
    return {Images{picture}, Images{picture, yes ? truth : falses.front()}};
}

void WhatObjectIsThisQuiz::createObjects(const Images& shown) {
    for (int i = 0; i < std::ssize(shown); ++i) {
        Math_Object* object = kit::createThing(i, TouchPermission::none, shown[i], _options.look,
                                               i > 0 && _randomSize ? randomInt(0, 2) : 0, fontIndex());
        if (_options.rotated) object->getImage()->setRotation(static_cast<float>(rotationStep * randomInt(-3, 3)));
        _objects.push_back(object);
    }
}

void WhatObjectIsThisQuiz::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(0.3f, 20);
    if (_options.oddEven) {
        _objects.front()->setPosition({0.5f * getWidth(), 0.6f * getHeight()});
        _things.showWhereTheyAre();
    } else if (_options.inLine) {
        shuffleList(_objects);
        _things.show(area);
    } else {
        shuffleList(_objects);
        _things.showScattered(area);
    }
    if (_options.yesNo || _options.oddEven) return _row.show();
    // Names stand on the bottom bar, which rises at once; they come up one after another, and leave so.
    _row.showInBar(0.3f, 0);
    _row.exit.gap = kit::stagger;
}
