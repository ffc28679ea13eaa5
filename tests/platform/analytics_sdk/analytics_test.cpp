// The analytics seam on a real engine: the local backend's events file, the remote
// configuration from a file and through a fetch function, the recording fake, the trace.
#include "platform/analytics_sdk/analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/analytics_sdk/local_analytics.h"
#include "platform/analytics_sdk/recording_analytics.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Passed to Initialize as the key in every test. The tests then search the events file, the trace
// and the log for this exact text, so it has to stay distinctive enough not to turn up there by
// chance.
constexpr const char* kSecret = "s3cr3t-app-key";

// A file that cannot be opened gives an empty string, not an error, so EventLines returns no lines
// when nothing has been written yet.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Knows whether the frame is inside its Update, and can act there.
class UpdateProbe : public Behaviour {
 public:
  std::function<void()> onUpdate;
  // True only while Update runs, onUpdate included. A callback that reads it as false was
  // therefore not called from inside this Update.
  bool inUpdate = false;
  void Update() override {
    inUpdate = true;
    if (onUpdate) onUpdate();
    inUpdate = false;
  }
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // mkdtemp overwrites the X's in place, hence the writable string. `folder` is a path inside the
  // new directory and is not created here, which lets a test put something else in its place
  // first. If mkdtemp fails, `folder` stays empty, and the tests that need files stop at their
  // first ASSERT.
  AnalyticsTest() {
    std::string pattern = (fs::path(::testing::TempDir()) / "nr_analytics_XXXXXX").string();
    folder = ::mkdtemp(pattern.data()) ? fs::path(pattern) / "state" : fs::path();
  }
  // The trace is closed before its file is deleted. Removing the parent takes the state folder and
  // the traces beside it together.
  ~AnalyticsTest() override {
    engine.SetTrace(nullptr);
    if (!folder.empty()) fs::remove_all(folder.parent_path());
  }

  // Installs a new local backend on the same folder, replacing the previous one. The downcast
  // holds because SetBackend hands back the object just made. A second call within a test stands
  // for a later run of the program.
  LocalAnalytics& Local(std::string remoteConfig = "", RemoteFetch fetch = nullptr) {
    return static_cast<LocalAnalytics&>(analytics.SetBackend(
        std::make_unique<LocalAnalytics>(LocalAnalyticsSettings{folder, std::move(remoteConfig), std::move(fetch)})));
  }

  // Reads the file afresh on each call. Json::parse throws on a malformed line, so a call also
  // proves that every line is complete JSON.
  std::vector<Json> EventLines() const {
    std::vector<Json> out;
    std::istringstream text(ReadText(folder / LocalAnalytics::kEventsFileName));
    for (std::string line; std::getline(text, line);) out.push_back(Json::parse(line));
    return out;
  }

  // The trace goes beside `folder`, not in it: the parent exists from the constructor on, while
  // `folder` may not exist yet.
  void TraceTo(const std::string& name) { engine.SetTrace(Trace::Open(folder.parent_path() / name)); }
  // Ends the trace, so calls made afterwards are not recorded. Call it once the steps to be
  // checked are over.
  std::string TraceText(const std::string& name) {
    engine.SetTrace(nullptr);  // flushes and closes
    return ReadText(folder.parent_path() / name);
  }

  fs::path folder;
  // Must stay ahead of the two references below: members are initialised in declaration order, and
  // both initialisers need a living engine.
  Engine engine;
  Analytics& analytics = engine.Service<Analytics>();
  UpdateProbe& probe = GameObject::Create("probe").AddComponent<UpdateProbe>();
};

