// The bike shop as the game builds it: the first visit's coins, purchases, browsing, and coins
// for a rewarded advertisement through the simulated network.
#include <limits>
#include <map>
#include <string>

#include "ads/app_lovin_ads_network.h"
#include "core/bg_sound_controller.h"
#include "core/scene_names.h"
#include "effects/pair_rotate.h"
#include "effects/text_effect.h"
#include "menus/car_selection.h"
#include "menus/main_manu_controller.h"
#include "platform/ads_sdk/ad_mediation.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/ads_sdk/simulated_ad_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/ui/text_label.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/faulty_store.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using testsupport::FaultyStore;

// Opens the real shop scene and reads its state from the CarSelection found there. Bikes are
// numbered from 1 throughout, while the shop's own lists start at 0.
class BikeShopTest : public MenusTest {
 protected:
  // Opens the shop on a store holding these keys.
  void OpenShop(const std::map<std::string, int>& saved = {}) {
    // The keys go in before the scene opens, because the shop reads the coins, the owned bikes and
    // the current bike as it starts.
    for (const auto& [key, value] : saved) PlayerPrefs::SetInt(key, value);
    Open(scene_names::kBikeShop);
    shop = engine.FindObjectOfType<CarSelection>();
    // A failed ASSERT in a helper leaves only the helper: the test that called it carries on, with
    // shop null.
    ASSERT_TRUE(shop);
  }
  std::string CoinsText() const { return GameObject::Find("CoinsText")->GetComponent<engine::TextLabel>()->text; }
  // Whether turntable n rocks (its PairRotate is on).
  bool Rocking(int n) const {
    // Turntable 1 is at index 0 of pairs, hence the n - 1. A number outside 1 to kBikes would read
    // outside the list.
    return shop->pairs[static_cast<std::size_t>(n - 1)]->GetComponent<PairRotate>()->enabled();
  }
  // A bike counts as shown only if the shop's counter names it, its turntable rocks and every
  // other one is still. A turntable left rocking after a change therefore fails the check.
  bool Shows(int bike) const {
    bool others = false;
    for (int n = 1; n <= CarSelection::kBikes; ++n) others = others || (n != bike && Rocking(n));
    return shop->selectCounter == bike && Rocking(bike) && !others;
  }

  // Belongs to the open scene. It must be looked up again after each opening, which OpenShop does.
  CarSelection* shop = nullptr;
};

// On an empty store the shop saves bike 1 as current, 100 coins and the "Once" mark. Bike 1 needs
// no purchase, so the play button shows without a price or an unlock button.
TEST_F(BikeShopTest, TheFirstVisitGrantsOneHundredCoinsOnce) {
  OpenShop();
  EXPECT_EQ(PlayerPrefs::GetInt("currentBike"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("Once"), 1);
  EXPECT_EQ(CoinsText(), "100");
  EXPECT_EQ(MainManuController::stateOfMenu, MenuState::BikeCharacterSelection);
  EXPECT_TRUE(Shows(1));
  EXPECT_TRUE(Shown("PlayButton"));
  EXPECT_FALSE(Shown("UnlockButton") || Shown("Specs1"));

  // Spent down to nothing, the player gets nothing more.
  PlayerPrefs::SetInt("Coins", 0);
  // "Once" is still saved, and the coins key exists with the value 0. A visit that granted coins
  // to any player with an empty purse would fail here.
  Open(scene_names::kBikeShop);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  EXPECT_EQ(CoinsText(), "0");
}

// Bike 2 costs 500 and bike 3 costs 1000. The exact price is enough and one coin less is not. When
// the purchase fails, neither the coins nor the bike's key changes. The stores here hold coins but
// no "Once" mark, and still no 100 is added: 499 stays 499.
TEST_F(BikeShopTest, ALockedBikeIsBoughtWhenTheCoinsCoverItsPrice) {
  struct Case {
    int bike, coins;
    const char* key;
    bool bought;
    int left;
  };
  const Case cases[] = {{2, 500, "Bike2Lock", true, 0},
                        {2, 499, "Bike2Lock", false, 499},
                        {3, 1000, "Bike3Lock", true, 0},
                        {3, 1200, "Bike3Lock", true, 200},
                        {3, 999, "Bike3Lock", false, 999}};
  for (const Case& c : cases) {
    Reset();
    // Has to follow Reset, which puts the sound setting back to its default.
    GameSettings::sound = false;
    // Saving the locked bike as the current one makes the shop open on it, so no browsing is
    // needed before the purchase.
    OpenShop({{"Coins", c.coins}, {"currentBike", c.bike}});
    const std::string what = "bike " + std::to_string(c.bike) + " with " + std::to_string(c.coins);
    const std::string specs = "Specs" + std::to_string(c.bike);
    ASSERT_TRUE(Shown(specs) && Shown("UnlockButton") && !Shown("PlayButton")) << what;
    Tap("UnlockButton");

    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.bought ? 1 : 0) << what;
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.left) << what;
    EXPECT_EQ(CoinsText(), std::to_string(c.left)) << what;
    EXPECT_EQ(Shown("NotEnoughCoins"), !c.bought) << what;
    EXPECT_EQ(Shown("Congrats"), c.bought) << what;
    EXPECT_EQ(GameObject::Find("UnlockSound")->GetComponent<engine::AudioSource>()->isPlaying(), c.bought)
        << what << ": the jingle plays with the sound switched off too";
    EXPECT_EQ(Shown("PlayButton"), c.bought) << what;
    EXPECT_EQ(Shown("UnlockButton") || Shown(specs), !c.bought) << what;
    if (!c.bought) {
      // The notice must be closed by its own button; it is still up at this point.
      Tap("CoinsOkButton");
      EXPECT_FALSE(Shown("NotEnoughCoins")) << what;
    }
  }
}

