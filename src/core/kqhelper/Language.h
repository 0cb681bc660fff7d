#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/kqhelper/String.h"

namespace engine {
class Node;
class Text;
class Value;
}  // namespace engine

/// The language of buttons, titles and messages, and their texts.
namespace kqhelper::language {

/// The ids are stored and sent as plain numbers, and a stored one may be neither of these.
enum LangId : int { English = 1, Vietnamese = 4 };

/// Reads the stored ids afresh, and forgets both dictionaries: each is read again when its first text is asked for,
/// so that a launch whose first screen shows none does not wait for them.
void init();

/// The language in which texts are shown now: the override when there is one, else the chosen one.
int getDisplayLangId();
/// The language that the parent chose, whatever the override.
int getChosenDisplayLangId();
/// Stores the choice. Screens that are already shown keep their texts until they are relabelled.
void setDisplayLangId(int id);
/// Shows texts in another language without storing it; none goes back to the chosen one.
void overrideDisplayLangId(std::optional<int> id);
/// The display language chosen in settings that are not the running app's, such as those of a data folder that it
/// cannot open; none when they hold no choice.
std::optional<int> getDisplayLangIdIn(const engine::Value& settings);
bool isDisplayVNLang();
/// The language that the child learns in, stored apart from the display language; English until one is chosen.
int getLearningLangId();
void setLearningLangId(int id);

/// "en-US" for English and "vi-VN" for every other id.
std::string getLanguageCode(int id);

/// The display language's name of a grade, skill or lesson ("grade", "skill", "lesson"), or the stored one for a
/// grade, skill or lesson that this build of the app does not know.
std::string getCourseName(std::string_view kind, int id, const std::string& stored);

/// Vietnamese falls back to English, and English to the key itself, which is then recorded as missing.
std::string getDisplayTextForKey(std::string_view key);
/// The same for what may be a key or a finished text, such as a server's message: nothing is recorded.
std::string getDisplayTextOrLiteral(std::string_view keyOrText);
/// The key's text with its %s and %d filled in: `formatDisplayText("otp.sent", {phone, seconds})`.
std::string formatDisplayText(std::string_view key, std::initializer_list<string::Filling> fillings);
void setDisplayTextByKey(engine::Text* label, std::string_view key);

/// What a text is for, where a language might want a font of its own for it.
enum class TextType { Body, Title, Button };
/// Both languages are written in the fonts that the layouts set, which hold every Vietnamese letter: the nodes keep
/// their fonts.
void setFontByLang(engine::Node* node, TextType role);
void setFontByLang(std::initializer_list<engine::Node*> nodes, TextType role);
/// Empty: no language has a font of its own.
std::string getFontByLang(TextType role);

}  // namespace kqhelper::language
