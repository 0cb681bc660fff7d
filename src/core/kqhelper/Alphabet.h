#pragma once

#include <string_view>

/// The English and Vietnamese letters. The four tables are aligned character by character.
namespace kqhelper::string {

constexpr std::string_view u_lower_characters =
    "abcdefghijklmnopqrstuvwxyzáàảãạăắằẳẵặâấầẩẫậđéèẻẽẹêếềểễệíìỉĩịóòỏõọôốồổỗộơớờởỡợúùủũụưứừửữựýỳỷỹỵæçëîïœûüÿñ";
constexpr std::string_view u_upper_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÀẢÃẠĂẮẰẲẴẶÂẤẦẨẪẬĐÉÈẺẼẸÊẾỀỂỄỆÍÌỈĨỊÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢÚÙỦŨỤƯỨỪỬỮỰÝỲỶỸỴÆÇËÎÏŒÛÜŸÑ";
constexpr std::string_view u_lower_characters_no_accents =
    "abcdefghijklmnopqrstuvwxyzaaaaaaaaaaaaaaaaadeeeeeeeeeeeiiiiiooooooooooooooooouuuuuuuuuuuyyyyyæçëîïœûüÿñ";
constexpr std::string_view u_upper_characters_no_accents =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZAAAAAAAAAAAAAAAAADEEEEEEEEEEEIIIIIOOOOOOOOOOOOOOOOOUUUUUUUUUUUYYYYYÆÇËÎÏŒÛÜŸÑ";

}  // namespace kqhelper::string
