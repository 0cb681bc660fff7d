#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tools/pack/Json.h"

namespace pack::content {

/// The languages of the course's texts.
enum class Language { english, vietnamese };

/// The code of the language in the app's files: "en" or "vi".
const char* codeOf(Language language);

/// A text as it is shown, and as it is said: "5 cm~centimeters + 2" is shown as "5 cm + 2".
struct Wording {
    explicit Wording(std::string_view source, Language language = Language::english);

    std::string shown;
    /// Signs are in words. Empty when there is nothing to say.
    std::string spoken;
};

/// Makes the recording of some words, and gives its path within the archive.
using Recorder = std::function<std::string(const std::string& words)>;

/// A sentence of "question.json", from a line such as "Which has [more|fewer] <name_n>?".
Json compileSentence(const Json& line, const Recorder& record, Language language = Language::english);

}  // namespace pack::content
