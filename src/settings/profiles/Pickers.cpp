/*
 * Supplies the choosers for a child's gender, age, grade and picture, together with the name
 * field, its checks and the profile card. The child's record holds the state: a tap writes the
 * button's tag, or the next picture's path, into the record, and the widgets are then redrawn from
 * it. Choosers that a layout lacks are passed over, so one set of callbacks serves different
 * screens. Complaints come back as text keys for a toast, and an empty key means that there is
 * none.
 */
#include "settings/profiles/Pickers.h"

#include <cctype>

#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "engine/Files.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"

using namespace engine;
using Child = kq::db::Profile;

namespace settings {
namespace {

constexpr int longestName = 10;
constexpr float gradePitch = 150;
constexpr float oneWordFontSize = 21;
constexpr int gradePictureCount = 4;
constexpr Color chosenGradeColor = kqhelper::ui::colorFromHex(0xFFD644);

// Buttons are matched by their tags, so a value that no button has, such as one not chosen yet,
// leaves the whole group dim. Children that are not buttons are skipped.
void markChosen(Node* group, int value) {
    if (!group) return;
    for (Node* child : group->getChildren()) {
        auto* button = dynamic_cast<Button*>(child);
        if (!button) continue;
        const bool isChosen = button->getTag() == value;
        button->setBright(isChosen);
        if (Node* tick = button->find("tick")) tick->setVisible(isChosen);
    }
}

/// The face of the boy or the girl not chosen stands faint beside the chosen one's, as it does while neither is.
void showGender(Node* genders, int gender) {
    // Opacity runs from 0 to 255, so this is about 27 percent.
    constexpr int faintFace = 69;
    if (!genders) return;
    markChosen(genders, gender);
    for (Node* button : genders->getChildren()) {
        if (Node* face = button->find("icon")) face->setOpacity(button->getTag() == gender ? 255 : faintFace);
    }
}

// Each child of the group must have the texts "sub" and "name", as the copies made by
// addGradeButtons() do.
void showGrade(Node* grades, int gradeId) {
    if (!grades) return;
    markChosen(grades, gradeId);
    for (Node* button : grades->getChildren()) {
        for (const char* label : {"sub", "name"}) {
            button->need<Text>(label)->setTextColor(button->getTag() == gradeId ? chosenGradeColor : colors::white);
        }
    }
}

void showAvatar(Node& screen, const Child& child) {
    // A picture that is not on offer counts as the first one here, so its neighbours are those of
    // index 0. The index before that is -1, which avatarPath() takes for the last picture.
    const int index = avatarIndex(child.avatar).value_or(0);
    if (auto* shown = screen.find<ImageView>("avatar")) shown->setPicture(avatarPicture(child));
    if (auto* before = screen.find<ImageView>("avatar_before")) before->setPicture(avatarPath(index - 1));
    if (auto* after = screen.find<ImageView>("avatar_after")) after->setPicture(avatarPath(index + 1));
}

// With no index to start from, a step of 1 gives -1 + 1 = 0, the first picture, and a step of -1
// gives 0 - 1 = -1, the last.
void stepAvatar(Node& screen, Child& child, int step) {
    // From a picture that is not on offer, the way leads to the first or to the last.
    child.avatar = avatarPath(avatarIndex(child.avatar).value_or(step > 0 ? -1 : 0) + step);
    kqhelper::ui::playTap();
    showAvatar(screen, child);
    Node* picture = screen.need("avatar");
    // Quick taps would otherwise leave an earlier scaling running against the new one.
    picture->stopAllActions();
    picture->setScale(0.8f);
    picture->run(easeBackOut(scaleTo(0.25f, 1)));
}

}  // namespace

std::optional<int> avatarIndex(std::string_view path) {
    // An empty text is found in every path, so without this test the loop would answer 0.
    if (path.empty()) return std::nullopt;  // a child with no picture has none on offer either
    for (int index = 0; index < avatarCount; ++index) {
        // The search is for the given path inside the offered one, so a file name without its
        // folder is recognised too. The first match wins.
        if (avatarPath(index).find(path) != std::string::npos) return index;
    }
    return std::nullopt;
}

std::string avatarPicture(const Child& child) {
    // Only what is shown falls back to the first picture; the child's record keeps its path.
    return files::exists(child.avatar) ? child.avatar : avatarPath(0);
}

LayoutBindings withPickers(Node& screen, Child& child, LayoutBindings bindings) {
    // One handler serves several fields: it keeps the pointer to the member by value. The screen
    // and the child are kept by reference, because the taps come long after this function has
    // returned and must change the caller's own record.
    const auto choose = [&](int Child::*field) -> WidgetHandler {
        return [&screen, &child, field](Widget* button) {
            kqhelper::ui::playTap();
            child.*field = button->getTag();
            showChoices(screen, child);
        };
    };
    bindings.insert(bindings.end(), {{"onSelectMale", choose(&Child::gender)},
                                     {"onSelectFemale", choose(&Child::gender)},
                                     {"onAge", choose(&Child::age)},
                                     {"onGrade", choose(&Child::grade_id)},
                                     {"onNextAvatar", [&] { stepAvatar(screen, child, 1); }},
                                     {"onPrevAvatar", [&] { stepAvatar(screen, child, -1); }}});
    return bindings;
}

void showChoices(Node& screen, const Child& child) {
    showGender(screen.find("genders"), child.gender);
    markChosen(screen.find("ages"), child.age);
    showGrade(screen.find("grades"), child.grade_id);
    showAvatar(screen, child);
}

bool isChooserGrade(int gradeId) {
    return gradeId != 368 && gradeId != 462;
}

void addGradeButtons(Node& screen, bool forChooser) {
    const auto& grades = kq::Curriculum::getInstance()->grades;
    auto* model = screen.need<Button>("button_model");
    const Size size = model->getContentSize();
    // The row reaches from the left edge of the first button to the right edge of the last: five
    // grades and a button 120 wide make 150 * 4 + 120 = 720. The count becomes a float before 1 is
    // taken off, because an unsigned 0 would wrap around.
    auto* row = model->getParent()->add<Layout>(
        Size{gradePitch * (static_cast<float>(grades.size()) - 1) + size.width, size.height});
    row->setName("grades");
    row->setAnchorPoint(anchor::center);
    row->setPosition(model->getPosition());

    for (int index = 0; const kq::db::Grade& grade : grades) {
        // The index moves on only for a grade that gets a button, so one that is left out leaves
        // no gap between its neighbours.
        if (forChooser && !isChooserGrade(grade.grade_id)) continue;
        auto* button = model->clone<Button>();
        button->setName(fmt::format("grade_{}", grade.grade_id));
        button->setTag(grade.grade_id);
        button->setPosition(size.center() + Vec2{gradePitch * static_cast<float>(index), 0});
        // Four pictures take turns, so the fifth button has grade_0.png again. The index is raised
        // here, after its last use in this pass.
        button->need<ImageView>("icon")->setPicture(fmt::format("profile/grade_{}.png", index++ % gradePictureCount));

        // "Grade 1" shows its number large; "Kindergarten" and "Mẫu giáo" are one name.
        const std::string shown = kqhelper::language::getCourseName("grade", grade.grade_id, grade.name);
        const size_t lastSpace = shown.rfind(' ');
        // "Grade 1" has a space and ends in a digit, so it is split; "Mẫu giáo" has a space but no
        // digit at its end and stays whole. An empty name has no space, so back() is not reached
        // for it. The cast is needed because isdigit() must not be given a negative char, which a
        // byte of an accented letter can be.
        const bool isOneWord =
            lastSpace == std::string::npos || !std::isdigit(static_cast<unsigned char>(shown.back()));
        auto* sub = button->need<Text>("sub");
        auto* name = button->need<Text>("name");
        // For "Grade 1" the last space is at 5, which gives "Grade" here and "1" in the line
        // below.
        sub->setText(isOneWord ? "" : shown.substr(0, lastSpace));
        name->setText(isOneWord ? shown : shown.substr(lastSpace + 1));
        if (isOneWord) {
            name->setFontSize(oneWordFontSize);
            // A name without a second line stands halfway between the two: with lines at 60 and 20
            // it goes to 40.
            name->setY((name->getY() + sub->getY()) / 2);
        }
        row->addChild(button);
    }
    // Until here the model was needed for its copies, its parent and its position.
    model->removeFromParent();
}

void setUpNameField(Node& screen, const std::string& name) {
    auto* field = screen.need<TextField>("textfield");
    field->setMaxLength(longestName);
    field->setText(name);
    // Set after the text, so that filling in the name cannot sound like typing.
    field->onChange(kqhelper::ui::playTap);
}

// Spaces around a name, or a name of spaces only, would make a child whom no list tells apart.
std::string typedName(Node& screen) {
    // A name of spaces only comes out empty, which findNameOrGenderFault() then reports.
    return kqhelper::string::normalizeSpaces(screen.need<TextField>("textfield")->getText());
}

std::string_view findNameOrGenderFault(const Child& child, std::string_view formerName) {
    using kqhelper::string::toLower;
    if (child.name.empty()) return "error.profile.name.empty";
    if (!kqhelper::string::isNotContainSpecial(child.name)) return "error.profile.name.special";
    // Changing "Anna" to "ANNA" skips the search, which would otherwise come upon the same child's
    // own name. For a new child the former name is empty and the search takes place, since an
    // empty name has been refused above.
    if (toLower(child.name) != toLower(formerName) && kq::Profile::checkDuplicatedName(child.name)) {
        return "error.profile.name.duplicate";
    }
    if (child.gender != Child::boy && child.gender != Child::girl) return "error.profile.gender.empty";
    return {};
}

void fillProfileCard(Node& card, const Child& child) {
    // The screens' handlers take the id from the parent of the tapped widget, so those widgets
    // must be direct children of the card.
    card.setTag(child.profile_id);
    card.need<ImageView>("avatar")->setPicture(avatarPicture(child));
    card.need<Text>("name")->setText(child.name);
    // A card without a "grade" text is allowed, while "avatar" and "name" are required.
    if (auto* grade = card.find<Text>("grade")) {
        grade->setText(kqhelper::language::getCourseName(
            "grade", child.grade_id, kq::Curriculum::getInstance()->getGradeNameById(child.grade_id)));
    }
}

}  // namespace settings
