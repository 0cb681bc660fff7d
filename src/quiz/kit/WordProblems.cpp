/*
 * Fills the placeholders of a word problem's question with texts that agree with its numbers.
 * WordProblem::fill goes through the keys that the question has and gives each a list of texts.
 * The last number is treated as the asked one, which affects the choice between singular and
 * plural. takeUnits finds the pictures that can serve as units and sets up the data to go by their
 * role.
 */
#include "quiz/kit/WordProblems.h"

#include "quiz/content/generators/Numbers.h"

namespace kit {
namespace {

using Texts = std::vector<math::resource::Text>;

constexpr int unitRole = 2;

}  // namespace

std::string_view nameKeyFor(int count, bool asked) {
    // An asked number takes the plural key even when it is 1, so the wording does not give the
    // answer away.
    return count == 1 && !asked ? "name_1" : "name_n";
}

void WordProblem::fill(Math_Question& question) const {
    const auto each = [this](const std::function<math::resource::Text(std::size_t)>& text) {
        Texts texts;
        for (std::size_t i = 0; i < numbers.size(); ++i) texts.push_back(text(i));
        return texts;
    };
    // Adding 1 to the index, rather than taking 1 from the size, keeps the unsigned arithmetic
    // from wrapping.
    const auto isLast = [this](std::size_t i) { return i + 1 == numbers.size(); };
    for (const std::string& key : question.getOptionalKeys()) {
        if (key == "number" || key == "number_text") {
            question.setOptionalTexts(
                key, each([&](std::size_t i) {
                    return math::number::getNumber(numbers[i])->getTextValue(key == "number" ? "name_1" : "name_n");
                }));
        } else if (key == "name_n") {
            question.setOptionalTexts(key, each([&](std::size_t i) {
                                          // There must be a thing for every number, since at
                                          // throws when the list is shorter.
                                          return things.at(i)->getTextValue(nameKeyFor(numbers[i], isLast(i)));
                                      }));
        } else if (key == "use") {
            // Checked only under this key, so a question that names no unit can do without one.
            math::requireSetup(unit != nullptr,
                               "its question names a unit, and none of its pictures has the role of one");
            question.setOptionalTexts(
                key, each([&](std::size_t i) { return unit->getTextValue(nameKeyFor(numbers[i], isLast(i))); }));
        } else if (key == "tobe") {
            question.setOptionalTexts(key, each([&](std::size_t i) {
                                          // Numbers 1, 5 and 1 give "is", "are" and "are": the
                                          // last is the asked one.
                                          const bool one = numbers[i] == 1 && !isLast(i);
                                          return Quiz::getTextByTextGroup(one ? "is" : "are")->getTextValue("name_1");
                                      }));
        } else if (key == "time_24" || key == "time_12") {
            question.setOptionalTexts(key, textsOf(clocks, key == "time_24" ? "name_1" : "name_n"));
        } else if (key == "person_name" || key == "people_name" || key == "the") {
            const std::string_view text = key == "person_name" ? "name_1" : key == "people_name" ? "kind" : "family";
            question.setOptionalTexts(key, textsOf(people, text));
        } else {
            // A key not named above gets the things themselves, not texts chosen by number.
            question.setOptionalTexts(key, things);
        }
    }
}

math::Images takeUnits(kqdata::ActivityData& data, const math::Images& ownPictures) {
    math::Images units;
    for (const math::ImageRef& picture : ownPictures) {
        if (picture->getComparisonValue("role") == unitRole) units.push_back(picture);
    }
    // With no unit among the pictures, the data's static key and value stay as they were.
    // Otherwise they are still set to the unit role after the return, so the order of this call
    // among other draws matters.
    if (units.empty()) return units;
    data.setStaticValueKey("role");
    data.setStaticValue(unitRole);
    return units;
}

}  // namespace kit
