#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quiz/content/model/Image.h"

namespace math::resource {

/// Makes content items. Every call gives new ones, which the caller may change.
class ResHelper {
public:
    /// The items of an icon list, in file order; none when the file is missing or broken. With a name, only the items
    /// whose English "name_1" it is. The folder goes in front of every picture and audio path; an item without a
    /// picture keeps an empty path.
    static Images getImages(const std::string& file, std::string_view name = {}, const std::string& folder = {});
    /// An item that is only a picture. The path is its id too.
    static ImageRef createImage(const std::string& path);
    /// Joins texts and voices key by key, for every key of the first item, whose picture the result shows.
    static ImageRef mergeImages(const Images& items, std::string_view separator = " ");
    /// Joins one chosen text of each item into a "name_1", such as a number's "name_1" and a thing's "name_n".
    static ImageRef mergeImages(const std::vector<std::pair<ImageRef, std::string>>& parts, std::string_view separator,
                                int pictureIndex);
    /// A spoken word of the table of special words, such as "done", "and" or "?". A word that the table lacks comes
    /// back as a silent item of that name.
    static ImageRef getTextByTextGroup(std::string_view group);
    /// The path of a file of the folder, such as "config.json", or of its Vietnamese twin in "vi/", which holds the
    /// words that are shown and said, where the content is in Vietnamese and the folder has one.
    static std::string inContentLanguage(const std::string& folder, std::string_view name);
};

}  // namespace math::resource
