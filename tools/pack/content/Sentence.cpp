/*
 * Compiles a line of marked-up text into the JSON of a sentence, and has its words recorded on the
 * way. compileSentence cuts the line at its markup and feeds the pieces, left to right, to a
 * SentenceBuilder, which numbers them. Wording splits each piece of text into what is shown and
 * what is said, and the recorder is called with the second alone. The closing punctuation travels
 * apart from the pieces, since it belongs to the sentence as well as to the voice of its last
 * words.
 */
#include "tools/pack/content/Sentence.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "tools/pack/Expand.h"

namespace pack::content {

namespace {

// The parameter is an unsigned char because std::isalnum is undefined for the negative values that
// a plain char may have.
bool hasWords(std::string_view text) {
    // A byte of a letter beyond ASCII, as in "ở", counts as a word too.
    return std::ranges::any_of(text, [](unsigned char c) { return std::isalnum(c) || c >= 0x80; });
}

std::string spokenSign(const std::string& word, Language language) {
    static const std::map<std::string, std::string> english{{"+", "plus"},         {"-", "minus"}, {"−", "minus"},
                                                            {"=", "equals"},       {"×", "times"}, {"<", "less than"},
                                                            {">", "greater than"}, {"?", "what"},  {"___", "what"}};
    // As a teacher reads "3 + 2 = ?": "ba cộng hai bằng mấy".
    static const std::map<std::string, std::string> vietnamese{{"+", "cộng"},    {"-", "trừ"},  {"−", "trừ"},
                                                               {"=", "bằng"},    {"×", "nhân"}, {"<", "bé hơn"},
                                                               {">", "lớn hơn"}, {"?", "mấy"},  {"___", "mấy"}};
    const auto& signs = language == Language::english ? english : vietnamese;
    // Only a whole word is a sign: "3 + 2" is said with "plus", while "3+2" and "-5" stay as they
    // are.
    const auto sign = signs.find(word);
    return sign == signs.end() ? word : sign->second;
}

void appendWord(std::string& text, const std::string& word) {
    if (!text.empty() && !word.empty()) text += ' ';
    text += word;
}

/// Gathers the three lists of a sentence, in which a part's order ties it to its choices or its slot.
class SentenceBuilder {
public:
    SentenceBuilder(const Recorder& record, Language language) : _record(record), _language(language) {}

    void toggleHighlight() { _highlight = !_highlight; }
    bool isHighlighting() const { return _highlight; }

    /// `ending` is spoken with the words, for the tune of a question.
    void addText(const std::string& source, const std::string& ending) {
        // A piece that shows nothing, such as the space between two slots, makes no part and uses
        // up no order.
        if (!Wording(source, _language).shown.empty()) addPart("template", voiced(source, ending));
    }

    void addSlot(const std::string& key, int index, bool withIcon) {
        // The order must be read before addPart adds the part, which then gets the same number. In
        // "Which has [more|fewer] <name_n>?" the text is 0, the choices 1 and the slot 2.
        _slots.push(Json::object({{"order", nextOrder()}, {"index", index}, {"type", key}}));
        addPart("optional", Json::object({{"show_icon", withIcon}}));
    }

    void addChoices(const std::string& source, const std::string& ending) {
        // Nine digits at most keep std::stoi within the range of an int.
        static const std::regex numbered(R"((-?\d{1,9})=(.*))");
        Json choices = Json::array();
        int value = 0;
        for (const std::string& choice : split(source, '|')) {
            std::smatch match;
            const bool hasValue = std::regex_match(choice, match, numbered);
            if (hasValue) value = std::stoi(match[1]);
            // A choice without a number counts on from the one before: "5=five|six|9=nine" gives
            // 5, 6 and 9, and "more|fewer" gives 0 and 1.
            choices.push(voiced(hasValue ? match.str(2) : choice, ending).set("value", value++));
        }
        _keywords.push(Json::object({{"order", nextOrder()}, {"keyword", choices}}));
        addPart("keyword", Json::object());
    }

    Json finish(const std::string& ending) const {
        return Json::object({{"template", _parts}, {"keyword", _keywords}, {"optional", _slots}, {"ending", ending}});
    }

private:
    int nextOrder() const { return static_cast<int>(_parts.items().size()); }

