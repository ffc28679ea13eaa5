/*
 * Checks the fetcher that loads the cross-promotion catalogue: how it cuts the answer into
 * records, which icons it downloads, and when it waits, retries or gives up. Each test queues
 * answers on the local server, builds a fetcher and runs frames until a condition holds, then
 * compares records, log lines and request counts. HTTP answers take real time while the waits run
 * on the engine's virtual clock, so long waits pass quickly. One fetcher may live at a time, so
 * tests that build several destroy each before the next.
 */
#include "promo/server_icon_ad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/render/scene/sprite_collection.h"
#include "tests/promo/promo_fixture.h"

namespace promotest {
namespace {

using engine::GameObject;
using engine::Ref;

// Keeps list order and duplicates, so one comparison checks both which records were kept and their
// order.
std::vector<int> IdsOf(const ServerIconAD& fetcher) {
  std::vector<int> ids;
  for (const IconAd& ad : fetcher.fetchedAds) ids.push_back(ad.id);
  return ids;
}

class ServerIconADTest : public PromoTest {};

TEST_F(ServerIconADTest, TheCatalogueIsCutIntoRecordsAtEveryClosingBrace) {
  // Each piece of text up to a closing brace is parsed as one record. In the case with "a}b" the
  // second piece ends at "a}, which is no JSON object: reading stops there, record 1 is kept,
  // record 3 is not reached and adsFetched stays false. The nested object fails the same way at
  // its inner brace.
  struct Case {
    const char* what;
    std::string body;
    std::vector<int> ids;
    bool fetched;
    // Only id 1 is asked for, so two good records give one request. A catalogue that broke off
    // gives none, even where record 1 was kept.
    int iconRequests;
  };
  const std::vector<Case> cases = {
      {"empty array", "[]", {}, true, 0},
      {"body without a brace", "", {}, true, 0},
      {"two records", Catalogue({Record(1, "ok.png"), Record(2, "ok.png")}), {1, 2}, true, 1},
      {"spaced out, keys missing", "[\n  " + Record(1, "ok.png") + ",\n  {\"id\": 7}\n]\n", {1, 7}, true, 1},
      {"brace inside a value",
       Catalogue({Record(1, "ok.png"), R"({"id":2,"bundle_id":"a}b"})", Record(3, "ok.png")}), {1}, false, 0},
      {"nested object", R"([{"id":1,"extra":{"k":1}}])", {}, false, 0},
      {"bad record", Catalogue({Record(1, "ok.png"), "{oops}", Record(3, "ok.png")}), {1}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearHits();
    server.SetCatalogue({{200, c.body}});
    engine::LogCapture log;
    ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
    // Asked for before the catalogue has arrived: the fetcher has to remember the id and apply it
    // once the records are there.
    fetcher.WantIcon(1);
    ASSERT_TRUE(RunUntilSettled());
    // Time enough for a retry after 1 s, so the single catalogue hit below shows that a malformed
    // body is not asked for again.
    eng->RunFor(2);
    EXPECT_EQ(IdsOf(fetcher), c.ids);
    EXPECT_EQ(fetcher.adsFetched, c.fetched);
    EXPECT_EQ(server.HitsUnder("/icon/"), c.iconRequests);
    EXPECT_EQ(server.Hits("/catalogue"), 1);
    EXPECT_EQ(log.Count("is not a JSON object"), c.fetched ? 0 : 1);
    // A new fetcher destroys itself while an earlier one lives, so each case has to remove its own
    // before the next MakeFetcher.
    Destroy(fetcher.gameObject());
    eng->RunFrame();
  }
}

TEST_F(ServerIconADTest, RecordsKeepEveryCatalogueFieldAndEmptyValuesForMissingKeys) {
  server.SetCatalogue({{200, Catalogue({Record(4, "ok.png", false, "org.example.four"), R"({"id":9})"})}});
  ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
  // With the icon asked for, the zero icon requests below can only come from the record being
  // inactive.
  fetcher.WantIcon(4);
  ASSERT_TRUE(RunUntilSettled());
  ASSERT_EQ(fetcher.fetchedAds.size(), 2u);
  const IconAd& full = fetcher.fetchedAds.at(0);
  EXPECT_EQ(full.id, 4);
  EXPECT_EQ(full.bundle_id, "org.example.four");
  EXPECT_EQ(full.image_url, "unused");
  EXPECT_FALSE(full.active);
  EXPECT_EQ(full.image_link, server.Url("/icon/ok.png"));
  EXPECT_EQ(full.hit_link, server.Url("/hit/4"));
  // An inactive record is never shown: its image is not downloaded.
  EXPECT_FALSE(full.ready);
  EXPECT_EQ(server.HitsUnder("/icon/"), 0);
  const IconAd& bare = fetcher.fetchedAds.at(1);
  EXPECT_EQ(bare.id, 9);
  EXPECT_TRUE(bare.bundle_id.empty() && bare.image_url.empty() && bare.image_link.empty() && bare.hit_link.empty());
  EXPECT_FALSE(bare.active);
  EXPECT_FALSE(bare.ready);
}

// Forty records of 4096 x 4096 icons, two slots: only their two icons are downloaded, decoded
// while the frames go on, and kept at the size they are drawn.
TEST_F(ServerIconADTest, OnlyTheIconsSlotsAskForAreDownloadedDecodedOffTheFrameAndKeptFitted) {
  std::vector<std::string> records;
  // All forty records name the same file, so its hit count is the number of icon downloads across
  // the whole catalogue: 2, one for each slot's record.
  for (int id = 0; id < 40; ++id) records.push_back(Record(id, "big.png"));
  server.SetCatalogue({{200, Catalogue(records)}});
  ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
  // The side icons are fitted to: 4096 x 4096 comes out as 300 x 300.
  fetcher.iconSide = 300;
  const std::vector<Ref<KestrovIconAds>> slots = {MakeSlot(0), MakeSlot(1)};
  auto& decoder = eng->Service<engine::ImageDecoder>();
  int framesWhileDecoding = 0;
  // The limit is 60 s of wall time instead of the usual 10, since each icon decodes to 4096 * 4096
  // * 4 bytes, or 64 MiB.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Adds 1 for each check that finds a decode pending. The condition is checked between
        // frames, so a count above 1 means frames kept running during the decoding.
        framesWhileDecoding += decoder.pendingCount() > 0;
        return slots[0]->showingAd && slots[1]->showingAd;
      },
      60));
  EXPECT_GT(framesWhileDecoding, 1) << "a frame waited for a decode";
  EXPECT_EQ(server.Hits("/icon/big.png"), 2);
  for (std::size_t i = 0; i < fetcher.fetchedAds.size(); ++i) {
    const IconAd& ad = fetcher.fetchedAds[i];
    // The slots ask for ids 0 and 1, which in this catalogue are also the list positions 0 and 1.
    EXPECT_EQ(ad.ready, i < 2) << i;
    if (!ad.ready) continue;
    ASSERT_TRUE(ad.myTexture);
    EXPECT_EQ(ad.myTexture->width(), 300);
    EXPECT_EQ(ad.myTexture->height(), 300);
    EXPECT_EQ(ad.myTexture->GetPixel(150, 150), (engine::Color32{200, 200, 200, 200}));
  }
}

