#pragma once
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace app {

// Runs the game with the given command line (without the program name); returns the exit code:
// 0 when it ends normally, 2 for a bad command line, 1 when it cannot start.
int Run(const std::vector<std::string>& args);

// Writes {"ev":"pref","key":…,"value":…} to the running engine's trace for a saved key, and
// {"ev":"pref-failed","key":…,"value":…,"reason":…} for a write the store refused; the store
// calls it after every saved-key write.
void TracePrefWrite(const std::string& key, const engine::StoredValue& value, const engine::WriteResult& result);

}  // namespace app
