#include "core/kqhelper/Language.h"

#include <unordered_map>

#include "core/Json.h"
#include "core/TWDefault.h"
#include "engine/Log.h"
#include "engine/Shared.h"

namespace kqhelper::language {
namespace {

constexpr std::string_view displayKey = "key.display.language.id";

/// One language's texts, read when the first is asked for.
class Dictionary {
public:
    explicit Dictionary(std::string file) : _file(std::move(file)) {}

    void load() {
        _texts.emplace();
        for (const auto& [key, text] : Json::fromFile(_file).getMembers()) {
            if (text.isString()) _texts->try_emplace(key, text.getRawString(""));
        }
    }

    const std::string* find(std::string_view key) {
        if (!_texts) load();
        const auto found = _texts->find(std::string(key));
        return found == _texts->end() ? nullptr : &found->second;
    }

private:
    std::string _file;
    std::optional<std::unordered_map<std::string, std::string>> _texts;
};

struct Languages {
    Dictionary english{"localizable/en-US.json"};
    Dictionary vietnamese{"localizable/vi.json"};
    int displayId = TWDefault::getInstance()->getIntegerForKey(displayKey, English);
    std::optional<int> overridingId;
};

Languages& languages() {
    return engine::shared<Languages>();
}

const std::string* findText(std::string_view key) {
    const int id = getDisplayLangId();
    if (id != English && id != Vietnamese) return nullptr;
    const std::string* text = id == Vietnamese ? languages().vietnamese.find(key) : nullptr;
    return text ? text : languages().english.find(key);
}

}  // namespace

void init() {
    languages() = {};
    init(Vietnamese);
    init(English);
}

void init(LangId id) {
    if (id == English) languages().english.load();
    if (id == Vietnamese) languages().vietnamese.load();
}

int getDisplayLangId() {
    return languages().overridingId.value_or(getChosenDisplayLangId());
}

int getChosenDisplayLangId() {
    return languages().displayId;
}

void setDisplayLangId(int id) {
    languages().displayId = id;
    TWDefault::getInstance()->setIntegerForKey(displayKey, id);
}

void overrideDisplayLangId(std::optional<int> id) {
    languages().overridingId = id;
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

std::string formatDisplayText(std::string_view key, std::initializer_list<string::Filling> fillings) {
    return string::fill(getDisplayTextForKey(key), fillings);
}

}  // namespace kqhelper::language
