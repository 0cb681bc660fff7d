/*
 * Reads a list of colour names from the options and checks each against the English names of the
 * content's colour table. Both readers return the list as written and differ only in what an
 * unlisted name sets off. The table is built anew on each call.
 */
#include "quiz/kit/ColorNames.h"

#include "quiz/content/model/Image.h"
#include "quiz/framework/QuizContent.h"

namespace kit {
namespace {

/// The names of the colour table, and whether it lacks the name.
struct ColorTable {
    std::vector<std::string> names;

    ColorTable() {
        // The language is fixed, so the options are matched against English names whatever
        // language the screens use.
        for (const math::ImageRef& color : QuizContent::getColors())
            names.push_back(color->getText("name_1", math::MathLanguage::English));
    }
    bool lacks(const std::string& name) const { return std::ranges::count(names, name) == 0; }
    // The views point into names and are valid only while this table lives unchanged.
    std::vector<std::string_view> words() const { return {names.begin(), names.end()}; }
};

}  // namespace

std::vector<std::string> readPenColors(const Json& options, const Path& path) {
    std::vector<std::string> read = options.getStrings(path);
    const ColorTable table;
    for (const std::string& name : read) {
        if (table.lacks(name)) detail::warnUnknownWord(path, name, table.words(), true);
    }
    return read;
}

std::vector<std::string> readAskedColors(const Json& options, const Path& path) {
    std::vector<std::string> read = options.getStrings(path);
    const ColorTable table;
    for (const std::string& name : read) {
        if (table.lacks(name)) detail::failUnknownWord(path, name, table.words());
    }
    return read;
}

}  // namespace kit