// Each failed answer is logged once and asked again after a wait that doubles; a 200 ends it.
TEST_F(ServerIconADTest, ARecordWhoseIdIsNotAWholeNumberIsSkippedWithOneLine) {
  // Records 2 to 6 carry ids that are a string, a fraction, a number too large for a 32-bit int, a
  // boolean and an array. Each is dropped on its own and reading goes on, unlike text that does
  // not parse, which ends the catalogue.
  server.SetCatalogue({{200, Catalogue({Record(1, "ok.png"), R"({"id":"2","active":true})", R"({"id":2.5})",
                                        R"({"id":99999999999})", R"({"id":true})", R"({"id":[3]})",
                                        Record(3, "ok.png"), R"({"id":4,"active":"yes"})", R"({"bundle_id":"x"})"})}});
  engine::LogCapture log;
  ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
  ASSERT_TRUE(RunUntil([&] { return fetcher.adsFetched; }));
  // A record without an id keeps the empty value, as any missing key does.
  EXPECT_EQ(IdsOf(fetcher), (std::vector<int>{1, 3, 4, 0}));
  EXPECT_EQ(log.Count("that is not a whole number; skipped"), 5) << log.text();
  // Log lines number records from 1 by their place in the catalogue, skipped ones included: the
  // record with id 4 is record 8 there but sits at index 2 of fetchedAds.
  for (int record : {2, 3, 4, 5, 6}) {
    EXPECT_EQ(log.Count("catalogue record " + std::to_string(record) + " has an \"id\""), 1) << record;
  }
  // A wrong type in a field other than the id costs only that field: the record stays, with active
  // false.
  EXPECT_EQ(log.Count("catalogue record 8: \"active\" is of the wrong type; left empty"), 1) << log.text();
  EXPECT_FALSE(fetcher.fetchedAds.at(2).active);
}

