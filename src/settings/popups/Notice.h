// What the messages from the servers share: their wording, and the card that fits around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace settings {

/// The display language's member of a JSON object, which may be empty. None for a text that is no object.
std::optional<std::string> inDisplayLanguage(const std::string& text, std::string_view englishMember = "en");

/// A message may end in "|" and the caption of its button.
struct Message {
    explicit Message(const std::string& text);

    std::string body;
    std::optional<std::string> caption;
};

/// Fills a notice's "title" and "message", and its "lb.announcement.ok" under them where it has one, which goes when
/// the note is empty; then sizes its panel around them. Texts that are too long scroll.
void fillNotice(engine::Node& popup, std::string_view panelName, const std::string& title, const std::string& message,
                const std::string& note = {});

}  // namespace settings
