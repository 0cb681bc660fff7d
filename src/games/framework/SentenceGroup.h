// A sentence, shown as a row of words or of their pictures, and read aloud word by word.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "games/framework/DataAdapter.h"

namespace engine {
class Label;
class ImageView;
}  // namespace engine

/// One word of a sentence: what is written and heard, and the answers offered for it.
struct WordSync {
    std::string text;
    std::string imagePath;
    std::string audioPath;
    /// The length of its voice, in seconds.
    float duration = 0;
    /// In the order in which they are offered.
    commongames::Items answers;
};

/// A centred row of the written words, or of their pictures, which reads itself aloud one voice after another, each
/// word lighting up while it is heard. The first reading builds the row, and it stays.
class SentenceGroup final : public engine::Node {
public:
    /// The row fits this width, in the group's own measures.
    explicit SentenceGroup(float width) : _width(width) {}

    /// Reads the words from `from` to the end, and then calls back.
    void repeatSentence(const std::vector<WordSync>& words, std::size_t from, engine::Callback done);
    /// The same over the row of pictures.
    void repeatSentenceImage(const std::vector<WordSync>& words, std::size_t from, engine::Callback done);

    float getFontSize() const { return _fontSize; }

    /// How a written word is lettered: its colour and its edge.
    struct Lettering {
        engine::Color ink;
        engine::Color edge;
        float edgeWidth = 2;
    };
    /// Letters the words at rest and while each is heard in colours of the game's own, in place of the caption's
    /// white in its dark edge lit up in sun. Set it before the first reading, which builds the row.
    void setLettering(Lettering resting, Lettering lit);

private:
    void initLabels(const std::vector<WordSync>& words);
    void initImages(const std::vector<WordSync>& words);
    void fitFontSize(const std::vector<WordSync>& words);
    void read(const std::vector<WordSync>& words, std::size_t from, engine::Callback done);
    void readNext(std::size_t from, engine::Callback done);

    float _width;
    bool _needsBuild = true;
    float _fontSize = 60;
    std::vector<engine::Label*> _labels;
    std::vector<engine::ImageView*> _pictures;
    std::set<const engine::Node*> _flashed;
    /// The words of the reading under way.
    std::vector<WordSync> _reading;
    std::optional<std::pair<Lettering, Lettering>> _lettering;
};
