#pragma once
// Remote configuration values and how they are read from JSON.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Key to value, every value as text.
using RemoteValues = std::map<std::string, std::string>;

// The end of one fetch of the remote configuration.
struct RemoteConfigAnswer {
  bool ok = false;
  RemoteValues values;            // when ok
  std::string error;              // when not ok: why, in one line
  std::vector<std::string> skipped;  // when ok: keys left out, each with the reason
  bool permanent = false;            // when not ok: asking again cannot help (none is configured)
};

// Reads a JSON object whose values are texts, numbers or flags: texts as they are, flags as
// "true" / "false", numbers as JSON writes them ("3", "0.25"). Other values (null, arrays,
// objects) are skipped. Anything but an object, or more than kMaxRemoteConfigBytes, fails.
RemoteConfigAnswer ParseRemoteConfig(std::string_view json);
inline constexpr std::size_t kMaxRemoteConfigBytes = 1 << 20;

}  // namespace engine