TEST_F(AnalyticsTest, EventsBecomeJsonLinesWithTheirFieldsAndNeverTheKey) {
  ASSERT_FALSE(folder.empty());
  LogCapture log;
  TraceTo("trace.jsonl");
  Local();
  // Initialize only asks; the state changes in the next frame. The event sent in between is
  // dropped with a log line, so it is missing from the expected list and "dropped" is looked for
  // at the end.
  analytics.Initialize("nine-riders", kSecret);
  EXPECT_FALSE(analytics.IsInitialized());
  analytics.SendCustomEvent("too early");
  engine.RunFrame();
  ASSERT_TRUE(analytics.IsInitialized());

  analytics.SendCustomEvent("PlayBtnPressed");
  analytics.SendCustomEvent("Scene", {{"Number", "3"}, {"Status", "Completed"}});
  analytics.SendProgressionEvent(ProgressionStatus::Completed, "Scene", "3");
  // The fourth argument becomes the "value" field. The three-argument call above must leave that
  // field out altogether, not write it empty.
  analytics.SendProgressionEvent(ProgressionStatus::Started, "Rage", "Level", "4");
  analytics.SendAdEvent(AnalyticsAdType::Reward, "", "0", "Simulated");
  // 5.99f widened to double is about 5.98999977, which would not equal the 5.99 expected below.
  // The amount must be written by its short decimal form.
  analytics.SendPurchaseEvent("Apple App Store", "USD", 5.99f, "currencyPack01", "Currencies");
  // The byte 0xFF cannot occur in UTF-8. It is expected back as U+FFFD, the bytes EF BF BD, with
  // the text around it intact.
  analytics.SendCustomEvent("bad \xff text");  // not UTF-8: written all the same

  const std::vector<Json> lines = EventLines();
  // Whole objects are compared, so an additional field fails as surely as a missing one. "ts" and
  // "app" are left out here because the loop checks and erases them first.
  const Json expected[] = {
      {{"event", "custom"}, {"name", "PlayBtnPressed"}},
      {{"event", "custom"}, {"name", "Scene"}, {"params", {{"Number", "3"}, {"Status", "Completed"}}}},
      {{"event", "progression"}, {"status", "completed"}, {"environment", "Scene"}, {"stage", "3"}},
      {{"event", "progression"}, {"status", "started"}, {"environment", "Rage"}, {"stage", "Level"}, {"value", "4"}},
      {{"event", "ad"}, {"type", "reward"}, {"location", ""}, {"adId", "0"}, {"provider", "Simulated"}},
      {{"event", "purchase"},
       {"store", "Apple App Store"},
       {"currency", "USD"},
       {"amount", 5.99},
       {"itemId", "currencyPack01"},
       {"category", "Currencies"}},
      {{"event", "custom"}, {"name", "bad \xef\xbf\xbd text"}},
  };
  // Must be an ASSERT: the loop runs over lines.size() and indexes `expected` with it.
  ASSERT_EQ(lines.size(), std::size(expected));
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Json line = lines[i];
    EXPECT_TRUE(std::regex_match(line.value("ts", ""), utc)) << line;
    EXPECT_EQ(line.value("app", ""), "nine-riders");
    line.erase("ts");
    line.erase("app");
    EXPECT_EQ(line, expected[i]);
  }

  // A later run appends to the same file.
  Local();
  // The new backend has to be initialised in its turn. The seven lines of the first run stay and
  // one is added, making eight.
  analytics.Initialize("nine-riders", kSecret);
  engine.RunFrame();
  analytics.SendCustomEvent("next run");
  EXPECT_EQ(EventLines().size(), std::size(expected) + 1);

  // Covers both runs, since the trace stayed open across the change of backend. In place of the
  // key it holds "<set>", which shows that one was given without revealing it.
  const std::string trace = TraceText("trace.jsonl");
  EXPECT_NE(trace.find(R"("ev":"sdk","sdk":"analytics","call":"Initialize","args":["nine-riders","<set>"])"),
            std::string::npos);
  EXPECT_NE(trace.find(R"("call":"SendCustomEvent","args":["Scene","Number","3","Status","Completed"])"),
            std::string::npos);
  EXPECT_NE(trace.find(R"("call":"SendPurchaseEvent","args":["Apple App Store","USD",5.99,)"), std::string::npos);
  EXPECT_NE(trace.find(R"("ev":"sdk-note","sdk":"analytics","note":"initialized")"), std::string::npos);
  EXPECT_TRUE(log.Contains("dropped"));
  for (const std::string& text : {ReadText(folder / LocalAnalytics::kEventsFileName), trace, log.text()}) {
    EXPECT_EQ(text.find(kSecret), std::string::npos);
  }
}

