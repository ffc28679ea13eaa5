// Banner and medium rectangle: the last request for each is applied again whenever a view
// loads; show requests need their remote switch, hide requests never do.
#include <gtest/gtest.h>

#include "ads/hide_banner.h"
#include "ads/show_cutom_banner.h"
#include "tests/ads/ads_fixture.h"

namespace ads_tests {
namespace {

// The real manager runs against the simulated network, and outcomes are read from the simulated
// views, so a test sees what would be on screen and not just which calls were made. The wishes
// live in the manager and the switches in the gate holder, so the tests can vary them separately.
class BannersTest : public AdsFixture {
 protected:
  // Views reload every second.
  AppLovinAdsNetwork& Ready(bool bannerSwitch = true, bool mrecSwitch = true) {
    Network("init=0,latency=0,refresh=1");
    MakeGates([&](ByteBrewConnection& g) {
      g.defaultBannerA = bannerSwitch;
      g.defaultCustomBan = mrecSwitch;
    });
    AppLovinAdsNetwork& manager = MakeManager();
    Initialise(manager);
    return manager;
  }

  // Network and MakeManager must have run first, since the log and the manager's instance are
  // dereferenced here. A view that does not exist counts as not drawn.
  bool Drawn(engine::AdFormat format) {
    AppLovinAdsNetwork& m = *AppLovinAdsNetwork::instance;
    const auto view = log->sim().view(format, format == engine::AdFormat::Banner ? m.BannerUnitID : m.MRECUnitID);
    return view && view->drawn();
  }

  void SetSwitches(bool banner, bool mrec) {
    ByteBrewConnection& gates = *ByteBrewConnection::instance;
    gates.defaultBannerA = banner;
    gates.defaultCustomBan = mrec;
    gates.Hydrate();  // no remote values: the defaults
  }
};

TEST_F(BannersTest, TheFirstViewsFollowTheDefaultWishes) {
  Ready();
  EXPECT_TRUE(Drawn(engine::AdFormat::Banner));
  EXPECT_FALSE(Drawn(engine::AdFormat::MRec));
}

TEST_F(BannersTest, AHiddenBannerStaysHiddenThroughRefreshesUntilShown) {
  AppLovinAdsNetwork& manager = Ready();
  manager.HideBanner();
  // At one reload per second, 2.5 s spans at least two, so the hide has to survive being applied
  // again.
  engine.RunFor(2.5);
  EXPECT_FALSE(Drawn(engine::AdFormat::Banner));
  EXPECT_EQ(manager.bannerStatus, Status::Hide);
  // With the switch off a show changes nothing, also at the next refresh.
  SetSwitches(false, true);
  // A refused show must leave the stored status at Hide; otherwise the reload within the next 1.5
  // s would bring the banner back.
  manager.ShowBanner();
  engine.RunFor(1.5);
  EXPECT_EQ(manager.bannerStatus, Status::Hide);
  EXPECT_FALSE(Drawn(engine::AdFormat::Banner));
  SetSwitches(true, true);
  manager.ShowBanner();
  engine.RunFor(1.5);
  EXPECT_TRUE(Drawn(engine::AdFormat::Banner));
}

TEST_F(BannersTest, TurningTheSwitchOffLeavesAShownBannerButStopsLaterShows) {
  AppLovinAdsNetwork& manager = Ready();
  manager.ShowMREC();
  SetSwitches(false, false);
  engine.RunFor(1.5);
  // The refresh asks ShowBanner again, which the switch now refuses: the view stays as it was.
  EXPECT_TRUE(Drawn(engine::AdFormat::Banner));
  EXPECT_TRUE(Drawn(engine::AdFormat::MRec));
  // Hiding works with the switch off and stores Hide. The show after it is refused, so the next
  // reload applies Hide.
  manager.HideMREC();
  manager.ShowMREC();
  engine.RunFor(1.5);
  EXPECT_FALSE(Drawn(engine::AdFormat::MRec));
  EXPECT_EQ(manager.MRECStatus, Status::Hide);
}

TEST_F(BannersTest, RequestsBeforeTheSdkIsReadyAreAppliedWhenTheFirstViewLoads) {
  Network("init=1,latency=0,refresh=1");
  MakeGates();
  AppLovinAdsNetwork& manager = MakeManager();
  // One frame runs the manager's Start, while init=1 still holds the SDK back, so both requests
  // arrive before any view exists.
  engine.RunFrame();
  manager.HideBanner();
  manager.ShowMREC();
  Initialise(manager);
  EXPECT_FALSE(Drawn(engine::AdFormat::Banner));
  EXPECT_TRUE(Drawn(engine::AdFormat::MRec));
}

TEST_F(BannersTest, NoGateHolderNoShows) {
  Network("init=0,latency=0");
  AppLovinAdsNetwork& manager = MakeManager();
  Initialise(manager);
  manager.ShowMREC();
  engine.RunFrames(2);
  EXPECT_FALSE(Drawn(engine::AdFormat::Banner)) << "the default wish needs the switch too";
  EXPECT_FALSE(Drawn(engine::AdFormat::MRec));
}

TEST_F(BannersTest, ScreenComponentsSwapThePlacementsWhenEnabled) {
  Ready();
  engine::GameObject* swap = nullptr;
  engine::GameObject* plain = nullptr;
  engine.Build([&] {
    swap = &engine::GameObject::Create("PauseScreen");
    // Deactivated before the component is added, so that its enable step runs at SetActive(true)
    // below and not during the build.
    swap->SetActive(false);
    swap->AddComponent<ShowCutomBanner>();
    plain = &engine::GameObject::Create("MenuScreen");
    plain->SetActive(false);
    plain->AddComponent<HideBanner>();
  });
  swap->SetActive(true);
  engine.RunFrames(2);
  EXPECT_TRUE(Drawn(engine::AdFormat::MRec));
  EXPECT_FALSE(Drawn(engine::AdFormat::Banner));
  swap->SetActive(false);  // disabling does nothing
  EXPECT_TRUE(Drawn(engine::AdFormat::MRec));
  // Brings the banner back first, so the last check can tell that HideBanner, despite its name,
  // takes away only the medium rectangle.
  AppLovinAdsNetwork::instance->ShowBanner();
  plain->SetActive(true);
  engine.RunFrames(2);
  EXPECT_FALSE(Drawn(engine::AdFormat::MRec));
  EXPECT_TRUE(Drawn(engine::AdFormat::Banner)) << "the banner is left as it was";
}

}  // namespace
}  // namespace ads_tests
