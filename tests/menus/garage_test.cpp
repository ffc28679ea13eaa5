// The garage as the game builds it: browsing, the free first items, purchases, the select
// button's block, the stat bars and the cross-fade's timeline.
#include <map>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "menus/change_bike_color.h"
#include "menus/change_character.h"
#include "menus/garage_controller.h"
#include "race/play.h"
#include "race/set_bike.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_label.h"
#include "scenes/menus/garage_look.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/faulty_store.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Opens the garage on a prepared store and keeps pointers to its three controllers. The pointers
// are null until OpenGarage runs and belong to the scene it opened, so a test that calls Reset has
// to call OpenGarage again before using them.
class GarageTest : public MenusTest {
 protected:
  // Opens the garage on a store holding these keys.
  void OpenGarage(const std::map<std::string, int>& saved = {}) {
    // The keys go in before the scene opens, because the garage picks its bike, outfit and locks
    // from the store as it starts.
    for (const auto& [key, value] : saved) PlayerPrefs::SetInt(key, value);
    Open(scene_names::kGarage);
    bike = engine.FindObjectOfType<ChangeBikeColor>();
    dress = engine.FindObjectOfType<ChangeCharacter>();
    garage = engine.FindObjectOfType<GarageController>();
    ASSERT_TRUE(bike && dress && garage);
  }
  // Runs until neither carousel is changing (at most 2 s).
  void Settle() {
    // A change settles about 1.1 s after the press, so 120 frames leave room to spare. The limit
    // turns a change that never ends into a failed check instead of a hang.
    for (int i = 0; i < 120 && (bike->changebike || dress->changeDress); ++i) engine.RunFrame();
    ASSERT_FALSE(bike->changebike || dress->changeDress);
  }
  // Reads the block from the button's pointer target and checks on the way that the look agrees:
  // opacity 0.2 when blocked, 1 when free. Each call is therefore a check of its own, even where
  // the result is expected to be false.
  bool SelectBlocked() const {
    GameObject* select = garage->selectButton.get();
    const bool off = !select->GetComponent<engine::PointerTarget>()->enabled();
    EXPECT_FLOAT_EQ(select->GetComponent<engine::Sprite>()->color.a, off ? 0.2f : 1.0f);
    return off;
  }
  std::string CoinsText() const { return GameObject::Find("CoinsText")->GetComponent<engine::TextLabel>()->text; }

  ChangeBikeColor* bike = nullptr;
  ChangeCharacter* dress = nullptr;
  GarageController* garage = nullptr;
};

TEST_F(GarageTest, BrowsingWrapsBothWaysAndIgnoresASecondPressWhileAChangeRuns) {
  OpenGarage();
  struct Case {
    const char* tab;
    std::vector<const char*> presses;  // each settles before the next
    int shown;
  };
  // The cases share one garage, so each starts where the last one on its tab ended: bike 0 back to
  // 4, then forward to 0 again, and the outfits likewise. The last case steps from outfit 0
  // through 1 to 2.
  const Case cases[] = {{"BikeTab", {"PrevButton"}, 4}, {"BikeTab", {"NextButton"}, 0},
                        {"OutfitTab", {"PrevButton"}, 4}, {"OutfitTab", {"NextButton"}, 0},
                        {"OutfitTab", {"NextButton", "NextButton"}, 2}};
  for (const Case& c : cases) {
    Tap(c.tab);
    for (const char* press : c.presses) {
      Tap(press);
      // Without this wait the second press of a case would fall into the running change and be
      // ignored.
      Settle();
    }
    const int shown = std::string(c.tab) == "BikeTab" ? bike->selectedBike : dress->selectedDress;
    EXPECT_EQ(shown, c.shown) << c.tab;
  }

  Tap("BikeTab");
  // The bikes stand at 0 again after the cases above. Three presses without a wait must move one
  // step, to 1, and not to 3.
  Tap("NextButton");
  Tap("NextButton");
  Tap("NextButton");
  Settle();
  EXPECT_EQ(bike->selectedBike, 1) << "presses during the change are ignored";
  EXPECT_EQ(PlayerPrefs::GetInt("LastSelectedBike"), 1);
}