    void addPart(const char* type, Json part) {
        _parts.push(part.set("order", nextOrder()).set("type", type).set("highlight", _highlight));
    }

    Json voiced(const std::string& source, const std::string& ending) const {
        const Wording wording(source, _language);
        Json text = Json::object({{"text", wording.shown}});
        if (wording.spoken.empty()) return text;
        // The ending goes to the recorder but not into "text"; finish hands it over separately.
        return text.set("audios", Json::array({Json::object({{"path", _record(wording.spoken + ending)}})}));
    }

    // Held by reference, so the recorder must outlive the builder.
    const Recorder& _record;
    Language _language;
    Json _parts = Json::array();
    Json _keywords = Json::array();
    Json _slots = Json::array();
    bool _highlight = false;
};

}  // namespace

const char* codeOf(Language language) {
    return language == Language::english ? "en" : "vi";
}

Wording::Wording(std::string_view source, Language language) {
    const std::vector<std::string> words = split(source, ' ');
    for (const std::string& word : words) {
        const std::size_t mark = word.find('~');
        if (mark == std::string::npos) {
            appendWord(shown, word);
            // A mark that opens a text closes the part before it, as in "<name_n>? Count them".
            const bool closesEarlierPart =
                &word == &words.front() && words.size() > 1 && word.find_first_not_of("?!.,:") == std::string::npos;
            // A "?" that is the whole text still counts as a sign, and is said as "what" in
            // English.
            if (!closesEarlierPart) appendWord(spoken, spokenSign(word, language));
            continue;
        }
        std::string said = word.substr(mark + 1);
        // Punctuation after the mark is both shown and said: "cm~centimeters?" shows "cm?" and
        // says "centimeters?". If nothing but punctuation follows, npos + 1 wraps to 0 and all of
        // it is shown.
        const std::size_t punctuation = said.find_last_not_of("?!.,:") + 1;
        appendWord(shown, word.substr(0, mark) + said.substr(punctuation));
        // Words are split at spaces, so an underscore joins several spoken ones:
        // "3/4~three_quarters" says "three quarters".
        std::ranges::replace(said, '_', ' ');
        appendWord(spoken, said);
    }
    if (!hasWords(spoken)) spoken.clear();
}

Json compileSentence(const Json& line, const Recorder& record, Language language) {
    // The groups are a slot's key, its index, its icon flag, and the choices. A "<" that opens no
    // slot, as in "3 < 5", stays text.
    static const std::regex markup(R"(<([a-z][a-z_0-9]*)(?::(\d{1,3}))?( icon)?>|\[([^\[\]]*)\]|\*)");

    std::string text = line.string();
    // In "3 + 2 = ?" the "?" stands for the unknown, so it stays in the text to be said as a word.
    const bool hasEnding = text.size() > 1 && text.find_last_of("?!.:") == text.size() - 1 && !text.ends_with(" ?");
    const std::string ending = hasEnding ? text.substr(text.size() - 1) : "";
    text.resize(text.size() - ending.size());

    SentenceBuilder sentence(record, language);
    const auto addText = [&](const std::string& words, const std::string& tune) {
        // Matched brackets never get here, as the markup has consumed them.
        if (words.find_first_of("[]") != std::string::npos) line.fail("a \"[\" and its \"]\" do not match");
        sentence.addText(words, tune);
    };
    // The match points into `text`, so the body must leave `text` alone until the suffix has been
    // copied out.
    for (std::smatch match; std::regex_search(text, match, markup); text = match.suffix().str()) {
        addText(match.prefix(), "");
        if (match[1].matched) {
            sentence.addSlot(match[1], match[2].matched ? std::stoi(match[2]) : 0, match[3].matched);
        } else if (match[4].matched) {
            // Choices that close the line carry its tune: "Which has [more|fewer]?" records
            // "more?" and "fewer?". This test relies on the ending having been cut off above.
            sentence.addChoices(match[4], match.suffix().length() == 0 ? ending : "");
        } else {
            sentence.toggleHighlight();
        }
    }
    addText(text, ending);
    if (sentence.isHighlighting()) line.fail("a \"*\" opens a highlight that nothing closes");
    return sentence.finish(ending);
}

}  // namespace pack::content