TEST_F(ServerIconADTest, OneCatalogueGivesAtMostAHundredRecords) {
  std::vector<std::string> records;
  // At most 12 bytes a record with its comma, so the body is about 120 KB. That is far below the 2
  // MiB body bound, and only the record limit can act.
  for (int id = 0; id < 10000; ++id) records.push_back(R"({"id":)" + std::to_string(id) + "}");
  server.SetCatalogue({{200, Catalogue(records)}});
  engine::LogCapture log;
  ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
  // Reaching the limit is not a failure: the first hundred records, ids 0 to 99, count as a
  // fetched catalogue.
  ASSERT_TRUE(RunUntil([&] { return fetcher.adsFetched; }));
  ASSERT_EQ(fetcher.fetchedAds.size(), ServerIconAD::kMaxRecords);
  EXPECT_EQ(fetcher.fetchedAds.back().id, 99);
  EXPECT_EQ(log.Count("the catalogue holds more than 100 records; the rest are not read"), 1);
}

TEST_F(ServerIconADTest, AFailedAnswerIsAskedAgainAfterADoublingWaitUntilA200Arrives) {
  struct Case {
    const char* what;
    Answer failure;
    // The start of the reason expected in the log line, not the whole of it.
    const char* why;
  };
  const std::string good = Catalogue({Record(1, "ok.png")});
  // Only a 200 counts: the 500 carries a good catalogue that must be ignored, and the 204 is a
  // success without one. The oversized body is an otherwise valid empty array, so its length
  // alone, just over 2 MiB, makes it fail.
  const std::vector<Case> cases = {
      {"not found", {404, "[]"}, "HTTP status 404"},
      {"server error", {500, good}, "HTTP status 500"},
      {"success but not 200", {204, ""}, "HTTP status 204"},
      {"body over the size bound", {200, "[" + std::string((2u << 20) + 1, ' ') + "]"}, "body over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearHits();
    // Three failures and then a success give four requests with three waits between them.
    server.SetCatalogue({c.failure, c.failure, c.failure, {200, good}});
    engine::LogCapture log;
    ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
    // The real time at which each request started and ended (the clock is virtual: requests
    // take no time of their own that could blur the waits).
    std::vector<double> starts, ends;
    std::size_t was = 0;
    ASSERT_TRUE(RunUntil([&] {
      const std::size_t now = http().activeCount();
      // A rise in the number of active transfers is a request starting, a fall is one ending.
      // Checking adsFetched leaves out the end of the successful request, hence four starts but
      // three ends.
      if (!fetcher.adsFetched && now != was) (now > was ? starts : ends).push_back(eng->realtime());
      was = now;
      return fetcher.adsFetched;
    }));
    EXPECT_EQ(server.Hits("/catalogue"), 4);
    ASSERT_EQ(starts.size(), 4u);
    ASSERT_EQ(ends.size(), 3u);
    for (std::size_t i = 0; i < ends.size(); ++i) {
      // The waits run from the end of one request to the start of the next: 1, 2 and 4 s for i =
      // 0, 1 and 2, give or take 0.025 s.
      EXPECT_NEAR(starts[i + 1] - ends[i], double(1 << i), 1.5 / 60) << "wait " << i + 1;
    }
    EXPECT_EQ(log.Count(std::string("cross-promotion: no catalogue (") + c.why), 3) << log.text();
    EXPECT_EQ(log.Count("asking again in 1 s"), 1);
    EXPECT_EQ(log.Count("asking again in 2 s"), 1);
    EXPECT_EQ(log.Count("asking again in 4 s"), 1);
    ASSERT_EQ(IdsOf(fetcher), std::vector<int>{1});
    // waitTime belongs to the offline checks; waits after failed answers leave it at 1.
    EXPECT_EQ(fetcher.waitTime, 1);
    // Fetched once per run: never again.
    eng->RunFor(10);
    EXPECT_EQ(server.Hits("/catalogue"), 4);
    // The icon's download too is over before the next case counts transfers.
    ASSERT_TRUE(RunUntil([&] { return http().activeCount() == 0; }));
    Destroy(fetcher.gameObject());
    eng->RunFrame();
  }
}

TEST_F(ServerIconADTest, TheWaitAfterFailuresStopsGrowingAtFiveMinutes) {
  // The last answer in the queue repeats, so this single one fails every request.
  server.SetCatalogue({{500, ""}});
  engine::LogCapture log;
  MakeFetcher(server.Url("/catalogue"));
  // 1 + 2 + ... + 256 = 511 s, then 300 s each.
  ASSERT_TRUE(RunUntil([&] { return log.Count("asking again in 300 s") == 3; }, 30)) << log.text();
  // Nine doubling waits from 1 to 256 s and three of 300 s each follow a failed request: 9 + 3 =
  // 12. Doubling 256 would give 512, which the limit cuts to 300.
  EXPECT_EQ(server.Hits("/catalogue"), 12);
  for (int delay : {1, 2, 4, 8, 16, 32, 64, 128, 256}) {
    // The " s" after the number keeps 1 from also matching 16 or 128.
    EXPECT_EQ(log.Count("asking again in " + std::to_string(delay) + " s"), 1) << delay;
  }
}

TEST_F(ServerIconADTest, IconsBecomeTexturesAndSpritesAndAFailedOneStaysNotReadyWithoutRetry) {
  // One icon that works and three failures: a 404, a body that is no image, and one a byte over 4
  // MiB.
  server.SetCatalogue({{200, Catalogue({Record(1, "ok.png"), Record(2, "missing.png"), Record(3, "text.png"),
                                        Record(4, "huge.png")})}});
  ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
  for (int id = 1; id <= 4; ++id) fetcher.WantIcon(id);
  ASSERT_TRUE(RunUntilSettled());
  // Half a minute of engine time in which a retry would show up as a second hit on one of the
  // icons.
  eng->RunFor(30);
  ASSERT_EQ(fetcher.fetchedAds.size(), 4u);
  // Failed icons do not undo the catalogue: it still counts as fetched.
  EXPECT_TRUE(fetcher.adsFetched);

  const IconAd& shown = fetcher.fetchedAds.at(0);
  ASSERT_TRUE(shown.ready);
  ASSERT_TRUE(shown.myTexture);
  ASSERT_EQ(shown.myTexture->width(), kIconWidth);
  ASSERT_EQ(shown.myTexture->height(), kIconHeight);
  // The file's top row is the texture's highest.
  for (int y = 0; y < kIconHeight; ++y) {
    for (int x = 0; x < kIconWidth; ++x) {
      // GetPixel counts rows from the bottom, so with a height of 2 the file's row 0 is read at y
      // = 1 and row 1 at y = 0.
      const engine::Color32 pixel = shown.myTexture->GetPixel(x, kIconHeight - 1 - y);
      EXPECT_EQ(pixel, (engine::Color32{nettest::PatternAt(x, y, 0), nettest::PatternAt(x, y, 1),
                                         nettest::PatternAt(x, y, 2), nettest::PatternAt(x, y, 3)}))
          << x << "," << y;
    }
  }
  // spriteRunTime is the key under which the sprite is registered; the sprite spans the whole
  // texture, from (0, 0) to (1, 1).
  const engine::SpriteFrame* sprite = eng->Service<engine::SpriteCollection>().Find(shown.spriteRunTime);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture, shown.myTexture);
  EXPECT_EQ(sprite->uvMin, (engine::Vector2{0, 0}));
  EXPECT_EQ(sprite->uvMax, (engine::Vector2{1, 1}));

  for (std::size_t i = 1; i < 4; ++i) {
    const IconAd& failed = fetcher.fetchedAds[i];
    EXPECT_FALSE(failed.ready) << failed.image_link;
    EXPECT_FALSE(failed.myTexture) << failed.image_link;
    EXPECT_TRUE(failed.spriteRunTime.empty()) << failed.image_link;
  }
  for (const char* icon : {"/icon/ok.png", "/icon/missing.png", "/icon/text.png", "/icon/huge.png"}) {
    EXPECT_EQ(server.Hits(icon), 1) << icon;
  }
}