TEST_F(GarageTest, TheFirstBikeAndOutfitAreFreeWhateverTheStoreHolds) {
  for (int stored : {-1, 0}) {  // -1: absent
    Reset();
    // A missing key and a stored 0 both mean "not bought" for other items. Item 0 must come out
    // unlocked in either case.
    OpenGarage(stored < 0 ? std::map<std::string, int>{} : std::map<std::string, int>{{"Bike0", 0}, {"bikerDress0", 0}});
    EXPECT_FALSE(bike->bikeLocked);
    EXPECT_FALSE(dress->charLocked);
    EXPECT_FALSE(Shown("BikeLock"));
    EXPECT_FALSE(Shown("BuyBikeButton"));
    EXPECT_FALSE(SelectBlocked());
  }
}

TEST_F(GarageTest, APurchaseTakesThePriceAndSavesTheItem) {
  struct Case {
    const char* tab;
    const char* lastKey;
    int item;
    int coins;
    const char* key;
    int price;
  };
  // The middle case has coins to spare: 2500 less 2000 leaves 500. The first leaves 0, which shows
  // that a balance equal to the price is enough.
  const Case cases[] = {
      {"BikeTab", "LastSelectedBike", 1, 1000, "Bike1", 1000},  // exactly the price
      {"BikeTab", "LastSelectedBike", 3, 2500, "Bike3", 2000},
      {"OutfitTab", "LastSelectedDress", 4, 2600, "bikerDress4", 2500},
  };
  for (const Case& c : cases) {
    Reset();
    // Saving the item as the last selected opens the garage with it already on show and locked, so
    // no browsing or fade comes before the purchase.
    OpenGarage({{"Coins", c.coins}, {c.lastKey, c.item}});
    const bool bikes = std::string(c.tab) == "BikeTab";
    Tap(c.tab);
    ASSERT_TRUE(Shown(bikes ? "BikeLock" : "OutfitLock")) << c.key;
    Tap(bikes ? "BuyBikeButton" : "BuyOutfitButton");
    ASSERT_TRUE(Shown(bikes ? "UnlockBikePopup" : "UnlockOutfitPopup")) << c.key;
    EXPECT_EQ(GameObject::Find(bikes ? "BikeAmount" : "OutfitAmount")->GetComponent<engine::TextLabel>()->text,
              std::to_string(c.price));
    Tap("YesButton");

    EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << c.key;
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.coins - c.price) << c.key;
    EXPECT_EQ(CoinsText(), std::to_string(c.coins - c.price)) << c.key;
    EXPECT_FALSE(Shown(bikes ? "BikeLock" : "OutfitLock")) << "at once, without a fade";
    EXPECT_FALSE(Shown(bikes ? "BuyBikeButton" : "BuyOutfitButton"));
    EXPECT_FALSE(Shown("UnlockBikePopup") || Shown("UnlockOutfitPopup"));
    EXPECT_FALSE(SelectBlocked());
    EXPECT_EQ(bikes ? GameSettings::BikeSelected : GameSettings::bikerDress, c.item) << "the race gets what was bought";
  }
}

// The store refuses each write of a purchase in turn: the bike and its price are saved together
// or not at all, and the screen shows what the store holds.
TEST_F(GarageTest, EachRefusedWriteLeavesAPurchaseWholeOrUndone) {
  for (int failing = 1; failing <= 3; ++failing) {
    Reset();
    auto owned = std::make_unique<testsupport::FaultyStore>();
    // The reference is taken before the store is handed over. Moving the unique_ptr leaves the
    // object where it is, so the reference stays good while PlayerPrefs keeps that store.
    testsupport::FaultyStore& store = *owned;
    PlayerPrefs::Use(std::move(owned));
    OpenGarage({{"Coins", 2500}, {"LastSelectedBike", 3}});
    Tap("BikeTab");
    Tap("BuyBikeButton");
    // Set only now, so that the writes made while preparing and opening the garage are not the
    // ones refused and the count starts with the purchase.
    store.FailRow(failing);
    Tap("YesButton");
    const bool bought = PlayerPrefs::GetInt("Bike3") == 1;
    const std::string what = "row " + std::to_string(failing) + " refused";
    // Refusing row 1 or 2 must undo both the bike and the payment, leaving 2500 coins. With row 3
    // the purchase is already whole, and 2500 less 2000 leaves 500.
    EXPECT_EQ(bought, failing > 2) << what;
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), bought ? 500 : 2500) << what;
    EXPECT_EQ(CoinsText(), std::to_string(PlayerPrefs::GetInt("Coins"))) << what;
    EXPECT_EQ(Shown("BikeLock"), !bought) << what;
    EXPECT_EQ(Shown("BuyBikeButton"), !bought) << what;
    EXPECT_EQ(SelectBlocked(), !bought) << what;
  }
}

