/*
 * On the posted step the layout is loaded and the message fitted; then the toast as a whole fades
 * in, waits and removes itself, while its letters appear one by one.
 */
#include "core/widgets/KQToast.h"

#include "core/kqhelper/Ui.h"
#include "engine/Tasks.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr int textAlpha = 170;
constexpr float widestText = 800;
constexpr Size plateMargins{72, 44};
constexpr float secondsBetweenLetters = 0.01f;

void revealLetters(Label& label) {
    for (int index = 0, length = label.getLength(); index < length; ++index) {
        Letter* letter = label.getLetter(index);
        if (!letter) continue;
        letter->setOpacity(0);
        // The letter at index 100 starts after 1 second, so a long text is still appearing when
        // the toast's own half-second fade is over.
        letter->run(sequence(delayFor(static_cast<float>(index) * secondsBetweenLetters), fadeIn(0.25f)));
    }
}

}  // namespace

void KQToast::show(std::string message, float seconds) {
    post([message = std::move(message), seconds] { kqhelper::ui::addToRunningScene(createView(message, seconds)); });
}

KQToast* KQToast::createView(std::string message, float seconds) {
    auto* toast = make<KQToast>();
    if (!kqhelper::ui::loadScreen(*toast, "csb/toast.csb")) return nullptr;
    toast->setMessage(std::move(message));
    toast->setOpacity(0);
    toast->run(sequence(fadeIn(0.5f), delayFor(seconds), fadeOut(0.25f), removeSelf()));
    return toast;
}

void KQToast::setMessage(std::string message) {
    auto* text = need<Text>("message");
    text->setTextColor(text->getTextColor().withAlpha(textAlpha));
    text->setText(std::move(message));
    if (text->getWidth() > widestText) kqhelper::ui::setTextWidth(text, widestText);
    // The plate is sized after any narrowing, because it follows the final text: 300 by 40 gives
    // 372 by 84.
    doLayout(*need("plate"), text->getContentSize() + plateMargins);
    revealLetters(*text->getLabel());
}
