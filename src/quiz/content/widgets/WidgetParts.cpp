/*
 * Makes the pictures and texts that widgets are built from, measures words, and plays the entrance
 * and exit of a whole widget. Both kinds of picture come from addSliced and differ only in the
 * share given to the corners. The motions are those of the animation functions, with a delay put
 * in front and the plain fade replaced by a turn.
 */
#include "quiz/content/widgets/WidgetParts.h"

#include <sstream>

#include "core/Palette.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/ShowMotion.h"

using namespace engine;
using math::animation::ObjectShowType;

namespace math::widget {
namespace {

ImageView* addSliced(Node& parent, std::string_view file, Rect box, int z, float cornerShare) {
    auto* view = make<ImageView>();
    func::setSlicedPicture(view, themed(file), cornerShare, cornerShare);
    view->setContentSize(box.size);
    view->setPosition(box.center());
    parent.addChild(view, z);
    return view;
}

ObjectShowType withoutFade(ObjectShowType type) {
    return type == ObjectShowType::fade ? ObjectShowType::rotate : type;
}

}  // namespace

ImageView* addPicture(Node& parent, std::string_view file, Rect box, int z) {
    return addSliced(parent, file, box, z, 0);
}

ImageView* addPlate(Node& parent, std::string_view file, Rect box, int z) {
    return addSliced(parent, file, box, z, 0.4f);
}

Text* addText(Node& parent, std::string text, float fontSize, Vec2 place, int z) {
    auto* label = make<Text>(std::move(text), text::boldFont, fontSize);
    label->setTextColor(palette::ink);
    label->setPosition(place);
    parent.addChild(label, z);
    return label;
}

float widestWord(const Label& label) {
    // A separate label does the measuring, so the one given keeps its text. Without any words the
    // result is 0.
    Label word;
    word.copyTextProperties(label);
    word.setMaxLineWidth(0);
    float widest = 0;
    std::istringstream words(label.getText());
    for (std::string each; words >> each;) {
        word.setText(each);
        widest = std::max(widest, word.getTextSize().width);
    }
    return widest;
}

void playEntrance(Node& widget, float delay, ObjectShowType type) {
    // The entrance is built here and not after the delay, so the widget takes its starting pose at
    // once and stays unseen while it waits. It must already have its final place and scale.
    widget.run(sequence(delayFor(delay), animation::entrance(widget, withoutFade(type))));
}

void playExit(Node& widget, float delay, ObjectShowType type) {
    // Ends an entrance that is still waiting or running. It has to come before the run, or it
    // would stop the exit too.
    widget.stopAllActions();
    widget.run(sequence(delayFor(delay), animation::departure(withoutFade(type)), removeSelf()));
}

}  // namespace math::widget
