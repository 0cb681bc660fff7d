#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

/// Speaks an instruction after a delay, and then removes itself. It shows nothing and takes no touch.
class TWGameInstructionOverlay final : public engine::Node {
public:
    /// Adds one to the game, with which it waits and ends. `finished` hears that it has spoken.
    static void playInstructionAfterDelay(Node& game, float delay, std::vector<std::string> voices,
                                          engine::Callback finished = {});

    TWGameInstructionOverlay(float delay, std::vector<std::string> voices, engine::Callback finished);
};
