// The pictures that SortedToGroupQuiz sorts by a property or by size, and the names of their groups.
#include <fmt/format.h>

#include "engine/Random.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/Comparing.h"
#include "quiz/types/comparing/sorted/SortedToGroupQuiz.h"

using namespace engine;
using kit::bigLevel;
using kit::smallLevel;
using math::resource::ResHelper;

void SortedToGroupQuiz::drawPictures() {
    if (_options.reference >= 0) {
        // The first set shares the value of the chosen picture.
        _pictures = kit::picturesLike(*_data, kit::activityPicture(*this, _options.reference, "icon.select"),
                                      _options.pictureKey, _setSizes.front());
        const kit::Numbers rest(_setSizes.begin() + 1, _setSizes.end());
        if (!rest.empty()) {
            const Images others = kit::drawSets(*_data, rest, _options.sets.same, _options.sets.different);
            _pictures.insert(_pictures.end(), others.begin(), others.end());
        }
    } else {
        _pictures = kit::drawSets(*_data, _setSizes, _options.sets.same, _options.sets.different);
    }
    if (_options.mode != Mode::size) {
        _levels.assign(_pictures.size(), bigLevel);
        return;
    }
    // Both sets are of the same things, one drawn big and the other small.
    shuffleList(_pictures);
    const bool bigFirst = randomInt(0, 1) == 1;
    _levels =
        kit::perThing(bigFirst ? kit::Numbers{bigLevel, smallLevel} : kit::Numbers{smallLevel, bigLevel}, _setSizes);
    // Each picture carries the name of its size, "big" or "small", for the question to name; a picture that stands
    // at both sizes keeps the one written last.
    for (std::size_t i = 0; i < _pictures.size() && i < _levels.size(); ++i) {
        const ImageRef size = ResHelper::getTextByTextGroup(_levels[i] == bigLevel ? "big" : "small");
        _pictures[i]->addProperty("size_name", size->getText("name_1"), size->getAudios("name_1"));
    }
}

math::ImageRef SortedToGroupQuiz::picturesName(int group) const {
    if (_options.mode == Mode::size) {
        const bool big = _levels[group == 0 ? 0 : _setSizes[0]] == bigLevel;
        return ResHelper::getTextByTextGroup(big ? "big" : "small");
    }
    const ImageRef& sample = _samples[group];
    const std::string text = sample->getText(_options.pictureKey);
    math::requireSetup(!text.empty(), fmt::format("its pictures have no \"{}\" to name groups", _options.pictureKey));
    ImageRef name = ResHelper::createImage(sample->path);
    name->addProperty("name_1", text, sample->getAudios(_options.pictureKey));
    // A group of a colour has a plate of that colour, found by the colour's id and not by its shown name.
    if (_options.pictureKey == "color") name->addProperty("color", math::colorOf(sample));
    return name;
}