// The presses build on each other. From bike 1, back wraps to 3, next wraps to 1, next goes on to
// 2 and back returns to 1. Only bike 2 is locked, as bike 3 is saved as owned, so it alone swaps
// the play button for the unlock button.
TEST_F(BikeShopTest, BrowsingWrapsBothWaysAndGlidesTheCamera) {
  OpenShop({{"Bike3Lock", 1}});
  struct Case {
    const char* press;
    int shown;
    bool play;  // an owned bike
  };
  const Case cases[] = {
      {"BackButton", 3, true}, {"NextButton", 1, true}, {"NextButton", 2, false}, {"BackButton", 1, true}};
  for (const Case& c : cases) {
    Tap(c.press);
    EXPECT_TRUE(Shows(c.shown)) << c.press << " to " << c.shown;
    EXPECT_EQ(Shown("PlayButton"), c.play) << c.shown;
    EXPECT_EQ(Shown("UnlockButton"), !c.play) << c.shown;
    // The glide takes 0.7 s, so after 0.75 s the camera must have reached the place listed for the
    // bike, at index shown - 1.
    engine.RunFor(0.75);
    const engine::Vector3 at = shop->mainObj->transform().localPosition();
    const engine::Vector3 want = shop->camPositions[static_cast<std::size_t>(c.shown - 1)];
    EXPECT_NEAR((at - want).magnitude(), 0.0f, 1e-3f) << "0.7 s after " << c.press << " to " << c.shown;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("currentBike"), 1) << "browsing saves nothing";
}

// A saved bike the shop does not have (an edited or damaged save) is repaired to the first.
TEST_F(BikeShopTest, ASavedBikeOutsideTheShopIsRepairedToTheFirstOnEntry) {
  for (int saved : {7, 4, -1, 0}) {
    Reset();
    OpenShop({{"currentBike", saved}, {"Bike2Lock", 1}, {"Bike3Lock", 1}});
    const std::string what = "saved " + std::to_string(saved);
    EXPECT_EQ(PlayerPrefs::GetInt("currentBike"), 1) << what;
    EXPECT_TRUE(Shows(1)) << what;
    EXPECT_TRUE(Shown("PlayButton")) << what;
    for (int want : {2, 3, 1}) {
      Tap("NextButton");
      EXPECT_TRUE(Shows(want)) << what;
    }
    Tap("BackButton");
    EXPECT_TRUE(Shows(3)) << what;
    Tap("PlayButton");
    EXPECT_EQ(PlayerPrefs::GetInt("currentBike"), 3) << what;
  }
}

