#pragma once

#include "engine/backend/Display.h"

namespace engine {

/// A window, or an unseen surface, drawn with OpenGL ES 2. Throws StartError.
std::unique_ptr<Display> openSdlDisplay(const RuntimeOptions& options);

}  // namespace engine
