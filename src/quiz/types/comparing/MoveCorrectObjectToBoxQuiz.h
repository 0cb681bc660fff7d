#pragma once

#include <string>
#include <vector>

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Things.h"

/// Things of two or more kinds, and a box: the child drags into it the small one, the big one, one like the first,
/// or the one that differs from the others.
class MoveCorrectObjectToBoxQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// With the things' heights kept, they lie in one column under the box, or with their widths kept in one row
    /// after it. False, with nothing moved, when they do not fit below the question.
    /// Things too wide to lie beside or under the box, and the box, drawn smaller.
    void fitAcross(const engine::Rect& below);
    bool layOutInColumn(const engine::Rect& below);
    bool layOutInRow(const engine::Rect& below);
    enum class Request { small, big, likeFirst, different, first };

    /// Read once, with its defaults, and checked. The request and the numbers of kinds and things are drawn here.
    struct Options {
        math::comparison::Key key = math::comparison::Key::id;
        /// The key as the pictures name it.
        std::string keyName;
        /// Of which one is drawn as the quiz begins.
        std::vector<Request> requests;
        /// How many kinds may be drawn, and the most things.
        kit::Range kinds{2, 2};
        int most = 2;
        kit::Range numbers;
        kit::ThingLook look;
        /// Whether the box stands above the things, or beside them.
        bool boxAbove = true;
        kit::SetKeys sets;

        static Options read(const Json& options);
    };

    /// Draws the request of this run, how many kinds and how many things, and checks that the quiz can ask it.
    void drawRequest();
    math::Images drawPictures(const kit::Numbers& counts);
    kit::Numbers levelsFor(const math::Images& pictures, const kit::Numbers& counts);
    void createObjects(const math::Images& pictures, const kit::Numbers& levels);
    Math_Object* asked() const;

    Options _options;
    Request _request = Request::first;
    /// The request's place in the list, which picks the question's word.
    int _requestWord = 0;
    int _kinds = 2;
    int _count = 2;
    kit::CardsAndSlots _box{*this};
    kit::Blocks _things{*this, _objects};
};
