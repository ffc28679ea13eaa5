/*
 * Creates folders and files with owner-only modes and tightens existing files, through POSIX calls
 * that take the mode directly.
 */
#include "platform/store/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace fs = std::filesystem;

bool CreatePrivateFolders(const fs::path& path, std::error_code& error) {
  error.clear();
  fs::path built;
  for (const fs::path& part : path) {
    built /= part;
    // EEXIST also covers a regular file in the way; the is_directory check after the loop catches
    // that for the last part.
    if (mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
      return false;
    }
  }
  if (fs::is_directory(path, error)) return true;
  if (!error) error = std::make_error_code(std::errc::not_a_directory);
  return false;
}

bool CreatePrivateFile(const fs::path& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno == EEXIST;
  close(fd);
  return true;
}

void MakePrivate(const fs::path& path) {
  struct stat status {};
  // lstat looks at a link itself, so a symlink fails S_ISREG and is left alone.
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) return;
  // For example, 0644 becomes 0600.
  if ((status.st_mode & 077) != 0) chmod(path.c_str(), status.st_mode & 0700);
}

}  // namespace engine
