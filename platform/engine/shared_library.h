#pragma once
// A system library opened while the game runs instead of at start-up, so that a run which never
// needs it (a headless race needs no network and no window) neither maps it nor the libraries
// it pulls in. It stays open until the process ends.
#include <optional>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens the library of that soname ("libcurl.so.4"), or gives nothing with why set.
  static std::optional<SharedLibrary> Open(const char* soname, std::string& why);
  // Whether the process has the library of that soname loaded already (opening nothing).
  static bool Loaded(const char* soname);

  // Sets fn to the function of that name; false (and fn null) when the library has none.
  template <class Function>
  bool Find(Function*& fn, const char* name) const {
    fn = reinterpret_cast<Function*>(Address(name));
    return fn != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* Address(const char* name) const;

  void* handle_;
};

}  // namespace engine
