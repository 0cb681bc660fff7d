/*
 * Lists the children as rows cloned from a model in the layout, and leads on to the wizard for a
 * new child or to the editor of a listed one. Each row carries its child's id as its tag, and a
 * tap inside the row finds the child again by that tag. The next popup is opened from the function
 * handed to answer() and becomes a sibling of this one, under the same parent and at the same z.
 */
#include "settings/profiles/KQProfileEdit.h"

#include "core/kqhelper/String.h"
#include "data/Profile.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "settings/Common.h"
#include "settings/profiles/KQProfileEditSingle.h"
#include "settings/profiles/Pickers.h"
#include "settings/profiles/ProfileWizard.h"

using namespace engine;

namespace {

/// How wide a child's name may be drawn in its row.
constexpr float widestName = 240;

/// A name too wide for its row loses characters from its end, one at a time, and ends in "...". It is measured at the
/// label's own font size, before the label would shrink it.
void shortenName(Text& name) {
    const Label& shown = *name.getLabel();
    auto* probe = make<Label>(name.getText(), shown.getFontName(), shown.getFontSize());
    std::string kept = name.getText();
    // The first test measures the whole name without dots, so a name that fits stays as it is.
    // From the first cut on, the dots count towards the width too.
    while (!kept.empty() && probe->getTextSize().width > widestName) {
        kept = kqhelper::string::removeLast(kept);
        probe->setText(kept + "...");
    }
    name.setText(probe->getText());
}

}  // namespace

KQProfileEdit* KQProfileEdit::createView() {
    return makeLoaded<KQProfileEdit>();
}

KQProfileEdit::KQProfileEdit() {
    if (load("csb/profile/edit.csb", "edit",
             {{"onClose", [this] { answer(); }},
              {"onAddProfile", [this] { onAddProfile(); }},
              {"onEdit", [this](Widget* sender) { onEdit(sender->getParent()->getTag()); }}})) {
        loadProfiles();
    }
}

void KQProfileEdit::loadProfiles() {
    auto* list = need<ListView>("listview");
    auto* model = need<Widget>("model");
    for (const kq::db::Profile& child : kq::Profile::getInstance()->getProfiles()) {
        Widget* row = model->clone();
        // This tags the row with the child's id. The "onEdit" binding reads the tag from the
        // sender's parent, so the button must stay a direct child of the row.
        settings::fillProfileCard(*row, child);
        shortenName(*row->need<Text>("name"));
        // The count is read before the row is added, so the first row shows 0 + 1 = 1.
        row->need<Text>("counter")->setText(std::to_string(list->getItemCount() + 1));
        list->addItem(row);
    }
    model->removeFromParent();
    if (!settings::scrollIfNeeded(*this, list)) settings::shrinkToItems(list);
}

void KQProfileEdit::onAddProfile() {
    // Checked before answer(), so that at the limit the list stays open behind the message.
    if (kq::Profile::getInstance()->isReachedMaxProfile()) return settings::toast("error.max.profiles.reached");
    answer([this] {
        auto* wizard = KQProfileName::createView("", kq::db::Profile::noGender);
        if (!wizard) return;
        // With a delegate set, leaving the wizard does not open another list of profiles; see
        // ProfileWizardPage::leave().
        wizard->delegate = this;
        getParent()->addChild(wizard, getZ());
    });
}

void KQProfileEdit::onEdit(int profileId) {
    const auto child = kq::Profile::getInstance()->findProfile(profileId);
    if (!child) return;
    // The function refers to the local child, so it may only run before onEdit() returns.
    answer([&] {
        if (Node* editor = KQProfileEditSingle::createView(*child)) getParent()->addChild(editor, getZ());
    });
}
