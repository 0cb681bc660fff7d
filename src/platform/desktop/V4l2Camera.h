#pragma once

#include <memory>

#include "platform/Camera.h"

namespace platform::desktop {

/// The first video capture device of this machine, through libv4l2, which turns what it sends into grey.
std::unique_ptr<Camera> makeV4l2Camera();

}  // namespace platform::desktop
