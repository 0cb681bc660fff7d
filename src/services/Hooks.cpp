/*
 * Gives every caller the same shared Hooks object to set or call.
 */
#include "services/Hooks.h"

#include "engine/Shared.h"

namespace services {

Hooks& hooks() {
    return engine::shared<Hooks>();
}

}  // namespace services
