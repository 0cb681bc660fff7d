#pragma once

#include <string>

namespace engine::words {

/// A whole number in words, as a child says it: "twenty-one", "one hundred five", "minus three".
std::string english(int number);
/// "first", "twenty-second", "hundredth".
std::string englishOrdinal(int number);

/// A whole number in Vietnamese words, as a teacher reads it: "hai mươi mốt" (21), "mười lăm" (15), "hai mươi tư" (24),
/// "một trăm lẻ năm" (105), "một nghìn không trăm mười" (1010), "âm ba" (-3).
std::string vietnamese(int number);
/// "thứ nhất", "thứ hai", "thứ tư", "thứ hai mươi mốt".
std::string vietnameseOrdinal(int number);

}  // namespace engine::words
