// A misspelt word in a mode option of the course's content is never played as another mode without a word: the
// set-up fails with a reason that names the option, or, where every other word has a meaning, the quiz plays and
// the option is named for the author.
#include <cctype>
#include <map>
#include <set>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "CountingFixture.h"
#include "quiz/content/Options.h"

namespace {

/// What a word that the option does not know does.
enum class Unknown {
    /// The set-up fails, and the reason names the option and the word.
    refused,
    /// The quiz plays it as its other words, and names the option and the word in a warning.
    named,
    /// It is named as above, but the activity's question words only the modes that the option names: for the mode
    /// that the word plays it has a part that nothing fills (such as a keyword without a choice for it), so the set-up
    /// is
    /// refused, naming that part.
    namedUnworded,
};

// One row of the table that AreRefusedByNameOrPlayedAndNamed walks. The rows are filled by
// position, so a field that is moved or added here must be moved or added in every row too.
struct ModeOption {
    // The quiz that is started on the changed files. For a namedUnworded row it is also part of
    // the expected reason, "that ChooseVerticalSentence does not fill" for instance, so it has to
    // be spelt as the log spells it.
    const char* type;
    /// An activity of the course whose content sets the option.
    const char* activity;
    /// From the top of its configuration, such as "data.game.game_style"; a number is a place in a list.
    const char* path;
    // Chooses the branch of checks in the test. A quiz that comes to refuse a word it used to play
    // with a warning, or the other way round, needs its row changed here.
    Unknown unknown;
};

// The same constant is written into the configuration and looked for in reasons and warnings, so
// the two cannot drift apart. It has to stay a word that no option knows: a quiz that knew it
// would play it without a warning, and the tests would fail.
constexpr const char* misspelt = "misspelt";

// clang-format off
const ModeOption modeOptions[]{
    {"AdditionThreeNumbersQuiz", "three-places-drag", "data.game.game_option", Unknown::named},
    {"AdditionThreeNumbersQuiz", "three-places-100", "data.game.data_option", Unknown::named},
    {"AdditionThreeNumbersQuiz", "three-places-column", "data.game.sentence_type", Unknown::named},
    {"SumaryWordProblemsQuiz", "sum-up-three-groups", "data.game.modal", Unknown::refused},
    {"ChooseVerticalSentence", "pick-column-icons-add", "data.game.operators", Unknown::namedUnworded},
    {"ChooseVerticalSentence", "pick-column-tens", "data.game.random", Unknown::named},
    {"CompleteMoreSentencesQuiz", "sentences-doubles", "data.game.sub_from", Unknown::named},
    {"CompleteSentenceQuiz", "complete-add-10-choose", "data.math.math_type", Unknown::named},
    {"CompleteSentenceQuiz", "complete-add-10-choose", "data.math.missing_place", Unknown::named},
    {"CompleteSentenceQuiz", "complete-add-10-choose", "data.game.game_style", Unknown::named},
    {"CompleteSentenceQuiz", "complete-add-20-column-choose", "data.game.orientation", Unknown::named},
    {"CompleteSentenceQuiz", "complete-sub-1000-column", "data.math.special_config.1.index", Unknown::named},
    {"CompleteSentenceQuiz", "complete-sub-1000-column", "data.math.special_config.1.mode", Unknown::named},
    {"CompleteSentenceWithBlockQuiz", "table-add-100", "data.game.game_style", Unknown::named},
    {"CompleteSentenceWithBlockQuiz", "blocks-sentence-100", "data.game.play_mode", Unknown::named},
    {"CompleteSentenceWithBlockQuiz", "blocks-add-100", "data.math.math_type", Unknown::named},
    {"CompleteSentenceWithTableQuiz", "table-sub-2-no-borrow", "data.math.math_type", Unknown::refused},
    {"CompleteVerticalSentence", "fill-column-add-10", "data.game.operators", Unknown::named},
    {"CompleteVerticalSentence", "fill-column-add-10", "data.game.game_option", Unknown::named},
    {"CompleteVerticalSentence", "fill-column-tens-add", "data.game.random", Unknown::named},
    {"DoubleToSubtraction", "double-to-sub-yes-no", "data.game.game_option", Unknown::refused},
    {"DoubleToSubtraction", "add-zero-to-sub", "data.game.random", Unknown::named},
    {"Dova_MathSentenceTerm", "term-name-add", "data.game_option", Unknown::named},
    {"Dova_MathSentenceTerm", "term-name-add", "data.operation_type", Unknown::named},
    {"Dova_MathWithExplain", "story-add-number", "data.game.game_style", Unknown::named},
    {"Dova_MathWithExplain", "story-add-number", "data.game.answer_style", Unknown::named},
    {"MakeInequalityCorrectQuiz", "compare-numbers-drag", "data.game_mode", Unknown::named},
    {"MakeInequalityCorrectQuiz", "compare-sum-number-yes-no", "data.game_type", Unknown::named},
    {"MakeInequalityCorrectQuiz", "compare-differences-drag", "data.operator", Unknown::named},
    {"MakeInequalityCorrectQuiz", "compare-numbers-yes-no", "data.compare_type", Unknown::named},
    {"MakeInequalityCorrectQuiz", "compare-sums-drag", "data.fix_missing", Unknown::named},
    {"MultipleSentenceQuiz", "several-add-10", "data.math.math_type", Unknown::named},
    {"MultipleSentenceQuiz", "several-add-10", "data.math.missing_place", Unknown::named},
    {"PropertiesOfAddition", "group-answer", "data.game.property", Unknown::named},
    {"PropertiesOfAddition", "group-so", "data.game.option", Unknown::named},
    {"PropertiesOfAddition", "order-swap-so-zero", "data.game.option", Unknown::refused},
    {"PropertiesOfAddition", "group-so-near-double", "data.game.random", Unknown::named},
    {"QuickWordProblemsQuiz", "quick-add-pictures", "data.game.game_type", Unknown::named},
    {"QuickWordProblemsQuiz", "quick-four-numbers", "data.game.answer", Unknown::named},
    {"Vesk_WhichSentenceIsTrue", "true-zero-add", "data.game.keyGame", Unknown::named},
    {"Vesk_WhichSentenceIsTrue", "true-tens", "data.game.random", Unknown::named},
    {"Dova_AdditionAndAnswer", "plus-zero-10", "data.math.number", Unknown::named},
    {"Dova_AdditionAndAnswer", "plus-groups-5", "data.game.game_style", Unknown::named},
    {"Dova_AdditionAndAnswer", "plus-groups-5", "data.game.icon.type", Unknown::named},
    {"Dova_NumberInSubtraction", "minus-zero-10", "data.math.number", Unknown::named},
    {"Dova_NumberInSubtraction", "minus-frames-5", "data.game.game_style", Unknown::named},
    {"Dova_NumberInSubtraction", "minus-queue-10", "data.game.icon.show_in_group.group_type", Unknown::named},
    {"NumberBondQuiz", "through-ten-bond", "data.game.missing_place", Unknown::refused},
    {"QD_SumAndSubQuiz", "sum-groups-5", "data.game.game_mode", Unknown::named},
    {"QD_SumAndSubQuiz", "take-away-groups-5", "data.game.operator", Unknown::named},
    {"QD_SumAndSubQuiz", "sum-groups-5", "data.group.type", Unknown::named},
    {"Tarn_AdditionThenComparison", "compare-sums-10", "data.game.operator.operation", Unknown::refused},
    {"Tarn_AdditionThenComparison", "compare-numbers-20", "data.game.display", Unknown::named},
    {"Tarn_SetTheCalculation", "column-sub-50", "data.game.op_type", Unknown::named},
    {"Tarn_SetTheCalculation", "column-add-apples", "data.game.random_mode", Unknown::named},
    {"Vesk_AdditionMachineQuiz", "machine-doubles-10", "data.game.number", Unknown::named},
    {"Vesk_AdditionMachineQuiz", "machine-free-5", "data.group.type", Unknown::named},
    {"Vesk_ChooseRelatedFact", "related-fact-add", "data.game.mode", Unknown::named},
    {"Vesk_FactFamilies", "fact-family-missing", "data.game.mode", Unknown::named},
    {"Vesk_WayToMakeANumber", "ways-to-take-away-10", "data.game.operator", Unknown::named},
    {"AnswerPlaceValuesQuiz", "g1-ones-digit", "data.game.option", Unknown::named},
    {"AnswerPlaceValuesQuiz", "g1-teen-digit-worth", "data.game.position", Unknown::refused},
    {"ConnectDotsQuiz", "dots-letters", "data.game.type", Unknown::named},
    {"ConnectDotsQuiz", "dots-back-9", "data.game.number.count_style", Unknown::named},
    {"CountAndAnswerQuiz", "count-next-3", "data.game.missing", Unknown::named},
    {"Dova_CountingNumber", "on-choice-9", "data.game_type", Unknown::named},
    {"Dova_CountingNumber", "on-5", "data.count_type", Unknown::named},
    {"Dova_CountingNumber", "on-words-9", "data.value", Unknown::named},
    {"Dova_DragInOrder", "order-down-5", "data.game.order", Unknown::named},
    {"Dova_GrowingPattern", "grow-same", "data.game.pattern_type", Unknown::named},
    {"PatternComeNextQuiz", "next-fruit-ab", "data.pattern.type", Unknown::named},
    {"PatternComeNextQuiz", "next-growing", "data.pattern.class", Unknown::named},
    {"PatternCopyQuiz", "copy-ab", "data.pattern.type", Unknown::named},
    {"PatternCopyQuiz", "copy-growing", "data.pattern.class", Unknown::named},
    {"Tarn_EstimationQuantity", "g1-pick-the-jar", "data.game.game_option", Unknown::named},
    {"Vesk_ColorObject", "prek-two-alike", "data.game.type_compare", Unknown::named},
    {"Vesk_ColorObject", "prek-two-alike", "data.game.key_compare", Unknown::named},
    {"Vesk_CompareObjectVsGroup", "g1-sign-5", "data.game.game_mode", Unknown::named},
    {"Vesk_CompareObjectVsGroup", "g1-sign-5", "data.group.type", Unknown::named},
    {"Vesk_IspyWithSortInLineQuiz", "prek-spy-animals", "data.game.yeucau2", Unknown::named},
    {"Vesk_IspyWithSortInLineQuiz", "prek-spy-sizes", "data.game.number_line", Unknown::named},
    {"WhichNumberTensOnesMore", "chart-one-more-50", "game.asks", Unknown::named},
    {"WhichNumberTensOnesMore", "chart-one-more-50", "game.game_play", Unknown::named},
    {"WhichNumberTensOnesMore", "chart-one-more-50", "game.display", Unknown::named},
    {"SplitNumberQuiz", "make-ten-frames-13", "data.game.option", Unknown::named},
    {"SplitNumberQuiz", "near-double-so-small", "data.game.split_mode", Unknown::named},
    {"Bexo_AnswerNumberLine", "g1-after-or-before-50", "data.game.game_play", Unknown::namedUnworded},
    {"Bexo_ReadingNumber", "g2-read-tens", "data.game.number_rand", Unknown::named},
    {"CompareWithChartQuiz", "g2-chart-same-tens", "data.math.compare_type", Unknown::named},
    {"CompareWithChartQuiz", "chart-greatest", "data.game.game_style", Unknown::named},
    {"Dova_NumberLine", "g1-jumps-of-1", "data.game.game_option", Unknown::named},
    {"Dova_NumberLine", "g1-jumps-back-by-2", "data.game.game_style", Unknown::named},
    {"Kiro_ChartHundered", "hundred-find-number", "data.game.option_game", Unknown::named},
    {"Kiro_ChartHundered", "hundred-touch-tens", "data.game.random_number", Unknown::refused},
    {"Kiro_ChartHundered", "hundred-find-ten-more", "data.game.number_distance.random", Unknown::named},
    {"Kiro_ChartHundered", "hundred-find-ten-more", "data.game.number_distance.type", Unknown::named},
    {"QD_CountBlockQuiz", "fives-number", "data.object.display", Unknown::named},
    {"QD_CountBlockQuiz", "g1-blocks-tens", "data.object.data_mode", Unknown::named},
    {"QD_CountBlockQuiz", "g1-blocks-90", "data.object.answer_type", Unknown::named},
    {"FindNumberQuiz", "g2-find-ones-digit", "data.game.game_style", Unknown::named},
    {"FindNumberQuiz", "find-the-missing-place", "data.game.sentence.type_show", Unknown::refused},
    {"FindNumberQuiz", "g2-find-ones-digit", "data.math.highlight", Unknown::refused},
    {"ChoosePerfectObjectsQuiz", "touch-the-red", "data.game.display", Unknown::named},
    {"ChooseCorrectObjectsQuiz", "choose-smallest", "data.game.request", Unknown::namedUnworded},
    {"ChooseCorrectObjectsQuiz", "choose-smallest", "data.game.audio_prop", Unknown::named},
    {"ChooseCorrectObjectsQuiz", "choose-smallest", "data.object.show", Unknown::named},
    {"ChoosePerfectObjectsQuiz", "touch-the-red", "data.game.prop_cmp", Unknown::refused},
    {"SortedToGroupQuiz", "sort-by-place", "data.game.place_value", Unknown::refused},
    {"SortedToGroupQuiz", "sort-by-place", "data.icon.different", Unknown::named},
    {"CompareNumberOfObjectsQuiz", "kinds-more", "data.icon.same", Unknown::named},
    {"CompareTwoObjectsQuiz", "two-same-size", "data.icon.same", Unknown::named},
    {"CompareNumberOfObjectsQuiz", "kinds-more", "data.game.game_rule", Unknown::namedUnworded},
    {"CompareNumberOfObjectsQuiz", "kinds-more", "data.game.game_type", Unknown::refused},
    {"CompareTwoObjectsQuiz", "two-bigger-on-the-left", "data.game.game_play", Unknown::named},
    {"CompareTwoObjectsQuiz", "two-same-size", "data.game.compare", Unknown::refused},
    {"CompareTwoObjectsQuiz", "two-same-size", "data.object.fit_size", Unknown::named},
    {"CompareWeightTwoObjectsQuiz", "balance-tap", "data.game.compare", Unknown::named},
    {"CompareWeightTwoObjectsQuiz", "balance-tap", "data.object.fit_size", Unknown::named},
    {"MoveCorrectObjectToBoxQuiz", "box-like-the-first", "data.game.request", Unknown::named},
    {"MoveCorrectObjectToBoxQuiz", "box-like-the-first", "data.object.display", Unknown::refused},
    {"MoveCorrectObjectToBoxQuiz", "box-like-the-first", "data.object.fit_size", Unknown::named},
    {"WhatObjectIsThisQuiz", "is-it-there", "data.game.game_mode", Unknown::refused},
    {"WhatObjectIsThisQuiz", "what-is-it", "data.game.rotation", Unknown::named},
    {"WhatObjectIsThisQuiz", "what-is-it", "data.object.display", Unknown::named},
    {"KiloGame", "kilo-dial", "data.game.game_style", Unknown::named},
    {"LitterGame", "litres-add", "data.game.game_style", Unknown::named},
    {"CompareWithLineSegment", "segments-compare", "data.game.game_style", Unknown::named},
    {"FindLengthObjectQuiz", "length-longer-cubes", "data.game.game_style", Unknown::refused},
    {"FindLengthObjectQuiz", "length-longer-cubes", "data.game.rule_style.unit", Unknown::named},
    {"Kiro_MeasurementWithMediator", "measure-place-cubes-lying", "data.game.option", Unknown::named},
    {"Kiro_MeasurementWithMediator", "measure-place-cubes", "data.game.ruler_type", Unknown::named},
    {"Vesk_DragObjectToMeasure", "measure-lay-cubes-up", "data.game.mode_game", Unknown::named},
    {"CountObjectValueQuiz", "coins-value-of-each", "data.game.group_type", Unknown::named},
    {"CountObjectValueQuiz", "coins-total", "data.game.sort_type", Unknown::named},
    {"CountObjectValueQuiz", "dot-cards-value", "data.game.fit_size", Unknown::named},
    {"CountObjectValueQuiz", "coins-total", "data.question", Unknown::refused},
    {"Dova_VennDiagram", "venn-read", "data.game.position", Unknown::named},
    {"CompleteSentenceWithLengthQuiz", "length-sentence-cut", "data.math.math_type", Unknown::named},
    {"CompleteSentenceWithLengthQuiz", "length-sentence-join", "data.game.play_style", Unknown::named},
    {"CompleteSentenceWithLengthQuiz", "length-sentence-join", "data.game.game_style", Unknown::refused},
    {"ColorUseKeysQuiz", "key-colour-shapes", "data.game.color_by", Unknown::named},
    // A colour that the colour table lacks makes no pen; where each colour is asked for, no question could be right.
    {"ColorUseKeysQuiz", "key-colour-one-kind-at-a-time", "data.game.color_story.list", Unknown::named},
    {"ColorPictureQuiz", "colour-the-fish", "data.game.color_list", Unknown::named},
    {"ColorPictureMathQuiz", "sums-colour-fish-sums", "data.game.color_list", Unknown::named},
    {"Vesk_ColorObject", "prek-odd-shape-pens", "data.game.colors", Unknown::refused},
    {"ColorPictureMathQuiz", "sums-colour-house-alone", "data.game.res_type", Unknown::named},
    {"ColorPictureMathQuiz", "sums-colour-house-sums", "data.number.type", Unknown::named},
    {"ColorPictureMathQuiz", "sums-colour-house-sums", "data.number.operator", Unknown::named},
    {"PatternColorQuiz", "pattern-colour-end", "data.game.game_play", Unknown::named},
    {"PatternColorQuiz", "pattern-colour-end", "data.pattern.type", Unknown::named},
    {"PatternColorQuiz", "pattern-colour-end", "data.pattern.class", Unknown::named},
    {"QD_ReadDataGraphQuiz", "graph-read-bar", "data.game.chart_type", Unknown::refused},
    {"MakeBarGraphQuiz", "graph-make-bar", "data.chart.chart_type", Unknown::refused},
    {"MakeBarGraphQuiz", "graph-make-bar-table", "data.object.display.type", Unknown::named},
    {"QD_PictoGraphQuiz", "graph-make-picture-free", "data.object.display.type", Unknown::named},
    {"QD_ChooseCorrectGraphQuiz", "graph-choose-bar", "data.chart.chart_type", Unknown::refused},
    {"QD_ChooseCorrectGraphQuiz", "graph-choose-picture-free", "data.object.display.type", Unknown::named},
    {"QD_HowManyKindQuiz", "graph-how-many-each-scattered", "data.object.display.type", Unknown::named},
    {"QD_OrganizeDataTableQuiz", "graph-table-organize-repeat", "data.chart.random_data", Unknown::named},
    {"AnswerPositionOfObjectQuiz", "where-left-right", "data.game.position", Unknown::named},
    {"MoveObjectToRightPlaceQuiz", "put-left-right", "data.game.position", Unknown::named},
    {"PictureDescribesQuiz", "which-shows-left-right", "data.game.position", Unknown::named},
    {"PictureDescribesQuiz", "which-shows-middle-fixed", "data.game.icon", Unknown::named},
    {"ChooseObjectAtPositionQuiz", "tap-left-right", "data.game.position", Unknown::named},
    {"ChooseObjectAtPositionQuiz", "tap-next-to-fixed", "data.game.icon", Unknown::named},
    {"Kiro_LocationInGrid", "grid-tap", "data.game.mode", Unknown::named},
    {"MatchingDrawLineQuiz", "match-number-word-5", "game.display_type", Unknown::named},
    {"MatchingDrawLineQuiz", "match-sums-10", "game.sentense", Unknown::named},
    {"EscapeMazeQuiz", "maze-a-z", "data.game.pattern.kind", Unknown::named},
    {"EscapeMazeQuiz", "maze-pattern-ab", "data.game.maze_type", Unknown::named},
    {"EscapeMazeQuiz", "maze-pattern-ab", "data.icon.select_type", Unknown::named},
    {"EscapeMazeQuiz", "maze-tens-pattern", "data.game.number_pattern.rand_mode", Unknown::named},
    // Every word that the course's activities hold is misspelt below, by type; a row here holds an option that the
    // course leaves to its default, or a word of a list.
};
// clang-format on

std::vector<std::string> keysOf(const std::string& path) {
    // "data.game.icon.type" gives data, game, icon and type. A path without a dot gives itself as
    // the one key, and an empty path gives one empty key, so the result holds at least one key and
    // callers take back() without a check.
    std::vector<std::string> keys;
    std::size_t from = 0;
    // The condition both finds the next dot and ends the loop when there is none. By then `from`
    // stands just behind the last dot, or at 0 if there was none.
    for (std::size_t dot; (dot = path.find('.', from)) != std::string::npos; from = dot + 1)
        keys.push_back(path.substr(from, dot - from));
    // The last key has no dot behind it, so the loop does not reach it. It is the option's own
    // name, the part that the tests look for in reasons and warnings.
    keys.push_back(path.substr(from));
    return keys;
}

/// The configuration with the misspelt word at the path: alone in a list where the option is a list. With `emptied`,
/// the option is an empty list instead.
std::string withMisspelt(const std::string& config, const std::string& path, bool emptied = false) {
    rapidjson::Document document;
    document.Parse(config.c_str());
    // Names and texts added below are copied into the document's own memory. The keys of the loop
    // are gone once it ends, while the tree is written out after that, so the tree must not merely
    // point at them.
    auto& allocator = document.GetAllocator();
    // A pointer that walks down the tree. It has to be a pointer, since assigning one RapidJSON
    // value to another moves the content out of the source and would take the tree apart.
    rapidjson::Value* value = &document;
    for (const std::string& key : keysOf(path)) {
        // A key that begins with a digit is a place only where a list has been reached:
        // "data.math.special_config.1.index" goes to the second element of special_config and then
        // to its index. In an object the same key is an ordinary member name.
        if (value->IsArray() && std::isdigit(static_cast<unsigned char>(key.front()))) {
            // The element must exist already. RapidJSON asserts that the place is within the list
            // and does not lengthen it, so a row of the table may only name a place that the
            // activity's list has.
            value = &(*value)[static_cast<rapidjson::SizeType>(std::stoi(key))];
            continue;
        }
        // Lets a path lead through something that is absent or of another kind: it becomes an
        // empty object, and whatever it held is dropped. This is how an option can be misspelt
        // that the activity leaves to its default.
        if (!value->IsObject()) value->SetObject();
        // AddMember does not look for a member of the same name, so without this check a second
        // one would be added beside the first. The new member starts as an empty object, which the
        // next round enters or, at the last key, the word replaces.
        if (!value->HasMember(key.c_str()))
            value->AddMember(rapidjson::Value(key.c_str(), allocator), rapidjson::Value(rapidjson::kObjectType),
                             allocator);
        // Looked up only after the adding, because adding a member can move the object's members
        // in memory. `value` still points at the object itself up to here, and that stays where it
        // is.
        value = &(*value)[key.c_str()];
    }
    // An option keeps its kind: ["add", "sub"] becomes ["misspelt"], with no known word left that
    // the quiz could play instead. With `emptied` the result is [] whatever stood there, a single
    // word or nothing at all included.
    if (value->IsArray() || emptied) {
        value->SetArray();
        if (!emptied) value->PushBack(rapidjson::Value(misspelt, allocator), allocator);
    } else {
        // Replaces a value of any other kind, such as a number or the empty object that the loop
        // has just made for an absent option.
        value->SetString(misspelt, allocator);
    }
    // The buffer owns the text and goes away with this function. The return value is a std::string
    // of its own, copied from the buffer before that happens.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    document.Accept(writer);
    return text.GetString();
}

/// Where the configuration holds a single word (a text without spaces): every such option, and every list of them.
void collectWords(const rapidjson::Value& value, const std::string& path, std::vector<std::string>& paths) {
    // "left_right" is a word, while "How many?" is not, because of its space. Numbers, booleans
    // and empty texts are left out too. The test is for white space alone, so a file name without
    // spaces counts as a word as well.
    const auto isWord = [](const rapidjson::Value& each) {
        if (!each.IsString() || each.GetStringLength() == 0) return false;
        const std::string_view text(each.GetString(), each.GetStringLength());
        // std::isspace is undefined for negative values, and where char is signed the bytes of
        // letters beyond ASCII are negative. The cast keeps such texts from going wrong here.
        return std::ranges::none_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    };
    if (isWord(value)) return paths.push_back(path);
    if (value.IsArray()) {
        // A list gives one path for all its words, since withMisspelt replaces the list as a
        // whole. The check for an empty list is needed because all_of is true of one. A mixed list
        // such as ["a", 3] gives nothing, and a list of objects is not entered, so an option
        // inside one, such as special_config.1.index, is covered by its row in the table.
        if (!value.Empty() && std::ranges::all_of(value.GetArray(), isWord)) return paths.push_back(path);
        return;
    }
    if (!value.IsObject()) return;
    for (const auto& [key, member] : value.GetObject()) {
        // Joins the keys with the dots at which keysOf splits them again. At the top the path is
        // empty and no dot is put in front; otherwise keysOf would give an empty first key, and
        // withMisspelt would add a member without a name.
        collectWords(member, path.empty() ? key.GetString() : path + "." + key.GetString(), paths);
    }
}

}  // namespace

