// What each request of ChooseCorrectObjectsQuiz draws, and which things answer it.
#include "engine/Random.h"
#include "quiz/types/comparing/chooseobjects/ChooseCorrectObjectsQuiz.h"

using math::comparison::Key;
using Request = ChooseCorrectObjectsQuiz::Request;

kit::Numbers ChooseCorrectObjectsQuiz::kindCounts(Request request, int count, int kinds, kit::Range perKind) {
    switch (request) {
        case Request::same:
            math::requireSetup(count > kinds, "it has too few things for two of them to be alike");
            {
                kit::Numbers counts(kinds, 1);
                counts.front() = count - kinds + 1;
                return counts;
            }
        case Request::oddOut: {
            math::requireSetup(kinds >= 2, "an odd one out needs others to stand apart from");
            kit::Numbers counts(kinds, 2);
            counts.front() = 1;
            return counts;
        }
        case Request::compare: {
            kit::Numbers counts;
            for (int kind = 0; kind < kinds; ++kind)
                counts.push_back(engine::randomInt(perKind.minimum, perKind.maximum));
            return counts;
        }
        case Request::different:
            // The one that differs stands apart from two or more that are alike.
            math::requireSetup(count >= 3, "it has too few things for one to differ from the others");
            return {1, count - 1};
        case Request::small:
        case Request::big:
            math::requireSetup(kinds >= 2, "one thing alone is neither smaller nor bigger");
            return kit::Numbers(kinds, 1);
        case Request::any: return kit::Numbers(kinds, 1);
    }
    return {};
}

void ChooseCorrectObjectsQuiz::requireAnswerable() const {
    // Lining up takes the first sentence. Only the kinds can be asked about in turn; any other request is answered
    // once, as its right things stay locked.
    const int choosing = _question->getNumberQuestions() - (_options.align ? 1 : 0);
    if (_options.request == Request::compare) {
        math::requireSetup(choosing >= 1 && choosing <= std::ssize(_kinds), "it asks about more kinds than it has");
        return;
    }
    math::requireSetup(choosing == 1, "it has one question to choose in, after any lining up");
    // Some things are right and some are not; the kinds asked about in turn are right by their kind.
    const int right = _tapper.rightCount();
    math::requireSetup(right >= wantedTouches() && (right < std::ssize(_objects) || _options.request == Request::any),
                       "its things do not tell the right ones from the others");
}

int ChooseCorrectObjectsQuiz::askedKind() const {
    return std::clamp(questionIndex() - (_options.align ? 1 : 0), 0, static_cast<int>(_kinds.size()) - 1);
}

bool ChooseCorrectObjectsQuiz::isRight(const Math_Object* object) const {
    if (_options.parity != Parity::none) {
        const int n = object->getImageSource()->getComparisonValue("number");
        return (n % 2 == 1) == (_options.parity == Parity::odd);
    }
    const Key key = kit::drawnKey(_options.key);
    const auto against = [&](auto&& holds) {
        return std::ranges::count_if(
            _objects, [&](const Math_Object* other) { return other != object && holds(object->compare(other, key)); });
    };
    const auto others = static_cast<long>(_objects.size()) - 1;
    switch (_options.request) {
        case Request::small: return against([](int c) { return c <= 0; }) == others;
        case Request::big: return against([](int c) { return c >= 0; }) == others;
        case Request::same: return against([](int c) { return c == 0; }) > 0;
        case Request::oddOut:
        case Request::different: return against([](int c) { return c == 0; }) == 0;
        case Request::compare: {
            // A kind is asked for by its text, which things of other kinds may share; else by the kind itself.
            const std::string property = _options.key == Key::name ? "name_1" : _options.keyName;
            if (_options.key == Key::id || _options.key == Key::size || _options.key == Key::number ||
                !kqdata::isProperty(property))
                return _kindOf.at(object) == askedKind();
            return object->getImageSource()->getText(property) == _kinds[askedKind()]->getText(property);
        }
        case Request::any: return true;
    }
    return false;
}

int ChooseCorrectObjectsQuiz::wantedTouches() const {
    // The alike things and the numbers of the parity are the first kind; any other request has one answer. The kinds
    // asked about in turn want no count, as every thing of the kind is to be found.
    if (_options.request == Request::same || _options.parity != Parity::none) return _counts.front();
    return 1;
}
