/*
 * Checks size, syntax and outer type in that order, then flattens the top-level members to text.
 * One unusable member does not fail the whole; it is only listed in skipped.
 */
#include "platform/analytics_sdk/remote_config.h"

#include <nlohmann/json.hpp>

namespace engine {

RemoteConfigAnswer ParseRemoteConfig(std::string_view json) {
  RemoteConfigAnswer answer;
  if (json.size() > kMaxRemoteConfigBytes) {
    answer.error = "the remote configuration is larger than " + std::to_string(kMaxRemoteConfigBytes) + " bytes";
    return answer;
  }
  // With exceptions off, bad JSON comes back as a discarded value.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    answer.error = "the remote configuration is not valid JSON";
    return answer;
  }
  if (!parsed.is_object()) {
    answer.error = "the remote configuration is not a JSON object";
    return answer;
  }
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_string()) {
      answer.values[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      answer.values[key] = value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      // This writes the parsed number, not the source text: 1.50 becomes "1.5".
      answer.values[key] = value.dump();
    } else {
      answer.skipped.push_back(key + ": not a text, number or flag");
    }
  }
  answer.ok = true;
  return answer;
}

}  // namespace engine