// Writes down the scaled time of every reachability check.
class ReachabilityProbe final : public engine::DeviceBackend {
 public:
  std::vector<float> checks;
  // Tests flip this while the engine runs; the next check already answers with the new value.
  bool online = false;
  bool OpenURL(const std::string&) override { return false; }
  void Vibrate() override {}
  void Quit() override {}
  engine::NetworkReachability Reachability() override {
    checks.push_back(engine::Time::time());
    return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                  : engine::NetworkReachability::NotReachable;
  }
};

class OfflineTest : public ServerIconADTest {
 protected:
  void SetUp() override {
    ServerIconADTest::SetUp();
    // Has to come after the base SetUp, which installs the recording device and would replace the
    // probe. In these tests device() would throw std::bad_cast, as the backend is no
    // RecordingDevice; use probe().
    engine::Device::Use(std::make_unique<ReachabilityProbe>());
  }
  ReachabilityProbe& probe() { return dynamic_cast<ReachabilityProbe&>(engine::Device::Backend()); }
};

TEST_F(OfflineTest, OfflineChecksWaitOneSecondMoreEachTimeUpToTenAndNeverLess) {
  server.SetCatalogue({{200, Catalogue({Record(1, "ok.png")})}});
  ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
  // The delays below add up to 55 + 10 + 10 = 75 s, so 80 s holds all twelve and the thirteen
  // checks around them.
  eng->RunFor(80);
  const std::vector<float>& checks = probe().checks;
  const std::vector<float> delays = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10};
  ASSERT_GE(checks.size(), delays.size() + 1);
  for (std::size_t i = 0; i < delays.size(); ++i) {
    EXPECT_NEAR(checks[i + 1] - checks[i], delays[i], 1.5 / 60) << "delay " << i + 1;
  }
  // The delay grows by 1 s after each offline check and stays at 10 once there.
  EXPECT_EQ(fetcher.waitTime, 10);
  EXPECT_EQ(server.Hits("/catalogue"), 0);

  // Back online: the next check fetches, and the delay stays where it was.
  probe().online = true;
  ASSERT_TRUE(RunUntil([&] { return fetcher.adsFetched; }));
  EXPECT_EQ(server.Hits("/catalogue"), 1);
  EXPECT_EQ(fetcher.waitTime, 10);
}

