#include "games/framework/PartLighting.h"

#include "core/Palette.h"
#include "engine/Action.h"
#include "engine/draw/Label.h"
#include "games/framework/Sounds.h"

using namespace engine;

namespace commongames {

void pulseLetter(Label& letter) {
    const Color before = letter.getColor();
    letter.stopAllActions();
    letter.setScale(1);
    letter.setColor(palette::coral);
    letter.run(
        sequence(scaleTo(0.3f, 1, 1.2f), scaleTo(0.3f, 1, 1), call([&letter, before] { letter.setColor(before); })));
}

float lightPartByPart(Node& owner, const std::vector<Label*>& letters, const std::vector<LitPart>& parts, float start) {
    float at = start;
    for (const LitPart& part : parts) {
        owner.after(at, [&owner, letters, part] {
            playSound(part.audio);
            for (const int position : part.positions) {
                if (position < 0 || static_cast<std::size_t>(position) >= letters.size()) continue;
                if (Label* letter = letters[position]) pulseLetter(*letter);
            }
        });
        at += part.seconds;
    }
    return at;
}

}  // namespace commongames
