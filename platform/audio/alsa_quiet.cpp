#include "platform/audio/alsa_quiet.h"

#include <dlfcn.h>

namespace engine {
namespace {

// ALSA's error printer: file, line, function, error number, printf format and its arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void PrintNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
  // SDL loads the same library by this name later, and shares this copy of it. It stays loaded
  // for the life of the process, so the handler does too.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&PrintNothing);
}

}  // namespace engine