TEST_F(GarageTest, TooFewCoinsBuyNothing) {
  OpenGarage({{"Coins", 1499}, {"LastSelectedBike", 2}});
  // No tab is tapped first, since the garage opens on the bikes.
  Tap("BuyBikeButton");
  Tap("YesButton");
  EXPECT_TRUE(Shown("NotEnoughCoinsPopup"));
  EXPECT_TRUE(Shown("UnlockBikePopup")) << "the purchase pop-up stays open";
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1499);
  // GetInt would give 0 for a missing key and for a stored 0 alike. HasKey shows that the failed
  // purchase wrote nothing at all.
  EXPECT_FALSE(PlayerPrefs::HasKey("Bike2"));
  Tap("OkButton");
  Tap("NoButton");
  EXPECT_FALSE(Shown("NotEnoughCoinsPopup") || Shown("UnlockBikePopup"));
}

TEST_F(GarageTest, ALockedItemOnEitherCarouselBlocksTheSelectButton) {
  struct Case {
    int bike, dress;
    const char* tab;
    bool blocked;
  };
  // Nothing is bought in these stores, so each item above 0 is locked. The pairs with one locked
  // item are tried on both tabs, because the block must hold even while the tab on show has a free
  // item.
  const Case cases[] = {{2, 0, "BikeTab", true}, {2, 0, "OutfitTab", true}, {0, 3, "BikeTab", true},
                        {0, 3, "OutfitTab", true}, {2, 3, "BikeTab", true}, {0, 0, "OutfitTab", false}};
  for (const Case& c : cases) {
    Reset();
    OpenGarage({{"LastSelectedBike", c.bike}, {"LastSelectedDress", c.dress}});
    Tap(c.tab);
    const std::string what = std::to_string(c.bike) + "/" + std::to_string(c.dress) + " " + c.tab;
    EXPECT_EQ(SelectBlocked(), c.blocked) << what;
    if (c.blocked) {
      input->Tap("SelectButton");  // where it is: nothing there takes it
      // The frame gives the press its chance to act, so that a scene change would show in the next
      // check.
      engine.RunFrame();
      EXPECT_EQ(scene(), scene_names::kGarage) << what;
    }
  }
}

TEST_F(GarageTest, OpeningOnBikeTwoShowsItsBarsAtFullOpacity) {
  OpenGarage({{"LastSelectedBike", 2}, {"LastSelectedDress", 3}});
  EXPECT_EQ(bike->selectedBike, 2);
  // A bar's length is its horizontal scale, so 0.75 is three quarters full. The speed and grip
  // figures must also reach GameSettings, as SpeedValue and PowerValue.
  EXPECT_FLOAT_EQ(garage->speed->transform().localScale().x, 0.75f);
  EXPECT_FLOAT_EQ(garage->grip->transform().localScale().x, 0.7f);
  EXPECT_FLOAT_EQ(garage->handeling->transform().localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(GameSettings::SpeedValue, 0.75f);
  EXPECT_FLOAT_EQ(GameSettings::PowerValue, 0.7f);
  for (const auto& material : bike->bikeMaterial) EXPECT_FLOAT_EQ(material->color.a, 1.0f);
  // Slot 1 of the bike's materials carries the body paint and slot 4 the tyres. Both must come
  // from entry 2 of their lists.
  EXPECT_EQ(bike->bikeMaterial[1]->mainTexture, scenes::garage_look::BikeBodies()[2]);
  EXPECT_EQ(bike->bikeMaterial[4]->mainTexture, scenes::garage_look::BikeTyres()[2]);
}

TEST_F(GarageTest, AChangeFadesOutForHalfASecondSwapsATenthLaterAndFadesIn) {
  // Bike 1 is owned here, so the change also ends with it as the race's bike.
  OpenGarage({{"Bike1", 1}});
  const auto& paint = bike->bikeMaterial[1];
  const auto before = paint->mainTexture;
  Tap("NextButton");
  const double start = engine.time() - engine::Time::deltaTime();  // the tap's frame began the fade

  struct Moment {
    double at;
    float alpha;  // within a frame's step
    bool swapped, changing;
  };
  // Each fade lasts 0.5 s. At 0.45 s the opacity is 1 - 0.45 / 0.5 = 0.1, and at 0.65 s, 0.05 s
  // into the fade in, it is 0.05 / 0.5 = 0.1 again. One frame moves it by about 0.033, which the
  // tolerance of 0.04 covers.
  const Moment moments[] = {{0.45, 0.1f, false, true},   // fading out
                            {0.55, 0.0f, false, true},   // gone, the swap pending
                            {0.65, 0.1f, true, true},    // swapped at 0.6, fading in
                            {1.05, 0.9f, true, true},
                            {1.15, 1.0f, true, false}};  // settled at 1.1
  for (const Moment& m : moments) {
    // Runs only the time still missing, measured on the engine's clock, so rounding to whole
    // frames does not add up from one moment to the next.
    engine.RunFor(m.at - (engine.time() - start));
    const std::string when = std::to_string(m.at) + " s";
    EXPECT_NEAR(paint->color.a, m.alpha, 0.04f) << when;
    EXPECT_EQ(paint->mainTexture != before, m.swapped) << when;
    EXPECT_EQ(bike->changebike, m.changing) << when;
  }
  EXPECT_FLOAT_EQ(paint->color.a, 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("LastSelectedBike"), 1);
  EXPECT_EQ(GameSettings::BikeSelected, 1);
}

TEST_F(GarageTest, ALockedBikeShownOnLeavingKeepsTheLastBikeOwned) {
  OpenGarage({{"Bike1", 1}, {"LastSelectedBike", 1}});
  ASSERT_EQ(GameSettings::BikeSelected, 1);
  // Moves from bike 1, which is owned, to bike 2, which has no key in the store and so is locked.
  Tap("NextButton");
  Settle();
  EXPECT_TRUE(bike->bikeLocked);
  EXPECT_EQ(PlayerPrefs::GetInt("LastSelectedBike"), 2) << "the garage opens there again";
  EXPECT_EQ(GameSettings::BikeSelected, 1) << "but the race rides the bike owned";
  Tap("BackButton");
  EXPECT_EQ(scene(), scene_names::kMainMenu);
}

}  // namespace

