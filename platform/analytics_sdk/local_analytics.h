#pragma once
// The analytics backend of the desktop game: events appended as JSON lines to
// analytics.jsonl in the user's state folder; the remote configuration read from a JSON file,
// or fetched from an http(s) address through a function the app wires to its HTTP client.
//
// One line per event, e.g.
//   {"ts":"2024-05-01T12:00:00.250Z","app":"nine-riders","event":"progression","status":"completed","environment":"Scene","stage":"3"}
// "event" is "custom" (with "name" and, when given, "params"), "progression" ("status",
// "environment", "stage", "value" when given), "ad" ("type", "location", "adId", "provider")
// or "purchase" ("store", "currency", "amount", "itemId", "category"). The app key is never written.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_sdk/analytics_backend.h"

namespace engine {

// The end of one GET: the body, or why there is none.
struct RemoteFetchResult {
  std::optional<std::string> body;
  std::string error;
};
using RemoteFetchDone = std::function<void(RemoteFetchResult result)>;
// Starts a GET of url and calls done once, on the main thread, now or later. done may outlive
// the backend: it then does nothing.
using RemoteFetch = std::function<void(const std::string& url, RemoteFetchDone done)>;

struct LocalAnalyticsSettings {
  std::filesystem::path folder;  // where analytics.jsonl goes; made when missing
  std::string remoteConfig;      // empty: none; "http://…" or "https://…": through fetch; else a JSON file
  RemoteFetch fetch;             // null: addresses fail
};

class LocalAnalytics final : public AnalyticsBackend {
 public:
  static constexpr const char* kEventsFileName = "analytics.jsonl";

  explicit LocalAnalytics(LocalAnalyticsSettings settings);
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  std::filesystem::path eventsPath() const { return settings_.folder / kEventsFileName; }

  // Opens the events file; the indicator turns on at the next Advance. A folder or file that
  // cannot be made leaves it off, with one log line; a later call tries again.
  void Initialize(const std::string& appId, const std::string& appKey) override;
  bool initialized() const override { return initialized_; }
  // Appends one line and flushes it. A failed write is logged once.
  void Send(const AnalyticsEvent& event) override;
  void FetchRemoteConfig() override;
  void Advance(std::vector<RemoteConfigAnswer>& out) override;

 private:
  // Answers wait here; a fetch's done holds it weakly, so a late answer finds nothing.
  struct Inbox {
    std::vector<RemoteConfigAnswer> answers;
  };
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  LocalAnalyticsSettings settings_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::string appId_;
  bool initialized_ = false;
  bool writeFailed_ = false;
};

}  // namespace engine