TEST_F(AnalyticsTest, AnEventsFileThatCannotBeMadeLeavesTheSdkUninitialised) {
  ASSERT_FALSE(folder.empty());
  fs::create_directories(folder.parent_path());
  // The temporary stream closes at the end of the statement, leaving a regular file where the
  // backend needs a directory.
  std::ofstream(folder) << "a file where the folder should be";
  LogCapture log;
  Local();
  analytics.Initialize("nine-riders", kSecret);
  engine.RunFrames(3);
  EXPECT_FALSE(analytics.IsInitialized());
  analytics.SendCustomEvent("lost");
  EXPECT_TRUE(log.Contains("analytics: cannot write"));
  EXPECT_EQ(log.text().find(kSecret), std::string::npos);
}

TEST_F(AnalyticsTest, RemoteConfigFromAFileArrivesAfterInitialisationBetweenFrames) {
  ASSERT_FALSE(folder.empty());
  fs::create_directories(folder);
  // One value of each kind: a string is kept as it is, the number 3 is read back as "3", and the
  // object is skipped with a log line, so its fallback applies.
  std::ofstream(folder / "remote.json") << R"({"interstitialDisplay": "false", "count": 3, "inner": {}})";
  TraceTo("trace.jsonl");
  LogCapture log;
  Local((folder / "remote.json").string());

  int updates = 0;
  // Asked for before Initialize, so the request has to be kept until the SDK is ready. The values
  // must already be readable when the callback runs.
  analytics.RequestRemoteConfig([&] {
    EXPECT_FALSE(probe.inUpdate);
    EXPECT_TRUE(analytics.HasRemoteValues());
    ++updates;
  });
  engine.RunFor(2);
  EXPECT_EQ(updates, 0);  // not before initialisation
  EXPECT_FALSE(analytics.HasRemoteValues());
  EXPECT_EQ(analytics.RemoteValue("interstitialDisplay", "true"), "true");

  // Initialising from inside Update, as game code would, gives the callback's inUpdate check
  // something to catch. The guard stops further calls once initialisation has taken effect.
  probe.onUpdate = [&] {
    if (!analytics.IsInitialized()) analytics.Initialize("nine-riders", kSecret);
  };
  engine.RunFrames(4);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(analytics.HasRemoteValues());
  EXPECT_EQ(analytics.RemoteValue("interstitialDisplay", "true"), "false");
  EXPECT_EQ(analytics.RemoteValue("count", "0"), "3");
  EXPECT_EQ(analytics.RemoteValue("bannerDisplay", "true"), "true");  // no remote value: the fallback
  EXPECT_EQ(analytics.RemoteValue("inner", "fallback"), "fallback");
  EXPECT_TRUE(log.Contains("skipped inner"));

  const std::string trace = TraceText("trace.jsonl");
  // The trace is written in order of time, so a smaller position means an earlier note.
  EXPECT_LT(trace.find(R"("note":"initialized")"), trace.find(R"("note":"remote-config-updated")"));
  EXPECT_NE(trace.find(R"("call":"RemoteValue","args":["count","0"],"result":"3")"), std::string::npos);
}