// The store refuses each write of a visit in turn: a purchase and the first visit's grant are
// saved whole or not at all, and the screen shows what the store holds.
TEST_F(BikeShopTest, EachRefusedWriteLeavesAPurchaseOrAGrantWholeOrUndone) {
  GameSettings::sound = false;
  for (int failing = 1; failing <= 3; ++failing) {
    Reset();
    auto owned = std::make_unique<FaultyStore>();
    FaultyStore& store = *owned;
    PlayerPrefs::Use(std::move(owned));
    OpenShop({{"Coins", 600}, {"currentBike", 2}});
    store.FailRow(failing);
    Tap("UnlockButton");
    const bool bought = PlayerPrefs::GetInt("Bike2Lock") == 1;
    const std::string what = "purchase, row " + std::to_string(failing) + " refused";
    EXPECT_EQ(bought, failing > 2) << what;
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), bought ? 100 : 600) << what;
    EXPECT_EQ(CoinsText(), std::to_string(PlayerPrefs::GetInt("Coins"))) << what;
    EXPECT_EQ(Shown("PlayButton"), bought) << what;
    EXPECT_EQ(Shown("UnlockButton") && Shown("Specs2"), !bought) << what;
    EXPECT_EQ(Shown("Congrats"), bought) << what;
  }
  // The first visit writes "currentBike", then the grant's "Coins" and "Once" together.
  for (int failing = 1; failing <= 4; ++failing) {
    Reset();
    auto owned = std::make_unique<FaultyStore>();
    owned->FailRow(failing);
    PlayerPrefs::Use(std::move(owned));
    OpenShop();
    const bool granted = PlayerPrefs::GetInt("Once") == 1;
    const std::string what = "first visit, row " + std::to_string(failing) + " refused";
    EXPECT_EQ(granted, failing == 1 || failing > 3) << what;
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), granted ? 100 : 0) << what;
    EXPECT_EQ(CoinsText(), std::to_string(PlayerPrefs::GetInt("Coins"))) << what;
  }
}

// The next button moves the shop to bike 2, which is not owned. Leaving must not save it, or the
// player would be left with a bike that was never bought.
TEST_F(BikeShopTest, LeavingForTheMenuOnALockedBikeKeepsTheBikeChosen) {
  OpenShop({{"currentBike", 1}});
  Tap("NextButton");
  ASSERT_TRUE(Shown("UnlockButton"));
  Tap("MenuButton");
  // The tap only asks for the scene; the load takes place in the next frame.
  engine.RunFrame();
  EXPECT_EQ(scene(), scene_names::kMainMenu);
  EXPECT_EQ(PlayerPrefs::GetInt("currentBike"), 1);
}

// The counterpart of leaving by the menu button: play is what writes the shown bike to
// "currentBike". A stored 1 in "Bike2Lock" means the bike is owned.
TEST_F(BikeShopTest, ThePlayButtonSavesTheBikeShown) {
  OpenShop({{"Bike2Lock", 1}});
  Tap("NextButton");
  Tap("PlayButton");
  engine.RunFrame();
  EXPECT_EQ(scene(), scene_names::kModeSelection);
  EXPECT_EQ(PlayerPrefs::GetInt("currentBike"), 2);
}

TEST_F(BikeShopTest, OnlyThePlayMenuAndAdvertisementButtonsClickAndOnlyWithSoundOn) {
  OpenShop();
  engine::AudioSource* click = nullptr;
  engine.Build([&] {
    GameObject& music = GameObject::Create("BgSound");
    GameObject& sound = GameObject::Create("Click", &music.transform());
    click = &sound.AddComponent<engine::AudioSource>();
    click->SetClip(engine::Synthesize(engine::SynthSound::Click));
    // The source must stay silent until a button method plays it.
    click->SetPlayOnAwake(false);
    music.AddComponent<BgSoundController>().ButtonClickSound = *click;
  });
  struct Case {
    const char* method;
    bool clicks;
  };
  // Sent as the buttons send them. No frame runs between them, so the scene loads of the play and
  // menu buttons never happen.
  const Case cases[] = {{"NextButton", false},    {"BackButton", false}, {"UnlockButton", false},
                        {"wait", false},          {"WantAd", true},      {"NoAd", true},
                        {"ShowRewardedAd", true}, {"PlayButton", true},  {"GotoMenu", true}};
  for (bool sound : {true, false}) {
    GameSettings::sound = sound;
    for (const Case& c : cases) {
      // Stops the click of the method before, so that isPlaying speaks for the next method alone.
      click->Stop();
      // SendMessage returns how many receivers took the call. Without this check, a method name
      // that no longer exists would pass as a button that makes no click.
      ASSERT_EQ(shop->gameObject().SendMessage(c.method), 1) << c.method;
      EXPECT_EQ(click->isPlaying(), sound && c.clicks) << c.method << (sound ? " with sound" : " without sound");
    }
  }
}

