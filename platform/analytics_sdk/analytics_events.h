#pragma once
// The events the analytics seam carries, as plain records.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class ProgressionStatus { Started, Completed, Failed };
enum class AnalyticsAdType { Interstitial, Reward, Banner };

// Text keys to text values; the service receives them unordered.
using EventParameters = std::map<std::string, std::string>;

struct CustomEvent {
  std::string name;
  EventParameters parameters;  // empty: an event without parameters
  bool operator==(const CustomEvent&) const = default;
};

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Started;
  std::string environment;
  std::string stage;
  std::string value;
  bool hasValue = false;  // the form with a value (which may be empty text)
  bool operator==(const ProgressionEvent&) const = default;
};

struct AdImpressionEvent {
  AnalyticsAdType type = AnalyticsAdType::Interstitial;
  std::string location;
  std::string adId;
  std::string provider;
  bool operator==(const AdImpressionEvent&) const = default;
};

struct PurchaseEvent {
  std::string store;
  std::string currency;
  float amount = 0;
  std::string itemId;
  std::string category;
  bool operator==(const PurchaseEvent&) const = default;
};

using AnalyticsEvent = std::variant<CustomEvent, ProgressionEvent, AdImpressionEvent, PurchaseEvent>;

// "started", "completed", "failed".
std::string_view StatusName(ProgressionStatus status);
// "interstitial", "reward", "banner".
std::string_view AdTypeName(AnalyticsAdType type);
// The double that amount's shortest decimal form reads as (5.99f gives 5.99, not 5.989999771...).
double DecimalAmount(float amount);

}  // namespace engine
