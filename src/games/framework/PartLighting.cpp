/*
 * Queues a whole reading at once: each part becomes a delayed call on the owner, which plays its
 * voice and pulses its letters, while the delays are summed as the calls are set.
 */
#include "games/framework/PartLighting.h"

#include "engine/Action.h"
#include "engine/draw/Label.h"
#include "games/framework/Sounds.h"

using namespace engine;

namespace commongames {

void pulseLetter(Label& letter, Color light) {
    const Color before = letter.getTextColor();
    letter.stopAllActions();
    letter.setScale(1);
    letter.setTextColor(light);
    letter.run(sequence(scaleTo(0.3f, 1, 1.2f), scaleTo(0.3f, 1, 1),
                        call([&letter, before] { letter.setTextColor(before); })));
}

float lightPartByPart(Node& owner, const std::vector<Label*>& letters, const std::vector<LitPart>& parts, Color light,
                      float start) {
    float at = start;
    for (const LitPart& part : parts) {
        // The call runs after this function has returned, so it holds its own copies of the letter
        // list and the part.
        owner.after(at, [letters, part, light] {
            playSound(part.audio);
            for (const int position : part.positions) {
                if (position < 0 || static_cast<std::size_t>(position) >= letters.size()) continue;
                if (Label* letter = letters[position]) pulseLetter(*letter, light);
            }
        });
        // With the default start and two parts of 0.65 seconds, they light at 0.25 and 0.9, and
        // 1.55 is returned.
        at += part.seconds;
    }
    return at;
}

}  // namespace commongames
