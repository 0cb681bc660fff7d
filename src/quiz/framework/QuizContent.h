#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "quiz/content/model/Comparison.h"
#include "quiz/content/model/ImageRef.h"

/// The pictures, colours and words that all quizzes share. Math_Quiz inherits them, so a quiz type calls them by name.
/// Every call gives new items, which the caller may change; a single item is null when nothing matches.
struct QuizContent {
    using ImageRef = math::ImageRef;
    using Images = math::Images;

    /// The file of a picture of the current theme.
    static std::string getUIPath(std::string_view name);
    /// A picture of the current theme, as an item.
    static ImageRef themeImage(std::string_view name);
    static ImageRef groupBG() { return themeImage("common/groupbg.png"); }
    static ImageRef frameBG() { return themeImage("common/objectbg.png"); }
    static ImageRef objectBG() { return themeImage("common/drag.png"); }
    static ImageRef slotBG() { return themeImage("common/drop.png"); }
    /// The same picture as slotBG, for a slot that holds an icon.
    static ImageRef slotBGIcon() { return slotBG(); }
    /// One of four, at random.
    static ImageRef answerSquareBG();

    /// The colours as items: each has its name, its voice and the picture of its pen.
    static Images getColors(bool withoutWhiteAndBlack = false);
    static ImageRef getColor(std::string_view name);
    /// The value of a colour's name, in any case; white for an unknown name.
    static engine::Color getColor4B(std::string_view name);

    /// Both ends count.
    static Images getNumbers(int from, int to);
    static Images getOrdinals(int from, int to);
    static ImageRef getOperator(std::string_view sign);
    /// At most so many people, at random.
    static Images getPeopleNames(int count);
    static Images getDatesOfWeek();
    static Images getMonthsOfYear();
    static Images getSeasonsOfYear();
    /// These count from 0; an index out of range gives the nearest.
    static ImageRef getDateOfWeek(int index);
    static ImageRef getMonthOfYear(int index);
    static ImageRef getSeasonOfYear(int index);
    /// The nine places of a grid, in the order of their numbers.
    static Images getLocationsInGrid();
    /// Null when there is no such place.
    static ImageRef getLocationInGrid(int index);
    /// A spoken word, such as "done", "yes" or "?".
    static ImageRef getTextByTextGroup(std::string_view name);

    /// "a+b=c", or "c-b=a", with its voices; the result may be a question mark.
    static ImageRef createMathSentence(int a, int b, int c, bool addition, bool questionMark);
};