TEST_F(AnalyticsTest, RemoteConfigFromAnAddressComesThroughTheFetchFunction) {
  Lines urls;
  std::vector<RemoteFetchDone> pending;
  LogCapture log;
  // Keeps each completion function instead of calling it, so the test decides when a fetch ends
  // and with what result.
  Local("https://config.example/nr.json?token=abc", [&](const std::string& url, RemoteFetchDone done) {
    urls.push_back(url);
    pending.push_back(std::move(done));
  });
  int updates = 0;
  const RemoteConfigSubscription subscription = analytics.RequestRemoteConfig([&] { ++updates; });
  analytics.Initialize("nine-riders", kSecret);
  engine.RunFrames(3);
  ASSERT_EQ(urls, Lines{"https://config.example/nr.json?token=abc"});
  EXPECT_EQ(updates, 0);

  // A body with an empty error is a success. The value comes back with its spaces and capitals
  // untouched; interpreting it is left to the caller.
  pending[0]({R"({"bannerDisplay": " TRUE "})", ""});
  EXPECT_EQ(updates, 0);  // heard between frames
  engine.RunFrame();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(analytics.RemoteValue("bannerDisplay", "false"), " TRUE ");

  // A null callback is accepted and still causes a fetch.
  analytics.RequestRemoteConfig(nullptr);  // a second fetch, which fails: the values stay
  engine.RunFrame();
  ASSERT_EQ(pending.size(), 2u);
  // No body means failure, with the reason beside it. The log names the address without its query,
  // although the fetch function received it whole.
  pending[1]({std::nullopt, "timed out"});
  engine.RunFrame();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(analytics.RemoteValue("bannerDisplay", "false"), " TRUE ");
  EXPECT_TRUE(log.Contains("cannot fetch https://config.example/nr.json: timed out"));
  EXPECT_FALSE(log.Contains("token=abc"));

  // An answer after its backend is gone finds nothing.
  analytics.RequestRemoteConfig(nullptr);
  engine.RunFrame();
  ASSERT_EQ(pending.size(), 3u);
  // The third fetch is still open here. Its completion function outlives the backend and must not
  // reach into it when called. The subscription belongs to Analytics, so it can still be removed
  // afterwards.
  analytics.SetBackend(nullptr);
  engine.RunFrame();
  pending[2]({R"({"bannerDisplay": "false"})", ""});
  engine.RunFrame();
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(analytics.RemoveRemoteConfigCallback(subscription));

  Local("http://config.example/nr.json");  // no fetch function
  analytics.RequestRemoteConfig(nullptr);
  analytics.Initialize("nine-riders", kSecret);
  engine.RunFrames(3);
  EXPECT_TRUE(log.Contains("no HTTP client to fetch http://config.example/nr.json"));
}

TEST_F(AnalyticsTest, AFailedFetchIsTriedAgainWithAGrowingWait) {
  RecordingAnalytics& fake = RecordingAnalytics::Install(engine);
  LogCapture log;
  analytics.Initialize("nine-riders", kSecret);
  analytics.RequestRemoteConfig(nullptr);
  engine.RunFrames(2);
  ASSERT_EQ(fake.fetches(), 1);

  // Each failure waits twice as long as the one before, 5 minutes at most.
  std::vector<double> waits;
  double failedAt = 0;
  // On entry fetches() equals `failure`, so the inner loop runs until the retry raises it. With no
  // retry it gives up after 600 s, twice the longest wait. The sixth wait would be 320 s by
  // doubling and is cut to 300. Rounding absorbs the part of a frame by which a retry comes late.
  for (int failure = 1; failure <= 7; ++failure) {
    ASSERT_TRUE(fake.Answer({false, {}, "timed out", {}}));
    engine.RunFrame();
    failedAt = engine.realtime();
    while (fake.fetches() == failure && engine.realtime() < failedAt + 600) engine.RunFrame();
    waits.push_back(std::round(engine.realtime() - failedAt));
  }
  EXPECT_EQ(waits, (std::vector<double>{10, 20, 40, 80, 160, 300, 300}));
  EXPECT_EQ(log.Count("analytics: no remote configuration: timed out; trying again in "), 7);
  EXPECT_EQ(log.Count("trying again in 300 s"), 2);

  // An answer starts the count again.
  ASSERT_TRUE(fake.Answer({true, {{"internetCheck", "false"}}, "", {}}));
  engine.RunFrame();
  analytics.RequestRemoteConfig(nullptr);
  engine.RunFrame();
  ASSERT_TRUE(fake.Answer({false, {}, "timed out", {}}));
  engine.RunFrame();
  EXPECT_TRUE(log.Contains("trying again in 10 s"));
  EXPECT_EQ(analytics.RemoteValue("internetCheck", "true"), "false") << "a failure keeps the values";

  // A failure that asking again cannot mend is said once and not retried.
  const int fetches = fake.fetches();
  // The failure above left a retry due in 10 s; half a second more lets it happen.
  engine.RunFor(10.5);
  ASSERT_EQ(fake.fetches(), fetches + 1);
  // The last field marks the failure as final. The 600 s that follow exceed the longest wait of
  // 300 s, so a retry would show.
  ASSERT_TRUE(fake.Answer({false, {}, "none is configured", {}, true}));
  engine.RunFor(600);
  EXPECT_EQ(fake.fetches(), fetches + 1);
  EXPECT_EQ(log.Count("no remote configuration: none is configured"), 1);
}

