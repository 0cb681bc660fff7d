#pragma once

#include "quiz/content/geometry/KQTrace.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/GroupMoves.h"

/// A diagram of two overlapping circles, each labelled with what its things have in common. In the sorting step the
/// child drags each picture into the part of the diagram where it belongs: the left circle only, the right one only,
/// or both; a picture that belongs to neither cannot be placed. In the reading questions the child tells how many
/// pictures are in the left circle, in the right one, in both, or in neither.
class Dova_VennDiagram final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onExplanation(bool correct) override;

    /// The parts of the diagram, which are also the question's sentences in that order.
    enum Part { leftOnly, rightOnly, both, neither, sorting };
    /// The size that the diagram's picture and its places are drawn for.
    static constexpr engine::Size diagramSize{720, 400};
    /// The part of the diagram that a point lies in, in the picture's measures from its lower left corner: its
    /// circles have a radius of 190 and stand 200 apart, about its middle.
    static Part partAt(engine::Vec2 point);

private:
    struct Options {
        bool sorts;
        bool reads;
        kit::Range questions;
        engine::Size size;
        std::vector<Part> positions;

        static Options read(const Json& game);
    };

    void layOut();
    engine::Vec2 placeOf(int part, int index) const;
    engine::Vec2 toDiagram(engine::Vec2 world) const;
    /// The two circles, each in the colour that its label names.
    void addCircles(engine::Node* diagram);
    void addLabels(engine::Node* diagram);
    /// The free place of the part nearest to the point.
    std::optional<int> freePlace(int part, engine::Vec2 near) const;
    void drop(Math_Object* picture, engine::Vec2 point);
    kit::GroupMoves::Move nextMove() const;
    void putAside(const Objects& pictures);
    void showButtons(Part part, float delay);

    Options _options{};
    math::KQTrace _trace;
    ImageRef _diagram;
    /// The first picture of the left, the right and the middle part: its "position" names its circle.
    Images _labels;
    std::array<Objects, 4> _parts;
    std::array<std::vector<bool>, 3> _taken;
    std::vector<Part> _order;
    std::map<Part, kit::Numbers> _choices;
    int _current = 0;
    float _scale = 1;
    engine::Vec2 _centre;
    std::vector<Math_Group*> _noGroups;

    kit::GroupMoves _moves{*this, _noGroups};
    kit::AnswerRow _row{*this};
    kit::Blocks _pictures{*this, _objects};
};
