#include "devtools/KQTestingActivity.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace play {

Screens devtoolsScreens() {
    return {
        {"devtools-activity", [](Session& app) { app.show(KQTestingActivity::createView()); }},
    };
}

}  // namespace play