TEST_F(AnalyticsTest, TheRecordingFakeKeepsCallsAndALostSessionDropsEvents) {
  RecordingAnalytics& fake = RecordingAnalytics::Install(engine);
  TraceTo("trace.jsonl");
  LogCapture log;
  analytics.Initialize("nine-riders", kSecret);
  engine.RunFrame();
  ASSERT_TRUE(analytics.IsInitialized());
  ASSERT_EQ(fake.initializeCalls().size(), 1u);
  EXPECT_EQ(fake.initializeCalls()[0].appId, "nine-riders");
  EXPECT_TRUE(fake.initializeCalls()[0].keyGiven);

  analytics.SendProgressionEvent(ProgressionStatus::Failed, "Scene", "2");
  analytics.SendAdEvent(AnalyticsAdType::Interstitial, "race", "0", "Simulated");
  // Imitates an SDK that loses its session. Analytics notices in the next frame, and the event
  // sent after that must not reach the fake.
  fake.SetInitialized(false);
  engine.RunFrame();
  EXPECT_FALSE(analytics.IsInitialized());
  analytics.SendCustomEvent("while lost");
  EXPECT_EQ(log.Count("dropped"), 1);
  EXPECT_EQ(fake.events(), (std::vector<AnalyticsEvent>{ProgressionEvent{ProgressionStatus::Failed, "Scene", "2", "", false},
                                                         AdImpressionEvent{AnalyticsAdType::Interstitial, "race", "0", "Simulated"}}));

  // Fetches wait for an answer; a callback can remove a later one during the update.
  fake.SetInitialized(true);
  Lines heard;
  // Declared before the first callback, which captures it by reference, and assigned before any
  // frame can run that callback.
  RemoteConfigSubscription second;
  analytics.RequestRemoteConfig([&] {
    heard.push_back("first");
    EXPECT_TRUE(analytics.RemoveRemoteConfigCallback(second));
  });
  second = analytics.RequestRemoteConfig([&] { heard.push_back("second"); });
  engine.RunFrames(2);
  EXPECT_EQ(fake.fetches(), 1);  // the two requests share one fetch
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(fake.Answer({true, {{"internetCheck", "false"}}, "", {}}));
  // Answer returns false when no fetch is open, which also confirms that a single answer served
  // both requests.
  EXPECT_FALSE(fake.Answer({}));  // nothing waits any more
  engine.RunFrame();
  EXPECT_EQ(heard, Lines{"first"});
  EXPECT_EQ(analytics.RemoteValue("internetCheck", "true"), "false");
  // The first callback has already removed it, so a second removal reports false.
  EXPECT_FALSE(analytics.RemoveRemoteConfigCallback(second));

  const std::string trace = TraceText("trace.jsonl");
  EXPECT_NE(trace.find(R"("note":"initialization-lost")"), std::string::npos);
  EXPECT_EQ(trace.find(kSecret), std::string::npos);
}

}  // namespace
}  // namespace engine
