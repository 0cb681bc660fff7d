/*
 * Fills the open parts of a quiz's questions and reads the questions back as text, highlights or
 * voice files. The setters store lists of texts or a chosen keyword in the parts themselves, and
 * each reader looks up the entry at the part's index when it is called, so a later filling shows
 * at once. Both ways of building a line, compose and getQuestionTextValueCmp, go through
 * appendWord; only the first applies the typography and the capitals. An index out of range reads
 * as empty throughout.
 */
#include "quiz/framework/QuestionStore.h"

#include <algorithm>

#include "core/kqhelper/String.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/framework/QuizContent.h"

namespace math::question {
namespace {

using resource::Text;
using Type = Structure::Type;

/// Hidden letters that keep a picture's room in the line.
constexpr std::string_view pictureRoom = "###";

template <class T>
const T* entryAt(const std::vector<T>& list, int index) {
    // The pointer leads into the list itself, so it holds only until the list is changed.
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

/// Null while nothing fills the part.
const Text* filledText(const Structure& part) {
    if (part.type == Type::Optional) return entryAt(part.optionalTexts, part.optionalIndex);
    if (part.type == Type::Fixed) return &part.text;
    const Keyword* keyword = entryAt(part.keywords, part.selectedKeyword);
    return keyword ? &keyword->text : nullptr;
}

Text textOf(const Structure& part) {
    const Text* text = filledText(part);
    return text ? *text : Text{};
}

/// Whether the part leaves a gap in the sentence: one of a key or a choice that shows nothing, being left open or
/// filled with blanks alone. A fixed part is the question's own words.
bool isOpen(const Structure& part) {
    return part.type != Type::Fixed && kqhelper::string::normalizeSpaces(textOf(part).text).empty();
}

int characterCount(std::string_view text) {
    // In UTF-8 every byte but a character's first has the form 10xxxxxx, so skipping those counts
    // characters: "dài" has four bytes but counts as three. Highlights rely on this.
    return static_cast<int>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

/// Whether a word appended to the line opens a sentence: the line is empty, or its last sentence has ended.
bool opensSentence(std::string_view line) {
    const std::size_t last = line.find_last_not_of(' ');
    return last == std::string_view::npos || std::string_view(".!?").find(line[last]) != std::string_view::npos;
}

/// Returns the word that was appended. A value that fills a part is drawn as blocks draw it, so that "4-1=3" shows
/// as a sentence with a minus sign, and takes a capital where it opens a sentence, as a thing's name may
/// ("<name_1> dài bao nhiêu inch?").
std::string appendWord(std::string& line, const Structure& part, bool drawn = false) {
    std::string word = kqhelper::string::normalizeSpaces(textOf(part).text);
    if (drawn && part.type == Type::Optional) word = text::typeset(word);
    // Must come before the word is appended, as it looks at how the line ends so far.
    if (drawn && opensSentence(line)) word = text::capitalized(word);
    // Punctuation at the head of a word closes up to the text before it; other words are set off
    // by a space. The returned word leaves that space out, so its length is that of the highlight.
    if (!line.empty() && word.find_first_of("!,.:?") != 0) line += ' ';
    line += word;
    return word;
}

void chooseKeyword(Question& question, int value) {
    for (Structure& part : question.parts) {
        const auto choice = std::ranges::find(part.keywords, value, &Keyword::value);
        // A part without this value keeps its former choice, and of several choices with the same
        // value the first one wins.
        if (choice != part.keywords.end()) part.selectedKeyword = static_cast<int>(choice - part.keywords.begin());
    }
}

}  // namespace

const Question& QuestionStore::questionAt(int index) const {
    // Static, so that the reference handed out for a missing question stays valid.
    static const Question none;
    const Question* question = entryAt(_questions, index);
    return question ? *question : none;
}

const Question& QuestionStore::getData() const {
    // With five questions and the index at 5, this is question 4. Without any question the index
    // becomes -1, which questionAt answers with its empty question.
    return questionAt(std::min(_currentIndex, getNumberQuestions() - 1));
}

std::string QuestionStore::getKeywordByIndex(int index) const {
    for (const Structure& part : getData().parts) {
        if (const Keyword* keyword = entryAt(part.keywords, index)) return keyword->text.text;
    }
    return {};
}

const Structure* QuestionStore::firstKeywordPart() const {
    const std::vector<Structure>& parts = getData().parts;
    const auto part = std::ranges::find(parts, Type::Keyword, &Structure::type);
    return part == parts.end() ? nullptr : &*part;
}

int QuestionStore::getSelectedKeywordIndex() const {
    const Structure* part = firstKeywordPart();
    return part ? part->selectedKeyword : noKeyword;
}

std::string QuestionStore::getSelectedKeyword() const {
    const Structure* part = firstKeywordPart();
    return part ? textOf(*part).text : "";
}

std::vector<std::string> QuestionStore::getOptionalKeys() const {
    std::vector<std::string> keys;
    for (const Question& question : _questions) {
        for (const Structure& part : question.parts) {
            // The keys stay in the order in which they first appear.
            if (part.type == Type::Optional && std::ranges::count(keys, part.optionalKey) == 0)
                keys.push_back(part.optionalKey);
        }
    }
    return keys;
}

void QuestionStore::fill(Question& question, std::string_view key, const std::vector<Text>& texts,
                         const Images& pictures) {
    for (Structure& part : question.parts) {
        if (part.type != Type::Optional || part.optionalKey != key) continue;
        const ImageRef* picture = entryAt(pictures, part.optionalIndex);
        // The part takes the whole list and picks its entry by index when read, so a list that is
        // too short leaves it open.
        part.optionalTexts = texts;
        // Reset on every filling: one that passes no pictures also clears the icon that an earlier
        // one set. A part that is to show its icon must therefore get its items last.
        part.iconPath = part.showIcon && picture && *picture ? (*picture)->path : "";
    }
}

void QuestionStore::fill(std::string_view key, const std::vector<Text>& texts, const Images& pictures) {
    for (Question& question : _questions) fill(question, key, texts, pictures);
}

void QuestionStore::setOptionalTexts(std::string_view key, const Images& items) {
    std::vector<Text> texts;
    // A null item still takes up an entry, as the parts find theirs by position.
    for (const ImageRef& item : items) texts.push_back(item ? item->getTextValue(key) : Text{});
    fill(key, texts, items);
}

void QuestionStore::setOptionalTexts(std::string_view key, const std::vector<Text>& texts) {
    fill(key, texts, {});
}

void QuestionStore::setOptionalTexts(int question, std::string_view key, const std::vector<Text>& texts) {
    if (question >= 0 && question < getNumberQuestions()) fill(_questions[question], key, texts, {});
}

void QuestionStore::setOptionalTexts(const Images& items) {
    for (const std::string& key : getOptionalKeys()) setOptionalTexts(key, items);
}

void QuestionStore::setOptionalTextsComp(std::string_view key, const Images& items) {
    std::vector<Text> texts;
    for (const ImageRef& item : items) {
        texts.push_back(item ? Text{.text = std::to_string(item->getComparisonValue(key)),
                                    .voices = item->getTextValue("name_1").voices}
                             : Text{});
    }
    // No pictures are passed, so these parts lose any icon they had.
    fill(key, texts, {});
}

void QuestionStore::setKeywordValue(int value) {
    for (Question& question : _questions) chooseKeyword(question, value);
}

void QuestionStore::setKeywordValues(const std::vector<int>& values) {
    // Values beyond the last question are ignored, and questions beyond the last value keep their
    // choice.
    for (std::size_t i = 0; i < std::min(values.size(), _questions.size()); ++i)
        chooseKeyword(_questions[i], values[i]);
}

std::vector<Text> QuestionStore::getQuestionTexts(int index) const {
    std::vector<Text> texts;
    for (const Structure& part : questionAt(index).parts) texts.push_back(textOf(part));
    return texts;
}

Composition QuestionStore::compose(int index) const {
    const Question& question = questionAt(index);
    Composition line;
    for (const Structure& part : question.parts) {
        const std::string word = appendWord(line.text, part, true);
        // Counted after the word is in the line, so a highlight starts at the end less the word's
        // length. "Có" followed by "ba" gives "Có ba" with an end of 5 and a length of 2, hence a
        // start of 3.
        const int end = characterCount(line.text);
        const int length = characterCount(word);
        if (part.highlight) line.highlights.push_back({end - length, length, getHighlightColor(word)});
        if (!part.iconPath.empty()) {
            line.highlights.push_back({.start = end, .length = characterCount(pictureRoom), .path = part.iconPath});
            // The room becomes part of the text, so the positions of later words count it too.
            line.text += pictureRoom;
        }
    }
    // The ending follows without a space. A question without parts, as a missing one is, stays
    // empty.
    if (!question.parts.empty()) line.text += kqhelper::string::normalizeSpaces(question.ending);
    return line;
}

std::string QuestionStore::getQuestionTextValueCmp(int index) const {
    std::string line;
    // Neither typeset nor capitalized, and without the ending or the room for pictures, so that
    // none of these can make equal questions differ.
    for (const Structure& part : questionAt(index).parts) appendWord(line, part);
    return line;
}

std::vector<std::string> QuestionStore::getQuestionTextValuesCmp() const {
    std::vector<std::string> lines;
    for (int i = 0; i < getNumberQuestions(); ++i) lines.push_back(getQuestionTextValueCmp(i));
    return lines;
}

std::vector<std::string> QuestionStore::getQuestionVoices(int voiceId, int index) const {
    std::vector<std::string> files;
    // The files come in the order of the parts, as the sentence reads.
    for (const Text& text : getQuestionTexts(index))
        std::ranges::copy(text.getVoices(voiceId), std::back_inserter(files));
    return files;
}

bool QuestionStore::hasOpenPart() const {
    return std::ranges::any_of(getData().parts, isOpen);
}

std::string QuestionStore::firstEmptyPart() const {
    for (const Question& question : _questions) {
        for (const Structure& part : question.parts) {
            if (!isOpen(part)) continue;
            if (part.type == Type::Keyword) {
                std::string choices;
                for (const Keyword& keyword : part.keywords)
                    choices += (choices.empty() ? "" : "|") + keyword.text.text;
                return "[" + choices + "]";
            }
            // The index is written only above 0: "name_1" at index 0 gives "<name_1>", at index 1
            // "<name_1:1>".
            return "<" + part.optionalKey + (part.optionalIndex > 0 ? ":" + std::to_string(part.optionalIndex) : "") +
                   ">";
        }
    }
    return {};
}

engine::Color QuestionStore::getHighlightColor(std::string_view shown) {
    // A word shown in another language is first found in the table of colours, which knows its English.
    std::string word(shown);
    for (const ImageRef& color : QuizContent::getColors()) {
        if (color->getText("name_1") == shown) word = color->getText("name_1", MathLanguage::English);
    }
    const engine::Color named = QuizContent::getColor4B(word);
    // White is taken as the sign of a word that names no colour, so the word "white" itself, in
    // capitals or not, has to be told apart from it.
    const bool unknown = named == engine::colors::white && kqhelper::string::toLower(word) != "white";
    // Black would not show on the question's plate.
    return unknown || named == engine::colors::black ? QuizContent::getColor4B("orange") : named;
}

}  // namespace math::question