TEST_F(OfflineTest, AtTimeScaleZeroOfflineWaitsStandStillButRequestsGoOn) {
  server.SetCatalogue({{200, Catalogue({Record(1, "ok.png")})}});
  engine::Time::SetTimeScale(0);
  ServerIconAD& offline = MakeFetcher(server.Url("/catalogue"));
  // The first check happens at once; the 1 s wait after it runs on scaled time and makes no
  // progress in these frames.
  eng->RunFrames(3000);
  EXPECT_EQ(probe().checks.size(), 1u);
  EXPECT_EQ(offline.waitTime, 1);
  engine::Time::SetTimeScale(1);
  eng->RunFor(1.1);
  EXPECT_EQ(probe().checks.size(), 2u);
  // The offline fetcher has to go first, or the one built below would destroy itself as the later
  // of two.
  Destroy(offline.gameObject());
  eng->RunFrame();

  probe().online = true;
  engine::Time::SetTimeScale(0);
  ServerIconAD& online = MakeFetcher(server.Url("/catalogue"));
  online.WantIcon(1);
  // With the scale still at zero, both the catalogue and the icon arrive: neither transfers nor
  // decoding depend on scaled time.
  ASSERT_TRUE(RunUntil([&] { return online.adsFetched && Settled(); }));
  EXPECT_TRUE(online.fetchedAds.at(0).ready);
}