// Starts activities of the course from a copy of their folder in which only config.json differs.
// The installed files stay as they are, so each set-up begins from the course's own configuration
// with a single option changed. The quiz is kept in the fixture's inherited `quiz`, which stays
// null after a refusal.
class MisspeltModes : public Counting {
protected:
    /// Sets the activity up with the misspelt word in the option; gives the quiz, or null, and what was logged.
    std::pair<Math_Quiz*, std::string> setUpMisspelt(const std::string& type, const std::string& activity,
                                                     const std::string& path, bool emptied = false) {
        const play::CourseEntry* entry = courseEntry(activity);
        // The reason stands where the log would. It holds none of the texts that the tests look
        // for, so a mistyped activity name in a row expected to be refused fails the test as well,
        // although the quiz is null as expected.
        if (!entry) return {nullptr, "the course has no such activity"};
        play::installFiles(*entry);
        const TemporaryFolder folder;
        // Without the recursive option only the files at the top of the folder would be copied,
        // and those in its subfolders would be missing from the copy.
        std::filesystem::copy(entry->activity.getGamePath(), folder.path(), std::filesystem::copy_options::recursive);
        // Writes over the copied configuration. The stream is a temporary that is closed at the
        // end of this statement, so the text is on disk before the activity is started. The file
        // name is put straight after the folder, so the path of the folder has to end in a
        // separator.
        std::ofstream(folder.path() + "config.json") << withMisspelt(configOf(*entry), path, emptied);
        // Captures only what is logged during the start. GoogleTest allows one capture of stderr
        // at a time, so nothing may return between this line and the one that fetches the text, or
        // the next set-up could not capture. The text does not reach the console, which is why the
        // tests add it to their messages.
        testing::internal::CaptureStderr();
        // Null if nothing was started, and also if what was started is no Math_Quiz. A null alone
        // therefore does not show that the option was refused, and the tests read the log or the
        // warnings as well.
        quiz = dynamic_cast<Math_Quiz*>(play::startActivity(app, play::entryInFolder(folder.path(), type)));
        const std::string logged = testing::internal::GetCapturedStderr();
        // The callers look at the unknown words only after this, so a word that is first read
        // while the quiz gets ready for its turn counts too.
        if (quiz) awaitTurn();
        return {quiz, logged};
    }

