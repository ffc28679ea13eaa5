#pragma once
#include <cstdlib>

#include "tests/support/scoped_env.h"

namespace app {

// For programs that start SDL's video with another driver than offscreen (X11 under Xvfb, even
// dummy): SDL leaves a D-Bus connection behind, which the renderer's suppressions cover. Options
// the caller set win.
class SdlLeakSuppressions {
 public:
  SdlLeakSuppressions()
      : env_("LSAN_OPTIONS", std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS")
                                                        : "suppressions=" NR_SOURCE_DIR "/tests/platform/render/lsan.supp") {}

 private:
  testsupport::ScopedEnv env_;
};

}  // namespace app
