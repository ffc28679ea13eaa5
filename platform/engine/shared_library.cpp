#include "platform/engine/shared_library.h"

#include <dlfcn.h>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::Open(const char* soname, std::string& why) {
  // Never closed: a library may keep threads and exit handlers of its own.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    why = error ? error : std::string(soname) + " could not be opened";
    return std::nullopt;
  }
  return SharedLibrary(handle);
}

bool SharedLibrary::Loaded(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_NOLOAD) != nullptr; }

void* SharedLibrary::Address(const char* name) const { return dlsym(handle_, name); }

}  // namespace engine