    static std::string configOf(const play::CourseEntry& entry) {
        play::installFiles(entry);
        std::stringstream config;
        // The file stream lives to the end of the statement, long enough for its buffer to be read
        // through. If the file cannot be opened or is empty, nothing is inserted and the text is
        // empty.
        config << std::ifstream(entry.activity.getGamePath() + "config.json").rdbuf();
        return config.str();
    }
};

// Every row is a fresh start, judged by whether a quiz came up, by the list of unknown words and
// by the log. The checks are EXPECT and not ASSERT, so a row that fails does not hide the rows
// after it.
TEST_F(MisspeltModes, AreRefusedByNameOrPlayedAndNamed) {
    for (const ModeOption& option : modeOptions) {
        SCOPED_TRACE(fmt::format("{} ({}), {}", option.type, option.activity, option.path));
        // The same seed for every row, so that what a quiz draws does not depend on how many rows
        // ran before it.
        seedRandom(1);
        // The list outlives a quiz, and many rows share their last key. Without this, a
        // "game_style: misspelt" left by one row would satisfy the check of a later row whose quiz
        // said nothing.
        kit::clearUnknownWords();
        const auto [played, logged] = setUpMisspelt(option.type, option.activity, option.path);
        // Readers name an option from where they read it, so the last keys are what a reason holds.
        const std::string key = keysOf(option.path).back();
        // For data.game.game_style this is "game_style: misspelt". It is compared with the end of
        // a warning, as a reader may put more of the path in front of the key.
        const std::string named = fmt::format("{}: {}", key, misspelt);
        switch (option.unknown) {
            case Unknown::refused:
                EXPECT_EQ(played, nullptr);
                // For data.game.modal the log must hold: modal" does not know "misspelt". The
                // quotation mark before the name is left out of the search, since a longer path
                // may stand between it and the key. "it knows" makes sure that the reason goes on
                // to the words that are allowed.
                EXPECT_THAT(logged,
                            testing::AllOf(testing::HasSubstr(fmt::format("{}\" does not know \"{}\"", key, misspelt)),
                                           testing::HasSubstr("it knows")));
                break;
            case Unknown::named:
                EXPECT_NE(played, nullptr) << logged;
                EXPECT_THAT(kit::unknownWords(), testing::Contains(testing::EndsWith(named)));
                break;
            case Unknown::namedUnworded:
                // The log tells of the part that stays unfilled and need not mention the option.
                // The warning is what ties this refusal to the misspelt word, so both are checked.
                EXPECT_EQ(played, nullptr);
                EXPECT_THAT(kit::unknownWords(), testing::Contains(testing::EndsWith(named)));
                EXPECT_THAT(logged, testing::HasSubstr(fmt::format("that {} does not fill", option.type)));
                break;
        }
    }
    // The last row's words would otherwise still be in the list when the next test begins.
    kit::clearUnknownWords();
}

