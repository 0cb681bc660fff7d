/*
 * Declares the draggable card, which keeps the word that it is judged by and a voice of its own.
 */
#pragma once

#include "core/media/SequenceAudio.h"
#include "games/framework/DataAdapter.h"
#include "games/framework/DraggablePiece.h"

/// A word card, which may speak while it is held.
class TWGameBirdieAnswer final : public commongames::DraggablePiece {
public:
    static constexpr engine::Size size{230, 84};

    TWGameBirdieAnswer(const commongames::DataAdapter& item, bool audioOnTouch);

    const std::string& getWord() const { return _word; }
    void silence() { _voice->stop(); }

private:
    std::string _word;
    // Held by reference count, so the voice lives at least as long as the card that may replay it.
    engine::Ref<libs::SequenceAudio> _voice;
};
