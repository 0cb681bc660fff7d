/*
 * Gives access to the Exits object that engine::shared holds.
 */
#include "account/Exits.h"

#include "engine/Shared.h"

namespace account {

Exits& exits() {
    return engine::shared<Exits>();
}

}  // namespace account
