/*
 * Writes each event as one JSON line to a file kept open, and gets the remote configuration from a
 * file or through the supplied fetch function. Initialize opens the file, but the indicator turns
 * on only in the next Advance. Whatever the source, an answer is put in the shared inbox and
 * handed over by a later Advance, so the caller never gets it from inside FetchRemoteConfig.
 */
#include "platform/analytics_sdk/local_analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// UTC, to the millisecond: "2024-05-01T12:00:00.250Z".
std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The added 1000 keeps the part within 0 to 999 for a clock before 1970 as well: a remainder of
  // -250 becomes 750.
  const long long millis = (duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 + 1000) % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  // The length leaves out the end mark, so the milliseconds are written straight over it.
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03lldZ", millis);
  return text;
}

// One overload for each event type; std::visit picks it, and a new type in the variant does not
// compile until it has one. The ordered JSON type keeps the order of these assignments in the
// line.
void AddFields(Json& line, const CustomEvent& e) {
  line["event"] = "custom";
  line["name"] = e.name;
  if (!e.parameters.empty()) line["params"] = e.parameters;
}

void AddFields(Json& line, const ProgressionEvent& e) {
  line["event"] = "progression";
  line["status"] = StatusName(e.status);
  line["environment"] = e.environment;
  line["stage"] = e.stage;
  // Decided by the flag, not the text, so an empty value given by the game is still written.
  if (e.hasValue) line["value"] = e.value;
}

void AddFields(Json& line, const AdImpressionEvent& e) {
  line["event"] = "ad";
  line["type"] = AdTypeName(e.type);
  line["location"] = e.location;
  line["adId"] = e.adId;
  line["provider"] = e.provider;
}

void AddFields(Json& line, const PurchaseEvent& e) {
  line["event"] = "purchase";
  line["store"] = e.store;
  line["currency"] = e.currency;
  line["amount"] = DecimalAmount(e.amount);
  line["itemId"] = e.itemId;
  line["category"] = e.category;
}

bool IsAddress(const std::string& source) {
  auto startsWith = [&](std::string_view prefix) {
    if (source.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      const char c = source[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// The address without what may carry a secret (user and password, query, fragment), for logs.
std::string Redacted(const std::string& url) {
  // Relies on IsAddress having matched, as the search for the scheme's end is not checked.
  const std::size_t hostStart = url.find("://") + 3;
  std::string rest = url.substr(hostStart, url.find_first_of("?#", hostStart) - hostStart);
  const std::size_t slash = rest.find('/');
  // Looks for the last @ no later than the first slash, so one in the path stays:
  // "user:pass@host/a@b" becomes "host/a@b".
  if (const std::size_t at = rest.rfind('@', slash); at != std::string::npos) rest.erase(0, at + 1);
  return url.substr(0, hostStart) + rest;
}

RemoteConfigAnswer Failure(std::string error, bool permanent = false) {
  RemoteConfigAnswer answer;
  answer.error = std::move(error);
  answer.permanent = permanent;
  return answer;
}

RemoteConfigAnswer ReadConfigFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure("cannot read " + path.string());
  std::string text;
  // One byte over the limit is enough to refuse it.
  text.resize(kMaxRemoteConfigBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A file shorter than the buffer sets the end and fail flags, which is normal here, so only the
  // bad flag counts as a read error.
  if (in.bad()) return Failure("cannot read " + path.string());
  return ParseRemoteConfig(text);
}

}  // namespace

LocalAnalytics::LocalAnalytics(LocalAnalyticsSettings settings) : settings_(std::move(settings)) {}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::Initialize(const std::string& appId, const std::string& /*appKey: a local file needs none*/) {
  // Taken over even when the file is already open, so a repeated call changes the app name of
  // later lines.
  appId_ = appId;
  if (file_) return;
  if (settings_.folder.empty()) {
    Log("analytics: no folder for the events file");
    return;
  }
  std::error_code error;
  // The error is not looked at: if the folder is missing, opening the file fails and is logged
  // there.
  std::filesystem::create_directories(settings_.folder, error);
  // Append mode keeps the lines of earlier runs.
  file_.reset(std::fopen(eventsPath().c_str(), "a"));
  if (!file_) Log("analytics: cannot write " + eventsPath().string());
}

void LocalAnalytics::Send(const AnalyticsEvent& event) {
  if (!file_) return;
  Json line;
  line["ts"] = Timestamp();
  line["app"] = appId_;
  std::visit([&](const auto& e) { AddFields(line, e); }, event);
  // Without the replace handler, invalid UTF-8 in a text would throw. Line breaks inside texts are
  // escaped, so an event stays on one line.
  std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  text += '\n';
  // Flushed for each event, so lines already sent do not sit in the process's buffer if it ends
  // abruptly.
  const bool written = std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size() && std::fflush(file_.get()) == 0;
  if (!written && !writeFailed_) {
    writeFailed_ = true;
    Log("analytics: cannot write " + eventsPath().string());
  }
}

// Missing settings give a permanent failure, as a retry would find the same. An unreadable file
// does not, so one that appears later is picked up by a retry.
void LocalAnalytics::FetchRemoteConfig() {
  const std::string& source = settings_.remoteConfig;
  if (source.empty()) {
    inbox_->answers.push_back(Failure("none is configured", true));
  } else if (!IsAddress(source)) {
    inbox_->answers.push_back(ReadConfigFile(source));
  } else if (!settings_.fetch) {
    inbox_->answers.push_back(Failure("no HTTP client to fetch " + Redacted(source), true));
  } else {
    // The function may be called after this backend is gone, so it captures no this, only a weak
    // inbox pointer and its own copy of the redacted address.
    settings_.fetch(source, [inbox = std::weak_ptr<Inbox>(inbox_), where = Redacted(source)](RemoteFetchResult result) {
      const std::shared_ptr<Inbox> live = inbox.lock();
      if (!live) return;
      live->answers.push_back(result.body ? ParseRemoteConfig(*result.body)
                                          : Failure("cannot fetch " + where + ": " + result.error));
    });
  }
}

void LocalAnalytics::Advance(std::vector<RemoteConfigAnswer>& out) {
  if (file_) initialized_ = true;
  for (RemoteConfigAnswer& answer : inbox_->answers) out.push_back(std::move(answer));
  // The answers were moved from; left here, they would be handed over again in the next frame as
  // blanks.
  inbox_->answers.clear();
}

}  // namespace engine