// A list of modes that names nothing is refused, and the reason names the option, unless none has a meaning of its
// own there: a default that the quiz then plays.
TEST_F(MisspeltModes, AnEmptyListIsRefusedByNameUnlessNoneHasAMeaning) {
    // `plays` tells the two outcomes apart. The option is made an empty list in each case, even
    // where the activity holds a single word.
    const struct {
        const char* type;
        const char* activity;
        const char* path;
        bool plays;
    } cases[]{
        {"ChooseCorrectObjectsQuiz", "choose-smallest", "data.game.request", false},
        {"MoveCorrectObjectToBoxQuiz", "box-like-the-first", "data.game.request", false},
        {"WhichNumberTensOnesMore", "chart-one-more-50", "game.asks", false},
        {"CompleteSentenceQuiz", "complete-add-10-choose", "data.game.game_style", true},
        {"Kiro_LocationInGrid", "grid-tap", "data.game.mode", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} ({}), {}", c.type, c.activity, c.path));
        seedRandom(1);
        // The last argument asks for the empty list, so the misspelt word is not written at all.
        // That is why the unknown words are neither cleared nor looked at in this test.
        const auto [played, logged] = setUpMisspelt(c.type, c.activity, c.path, true);
        if (c.plays) {
            EXPECT_NE(played, nullptr) << logged;
        } else {
            EXPECT_EQ(played, nullptr);
            EXPECT_THAT(logged, testing::HasSubstr(fmt::format("{}\" names nothing", keysOf(c.path).back())));
        }
    }
}

