#pragma once
// Sets (or, with null, removes) an environment variable of this process, for the programs a
// test starts, and puts it back as it was.
#include <cstdlib>
#include <optional>
#include <string>

namespace app {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// For programs that start SDL's video with another driver than offscreen (X11 under Xvfb, even
// dummy): SDL leaves a D-Bus connection behind, which the renderer's suppressions cover. Options
// the caller set win.
class SdlLeakSuppressions {
 public:
  SdlLeakSuppressions()
      : env_("LSAN_OPTIONS", std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS")
                                                        : "suppressions=" NR_SOURCE_DIR "/tests/platform/render/lsan.supp") {}

 private:
  ScopedEnv env_;
};

}  // namespace app
