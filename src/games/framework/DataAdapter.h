#pragma once

#include <string>
#include <vector>

#include "quiz/content/model/ImageRef.h"

namespace commongames {

/// A content item as a game uses it: its picture, and its English name with the voice. What the item lacks is empty.
struct DataAdapter {
    std::string id;
    std::string path;
    std::string text;
    std::string audio;
    /// For a game's own use, like `flag`.
    std::vector<std::string> list;
    std::string pluralText;
    std::string pluralAudio;
    bool flag = false;

    DataAdapter() = default;
    explicit DataAdapter(const math::resource::Image& image);
};

using Items = std::vector<DataAdapter>;

}  // namespace commongames
