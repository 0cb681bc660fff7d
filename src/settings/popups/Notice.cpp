#include "settings/popups/Notice.h"

#include "core/Json.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "settings/Common.h"

using namespace engine;

namespace settings {
namespace {

constexpr float tallestText = 375;
/// What the card has around its texts, the buttons included.
constexpr float frameHeight = 200;

}  // namespace

std::optional<std::string> inDisplayLanguage(const std::string& text, std::string_view englishMember) {
    const Json texts = Json::fromText(text);
    if (!texts.isObject()) return std::nullopt;
    return texts.getRawString("", kqhelper::language::isDisplayVNLang() ? "vi" : englishMember);
}

Message::Message(const std::string& text) {
    const auto parts = kqhelper::string::split(text, '|');
    body = parts.size() < 2 ? text : parts[0];
    if (parts.size() >= 2) caption = parts[1];
}

void fillNotice(Node& popup, std::string_view panelName, const std::string& title, const std::string& message,
                const std::string& note) {
    auto* list = popup.need<ListView>("listview");
    if (Node* noteLabel = list->find("lb.announcement.ok"); noteLabel && note.empty()) noteLabel->removeFromParent();
    float height = 0;
    for (const auto& [name, text] :
         {std::pair{"title", &title}, {"message", &message}, {"lb.announcement.ok", &note}}) {
        auto* label = list->find<Text>(name);
        if (!label) continue;
        label->setText(*text);
        kqhelper::ui::setTextWidth(label, list->getWidth());
        height += label->getHeight() + (height > 0 ? list->getGap() : 0);
    }
    if (height > tallestText) {
        // A text that scrolls shows whole lines, so that the last in sight is not cut through.
        const Label& body = *list->need<Text>("message")->getLabel();
        const float lines = std::floor((tallestText - (height - body.getTextSize().height)) / body.getLineHeight());
        height = height - body.getTextSize().height + std::max(1.f, lines) * body.getLineHeight();
    }
    Node* panel = popup.need(panelName);
    doLayout(*panel, {panel->getWidth(), height + frameHeight});
    scrollIfNeeded(popup, list);
}

}  // namespace settings