namespace {

// Carries a choice from the garage into a race. There is no Reset between the two scenes, since
// the choice travels in the shared GameSettings.
class NextRaceTest : public GarageTest {
 protected:
  // Chooses bike 4 and outfit 3 (both bought) in the garage, then opens a real race scene.
  void ChooseThenRace() {
    // Opening the garage on owned items is enough to choose them: they reach GameSettings without
    // a tap on the select button.
    OpenGarage({{"bikerDress3", 1}, {"LastSelectedDress", 3}, {"Bike4", 1}, {"LastSelectedBike", 4}});
    ASSERT_EQ(GameSettings::bikerDress, 3);
    ASSERT_EQ(GameSettings::BikeSelected, 4);
    GameSettings::levelIndex = 1;
    engine.RegisterScene("RealRace", 50, [] { scenes::BuildRaceScene({Enviornments::Snow, RaceModes::Normal}); });
    Open("RealRace");
    // Both tests reach the rider and the bike through this pointer, which is set once the race
    // scene is up.
    ASSERT_TRUE(play::playScript);
  }
};

TEST_F(NextRaceTest, TheRiderWearsTheOutfitChosen) {
  ChooseThenRace();
  GameObject& rider = *play::playScript->myPalvis;
  const auto suits = scenes::garage_look::MaterialsNamed(rider, "suit");
  const auto helmets = scenes::garage_look::MaterialsNamed(rider, "helmet");
  // Calling front() on an empty list is undefined, so both lists are checked first.
  ASSERT_FALSE(suits.empty() || helmets.empty());
  EXPECT_EQ(suits.front()->mainTexture, scenes::garage_look::OutfitSuits()[3]);
  EXPECT_EQ(helmets.front()->mainTexture, scenes::garage_look::OutfitHelmets()[3]);
}

TEST_F(NextRaceTest, TheBikeWearsThePaintOfTheBikeChosen) {
  ChooseThenRace();
  const auto* paint = play::playScript->myBike->GetComponent<SetBike>();
  ASSERT_NE(paint, nullptr) << "the race's bike carries no SetBike";
  // The sizes are checked before the indexing below: entry 4, the paint of the last bike, exists
  // only in a list of five.
  ASSERT_TRUE(paint->bodyMaterial.size() == 1 && paint->bodyMaterials.size() == 5);
  EXPECT_EQ(paint->bodyMaterial[0]->mainTexture, paint->bodyMaterials[4]);
}

}  // namespace