// Every single word that the options of two activities of each quiz type hold, misspelt: the set-up refuses it and
// says why, or the quiz plays and names the option. So no typo in the content plays on in silence.
TEST_F(MisspeltModes, EveryWordOfTheCourseIsRefusedOrNamed) {
    std::map<std::string, int> activitiesOf;
    // Failures are gathered and not reported one by one, so a single run shows them all. An option
    // that is missed in both activities of a type appears once, as the entry holds only the type
    // and the path.
    std::set<std::string> silent;
    int words = 0;
    for (const play::CourseEntry& entry : course()) {
        // The count stands last so that games and intro quizzes, which the earlier conditions
        // skip, do not raise it. A type starts at 0: its first activity makes 1 and its second 2,
        // and both are tried; the third makes 3 and is passed over.
        if (entry.isGame() || entry.type().starts_with("IntroQuiz") || ++activitiesOf[entry.type()] > 2) continue;
        // Parsed only to find the paths. setUpMisspelt reads the configuration anew for each of
        // them, so one word at a time is wrong and the others keep their meaning.
        rapidjson::Document config;
        config.Parse(configOf(entry).c_str());
        std::vector<std::string> paths;
        collectWords(config, "", paths);
        for (const std::string& path : paths) {
            SCOPED_TRACE(fmt::format("{} ({}), {}", entry.type(), entry.name(), path));
            ++words;
            seedRandom(1);
            kit::clearUnknownWords();
            const auto [played, logged] = setUpMisspelt(entry.type(), entry.name(), path);
            const std::string named = fmt::format("{}: {}", keysOf(path).back(), misspelt);
            // A missing quiz is not enough: the log must also say that the activity cannot be
            // played. A start that fails without that reason is counted as silent.
            const bool refused = !played && logged.find("cannot be played") != std::string::npos;
            // A warning counts only if the quiz plays. The whole list is searched, as one set-up
            // may name several words, and the key at the end of the entry shows that it is this
            // option that was named.
            const bool warned = played && std::ranges::any_of(kit::unknownWords(), [&](const std::string& word) {
                                    return word.ends_with(named);
                                });
            if (!refused && !warned) silent.insert(fmt::format("{}, {}", entry.type(), path));
        }
    }
    kit::clearUnknownWords();
    // Guards against passing on nothing. If the course were empty or collectWords found no words,
    // `silent` would be empty too and the check below would hold without a single set-up.
    EXPECT_GT(words, 300);
    EXPECT_THAT(silent, testing::IsEmpty()) << "a typo in these plays on in silence";
}
