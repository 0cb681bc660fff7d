#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/PlaceGrid.h"

/// A sentence says where one thing stands, and the child taps the one of two pictures that it describes: two groups
/// of the same things in other orders, or two pictures of one scene whose roles differ.
class PictureDescribesQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

    /// Whether the sentence holds of an order of pictures, as they look.
    using Describes = std::function<bool(const Images& order)>;
    /// The order of the other group: the same pictures in an order of which the sentence does not hold. The mirror
    /// of the first order where it will do, as it reads the most plainly; none when the sentence holds of every order.
    static std::optional<Images> otherOrder(const Images& first, const Describes& describes);

private:
    enum class Show { leftRight, topBottom, aboveBelow, picture };

    struct Options {
        Show show;
        kit::Range things;
        int askedPlace;
        bool allDiffer;
        std::string same;

        static Options read(const Json& options);
    };

    void askAboutPictures(const Options& options);
    void askAboutOrder(const Options& options);
    void dimOthers(Node* right);

    Show _show = Show::picture;
    kit::ObjectChooser _pictureChooser{*this, _objects};
    kit::Chooser _groupChooser{*this, _groups};
    /// They rise in from below and sink away, one after another.
    kit::Blocks _shownPictures{*this, _objects, {.type = kit::ObjectShowType::bottom, .gap = kit::stagger}};
    kit::Blocks _shownGroups{*this, _groups, {.type = kit::ObjectShowType::bottom, .gap = kit::stagger}};
};
