#pragma once
// Where the game keeps its files: the saved progress, and the log with the analytics events.
#include <filesystem>
#include <string>

namespace app {

struct DataFolders {
  std::filesystem::path data;   // saved progress
  std::filesystem::path state;  // the log and the analytics events
  std::string error;            // why there are none (no home folder); empty when found
};

// dataDir for both when given; else "ninerider" in $XDG_DATA_HOME and $XDG_STATE_HOME, each
// ignored unless absolute (as the XDG rules say), and in ~/.local/share and ~/.local/state, the
// home folder being $HOME, or the user database's when $HOME is unset or empty.
DataFolders FindDataFolders(const std::string& dataDir);

}  // namespace app
