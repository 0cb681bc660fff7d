/*
 * Finds the text for a key in the display language, and keeps track of which language that is. One
 * shared Languages object holds both dictionaries, the stored ids and the override. A lookup goes
 * from the current id through findText to a dictionary, which reads its files at the first
 * question. Each change of the display language also passes through chooseVoices, so sounds and
 * pictures follow the texts.
 */
#include "core/kqhelper/Language.h"

#include <fmt/format.h>

#include <unordered_map>

#include "core/Json.h"
#include "core/TWDefault.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/Value.h"
#include "engine/draw/Texture.h"

namespace kqhelper::language {
namespace {

constexpr std::string_view displayKey = "key.display.language.id";
constexpr std::string_view learningKey = "key.learning.language.id";

/// One language's texts, read when the first is asked for: those of the screens, and the names of the course.
class Dictionary {
public:
    explicit Dictionary(std::string language) : _language(std::move(language)) {}

    // Screen texts are added first and add() keeps the first text of a key, so a course name
    // cannot replace a screen text. The file of course names may be absent.
    void load() {
        // Makes the map before filling it, so a language whose files give no texts still counts as
        // loaded and is not read again at each lookup.
        _texts.emplace();
        add(Json::fromFile(fmt::format("localizable/{}.json", _language)));
        const auto names = engine::files::readIfPresent(fmt::format("localizable/course-{}.json", _language));
        add(Json::fromText(names.value_or("")));
    }

    // The pointer leads into the map. It holds until init() replaces the dictionaries, so copy the
    // text rather than keep the pointer.
    const std::string* find(std::string_view key) {
        if (!_texts) load();
        const auto found = _texts->find(std::string(key));
        return found == _texts->end() ? nullptr : &found->second;
    }

private:
    void add(const Json& texts) {
        for (const auto& [key, text] : texts.getMembers()) {
            if (text.isString()) _texts->try_emplace(key, text.getRawString(""));
        }
    }

    std::string _language;
    std::optional<std::unordered_map<std::string, std::string>> _texts;
};

// The ids are read from the settings whenever one of these is made: at first use, and again when
// init() assigns a fresh one.
struct Languages {
    Dictionary english{"en-US"};
    Dictionary vietnamese{"vi"};
    int displayId = TWDefault::getInstance()->getIntegerForKey(displayKey, English);
    int learningId = TWDefault::getInstance()->getIntegerForKey(learningKey, English);
    std::optional<int> overridingId;
};

Languages& languages() {
    return engine::shared<Languages>();
}

// A null result leaves the fallback to the caller. With an id that is neither language, no
// dictionary is asked, not even the English one.
const std::string* findText(std::string_view key) {
    const int id = getDisplayLangId();
    if (id != English && id != Vietnamese) return nullptr;
    const std::string* text = id == Vietnamese ? languages().vietnamese.find(key) : nullptr;
    return text ? text : languages().english.find(key);
}

/// Zumbo and the names of the course speak the display language where they have a voice in it, and a picture with
/// words shows them in it where it has a version in it.
void chooseVoices() {
    // The empty variant clears an earlier "vi" when the language changes back.
    engine::audio::setVariant(isDisplayVNLang() ? "vi" : "");
    engine::textures::setVariant(isDisplayVNLang() ? "vi" : "");
}

}  // namespace

void init() {
    // Drops an override as well, so the voices must be chosen again afterwards.
    languages() = {};
    chooseVoices();
}

int getDisplayLangId() {
    return languages().overridingId.value_or(getChosenDisplayLangId());
}

int getChosenDisplayLangId() {
    return languages().displayId;
}

// Updates the copy in memory as well as the store, because getters read only the former. Under an
// override the voices stay with the override, since chooseVoices asks for the language shown now.
void setDisplayLangId(int id) {
    languages().displayId = id;
    TWDefault::getInstance()->setIntegerForKey(displayKey, id);
    chooseVoices();
}

int getLearningLangId() {
    return languages().learningId;
}

void setLearningLangId(int id) {
    languages().learningId = id;
    TWDefault::getInstance()->setIntegerForKey(learningKey, id);
}

void overrideDisplayLangId(std::optional<int> id) {
    languages().overridingId = id;
    chooseVoices();
}

// An absent key is told apart from a stored id, so the caller can choose its own default.
std::optional<int> getDisplayLangIdIn(const engine::Value& settings) {
    if (!settings.isMap() || !settings.has(displayKey)) return std::nullopt;
    return settings[displayKey].asInt();
}

bool isDisplayVNLang() {
    return getDisplayLangId() == Vietnamese;
}

std::string getLanguageCode(int id) {
    return id == English ? "en-US" : "vi-VN";
}

std::string getDisplayTextForKey(std::string_view key) {
    if (const std::string* text = findText(key)) return *text;
    if (!key.empty()) engine::missing::report("text", key);
    return std::string(key);
}

std::string getDisplayTextOrLiteral(std::string_view keyOrText) {
    const std::string* text = findText(keyOrText);
    return text ? *text : std::string(keyOrText);
}

// The key is built from kind and id: "skill" and 296 look up "course.skill.296". A missing name is
// not reported, as the stored one takes its place.
std::string getCourseName(std::string_view kind, int id, const std::string& stored) {
    const std::string* name = findText(fmt::format("course.{}.{}", kind, id));
    return name ? *name : stored;
}

// For an unknown key the pattern is the key itself, so fillings find a place only if it contains
// one.
std::string formatDisplayText(std::string_view key, std::initializer_list<string::Filling> fillings) {
    return string::fill(getDisplayTextForKey(key), fillings);
}

void setFontByLang(engine::Node* /*node*/, TextType /*role*/) {}

void setFontByLang(std::initializer_list<engine::Node*> /*nodes*/, TextType /*role*/) {}

std::string getFontByLang(TextType /*role*/) {
    return {};
}

}  // namespace kqhelper::language
