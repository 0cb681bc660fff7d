#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Label;
}

namespace WizardCauldron {

/// A word as its phonic parts spell it: its letters in reading order, and the letters that each part fills.
struct Spelling {
    std::vector<std::string> letters;
    std::vector<std::vector<int>> groups;
};

/// Fails the set-up unless the parts spell a word, each letter filled once.
Spelling spell(const std::vector<std::string>& parts);

/// The frame at the top of the screen that holds a word's letters, each on its line. The letters of the word's last
/// part are hidden until they are revealed.
class WordFrame final : public engine::Node {
public:
    explicit WordFrame(const Spelling& spelling);

    /// Pops the hidden letters in; only the first call does anything.
    void reveal();
    /// Whether the letter, counted in reading order, shows now or once it has popped in.
    bool isShown(int letter) const;
    /// The letters, left to right.
    const std::vector<engine::Label*>& getLetterNodes() const { return _letters; }
    /// Gives the letters up to whoever moves them next; they stay where they are.
    std::vector<engine::Label*> takeLetterNodes() { return std::exchange(_letters, {}); }

private:
    std::vector<engine::Label*> _letters;
    std::vector<int> _hidden;
    bool _revealed = false;
};

}  // namespace WizardCauldron
