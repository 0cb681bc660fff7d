#include "tools/pack/content/Activity.h"

#include <regex>

#include "tools/pack/Expand.h"
#include "tools/pack/content/Folder.h"

namespace pack::content {

namespace {

/// Writes out dotted keys, ranges ("1..5") and, under a key that has "size" in it, sizes ("170x120").
Json writtenOut(const Json& value, std::string_view key = {}) {
    static const std::regex range(R"((-?\d{1,9})\.\.(-?\d{1,9}))");
    static const std::regex size(R"((\d{1,9})x(\d{1,9}))");

    if (value.isString()) {
        std::smatch match;
        const auto pair = [&](const char* first, const char* second) {
            return Json::object({{first, std::stoi(match[1])}, {second, std::stoi(match[2])}}).from(value.origin());
        };
        if (std::regex_match(value.string(), match, range)) return pair("minimum", "maximum");
        const bool isSize = key.find("size") != std::string_view::npos;
        return isSize && std::regex_match(value.string(), match, size) ? pair("width", "height") : value;
    }
    if (value.isArray()) {
        Json list = Json::array().from(value.origin());
        for (const Json& item : value.items()) list.push(writtenOut(item, key));
        return list;
    }
    if (!value.isObject()) return value;

    Json object = Json::object().from(value.origin());
    for (const auto& [name, member] : value.members()) {
        const std::size_t dot = name.find('.');
        const std::string head = name.substr(0, dot);
        const Json written = dot == std::string::npos ? writtenOut(member, name)
                                                      : writtenOut(Json::object({{name.substr(dot + 1), member}}));
        object.set(head, object[head].isObject() ? merge(object[head], written) : written);
    }
    return object;
}

Json resolved(Json definition, const Definitions& activities, std::size_t depth) {
    definition.allowOnly(
        {"extends", "type", "options", "config", "texts", "vietnamese", "questions", "items", "assets", "intro"});
    for (const char* key : {"options", "config", "vietnamese"}) {
        if (definition.has(key)) definition.set(key, writtenOut(definition[key]));
    }

    const Json parent = definition.take("extends");
    if (parent.isNull()) return definition;
    if (depth > activities.all().size()) parent.fail("this activity extends itself");
    return merge(resolved(activities.find(parent), activities, depth + 1), definition).from(definition.origin());
}

/// The options of a quiz that it shows as they are written: a graph's caption and a table's title.
constexpr const char* quizCaptions[] = {"graph_caption", "table_title"};

}  // namespace

Json resolveActivity(const Json& definition, const Definitions& activities) {
    return resolved(definition, activities, 0);
}

Bundle activityFiles(const Json& activity, Packer& packer, const Sources& sources, const std::string& name) {
    Folder folder(packer, sources, "audios/", name);
    Json config = activity["config"];
    if (config.isNull() || activity.has("options"))
        config.set("data", activity.has("options") ? activity["options"] : Json::object());
    folder.addDocument("config.json", config);
    // A game or a quiz reads the one in "vi/" while the screens are in Vietnamese.
    Json texts = activity.has("texts") ? activity["texts"] : Json::array();
    for (const char* caption : quizCaptions) texts.push(caption);
    if (const Json vietnamese = folder.vietnameseConfig(config, texts, activity["vietnamese"]); vietnamese != config) {
        folder.addDocument("vi/config.json", vietnamese);
    }
    folder.addDocument("icons.json", folder.addItems(activity["items"]));
    // A quiz runs through its questions, so even one that asks nothing, such as an intro, needs one.
    folder.addDocument("question.json",
                       folder.addQuestions(activity.has("questions") ? activity["questions"] : Json("")));
    if (activity.has("assets")) folder.addAssets(activity["assets"]);
    return folder.inBothQualities();
}

}  // namespace pack::content
