#include "tools/play/Screens.h"

using namespace engine;

namespace play {

Screens devtoolsScreens() {
    return {};
}

}  // namespace play
