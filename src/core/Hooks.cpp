/*
 * Keeps the one set of hooks that all callers share.
 */
#include "core/Hooks.h"

#include "engine/Shared.h"

core::Hooks& core::hooks() {
    return engine::shared<Hooks>();
}
