#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/TapEveryRight.h"
#include "quiz/kit/Things.h"
#include "quiz/types/comparing/chooseobjects/LineUp.h"

/// Things of some kinds: the child touches the smallest or the biggest, the ones that are alike, the odd one out, the
/// ones of the kind that the question names, or the odd or the even numbers. What each request draws and which
/// things answer it are in Requests.cpp; the pictures, sizes and numbers that the things show, in Things.cpp.
class ChooseCorrectObjectsQuiz final : public kit::Quiz {
public:
    /// In the order of the question's keywords.
    enum class Request { small, big, same, oddOut, compare, different, any };

    /// How many things each kind has for the request, from the drawn number of things and of kinds. "different" has
    /// two kinds, whatever is drawn. Fails the set-up where no thing could be the right one.
    static kit::Numbers kindCounts(Request request, int count, int kinds, kit::Range perKind);

    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onExplanation(bool correct) override;
    /// The very first hint says the question again, with no hand.
    void onGuideStarted() override;

private:
    enum class Parity { none, odd, even };

    /// Read once, with its defaults, and checked.
    struct Options {
        bool fromSentences = true;
        /// What may be asked; one of them is drawn as the quiz is set up.
        std::vector<Request> requests;
        Request request = Request::any;
        std::string keyName;
        math::comparison::Key key = math::comparison::Key::id;
        Parity parity = Parity::none;
        bool templateMade = false;
        bool templateShown = false;
        /// The first question has the child drag every thing onto a line, so that their ends line up.
        bool align = false;
        bool firstIcon = false;
        /// The text whose voice a right one says, when it says one.
        std::string audio;
        bool speaks = true;
        kit::Range numbers{1, 3};
        bool wholeTens = false;
        kit::ThingLook look;
        bool inLine = true;
        kit::Range count{4, 4};
        kit::Range kinds{2, 2};
        kit::SetKeys sets;

        static Options read(const Json& options);
    };

    // The things (Things.cpp)

    math::Images drawPictures();
    math::Images drawParity();
    void createObjects(const math::Images& pictures, const kit::Numbers& levels);

    // The request (Requests.cpp)

    /// Fails the set-up where the questions or the things cannot answer the request.
    void requireAnswerable() const;
    bool isRight(const Math_Object* object) const;
    int wantedTouches() const;
    /// The kind asked about in the question in play, for the kinds asked about in turn.
    int askedKind() const;

    void fillQuestion();
    /// How a right one is marked: its word is said, and the others or it dim.
    void onRight(Math_Object* object);
    /// Things of one height differ in length, and are lined up at their left ends; others stand on a line.
    bool lying() const { return _options.look.fit == kit::Fit::height; }

    Options _options;
    kit::Numbers _counts;
    math::Images _kinds;
    /// Each object's kind.
    std::map<const Math_Object*, int> _kindOf;
    Math_Object* _template = nullptr;
    chooseobjects::LineUp _lineUp{*this, _objects};
    kit::Blocks _things{*this, _objects};
    kit::TapEveryRight _tapper{*this, _objects};
};
