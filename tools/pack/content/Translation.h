#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "tools/pack/Json.h"

namespace pack::content {

/// The Vietnamese of the course's texts, from the "vietnamese" sections: {"How many <name_n> are there?": "Có bao nhiêu
/// <name_n>?"}. A "#" in both stands for any whole number, so that "Count to #" serves "Count to 3" and "Count to 10".
/// "one [special]" is the Vietnamese of "one" in the table or the activity "special" alone.
class Translations {
public:
    /// Fails on an English text that has another Vietnamese already.
    void addAll(const Json& section);

    /// The Vietnamese of the text, in which the numbers of the English take the places of the "#"s. None when there is
    /// none; the text is then noted among the untranslated, with where it was written.
    std::optional<std::string> of(const Json& english, std::string_view context = {}) const;
    /// The same, noting nothing.
    std::optional<std::string> find(const std::string& english, std::string_view context = {}) const;

    /// The texts that had none, each with the first place that asked for it.
    const std::map<std::string, Origin>& untranslated() const { return _untranslated; }

private:
    std::map<std::string, std::pair<std::string, Origin>> _vietnamese;
    /// A lookup notes what it could not find, for the report that lists them.
    mutable std::map<std::string, Origin> _untranslated;
};

}  // namespace pack::content
