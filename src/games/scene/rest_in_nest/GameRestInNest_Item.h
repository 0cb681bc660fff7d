#pragma once

#include <vector>

#include "engine/widgets/Button.h"
#include "games/framework/Props.h"
#include "games/framework/QuestionGate.h"

namespace restinnest {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"rest_in_nest"};

}  // namespace restinnest

/// A branch with three nests, each with an answer on it, as a word or a picture. The last branch of the climb holds
/// the bird's home in place of nests.
class GameRestInNest_Item final : public engine::Node {
public:
    static constexpr int lookCount = 7;

    explicit GameRestInNest_Item(bool showPictures);

    /// Shows the answers of a question, each on a nest of its own look.
    void reloadInfo(const commongames::GateQuestion& question);
    void setForFinish();

    /// Shakes the nest, which takes no tap until it is still again.
    void shake(std::size_t nest);
    /// The words on the other nests fade.
    void fadeOthers(std::size_t nest);

    const std::vector<engine::Button*>& getNests() const { return _nests; }
    const commongames::GateQuestion* getQuestion() const { return _question; }

private:
    bool _showPictures;
    const commongames::GateQuestion* _question = nullptr;
    std::vector<engine::Button*> _nests;
};
