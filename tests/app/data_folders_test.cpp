/*
 * Checks where FindDataFolders puts the save and state folders, by setting HOME and the two XDG
 * variables for each row and comparing both paths.
 */
#include "app/data_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "tests/support/scoped_env.h"

namespace app {
namespace {

using testsupport::ScopedEnv;

namespace fs = std::filesystem;

TEST(DataFolders, XdgFoldersWhenAbsoluteElseUnderTheHomeFromHomeOrTheUserDatabase) {
  const passwd* user = getpwuid(getuid());
  ASSERT_TRUE(user && user->pw_dir && *user->pw_dir);
  // Copied before the first call: getpwuid returns storage that a later lookup may overwrite.
  const fs::path database = user->pw_dir;
  struct Case {
    const char* home;  // null: unset
    const char* data;
    const char* state;
    fs::path wantData, wantState;
  };
  // An XDG folder that is relative or empty counts as unset, and so does an empty HOME, which
  // leads to the user database. The last row shows that data and state are decided apart from each
  // other.
  const Case cases[] = {
      {"/home/ada", nullptr, nullptr, "/home/ada/.local/share/ninerider", "/home/ada/.local/state/ninerider"},
      {"/home/ada", "/srv/data", "/srv/state", "/srv/data/ninerider", "/srv/state/ninerider"},
      {"/home/ada", "data", "./state", "/home/ada/.local/share/ninerider", "/home/ada/.local/state/ninerider"},
      {"/home/ada", "", "", "/home/ada/.local/share/ninerider", "/home/ada/.local/state/ninerider"},
      {nullptr, nullptr, nullptr, database / ".local/share/ninerider", database / ".local/state/ninerider"},
      {"", nullptr, "/srv/state", database / ".local/share/ninerider", "/srv/state/ninerider"},
  };
  for (const Case& c : cases) {
    ScopedEnv home("HOME", c.home), data("XDG_DATA_HOME", c.data), state("XDG_STATE_HOME", c.state);
    const DataFolders found = FindDataFolders("");
    const std::string what = std::string("HOME=") + (c.home ? c.home : "(unset)") + " XDG_DATA_HOME=" +
                             (c.data ? c.data : "(unset)") + " XDG_STATE_HOME=" + (c.state ? c.state : "(unset)");
    EXPECT_EQ(found.error, "") << what;
    EXPECT_EQ(found.data, c.wantData) << what;
    EXPECT_EQ(found.state, c.wantState) << what;
  }
  // A folder given by the caller is used for both as it stands, even a relative one, with no
  // ninerider folder added.
  const DataFolders given = FindDataFolders("saves");
  EXPECT_EQ(given.data, "saves");
  EXPECT_EQ(given.state, "saves");
}

}  // namespace
}  // namespace app
