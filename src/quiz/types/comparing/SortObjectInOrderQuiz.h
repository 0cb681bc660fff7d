#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/GroupMoves.h"
#include "quiz/kit/Things.h"

/// A row or a column of things, which the child puts in order by a property by dragging one onto another's place:
/// the two swap. Two words at the ends say which end is which.
class SortObjectInOrderQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    /// Which end takes the smallest; with `drawn`, either, at random.
    enum class Order { ascending, descending, drawn };

    /// Read once, with its defaults, and checked.
    struct Options {
        math::comparison::Key key = math::comparison::Key::height;
        std::string keyName;
        Order order = Order::drawn;
        kit::Range counts;
        kit::ThingLook look;
        std::string same;

        static Options read(const Json& options);
    };

    void createObjects(const math::Images& pictures, const kit::Numbers& levels);
    /// Things as large as the places that they stand in, once the places are laid out.
    void fitToPlaces();
    void arrange();
    engine::Vec2 placeFor(const Math_Object* object, const Math_Slot* place) const;
    void onDrop(Math_Object* object, engine::Vec2 point);
    void swap(int from, int to);
    bool isInOrder() const;
    /// The first place that holds the wrong thing, and the thing that belongs there; or nothing.
    std::pair<int, int> nextSwap() const;
    /// That thing onto that place.
    kit::GroupMoves::Move nextMove() const;
    void addEndLabels();

    Options _options;
    bool _ascending = true;
    math::comparison::Key _key = math::comparison::Key::height;
    engine::Size _placeSize;
    /// The thing on each place, place by place.
    Objects _order;
    bool _labelled = false;
    /// The things change places; there are no groups.
    kit::GroupMoves _moves{*this, _groups};
    kit::Blocks _things{*this, _objects};
};
