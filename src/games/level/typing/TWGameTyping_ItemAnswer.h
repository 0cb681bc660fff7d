#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Layout.h"

namespace engine {
class Label;
}

/// One answer card of the typing game: a word that slides in and then takes taps, and shows whether it was right.
class TWGameTyping_ItemAnswer final : public engine::Layout {
public:
    TWGameTyping_ItemAnswer(std::string word, std::function<void(TWGameTyping_ItemAnswer&)> onTap);

    const std::string& getWord() const { return _word; }
    engine::Label* getLabel() const { return _label; }
    /// True once it has come to rest, until it is judged right.
    bool isAnswerable() const { return _answerable; }

    void onEnter() override;
    /// Turns blue and pulses, and calls back when its tick has been shown.
    void showRight(engine::Callback done);
    /// Turns red and wobbles, and may be tapped again.
    void showWrong();

private:
    std::string _word;
    engine::Label* _label = nullptr;
    bool _answerable = false;
};
