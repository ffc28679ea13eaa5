/*
 * Turns the command line's folder choice, or failing that the environment and the user database,
 * into two paths or an error text; it creates nothing on disk.
 */
#include "app/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    // The string points into buffer, so the path is built from it before the function returns.
    return fs::path(found->pw_dir);
  }
  return std::nullopt;
}

// The XDG variable's folder when it is set to an absolute path, else the one under home.
std::optional<fs::path> BaseFolder(const char* variable, const char* underHome, const std::optional<fs::path>& home) {
  if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute()) return fs::path(value);
  if (home) return *home / underHome;
  return std::nullopt;
}

}  // namespace

DataFolders FindDataFolders(const std::string& dataDir) {
  if (!dataDir.empty()) return {dataDir, dataDir, {}};
  const std::optional<fs::path> home = Home();
  const std::optional<fs::path> data = BaseFolder("XDG_DATA_HOME", ".local/share", home);
  const std::optional<fs::path> state = BaseFolder("XDG_STATE_HOME", ".local/state", home);
  // One unresolved folder fails the whole call. Home is needed only for a variable that is unset
  // or not absolute, so with both set to absolute paths this is not reached.
  if (!data || !state) return {{}, {}, "no home folder ($HOME is unset and the user database has none): give --data-dir"};
  return {*data / "ninerider", *state / "ninerider", {}};
}

}  // namespace app