// The ad manager the boot scene makes, on the simulated network with these settings. It loads
// "0_MainMenu" 6 real seconds after it starts: the tests here are over well before.
class BikeShopAdTest : public BikeShopTest {
 protected:
  // Builds the manager on a simulated network and returns once it is ready and has an
  // advertisement. The tests call it before OpenShop, and the manager stays alive when the shop
  // scene is loaded.
  AppLovinAdsNetwork& AdManager(const std::string& settings) {
    engine::SimulatedAdSettings sim;
    // ApplyAdSettings returns an error text, which is empty when every setting was understood.
    EXPECT_EQ(engine::ApplyAdSettings(settings, sim), "");
    // The network must be in place before the manager is built, since the manager starts its
    // set-up on whichever network is there.
    engine.Service<engine::AdMediation>().SetNetwork(std::make_unique<engine::SimulatedAdNetwork>(engine, sim));
    AppLovinAdsNetwork* made = nullptr;
    engine.Build([&] { made = &GameObject::Create("AdsManager").AddComponent<AppLovinAdsNetwork>(); });
    // Waits at most 120 frames, which is 2 s at 60 frames per second.
    for (int i = 0; i < 120 && !made->initialized; ++i) engine.RunFrame();
    EXPECT_TRUE(made->initialized);
    engine.RunFrames(2);  // the first rewarded advertisement is in
    return *made;
  }
  // Opens the watch panel and taps its watch button.
  void Watch() {
    Tap("WantAdButton");
    // The panel needs this time to slide in. Its y has to reach 0 before the watch button is where
    // the tap expects it.
    engine.RunFor(0.25);
    EXPECT_NEAR(WantAdY(), 0.0f, 1e-4f) << "the panel slid in";
    Tap("WatchButton");
  }
  // The panel's height tells its state: 0 when it is open and 10 when it has slid away.
  static float WantAdY() { return GameObject::Find("WantAd")->transform().localPosition().y; }
  // Runs until the manager has the reward (at most 3 s).
  void UntilRewarded(const AppLovinAdsNetwork& ads) {
    // 180 frames are 3 s. The loop stops in the very frame the reward is seen, so the delays
    // measured after it start from there.
    for (int i = 0; i < 180 && !ads.rewardGranted; ++i) engine.RunFrame();
    ASSERT_TRUE(ads.rewardGranted);
  }
};

TEST_F(BikeShopAdTest, ARewardPaysFiveHundredCoinsOneAndAHalfSecondsLater) {
  AppLovinAdsNetwork& ads = AdManager("init=0,latency=0,countdown=1");
  OpenShop({{"Coins", 40}});
  Watch();
  UntilRewarded(ads);
  engine.RunFor(1.4);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40) << "not yet";
  EXPECT_FALSE(Shown("CoinsEarned"));
  engine.RunFor(0.15);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 540);
  EXPECT_EQ(CoinsText(), "540");
  EXPECT_TRUE(Shown("CoinsEarned"));
  EXPECT_FALSE(Shown("AdNotAvailable"));
  EXPECT_TRUE(GameObject::Find("CoinsText")->GetComponent<TextEffect>()->enabled()) << "the label pulses";
  engine.RunFor(0.25);
  EXPECT_NEAR(WantAdY(), 10.0f, 1e-4f) << "the panel slid out";
  Tap("EarnedOkButton");
  EXPECT_FALSE(Shown("CoinsEarned"));

  // The coins then buy the bike.
  Tap("NextButton");
  // Bike 2 costs 500, so 540 leaves the 40 the player began with.
  Tap("UnlockButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Bike2Lock"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
}

