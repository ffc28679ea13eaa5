/*
 * Checks how an icon slot goes from hidden to shown and what a tap on it does. Most tests first
 * let a fetcher load a catalogue from the local server, then place a slot and move the engine's
 * virtual clock past the slot's lookup times. Slots read the fetcher's live records, so tests
 * steer them by editing fetchedAds between runs. The tap tests follow a click through to the
 * opened store page and the tracking request.
 */
#include "promo/kestrov_icon_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/time.h"
#include "tests/promo/promo_fixture.h"

namespace promotest {
namespace {

using engine::Button;
using engine::Image;
using engine::Ref;

bool Shown(const Ref<KestrovIconAds>& slot) {
  return slot->showingAd && slot->GetComponent<Image>()->enabled() && slot->GetComponent<Button>()->enabled();
}
// Not the negation of Shown: a slot whose flag, image and button disagree fails both checks, so a
// half-switched slot cannot pass as either state.
bool Hidden(const Ref<KestrovIconAds>& slot) {
  return !slot->showingAd && !slot->GetComponent<Image>()->enabled() && !slot->GetComponent<Button>()->enabled();
}

class IconSlotTest : public PromoTest {
 protected:
  // A fetcher that holds the catalogue with the icon of every id in (as slots of every id would
  // have asked for them).
  ServerIconAD& Fetched(const std::vector<std::string>& records) {
    server.SetCatalogue({{200, Catalogue(records)}});
    ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this method
    // must return a reference.
    EXPECT_TRUE(RunUntil([&] { return fetcher.adsFetched; }));
    for (const IconAd& ad : fetcher.fetchedAds) fetcher.WantIcon(ad.id);
    EXPECT_TRUE(RunUntil([&] { return Settled(); }));
    return fetcher;
  }
};

TEST_F(IconSlotTest, ASlotStaysHiddenUntilItsRecordIsReadyThenShowsItsIcon) {
  server.SetCatalogue({{200, Catalogue({Record(1, "ok.png"), Record(2, "ok.png")})}});
  const Ref<KestrovIconAds> slot = MakeSlot(2);
  EXPECT_TRUE(Hidden(slot));
  ServerIconAD& fetcher = MakeFetcher(server.Url("/catalogue"));
  ASSERT_TRUE(RunUntil([&] { return slot->showingAd; }));
  EXPECT_TRUE(Shown(slot));
  // tempIndex is the record's place in fetchedAds, not its id: id 2 is the second record, hence 1.
  EXPECT_EQ(slot->tempIndex, 1);
  EXPECT_EQ(slot->GetComponent<Image>()->spriteName, fetcher.fetchedAds.at(1).spriteRunTime);
  ASSERT_EQ(fetcher.attachedObjects.size(), 1u);
  EXPECT_EQ(fetcher.attachedObjects[0], &slot->gameObject());
}

TEST_F(IconSlotTest, LookupsRunEverySecondHalfASecondAfterTheyStart) {
  ServerIconAD& fetcher = Fetched({Record(1, "ok.png")});
  const Ref<KestrovIconAds> slot = MakeSlot(1);
  // Hide the record until after the first lookup: the second, 1 s later, finds it.
  fetcher.fetchedAds.at(0).ready = false;
  // Lookups fall at 0.5 s, 1.5 s and so on. The first one misses; the clock then stops at 0.6, 1.4
  // and 1.55 s, so only the last run crosses the second lookup.
  eng->RunFor(0.6);
  EXPECT_TRUE(Hidden(slot));
  fetcher.fetchedAds.at(0).ready = true;
  eng->RunFor(0.8);
  EXPECT_TRUE(Hidden(slot));
  eng->RunFor(0.15);
  EXPECT_TRUE(Shown(slot));
}

TEST_F(IconSlotTest, SlotsWithoutAShowableRecordStayHiddenAndKeepPolling) {
  ServerIconAD& fetcher = Fetched({Record(1, "ok.png", false), Record(2, "missing.png"), Record(3, "ok.png")});
  // Three ways to have nothing to show: record 1 is inactive, record 2's image is a 404, and no
  // record has id 4.
  std::vector<Ref<KestrovIconAds>> slots = {MakeSlot(1), MakeSlot(2), MakeSlot(4)};
  eng->RunFor(5);
  for (const auto& slot : slots) EXPECT_TRUE(Hidden(slot)) << slot->indexOfAd;
  EXPECT_TRUE(fetcher.attachedObjects.empty());
  // Still polling: a record that turns up later appears.
  fetcher.fetchedAds.at(2).id = 4;
  // Fetched already had record 3's image loaded, so once the id matches, the next lookup, at most
  // 1 s away, can show it.
  eng->RunFor(1.1);
  EXPECT_TRUE(Shown(slots[2]));
}

TEST_F(IconSlotTest, WithoutALiveFetcherSlotsStayHidden) {
  ServerIconAD& fetcher = Fetched({Record(1, "ok.png")});
  Destroy(fetcher.gameObject());
  const Ref<KestrovIconAds> slot = MakeSlot(1);
  eng->RunFor(5);
  EXPECT_TRUE(Hidden(slot));
}

TEST_F(IconSlotTest, PollingStandsStillAtTimeScaleZero) {
  Fetched({Record(1, "ok.png")});
  engine::Time::SetTimeScale(0);
  const Ref<KestrovIconAds> slot = MakeSlot(1);
  eng->RunFrames(3000);
  EXPECT_TRUE(Hidden(slot));
  engine::Time::SetTimeScale(1);
  // The first lookup still needs its whole half second, as none of it passed during the 3000
  // frames; 0.55 s is just over that.
  eng->RunFor(0.55);
  EXPECT_TRUE(Shown(slot));
}

TEST_F(IconSlotTest, AShownSlotKeepsItsIconThroughDeactivation) {
  ServerIconAD& fetcher = Fetched({Record(1, "ok.png")});
  const Ref<KestrovIconAds> slot = MakeSlot(1);
  eng->RunFor(0.6);
  ASSERT_TRUE(Shown(slot));
  slot->gameObject().SetActive(false);
  eng->RunFor(2);
  slot->gameObject().SetActive(true);
  eng->RunFor(2);
  EXPECT_TRUE(Shown(slot));
  EXPECT_EQ(slot->GetComponent<Image>()->spriteName, fetcher.fetchedAds.at(0).spriteRunTime);
  // One attached object and one listener show that coming back did not attach the slot again; a
  // doubled listener would handle each tap twice.
  EXPECT_EQ(fetcher.attachedObjects.size(), 1u);
  EXPECT_EQ(slot->GetComponent<Button>()->onClick.listenerCount(), 1);

  // A slot deactivated before it showed starts over when it comes back.
  const Ref<KestrovIconAds> late = MakeSlot(1);
  late->gameObject().SetActive(false);
  eng->RunFor(2);
  EXPECT_TRUE(Hidden(late));
  late->gameObject().SetActive(true);
  eng->RunFor(0.6);
  EXPECT_TRUE(Shown(late));
}

TEST_F(IconSlotTest, ATapOpensTheStorePageWithTheEncodedIdAndReportsTheClick) {
  // Unencoded, the & would start a second query parameter and the # would cut the id off as a
  // fragment.
  ServerIconAD& fetcher = Fetched({Record(1, "ok.png", true, "com.example.game&x=1#frag")});
  fetcher.storeHost = "store.example.com";
  const Ref<KestrovIconAds> slot = MakeSlot(1);
  eng->RunFor(0.6);
  ASSERT_TRUE(Shown(slot));
  server.ClearHits();
  ASSERT_TRUE(slot->GetComponent<Button>()->Click());
  const std::string page = "https://store.example.com/store/apps/details?id=com.example.game%26x%3D1%23frag";
  EXPECT_EQ(device().openedURLs(), std::vector<std::string>{page});
  ASSERT_TRUE(RunUntil([&] { return server.Hits("/hit/1") == 1 && http().activeCount() == 0; }));
}

TEST_F(IconSlotTest, OnlyHttpAndHttpsTrackingLinksAreRequested) {
  for (const std::string link : {"file:///etc/passwd", "ftp://127.0.0.1/hit", "javascript:alert(1)", ""}) {
    SCOPED_TRACE(link);
    IconAd ad;
    ad.bundle_id = "org.example.game";
    ad.hit_link = link;
    // Called on a bare record with no slot. A refused link stops only the tracking request: the
    // store page still opens all four times.
    ad.CallIcon();
    EXPECT_EQ(http().activeCount(), 0u);
  }
  // Without a fetcher the page opens on the default store host.
  EXPECT_EQ(device().openedURLs().size(), 4u);
  EXPECT_EQ(device().openedURLs().at(0), "https://" + std::string(ServerIconAD::kDefaultStoreHost) +
                                             "/store/apps/details?id=org.example.game");
}

TEST_F(IconSlotTest, WithDuplicateIdsTheSlotShowsTheLaterRecordAndATapCountsOnce) {
  // Record gives both copies of id 7 the link /hit/7, so the later copy gets another one below to
  // tell whose link was requested.
  ServerIconAD& fetcher = Fetched({Record(7, "ok.png", true, "org.example.first"), Record(3, "ok.png"),
                                   Record(7, "ok.png", true, "org.example.second")});
  // Both copies carry their own tracking link.
  fetcher.fetchedAds.at(2).hit_link = server.Url("/hit/second");
  const Ref<KestrovIconAds> slot = MakeSlot(7);
  eng->RunFor(0.6);
  ASSERT_TRUE(Shown(slot));
  EXPECT_EQ(slot->tempIndex, 2);
  EXPECT_FALSE(fetcher.fetchedAds.at(0).ready) << "only the record the slot ends on needs an image";
  EXPECT_EQ(slot->GetComponent<Image>()->spriteName, fetcher.fetchedAds.at(2).spriteRunTime);
  EXPECT_EQ(fetcher.attachedObjects.size(), 1u);
  server.ClearHits();
  slot->GetComponent<Button>()->Click();
  EXPECT_EQ(device().openedURLs(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.example.second"});
  // The hits are read after all transfers have ended, so a request to the first copy's link would
  // be counted by then.
  ASSERT_TRUE(RunUntil([&] { return http().activeCount() == 0; }));
  EXPECT_EQ(server.Hits("/hit/second"), 1);
  EXPECT_EQ(server.Hits("/hit/7"), 0);
}

}  // namespace
}  // namespace promotest
