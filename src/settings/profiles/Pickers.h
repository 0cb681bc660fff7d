// The parts of a child's profile as things to choose, for every screen that offers one.
//
// A screen has whichever of these its layout holds: the groups "genders", "ages" and "grades", whose buttons are
// tagged with their values, and the picture "avatar", perhaps between "avatar_before" and "avatar_after".
#pragma once

#include "account/Avatars.h"

#include <optional>
#include <string>
#include <string_view>

#include "data/Records.h"
#include "engine/widgets/LayoutLoader.h"

namespace engine {
class TextField;
}

namespace settings {

using account::avatarCount;
using account::avatarPath;
/// None for a picture that is not on offer.
std::optional<int> avatarIndex(std::string_view path);

/// Adds the pickers' callbacks to the screen's own. They write to `child`, which must live as long as the screen.
engine::LayoutBindings withPickers(engine::Node& screen, kq::db::Profile& child, engine::LayoutBindings bindings);
/// Marks the child's choices in the pickers that the screen has.
void showChoices(engine::Node& screen, const kq::db::Profile& child);
/// Adds the group "grades" in place of the screen's "button_model", with a copy of that for each grade. The grade
/// chooser leaves out the grades that `isChooserGrade` refuses, in a row as wide as for all of them.
void addGradeButtons(engine::Node& screen, bool forChooser = false);
/// The course's grades 368 and 462 are not offered by the grade chooser.
bool isChooserGrade(int gradeId);

/// Prepares the screen's "textfield" for a child's name.
void setUpNameField(engine::Node& screen, const std::string& name);
/// What is in that field, without needless spaces.
std::string typedName(engine::Node& screen);
/// The key of the first complaint about the name or the gender; empty when there is none.
/// A child may keep the former name, in any letter case.
std::string_view findNameOrGenderFault(const kq::db::Profile& child, std::string_view formerName = {});

/// Shows the child in a card's "avatar" and "name", and in its "grade" if it has one, and tags it with the child's id.
void fillProfileCard(engine::Node& card, const kq::db::Profile& child);
/// The child's picture, or the first on offer when there is no such file.
std::string avatarPicture(const kq::db::Profile& child);

}  // namespace settings