// The balance is 100 below the largest int, so adding 500 would overflow by 400. The sum has to
// stop at the limit, both in the store and on the label.
TEST_F(BikeShopAdTest, ARewardOnAlmostTheLargestBalanceStopsThere) {
  constexpr int kTop = std::numeric_limits<int>::max();
  AppLovinAdsNetwork& ads = AdManager("init=0,latency=0,countdown=1");
  OpenShop({{"Coins", kTop - 100}});
  Watch();
  UntilRewarded(ads);
  engine.RunFor(1.6);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), kTop);
  EXPECT_EQ(CoinsText(), std::to_string(kTop));
}

// A fresh engine per case: the ad manager outlives every scene of its engine.
class BikeShopAdFailure : public BikeShopAdTest, public testing::WithParamInterface<const char*> {};

// The parameter is the fault handed to the simulated network. Each one must end the same way: the
// notice is shown, the panel closes and the 40 coins stay as they were.
TEST_P(BikeShopAdFailure, ShowsTheNoticeAndPaysNothing) {
  AdManager(std::string("init=0,latency=0,countdown=1,faults=") + GetParam());
  OpenShop({{"Coins", 40}});
  Watch();
  // Long enough for the advertisement to run and for a payment 1.5 s after it to show up, had
  // there been one.
  engine.RunFor(3);
  EXPECT_TRUE(Shown("AdNotAvailable"));
  EXPECT_FALSE(Shown("CoinsEarned") || Shown("NotEnoughCoins"));
  EXPECT_NEAR(WantAdY(), 10.0f, 1e-4f) << "the panel slid out";
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
  Tap("AdOkButton");
  EXPECT_FALSE(Shown("AdNotAvailable"));
}

// No reward, a failure to show, and nothing loaded (which fails at once).
INSTANTIATE_TEST_SUITE_P(Faults, BikeShopAdFailure, testing::Values("noreward", "display", "load"));

// Leaving in the 1.5 s between the reward and its coins on screen pays the reward at once.
struct Departure {
  const char* name;
  void (*leave)(engine::Engine& engine, CarSelection& shop);
};

void PrintTo(const Departure& departure, std::ostream* out) { *out << departure.name; }

class BikeShopRewardDeparture : public BikeShopAdTest, public testing::WithParamInterface<Departure> {};

TEST_P(BikeShopRewardDeparture, PaysAGrantedRewardInFullAndOnlyOnce) {
  AppLovinAdsNetwork& ads = AdManager("init=0,latency=0,countdown=1");
  OpenShop({{"Coins", 40}, {"Bike2Lock", 1}});
  Watch();
  UntilRewarded(ads);
  ASSERT_EQ(PlayerPrefs::GetInt("Coins"), 40);
  GetParam().leave(engine, *shop);
  engine.RunFrame();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 540);
  engine.RunFor(2);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 540) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(
    Departures, BikeShopRewardDeparture,
    testing::Values(
        // The watch panel covers the screen until the coins are paid: leave as its buttons would.
        Departure{"MenuButton", [](engine::Engine&, CarSelection& shop) { shop.GotoMenu(); }},
        Departure{"PlayButton", [](engine::Engine&, CarSelection& shop) { shop.PlayButton(); }},
        // Quitting ends the engine, which destroys every object as this does.
        Departure{"Quit", [](engine::Engine&, CarSelection& shop) { engine::Destroy(shop.gameObject()); }},
        // A phone may end an app in the background without a word.
        Departure{"Background",
                  [](engine::Engine& engine, CarSelection&) { engine.NotifyApplicationPause(true); }}),
    [](const testing::TestParamInfo<Departure>& info) { return std::string(info.param.name); });

// In the background the coins are saved; back in the shop the player still sees them come.
TEST_F(BikeShopAdTest, ARewardPaidInTheBackgroundIsStillShownAfterItsDelay) {
  AppLovinAdsNetwork& ads = AdManager("init=0,latency=0,countdown=1");
  OpenShop({{"Coins", 40}});
  Watch();
  UntilRewarded(ads);
  engine.NotifyApplicationPause(true);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 540);
  EXPECT_EQ(CoinsText(), "40");
  engine.NotifyApplicationPause(false);
  engine.RunFor(1.6);
  EXPECT_EQ(CoinsText(), "540");
  EXPECT_TRUE(Shown("CoinsEarned"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 540);
}

}  // namespace
