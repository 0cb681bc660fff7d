/*
 * Turns the top dictionary of an XML property list into a Value: the file is read and parsed, then
 * a recursive conversion walks down its nested dictionaries.
 */
#include "engine/draw/PropertyList.h"

#include <pugixml.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int maxDepth = 16;

Value valueOf(const pugi::xml_node& element, int depth) {
    const std::string_view type = element.name();
    // The top dictionary has depth 0, so anything nested more than 16 deep comes out as an empty
    // value, which bounds the recursion whatever the file holds.
    if (depth > maxDepth) return {};
    if (type == "dict") {
        ValueMap map;
        for (const pugi::xml_node key : element.children("key")) {
            // A key's value is the element right after it. When a key occurs twice, the later
            // value wins.
            map[key.text().get()] = valueOf(key.next_sibling(), depth + 1);
        }
        return map;
    }
    if (type == "true" || type == "false") return type == "true";
    if (type == "integer") return element.text().as_llong();
    if (type == "real") return element.text().as_double();
    return element.text().get();
}

}  // namespace

std::optional<Value> readPropertyList(std::string_view file, std::string_view kind) {
    const auto text = files::readIfPresent(file);
    if (!text) {
        missing::report(kind, file);
        return std::nullopt;
    }
    pugi::xml_document document;
    const bool isXml = document.load_buffer(text->data(), text->size());
    const pugi::xml_node top = document.child("plist").child("dict");
    if (!isXml || !top) {
        missing::reportDamaged(kind, file, "it is no property list");
        return std::nullopt;
    }
    return valueOf(top, 0);
}

}  // namespace engine
