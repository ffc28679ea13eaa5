/*
 * Turns event enums and amounts into the forms a backend writes out: fixed lower-case words, and a
 * double that prints with the same few digits as the float.
 */
#include "platform/analytics_sdk/analytics_events.h"

#include <charconv>

namespace engine {

std::string_view StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Started: return "started";
    case ProgressionStatus::Completed: return "completed";
    case ProgressionStatus::Failed: return "failed";
  }
  // Reached only by a value cast from outside the enum.
  return "unknown";
}

std::string_view AdTypeName(AnalyticsAdType type) {
  switch (type) {
    case AnalyticsAdType::Interstitial: return "interstitial";
    case AnalyticsAdType::Reward: return "reward";
    case AnalyticsAdType::Banner: return "banner";
  }
  return "unknown";
}

double DecimalAmount(float amount) {
  char buffer[32];
  // Without a format argument to_chars writes the shortest digits that read back as the same
  // float, so 0.1f goes through "0.1" and not 0.10000000149.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, amount);
  double value = 0;
  const auto read = std::from_chars(buffer, written.ptr, value);
  // inf and nan print as words that from_chars reads back; anything else failing keeps the float.
  return read.ec == std::errc() ? value : static_cast<double>(amount);
}

}  // namespace engine
