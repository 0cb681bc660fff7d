#pragma once

#include "engine/backend/Display.h"

namespace engine {

/// A window, or an unseen surface, drawn with OpenGL ES 2. Throws StartError.
std::unique_ptr<Display> openSdlDisplay(const RuntimeOptions& options);

/// Asks SDL, before it makes a window, for the context that the renderer needs: GL ES 2, with 8 bits of each colour
/// and of stencil, and no depth.
void requestGlContext();

}  // namespace engine