TEST_F(ServerIconADTest, AnAddressThatCannotBeFetchedIsGivenUpAtOnce) {
  for (const std::string url : {"", "ftp://127.0.0.1/catalogue", "file:///etc/passwd", "not an address"}) {
    SCOPED_TRACE(url);
    engine::LogCapture log;
    ServerIconAD& fetcher = MakeFetcher(url);
    // A retry would come after 1 s, so a single log line after 3 s shows that the fetcher has
    // stopped asking.
    eng->RunFor(3);
    EXPECT_FALSE(fetcher.adsFetched);
    EXPECT_TRUE(fetcher.fetchedAds.empty());
    EXPECT_EQ(http().activeCount(), 0u);
    EXPECT_EQ(log.Count("no icons this run"), 1);
    Destroy(fetcher.gameObject());
    eng->RunFrame();
  }
  EXPECT_EQ(server.Hits("/catalogue"), 0);
}

TEST_F(ServerIconADTest, TheCatalogueOverrideReplacesTheScenesAddress) {
  server.SetCatalogue({{200, Catalogue({Record(5, "ok.png")})}});
  // Set before the fetcher is built. MakeFetcher still fills in fetchURL, but the override wins:
  // record 5 is served only under /catalogue.
  ServerIconAD::catalogueOverride = server.Url("/catalogue");
  ServerIconAD& fetcher = MakeFetcher(server.Url("/elsewhere"));
  ASSERT_TRUE(RunUntil([&] { return fetcher.adsFetched; }));
  ASSERT_EQ(IdsOf(fetcher), std::vector<int>{5});
  EXPECT_EQ(server.Hits("/elsewhere"), 0);
}

TEST_F(ServerIconADTest, TheFirstFetcherWinsAndALaterOneDestroysItself) {
  server.SetCatalogue({{200, Catalogue({Record(1, "ok.png")})}});
  ServerIconAD& first = MakeFetcher(server.Url("/catalogue"));
  const Ref<ServerIconAD> firstRef(first);
  // A Ref turns false once its object is destroyed, so the check below shows that the second
  // fetcher was gone by the time MakeFetcher returned.
  const Ref<ServerIconAD> second(MakeFetcher(server.Url("/catalogue")));
  EXPECT_FALSE(second);
  EXPECT_EQ(ServerIconAD::serverAdInstance, firstRef);
  ASSERT_TRUE(RunUntil([&] { return first.adsFetched && http().activeCount() == 0; }));
  // Leaves time for a second catalogue request, which would raise the hit count to 2.
  eng->RunFor(2);
  EXPECT_EQ(server.Hits("/catalogue"), 1);
  Destroy(first.gameObject());
  // The shared instance reads as empty once its fetcher is destroyed, which lets a fetcher built
  // later take its place.
  EXPECT_FALSE(ServerIconAD::serverAdInstance);
}

TEST_F(ServerIconADTest, PlacementOperationsSwitchTheMenuPairAndThePopupAndSkipMissingEntries) {
  // The empty address keeps the fetcher from requesting anything; only its placement list matters
  // here.
  ServerIconAD& fetcher = MakeFetcher("");
  std::vector<Ref<GameObject>> placements;
  for (const char* name : {"MenuLeft", "MenuRight", "Popup"}) placements.emplace_back(GameObject::Create(name));
  // Position decides the role: entries 0 and 1 are the menu pair, entry 2 is the popup.
  fetcher.iconsPlacements = placements;
  auto active = [&] {
    std::vector<bool> states;
    // Dereferences every placement, so it can be called only while all three objects are alive.
    for (const auto& p : placements) states.push_back(p->activeSelf());
    return states;
  };
  fetcher.DisableMenuIconAd();
  EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
  fetcher.DisablePopupIconAd();
  EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
  // Called by name through SendMessage, so renaming the method would break this call without a
  // compile error.
  fetcher.gameObject().SendMessage("EnablePopupIconAd");
  EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
  fetcher.EnableMenuIconAd();
  EXPECT_EQ(active(), (std::vector<bool>{true, true, true}));

  // Fewer entries than the scene should give, or one destroyed: the rest still switch.
  Destroy(*placements[0]);
  fetcher.iconsPlacements.resize(2);
  // The list now holds a destroyed entry and MenuRight, and has no popup entry: MenuRight is still
  // switched off, while Popup, dropped from the list but alive, keeps its state.
  fetcher.DisableMenuIconAd();
  fetcher.DisablePopupIconAd();
  EXPECT_FALSE(placements[1]->activeSelf());
  EXPECT_TRUE(placements[2]->activeSelf());
}

}  // namespace
}  // namespace promotest
